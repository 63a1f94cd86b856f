// Turns the reports of changed settings of one settings tree into
// feature-change notifications. Every settings tree is one of these, so it
// knows its own settings instance and the observer managers it sends through.
//
// Reports can be held back while a deferral is open and are then sent in one
// go, once per setting and change kind, when the outermost deferral has
// closed and the trigger this manager stages for itself comes back to it.
// Pending and staged reports can be withdrawn, and they follow the items of
// a list of values when items are deleted or reordered.
//
// The observer managers and the status-feature manager are not owned; their
// owners keep them alive for this manager's lifetime. One thread uses a
// manager; it takes no lock.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/itemrenumbering.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/observermanager/observermanager.h"
#include "toolbelt/iobserver.h"

class FeatureChangeObserverManager;
class StatusFeatureManager;

class SettingsNotificationManager : public IObserver {
public:
    // The reports held back, one set per change kind, in change-kind order.
    // Entries with empty sets mean nothing.
    using NotificationMap = std::map<FeatureChangeId, SetOfSettingIds>;
    using ItemMoves = ItemRenumbering::ItemMoves;

    SettingsNotificationManager(const SettingsInstanceId& instance, FeatureChangeObserverManager& featureManager,
                                EventObserverManager& eventManager);
    ~SettingsNotificationManager() override;

    // The deferral trigger: flushes the pending reports when it arrives with
    // no deferral open. Everything else is ignored.
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
    void Dump(bool /*verbose*/) const override {}

    const SettingsInstanceId& GetSettingsInstanceId() const { return m_settingsInstanceId; }

    // One setting; dropped when notifications are not enabled.
    void ReportSettingChange(const SettingIdentifier& setting, const FeatureChangeId& changeKind);
    void ReportSettingChange(SettingIdentifier&& setting, const FeatureChangeId& changeKind);
    // Several settings; dropped when notifications are not enabled or the set is empty.
    void ReportSettingsChanged(const SetOfSettingIds& settings, const FeatureChangeId& changeKind);
    void ReportSettingsChanged(SetOfSettingIds&& settings, const FeatureChangeId& changeKind);

    // Withdraws pending and staged reports of the settings for every change
    // kind the given one matches.
    void RevokeNotificationsForSettings(const SetOfSettingIds& settings, const FeatureChangeId& changeKind);

    // Drops the reports at or below the deleted items of the list and
    // renumbers those of the items after them. Current settings also tell
    // the event observers which items went.
    void UpdateListOfValuesNotificationsDueToDeletedItems(const SettingIdentifier& list,
                                                          const std::vector<ListOfValuesItemId>& deletedItems,
                                                          unsigned int oldCount);
    void UpdateListOfValuesNotificationsDueToAllItemsDeleted(const SettingIdentifier& list, unsigned int oldCount);
    // Renumbers the reports of moved items (first index to second; for a
    // repeated first index the first pair counts).
    void UpdateListOfValuesNotificationsDueToReorderedItems(const SettingIdentifier& list, const ItemMoves& moves);

    // Whether the pending set of exactly this change kind holds the setting
    // (its parent lists without item taken as item 0). An open deferral is
    // not required.
    bool DeferredNotificationExists(const SettingIdentifier& setting, const FeatureChangeId& changeKind) const;

    // Pending reports belong to the old manager and are dropped.
    void SetObserverManagerToUse(FeatureChangeObserverManager& featureManager);

    bool AreNotificationsEnabled() const;
    // Whether the observer manager has anyone to tell.
    bool HasObservers() const;
    bool AreNotificationsEnabledForNewlySpecifiedParentChanges() const;
    bool AreNotificationsBeingDeferred() const { return m_deferralCount != 0; }
    bool HelperOnly_AreNotificationsExplicitlyDisabled() const { return m_disableCount > 0; }

    bool HasStatusFeatureManager() const { return m_pStatusFeatureManager != nullptr; }
    StatusFeatureManager* GetStatusFeatureManagerPtr() const { return m_pStatusFeatureManager; }
    void SetStatusFeatureManagerForSettings(StatusFeatureManager* statusFeatureManager)
    {
        m_pStatusFeatureManager = statusFeatureManager;
    }

protected:
    // Counts, pending reports and the registration for the deferral trigger
    // are not taken over: they belong to the original observer.
    SettingsNotificationManager(const SettingsNotificationManager& other);
    SettingsNotificationManager& operator=(const SettingsNotificationManager& other);

private:
    // Deferral and disabling are driven by the settings tree, the data-model
    // services and their scope objects.
    friend class DeferSettingsNotifications;
    friend class DataModelFeatureServices;
    friend class Settings;
    friend class SettingsContext;
    friend class SettingsNotificationRevoker;
    friend class SettingsNotificationManagerTestPeer;

    void DisableNotifications() { ++m_disableCount; }
    void EnableNotifications()
    {
        if (m_disableCount > 0) {
            --m_disableCount;
        }
    }
    void BeginDeferredNotifications();
    void EndDeferredNotifications();

    bool HasObserversForNewlySpecifiedParentChanges() const { return HasObservers(); }
    static bool AreThereAnyNotificationsInTheMap(const NotificationMap& notifications);

    // The core of every report.
    void ReportSettingsChangedHelper(SetOfSettingIds&& settings, const FeatureChangeId& changeKind,
                                     bool fromDeferredSend);
    static SetOfSettingIds& GetOrCreateSpecificTypeOfNotificationsFromMap(const FeatureChangeId& changeKind,
                                                                          NotificationMap& notifications);
    static void RemoveMatchingNotificationsFromMap(const SetOfSettingIds& settings, const FeatureChangeId& changeKind,
                                                   NotificationMap& notifications);
    void AddNotificationHelper(SettingIdentifier&& setting, const FeatureChangeId& changeKind);
    void RevokeNotificationHelper(const SettingIdentifier& setting, const FeatureChangeId& changeKind);
    // Renumber staged and pending reports at or below the list's items.
    void ReindexPendingNotifications(const SettingIdentifier& list, const ItemRenumbering& renumbering);
    void ReindexDeferredNotifications(const SettingIdentifier& list, const ItemRenumbering& renumbering);

    void DumpDeferredNotificationSets() const {}
    void DumpNotifications(const NotificationMap& /*notifications*/) const {}

    SettingsInstanceId m_settingsInstanceId;
    FeatureChangeObserverManager* m_pFeatureChangeObserverManager;
    EventObserverManager* m_pEventObserverManager;
    std::uint32_t m_disableCount = 0;
    bool m_bRegisteredForDeferredSends = false;
    std::int32_t m_deferralCount = 0;
    NotificationMap m_pendingNotifications;
    StatusFeatureManager* m_pStatusFeatureManager = nullptr;
};
