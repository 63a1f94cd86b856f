// What data sources declare a setting may take: adding, removing, copying
// and linking capabilities. A write on the target of a link goes to its
// source; the link brings it back to the target.
#include <algorithm>
#include <memory>

#include "datamodel/attributes/rangeofdimensionvalue.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/attributes/resolutionvalue.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/settings.h"

using namespace DataModelIds;

namespace {

// Turns ranges into lower/upper pairs and puts the bounds in order: a range given as 9 to 3
// becomes (3, 9). The number of ranges and their order are kept; overlapping ranges are not
// merged.
std::vector<std::pair<std::int32_t, std::int32_t>> ToPairs(const std::vector<RangeOfInteger>& ranges)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    pairs.reserve(ranges.size());
    for (const RangeOfInteger& range : ranges) {
        pairs.emplace_back(std::min(range.GetLowerBound(), range.GetUpperBound()),
                           std::max(range.GetLowerBound(), range.GetUpperBound()));
    }
    return pairs;
}

// Erases the first equal element per value to remove; whether any went.
template <class T>
bool EraseFirstOfEach(std::vector<T>& current, const std::vector<T>& toRemove)
{
    bool erased = false;
    // Each value to remove takes away one element at most. From {A, B, A}, removing {A} leaves {B,
    // A}, while removing {A, A} leaves {B}. A value that is not there is passed over, and the
    // order of the rest is kept.
    for (const T& value : toRemove) {
        const auto found = std::find(current.begin(), current.end(), value);
        if (found != current.end()) {
            current.erase(found);
            erased = true;
        }
    }
    return erased;
}

}  // namespace

// ---- List-of-features adds ----

void CapabilitiesManager::AddFeatureSupportedCapability(const SettingIdentifier& setting, const FeatureId& feature,
                                                        bool append)
{
    AddListOfFeaturesSupportedCapability(setting, {feature}, append);
    m_pServices->NotifyObservers();
}

// Tells whether the supported list changed. A status leaf is refused with false before anything is
// written; otherwise observers are notified whether or not the list changed.
bool CapabilitiesManager::AddListOfFeaturesSupportedCapability(const SettingIdentifier& setting,
                                                               const std::vector<FeatureId>& features, bool append)
{
    // The same guard opens the other adds, the removals and the links: a setting whose leaf is a
    // status feature takes no declared capabilities, and the call ends without a message.
    if (IsStatusLeaf(setting)) {
        return false;
    }
    const bool changed = AddSupportedFeatures(setting, features, append);
    m_pServices->NotifyObservers();
    return changed;
}

void CapabilitiesManager::AddFeatureRequiredCapability(const SettingIdentifier& setting, const FeatureId& feature,
                                                       bool append)
{
    AddListOfFeaturesRequiredCapability(setting, {feature}, append);
}

void CapabilitiesManager::AddListOfFeaturesRequiredCapability(const SettingIdentifier& setting,
                                                              const std::vector<FeatureId>& features, bool append)
{
    if (IsStatusLeaf(setting)) {
        return;
    }
    const TvkUniquePtr<SettingIdentifier> capability =
        MakeListOfFeaturesCapabilityIdentifier(setting, CAPTYPE_REQUIRED_FEATURES);
    bool changed = false;
    if (append) {
        // Once populated, this brings an inherited list to the setting first.
        GetRequiredFeaturesCapability(setting);
        changed = GetCapabilitiesSettings().AppendListOfFeaturesValue(*capability, features);
    } else {
        // Without append the given list takes the place of the old one, so there is no need to
        // fetch an inherited list first.
        changed = GetCapabilitiesSettings().SetListOfFeaturesValue(*capability, features);
    }
    // Repeating a declaration that alters nothing stays silent, which spares the observers a
    // needless pass.
    if (changed) {
        m_pServices->NotifyObservers();
    }
}

void CapabilitiesManager::AddFeatureSupportingUserDefinedValuesCapability(const SettingIdentifier& setting,
                                                                          const FeatureId& feature, bool append)
{
    AddListOfFeaturesSupportingUserDefinedValuesCapability(setting, {feature}, append);
}

