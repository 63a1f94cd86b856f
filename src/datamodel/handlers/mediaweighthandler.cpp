/*
 * Keeps the metric weight and the weight option of each media collection in step, whichever of the
 * two is changed. A change of the product identifier comes first: it chooses between named weight
 * groups and plain numbers, rebuilds the capabilities to suit, registers for weight changes and
 * reports existing weights again. Later weight changes are gathered into a work set and mapped
 * pair by pair in ProcessWeightPair. The flag m_bDepiction, set on the product change, tells the
 * mapping in both directions which vocabulary is in force.
 */
#include "datamodel/handlers/mediaweighthandler.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/productstringloader.h"
#include "toolbelt/textresourceloader.h"

using namespace DataModelIds;

namespace {

constexpr tagFeatureEnum kWeightMetric = static_cast<tagFeatureEnum>(179);
constexpr tagFeatureEnum kWeightOptionFeature = static_cast<tagFeatureEnum>(483);
constexpr tagFeatureEnum kWeightDepiction = static_cast<tagFeatureEnum>(539);
constexpr tagFeatureEnum kWeightGroups = static_cast<tagFeatureEnum>(540);
constexpr tagFeatureEnum kProductUid = static_cast<tagFeatureEnum>(543);
constexpr tagFeatureEnum kInstalledOptions = static_cast<tagFeatureEnum>(926);
constexpr tagFeatureEnum kProductivityPack = static_cast<tagFeatureEnum>(494);
constexpr tagFeatureEnum kOutputDeliveryUnit = static_cast<tagFeatureEnum>(263);
constexpr tagFeatureEnum kWeightMediaCol = FEATURE_ENUM_MEDIA_COL;

constexpr std::uint32_t kWeightOptionDisplayResource = 1687;
// These limits serve twice: they replace the first true range of supported weights when a
// professional finisher is present, and they reject job weights outside them. Both uses have to
// agree.
constexpr std::int32_t kProfessionalLowest = 52;
constexpr std::int32_t kProfessionalHighest = 220;
constexpr std::int32_t kFallbackWeight = 75;

struct WeightGroup {
    const char* depiction;
    std::int32_t low;
    std::int32_t high;
    std::int32_t representative;
};
// The groups adjoin with inclusive limits: 84 is light, 85 is medium, and 201 is in no group. Each
// representative has to lie in its own group, because it is written back as the metric weight and
// mapped again. The capability lists are built in this order and later matched by index.
constexpr WeightGroup kWeightGroupTable[] = {
    {"weight-light", 52, 84, 75},
    {"weight-medium", 85, 105, 100},
    {"weight-heavy", 106, 200, 199},
};

constexpr auto kWeightNoAssert = static_cast<UnsupportedFeatureAssertEnum>(0);

// Built on the first call, so it does not depend on the order in which static objects of other
// source files are constructed. The returned reference stays valid for later calls.
const SettingIdentifier& JobMetric()
{
    static const SettingIdentifier setting(kWeightMediaCol, kWeightMetric);
    return setting;
}

const SettingIdentifier& JobWeightOption()
{
    static const SettingIdentifier setting(kWeightMediaCol, kWeightOptionFeature);
    return setting;
}

bool Holds(const RangeOfInteger& range, std::int32_t weight)
{
    return range.GetLowerBound() <= weight && weight <= range.GetUpperBound();
}

// A single weight is stored as a range with equal bounds: 75 to 75 is one weight, 52 to 220 is a
// true range.
bool IsTrueRange(const RangeOfInteger& range)
{
    return range.GetLowerBound() != range.GetUpperBound();
}

}  // namespace

// Keeps the address of the caller's loader, which therefore has to outlive the handler's use of
// it.
MediaWeightHandler::MediaWeightHandler(ProductStringLoader& productStrings) : m_pProductStrings(&productStrings) {}

MediaWeightHandler::~MediaWeightHandler() = default;

const std::vector<CXString>& MediaWeightHandler::GetDepictionProductIds()
{
    static const std::vector<CXString> ids = {CXString("TVK-AX5010"), CXString("TVK-AX5012"), CXString("TVK-AX5014")};
    return ids;
}

