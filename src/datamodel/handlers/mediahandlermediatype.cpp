// MediaHandler's effective media type rule: the media attributes of a job
// give the effective media type, and a chosen effective media type gives
// the attributes.
#include <optional>

#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sharedfeatureidindexedsets.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/effectivecapabilitieshandler.h"
#include "datamodel/handlers/mediahandler.h"
#include "datamodel/handlers/mediaruleids.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;
using namespace MediaRuleIds;

namespace {

constexpr auto kMediaTypeRuleNoAssert = static_cast<UnsupportedFeatureAssertEnum>(0);
// These numbers are cast to tagValueEnum when compared or written, so each must stay equal to the
// enum value it stands for.
constexpr int kStationery2 = 6862;
constexpr int kLabels = 6805;
constexpr int kThreeHoles = 6921;
constexpr int kCoarse = 7032;
constexpr int kGlossy = 6931;
constexpr int kLetterHead = 6892;
// Types that keep an order count when the effective type is derived. They are the same seven for
// which DeriveMediaAttributes supplies a count of 3 or 5; a type added on one side only would lose
// its count on the way back.
constexpr int kPreCutTabsWithCount[] = {6803, 6865, 6879, 6881, 6885, 6886, 6887};
// Inclusive first and last values; a single type is written as a pair of equal numbers. The gaps
// matter: types with a case of their own in DeriveMediaAttributes, such as 6807 and 6814, are left
// out, and the table is consulted only in its default branch.
constexpr int kPlainMediaTypes[][2] = {
    {6800, 6802}, {6804, 6806}, {6808, 6813}, {6815, 6819}, {6825, 6825}, {6830, 6830}, {6832, 6832},
    {6838, 6838}, {6840, 6846}, {6862, 6862}, {6868, 6869}, {6873, 6874}, {6877, 6877}, {6880, 6880},
    {6882, 6884}, {6888, 6889}, {10146, 10153}, {10294, 10296}, {10313, 10313}, {10396, 10401},
    {10639, 10639}, {10650, 10799}, {10957, 10957}, {11254, 11254}};

bool IsPlainMediaType(int value)
{
    for (const auto& range : kPlainMediaTypes) {
        if (range[0] <= value && value <= range[1]) {
            return true;
        }
    }
    return false;
}

bool KeepsOrderCount(int value)
{
    for (int v : kPreCutTabsWithCount) {
        if (v == value) {
            return true;
        }
    }
    return false;
}

// The effective collection's members that take part in the rule.
bool IsEffectiveSizeOrType(tagFeatureEnum leaf)
{
    return leaf == kMediaSize || leaf == kMediaSizeOption || leaf == kXDimension || leaf == kYDimension ||
           leaf == kMediaType || leaf == kMediaCol;
}

bool IsMediaAttribute(tagFeatureEnum leaf)
{
    // The same eight members that RunAttributeRule removes from pending at its end. One listed
    // here but not there would make the rule run again for the same collection.
    return leaf == kMediaType || leaf == kMediaOrderCount || leaf == kMediaHoleCount || leaf == kMediaWeightMetric ||
           leaf == kMediaFrontCoating || leaf == kMediaTooth || leaf == kMediaPrePrinted || leaf == kMediaRecycled;
}

// Does nothing for an attribute that is absent, already unspecified, or switched off through
// flagged, which avoids writes that change nothing.
template <class Ref>
void ClearIfSpecified(std::optional<Ref>& ref, bool flagged = true)
{
    if (flagged && ref && ref->IsSpecified()) {
        ref->SetIsSpecified(false, false);
    }
}

// An absent reference or a switched-off attribute yields a default ValueId, so callers can compare
// the result without testing for absence first.
ValueId OptionOf(const std::optional<OptionFeatureRef>& ref, bool flagged = true)
{
    return flagged && ref ? ref->GetValue() : ValueId();
}

bool IsValueEnum(const ValueId& value, int e)
{
    return value.GetValueEnum() == static_cast<tagValueEnum>(e);
}

// Writes the effective media type. A context's effective collection that
// the current settings made from another context's default is unspecified,
// and a value written into it would stay hidden: the collection and its
// enclosing effective collection are made specified first.
void WriteEffectiveMediaType(FeatureServices& services, OptionFeatureRef& effectiveType, const ValueId& value)
{
    const SettingIdentifier mediaCol = effectiveType.GetFeatureIdWithContextRef().GetContextCopy();
    // The enclosing effective collection comes first, then the media collection inside it, and the
    // value last. Collections already specified are not written again.
    for (const SettingIdentifier& collection : {mediaCol.GetContextCopy(), mediaCol}) {
        ListOfFeaturesRef ref = services.GetListOfFeatures(collection);
        if (!ref.IsSpecified()) {
            ref.SetIsSpecified(true, false);
        }
    }
    effectiveType.SetValue(value, true, false);
}

}  // namespace

