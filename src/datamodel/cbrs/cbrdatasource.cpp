#include "datamodel/cbrs/cbrdatasource.h"

#include "datamodel/cbrs/cbrrestrictedattribute.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/notificationbundleiterator.h"
#include "datamodel/notifications/observerpriorityenum.h"

using namespace DataModelIds;

namespace {

const auto kCbrSourceUserSwitch = static_cast<tagFeatureEnum>(625);  // "tkdv-cbr-user-restricted"
const auto kCbrSourceTimeSwitch = static_cast<tagFeatureEnum>(626);  // "tkdv-cbr-time-restricted"
const auto kCbrSourceOperations = static_cast<tagFeatureEnum>(619);  // "operations"
const auto kCbrSourceWebLink = static_cast<tagFeatureEnum>(915);     // "web-link-user-restrictions"

void CbrSourceSetSwitches(const ListOfFeaturesRef& settings, const ValueId& operation)
{
    settings.GetOptionFeature(FeatureId(kCbrSourceOperations)).SetValue(operation);
    settings.GetBooleanFeature(FeatureId(kCbrSourceUserSwitch)).SetValue(true);
    settings.GetBooleanFeature(FeatureId(kCbrSourceTimeSwitch)).SetValue(true);
}

}  // namespace

CbrDataSource::CbrDataSource() = default;

CbrDataSource::~CbrDataSource() = default;

void CbrDataSource::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfaces = &observerInterfaces;
}

void CbrDataSource::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    StandardDataSource::IntegrateSourceData(integrator);
    ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
    const SettingIdentifier root;
    const std::vector<FeatureId> switches{FeatureId(kCbrSourceUserSwitch), FeatureId(kCbrSourceTimeSwitch)};
    capabilities.AddListOfFeaturesSupportedCapability(root, switches, true);
    capabilities.AddListOfFeaturesRequiredCapability(root, switches, true);
    m_operation = GetCbrValue(&integrator, kCbrSourceOperations, "2");
    capabilities.AddOptionsCapability(SettingIdentifier(kCbrSourceOperations), {m_operation}, true);
    CbrSourceSetSwitches(integrator.GetDefaultSettings(), m_operation);
}

void CbrDataSource::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfaces = &observerInterfaces;
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                        SettingIdentifier(kCbrSourceUserSwitch),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_DEFAULT);
}

void CbrDataSource::UpdateCurrentSettings(FeatureServices& services)
{
    StandardDataSource::UpdateCurrentSettings(services);
    CbrSourceSetSwitches(services.GetFeatures(), m_operation);
}

void CbrDataSource::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    bool switched = false;
    const auto check = [&switched](const INotification& one) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&one);
        if (change != nullptr && change->GetSettingsInstanceId() == SettingsInstanceId(SETTINGS_CURRENT) &&
            change->GetSettingIdWithContext() == SettingIdentifier(kCbrSourceUserSwitch)) {
            switched = true;
        }
    };
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
        for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
            check(it.GetNext());
        }
    } else {
        check(notification);
    }
    if (switched) {
        WriteWebLink();
    }
}

void CbrDataSource::SetWebLink(const CXString& text, bool specified)
{
    m_webLinkText = text;
    m_bWebLinkSpecified = specified;
    WriteWebLink();
}

void CbrDataSource::WriteWebLink()
{
    FeatureServices* services = GetFeatureServices();
    if (services == nullptr) {
        return;
    }
    services->BeginMassSet();
    StringFeatureRef link = services->GetFeatures().GetStringFeature(FeatureId(kCbrSourceWebLink));
    link.SetValue(m_webLinkText);
    link.SetIsSpecified(m_bWebLinkSpecified);
    services->EndMassSet();
}
