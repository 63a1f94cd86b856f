/*
 * Takes reports of changed settings for one settings instance and passes them to a feature change
 * observer manager, at once or after a deferral. While a deferral is open, reports collect in a
 * map of sets keyed by change kind. Ending the outermost deferral sends a change of a trigger
 * setting, which this object itself observes; its delivery empties the map. Edits to lists of
 * values revoke reports about deleted items and renumber the others, both in the observer manager
 * and in the map. Identifiers get item numbers for their enclosing lists before they are stored or
 * sent.
 */
#include "datamodel/notifications/settingsnotificationmanager.h"

#include <set>
#include <utility>

#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/notificationbundleiterator.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsnotificationoperators.h"
#include "datamodel/notifications/statusfeaturemanager.h"
#include "datamodel/observermanager/basefeaturechangeregistrationoperator.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/tvksharedptr.h"

using namespace DataModelIds;

namespace {

const char* const kSettingsNotificationManagerSource = "datamodel/notifications/settingsnotificationmanager";

// "tkdv-settings-send-deferred-notifications": the setting whose value change
// tells a manager to send what it has held back.
constexpr tagFeatureEnum kSendDeferredNotificationsFeature = static_cast<tagFeatureEnum>(764);

SettingIdentifier SendDeferredNotificationsSetting()
{
    return SettingIdentifier(kSendDeferredNotificationsFeature);
}

// The test is symmetric, so either side may be a wildcard kind. The "any but" kind matches
// FEAT_CHANGE_VALUE_CHANGED but not FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED, whereas
// FEAT_CHANGE_ANY matches both.
bool ChangeKindsMatch(const FeatureChangeId& a, const FeatureChangeId& b)
{
    const FeatureChangeEnum x = a.GetFeatureChangeEnum();
    const FeatureChangeEnum y = b.GetFeatureChangeEnum();
    if (x == y || x == FEAT_CHANGE_ANY || y == FEAT_CHANGE_ANY) {
        return true;
    }
    if (x == FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED && y != FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED) {
        return true;
    }
    return y == FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED && x != FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED;
}

// Only the manager's own instance acts as a wildcard. A manager for SETTINGS_CURRENT leaves alone
// a report staged under SETTINGS_ANY.
bool InstanceMatches(const SettingsInstanceId& own, const SettingsInstanceId& staged)
{
    return own.GetSettingsEnum() == SETTINGS_ANY || own == staged;
}

// The list with its enclosing lists of values given item 0, as every
// reported identifier has them.
SettingIdentifier NormalisedList(const SettingIdentifier& list)
{
    SettingIdentifier normalised(list);
    normalised.EnsureParentListOfValuesHaveItemIds();
    return normalised;
}

}  // namespace

SettingsNotificationManager::SettingsNotificationManager(const SettingsInstanceId& instance,
                                                         FeatureChangeObserverManager& featureManager,
                                                         EventObserverManager& eventManager)
    : m_settingsInstanceId(instance), m_pFeatureChangeObserverManager(&featureManager),
      m_pEventObserverManager(&eventManager)
{
}

// A copy is an observer of its own that nobody has registered yet, so it
// registers itself for the deferral trigger on its first deferral; were the
// original's flag taken over, the copy's held-back reports would never go out.
SettingsNotificationManager::SettingsNotificationManager(const SettingsNotificationManager& other)
    : IObserver(other), m_settingsInstanceId(other.m_settingsInstanceId),
      m_pFeatureChangeObserverManager(other.m_pFeatureChangeObserverManager),
      m_pEventObserverManager(other.m_pEventObserverManager),
      m_pStatusFeatureManager(other.m_pStatusFeatureManager)
{
}

SettingsNotificationManager& SettingsNotificationManager::operator=(const SettingsNotificationManager& other)
{
    if (this != &other) {
        IObserver::operator=(other);
        // This object keeps its own identity, so its registration holds only
        // while it still names the same instance in the same observer manager.
        const bool registrationStillApplies = m_bRegisteredForDeferredSends &&
                                              m_pFeatureChangeObserverManager == other.m_pFeatureChangeObserverManager &&
                                              m_settingsInstanceId == other.m_settingsInstanceId;
        // The comparison above has to be made before these assignments, since afterwards both
        // sides would be equal and a registration made elsewhere would seem to hold. The pending
        // map and the disable and deferral counts are not taken over.
        m_settingsInstanceId = other.m_settingsInstanceId;
        m_pFeatureChangeObserverManager = other.m_pFeatureChangeObserverManager;
        m_pEventObserverManager = other.m_pEventObserverManager;
        m_bRegisteredForDeferredSends = registrationStillApplies;
        m_pStatusFeatureManager = other.m_pStatusFeatureManager;
    }
    return *this;
}