// The job's media attributes that the device supports in one collection.
struct MediaHandler::MediaAttributes {
    // An empty optional means the attribute is not supported. The type and order count take part
    // whenever present; each of the other six also has a member switch that says whether it
    // follows the media type.
    std::optional<OptionFeatureRef> type;
    std::optional<IntegerFeatureRef> orderCount;
    std::optional<OptionFeatureRef> drilling;
    std::optional<IntegerFeatureRef> weight;
    std::optional<OptionFeatureRef> prePrinting;
    std::optional<OptionFeatureRef> recycling;
    std::optional<OptionFeatureRef> coating;
    std::optional<OptionFeatureRef> tooth;
};

// Works in two passes: the bundle is first reduced to the current settings that matter, then each
// remaining attribute change is handed to RunAttributeRule. That call also strikes out the related
// changes, so several attributes changed in one collection normally lead to a single run.
void MediaHandler::ProcessNotification(const INotification& notification, std::uint32_t priority)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr || priority == OBSERVER_PRIORITY_REQUIRED_FEATURE_ENFORCEMENT ||
        priority == OBSERVER_PRIORITY_DELAYED) {
        return;
    }
    // Kept whole while pending shrinks, because RunAttributeRule needs to know everything that
    // changed in the bundle to choose its direction.
    std::set<SettingIdentifier> changed;
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr || change->GetSettingsInstanceId().GetSettingsEnum() != SETTINGS_CURRENT) {
            continue;
        }
        const SettingIdentifier& setting = change->GetSettingIdWithContext();
        if (setting.IsFeatJob() || setting.Contains(FeatureId(kMediaColDatabase))) {
            continue;
        }
        const tagFeatureEnum leaf = setting.GetLeafFeatureEnum();
        // Weight, coating and similar members inside the effective collection do not start the
        // rule.
        if (setting.Contains(FeatureId(kEffectiveCol)) && !IsEffectiveSizeOrType(leaf)) {
            continue;
        }
        if (leaf == kXDimension || leaf == kYDimension) {
            changed.insert(setting.GetContextCopy());
        }
        changed.insert(setting);
    }

    std::set<SettingIdentifier> pending = changed;
    while (!pending.empty()) {
        // Copied, not referenced, because the next line erases the element. Each round starts
        // again from begin() since RunAttributeRule may erase further entries, which would
        // invalidate a kept iterator.
        const SettingIdentifier setting = *pending.begin();
        pending.erase(pending.begin());
        const tagFeatureEnum leaf = setting.GetLeafFeatureEnum();
        if (leaf == kMediaSize || leaf == kMediaSizeOption) {
            // Page-size changes have a handler of their own.
            const SettingIdentifier context = setting.GetContextCopy();
            pending.erase(SettingIdentifier(context, kMediaSize));
            pending.erase(SettingIdentifier(context, kMediaSizeOption));
        } else if (IsMediaAttribute(leaf)) {
            RunAttributeRule(setting, changed, pending);
        }
    }
    // Cleared only after the loop, so the whole of the first synchronising bundle still sees the
    // flag set. Without feature services the flag stays set for a later bundle.
    if (priority == OBSERVER_PRIORITY_FEATURE_SYNC && GetFeatureServices() != nullptr) {
        m_bFirstSynchronisationPending = false;
    }
}

