// How the parts that upgrade imported settings to this driver's vocabulary
// hear of an import: they register for the settings they care about and for
// the ready-for-upgrade event, and read the imported document's header while
// the import's notifications are delivered.
#pragma once

#include <cstdint>

#include "datamodel/datamodeldll/driverversionattributes.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/tvksharedptr.h"

class UpgradeServices {
public:
    virtual ~UpgradeServices();

    // Whether any upgrade observer is registered; observers of the event alone do not count.
    virtual bool HasUpgradeObservers() const = 0;
    virtual const DriverVersionAttributes& GetDriverVersionAttributes() const = 0;
    virtual DriverVersionAttributes& GetDriverVersionAttributes() = 0;
    // The header of the document being imported, shared; empty outside an import.
    virtual TvkSharedPtr<const DriverVersionAttributes> GetSharedImportedDriverVersionAttributes() const = 0;
    virtual TvkSharedPtr<DriverVersionAttributes> GetSharedImportedDriverVersionAttributes() = 0;
    // For the settings imported into the current, default or restriction
    // settings; other instances are ignored.
    virtual void RegisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                         const SettingIdentifier& setting, std::uint32_t priority) = 0;
    virtual void RegisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                         SettingIdentifier&& setting, std::uint32_t priority) = 0;
    virtual void UnregisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                           const SettingIdentifier& setting, std::uint32_t priority) = 0;
    virtual void UnregisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                           SettingIdentifier&& setting, std::uint32_t priority) = 0;
    // EVENT_EXTERNAL_DATA_IMPORTED_AND_READY_FOR_UPGRADE, after the import's settings.
    virtual void RegisterForUpgradeEvent(IObserver& observer, std::uint32_t priority) = 0;
    virtual void UnregisterForUpgradeEvent(IObserver& observer, std::uint32_t priority) = 0;
    virtual void Dump() const = 0;

protected:
    UpgradeServices() = default;
    UpgradeServices(const UpgradeServices&) = default;
    UpgradeServices& operator=(const UpgradeServices&) = default;
};
