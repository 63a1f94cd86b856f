// Which settings make up a named paper: copying one paper between two
// places of the settings tree, and finding the papers the job uses.
#include <vector>

#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/namedpaper/namedpaperfeatures.h"
#include "datamodel/namedpaper/namedpaperservices.h"
#include "toolbelt/dimension.h"

using namespace DataModelIds;
using namespace NamedPaperIds;

namespace {

// Zero flag handed to the integer, dimension, string and boolean reads below; option reads take no
// such argument.
constexpr auto kNoAssert = static_cast<UnsupportedFeatureAssertEnum>(0);

// Job paths are answered before the leaf is asked for, so callers can compare the result with kJob
// like any other feature.
tagFeatureEnum LeafOf(const SettingIdentifier& path)
{
    return path.IsFeatJob() ? kJob : path.GetLeafFeatureEnum();
}

// Looks at every component, not just the leaf, so a paper nested at any depth below the feature is
// still recognised. A path without components gives false.
bool PathContainsFeature(const SettingIdentifier& path, tagFeatureEnum feature)
{
    std::vector<SettingIdentifier> components;
    path.GetComponents(components);
    for (const SettingIdentifier& component : components) {
        if (component.GetLeafFeatureEnum() == feature) {
            return true;
        }
    }
    return false;
}

// Typed reads and writes of one settings place through the services.
class PaperPlace {
public:
    // Keeps a reference to the services but its own copy of the place, so the object must not
    // outlive the services. The Path() overloads append features to that place, so callers name
    // settings relative to it.
    PaperPlace(FeatureServices& services, const SettingIdentifier& place) : m_services(services), m_place(place) {}

    SettingIdentifier Path(tagFeatureEnum f1) const { return SettingIdentifier(m_place, f1); }
    SettingIdentifier Path(tagFeatureEnum f1, tagFeatureEnum f2) const { return SettingIdentifier(m_place, f1, f2); }
    SettingIdentifier Path(tagFeatureEnum f1, tagFeatureEnum f2, tagFeatureEnum f3) const
    {
        return SettingIdentifier(m_place, f1, f2, f3);
    }
    SettingIdentifier MediaCol(tagFeatureEnum feature) const { return Path(kMediaCol, feature); }

    // There is no separate "is set" result for options; callers compare the value with
    // kUnspecified.
    ValueId Option(const SettingIdentifier& path) const { return m_services.GetOptionFeature(path).GetValue(); }
    // The result says whether a value was read. The output is set to 0 first, so a caller's old
    // number cannot survive a read that writes nothing.
    bool Integer(const SettingIdentifier& path, std::int32_t& value) const
    {
        value = 0;
        return m_services.GetIntegerFeature(path).GetValue(value, kNoAssert);
    }
    // Unlike Integer(), the output is not preset here, so use it only when the result is true.
    bool DimensionOf(const SettingIdentifier& path, Dimension& value) const
    {
        return m_services.GetDimensionFeature(path).GetValue(value, kNoAssert);
    }
    // The result of the read is dropped, so callers cannot tell an absent text from one that was
    // read.
    CXString String(const SettingIdentifier& path) const
    {
        CXString value;
        m_services.GetStringFeature(path).GetValue(value, kNoAssert);
        return value;
    }
    bool Supported(const SettingIdentifier& path) const { return m_services.IsFeatureSupported(path, true); }

    // Writes without asking whether the setting is supported; the caller checks first or uses
    // SetOptionIfSupported(). The method can be const because it changes the settings behind the
    // reference, not this object.
    void SetOption(const SettingIdentifier& path, const ValueId& value) const
    {
        m_services.GetOptionFeature(path).SetValue(value, true, false);
    }
    void SetOptionIfSupported(const SettingIdentifier& path, const ValueId& value) const
    {
        if (Supported(path)) {
            SetOption(path, value);
        }
    }
    void UnspecifyOption(const SettingIdentifier& path) const
    {
        m_services.GetOptionFeature(path).SetIsSpecified(false, false);
    }
    // The value when specified, otherwise unspecified; only where supported.
    void SetIntegerOrUnspecify(const SettingIdentifier& path, std::int32_t value, bool specified) const
    {
        if (!Supported(path)) {
            return;
        }
        IntegerFeatureRef feature = m_services.GetIntegerFeature(path);
        if (specified) {
            feature.SetValue(value);
        } else {
            feature.SetIsSpecified(false, false);
        }
    }