// Finds the job's and the effective media collection that belong to a changed attribute, gathers
// the supported attributes, and lets one side rewrite the other. The early returns leave pending
// alone; the caller has already removed the setting itself, so its loop still ends.
void MediaHandler::RunAttributeRule(const SettingIdentifier& setting, const std::set<SettingIdentifier>& changed,
                                    std::set<SettingIdentifier>& pending)
{
    // Before the handler has feature services of its own, the observer interfaces may provide
    // them. A failed cast gives null and ends the rule below.
    FeatureServices* services = GetFeatureServices() != nullptr ? GetFeatureServices()
                                                                : dynamic_cast<FeatureServices*>(m_pObserverInterfaces);
    ICapabilitiesIntegrator* caps = GetCapabilitiesIntegrator();
    const SettingIdentifier collection = setting.GetContextCopy();
    if (services == nullptr || caps == nullptr || collection.IsFeatJob() ||
        collection.GetLeafFeatureEnum() != kMediaCol) {
        return;
    }
    const SettingIdentifier parent = collection.GetContextCopy();
    // For parent/kMediaCol/kMediaType, job becomes parent/kMediaCol and effective becomes
    // parent/kEffectiveCol/kMediaCol.
    SettingIdentifier job(parent, kMediaCol);
    SettingIdentifier effective(SettingIdentifier(parent, kEffectiveCol), kMediaCol);
    if (!parent.IsFeatJob() && parent.GetLeafFeatureEnum() == kEffectiveCol) {
        // Inside the effective collection only its media type counts.
        if (setting.GetLeafFeatureEnum() != kMediaType) {
            return;
        }
        // The change came from the effective side, so both paths are rebuilt from one level
        // further out. Otherwise an effective collection would be looked for inside the effective
        // collection.
        const SettingIdentifier outer = parent.GetContextCopy();
        job = SettingIdentifier(outer, kMediaCol);
        effective = SettingIdentifier(SettingIdentifier(outer, kEffectiveCol), kMediaCol);
    }
    // The items of exception pages and inserted sheets have no effective
    // collection, although a look-up of its members falls back to the job's:
    // a media type written there would make the item differ from the
    // collection it is compared with, and would later write itself back.
    if (EffectiveCapabilitiesHandler::IsListItemContext(effective)) {
        return;
    }

    // The attributes are read and written in the job's collection, so its
    // members decide which exist; a change of the effective media type must
    // not create attributes the job's collection does not support.
    const TvkSharedPtr<SharedFeatureIdIndexedSets> supported = caps->GetSupportedFeatureSets(job, false);
    // A missing set counts as supporting nothing, which leaves all the optionals below empty.
    const auto isSupported = [&supported](tagFeatureEnum f) {
        return supported && supported->IsFeatureIdInAnySet(FeatureId(f));
    };
    MediaAttributes a;
    const auto option = [&](std::optional<OptionFeatureRef>& ref, tagFeatureEnum f) {
        if (isSupported(f)) {
            ref.emplace(services->GetOptionFeature(SettingIdentifier(job, f)));
        }
    };
    const auto integer = [&](std::optional<IntegerFeatureRef>& ref, tagFeatureEnum f) {
        if (isSupported(f)) {
            ref.emplace(services->GetIntegerFeature(SettingIdentifier(job, f)));
        }
    };
    option(a.type, kMediaType);
    integer(a.orderCount, kMediaOrderCount);
    option(a.drilling, kMediaHoleCount);
    integer(a.weight, kMediaWeightMetric);
    option(a.prePrinting, kMediaPrePrinted);
    option(a.recycling, kMediaRecycled);
    option(a.coating, kMediaFrontCoating);
    option(a.tooth, kMediaTooth);
    // A model without an effective collection has no effective media type to keep.
    const TvkSharedPtr<SharedFeatureIdIndexedSets> effectiveMembers = caps->GetSupportedFeatureSets(effective, false);
    if (!effectiveMembers || !effectiveMembers->IsFeatureIdInAnySet(FeatureId(kMediaType))) {
        return;
    }
    OptionFeatureRef effectiveType = services->GetOptionFeature(SettingIdentifier(effective, kMediaType));

    // An effective type changed in this bundle wins over attributes changed with it. The exception
    // is the first synchronisation, where the attributes decide even if the effective type was
    // reported as changed.
    if (changed.count(SettingIdentifier(effective, kMediaType)) == 0 || m_bFirstSynchronisationPending) {
        DeriveEffectiveMediaType(*services, a, effectiveType);
    } else {
        DeriveMediaAttributes(a, effectiveType);
    }

    // One run has settled the whole collection. If weight and coating changed together, the run
    // for the first has already read both, and a second would only repeat it.
    pending.erase(SettingIdentifier(effective, kMediaType));
    for (tagFeatureEnum f : {kMediaType, kMediaOrderCount, kMediaHoleCount, kMediaWeightMetric, kMediaPrePrinted,
                             kMediaRecycled, kMediaFrontCoating, kMediaTooth}) {
        pending.erase(SettingIdentifier(job, f));
    }
}