SettingsNotificationManager::~SettingsNotificationManager()
{
    m_pendingNotifications.clear();
}

// ---- Reports ----

void SettingsNotificationManager::ReportSettingChange(const SettingIdentifier& setting,
                                                      const FeatureChangeId& changeKind)
{
    // The explicit copy is a temporary and so selects the overload that takes an rvalue; passing
    // the parameter itself would call this same method again without end.
    ReportSettingChange(SettingIdentifier(setting), changeKind);
}

void SettingsNotificationManager::ReportSettingChange(SettingIdentifier&& setting, const FeatureChangeId& changeKind)
{
    // Changes of a newly specified parent have an enabled check of their own, because they ask for
    // a different group of observers than the other kinds do.
    const bool enabled = changeKind.GetFeatureChangeEnum() == FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED
                             ? AreNotificationsEnabledForNewlySpecifiedParentChanges()
                             : AreNotificationsEnabled();
    // The disable count and the observers are tested again because the direct send below does not
    // pass through ReportSettingsChangedHelper, and the check for parent changes does not itself
    // call HasObservers.
    if (!enabled || m_disableCount != 0 || !HasObservers()) {
        return;
    }
    // Sent at once, and not a status feature's value, one setting goes out
    // as a set of one would, without a set made for it.
    if (m_deferralCount == 0 &&
        (m_pStatusFeatureManager == nullptr || changeKind.GetFeatureChangeEnum() != FEAT_CHANGE_VALUE_CHANGED)) {
        // Pending identifiers were given their item numbers when they were stored, so this one
        // needs them too before it can be found and removed.
        setting.EnsureParentListOfValuesHaveItemIds();
        SetOfSettingIds& pending = GetOrCreateSpecificTypeOfNotificationsFromMap(changeKind, m_pendingNotifications);
        if (!pending.IsEmpty()) {
            // This must come before the send, which moves the identifier away. Without it, a
            // report held back earlier for the same setting and kind would go out a second time at
            // the next flush.
            pending.RemoveSetting(setting);
        }
        m_pFeatureChangeObserverManager->SendFeatureChangeNotification(m_settingsInstanceId, std::move(setting),
                                                                       changeKind);
        return;
    }
    // A deferred report needs a set to merge into the map, and a changed value needs one for the
    // status feature manager when there is one.
    SetOfSettingIds settings;
    settings.InsertSetting(std::move(setting));
    ReportSettingsChangedHelper(std::move(settings), changeKind, false);
}

void SettingsNotificationManager::ReportSettingsChanged(const SetOfSettingIds& settings,
                                                        const FeatureChangeId& changeKind)
{
    ReportSettingsChanged(SetOfSettingIds(settings), changeKind);
}

void SettingsNotificationManager::ReportSettingsChanged(SetOfSettingIds&& settings, const FeatureChangeId& changeKind)
{
    const bool enabled = changeKind.GetFeatureChangeEnum() == FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED
                             ? AreNotificationsEnabledForNewlySpecifiedParentChanges()
                             : AreNotificationsEnabled();
    if (!enabled || settings.IsEmpty()) {
        return;
    }
    ReportSettingsChangedHelper(std::move(settings), changeKind, false);
}