void MediaWeightHandler::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    StandardDataSource::IntegrateSourceData(integrator);
    // ProcessProductIdChange writes the weight ranges at the job's path only, while
    // ProcessWeightPair asks for them at the path that changed. This link ties the two together
    // for the other contexts.
    GetCapabilitiesIntegrator()->LinkCapabilities(SettingIdentifier(FEATURE_ENUM_ANY, kWeightMediaCol, kWeightMetric),
                                                  JobMetric());
}

void MediaWeightHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfaces = &observerInterfaces;
    // Weight changes are not observed yet; ProcessProductIdChange registers for them once it has
    // set up the weight option.
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), SettingIdentifier(kProductUid),
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
}

void MediaWeightHandler::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator();
    // Only bundles are handled; a notification that arrives singly is ignored here.
    if (bundle == nullptr || capabilities == nullptr) {
        return;
    }
    WorkSet work;
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        const SettingsEnum instance = change->GetSettingsInstanceId().GetSettingsEnum();
        const SettingIdentifier& setting = change->GetSettingIdWithContext();
        if (instance == SETTINGS_CURRENT) {
            // Changed values wait in the work set until the whole bundle is read, whereas
            // capability changes are applied at once. The option is thus supported before a weight
            // is mapped to it. Being a set, it also merges repeated changes of one setting.
            work.insert(setting);
            continue;
        }
        if (instance != SETTINGS_CAPABILITIES ||
            change->GetFeatureChangeId().GetFeatureChangeEnum() != FEAT_CHANGE_SUPPORTED_CHANGED) {
            continue;
        }
        const TvkUniquePtr<SettingIdentifier> parentHolder = setting.GetSettingParent();
        const SettingIdentifier parent = parentHolder ? *parentHolder : SettingIdentifier();
        // Goes on only if the metric weight is now supported and its parent lacks the weight
        // option. This also stops the handler from adding the option a second time.
        if (!capabilities->IsFeatureSupported(setting, true, true) ||
            capabilities->IsFeatureSupportedInParent(parent, FeatureId(kWeightOptionFeature), true, true)) {
            continue;
        }
        const std::vector<FeatureId> option{FeatureId(kWeightOptionFeature)};
        capabilities->AddListOfFeaturesSupportedCapability(parent, option, true);
        // The null check has to come first, as AreUserDefinedWeightsAllowed reads the product
        // through the feature services.
        if (GetFeatureServices() == nullptr || AreUserDefinedWeightsAllowed()) {
            capabilities->AddListOfFeaturesSupportingUserDefinedValuesCapability(parent, option, true);
        }
        if (GetFeatureServices() != nullptr) {
            // Queues the metric weight of this parent, so that the option just added takes its
            // value from a weight that is already set.
            work.insert(SettingIdentifier(parent, kWeightMetric));
        }
    }

    while (!work.empty()) {
        // A copy, not a reference: ProcessWeightPair erases entries from the set, perhaps this
        // very one.
        const SettingIdentifier changed = *work.begin();
        const tagFeatureEnum leaf = changed.GetLeafFeatureEnum();
        if (leaf == kProductUid && GetFeatureServices() != nullptr) {
            ProcessProductIdChange();
        } else if ((leaf == kWeightMetric || leaf == kWeightOptionFeature) && GetFeatureServices() != nullptr) {
            // False means that a job weight was just rejected and made unspecified. The entry
            // stays queued, and the next pass, finding no metric value, brings the option in line.
            if (!ProcessWeightPair(changed, work)) {
                continue;
            }
        }
        work.erase(changed);
    }
}