    FeatureServices& m_services;
    SettingIdentifier m_place;
};

// The settings of one paper as read from its source place.
struct PaperDescription {
    // Options carry their own unspecified state, while the numbers and dimensions below need a
    // separate flag. A member that is deliberately not read keeps its default and is written like
    // that.
    ValueId name, color, holeCount, frontCoating, backCoating, sidesCoated, coating, grain, tooth;
    ValueId description, prePrinted, type, recycled, effectiveSizeOption, effectiveType;
    std::int32_t orderCount = 0, weight = 0;
    bool orderCountSpecified = false, weightSpecified = false;
    Dimension x, y;
    bool xSpecified = false, ySpecified = false;
    CXString info;
    bool useByName = false;
};

}  // namespace

// Works in two phases: the whole source is read into a PaperDescription, and only then is the
// target written. Source and target may therefore overlap without a write changing what is still
// to be copied. The two flags have no effect.
void NamedPaperServices::CopyNamedPaperSettings(const SettingIdentifier& source, const SettingIdentifier& target,
                                                bool /*unused*/, bool /*unused*/)
{
    FeatureServices& services = Services();
    const PaperPlace s(services, source);
    const PaperPlace t(services, target);
    // An entry of the paper database keeps its name in the media key, other places in
    // kMediaOrMediaKeyName. The same flag later decides whether the list origin is recorded.
    const bool sourceIsEntry = LeafOf(source) == kMediaColDatabase;

    // Must be paired with EndMassSet() on every way out, which is why the catch block below ends
    // the mass set before it throws again.
    services.BeginMassSet();
    try {
        PaperDescription p;
        p.name = s.Option(sourceIsEntry ? s.MediaCol(kMediaKey) : s.Path(kMediaOrMediaKeyName));
        p.color = s.Option(s.MediaCol(kMediaColor));
        // A count of 0 is treated as no count: a stored 5 gives true, a stored 0 gives false even
        // though the setting has a value.
        p.orderCountSpecified = s.Integer(s.MediaCol(kMediaOrderCount), p.orderCount) && p.orderCount != 0;
        p.holeCount = s.Option(s.MediaCol(kMediaHoleCount));
        p.weightSpecified = s.Integer(s.MediaCol(kMediaWeightMetric), p.weight);
        p.frontCoating = s.Option(s.MediaCol(kMediaFrontCoating));
        p.backCoating = s.Option(s.MediaCol(kMediaBackCoating));
        p.sidesCoated = s.Option(s.MediaCol(kSidesCoated));
        // Coating is only meaningful with a coated side. For uncoated or unspecified paper it
        // keeps the default ValueId, and that default is what the target receives, not a leftover
        // coating of the source.
        if (p.sidesCoated.GetValueEnum() != kUnspecified && p.sidesCoated.GetValueEnum() != kUncoated) {
            p.coating = s.Option(s.MediaCol(kMediaCoating));
        }
        p.grain = s.Option(s.MediaCol(kMediaGrain));
        p.tooth = s.Option(s.MediaCol(kMediaTooth));
        // While a paper is being created or edited, its info text is taken from the private
        // setting of the edit collection, whose path does not depend on the source.
        p.info = PathContainsFeature(source, kNewEditNamedPaperCol)
                     ? s.String(SettingIdentifier(kNewEditNamedPaperCol, kMediaInfoPriv))
                     : s.String(s.MediaCol(kMediaInfo));
        p.description = s.Option(s.MediaCol(kMediaDescription));
        p.prePrinted = s.Option(s.MediaCol(kMediaPrePrinted));
        p.type = s.Option(s.MediaCol(kMediaType));
        p.recycled = s.Option(s.MediaCol(kMediaRecycled));
        // A specified recycled value takes precedence over the type: the type is reset here, so
        // the target gets an empty type together with the recycled value.
        if (p.recycled.GetValueEnum() != kUnspecified) {
            p.type = ValueId();
        }
        p.xSpecified = s.DimensionOf(s.Path(kMediaCol, kMediaSize, kXDimension), p.x);
        p.ySpecified = s.DimensionOf(s.Path(kMediaCol, kMediaSize, kYDimension), p.y);
        // An explicit flag at the source wins, even when it is false. Only without one is the
        // answer derived from the paper itself through NamedPaperItem.
        if (services.GetBooleanFeature(s.Path(kUseMediaByName)).IsSpecified()) {
            services.GetBooleanFeature(s.Path(kUseMediaByName)).GetValue(p.useByName, kNoAssert);
        } else {
            p.useByName = NamedPaperItem(GetSettings(), source).IsNameOnly();
        }
        p.effectiveSizeOption = s.Option(s.Path(kEffectiveCol, kMediaCol, kMediaSizeOption));
        p.effectiveType = s.Option(s.Path(kEffectiveCol, kMediaCol, kMediaType));

        if (t.Supported(t.Path(kUseMediaByName))) {
            services.GetBooleanFeature(t.Path(kUseMediaByName)).SetValue(p.useByName);
        }
        if (t.Supported(t.MediaCol(kMediaInfo))) {
            services.GetStringFeature(t.MediaCol(kMediaInfo)).SetValue(p.info);
        }
        // This path is not relative to the target, so the private info text is updated for any
        // target as long as the setting is supported.
        const SettingIdentifier privateInfo(kNewEditNamedPaperCol, kMediaInfoPriv);
        if (t.Supported(privateInfo)) {
            services.GetStringFeature(privateInfo).SetValue(p.info);
        }

        // A paper used by name hands over only its name, into kMedia where that exists and
        // otherwise into the media key. Colour, weight, size and the rest are read but not written
        // in this case.
        if (p.useByName) {
            if (t.Supported(t.Path(kMedia))) {
                t.SetOption(t.Path(kMedia), p.name);
            } else {
                t.SetOptionIfSupported(t.MediaCol(kMediaKey), p.name);
            }
        } else {
            // The target collection itself is marked as specified before its members are filled
            // in.
            services.GetListOfFeatures(target).SetIsSpecified(true, false);
            t.SetOptionIfSupported(t.MediaCol(kMediaKey), p.name);
            t.SetOptionIfSupported(t.Path(kMediaOrMediaKeyName), p.name);
            t.SetOptionIfSupported(t.MediaCol(kMediaColor), p.color);
            // With a count of 0 the target's order count is left untouched, neither written nor
            // unspecified.
            if (p.orderCount != 0) {
                t.SetIntegerOrUnspecify(t.MediaCol(kMediaOrderCount), p.orderCount, p.orderCountSpecified);
            }
            t.SetOptionIfSupported(t.MediaCol(kMediaHoleCount), p.holeCount);
            t.SetIntegerOrUnspecify(t.MediaCol(kMediaWeightMetric), p.weight, p.weightSpecified);
            // Support for kSidesCoated stands for the whole coating group; the other three
            // settings are written without a check of their own.
            if (t.Supported(t.MediaCol(kSidesCoated))) {
                t.SetOption(t.MediaCol(kSidesCoated), p.sidesCoated);
                t.SetOption(t.MediaCol(kMediaFrontCoating), p.frontCoating);
                t.SetOption(t.MediaCol(kMediaBackCoating), p.backCoating);
                t.SetOption(t.MediaCol(kMediaCoating), p.coating);
            }
            t.SetOptionIfSupported(t.MediaCol(kMediaGrain), p.grain);
            t.SetOptionIfSupported(t.MediaCol(kMediaTooth), p.tooth);
            t.SetOptionIfSupported(t.MediaCol(kMediaDescription), p.description);
            // The values kRecycledNone here and kBlank below are not copied; the target then keeps
            // what it has.
            if (p.recycled.GetValueEnum() != kRecycledNone) {
                t.SetOptionIfSupported(t.MediaCol(kMediaRecycled), p.recycled);
            }
            if (p.prePrinted.GetValueEnum() != kBlank) {
                t.SetOptionIfSupported(t.MediaCol(kMediaPrePrinted), p.prePrinted);
            }
            t.SetOptionIfSupported(t.MediaCol(kMediaType), p.type);
            const bool sizeSupported = t.Supported(t.MediaCol(kMediaSize));
            // Width and height go through the same steps, each on its own. The entries refer to
            // the members of p, which outlives the table.
            const struct {
                tagFeatureEnum feature;
                const Dimension& value;
                bool specified;
            } dimensions[] = {{kXDimension, p.x, p.xSpecified}, {kYDimension, p.y, p.ySpecified}};
            for (const auto& dimension : dimensions) {
                // A known dimension is written twice, to the plain and to the effective size, so
                // that both agree. If it is missing, or the target has no size collection, the
                // size option is unspecified instead where supported; one missing dimension is
                // enough for that.
                if (sizeSupported && dimension.specified) {
                    services.GetDimensionFeature(t.Path(kMediaCol, kMediaSize, dimension.feature))
                        .SetValue(dimension.value);
                    services
                        .GetDimensionFeature(SettingIdentifier(target, kEffectiveCol, kMediaCol, kMediaSize)
                                                 .PushFeature(dimension.feature))
                        .SetValue(dimension.value);
                } else if (t.Supported(t.MediaCol(kMediaSizeOption))) {
                    t.UnspecifyOption(t.MediaCol(kMediaSizeOption));
                }
            }
            const SettingIdentifier effectiveType = t.Path(kEffectiveCol, kMediaCol, kMediaType);
            if (t.Supported(effectiveType)) {
                // Types from kFirstDynamicValue upwards are not built-in values. With an order
                // count, such a type becomes kOrderedStock in the effective setting: a dynamic
                // type with count 5 is written as kOrderedStock, the same type with count 0 keeps
                // its own value.
                const bool ordered =
                    p.effectiveType.GetValueEnum() >= kFirstDynamicValue && p.orderCountSpecified;
                t.SetOption(effectiveType, ordered ? ValueId(kOrderedStock) : p.effectiveType);
            }
            // The temporary tray collection is left out, and an unspecified size option never
            // overwrites the one at the target.
            if (LeafOf(target) != kUiPclTrayTempCol && p.effectiveSizeOption.GetValueEnum() != kUnspecified) {
                t.SetOptionIfSupported(t.Path(kEffectiveCol, kMediaCol, kMediaSizeOption), p.effectiveSizeOption);
            }
        }

        // Recorded only when a paper leaves the database for another place.
        // UpdateFlagForNamedPapersCurrentlyUsedInJob() later reads this origin to know which list
        // to search.
        if (sourceIsEntry && LeafOf(target) != kMediaColDatabase && t.Supported(t.Path(kListOrigin))) {
            t.SetOption(t.Path(kListOrigin), ValueId(PathContainsFeature(source, kUserPaperCol) ? kNamedPaperUser
                                                                                               : kNamedPaperPrinter));
        }
        // This path has no target in front, so the same collection is reset whatever the target
        // is. It is cleared first and marked specified again only for a paper described by its
        // settings; for a paper used by name it stays unspecified.
        ListOfFeaturesRef effective = services.GetListOfFeatures(SettingIdentifier(kEffectiveCol, kMediaCol));
        effective.SetIsSpecified(false, false);
        if (!p.useByName) {
            effective.SetIsSpecified(true, false);
        }
    } catch (...) {
        services.EndMassSet();
        throw;
    }
    services.EndMassSet();
}