// Deferred and immediate reports meet here, as do the sets that a flush sends. Reports that arrive
// while notifications are disabled or nobody observes are dropped, not kept for later.
void SettingsNotificationManager::ReportSettingsChangedHelper(SetOfSettingIds&& settings,
                                                              const FeatureChangeId& changeKind,
                                                              bool fromDeferredSend)
{
    if (m_disableCount != 0 || !HasObservers()) {
        return;
    }
    // A flush sends what the map held, and those identifiers were completed when they were first
    // reported, so the work is not repeated.
    if (!fromDeferredSend) {
        settings.EnsureParentListOfValuesHaveItemIds();
    }
    SetOfSettingIds& pending = GetOrCreateSpecificTypeOfNotificationsFromMap(changeKind, m_pendingNotifications);
    if (m_deferralCount > 0) {
        // Merging into a set means that a setting reported many times under one kind during a
        // deferral is held once. The same setting under another kind is held separately.
        pending.InsertSettings(std::move(settings));
        return;
    }
    // Sent now, so a later flush must not report them again.
    if (!pending.IsEmpty()) {
        pending.RemoveSettingsIfInThisSet(settings);
    }
    // Changed status features change what their parent lists support; the
    // capabilities hear of it before the observers hear of the values.
    if (m_pStatusFeatureManager != nullptr && changeKind.GetFeatureChangeEnum() == FEAT_CHANGE_VALUE_CHANGED) {
        m_pStatusFeatureManager->ReportSupportedFeaturesOfParentLists(settings);
    }
    m_pFeatureChangeObserverManager->SendFeatureChangeNotifications(m_settingsInstanceId, settings, changeKind);
}

// Sends straight to the observer manager, without looking at the disable count, the deferral count
// or the pending map. The trigger of a flush relies on this, as it must not itself be held back.
void SettingsNotificationManager::AddNotificationHelper(SettingIdentifier&& setting, const FeatureChangeId& changeKind)
{
    const FeatureChangeNotification notification(m_settingsInstanceId, std::move(setting), changeKind);
    m_pFeatureChangeObserverManager->SendNotification(notification, notification.GetObserverSubject());
}

// ---- Revoking ----

void SettingsNotificationManager::RevokeNotificationsForSettings(const SetOfSettingIds& settings,
                                                                 const FeatureChangeId& changeKind)
{
    // A report can wait in two places: in this object's map while deferred, or in the observer
    // manager once sent. Both are cleared, the first for a whole set at a time and the second
    // setting by setting.
    RemoveMatchingNotificationsFromMap(settings, changeKind, m_pendingNotifications);
    settings.ForEach(SettingsNotificationRevoker(*this, changeKind));
}

void SettingsNotificationManager::RevokeNotificationHelper(const SettingIdentifier& setting,
                                                           const FeatureChangeId& changeKind)
{
    const FeatureChangeNotification notification(m_settingsInstanceId, setting, changeKind);
    m_pFeatureChangeObserverManager->RevokeNotification(notification);
}

void SettingsNotificationManager::RemoveMatchingNotificationsFromMap(const SetOfSettingIds& settings,
                                                                     const FeatureChangeId& changeKind,
                                                                     NotificationMap& notifications)
{
    for (auto& [pendingKind, pending] : notifications) {
        // The map may hold the same setting under several kinds, so a wildcard kind has to go
        // through all entries; a lookup by key would find only the identical kind.
        if (!pending.IsEmpty() && ChangeKindsMatch(changeKind, pendingKind)) {
            pending.RemoveSettingsIfInThisSet(settings);
        }
    }
}

// ---- The pending map ----

SetOfSettingIds& SettingsNotificationManager::GetOrCreateSpecificTypeOfNotificationsFromMap(
    const FeatureChangeId& changeKind, NotificationMap& notifications)
{
    // Asking for a kind creates its entry even if nothing is stored afterwards. Empty sets are
    // therefore normal in the map, and code that walks it tests for them.
    return notifications[changeKind];
}

// The size of the map says nothing here, because entries stay behind with empty sets after their
// reports were sent or removed.
bool SettingsNotificationManager::AreThereAnyNotificationsInTheMap(const NotificationMap& notifications)
{
    for (const auto& entry : notifications) {
        if (!entry.second.IsEmpty()) {
            return true;
        }
    }
    return false;
}

bool SettingsNotificationManager::DeferredNotificationExists(const SettingIdentifier& setting,
                                                             const FeatureChangeId& changeKind) const
{
    // The kind is looked up as it stands, without the wildcard rules of ChangeKindsMatch, so
    // asking for FEAT_CHANGE_ANY does not find a pending value change.
    const auto entry = m_pendingNotifications.find(changeKind);
    if (entry == m_pendingNotifications.end() || entry->second.IsEmpty()) {
        return false;
    }
    SettingIdentifier normalised(setting);
    normalised.EnsureParentListOfValuesHaveItemIds();
    return entry->second.Contains(normalised);
}