void CapabilitiesManager::AddListOfFeaturesSupportingUserDefinedValuesCapability(
    const SettingIdentifier& setting, const std::vector<FeatureId>& features, bool append)
{
    if (IsStatusLeaf(setting)) {
        return;
    }
    const TvkUniquePtr<SettingIdentifier> capability =
        MakeListOfFeaturesCapabilityIdentifier(setting, CAPTYPE_USER_DEFINABLE);
    if (append) {
        // The result is dropped on purpose: the read is made for its effect on the setting before
        // the append, as in AddListOfFeaturesRequiredCapability. The two calls must keep this
        // order.
        GetUserDefinableFeatures(setting);
        GetCapabilitiesSettings().AppendListOfFeaturesValue(*capability, features);
    } else {
        GetCapabilitiesSettings().SetListOfFeaturesValue(*capability, features);
    }
    m_pServices->NotifyObservers();
}

// ---- Single values and lists ----

void CapabilitiesManager::AddIntegerRangeCapability(const SettingIdentifier& setting, std::int32_t lower,
                                                    std::int32_t upper)
{
    if (IsStatusLeaf(setting)) {
        return;
    }
    SettingIdentifier source;
    // A linked target hands the write to its source, which asks the same question in turn, so the
    // call climbs the chain to a setting with no source and is stored there. With C linked to B
    // and B linked to A, a write on C lands on A. This recursion ends because LinkCapabilities
    // makes no circles. The other writes below use the same step.
    if (GetLinkedCapabilitiesSource(setting, source)) {
        AddIntegerRangeCapability(source, lower, upper);
        return;
    }
    // Bounds may come in either order: 10 and 1 are stored as 1 to 10.
    GetCapabilitiesSettings().SetRangeOfIntegerValue(SettingIdentifier(setting, CAPTYPE_INT_RANGE),
                                                     std::min(lower, upper), std::max(lower, upper));
    m_pServices->NotifyObservers();
}

void CapabilitiesManager::AddDimensionRangeCapability(const SettingIdentifier& setting, const Dimension& lower,
                                                      const Dimension& upper)
{
    if (IsStatusLeaf(setting)) {
        return;
    }
    SettingIdentifier source;
    if (GetLinkedCapabilitiesSource(setting, source)) {
        AddDimensionRangeCapability(source, lower, upper);
        return;
    }
    // Unlike the integer range, the bounds are handed over in the order given, so the caller
    // should pass the lower one first.
    GetCapabilitiesSettings().SetLeafValue(SettingIdentifier(setting, CAPTYPE_DIMENSION_RANGE),
                                           std::make_unique<RangeOfDimensionValue>(lower, upper));
    m_pServices->NotifyObservers();
}

void CapabilitiesManager::AddResolutionsCapability(const SettingIdentifier& setting,
                                                   const std::vector<Resolution>& resolutions, bool append)
{
    if (IsStatusLeaf(setting)) {
        return;
    }
    SettingIdentifier source;
    if (GetLinkedCapabilitiesSource(setting, source)) {
        AddResolutionsCapability(source, resolutions, append);
        return;
    }
    const SettingIdentifier capability(setting, CAPTYPE_SUPPORTED_VALUES);
    if (append) {
        // An append needs the resolutions as separate attribute values, one per list item, while a
        // replacement hands over the whole list at once. Mind the argument order below:
        // cross-feed, then feed, then units.
        std::vector<std::unique_ptr<AttributeValue>> values;
        for (const Resolution& resolution : resolutions) {
            values.push_back(std::make_unique<ResolutionValue>(resolution.GetCrossFeedValue(),
                                                               resolution.GetFeedValue(), resolution.GetUnits()));
        }
        GetCapabilitiesSettings().ReplaceListItems(capability, values, true, nullptr);
    } else {
        GetCapabilitiesSettings().SetListOfResolutionsValue(capability, resolutions);
    }
    m_pServices->NotifyObservers();
}

