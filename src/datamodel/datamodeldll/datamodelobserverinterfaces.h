// What a data source or rule handler gets to observe one data model: observer
// registration for setting changes and events, the upgrade observers, the
// mass-change bracket and control over the current settings' notifications.
//
// The operations are the data model's to supply. Until a model does, each
// throws ExceptionApplicationFailure rather than pretend to have done its
// work; the dumps do nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/notifications/notificationenums.h"
#include "datamodel/notifications/settingsinstanceid.h"

class DeferSettingsNotifications;
class DisableSettingsNotifications;
class EventId;
class EventNotification;
class FeatureChangeId;
class IObserver;
class SettingIdentifier;
class SettingsInstanceId;

class DataModelObserverInterfaces {
public:
    virtual ~DataModelObserverInterfaces();

    // Events; EVENT_ANY observes every event.
    virtual void RegisterObserver(IObserver& observer, const EventId& event, std::uint32_t priority);
    // Setting changes of the kind (wildcard identifiers and "SETTINGS_ANY"
    // expanded); without a kind, every change but a parent's becoming
    // specified or created.
    virtual void RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                  const SettingIdentifier& setting, const FeatureChangeId& changeKind,
                                  std::uint32_t priority);
    virtual void RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                  const SettingIdentifier& setting, std::uint32_t priority);
    virtual void RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                  SettingIdentifier&& setting, const FeatureChangeId& changeKind,
                                  std::uint32_t priority);
    virtual void RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                  SettingIdentifier&& setting, std::uint32_t priority);

    virtual void UnregisterObserver(IObserver& observer, const EventId& event, std::uint32_t priority);
    virtual void UnregisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                    const SettingIdentifier& setting, const FeatureChangeId& changeKind,
                                    std::uint32_t priority);
    virtual void UnregisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                    const SettingIdentifier& setting, std::uint32_t priority);
    virtual void UnregisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                    SettingIdentifier&& setting, const FeatureChangeId& changeKind,
                                    std::uint32_t priority);
    virtual void UnregisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                    SettingIdentifier&& setting, std::uint32_t priority);

    // Sends the event to the model's event observers.
    virtual void ProcessEvent(const EventNotification& notification);

    virtual void RegisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                         const SettingIdentifier& setting, std::uint32_t priority);
    virtual void RegisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                         SettingIdentifier&& setting, std::uint32_t priority);
    virtual void UnregisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                           const SettingIdentifier& setting, std::uint32_t priority);
    virtual void UnregisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                           SettingIdentifier&& setting, std::uint32_t priority);
    virtual void RegisterForUpgradeEvent(IObserver& observer, std::uint32_t priority);
    virtual void UnregisterForUpgradeEvent(IObserver& observer, std::uint32_t priority);

    virtual void RegisterFeatureChangeDebugger(const SettingsInstanceId& instance, const SettingIdentifier& setting);
    virtual void UnregisterFeatureChangeDebugger(const SettingsInstanceId& instance,
                                                 const SettingIdentifier& setting);

    // Brackets many changes: the staged setting-change notifications wait
    // for the outermost end. Begin and end calls must pair.
    virtual void BeginMassSet();
    virtual void EndMassSet();

    // For "SETTINGS_CURRENT" only (empty for any other instance): holds the
    // current settings' notifications back, or switches them off, until the
    // caller drops the object.
    virtual std::unique_ptr<DeferSettingsNotifications> GetDeferSettingsNotificationsAutoPtr(
        DataModelIds::SettingsEnum settings);
    virtual std::unique_ptr<DisableSettingsNotifications> GetDisableSettingsNotificationsAutoPtr(
        DataModelIds::SettingsEnum settings);

    virtual void DumpEventsObserverManager() const {}
    virtual void DumpFeaturesObserverManager() const {}

protected:
    DataModelObserverInterfaces() = default;
    DataModelObserverInterfaces(const DataModelObserverInterfaces&) = default;
    DataModelObserverInterfaces& operator=(const DataModelObserverInterfaces&) = default;
};
