#include "datamodel/handlers/requiredfeaturehandler.h"

#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;

RequiredFeatureHandler::RequiredFeatureHandler(DataModelObserverInterfaces& observerInterfaces,
                                               CapabilitiesManager* capabilities, Settings* currentSettings)
    : m_pObserverInterfaces(&observerInterfaces), m_pCapabilities(capabilities), m_pSettings(currentSettings)
{
}

RequiredFeatureHandler::~RequiredFeatureHandler() = default;

void RequiredFeatureHandler::StartEnforcingRequiredFeatures()
{
    if (m_bEnforcing) {
        return;
    }
    m_pObserverInterfaces->RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                            SettingIdentifier(FEATURE_ENUM_ANY),
                                            FeatureChangeId(FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED),
                                            OBSERVER_PRIORITY_REQUIRED_FEATURE_ENFORCEMENT);
    m_bEnforcing = true;
}

void RequiredFeatureHandler::ProcessNotification(const INotification& /*notification*/,
                                                 std::uint32_t /*deliveryNumber*/)
{
}

void RequiredFeatureHandler::Dump(bool /*verbose*/) const {}