void CapabilitiesManager::AddListOfRangesCapability(const SettingIdentifier& setting,
                                                    const std::vector<RangeOfInteger>& ranges, bool append)
{
    if (IsStatusLeaf(setting)) {
        return;
    }
    SettingIdentifier source;
    if (GetLinkedCapabilitiesSource(setting, source)) {
        AddListOfRangesCapability(source, ranges, append);
        return;
    }
    const SettingIdentifier capability(setting, CAPTYPE_LIST_OF_RANGES);
    if (append) {
        std::vector<std::unique_ptr<AttributeValue>> values;
        // ToPairs puts each range's bounds in order here as well, so appending and replacing store
        // a range such as 5 to 2 alike, as 2 to 5. The temporary vector lives until the loop ends.
        for (const auto& [lower, upper] : ToPairs(ranges)) {
            values.push_back(std::make_unique<RangeOfIntegerValue>(lower, upper));
        }
        GetCapabilitiesSettings().ReplaceListItems(capability, values, true, nullptr);
    } else {
        GetCapabilitiesSettings().SetListOfIntegerRangesValue(capability, ToPairs(ranges));
    }
    m_pServices->NotifyObservers();
}

void CapabilitiesManager::AddOptionsCapability(const SettingIdentifier& setting, const std::vector<ValueId>& values,
                                               bool append)
{
    if (IsStatusLeaf(setting)) {
        return;
    }
    SettingIdentifier source;
    if (GetLinkedCapabilitiesSource(setting, source)) {
        AddOptionsCapability(source, values, append);
        return;
    }
    // Options and resolutions are kept under the same capability type; which of the two a setting
    // holds depends on its syntax.
    const SettingIdentifier capability(setting, CAPTYPE_SUPPORTED_VALUES);
    if (append) {
        GetCapabilitiesSettings().AppendListOfOptionValues(capability, values);
    } else {
        // An empty vector without append replaces the list by an empty one, whereas with append it
        // adds nothing.
        GetCapabilitiesSettings().SetListOfOptionValues(capability, values);
    }
    m_pServices->NotifyObservers();
}

void CapabilitiesManager::AddSupportedCharactersCapability(const SettingIdentifier& setting,
                                                           const CXString& characters)
{
    if (IsStatusLeaf(setting)) {
        return;
    }
    SettingIdentifier source;
    if (GetLinkedCapabilitiesSource(setting, source)) {
        AddSupportedCharactersCapability(source, characters);
        return;
    }
    GetCapabilitiesSettings().SetStringValue(SettingIdentifier(setting, CAPTYPE_SUPPORTED_CHARS), characters);
    m_pServices->NotifyObservers();
}

// Stores the flag as a capability of its own, under CAPTYPE_IS_SUPPORTED. This is separate from
// the parent's list of supported features, which RemoveFeatureCapability shortens.
void CapabilitiesManager::AddIsSupportedCapability(const SettingIdentifier& setting, bool value)
{
    if (IsStatusLeaf(setting)) {
        return;
    }
    SettingIdentifier source;
    if (GetLinkedCapabilitiesSource(setting, source)) {
        AddIsSupportedCapability(source, value);
        return;
    }
    GetCapabilitiesSettings().SetBooleanValue(SettingIdentifier(setting, CAPTYPE_IS_SUPPORTED), value);
    m_pServices->NotifyObservers();
}

// ---- Removals ----

void CapabilitiesManager::RemoveOptionsCapability(const SettingIdentifier& setting, const std::vector<ValueId>& values)
{
    if (IsStatusLeaf(setting)) {
        return;
    }
    SettingIdentifier source;
    if (GetLinkedCapabilitiesSource(setting, source)) {
        RemoveOptionsCapability(source, values);
        return;
    }
    // Works on a copy: the current values are read, shortened and written back as a whole list.
    // From {A, B, C}, removing {B, D} writes {A, C}; removing {D} alone writes nothing and
    // notifies nobody.
    std::vector<ValueId> current;
    GetSupportedValues(setting, current);
    if (EraseFirstOfEach(current, values)) {
        GetCapabilitiesSettings().SetListOfOptionValues(SettingIdentifier(setting, CAPTYPE_SUPPORTED_VALUES), current);
        m_pServices->NotifyObservers();
    }
}

void CapabilitiesManager::RemoveResolutionsCapability(const SettingIdentifier& setting,
                                                      const std::vector<Resolution>& resolutions)
{
    if (IsStatusLeaf(setting)) {
        return;
    }
    SettingIdentifier source;
    if (GetLinkedCapabilitiesSource(setting, source)) {
        RemoveResolutionsCapability(source, resolutions);
        return;
    }
    std::vector<Resolution> current;
    GetResolutions(setting, current);
    // Matching uses the equality of Resolution. The write and the notification both hang on at
    // least one match.
    if (EraseFirstOfEach(current, resolutions)) {
        GetCapabilitiesSettings().SetListOfResolutionsValue(SettingIdentifier(setting, CAPTYPE_SUPPORTED_VALUES),
                                                            current);
        m_pServices->NotifyObservers();
    }
}