// Folds the job's type and attributes into one effective type. The bands and precedence used here
// must agree with the values DeriveMediaAttributes writes, or a chosen effective type would turn
// into another when it is derived again.
void MediaHandler::DeriveEffectiveMediaType(FeatureServices& services, MediaAttributes& a,
                                            OptionFeatureRef& effectiveType)
{
    const ValueId m = OptionOf(a.type);
    std::int32_t w = 0;
    // The switch and the reference are tested before the value is read. Otherwise w stays 0, so w
    // may be used only where hasWeight is true.
    const bool hasWeight = m_bWeightFollowsMediaType && a.weight && a.weight->GetValue(w, kMediaTypeRuleNoAssert);
    const ValueId drilling = OptionOf(a.drilling, m_bDrillingFollowsMediaType);
    const ValueId prePrinting = OptionOf(a.prePrinting, m_bPrePrintingFollowsMediaType);
    const ValueId recycling = OptionOf(a.recycling, m_bRecyclingFollowsMediaType);
    const bool glossy = IsValueEnum(OptionOf(a.coating, m_bCoatingFollowsMediaType), kGlossy);
    const ValueId tooth = OptionOf(a.tooth, m_bToothFollowsMediaType);
    std::int32_t count = 0;
    // A count of zero is treated as no count.
    const bool hasCount = a.orderCount && a.orderCount->GetValue(count, kMediaTypeRuleNoAssert) && count != 0;

    if (IsValueEnum(m, VALUE_ENUM_UNSPECIFIED)) {
        // With no media type, other attributes can stand for one, and the order decides:
        // pre-printed or letterhead stock wins over recycled.
        if (IsValueEnum(prePrinting, kPrePrinted)) {
            WriteEffectiveMediaType(services, effectiveType, ValueId(kStationeryPrePrinted));
        } else if (IsValueEnum(prePrinting, kLetterHead)) {
            // DeriveMediaAttributes turns 6821 back into an unspecified type with kLetterHead.
            WriteEffectiveMediaType(services, effectiveType, ValueId(V(6821)));
        } else if (IsValueEnum(recycling, kRecycledStandard)) {
            WriteEffectiveMediaType(services, effectiveType, ValueId(kStationeryRecycled));
        } else {
            // Cleared only when it holds a value: a report of an effective
            // type that was not specified would rewrite the attributes.
            RuleHandlerSupport::MarkSpecified(effectiveType, false);
        }
        return;
    }

    // Starts as the job's own type, so a combination without a rule below passes through
    // unchanged.
    int result = m.GetValueEnum();
    // Gloss makes no difference in the lightest band, and a weight outside 105 to 300 leaves
    // result as it was. For kStationery, a glossy weight of 200 lies in 177 to 220 and gives 6820;
    // the reverse rule writes 219 for 6820, which lies in the same band.
    const auto byWeight = [&](int light, int normal, int normalGlossy, int heavy, int heavyGlossy) {
        if (105 <= w && w <= 176) {
            result = light;
        } else if (177 <= w && w <= 220) {
            result = glossy ? normalGlossy : normal;
        } else if (221 <= w && w <= 300) {
            result = glossy ? heavyGlossy : heavy;
        }
    };
    if (IsValueEnum(m, kStationery)) {
        // The first match wins: three holes, then coarse tooth, then weight, then gloss. Gloss
        // alone counts only when there is no weight, so glossy stock of weight 80 stays
        // kStationery while glossy stock without a weight becomes 6856.
        if (IsValueEnum(drilling, kThreeHoles)) {
            result = 6833;
        } else if (IsValueEnum(tooth, kCoarse)) {
            result = 6864;
        } else if (hasWeight) {
            // This band exists for kStationery only; kStationery2 with a weight of 97 keeps its
            // type.
            if (90 <= w && w <= 104) {
                result = 6807;
            } else {
                byWeight(6814, 6822, 6820, 6878, 6860);
            }
        } else if (glossy) {
            result = 6856;
        }
    } else if (IsValueEnum(m, kStationery2)) {
        if (hasWeight) {
            byWeight(6863, 6851, 6859, 6853, 6861);
        } else if (glossy) {
            result = 6857;
        }
    } else if (IsValueEnum(m, kLabels)) {
        // Labels match exact weights, not bands: 219 and 229 are the very numbers the reverse rule
        // writes for 6854 and 6855. Those numbers must be changed in both places together.
        if (hasWeight && w == 219) {
            result = 6854;
        } else if (hasWeight && w == 229) {
            result = 6855;
        }
    } else if (m.GetValueEnum() >= kFirstDynamicValue && hasCount) {
        // A dynamic type is replaced by the general ordered type only when it carries a count;
        // without one it stays itself.
        result = kOrderedStock;
    }

    // Judged by the derived result, not by the job's type. The reference can be used without a
    // test because hasCount implies it exists.
    if (hasCount && !KeepsOrderCount(result)) {
        a.orderCount->SetIsSpecified(false, false);
    }
    ValueId chosen(static_cast<tagValueEnum>(result));
    const std::unique_ptr<const OptionCapability> capability = effectiveType.GetOptionCapabilities();
    // The default replaces an unsupported type only where the feature is required. For a feature
    // that is not required the derived type is written as it is.
    if (capability->IsRequired() && !capability->ValueIsSupported(chosen)) {
        chosen = effectiveType.GetDefaultValue();
    }
    if (IsValueEnum(chosen, VALUE_ENUM_UNSPECIFIED)) {
        RuleHandlerSupport::MarkSpecified(effectiveType, false);
    } else {
        WriteEffectiveMediaType(services, effectiveType, chosen);
    }
}