void SettingsNotificationManager::SetObserverManagerToUse(FeatureChangeObserverManager& featureManager)
{
    m_pFeatureChangeObserverManager = &featureManager;
    // Reports held for the former observer manager are discarded, not sent. Clearing the flag as
    // well lets the next BeginDeferredNotifications register this object with the new manager.
    m_pendingNotifications.clear();
    m_bRegisteredForDeferredSends = false;
}

// ---- Enabled and observed ----

bool SettingsNotificationManager::HasObservers() const
{
    return m_pFeatureChangeObserverManager != nullptr && m_pFeatureChangeObserverManager->HasObservers();
}

bool SettingsNotificationManager::AreNotificationsEnabled() const
{
    return m_disableCount == 0 && HasObservers();
}

bool SettingsNotificationManager::AreNotificationsEnabledForNewlySpecifiedParentChanges() const
{
    return m_disableCount == 0 && HasObserversForNewlySpecifiedParentChanges();
}

// ---- Deferral ----

void SettingsNotificationManager::BeginDeferredNotifications()
{
    // Deferrals nest, and only the end that brings the count back to zero can start a flush. With
    // two begins, the first end leaves everything held back.
    ++m_deferralCount;
    if (m_bRegisteredForDeferredSends) {
        return;
    }
    // The registration is made once and outlives the deferral, so later deferrals reuse it. It
    // also has to be in place before the trigger is sent, or the flush would not reach this
    // object.
    m_bRegisteredForDeferredSends = true;
    if (m_pFeatureChangeObserverManager != nullptr) {
        const FeatureChangeRegisterOperator registration(*m_pFeatureChangeObserverManager);
        BaseFeatureChangeRegistrationOperator::Apply(registration, *this, m_settingsInstanceId,
                                                     SendDeferredNotificationsSetting(), FEAT_CHANGE_VALUE_CHANGED,
                                                     OBSERVER_PRIORITY_SEND_DEFERRED_NOTIFICATIONS);
    }
}

void SettingsNotificationManager::EndDeferredNotifications()
{
    // An end without a begin is ignored; decrementing an unsigned zero would wrap round to a huge
    // count and hold back reports from then on.
    if (m_deferralCount == 0) {
        return;
    }
    // The count reaches zero before the trigger goes out, because ProcessNotification skips its
    // flush while a deferral is open. With nothing pending, no trigger is sent.
    if (--m_deferralCount == 0 && AreThereAnyNotificationsInTheMap(m_pendingNotifications)) {
        // Staged like any other change, so the flush comes after the bundles
        // of every observer that is served before this manager.
        AddNotificationHelper(SendDeferredNotificationsSetting(), FEAT_CHANGE_VALUE_CHANGED);
    }
}

// Runs the flush when the trigger arrives. The setting is not compared, since the registration
// made in BeginDeferredNotifications names just the trigger setting. If a new deferral has begun
// in the meantime, the map stays as it is and the end of that deferral sends another trigger.
void SettingsNotificationManager::ProcessNotification(const INotification& notification,
                                                      std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr) {
        return;
    }
    NotificationBundleIterator iterator = bundle->GetIterator();
    while (iterator.MoreNotifications()) {
        // GetNext also advances, so it has to run before any continue, or the loop would stay on
        // the same member.
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&iterator.GetNext());
        if (change == nullptr || change->GetFeatureChangeId().GetFeatureChangeEnum() != FEAT_CHANGE_VALUE_CHANGED ||
            m_deferralCount != 0) {
            continue;
        }
        const BasicExecutionContext context(31641, kSettingsNotificationManagerSource,
                                            "SettingsNotificationManager::ProcessNotification", 675, false, CXString());
        const ExecutionContextLifetime lifetime(context);
        // Observers reached by a send may report, defer or switch observer
        // managers, which changes the map; each step therefore looks the next
        // change kind up afresh instead of holding an iterator.
        auto entry = m_pendingNotifications.begin();
        while (entry != m_pendingNotifications.end()) {
            // The key is copied because the send may clear the map and with it the entry; the copy
            // is still good for finding the next kind.
            const FeatureChangeId changeKind = entry->first;
            if (!entry->second.IsEmpty()) {
                // The set is taken out of the map before it is sent. Should an observer begin a
                // deferral during an earlier send, the helper merges this set back into the map
                // under the same kind, so nothing is lost.
                SetOfSettingIds settings(std::move(entry->second));
                ReportSettingsChangedHelper(std::move(settings), changeKind, true);
            }
            // Finds the first kind after the one just handled, whether or not that entry still
            // exists. Since the key only rises, the loop does not return to a kind it has passed.
            entry = m_pendingNotifications.upper_bound(changeKind);
        }
    }
}