void CapabilitiesManager::RemoveListOfRangesCapability(const SettingIdentifier& setting,
                                                       const std::vector<RangeOfInteger>& ranges)
{
    if (IsStatusLeaf(setting)) {
        return;
    }
    SettingIdentifier source;
    if (GetLinkedCapabilitiesSource(setting, source)) {
        RemoveListOfRangesCapability(source, ranges);
        return;
    }
    std::vector<RangeOfInteger> current;
    GetListOfRanges(setting, current);
    // Ranges are matched as whole ranges before ToPairs orders their bounds for the write.
    // Removing 2 to 3 from a list that holds 1 to 5 does not split that range; the list stays as
    // it is.
    if (EraseFirstOfEach(current, ranges)) {
        GetCapabilitiesSettings().SetListOfIntegerRangesValue(SettingIdentifier(setting, CAPTYPE_LIST_OF_RANGES),
                                                              ToPairs(current));
        m_pServices->NotifyObservers();
    }
}

// Takes a feature out of its parent's list of supported features. The support cache and the stored
// feature lists answer later questions, so they have to be brought into line with the shortened
// list before observers are told.
void CapabilitiesManager::RemoveFeatureCapability(const SettingIdentifier& setting)
{
    if (IsStatusLeaf(setting)) {
        return;
    }
    SettingIdentifier source;
    if (GetLinkedCapabilitiesSource(setting, source)) {
        RemoveFeatureCapability(source);
        return;
    }
    // A null pointer means that no answer is cached, which is not the same as a cached false. Only
    // a cached false shows that the feature is gone already and ends the call early.
    if (const bool* cached = m_isSupportedCache.Find(setting); cached != nullptr && !*cached) {
        return;
    }
    // Support is recorded on the parent as a list of features, so the path is split into the
    // context that owns the list and the leaf to strike from it.
    const SettingIdentifier parent = setting.GetContextCopy();
    const FeatureId feature(setting.GetLeafFeatureEnum());
    // A list the parent only inherits is first copied to the parent, so the
    // removal shortens the parent's own list and not the one it came from.
    bool foundByFallBack = false;
    bool copied = false;
    ListOfFeaturesSettingsReference reference =
        GetSupportedFeaturesReference(parent, foundByFallBack, copied, false, true);
    const SettingIdentifier capability(parent, CAPTYPE_SUPPORTED_FEATURES);
    // If the list did not contain the feature, the caches stay valid and there is nothing to
    // report.
    if (!GetCapabilitiesSettings().RemoveFeatureFromListOfFeatures(capability, feature, reference)) {
        return;
    }
    // A feature without members affects two entries: its own answer and the parent's stored list.
    // For a feature that is a parent, answers about settings beneath it may be out of date too, so
    // all of them are forgotten.
    if (feature.GetParentTypeEnum() == E_NOT_A_PARENT) {
        m_isSupportedCache.Store(setting, false);
        m_supportedFeatureLists.erase(parent);
    } else {
        ForgetSupportAnswers();
    }
    m_pServices->NotifyObservers();
}

// ---- Links ----

void CapabilitiesManager::LinkCapabilities(const SettingIdentifier& target, const SettingIdentifier& source)
{
    if (IsStatusLeaf(target) || IsStatusLeaf(source)) {
        return;
    }
    // Writes on a target are passed on to its source, so a link that closes
    // a circle (a setting linked to itself included) would pass them on for
    // ever: such a link is not made.
    SettingIdentifier upstream = source;
    // With n links a chain has at most n + 1 settings, so n + 1 comparisons reach its top.
    // Example: B already follows A, and A is now to follow B. The walk starts at B, moves on to A,
    // finds the target and returns with the links unchanged.
    for (std::size_t steps = 0; steps <= m_links.size(); ++steps) {
        if (upstream == target) {
            return;
        }
        SettingIdentifier next;
        if (!GetLinkedCapabilitiesSource(upstream, next)) {
            break;
        }
        upstream = next;
    }
    // Unlinking first, and registering only for a source not yet observed,
    // keeps exactly one registration per observed source.
    UnlinkCapabilities(target);
    // This has to be asked before the new link is stored, or the source would be found each time.
    // Linking B to A again also works out: the unlink ends A's registration if B was its last
    // target, the search misses, and A is registered afresh.
    if (m_links.find(source) == m_links.end()) {
        ObserveSource(source, true);
    }
    m_links.emplace(source, target);
    SynchroniseLinkedCapabilities(target, source);
}