void MediaWeightHandler::ProcessProductIdChange()
{
    ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
    FeatureServices& services = *GetFeatureServices();
    // Reset first, so that a product without weight groups does not inherit the vocabulary of the
    // one before it.
    m_bDepiction = false;
    if (IsDepictionProduct()) {
        // Weight groups need both a listed product and a productivity pack reported as not
        // installed. With any other pack value the listed product keeps numeric weights, and the
        // finisher may widen them.
        if (GetInstalledOption(kProductivityPack).GetValueEnum() ==
            DataModelValues::VAL_INSTALLABLE_PRODUCTIVITY_PACK_ACTUAL_NOT_INSTALLED) {
            m_bDepiction = true;
            capabilities.AddListOfFeaturesSupportedCapability(
                SettingIdentifier(), {FeatureId(kWeightDepiction), FeatureId(kWeightGroups)}, true);
            std::vector<RangeOfInteger> representatives;
            std::vector<ValueId> depictions;
            std::vector<RangeOfInteger> groups;
            // Fills three lists in step, so that one index names the same group in each: index 1
            // is weight-medium, 85 to 105, represented by 100. The representatives become
            // single-weight ranges of the job's metric weight.
            for (const WeightGroup& group : kWeightGroupTable) {
                representatives.emplace_back(group.representative, group.representative);
                depictions.push_back(
                    capabilities.GetValueIdForStringValue(FeatureId(kWeightDepiction), CXString(group.depiction)));
                groups.emplace_back(group.low, group.high);
            }
            capabilities.AddListOfRangesCapability(JobMetric(), representatives, false);
            capabilities.AddOptionsCapability(SettingIdentifier(kWeightDepiction), depictions, false);
            capabilities.AddListOfRangesCapability(SettingIdentifier(kWeightGroups), groups, false);
        } else if (HasProfessionalFinisher()) {
            std::vector<RangeOfInteger> ranges;
            capabilities.GetListOfRanges(JobMetric(), ranges);
            for (RangeOfInteger& range : ranges) {
                // Only the first true range becomes 52 to 220; single weights and later ranges
                // stay. Without a true range the list is written back unchanged.
                if (IsTrueRange(range)) {
                    range.SetValue(kProfessionalLowest, kProfessionalHighest);
                    break;
                }
            }
            capabilities.AddListOfRangesCapability(JobMetric(), ranges, false);
        }
    }

    std::vector<SettingIdentifier> contexts;
    capabilities.GetAllSupportedContextsForFeature(FeatureId(kWeightMetric), contexts);
    // Without a context that supports the metric weight there is no option to offer, and the
    // observers for weights are not registered on this run.
    if (contexts.empty()) {
        return;
    }
    std::vector<ValueId> options;
    if (m_bDepiction) {
        std::vector<ValueId> depictions;
        std::vector<RangeOfInteger> groups;
        capabilities.GetSupportedValues(SettingIdentifier(kWeightDepiction), depictions);
        capabilities.GetListOfRanges(SettingIdentifier(kWeightGroups), groups);
        // Stops at the shorter list, as a depiction without its group has no bounds to show.
        for (std::size_t i = 0; i < depictions.size() && i < groups.size(); ++i) {
            const CXString format = m_pProductStrings->GetStringForValue(depictions[i].GetValueEnum());
            if (!format.IsEmpty()) {
                // The product's text serves as a format for the group's bounds, 52 and 84 for
                // weight-light. An empty text is left alone, but the depiction is still offered.
                m_pProductStrings->SetStringForValue(
                    depictions[i].GetValueEnum(),
                    TavikUtilities::formatString(format, groups[i].GetLowerBound(), groups[i].GetUpperBound()));
            }
            options.push_back(depictions[i]);
        }
    } else {
        std::vector<RangeOfInteger> ranges;
        capabilities.GetListOfRanges(JobMetric(), ranges);
        bool anyTrueRange = false;
        // Single weights become options, while a true range cannot be listed and instead allows
        // user-defined values. Ranges of 75 to 75 and 52 to 220 give the one option "75" and free
        // entry besides.
        for (const RangeOfInteger& range : ranges) {
            if (IsTrueRange(range)) {
                anyTrueRange = true;
            } else {
                options.push_back(GetWeightOptionValue(range.GetLowerBound()));
            }
        }
        if (anyTrueRange) {
            for (const SettingIdentifier& context : contexts) {
                capabilities.AddListOfFeaturesSupportingUserDefinedValuesCapability(
                    context, {FeatureId(kWeightOptionFeature)}, true);
            }
        }
    }
    for (const SettingIdentifier& context : contexts) {
        capabilities.AddFeatureSupportedCapability(context, FeatureId(kWeightOptionFeature), true);
    }
    capabilities.AddOptionsCapability(JobWeightOption(), options, false);
    // The options were written at the job's path only; the link extends them to the media
    // collections of the other contexts.
    capabilities.LinkCapabilities(SettingIdentifier(FEATURE_ENUM_ANY, kWeightMediaCol, kWeightOptionFeature),
                                  JobWeightOption());

    services.BeginMassSet();
    // This method runs on each product change, so the flag keeps the handler from being registered
    // again. On the first run the registration comes before the weights below are reported as
    // changed, so that those changes are observed.
    if (!m_bRegisteredForWeights) {
        for (const tagFeatureEnum feature : {kWeightMetric, kWeightOptionFeature}) {
            services.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                      SettingIdentifier(FEATURE_ENUM_ANY, kWeightMediaCol, feature),
                                      FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
        }
    }
    // Every specified weight is reported as changed again, to be mapped in
    // the new vocabulary.
    std::vector<SettingIdentifier> weightContexts;
    // The data model can list its contexts directly; other feature services fall back on the
    // contexts the capabilities support.
    if (auto* model = dynamic_cast<DataModelFeatureServices*>(&services)) {
        model->GetAllContextsForFeature(FeatureId(kWeightMetric), weightContexts);
    } else {
        capabilities.GetAllSupportedContextsForFeature(FeatureId(kWeightMetric), weightContexts);
    }
    std::vector<SettingIdentifier> others;
    AddContextsOfOtherListItems(weightContexts, others);
    weightContexts.insert(weightContexts.end(), others.begin(), others.end());
    // The set drops contexts found twice, so each weight is reported once. Unspecified weights are
    // passed over, having nothing to map.
    for (const SettingIdentifier& context : std::set<SettingIdentifier>(weightContexts.begin(), weightContexts.end())) {
        IntegerFeatureRef metric = services.GetIntegerFeature(SettingIdentifier(context, kWeightMetric));
        if (metric.IsSpecified()) {
            metric.SetIsSpecified(false);
            metric.SetIsSpecified(true);
        }
    }
    services.EndMassSet();
    if (!m_bRegisteredForWeights) {
        services.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                  SettingIdentifier(FEATURE_ENUM_ANY, kWeightMetric),
                                  FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED),
                                  OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
        // Set only after both registrations; setting it in the first block would skip the second.
        m_bRegisteredForWeights = true;
    }
}

