// Changes of list-of-features capabilities turned into setting notices, and
// linked capabilities kept in step with their sources.
#include <utility>
#include <vector>

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/notifications/supportedfeaturenotificationmanager.h"

using namespace DataModelIds;

namespace {

bool HaveCapability(const SettingIdentifier& a, const SettingIdentifier& b, CapabilityTypeEnum type)
{
    return CapabilityId::DoesCapabilityIdExist(FeatureId(a.GetLeafFeatureEnum()), type) &&
           CapabilityId::DoesCapabilityIdExist(FeatureId(b.GetLeafFeatureEnum()), type);
}

// Adds from's members to into; an empty into takes them whole, copied as a
// tree or moved, instead of inserting them one by one.
void Absorb(SetOfSettingIds& into, const SetOfSettingIds& from)
{
    if (into.IsEmpty()) {
        into = from;
    } else {
        into.InsertSettings(from);
    }
}

void Absorb(SetOfSettingIds& into, SetOfSettingIds&& from)
{
    if (into.IsEmpty()) {
        into = std::move(from);
    } else {
        into.InsertSettings(from);
    }
}

}  // namespace

void CapabilitiesManager::ClearSupportCache()
{
    ForgetSupportAnswers();
}

void CapabilitiesManager::CollectMemberSettings(const SettingIdentifier& owner, CapabilityTypeEnum type,
                                                const SetOfSharedFeatureIds& features,
                                                SetOfSettingIds& settings) const
{
    const Settings& capabilities = Mutable().GetCapabilitiesSettings();
    for (const TvkSharedPtr<const FeatureId>& feature : features) {
        if (type == CAPTYPE_REQUIRED_FEATURES && feature->GetRequiredPolicyEnum() != E_REQUIRED_MAYBE) {
            continue;
        }
        settings.InsertSetting(capabilities.BuildSettingIdentifierInContext(owner, *feature, false));
    }
}

void CapabilitiesManager::CollectListOfFeaturesChanges(const SettingIdentifier& capability,
                                                       const SetOfSharedFeatureIds& added,
                                                       const SetOfSharedFeatureIds& removed, ChangeMap& changes,
                                                       bool suppress)
{
    if ((added.empty() && removed.empty()) || capability.IsFeatureIdentifier() ||
        capability.GetLeafFeatureEnum() == FEATURE_ENUM_TKDV_PRINT_TKIF) {
        return;
    }
    const CapabilityTypeEnum type = capability.GetCapabilityType();
    FeatureChangeEnum kind = FEAT_CHANGE_NO_MORE_FEAT_CHANGES;
    switch (type) {
    case CAPTYPE_SUPPORTED_FEATURES:
        kind = FEAT_CHANGE_SUPPORTED_CHANGED;
        break;
    case CAPTYPE_REQUIRED_FEATURES:
        kind = FEAT_CHANGE_REQUIRED_CHANGED;
        break;
    case CAPTYPE_USER_DEFINABLE:
        kind = FEAT_CHANGE_USER_DEFINABLE_CHANGED;
        break;
    default:
        return;
    }
    for (FeatureChangeEnum entry : {FEAT_CHANGE_VALUE_CHANGED, FEAT_CHANGE_SUPPORTED_CHANGED,
                                    FEAT_CHANGE_REQUIRED_CHANGED, FEAT_CHANGE_USER_DEFINABLE_CHANGED}) {
        changes.try_emplace(entry);
    }
    const SettingIdentifier owner = capability.GetFeatureIdWithContextFromCapability();
    SetOfSettingIds addedSettings;
    SetOfSettingIds removedSettings;
    if (!added.empty()) {
        CollectMemberSettings(owner, type, added, addedSettings);
    }
    if (!removed.empty()) {
        CollectMemberSettings(owner, type, removed, removedSettings);
    }
    if (!suppress && m_pSupportedFeatureNotificationManager != nullptr &&
        (!addedSettings.IsEmpty() || !removedSettings.IsEmpty())) {
        m_pSupportedFeatureNotificationManager->SupportedFeaturesHaveChanged(owner, addedSettings, removedSettings);
    }
    // The collected sets are copied only where they are needed again, and
    // moved into their last place.
    if (type == CAPTYPE_SUPPORTED_FEATURES && !addedSettings.IsEmpty()) {
        Absorb(changes[FEAT_CHANGE_REQUIRED_CHANGED], addedSettings);
        Absorb(changes[FEAT_CHANGE_USER_DEFINABLE_CHANGED], addedSettings);
    }
    Absorb(changes[kind], std::move(addedSettings));
    Absorb(changes[kind], std::move(removedSettings));
}

