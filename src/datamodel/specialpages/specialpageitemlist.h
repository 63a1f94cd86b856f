// A mirror of one list setting of special pages ("page-overrides",
// "insert-sheet") in one settings instance. The settings are the record:
// while registered, every change of the list setting in the list's own
// instance throws the mirror away and reads it again. Older settings may
// hold duplicate items, equal but for where they apply; the upgrade merges
// them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/attributes/settingid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/tvksharedptr.h"

class Dimension;
class FeatureId;
class FeatureServices;
class Settings;

class SpecialPageItemList : public IObserver {
public:
    SpecialPageItemList(const SpecialPageItemList&) = delete;
    SpecialPageItemList& operator=(const SpecialPageItemList&) = delete;
    // A list destroyed while registered drops its registration.
    ~SpecialPageItemList() override;

    // A change of the list setting in the list's instance rebuilds it once
    // per matching element.
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    virtual std::uint64_t GetSize() const = 0;
    virtual const SettingIdentifier& GetRootFeatureIdWithContext() const = 0;
    // Left out when two items are compared for sameness.
    virtual std::vector<TvkSharedPtr<SettingId>> GetFeaturesToIgnoreWhenComparing() const = 0;
    virtual void EnsurePaperSizeIsSpecified(const Dimension& width, const Dimension& height) = 0;
    virtual const FeatureId& GetRootFeatureId() const = 0;
    virtual const FeatureId* GetLocationFeatureIdPtr() const = 0;
    virtual const SettingIdentifier& GetLocationFeatureRelativeIdWithContext() const = 0;
    virtual void GetFeaturesToObserve(std::vector<SettingIdentifier>& features) const = 0;
    // Builds the item of list item index and appends it.
    virtual void CreateAndAddSpecialPageItemFromSettings(std::uint32_t index) = 0;
    // Moves where list item index applies into the item at position.
    virtual void AddLocationFeaturesForItemInSettingsToThisSpecialPageItem(std::uint32_t index,
                                                                           std::uint32_t position) = 0;
    // Drops the items; the settings are not touched.
    virtual void RemoveAllListItems() = 0;

    // For value changes of the list setting in the list's own instance.
    void RegisterForChangeNotifications();
    void UnregisterForChangeNotifications();
    bool IsRegistered() const { return m_bRegistered; }

    // One item per list item of a specified list setting, in list order.
    void ReinitializeFromSettings();
    // Merges the items that are equal but for where they apply into the
    // first of each group and deletes the others from the settings; the
    // list holds no items afterwards.
    void UpgradeListDataInSettings();

    const SettingsInstanceId& GetSettingsInstanceId() const { return m_settingsInstance; }

protected:
    // Registers nothing; a concrete list registers in its own constructor.
    SpecialPageItemList(FeatureServices& services, Settings& settings);

    // dups[i]: -1 for the first item of each group of equal items, else the
    // index of that first item.
    void IdentifyDuplicateItems(std::vector<int>& dups);

    Settings& GetSettings() const { return *m_pSettings; }
    FeatureServices& GetFeatureServices() const { return *m_pServices; }
    // The list setting's item index.
    SettingIdentifier GetItemSetting(std::uint32_t index) const;
    // What a list's exclusions from copies of its temporary collection start
    // with: the effective collection. The temporary collection has one (it
    // is required wherever it is supported, and the media rules fill it)
    // while the items have none, so it is neither copied into an item nor
    // compared with one.
    static std::vector<TvkSharedPtr<SettingId>> GetFeaturesNeverCopiedIntoItems();

private:
    FeatureServices* m_pServices;
    Settings* m_pSettings;
    // Kept by value: a list may outlive its settings' last use.
    SettingsInstanceId m_settingsInstance;
    bool m_bRegistered = false;
    // What the registration named, so that it can be taken back even from
    // the destructor.
    std::unique_ptr<SettingIdentifier> m_pRegisteredSetting;
};
