#include "datamodel/handlers/customsizedimensionsdefaulthandler.h"

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediaruleids.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;
using namespace MediaRuleIds;

CustomSizeDimensionsDefaultHandler::CustomSizeDimensionsDefaultHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

CustomSizeDimensionsDefaultHandler::~CustomSizeDimensionsDefaultHandler() = default;

void CustomSizeDimensionsDefaultHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                        SettingIdentifier(kMediaCol, kMediaSizeUnits),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
}

void CustomSizeDimensionsDefaultHandler::ProcessNotification(const INotification& notification,
                                                             std::uint32_t /*priority*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    FeatureServices* services = GetFeatureServices();
    if (bundle == nullptr || services == nullptr || m_pApplicationServices == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        it.GetNext();
        const ValueId units = services->GetOptionFeature(SettingIdentifier(kMediaCol, kMediaSizeUnits)).GetValue();
        if (units.GetValueEnum() != VALUE_ENUM_UNSPECIFIED) {
            ApplyDefaultCustomSizeUnits(*m_pApplicationServices, GetSourceDataIntegrator(), services, units);
        }
    }
}

void CustomSizeDimensionsDefaultHandler::ApplyDefaultCustomSizeUnits(ApplicationFeatureServicesBase& applicationServices,
                                                                     SourceDataIntegratorInterfaces* integrator,
                                                                     FeatureServices* services, const ValueId& units)
{
    PageSizeDictionary& device = *applicationServices.GetDevicePageSizeDictionary(true);
    device.DefaultCustomSizeUnitsChanged(units);
    const PageSizeDictionaryEntry custom = device.GetPageSizeEntryRef(ValueId(kTavikCustom));
    if (integrator != nullptr) {
        const ListOfFeaturesRef defaults = integrator->GetDefaultSettings();
        defaults.GetDimensionFeature(FeatureId(kCustomWidth)).SetValue(custom.GetWidth());
        defaults.GetDimensionFeature(FeatureId(kCustomLength)).SetValue(custom.GetLength());
        defaults.GetOptionFeature(FeatureId(kCustomUnits)).SetValue(units, true, false);
    }
    if (services != nullptr) {
        services->GetDimensionFeature(SettingIdentifier(kCustomWidth)).SetValue(custom.GetWidth());
        services->GetDimensionFeature(SettingIdentifier(kCustomLength)).SetValue(custom.GetLength());
        services->GetOptionFeature(SettingIdentifier(kCustomUnits)).SetValue(units, true, false);
    }
}
