#include "datamodel/handlers/dfafinisherprofilehandler.h"

#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;

namespace {

constexpr auto kFinishingTemplate = static_cast<tagFeatureEnum>(146);
constexpr auto kFinishingsCol = static_cast<tagFeatureEnum>(209);
constexpr auto kFinisherDeviceConnection = static_cast<tagFeatureEnum>(421);
constexpr auto kFinishingProfiles = static_cast<tagFeatureEnum>(979);
constexpr std::int32_t kFinisherConnected = 8201;
constexpr std::int32_t kFinisherConnectedWithData = 8202;

const SettingIdentifier& FinishingTemplateSetting()
{
    static const SettingIdentifier setting(kFinishingsCol, kFinishingTemplate);
    return setting;
}

}  // namespace

DFAFinisherProfileHandler::DFAFinisherProfileHandler() = default;

DFAFinisherProfileHandler::~DFAFinisherProfileHandler() = default;

void DFAFinisherProfileHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), FinishingTemplateSetting(),
                                        FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED),
                                        OBSERVER_PRIORITY_FEATURE_SYNC);
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), FinishingTemplateSetting(),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
}

void DFAFinisherProfileHandler::ProcessNotification(const INotification& notification,
                                                    std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr || GetCapabilitiesIntegrator() == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr || change->GetSettingsInstanceId().GetSettingsEnum() != SETTINGS_CAPABILITIES ||
            change->GetSettingIdWithContext().GetLeafFeatureEnum() != kFinishingTemplate) {
            continue;
        }
        const FeatureChangeEnum kind = change->GetFeatureChangeId().GetFeatureChangeEnum();
        if (kind == FEAT_CHANGE_SUPPORTED_CHANGED) {
            OfferProfilesFeature();
        } else if (kind == FEAT_CHANGE_VALUE_CHANGED && GetFeatureServices() != nullptr) {
            // Templates that change before the current settings exist find
            // no connection to rebuild for.
            RebuildProfiles();
        }
    }
}

void DFAFinisherProfileHandler::OfferProfilesFeature()
{
    ICapabilitiesIntegrator& caps = *GetCapabilitiesIntegrator();
    if (!caps.IsFeatureSupported(FinishingTemplateSetting(), true, true)) {
        return;
    }
    const std::vector<FeatureId> profiles{FeatureId(kFinishingProfiles)};
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), profiles, true);
    caps.AddListOfFeaturesSupportingUserDefinedValuesCapability(SettingIdentifier(), profiles, true);
}

void DFAFinisherProfileHandler::RebuildProfiles()
{
    FeatureServices& services = *GetFeatureServices();
    const std::int32_t connection =
        services.GetOptionFeature(SettingIdentifier(kFinisherDeviceConnection)).GetValue().GetValueEnum();
    if (connection != kFinisherConnected && connection != kFinisherConnectedWithData) {
        return;
    }
    ICapabilitiesIntegrator& caps = *GetCapabilitiesIntegrator();
    ListOfValuesRef list = services.GetListOfValues(SettingIdentifier(kFinishingProfiles));
    std::vector<ValueId> previous;
    for (unsigned int i = 0; i < list.GetNumItems(); ++i) {
        previous.push_back(list.GetOptionFeature(i).GetValue());
    }
    // Every listed profile leaves the supported values, a single one too,
    // so that a profile whose template is gone is not offered on.
    if (!previous.empty()) {
        caps.RemoveOptionsCapability(SettingIdentifier(kFinishingProfiles), previous);
    }
    list.DeleteAllItems();
    std::vector<ValueId> templates;
    caps.GetSupportedValues(FinishingTemplateSetting(), templates);
    const FeatureId profilesFeature(kFinishingProfiles);
    for (const ValueId& finishingTemplate : templates) {
        OptionFeatureRef item = list.GetOptionFeature(list.GetNumItems());
        const CXString& name = finishingTemplate.GetValueName();
        const ValueId profile = ValueId::DoesValueIdExist(profilesFeature, name)
                                    ? ValueId::GetValueIdForStringValue(profilesFeature, name)
                                    : ValueId::CreateNewValueHelper(profilesFeature, name, nullptr,
                                                                    VALUE_ENUM_UNSPECIFIED);
        item.SetValue(profile, true, false);
    }
}