// ---- List items ----

void SettingsNotificationManager::UpdateListOfValuesNotificationsDueToDeletedItems(
    const SettingIdentifier& list, const std::vector<ListOfValuesItemId>& deletedItems, unsigned int oldCount)
{
    if (deletedItems.empty()) {
        return;
    }
    // The event goes out before the enabled check below, so observers of events hear of the
    // deletion even when setting notifications are disabled.
    if (m_pEventObserverManager != nullptr && m_settingsInstanceId.GetSettingsEnum() == SETTINGS_CURRENT &&
        list.GetCapabilityType() == CAPTYPE_NO_MORE_ENUMS) {
        // Observers see the items only for the duration of the call.
        const EventWithFeatureNotification event(EVENT_SETTINGS_LIST_ITEMS_DELETED, list,
                                                 const_cast<std::vector<ListOfValuesItemId>*>(&deletedItems));
        m_pEventObserverManager->SendNotification(event, event.GetObserverSubject());
    }
    if (!AreNotificationsEnabled()) {
        return;
    }

    // The set sorts the numbers and drops duplicates. The renumbering depends on both: it searches
    // by halves, and an item listed twice would otherwise move the survivors down one place too
    // far.
    std::set<std::uint32_t> deleted;
    for (const ListOfValuesItemId& item : deletedItems) {
        deleted.insert(item.GetItemIndex());
    }
    // Every survivor after the first deleted item moves down by the number
    // of deleted items before it.
    const ItemRenumbering renumbering = ItemRenumbering::ForDeletedItems(deleted, oldCount);

    const TvkSharedPtr<SettingIdentifier> normalisedList(new SettingIdentifier(NormalisedList(list)));
    const SettingsInstanceId ownInstance = m_settingsInstanceId;
    // Reports about deleted items must go before the survivors are renumbered. If item 1 of four
    // is deleted, a report for item 2 becomes one for item 1; revoking after that would remove the
    // survivor's report.
    m_pFeatureChangeObserverManager->RevokeMatchingNotifications(FeatureChangePredicateAdapter(
        [&](const SettingsInstanceId& instance, const SettingIdentifier& setting, const FeatureChangeId&) {
            std::uint32_t index = 0;
            // A report about the list itself or about a setting outside it has no item number
            // after the list, so it is kept.
            return InstanceMatches(ownInstance, instance) &&
                   setting.GetIndexIfOneExistsAfterThis(*normalisedList, index) && deleted.count(index) != 0;
        }));

    // The same removal for the reports still held back in this object, which the observer manager
    // does not know of.
    const SettingsNotificationRemover remover(normalisedList, true, deleted);
    for (auto& entry : m_pendingNotifications) {
        if (!entry.second.IsEmpty()) {
            entry.second.ForEachConditionallyRemove(remover);
        }
    }

    // Only survivors are left in both places by now, so each report either gets its new number or,
    // before the first deleted item, keeps its old one.
    ReindexPendingNotifications(*normalisedList, renumbering);
    ReindexDeferredNotifications(*normalisedList, renumbering);
}

void SettingsNotificationManager::UpdateListOfValuesNotificationsDueToAllItemsDeleted(const SettingIdentifier& list,
                                                                                     unsigned int oldCount)
{
    if (!AreNotificationsEnabled()) {
        return;
    }
    std::vector<ListOfValuesItemId> items;
    items.reserve(oldCount);
    // For an old count of 3 this lists items 0, 1 and 2. All reports of items then count as
    // deleted and none is renumbered; an old count of zero gives an empty list, on which the call
    // below returns at once.
    for (std::uint32_t index = 0; index < oldCount; ++index) {
        items.emplace_back(index);
    }
    UpdateListOfValuesNotificationsDueToDeletedItems(list, items, oldCount);
}