// Brings one metric weight and its option in line and removes both from the work set. Returns
// false if it only cleared a rejected job weight, which leaves the pair queued for another pass.
// The feature services and the capabilities must both be present.
bool MediaWeightHandler::ProcessWeightPair(const SettingIdentifier& changed, WorkSet& work)
{
    ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
    FeatureServices& services = *GetFeatureServices();
    SettingIdentifier metricPath = changed;
    metricPath.SetFeatureId(kWeightMetric);
    SettingIdentifier optionPath = changed;
    optionPath.SetFeatureId(kWeightOptionFeature);
    IntegerFeatureRef metric = services.GetIntegerFeature(metricPath);
    OptionFeatureRef option = services.GetOptionFeature(optionPath);
    // Writes only a value that differs, as does setMetric. The handler observes both settings, so
    // its own writes come back as changes; finding both values already equal ends the exchange.
    const auto setOption = [&option](const ValueId& value) {
        if (!option.IsSpecified() || !(option.GetValue() == value)) {
            option.SetValue(value);
        }
    };
    const auto setMetric = [&metric](std::int32_t weight) {
        std::int32_t current = 0;
        if (!metric.GetValue(current, kWeightNoAssert) || current != weight) {
            metric.SetValue(weight);
        }
    };

    // If both settings changed, the metric weight wins, whichever of them was taken from the set
    // first.
    if (work.count(metricPath) != 0) {
        std::int32_t weight = 0;
        if (metric.GetValue(weight, kWeightNoAssert)) {
            // Applies to the job's own medium only, recognised by the media collection at the top
            // of the path. The limits themselves are allowed: 220 stays, 221 is cleared.
            if (metricPath.GetTopContextFeatureEnum() == kWeightMediaCol && IsDepictionProduct() &&
                HasProfessionalFinisher() && (weight < kProfessionalLowest || weight > kProfessionalHighest)) {
                metric.SetIsSpecified(false);
                return false;
            }
            if (m_bDepiction) {
                std::vector<ValueId> depictions;
                std::vector<RangeOfInteger> groups;
                std::vector<RangeOfInteger> representatives;
                if (capabilities.GetSupportedValues(SettingIdentifier(kWeightDepiction), depictions) &&
                    capabilities.GetListOfRanges(SettingIdentifier(kWeightGroups), groups)) {
                    capabilities.GetListOfRanges(metricPath, representatives);
                    std::size_t group = 0;
                    // Finds the first group that holds the weight. A weight of 90 falls in 85 to
                    // 105, so the metric becomes 100 and the option weight-medium; when that 100
                    // is reported back, it maps to itself.
                    while (group < groups.size() && !Holds(groups[group], weight)) {
                        ++group;
                    }
                    // The index has to exist in all three lists, which are read separately from
                    // the capabilities.
                    if (group < groups.size() && group < representatives.size() && group < depictions.size()) {
                        setMetric(representatives[group].GetLowerBound());
                        setOption(depictions[group]);
                    } else {
                        // Reached by a weight in no group, such as 210: both settings go to their
                        // defaults, and a metric weight without a default becomes unspecified.
                        std::int32_t fallback = 0;
                        if (metric.GetDefaultValue(fallback, kWeightNoAssert)) {
                            setMetric(fallback);
                        } else {
                            metric.SetIsSpecified(false);
                        }
                        option.SetValue(option.GetDefaultValue());
                    }
                }
            } else {
                setOption(GetWeightOptionValue(weight));
            }
        } else if (IsCollectionSpecified(metricPath) && option.IsSpecified()) {
            option.SetIsSpecified(false);
        }
    } else {
        // Only the option changed, so the metric weight follows it; an unspecified option clears
        // it under the same condition on the collection.
        const ValueId value = option.GetValue();
        if (value.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
            if (IsCollectionSpecified(optionPath) && metric.IsSpecified()) {
                metric.SetIsSpecified(false);
            }
        } else {
            setMetric(GetMetricWeightForOption(value));
        }
    }
    // Both go, so that a queued change of the option is not mapped back onto the metric weight
    // just settled.
    work.erase(metricPath);
    work.erase(optionPath);
    return true;
}