void CapabilitiesManager::ReportListOfFeaturesChanges(const SettingIdentifier& capability,
                                                      const SetOfSharedFeatureIds& added,
                                                      const SetOfSharedFeatureIds& removed, bool suppress)
{
    if (added.empty() && removed.empty()) {
        return;
    }
    ChangeMap changes;
    CollectListOfFeaturesChanges(capability, added, removed, changes, suppress);
    Settings& capabilities = GetCapabilitiesSettings();
    for (auto& [kind, settings] : changes) {
        if (!settings.IsEmpty()) {
            // Dropped by the store while its notifications are disabled.
            capabilities.ReportSettingsChanged(std::move(settings), FeatureChangeId(kind));
        }
    }
}

void CapabilitiesManager::FeaturesListChanged(const SettingIdentifier& capability, const SetOfSharedFeatureIds& added,
                                              const SetOfSharedFeatureIds& removed, const ListOfValues* /*list*/)
{
    ForgetKeptFeatureLists();
    ReportListOfFeaturesChanges(capability, added, removed, false);
}

void CapabilitiesManager::ListOfFeaturesChanged(const SettingIdentifier& capability,
                                                const SetOfSharedFeatureIds& added,
                                                const SetOfSharedFeatureIds& removed, ChangeMap& changes,
                                                bool suppress)
{
    ForgetKeptFeatureLists();
    if (capability.GetCapabilityType() == CAPTYPE_SUPPORTED_FEATURES && !(added.empty() && removed.empty())) {
        ClearSupportCache();
    }
    CollectListOfFeaturesChanges(capability, added, removed, changes, suppress);
}

void CapabilitiesManager::AllListsRestored()
{
    ForgetKeptFeatureLists();
}

void CapabilitiesManager::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        switch (change->GetFeatureChangeId().GetFeatureChangeEnum()) {
        case FEAT_CHANGE_VALUE_CHANGED:
        case FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED:
        case FEAT_CHANGE_REQUIRED_FEATURES_CHANGED:
        case FEAT_CHANGE_USER_DEFINABLE_FEATURES_CHANGED:
            break;
        default:
            continue;
        }
        const SettingIdentifier source = change->GetSettingIdWithContext();
        // Taken first: a synchronisation may notify observers that link anew.
        std::vector<SettingIdentifier> targets;
        for (const auto& [linkSource, linkTarget] : m_links) {
            if (linkSource == source) {
                targets.push_back(linkTarget);
            }
        }
        for (const SettingIdentifier& target : targets) {
            SynchroniseLinkedCapabilities(target, source);
        }
    }
}

std::vector<SettingIdentifier> CapabilitiesManager::ResolveLinkedSetting(const SettingIdentifier& setting,
                                                                         bool firstOnly)
{
    std::vector<SettingIdentifier> resolved;
    if (!setting.ContainsWildcards()) {
        resolved.push_back(setting);
        return resolved;
    }
    const tagFeatureEnum leaf = setting.GetLeafFeatureEnum();
    std::vector<SettingIdentifier> contexts;
    GetAllSupportedContextsForFeature(FeatureId(leaf), contexts);
    for (const SettingIdentifier& context : contexts) {
        SettingIdentifier candidate = context;
        if (!setting.IsFeatJob() && leaf != FEATURE_ENUM_TKDV_JOB) {
            candidate.PushFeature(leaf);
        }
        if (candidate.IsEqualWithWildcards(setting)) {
            resolved.push_back(candidate);
            if (firstOnly) {
                break;
            }
        }
    }
    return resolved;
}