// The links are keyed by source, so a target is found by going through all of them. A target
// without a link is left alone, and the search stops at the first hit because a target has one
// link at most.
void CapabilitiesManager::UnlinkCapabilities(const SettingIdentifier& target)
{
    for (auto link = m_links.begin(); link != m_links.end(); ++link) {
        if (link->second == target) {
            // Copied, not referenced: the erase destroys the entry that holds it, and the source
            // is still needed afterwards.
            const SettingIdentifier source = link->first;
            m_links.erase(link);
            // Other targets may follow the same source; observation ends with the last of them.
            if (m_links.find(source) == m_links.end()) {
                ObserveSource(source, false);
            }
            return;
        }
    }
}

// ---- Copies ----

void CapabilitiesManager::CopyListOfAttributesCapabilities(const SettingIdentifier& from, const SettingIdentifier& to)
{
    if (IsStatusLeaf(from)) {
        return;
    }
    // For a list item the syntax is taken from the setting as a whole, so a single item of a list
    // of collections is judged as a collection and not as a list.
    const auto syntaxOf = [](const SettingIdentifier& setting) {
        return setting.IsLeafAListOfValuesItemId() ? setting.GetSetting().GetSyntax()
                                                   : setting.GetLeafSettingUniqueSyntax();
    };
    if (syntaxOf(from) != AttributeValue::AVTE_LISTOFATTRIBUTES ||
        syntaxOf(to) != AttributeValue::AVTE_LISTOFATTRIBUTES) {
        return;
    }
    CopyWholeCapability(from, to, CAPTYPE_SUPPORTED_FEATURES);
    Settings& capabilities = GetCapabilitiesSettings();
    // GetAttributeValue fills an owned value, which is then moved into the target. The source
    // keeps its own subtree.
    std::unique_ptr<AttributeValue> subtree;
    capabilities.GetAttributeValue(from, subtree);
    capabilities.SetAttributeValue(std::move(subtree), to);
    // The new subtree can change what is supported at any depth below the target, so cached
    // answers are dropped as a whole and not one by one.
    ForgetSupportAnswers();
}

// Copies the supported values. As in the copies that follow, each moves a single capability type,
// and a source with a status leaf is passed over; the target is not tested.
void CapabilitiesManager::CopyOptionCapabilities(const SettingIdentifier& from, const SettingIdentifier& to)
{
    if (!IsStatusLeaf(from)) {
        CopyWholeCapability(from, to, CAPTYPE_SUPPORTED_VALUES);
    }
}

// Covers the single integer range. A list of ranges is a different capability type and is not
// copied by this call.
void CapabilitiesManager::CopyRangeOfIntegerCapabilities(const SettingIdentifier& from, const SettingIdentifier& to)
{
    if (!IsStatusLeaf(from)) {
        CopyWholeCapability(from, to, CAPTYPE_INT_RANGE);
    }
}

void CapabilitiesManager::CopyRangeOfDimensionCapabilities(const SettingIdentifier& from, const SettingIdentifier& to)
{
    if (!IsStatusLeaf(from)) {
        CopyWholeCapability(from, to, CAPTYPE_DIMENSION_RANGE);
    }
}

void CapabilitiesManager::CopySupportedCharactersCapabilities(const SettingIdentifier& from,
                                                              const SettingIdentifier& to)
{
    if (!IsStatusLeaf(from)) {
        CopyWholeCapability(from, to, CAPTYPE_SUPPORTED_CHARS);
    }
}

// Copies the setting's own flag, not its place in the parent's list of supported features.
void CapabilitiesManager::CopyIsSupportedCapabilities(const SettingIdentifier& from, const SettingIdentifier& to)
{
    if (!IsStatusLeaf(from)) {
        CopyWholeCapability(from, to, CAPTYPE_IS_SUPPORTED);
    }
}