bool MediaWeightHandler::IsDepictionProduct() const
{
    CXString product;
    // Without a product identifier the answer is no. The feature services are used unchecked here,
    // so callers have to make sure they exist.
    if (!GetFeatureServices()->GetStringFeature(SettingIdentifier(kProductUid)).GetValue(product, kWeightNoAssert)) {
        return false;
    }
    for (const CXString& id : GetDepictionProductIds()) {
        if (id == product) {
            return true;
        }
    }
    return false;
}

ValueId MediaWeightHandler::GetInstalledOption(tagFeatureEnum option) const
{
    ValueId value;
    if (!GetFeatureServices()->GetOptionFeature(SettingIdentifier(kInstalledOptions, option)).GetValue(value,
                                                                                                     kWeightNoAssert)) {
        return ValueId();
    }
    return value;
}

bool MediaWeightHandler::HasProfessionalFinisher() const
{
    // Asked first, so that an unsupported output unit counts as no finisher and its value is not
    // read.
    if (!GetFeatureServices()->IsFeatureSupported(SettingIdentifier(kInstalledOptions, kOutputDeliveryUnit), true)) {
        return false;
    }
    const std::int32_t unit = GetInstalledOption(kOutputDeliveryUnit).GetValueEnum();
    return unit == DataModelValues::VAL_PROFESSIONAL_MFF || unit == DataModelValues::VAL_PROFESSIONAL_PLUS_MFF;
}

bool MediaWeightHandler::AreUserDefinedWeightsAllowed() const
{
    // False in just the case in which ProcessProductIdChange turns on weight groups. It reads the
    // settings afresh and does not rely on m_bDepiction from the last product change.
    return !IsDepictionProduct() || GetInstalledOption(kProductivityPack).GetValueEnum() !=
                                        DataModelValues::VAL_INSTALLABLE_PRODUCTIVITY_PACK_ACTUAL_NOT_INSTALLED;
}