// Compares the settings that describe a paper and stops at the first difference. The name is not
// compared here; the caller has done that already.
bool NamedPaperServices::PaperMatchesContext(const NamedPaperItem& paper, const SettingIdentifier& context) const
{
    FeatureServices& services = Services();
    const PaperPlace c(services, context);
    const PaperPlace p(services, paper.GetFeatureIdWithContext());
    const auto same = [&](const SettingIdentifier& cPath, const SettingIdentifier& pPath) {
        return c.Option(cPath) == p.Option(pPath);
    };
    const ValueId cSize = c.Option(c.Path(kEffectiveCol, kMediaCol, kMediaSizeOption));
    const ValueId pSize = p.Option(p.Path(kEffectiveCol, kMediaCol, kMediaSizeOption));
    // A paper without a size does not match a place that has one, except at job level. This is the
    // only test on size: two specified sizes that differ do not end the comparison.
    if (pSize.GetValueEnum() == kUnspecified && cSize.GetValueEnum() != kUnspecified && LeafOf(context) != kJob) {
        return false;
    }
    if (!same(c.Path(kEffectiveCol, kMediaCol, kMediaType), p.Path(kEffectiveCol, kMediaCol, kMediaType)) ||
        !same(c.MediaCol(kMediaType), p.MediaCol(kMediaType))) {
        return false;
    }
    const tagValueEnum effectiveType = c.Option(c.Path(kEffectiveCol, kMediaCol, kMediaType)).GetValueEnum();
    // The order count matters only for these four ordered types; for others a difference is
    // ignored. A count of 5 against 3 fails, and so does 5 against an unspecified count.
    if (effectiveType == kPreCutTabs || effectiveType == kOrderedStock || effectiveType == kPreCutTabsTextured ||
        effectiveType == kOrderedTextured) {
        std::int32_t a = 0;
        std::int32_t b = 0;
        const bool aSpecified = c.Integer(c.MediaCol(kMediaOrderCount), a);
        const bool bSpecified = p.Integer(p.MediaCol(kMediaOrderCount), b);
        if (aSpecified != bSpecified || a != b) {
            return false;
        }
    }
    if (!same(c.MediaCol(kMediaColor), p.MediaCol(kMediaColor))) {
        return false;
    }
    std::int32_t cWeight = 0;
    std::int32_t pWeight = 0;
    const bool cWeightSpecified = c.Integer(c.MediaCol(kMediaWeightMetric), cWeight);
    const bool pWeightSpecified = p.Integer(p.MediaCol(kMediaWeightMetric), pWeight);
    // Both weights must be present or both absent, and numbers count only when present: 90 against
    // 90 passes, 90 against no weight fails, and two absent weights pass.
    if (cWeightSpecified != pWeightSpecified || (cWeightSpecified && cWeight != pWeight)) {
        return false;
    }
    if (!same(c.MediaCol(kMediaHoleCount), p.MediaCol(kMediaHoleCount)) ||
        !same(c.MediaCol(kSidesCoated), p.MediaCol(kSidesCoated))) {
        return false;
    }
    // The sides were found equal just above, so asking the context alone is enough. Coating is
    // skipped for other values of the sides.
    const tagValueEnum sides = c.Option(c.MediaCol(kSidesCoated)).GetValueEnum();
    if ((sides == kOneSided || sides == kTwoSided) && !same(c.MediaCol(kMediaCoating), p.MediaCol(kMediaCoating))) {
        return false;
    }
    // Tooth, and grain below, count only where the context supports them; otherwise a paper that
    // has such a value could never match there.
    if (c.Supported(c.MediaCol(kMediaTooth)) && !same(c.MediaCol(kMediaTooth), p.MediaCol(kMediaTooth))) {
        return false;
    }
    return !c.Supported(c.MediaCol(kMediaGrain)) || same(c.MediaCol(kMediaGrain), p.MediaCol(kMediaGrain));
}

