/*
 * Checks how SettingsNotificationManager passes on, holds, drops and renumbers reports of changed
 * settings. A report goes through a FeatureChangeObserverManager: observers of priority 0 hear it
 * during the call, the others once Deliver sends the staged bundles. While a deferral is open the
 * manager keeps reports itself; closing the outermost one stages a trigger, and the flush follows
 * when that trigger is delivered. Recorders turn what they receive into text lines in one shared
 * log, so the tests compare both content and, before Deliver sorts it, order. List deletions and
 * reorders also raise events through a separate EventObserverManager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/notifications/defersettingsnotifications.h"
#include "datamodel/notifications/eventobserversubject.h"
#include "datamodel/notifications/settingsnotificationmanager.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"
#include "datamodel/observermanager/tests/observertesting.h"

// Reaches the operations the settings tree and the data-model services use.
class SettingsNotificationManagerTestPeer {
public:
    static void Disable(SettingsNotificationManager& m) { m.DisableNotifications(); }
    static void Enable(SettingsNotificationManager& m) { m.EnableNotifications(); }
    static void Begin(SettingsNotificationManager& m) { m.BeginDeferredNotifications(); }
    static void End(SettingsNotificationManager& m) { m.EndDeferredNotifications(); }
    // Hands out the live map rather than a snapshot, so a reference kept across further reports
    // shows their effect.
    static const SettingsNotificationManager::NotificationMap& Pending(const SettingsNotificationManager& m)
    {
        return m.m_pendingNotifications;
    }
};

namespace settingsnotificationmanager_test {

using namespace observertesting;
using Peer = SettingsNotificationManagerTestPeer;

// Leaf feature number that marks the manager's send trigger. ChangeRecorder counts notifications
// carrying it and keeps them out of the log.
constexpr int kTrigger = 764;

const SettingIdentifier kS5 = Id({{5, kNone}});
const SettingIdentifier kS6 = Id({{6, kNone}});
const SettingIdentifier kFinishingsList = Id({{144, kNone}});
const SettingIdentifier kOverridesList = Id({{199, kNone}});
// Matches every setting the tests report, for any settings instance and any change kind, so one
// registration per recorder is enough.
const FeatureChangeObserverSubject kEverything(SETTINGS_ANY, Id({{1, kNone}}), FEAT_CHANGE_ANY);

// Finishing(2) is item 2 of list 144 and appears in the log as "144:2".
SettingIdentifier Finishing(int item)
{
    return Id({{144, item}});
}

// A member of a page-overrides item: the item sits on a parent list.
SettingIdentifier OverrideContrast(int item)
{
    // The item number belongs to the parent and the leaf has none: OverrideContrast(1) is logged
    // as "199:1/121".
    return Id({{199, item}, {121, kNone}});
}

// Records every feature-change notification it receives, bundles flattened,
// leaving out the manager's own send trigger.
class ChangeRecorder : public IObserver {
public:
    // The log is held by reference and must outlive the recorder. Sharing one log between
    // recorders makes the order of calls across observers visible.
    ChangeRecorder(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}

    // Accepts both a bundle and a single notification, so staged and immediate observers can use
    // the same class.
    void ProcessNotification(const INotification& notification, std::uint32_t) override
    {
        if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
            NotificationBundleIterator it = bundle->GetIterator();
            while (it.MoreNotifications()) {
                Record(it.GetNext());
            }
            return;
        }
        // A cast to a reference throws std::bad_cast on an unexpected type, where a pointer cast
        // would let it pass unrecorded.
        Record(dynamic_cast<const Notification&>(notification));
    }

    // Lets a test tell "no trigger was sent" from "a trigger came but nothing was pending"; both
    // leave the log empty.
    int triggers = 0;
    // Optional hook that runs inside the delivery, so a test can change the manager while it is
    // still flushing. Triggers do not call it.
    std::function<void()> onChange;

private:
    void Record(const Notification& notification)
    {
        // Null here only means another kind of notification, which is still logged below; the null
        // check must precede the use of the setting id.
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&notification);
        if (change != nullptr && change->GetSettingIdWithContext().GetLeafFeatureEnum() == kTrigger) {
            ++triggers;
            return;
        }
        m_log.push_back(m_name + " " + Describe(notification));
        // Runs after the line is logged, so anything the hook causes appears behind it. An empty
        // std::function would throw if called, hence the test.
        if (onChange) {
            onChange();
        }
    }

    std::string m_name;
    Log& m_log;
};

// Lets the tests copy a manager, as the settings tree does with its context.
class CopyableManager : public SettingsNotificationManager {
public:
    using SettingsNotificationManager::SettingsNotificationManager;
    // The class adds no members, so a defaulted copy does exactly what the base's copy constructor
    // does.
    CopyableManager(const CopyableManager&) = default;
    CopyableManager& operator=(const CopyableManager&) = default;
};

// Shared setup for the tests: one observer manager for changes, one for events, and a manager for
// the current settings that reports to both. No recorder is registered at the start, which matters
// because the manager counts as disabled until a change observer exists.
class SettingsNotificationManagerTest : public ::testing::Test {
protected:
    // An observer of every change, staged unless its priority is 0.
    std::unique_ptr<ChangeRecorder> Observe(const std::string& name, std::uint32_t priority,
                                            FeatureChangeObserverManager& where)
    {
        // The caller owns the recorder and must keep the result in a variable; a discarded result
        // would destroy the recorder before the first report. Registering also switches
        // notifications on, so some tests need the observer even though they never read from it.
        auto observer = std::make_unique<ChangeRecorder>(name, log);
        where.RegisterObserver(TvkSharedPtr<ObserverRef>(new ObserverRef(observer->GetObserverRef(priority))),
                               kEverything);
        return observer;
    }
    std::unique_ptr<ChangeRecorder> Observe(const std::string& name, std::uint32_t priority)
    {
        return Observe(name, priority, changes);
    }
    // The default kind is the one logged as 22003; FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED is
    // logged as 22014.
    void Report(SettingsNotificationManager& m, const SettingIdentifier& setting,
                FeatureChangeEnum kind = FEAT_CHANGE_VALUE_CHANGED)
    {
        m.ReportSettingChange(setting, kind);
    }
    // What the observers receive when the staged bundles go out, sorted:
    // a bundle's own order is not the order of the reports.
    Log Deliver()
    {
        // Discards what immediate observers logged earlier, so check the log before calling this.
        // Lines that immediate observers add during the delivery itself, as in a flush of deferred
        // reports, are part of the result.
        log.clear();
        changes.NotifyObservers();
        std::sort(log.begin(), log.end());
        return log;
    }

    Log log;
    FeatureChangeObserverManager changes{"DataModelFeatureChangeObserverManager"};
    EventObserverManager events{"DataModelEventObserverManager", true};
    // Declared after the two observer managers it is constructed with, so it is built last and
    // destroyed first.
    SettingsNotificationManager current{SETTINGS_CURRENT, changes, events};
};

// One report serves both kinds of observer: the immediate one has logged it before Deliver is
// called, the staged one has not.
TEST_F(SettingsNotificationManagerTest, ReportGoesAtOnceToImmediateObserversAndStagedToOthers)
{
    const auto staged = Observe("staged", 26001);
    const auto immediate = Observe("now", 0);

    Report(current, kS5);
    EXPECT_EQ(log, (Log{"now 23002 22003 5"}));
    EXPECT_EQ(Deliver(), (Log{"staged 23002 22003 5"}));
}

// Only the parent is completed: 199 without an item becomes 199:0, while the leaf 121 stays
// without one.
TEST_F(SettingsNotificationManagerTest, ReportedParentListsWithoutItemGetItemZero)
{
    const auto immediate = Observe("now", 0);
    Report(current, Id({{199, kNone}, {121, kNone}}));
    EXPECT_EQ(log, (Log{"now 23002 22003 199:0/121"}));
}

// Covers a single report, a set of settings and a report inside a deferral. Disabling outranks
// deferring: the report of kS6 is not even kept as pending, so enabling again brings nothing back.
TEST_F(SettingsNotificationManagerTest, ReportWhileDisabledIsDroppedNotHeld)
{
    const auto staged = Observe("staged", 26001);
    const auto immediate = Observe("now", 0);

    Peer::Disable(current);
    EXPECT_FALSE(current.AreNotificationsEnabled());
    EXPECT_TRUE(current.HelperOnly_AreNotificationsExplicitlyDisabled());
    Report(current, kS5);
    current.ReportSettingsChanged(SetOfSettingIds(), FEAT_CHANGE_VALUE_CHANGED);
    Peer::Begin(current);
    Report(current, kS6);
    Peer::End(current);
    Peer::Enable(current);

    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Deliver().empty());
    EXPECT_FALSE(current.DeferredNotificationExists(kS6, FEAT_CHANGE_VALUE_CHANGED));

    // Proves that the earlier silence came from the disable count and that one Enable was enough
    // to end it.
    Report(current, kS5);
    EXPECT_EQ(log, (Log{"now 23002 22003 5"}));
}

// Two surplus Enable calls must not build up credit. The count stays 0, 0, then goes to 1 on
// Disable; if it could reach -2, a single Disable would not switch notifications off.
TEST_F(SettingsNotificationManagerTest, EnableNeverGoesBelowZero)
{
    const auto immediate = Observe("now", 0);
    Peer::Enable(current);
    Peer::Enable(current);
    Peer::Disable(current);
    EXPECT_FALSE(current.AreNotificationsEnabled());
    Peer::Enable(current);
    EXPECT_TRUE(current.AreNotificationsEnabled());
}

TEST_F(SettingsNotificationManagerTest, WithoutObserversNothingIsSentOrHeld)
{
    // False although nobody called Disable: with no change observer registered there is nobody to
    // tell.
    EXPECT_FALSE(current.AreNotificationsEnabled());
    Report(current, kS5);
    SetOfSettingIds settings;
    settings.InsertSetting(kS6);
    current.ReportSettingsChanged(settings, FEAT_CHANGE_VALUE_CHANGED);
    // Looks into the map directly, since with no observer an unwanted pending report would
    // otherwise stay unseen.
    EXPECT_TRUE(Peer::Pending(current).empty());
}

// The deferral depth goes 1, 2, 1, 0 and only the last step releases the reports. kS5 is reported
// twice, once at depth 2 and once at depth 1, yet each observer gets it once.
TEST_F(SettingsNotificationManagerTest, NestedDeferralsSendOneNotificationPerSettingAfterTheOuterEnds)
{
    const auto staged = Observe("staged", 26001);
    const auto immediate = Observe("now", 0);

    Peer::Begin(current);
    Peer::Begin(current);
    EXPECT_TRUE(current.AreNotificationsBeingDeferred());
    Report(current, kS5);
    Report(current, kS6);
    Peer::End(current);  // inner
    Report(current, kS5);
    EXPECT_TRUE(log.empty());

    // Closing the inner scope sent no trigger: nothing is flushed yet.
    EXPECT_TRUE(Deliver().empty());
    // The recorder observes every change, so a trigger sent by the inner End would have been
    // counted in the Deliver just above.
    EXPECT_EQ(staged->triggers, 0);
    EXPECT_TRUE(current.DeferredNotificationExists(kS5, FEAT_CHANGE_VALUE_CHANGED));

    Peer::End(current);  // outer
    EXPECT_FALSE(current.AreNotificationsBeingDeferred());
    // The immediate observer appears here too: for deferred reports it hears nothing until the
    // trigger is served inside Deliver.
    EXPECT_EQ(Deliver(), (Log{"now 23002 22003 5", "now 23002 22003 6", "staged 23002 22003 5",
                              "staged 23002 22003 6"}));
    EXPECT_FALSE(current.DeferredNotificationExists(kS5, FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_TRUE(Deliver().empty());
}

// An empty deferral costs observers nothing, and a surplus End leaves the depth at zero instead of
// making it negative.
TEST_F(SettingsNotificationManagerTest, ClosingWithNothingPendingSendsNoTrigger)
{
    const auto staged = Observe("staged", 26001);
    Peer::Begin(current);
    Peer::End(current);
    Peer::End(current);  // without a matching begin: nothing
    EXPECT_TRUE(Deliver().empty());
    EXPECT_EQ(staged->triggers, 0);
    EXPECT_FALSE(current.AreNotificationsBeingDeferred());
}

// A direct report overtakes the deferred one for the same setting and kind. Without removing the
// pending kS5, the flush would send it again and "now 23002 22003 5" would turn up in the Deliver
// result as well.
TEST_F(SettingsNotificationManagerTest, ReportOutsideDeferralRemovesThePendingCopy)
{
    const auto staged = Observe("staged", 26001);
    const auto immediate = Observe("now", 0);

    Peer::Begin(current);
    Report(current, kS5);
    Report(current, kS6);
    Peer::End(current);
    Report(current, kS5);  // the trigger is staged, not yet served
    EXPECT_EQ(log, (Log{"now 23002 22003 5"}));
    EXPECT_EQ(Deliver(), (Log{"now 23002 22003 6", "staged 23002 22003 5", "staged 23002 22003 6"}));
}

// The trigger of the first scope is delivered while the second is open. It must not flush then,
// and kS5 must not be lost: it waits with kS6 for the trigger that the second End sends.
TEST_F(SettingsNotificationManagerTest, ScopeOpenedBeforeTheTriggerArrivesPostponesTheFlush)
{
    const auto staged = Observe("staged", 26001);

    Peer::Begin(current);
    Report(current, kS5);
    Peer::End(current);
    Peer::Begin(current);
    Report(current, kS6);
    EXPECT_TRUE(Deliver().empty());
    Peer::End(current);
    EXPECT_EQ(Deliver(), (Log{"staged 23002 22003 5", "staged 23002 22003 6"}));
}

// Pending settings are grouped by change kind, so kS6 held under one kind does not count as held
// under another, and each setting is flushed with the kind it was reported with.
TEST_F(SettingsNotificationManagerTest, PendingSetsAreKeptPerChangeKindAndFlushedInChangeKindOrder)
{
    const auto immediate = Observe("now", 0);
    Peer::Begin(current);
    Report(current, kS6, FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED);
    Report(current, kS5);
    Peer::End(current);
    EXPECT_TRUE(current.DeferredNotificationExists(kS6, FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED));
    EXPECT_FALSE(current.DeferredNotificationExists(kS6, FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_EQ(Deliver(), (Log{"now 23002 22003 5", "now 23002 22014 6"}));
}

TEST_F(SettingsNotificationManagerTest, DeferredNotificationExistsLooksAtExactlyOneChangeKind)
{
    // Needed although never read: without an observer the report below would be dropped instead of
    // held.
    const auto staged = Observe("staged", 26001);
    Peer::Begin(current);
    Report(current, Id({{199, kNone}, {121, kNone}}));

    EXPECT_TRUE(current.DeferredNotificationExists(OverrideContrast(0), FEAT_CHANGE_VALUE_CHANGED));
    // The lookup fills in item 0 for a parent without an item, just as reporting does, so both
    // spellings find the same entry.
    EXPECT_TRUE(current.DeferredNotificationExists(Id({{199, kNone}, {121, kNone}}), FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_FALSE(current.DeferredNotificationExists(OverrideContrast(1), FEAT_CHANGE_VALUE_CHANGED));
    // FEAT_CHANGE_ANY is no wildcard in this lookup, unlike in RevokeNotificationsForSettings.
    EXPECT_FALSE(current.DeferredNotificationExists(OverrideContrast(0), FEAT_CHANGE_ANY));
    EXPECT_FALSE(current.DeferredNotificationExists(OverrideContrast(0), FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED));
    Peer::End(current);
}

// A change kind to revoke for kS5, and whether its value-changed and its parent-specified report
// should survive that.
struct RevokeCase {
    FeatureChangeEnum revoked;
    bool valueChangeLeft;
    bool parentSpecifiedLeft;
};

// Found by googletest through argument-dependent lookup, so it must stay in the namespace of
// RevokeCase; it makes a failing case readable.
void PrintTo(const RevokeCase& c, std::ostream* os)
{
    *os << "revoke " << c.revoked;
}

class RevokeTest : public SettingsNotificationManagerTest, public ::testing::WithParamInterface<RevokeCase> {};

// Revokes while the deferral is open, so the reports are still in the manager's own map. kS5 is
// held under two kinds to show which one goes; kS6 must stay because it is not in the revoked set.
TEST_P(RevokeTest, PendingReportsOfMatchingChangeKindsAreWithdrawn)
{
    const RevokeCase& c = GetParam();
    const auto staged = Observe("staged", 26001);
    Peer::Begin(current);
    Report(current, kS5);
    Report(current, kS5, FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED);
    Report(current, kS6);

    SetOfSettingIds revoked;
    revoked.InsertSetting(kS5);
    current.RevokeNotificationsForSettings(revoked, c.revoked);

    EXPECT_EQ(current.DeferredNotificationExists(kS5, FEAT_CHANGE_VALUE_CHANGED), c.valueChangeLeft);
    EXPECT_EQ(current.DeferredNotificationExists(kS5, FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED), c.parentSpecifiedLeft);
    EXPECT_TRUE(current.DeferredNotificationExists(kS6, FEAT_CHANGE_VALUE_CHANGED));
    Peer::End(current);
}

// Same cases without a deferral: the reports have already been handed to the observer manager, so
// the revocation has to reach the staged bundles there.
TEST_P(RevokeTest, StagedReportsOfMatchingChangeKindsAreWithdrawn)
{
    const RevokeCase& c = GetParam();
    const auto staged = Observe("staged", 26001);
    Report(current, kS5);
    Report(current, kS5, FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED);
    Report(current, kS6);

    SetOfSettingIds revoked;
    revoked.InsertSetting(kS5);
    current.RevokeNotificationsForSettings(revoked, c.revoked);

    Log expected;
    // Builds what should survive. Revoking FEAT_CHANGE_VALUE_CHANGED, for example, leaves "22003
    // 6" and "22014 5".
    if (c.valueChangeLeft) {
        expected.push_back("staged 23002 22003 5");
    }
    expected.push_back("staged 23002 22003 6");
    if (c.parentSpecifiedLeft) {
        expected.push_back("staged 23002 22014 5");
    }
    // Deliver returns sorted lines, so the expectation has to be sorted the same way.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Deliver(), expected);
}

// Tries both wildcard kinds and both concrete ones. A wildcard covers several pending kinds at
// once; a concrete kind must leave the other one alone.
INSTANTIATE_TEST_SUITE_P(ChangeKinds, RevokeTest,
                         ::testing::Values(RevokeCase{FEAT_CHANGE_ANY, false, false},
                                           RevokeCase{FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED, false, true},
                                           RevokeCase{FEAT_CHANGE_VALUE_CHANGED, false, true},
                                           RevokeCase{FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED, true, false}));

// ---- List items ----

// The finishings items a staged observer ends up with, as "144:i" texts.
std::vector<std::string> FinishingTexts(const std::vector<int>& items)
{
    // Keeps the given order, so pass the items ascending to match the sorted result of Deliver.
    // That works for single digits only: as text, "144:10" sorts before "144:2".
    std::vector<std::string> texts;
    for (const int item : items) {
        texts.push_back("staged 23002 22003 144:" + std::to_string(item));
    }
    return texts;
}

// Keeps order and duplicates, which lets a case pass deleted items unsorted, such as {3, 1}.
std::vector<ListOfValuesItemId> Items(const std::vector<int>& indexes)
{
    std::vector<ListOfValuesItemId> items;
    for (const int index : indexes) {
        items.emplace_back(static_cast<std::uint32_t>(index));
    }
    return items;
}

// Item numbers as reported before the deletion, the items deleted, and the numbers the reports
// should carry afterwards. A surviving item drops by the number of deleted items below it: with 1
// and 3 deleted, 5 becomes 3 and 2 becomes 1, while 0 stays.
struct DeletionCase {
    std::vector<int> reported;
    std::vector<int> deleted;
    std::vector<int> expected;
};

void PrintTo(const DeletionCase& c, std::ostream* os)
{
    *os << "reported " << ::testing::PrintToString(c.reported) << " deleted " << ::testing::PrintToString(c.deleted);
}

class DeletionTest : public SettingsNotificationManagerTest, public ::testing::WithParamInterface<DeletionCase> {
protected:
    // Whether these reports end up staged or pending depends on the caller having opened a
    // deferral first.
    void ReportAll()
    {
        for (const int item : GetParam().reported) {
            Report(current, Finishing(item));
        }
    }
    // The last argument is the length of the list before the deletion, so each case must use items
    // 0 to 5.
    void Delete() { current.UpdateListOfValuesNotificationsDueToDeletedItems(kFinishingsList, Items(GetParam().deleted), 6); }
};

// No deferral is open, so the renumbering has to replace reports that already wait in staged
// bundles.
TEST_P(DeletionTest, StagedReportsFollowTheItems)
{
    const auto staged = Observe("staged", 26001);
    ReportAll();
    Delete();
    EXPECT_EQ(Deliver(), FinishingTexts(GetParam().expected));
}

// The same cases must give the same result when the reports are still held by the manager during
// the deletion.
TEST_P(DeletionTest, PendingReportsFollowTheItems)
{
    const auto staged = Observe("staged", 26001);
    Peer::Begin(current);
    ReportAll();
    Delete();
    Peer::End(current);
    EXPECT_EQ(Deliver(), FinishingTexts(GetParam().expected));
}

// Six items, items 1 and 3 deleted: 2, 4 and 5 become 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(SixItems, DeletionTest,
                         ::testing::Values(DeletionCase{{0, 1, 2, 3, 4, 5}, {1, 3}, {0, 1, 2, 3}},
                                           DeletionCase{{2, 4, 5}, {1, 3}, {1, 2, 3}},
                                           DeletionCase{{0, 1, 3}, {3, 1}, {0}},
                                           DeletionCase{{5}, {1, 3}, {3}},
                                           DeletionCase{{0, 2}, {4}, {0, 2}},
                                           DeletionCase{{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, {}}));

// Mixes staged and pending reports of members below the items. Staged 1 is deleted and 2 becomes
// 1; pending 3 is deleted and 5 becomes 3.
TEST_F(SettingsNotificationManagerTest, DeletionRenumbersMembersOfItemsOnAParentList)
{
    const auto staged = Observe("staged", 26001);
    Report(current, OverrideContrast(1));
    Report(current, OverrideContrast(2));
    Peer::Begin(current);
    Report(current, OverrideContrast(5));
    Report(current, OverrideContrast(3));
    current.UpdateListOfValuesNotificationsDueToDeletedItems(kOverridesList, Items({1, 3}), 6);
    EXPECT_FALSE(current.DeferredNotificationExists(OverrideContrast(5), FEAT_CHANGE_VALUE_CHANGED));
    // This entry is the former item 5 under its new number; the report made for the old item 3 is
    // gone.
    EXPECT_TRUE(current.DeferredNotificationExists(OverrideContrast(3), FEAT_CHANGE_VALUE_CHANGED));
    Peer::End(current);
    EXPECT_EQ(Deliver(), (Log{"staged 23002 22003 199:1/121", "staged 23002 22003 199:3/121"}));
}

// Reports of list 144 vanish from both the staged bundles and the pending map, while kS5 and kS6,
// one in each place, survive.
TEST_F(SettingsNotificationManagerTest, DeletingAllItemsDropsEveryReportOfTheListOnly)
{
    const auto staged = Observe("staged", 26001);
    Report(current, Finishing(0));
    Report(current, Finishing(2));
    Report(current, kS5);
    Peer::Begin(current);
    Report(current, Finishing(1));
    Report(current, kS6);
    current.UpdateListOfValuesNotificationsDueToAllItemsDeleted(kFinishingsList, 3);
    EXPECT_FALSE(current.DeferredNotificationExists(Finishing(1), FEAT_CHANGE_VALUE_CHANGED));
    Peer::End(current);
    EXPECT_EQ(Deliver(), (Log{"staged 23002 22003 5", "staged 23002 22003 6"}));
}

// Both managers stage into the same observer manager, so renumbering must match the settings
// instance as well as the list. Only the current item 2 becomes 1; the default settings, logged as
// 23003, keep 1 and 2.
TEST_F(SettingsNotificationManagerTest, ReportsOfOtherInstancesAreNotRenumbered)
{
    const auto staged = Observe("staged", 26001);
    SettingsNotificationManager defaults(SETTINGS_DEFAULT, changes, events);
    Report(defaults, Finishing(1));
    Report(defaults, Finishing(2));
    Report(current, Finishing(2));
    current.UpdateListOfValuesNotificationsDueToDeletedItems(kFinishingsList, Items({1}), 3);
    EXPECT_EQ(Deliver(), (Log{"staged 23002 22003 144:1", "staged 23003 22003 144:1", "staged 23003 22003 144:2"}));
}

// Records the list-item events with what their parameter points at.
class ListEventRecorder : public IObserver {
public:
    explicit ListEventRecorder(Log& log) : m_log(log) {}

    void ProcessNotification(const INotification& notification, std::uint32_t) override
    {
        // Writes a line such as "E21066@144 1 3" for a deletion or "E21067@144 0>2 2>0" for a
        // reorder. The event parameter is an untyped pointer, so the event id decides how to read
        // it. Register this recorder for these two events only; any other would be read as a list
        // of moves.
        const auto& event = dynamic_cast<const EventWithFeatureNotification&>(notification);
        std::string text = Describe(static_cast<const Notification&>(event));
        if (event.GetEventId().GetEventEnum() == EVENT_SETTINGS_LIST_ITEMS_DELETED) {
            for (const ListOfValuesItemId& item : *static_cast<std::vector<ListOfValuesItemId>*>(event.GetParam())) {
                text += " " + std::to_string(item.GetItemIndex());
            }
        } else {
            for (const auto& [from, to] :
                 *static_cast<SettingsNotificationManager::ItemMoves*>(event.GetParam())) {
                text += " " + std::to_string(from.GetItemIndex()) + ">" + std::to_string(to.GetItemIndex());
            }
        }
        m_log.push_back(text);
    }

private:
    Log& m_log;
};

class ListEventTest : public SettingsNotificationManagerTest {
protected:
    // Both registrations use priority 0, so events are logged during the call that raises them,
    // without a Deliver.
    ListEventTest()
    {
        events.RegisterObserver(Ref(), EventObserverSubject(EVENT_SETTINGS_LIST_ITEMS_DELETED));
        events.RegisterObserver(Ref(), EventObserverSubject(EVENT_SETTINGS_LIST_ITEMS_REORDERED));
    }
    TvkSharedPtr<ObserverRef> Ref() const { return TvkSharedPtr<ObserverRef>(new ObserverRef(listEvents.GetObserverRef(0))); }

    // Writes to the same log as the change recorders, so a test can see whether an event came
    // before or after a change report.
    ListEventRecorder listEvents{log};
};

// With no change observer registered, notifications count as off, yet deleting particular items is
// still announced. The second call deletes nothing and adds no line.
TEST_F(ListEventTest, DeletionInTheCurrentSettingsIsAnnouncedEvenWhenNotificationsAreOff)
{
    current.UpdateListOfValuesNotificationsDueToDeletedItems(kFinishingsList, Items({1, 3}), 6);
    current.UpdateListOfValuesNotificationsDueToDeletedItems(kFinishingsList, Items({}), 6);
    EXPECT_EQ(log, (Log{"E21066@144 1 3"}));

    // Without enabled notifications, deleting all items announces nothing.
    log.clear();
    current.UpdateListOfValuesNotificationsDueToAllItemsDeleted(kFinishingsList, 2);
    EXPECT_TRUE(log.empty());
    // Registering an observer is what turns notifications on. The same call then lists each index
    // itself: a length of 2 gives "0 1".
    const auto staged = Observe("staged", 26001);
    current.UpdateListOfValuesNotificationsDueToAllItemsDeleted(kFinishingsList, 2);
    EXPECT_EQ(log, (Log{"E21066@144 0 1"}));
}

// Only the event is left out for the default settings. The report of item 1 is still dropped and
// item 2 still becomes 1.
TEST_F(ListEventTest, DeletionInTheDefaultSettingsIsNotAnnouncedButStillRenumbers)
{
    const auto staged = Observe("staged", 26001);
    SettingsNotificationManager defaults(SETTINGS_DEFAULT, changes, events);
    Report(defaults, Finishing(1));
    Report(defaults, Finishing(2));
    defaults.UpdateListOfValuesNotificationsDueToDeletedItems(kFinishingsList, Items({1}), 3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Deliver(), (Log{"staged 23003 22003 144:1"}));
}

// An id that carries a capability type names the same list, but neither deleting from it nor
// reordering it raises an event.
TEST_F(ListEventTest, CapabilityListsAreNotAnnounced)
{
    const SettingIdentifier capability(kFinishingsList, CAPTYPE_SUPPORTED_VALUES);
    current.UpdateListOfValuesNotificationsDueToDeletedItems(capability, Items({0}), 1);
    current.UpdateListOfValuesNotificationsDueToReorderedItems(capability, {{ListOfValuesItemId(0), ListOfValuesItemId(1)}});
    EXPECT_TRUE(log.empty());
}

// Item 0 of list 144 is staged and item 2 of list 199 is pending, so one swap applied to both
// lists exercises both stores.
TEST_F(ListEventTest, SwappingItemsAnnouncesFirstThenExchangesTheNumbers)
{
    const auto immediate = Observe("now", 0);
    const auto staged = Observe("staged", 26001);
    Report(current, Finishing(0));
    Report(current, Finishing(1));
    Peer::Begin(current);
    Report(current, OverrideContrast(2));
    // Removes what the immediate observer logged for the two reports above, so the next check
    // starts with the events.
    log.clear();

    // A swap needs both directions. They apply to the original numbers at once; carried out one
    // after the other, item 0 would go to 2 and straight back to 0.
    const SettingsNotificationManager::ItemMoves swap{{ListOfValuesItemId(0), ListOfValuesItemId(2)},
                                                      {ListOfValuesItemId(2), ListOfValuesItemId(0)}};
    current.UpdateListOfValuesNotificationsDueToReorderedItems(kFinishingsList, swap);
    current.UpdateListOfValuesNotificationsDueToReorderedItems(kOverridesList, swap);
    // Staged replacements reach immediate observers at once, after the event.
    EXPECT_EQ(log, (Log{"E21067@144 0>2 2>0", "now 23002 22003 144:2", "E21067@199 0>2 2>0"}));
    // The pending report is renumbered silently; the immediate observer hears of 199:0 only in the
    // flush below.
    EXPECT_TRUE(current.DeferredNotificationExists(OverrideContrast(0), FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_FALSE(current.DeferredNotificationExists(OverrideContrast(2), FEAT_CHANGE_VALUE_CHANGED));
    Peer::End(current);

    EXPECT_EQ(Deliver(), (Log{"now 23002 22003 199:0/121", "staged 23002 22003 144:1", "staged 23002 22003 144:2",
                              "staged 23002 22003 199:0/121"}));
}

// The event passes on both moves as given, but renumbering takes the first match, so the report of
// item 0 ends at 2 and not at 1.
TEST_F(ListEventTest, ForARepeatedFirstIndexTheFirstMoveCounts)
{
    const auto staged = Observe("staged", 26001);
    Report(current, Finishing(0));
    log.clear();
    current.UpdateListOfValuesNotificationsDueToReorderedItems(
        kFinishingsList, {{ListOfValuesItemId(0), ListOfValuesItemId(2)}, {ListOfValuesItemId(0), ListOfValuesItemId(1)}});
    // A reorder with no moves is still announced, as "E21067@144" alone, whereas a deletion of no
    // items is not.
    current.UpdateListOfValuesNotificationsDueToReorderedItems(kFinishingsList, {});
    EXPECT_EQ(log, (Log{"E21067@144 0>2 0>1", "E21067@144"}));
    EXPECT_EQ(Deliver(), (Log{"staged 23002 22003 144:2"}));
}

// ---- Observer managers, copies and scopes ----

TEST_F(SettingsNotificationManagerTest, SwitchingObserverManagersDropsPendingReportsAndRegistersAnew)
{
    FeatureChangeObserverManager other("FeatureChangeObserverManagerForUpgrades");
    const auto staged = Observe("staged", 26001);
    const auto upgrades = Observe("upgrades", 26001, other);

    Peer::Begin(current);
    Report(current, kS5);
    current.SetObserverManagerToUse(other);
    EXPECT_FALSE(current.DeferredNotificationExists(kS5, FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_TRUE(current.AreNotificationsBeingDeferred());
    Peer::End(current);

    // A second round shows that the manager now listens for its trigger on the new observer
    // manager: kS6 arrives through other, and the old one delivers nothing.
    Peer::Begin(current);
    Report(current, kS6);
    Peer::End(current);
    EXPECT_TRUE(Deliver().empty());
    other.NotifyObservers();
    EXPECT_EQ(log, (Log{"upgrades 23002 22003 6"}));
}

// The switch happens from inside the flush, as soon as the first report is logged. The flush must
// stop there: the set of the second change kind is discarded instead of being sent on.
TEST_F(SettingsNotificationManagerTest, SwitchingObserverManagersDuringAFlushEndsIt)
{
    FeatureChangeObserverManager other("FeatureChangeObserverManagerForUpgrades");
    const auto immediate = Observe("now", 0);
    immediate->onChange = [&] { current.SetObserverManagerToUse(other); };

    Peer::Begin(current);
    Report(current, kS5);
    Report(current, kS6, FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED);
    Peer::End(current);
    EXPECT_EQ(Deliver(), (Log{"now 23002 22003 5"}));
    EXPECT_FALSE(current.DeferredNotificationExists(kS6, FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED));
}

// The original has already been through a deferral when it is copied. The copy must hold reports
// in its own map and answer its own trigger, otherwise its deferred kS5 would never arrive.
TEST_F(SettingsNotificationManagerTest, ACopyFlushesItsOwnDeferredReports)
{
    const auto staged = Observe("staged", 26001);
    CopyableManager original(SETTINGS_CURRENT, changes, events);
    Peer::Begin(original);
    Peer::End(original);

    CopyableManager copy(original);
    Peer::Begin(copy);
    Report(copy, kS5);
    EXPECT_FALSE(original.DeferredNotificationExists(kS5, FEAT_CHANGE_VALUE_CHANGED));
    Peer::End(copy);
    EXPECT_EQ(Deliver(), (Log{"staged 23002 22003 5"}));

    CopyableManager assigned(SETTINGS_DEFAULT, changes, events);
    Peer::Begin(assigned);
    Peer::End(assigned);
    // Assignment takes over the settings instance too, so kS6 is logged under 23002 even though
    // this manager was built for the default settings. Deferring must still work on it afterwards.
    assigned = original;
    EXPECT_EQ(assigned.GetSettingsInstanceId(), SettingsInstanceId(SETTINGS_CURRENT));
    Peer::Begin(assigned);
    Report(assigned, kS6);
    Peer::End(assigned);
    EXPECT_EQ(Deliver(), (Log{"staged 23002 22003 6"}));
}

// Copying takes none of the running state: the original is disabled, deferring and holding kS5,
// while the copy begins with zero counts and an empty map. The original keeps its own pending
// report.
TEST_F(SettingsNotificationManagerTest, CopiesStartWithoutPendingReportsOrCounts)
{
    const auto staged = Observe("staged", 26001);
    CopyableManager original(SETTINGS_CURRENT, changes, events);
    Peer::Disable(original);
    Peer::Enable(original);
    Peer::Begin(original);
    Report(original, kS5);
    // Has to come after the report, because a report made while disabled would be dropped and
    // leave nothing pending to test with.
    Peer::Disable(original);

    const CopyableManager copy(original);
    EXPECT_FALSE(copy.AreNotificationsBeingDeferred());
    EXPECT_FALSE(copy.HelperOnly_AreNotificationsExplicitlyDisabled());
    EXPECT_FALSE(copy.DeferredNotificationExists(kS5, FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_TRUE(original.DeferredNotificationExists(kS5, FEAT_CHANGE_VALUE_CHANGED));
    Peer::Enable(original);
    Peer::End(original);
}

// The begin and end calls are tied to the lifetime of the scope objects. They nest like explicit
// calls, so the end of inner releases nothing and the end of outer does.
TEST_F(SettingsNotificationManagerTest, DeferScopeClosesItsDeferralWhenItEnds)
{
    const auto staged = Observe("staged", 26001);
    {
        // The object needs a name: an unnamed temporary would be destroyed at the end of the
        // statement and close the deferral at once.
        const DeferSettingsNotifications outer(current);
        {
            const DeferSettingsNotifications inner(current);
            Report(current, kS5);
        }
        EXPECT_TRUE(current.AreNotificationsBeingDeferred());
        EXPECT_TRUE(Deliver().empty());
    }
    EXPECT_FALSE(current.AreNotificationsBeingDeferred());
    EXPECT_EQ(Deliver(), (Log{"staged 23002 22003 5"}));
}

}  // namespace settingsnotificationmanager_test