// Unfolds the effective type into the job's type plus the attribute that expresses it, then clears
// the attributes that would contradict it. Each case leaves out of its clear mask the attribute it
// has just set, since clearing that one would undo the choice.
void MediaHandler::DeriveMediaAttributes(MediaAttributes& a, OptionFeatureRef& effectiveType)
{
    const ValueId t = effectiveType.GetValue();
    const int e = t.GetValueEnum();
    // The attributes a media type clears; the gated ones only where they
    // follow the media type.
    enum : unsigned {
        // One bit per attribute. kClearRest is 8 + 16 + 32 + 64 = 120 and leaves weight, drilling
        // and pre-printing to be named by the case; kClearGated is 63, everything except the order
        // count.
        kClearWeight = 1, kClearDrilling = 2, kClearPrePrinting = 4, kClearRecycling = 8,
        kClearCoating = 16, kClearTooth = 32, kClearCount = 64,
        kClearRest = kClearRecycling | kClearCoating | kClearTooth | kClearCount,
        kClearGated = kClearWeight | kClearDrilling | kClearPrePrinting | kClearRecycling | kClearCoating | kClearTooth,
    };
    const auto clear = [&](unsigned which) {
        if (which & kClearWeight) ClearIfSpecified(a.weight, m_bWeightFollowsMediaType);
        if (which & kClearDrilling) ClearIfSpecified(a.drilling, m_bDrillingFollowsMediaType);
        if (which & kClearPrePrinting) ClearIfSpecified(a.prePrinting, m_bPrePrintingFollowsMediaType);
        if (which & kClearRecycling) ClearIfSpecified(a.recycling, m_bRecyclingFollowsMediaType);
        if (which & kClearCoating) ClearIfSpecified(a.coating, m_bCoatingFollowsMediaType);
        if (which & kClearTooth) ClearIfSpecified(a.tooth, m_bToothFollowsMediaType);
        // The order count has no switch, so it is cleared whenever its bit is set.
        if (which & kClearCount) ClearIfSpecified(a.orderCount);
    };
    const auto setType = [&a](int value) {
        if (a.type) {
            a.type->SetValue(ValueId(static_cast<tagValueEnum>(value)), true, false);
        }
    };
    // Uses the reference without a test, so callers must have checked that it exists.
    const auto setOption = [](std::optional<OptionFeatureRef>& ref, int value) {
        ref->SetValue(ValueId(static_cast<tagValueEnum>(value)), true, false);
    };
    // The attribute that stands for the type, with base as the job's type
    // (0: none); without its reference the type itself is the job's.
    const auto byAttribute = [&](std::optional<OptionFeatureRef>& ref, int base, int value) {
        if (ref) {
            base != 0 ? setType(base) : ClearIfSpecified(a.type);
            setOption(ref, value);
        } else {
            setType(e);
        }
    };
    // If weight is not supported, the special type itself becomes the job's type, so the choice is
    // not lost.
    const auto byWeight = [&](int base, std::int32_t weight) {
        if (a.weight) {
            setType(base);
            a.weight->SetValue(weight);
        } else {
            setType(e);
        }
    };
    // weight 0 stands for a weight cleared.
    const auto glossyPaper = [&](int base, std::int32_t weight) {
        // Both references are needed, because the type is expressed by gloss and weight together.
        // The fallback stores the special type itself.
        if (a.weight && a.coating) {
            setType(base);
            setOption(a.coating, kGlossy);
            // For 6856 the weight must be absent, not zero: DeriveEffectiveMediaType reaches its
            // gloss-only branch only when no weight can be read.
            weight == 0 ? ClearIfSpecified(a.weight) : a.weight->SetValue(weight);
        } else {
            setType(e);
        }
        clear(kClearDrilling | kClearPrePrinting | kClearRecycling | kClearTooth | kClearCount);
    };
    // Supplies a count only where none is specified; a count already chosen is kept.
    const auto countUnlessSpecified = [&a](std::int32_t count) {
        if (a.orderCount && !a.orderCount->IsSpecified()) {
            a.orderCount->SetValue(count);
        }
    };

    switch (e) {
    case VALUE_ENUM_UNSPECIFIED:
        ClearIfSpecified(a.type);
        clear(kClearGated | kClearCount);
        return;
    // These types are the job's type as they stand and differ from plain stock by keeping an order
    // count, 3 when none is given.
    case 6803: case 6879: case 6885: case 6886: case 6887:
        setType(e);
        clear(kClearGated);
        countUnlessSpecified(3);
        return;
    case 6807: case 6814: case 6822: case 6878:
        // Each weight lies inside the band that leads back to the same type: 6814 writes 141,
        // which falls in 105 to 176 and gives 6814 again.
        byWeight(kStationery, e == 6807 ? 97 : e == 6814 ? 141 : e == 6822 ? 219 : 229);
        clear(kClearDrilling | kClearPrePrinting | kClearRest);
        return;
    case 6820: glossyPaper(kStationery, 219); return;
    case 6856: glossyPaper(kStationery, 0); return;
    case 6860: glossyPaper(kStationery, 229); return;
    case 6857: glossyPaper(kStationery2, 0); return;
    case 6859: glossyPaper(kStationery2, 219); return;
    case 6861: glossyPaper(kStationery2, 229); return;
    case 6821: case 6834:
        byAttribute(a.prePrinting, 0, e == 6821 ? kLetterHead : kPrePrinted);
        clear(kClearWeight | kClearDrilling | kClearRest);
        return;
    case 6833:
        byAttribute(a.drilling, kStationery, kThreeHoles);
        clear(kClearWeight | kClearPrePrinting | kClearRest);
        return;
    case 6839:
        // The job's type is cleared and the recycled attribute carries the choice;
        // DeriveEffectiveMediaType looks at recycling only while the type is unspecified.
        byAttribute(a.recycling, 0, kRecycledStandard);
        clear(kClearWeight | kClearDrilling | kClearPrePrinting | kClearCoating | kClearTooth | kClearCount);
        return;
    case 6851: case 6853: case 6863:
        byWeight(kStationery2, e == 6851 ? 219 : e == 6853 ? 229 : 141);
        clear(kClearDrilling | kClearPrePrinting | kClearRest);
        return;
    case 6854: case 6855:
        byWeight(kLabels, e == 6854 ? 219 : 229);
        clear(kClearDrilling | kClearPrePrinting | kClearRest);
        return;
    case 6864:
        // Tooth is the one gated attribute missing from the mask below, because it now carries the
        // choice.
        byAttribute(a.tooth, kStationery, kCoarse);
        clear(kClearWeight | kClearDrilling | kClearPrePrinting | kClearRecycling | kClearCoating | kClearCount);
        return;
    case 6865: case 6881:
        if (a.orderCount && a.type) {
            const int current = a.type->GetValue().GetValueEnum();
            // A job type that is already kOrderedStock or a dynamic value is kept and only
            // receives a count. Other types are replaced by the effective one.
            if (current != kOrderedStock && current < kFirstDynamicValue) {
                setType(e);
            }
            // The default count is 5 for these two types, against 3 for the group above.
            countUnlessSpecified(5);
        }
        clear(kClearGated);
        return;
    default:
        break;
    }
    // No attribute expresses the remaining types, so the job takes over the effective type
    // unchanged.
    setType(e);
    if (IsPlainMediaType(e)) {
        clear(kClearWeight | kClearDrilling | kClearPrePrinting | kClearRest);
    } else {
        // A dynamically generated type keeps its order count, which DeriveEffectiveMediaType needs
        // to turn such a type into kOrderedStock. Other types lose all seven attributes, as the
        // plain ones do: 63 + 64 = 127.
        clear(t.IsDynamicallyGeneratedAttributeId() ? kClearGated : kClearGated | kClearCount);
    }
}
