// The upgrade services of a data model. A translator that imports a document
// stores the document's header here, then reports the settings that arrived:
// each becomes one feature-imported notification to the upgrade observers
// registered for it, delivered by priority, followed by the ready-for-upgrade
// event. The header is dropped once the delivery is over.
#pragma once

#include <cstdint>

#include "datamodel/datamodeldll/driverversionattributes.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/upgradeservices.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"
#include "datamodel/observermanager/observermanager.h"

class TranslatorUpgradeServices : public UpgradeServices {
public:
    // The data model's event observer manager, which outlives these services.
    explicit TranslatorUpgradeServices(ObserverManager& eventObserverManager);
    ~TranslatorUpgradeServices() override;
    TranslatorUpgradeServices(const TranslatorUpgradeServices&) = delete;
    TranslatorUpgradeServices& operator=(const TranslatorUpgradeServices&) = delete;

    bool HasUpgradeObservers() const override;
    const DriverVersionAttributes& GetDriverVersionAttributes() const override { return m_driverVersionAttributes; }
    DriverVersionAttributes& GetDriverVersionAttributes() override { return m_driverVersionAttributes; }
    TvkSharedPtr<const DriverVersionAttributes> GetSharedImportedDriverVersionAttributes() const override
    {
        return m_pImportedDriverVersionAttributes;
    }
    TvkSharedPtr<DriverVersionAttributes> GetSharedImportedDriverVersionAttributes() override
    {
        return m_pImportedDriverVersionAttributes;
    }
    void RegisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                 const SettingIdentifier& setting, std::uint32_t priority) override;
    void RegisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance, SettingIdentifier&& setting,
                                 std::uint32_t priority) override;
    void UnregisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                   const SettingIdentifier& setting, std::uint32_t priority) override;
    void UnregisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                   SettingIdentifier&& setting, std::uint32_t priority) override;
    void RegisterForUpgradeEvent(IObserver& observer, std::uint32_t priority) override;
    void UnregisterForUpgradeEvent(IObserver& observer, std::uint32_t priority) override;
    void Dump() const override {}

    // The imported header, made empty of the given kind when there is none
    // yet; a translator assigns the header it read to it.
    DriverVersionAttributes& GetImportedDriverVersionAttributes(DriverVersionAttributes::KindOfDriverDataEnum kind);
    // One feature-imported notification per setting, delivered at once to
    // observers of priority 0 and staged for the others.
    void AddUpgradeNotification(const SettingsInstanceId& instance, const SetOfSettingIds& settings);
    // Delivers what is staged, sends the ready-for-upgrade event and drops
    // the imported header; holders of a shared pointer keep it alive.
    void NotifyUpgradeObservers();

private:
    static bool TakesUpgradeObservers(const SettingsInstanceId& instance);

    ObserverManager& m_eventObserverManager;
    DriverVersionAttributes m_driverVersionAttributes;
    TvkSharedPtr<DriverVersionAttributes> m_pImportedDriverVersionAttributes;
    // Last, so that it goes first, staging area and all.
    FeatureChangeObserverManager m_upgradeObserverManager;
};