void SettingsNotificationManager::UpdateListOfValuesNotificationsDueToReorderedItems(const SettingIdentifier& list,
                                                                                    const ItemMoves& moves)
{
    if (m_pEventObserverManager != nullptr && list.GetCapabilityType() == CAPTYPE_NO_MORE_ENUMS) {
        // Observers see the moves only for the duration of the call.
        const EventWithFeatureNotification event(EVENT_SETTINGS_LIST_ITEMS_REORDERED, list,
                                                 const_cast<ItemMoves*>(&moves));
        m_pEventObserverManager->SendNotification(event, event.GetObserverSubject());
    }
    if (!AreNotificationsEnabled() || moves.empty()) {
        return;
    }
    // A reordering removes no item, so nothing is revoked and only numbers change.
    const ItemRenumbering renumbering = ItemRenumbering::ForMoves(moves);
    const SettingIdentifier normalisedList = NormalisedList(list);
    ReindexPendingNotifications(normalisedList, renumbering);
    ReindexDeferredNotifications(normalisedList, renumbering);
}

// Renumbers the reports waiting in the observer manager. This object's own map, despite its name,
// is the business of ReindexDeferredNotifications.
void SettingsNotificationManager::ReindexPendingNotifications(const SettingIdentifier& list,
                                                              const ItemRenumbering& renumbering)
{
    // Links the two callbacks: the predicate stores the new identifier of each report it accepts,
    // and the factory looks it up by the old one when the replacement is built.
    std::map<SettingIdentifier, SettingIdentifier> renumbered;
    const SettingsInstanceId ownInstance = m_settingsInstanceId;
    const FeatureChangePredicateAdapter predicate(
        [&](const SettingsInstanceId& instance, const SettingIdentifier& setting, const FeatureChangeId&) {
            std::uint32_t index = 0;
            if (!InstanceMatches(ownInstance, instance) || !setting.GetIndexIfOneExistsAfterThis(list, index)) {
                return false;
            }
            std::uint32_t newIndex = 0;
            // With item 1 of five deleted, a report for item 3 gets number 2 and is replaced,
            // while one for item 0 has no new number and stays untouched.
            if (!renumbering.FindNewNumber(index, newIndex)) {
                return false;
            }
            bool changed = false;
            SettingIdentifier moved = setting.CreateCopyWithNewIndexIfOneExistsAfterThis(list, newIndex, changed);
            // A move of an item to its own place yields the same identifier, and replacing the
            // report would gain nothing.
            if (!changed || moved == setting) {
                return false;
            }
            // One setting may be staged under several change kinds and so come by more than once;
            // the new identifier is the same each time, so overwriting is harmless.
            renumbered.insert_or_assign(setting, std::move(moved));
            return true;
        });
    const FeatureChangeFactoryAdapter factory(
        [&](const SettingsInstanceId&, const SettingIdentifier& setting, const FeatureChangeId&) {
            const auto found = renumbered.find(setting);
            return found != renumbered.end() ? found->second : setting;
        },
        [](const SettingsInstanceId&, const SettingIdentifier&, const FeatureChangeId& changeKind) {
            return changeKind;
        },
        [](const SettingsInstanceId& instance, const SettingIdentifier&, const FeatureChangeId&) { return instance; });
    // Change kind and instance are handed back as they were, so a replaced report differs from the
    // old one only in its setting.
    m_pFeatureChangeObserverManager->ReplaceMatchingNotifications(predicate, factory);
}

void SettingsNotificationManager::ReindexDeferredNotifications(const SettingIdentifier& list,
                                                               const ItemRenumbering& renumbering)
{
    const TvkSharedPtr<SettingIdentifier> sharedList(new SettingIdentifier(list));
    // Each kind is renumbered by itself, as the same setting may be pending under several.
    for (auto& [changeKind, pending] : m_pendingNotifications) {
        if (pending.IsEmpty()) {
            continue;
        }
        // Renumbered copies are collected apart and merged back afterwards,
        // so that a new number never meets an old one still waiting its turn.
        SetOfSettingIds renumbered;
        // If items 0 and 1 change places and both are pending, renumbering in place could turn 0
        // into 1 and merge it with the old 1, leaving one report where two are due.
        pending.ForEach(SettingsNotificationReorderer(changeKind, sharedList, &renumbering), renumbered);
        pending.InsertSettings(std::move(renumbered));
    }
}