void CapabilitiesManager::SynchroniseLinkedCapabilities(const SettingIdentifier& target,
                                                        const SettingIdentifier& source)
{
    const std::vector<SettingIdentifier> sources = ResolveLinkedSetting(source, true);
    if (sources.empty()) {
        return;
    }
    const SettingIdentifier& from = sources.front();
    const std::vector<SettingIdentifier> targets = ResolveLinkedSetting(target, false);
    Settings& capabilities = GetCapabilitiesSettings();
    // The resolved source has a real leaf even when the given one was a
    // wildcard, which has no syntax to read.
    const AttributeValue::AttributeValueEnum syntax = from.GetSetting().GetSyntax();
    std::vector<ValueId> sourceValues;
    if (syntax == AttributeValue::AVTE_OPTION) {
        ListOfValuesSettingsReference reference;
        capabilities.GetListOfValuesReference(SettingIdentifier(from, CAPTYPE_SUPPORTED_VALUES), reference);
        reference.GetVectorOfValues(sourceValues);
    }
    for (const SettingIdentifier& to : targets) {
        if (to == from) {
            continue;
        }
        switch (syntax) {
        case AttributeValue::AVTE_OPTION: {
            for (CapabilityTypeEnum type : {CAPTYPE_INT_RANGE, CAPTYPE_SUPPORTED_CHARS}) {
                if (HaveCapability(from, to, type)) {
                    CopyWholeCapability(from, to, type);
                }
            }
            // A target that already holds the source's values is left as it
            // is; the targets after it are still brought in step.
            const SettingIdentifier targetValuesId(to, CAPTYPE_SUPPORTED_VALUES);
            ListOfValuesSettingsReference reference;
            capabilities.GetListOfValuesReference(targetValuesId, reference);
            std::vector<ValueId> targetValues;
            reference.GetVectorOfValues(targetValues);
            if (targetValues != sourceValues) {
                capabilities.SetListOfOptionValues(targetValuesId, sourceValues);
            }
            break;
        }
        case AttributeValue::AVTE_INTEGER:
        case AttributeValue::AVTE_RANGEOFINTEGER:
            if (HaveCapability(from, to, CAPTYPE_INT_RANGE)) {
                CopyCapabilityOfType(from, to, CAPTYPE_INT_RANGE);
            } else if (HaveCapability(from, to, CAPTYPE_LIST_OF_RANGES)) {
                CopyCapabilityOfType(from, to, CAPTYPE_LIST_OF_RANGES);
            }
            break;
        case AttributeValue::AVTE_DIMENSION:
        case AttributeValue::AVTE_RANGEOFDIMENSION:
            CopyCapabilityOfType(from, to, CAPTYPE_DIMENSION_RANGE);
            break;
        case AttributeValue::AVTE_STRING:
        case AttributeValue::AVTE_BYTES:
            CopyCapabilityOfType(from, to, CAPTYPE_INT_RANGE);
            if (HaveCapability(from, to, CAPTYPE_SUPPORTED_CHARS)) {
                CopyCapabilityOfType(from, to, CAPTYPE_SUPPORTED_CHARS);
            }
            if (HaveCapability(from, to, CAPTYPE_IS_SUPPORTED)) {
                CopyCapabilityOfType(from, to, CAPTYPE_IS_SUPPORTED);
            }
            break;
        case AttributeValue::AVTE_BOOLEAN:
            if (HaveCapability(from, to, CAPTYPE_IS_SUPPORTED)) {
                CopyCapabilityOfType(from, to, CAPTYPE_IS_SUPPORTED);
            }
            break;
        default:
            break;
        }
    }
}

void CapabilitiesManager::CopyWholeCapability(const SettingIdentifier& from, const SettingIdentifier& to,
                                              CapabilityTypeEnum type)
{
    Settings& capabilities = GetCapabilitiesSettings();
    std::unique_ptr<AttributeValue> value;
    capabilities.GetAttributeValue(SettingIdentifier(from, type), value);
    capabilities.SetAttributeValue(std::move(value), SettingIdentifier(to, type));
}

void CapabilitiesManager::CopyCapabilityOfType(const SettingIdentifier& from, const SettingIdentifier& to,
                                               CapabilityTypeEnum type)
{
    GetCapabilitiesSettings().CopyValue(SettingIdentifier(from, type), SettingIdentifier(to, type));
}

void CapabilitiesManager::ObserveSource(const SettingIdentifier& source, bool observe)
{
    const SettingsInstanceId instance(SETTINGS_CAPABILITIES);
    std::vector<FeatureChangeEnum> kinds;
    if (source.IsFeatJob() || FeatureId(source.GetLeafFeatureEnum()).GetParentTypeEnum() != E_NOT_A_PARENT) {
        kinds = {FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED, FEAT_CHANGE_REQUIRED_FEATURES_CHANGED,
                 FEAT_CHANGE_USER_DEFINABLE_FEATURES_CHANGED};
    } else {
        kinds = {FEAT_CHANGE_VALUE_CHANGED};
    }
    for (FeatureChangeEnum kind : kinds) {
        if (observe) {
            m_pServices->RegisterObserver(*this, instance, source, FeatureChangeId(kind),
                                          OBSERVER_PRIORITY_VALUES_SUPPORTED_SYNC);
        } else {
            m_pServices->UnregisterObserver(*this, instance, source, FeatureChangeId(kind),
                                            OBSERVER_PRIORITY_VALUES_SUPPORTED_SYNC);
        }
    }
}