// Clears the mark on every paper first and then sets it again for each place that uses one, so a
// paper the job has dropped loses its mark.
void NamedPaperServices::UpdateFlagForNamedPapersCurrentlyUsedInJob()
{
    const bool printerPapers = m_printerPaperList && !m_printerPaperList->IsEmpty();
    const bool userPapers = m_userPaperList && !m_userPaperList->IsEmpty();
    if (!printerPapers && !userPapers) {
        return;
    }
    for (NamedPaperItemList* list : {m_userPaperList.get(), m_printerPaperList.get()}) {
        if (list == nullptr) {
            continue;
        }
        // The list keeps its own read position, so each walk starts with a reset. A caller that is
        // halfway through the same list loses its place.
        list->ResetIndex();
        while (list->HasMoreItems()) {
            list->GetNextItem().SetIsUsedInJob(false);
        }
    }
    // The search over all contexts is called on the derived class. With another kind of service
    // the function ends here, with all marks cleared.
    auto* dataModel = dynamic_cast<DataModelFeatureServices*>(&Services());
    if (dataModel == nullptr) {
        return;
    }
    std::vector<SettingIdentifier> contexts;
    dataModel->GetAllContextsForFeature(FeatureId(kMediaOrMediaKeyName), contexts);
    for (const SettingIdentifier& context : contexts) {
        const PaperPlace c(Services(), context);
        const ValueId name = c.Option(c.Path(kMediaOrMediaKeyName));
        if (name.GetValueEnum() == kUnspecified) {
            continue;
        }
        const tagValueEnum origin = c.Option(c.Path(kListOrigin)).GetValueEnum();
        // Any other origin, including an unspecified one, selects no list, and the place is
        // skipped even if its name matches a paper.
        NamedPaperItemList* list = origin == kNamedPaperPrinter ? m_printerPaperList.get()
                                   : origin == kNamedPaperUser  ? m_userPaperList.get()
                                                                : nullptr;
        if (list == nullptr || list->IsEmpty()) {
            continue;
        }
        list->ResetIndex();
        while (list->HasMoreItems()) {
            NamedPaperItem& paper = list->GetNextItem();
            // The cheap name test comes first and spares the detailed comparison for most papers.
            // The walk goes on after a hit, so duplicates that match are all marked.
            if (paper.GetName() == name && PaperMatchesContext(paper, context)) {
                paper.SetIsUsedInJob(true);
            }
        }
    }
}