bool MediaWeightHandler::IsCollectionSpecified(const SettingIdentifier& member) const
{
    const TvkUniquePtr<SettingIdentifier> parent = member.GetSettingParent();
    // A member without a parent, or directly below the job, has no collection that could be
    // unspecified, so it counts as specified.
    if (!parent || parent->IsFeatJob()) {
        return true;
    }
    return GetFeatureServices()->GetFeature(*parent)->IsSpecified();
}

ValueId MediaWeightHandler::GetWeightOptionValue(std::int32_t weight) const
{
    // The name is the bare number, because GetMetricWeightForOption parses it to get the weight
    // back. Wording belongs in the display text, which falls back to the number if the resource is
    // empty.
    const CXString name = TavikUtilities::formatString("%d", weight);
    const CXString format = TextResourceLoader::LoadStringW(kWeightOptionDisplayResource);
    const CXString display = format.IsEmpty() ? name : TavikUtilities::formatString(format, name);
    return GetCapabilitiesIntegrator()->GetValueIdForStringValue(FeatureId(kWeightOptionFeature), name, display);
}

std::int32_t MediaWeightHandler::GetMetricWeightForOption(const ValueId& option) const
{
    ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
    if (!m_bDepiction) {
        // Reads the weight from the option's name, to the nearest whole number: "75" gives 75, and
        // "74.6" would too.
        return static_cast<std::int32_t>(std::lround(std::strtod(option.GetValueName().ToUtf8().c_str(), nullptr)));
    }
    std::vector<ValueId> options;
    std::vector<RangeOfInteger> representatives;
    capabilities.GetSupportedValues(JobWeightOption(), options);
    capabilities.GetListOfRanges(JobMetric(), representatives);
    // Options and representatives share their order, so the position of the option finds its
    // weight: weight-heavy, at index 2, gives 199.
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i] == option && i < representatives.size()) {
            return representatives[i].GetLowerBound();
        }
    }
    // For an option that is not found, the default job weight is used if it is positive. It starts
    // at 0, so a default that cannot be read leads to 75.
    std::int32_t fallback = 0;
    if (GetFeatureServices() != nullptr) {
        GetFeatureServices()->GetIntegerFeature(JobMetric()).GetDefaultValue(fallback, kWeightNoAssert);
    }
    return fallback > 0 ? fallback : kFallbackWeight;
}

// For each list item in the given contexts, adds the media collections of the list's other items
// that support the metric weight. The result may repeat contexts already given or added; the
// caller removes duplicates.
void MediaWeightHandler::AddContextsOfOtherListItems(const std::vector<SettingIdentifier>& contexts,
                                                     std::vector<SettingIdentifier>& out) const
{
    FeatureServices& services = *GetFeatureServices();
    for (const SettingIdentifier& context : contexts) {
        if (!context.ContainsListOfValuesItemId()) {
            continue;
        }
        std::vector<SettingIdentifier> components;
        context.GetComponents(components);
        SettingIdentifier prefix;
        for (const SettingIdentifier& component : components) {
            // The prefix grows by one component at a time, so a nested list is looked up below the
            // outer item that the context names.
            prefix = SettingIdentifier(prefix, component);
            if (!component.IsLeafAListOfValuesItemId()) {
                continue;
            }
            TvkUniquePtr<ListOfValuesItemId> item;
            const SettingIdentifier list = prefix.GetWithoutLeafListOfValuesItemId(item);
            const unsigned int count = services.GetListOfValues(list).GetNumItems();
            // Starts at 1, so item 0 is not added here: a list of three items yields items 1 and
            // 2, and an empty or one-item list yields none.
            for (unsigned int i = 1; i < count; ++i) {
                SettingIdentifier other = list;
                other.PushListOfValuesItemId(i);
                other.PushFeature(kWeightMediaCol);
                if (GetCapabilitiesIntegrator()->IsFeatureSupported(SettingIdentifier(other, kWeightMetric), true,
                                                                    true)) {
                    out.push_back(other);
                }
            }
        }
    }
}
