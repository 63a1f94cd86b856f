/*
 * Carries an import's news to the upgrade observers over two channels: a feature-change manager
 * owned here for single settings, and the data model's event manager for the closing event.
 * Registration and notification use the same change kind, which is what lets them meet. A
 * translator first fills the imported header, then adds notifications for the settings that
 * arrived, and last calls NotifyUpgradeObservers, which ends the import by dropping the header.
 */
#include "datamodel/datamodeldll/translatorupgradeservices.h"

#include <utility>

#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/eventobserversubject.h"
#include "datamodel/observermanager/basefeaturechangeregistrationoperator.h"
#include "toolbelt/executioncontext.h"

using namespace DataModelIds;

namespace {

const char* const kTranslatorUpgradeServicesSource = "datamodel/datamodeldll/translatorupgradeservices";

}  // namespace

// The event manager is kept by reference and not owned. The pointer to the imported header starts
// out empty and is filled on first request.
TranslatorUpgradeServices::TranslatorUpgradeServices(ObserverManager& eventObserverManager)
    : m_eventObserverManager(eventObserverManager),
      m_driverVersionAttributes(DriverVersionAttributes::KODD_ANY),
      m_upgradeObserverManager("FeatureChangeObserverManagerForUpgrades", true)
{
}

TranslatorUpgradeServices::~TranslatorUpgradeServices() = default;

// Registering and unregistering both pass through this test, so an instance refused by one is
// refused by the other. Only the settings enum of the instance is looked at.
bool TranslatorUpgradeServices::TakesUpgradeObservers(const SettingsInstanceId& instance)
{
    const SettingsEnum settings = instance.GetSettingsEnum();
    return settings == SETTINGS_CURRENT || settings == SETTINGS_DEFAULT || settings == SETTINGS_CBRS;
}

bool TranslatorUpgradeServices::HasUpgradeObservers() const { return m_upgradeObserverManager.HasObservers(); }

void TranslatorUpgradeServices::RegisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                        const SettingIdentifier& setting, std::uint32_t priority)
{
    // The explicit copy is a temporary, which selects the rvalue overload; passing the setting
    // itself would call this same function again without end.
    RegisterUpgradeObserver(observer, instance, SettingIdentifier(setting), priority);
}

void TranslatorUpgradeServices::RegisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                        SettingIdentifier&& setting, std::uint32_t priority)
{
    // A refused instance is dropped silently, and the caller gets no sign that its observer will
    // hear nothing.
    if (!TakesUpgradeObservers(instance)) {
        return;
    }
    BaseFeatureChangeRegistrationOperator::Apply(FeatureChangeRegisterOperator(m_upgradeObserverManager), observer,
                                                 instance, std::move(setting), FEAT_CHANGE_FEATURE_IMPORTED, priority);
}

void TranslatorUpgradeServices::UnregisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                          const SettingIdentifier& setting, std::uint32_t priority)
{
    UnregisterUpgradeObserver(observer, instance, SettingIdentifier(setting), priority);
}

void TranslatorUpgradeServices::UnregisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                          SettingIdentifier&& setting, std::uint32_t priority)
{
    if (!TakesUpgradeObservers(instance)) {
        return;
    }
    // Repeats the instance, setting, change kind and priority that registration takes, with only
    // the operator exchanged.
    BaseFeatureChangeRegistrationOperator::Apply(FeatureChangeUnregisterOperator(m_upgradeObserverManager), observer,
                                                 instance, std::move(setting), FEAT_CHANGE_FEATURE_IMPORTED, priority);
}

void TranslatorUpgradeServices::RegisterForUpgradeEvent(IObserver& observer, std::uint32_t priority)
{
    const EventObserverSubject subject(EVENT_EXTERNAL_DATA_IMPORTED_AND_READY_FOR_UPGRADE);
    // This goes to the data model's manager, so HasUpgradeObservers, which asks only the manager
    // owned here, doesn't see it.
    m_eventObserverManager.RegisterObserverWithPriority(observer, subject, priority);
}

void TranslatorUpgradeServices::UnregisterForUpgradeEvent(IObserver& observer, std::uint32_t priority)
{
    const EventObserverSubject subject(EVENT_EXTERNAL_DATA_IMPORTED_AND_READY_FOR_UPGRADE);
    m_eventObserverManager.UnregisterObserverWithPriority(observer, subject, priority);
}

// The kind counts only for the call that creates the header; a later call with another kind gets
// the existing object unchanged. The reference must not be kept past NotifyUpgradeObservers, which
// releases this object's hold on it.
DriverVersionAttributes& TranslatorUpgradeServices::GetImportedDriverVersionAttributes(
    DriverVersionAttributes::KindOfDriverDataEnum kind)
{
    if (!m_pImportedDriverVersionAttributes) {
        m_pImportedDriverVersionAttributes = TvkSharedPtr<DriverVersionAttributes>(new DriverVersionAttributes(kind));
    }
    return *m_pImportedDriverVersionAttributes;
}

void TranslatorUpgradeServices::AddUpgradeNotification(const SettingsInstanceId& instance,
                                                       const SetOfSettingIds& settings)
{
    const BasicExecutionContext context(31643, kTranslatorUpgradeServicesSource,
                                        "TranslatorUpgradeServices::AddUpgradeNotification", __LINE__, false, CXString());
    // The context covers the whole loop, so observers that are called at once run within it too.
    const ExecutionContextLifetime lifetime(context);
    settings.ForEachCallWithConstIdentifier([&](const SettingIdentifier& setting) {
        m_upgradeObserverManager.SendFeatureChangeNotification(instance, setting, FEAT_CHANGE_FEATURE_IMPORTED);
    });
}

// The staged settings go out before the event, so its observers can count on the setting observers
// having had their turn. The header is still in place during both, and the inner block ends the
// execution context before the header is released.
void TranslatorUpgradeServices::NotifyUpgradeObservers()
{
    {
        const BasicExecutionContext context(31644, kTranslatorUpgradeServicesSource,
                                            "TranslatorUpgradeServices::NotifyUpgradeObservers", __LINE__, false, CXString());
        const ExecutionContextLifetime lifetime(context);
        m_upgradeObserverManager.NotifyObservers();
        const EventNotification ready(EVENT_EXTERNAL_DATA_IMPORTED_AND_READY_FOR_UPGRADE);
        m_eventObserverManager.SendNotification(ready, ready.GetObserverSubject());
    }
    // Observers that took a shared pointer during the delivery keep the header.
    m_pImportedDriverVersionAttributes.reset();
}
