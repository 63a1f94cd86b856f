/*
 * Exercises the observer manager by registering recording observers, sending notifications and
 * comparing one shared log with the exact deliveries expected. A feature change subject joins a
 * settings instance, a setting path and a kind of change; a send serves the exact subject's
 * registrations first, then the matching wildcard ones. Callbacks hooked into the observers run in
 * the middle of a walk, which is how nested sends, late registrations, removals, destruction and
 * exceptions are provoked. A removal made during a send stops further delivery at once but leaves
 * the registry when the send ends, so the moment at which HasObservers is read matters. The last
 * tests cover the operators that expand one request into many concrete subjects and undo it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "datamodel/observermanager/basefeaturechangeregistrationoperator.h"
#include "datamodel/observermanager/observermanager.h"
#include "observertesting.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/throwexception.h"

namespace observermanager_test {

using namespace observertesting;

// An identifier is a path of pairs, each a feature number and an item number, with kNone where no
// item is meant. In the log {5, kNone} shows as "5", {7, 2} as "7:2" and the path 7 then 5 as
// "7/5". Feature number 1 plays the wildcard in the registrations below, so 5 and 6 are ordinary
// concrete features.
const SettingIdentifier kS5 = Id({{5, kNone}});
const SettingIdentifier kS6 = Id({{6, kNone}});

FeatureChangeObserverSubject Subject(SettingsEnum instance, const SettingIdentifier& setting, FeatureChangeEnum kind)
{
    return FeatureChangeObserverSubject(instance, setting, kind);
}

// Takes the subject from the notification itself, so content and matching agree. A test that needs
// the two to drift apart has to call SendNotification directly with a subject of its own, as
// ObserversReceiveTheirOwnCopy does.
void Send(ObserverManager& manager, const FeatureChangeNotification& notification)
{
    manager.SendNotification(notification, notification.GetObserverSubject());
}

// Raises the library's own kind of exception, which the manager handles differently from the
// standard ones: it is swallowed and costs the observer its registration, whereas a std::exception
// reaches the sender.
[[noreturn]] void ThrowTavik()
{
    ThrowTavikException<ExceptionApplicationFailure>("datamodel/observermanager/tests/observermanager_test", 1,
                                                     "Observer::ProcessNotification");
}

// ---- Matching and order ----

TEST(ObserverManager, ExactRegistrationsFirstThenMatchingWildcards)
{
    // The second constructor argument picks the look-up method. Both methods have to give the same
    // deliveries in the same order, so the whole body runs once for each with a fresh log, manager
    // and observers.
    for (const bool hashed : {true, false}) {
        SCOPED_TRACE(hashed ? "hashed look-up" : "linear look-up");
        Log log;
        ObserverManager manager("DataModelEventObserverManager", hashed);
        RecordingObserver a("a", log);
        RecordingObserver b("b", log);
        RecordingObserver c("c", log);
        EXPECT_FALSE(manager.HasObservers());

        const auto exact = Subject(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED);
        // The number given to Ref is the priority, and it decides the order inside one subject.
        // Observer a registers first with 26005 and b second with 26001, yet b is served first, so
        // registration order must not matter here.
        manager.RegisterObserver(a.Ref(26005), exact);
        manager.RegisterObserver(b.Ref(26001), exact);
        manager.RegisterObserver(b.Ref(26001), exact);  // twice changes nothing
        manager.RegisterObserver(c.Ref(26012), Subject(SETTINGS_ANY, kS5, FEAT_CHANGE_VALUE_CHANGED));
        manager.RegisterObserver(c.Ref(26012), Subject(SETTINGS_CURRENT, Id({{1, kNone}}), FEAT_CHANGE_ANY));
        // These two registrations of a must stay silent in the first send: one differs in the
        // instance, the other in the setting. The first of them is what answers the STATE_CHANGED
        // send at the end of the loop.
        manager.RegisterObserver(a.Ref(26005), Subject(SETTINGS_DEFAULT, kS5, FEAT_CHANGE_ANY));
        manager.RegisterObserver(a.Ref(26005), Subject(SETTINGS_CURRENT, kS6, FEAT_CHANGE_VALUE_CHANGED));
        EXPECT_TRUE(manager.HasObservers());

        // A plain manager delivers every priority at once; the exact match in
        // observer order, then each matching wildcard registration.
        Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
        // Asserted rather than expected, because the indexing below would run past the end of a
        // shorter log. An entry reads observer, instance, kind, setting, so "b 23002 22003 5" is b
        // served with SETTINGS_CURRENT, VALUE_CHANGED and setting 5. Four entries also show that
        // b's double registration yields one delivery, while c, registered under two matching
        // subjects, gets two.
        ASSERT_EQ(log.size(), 4u);
        EXPECT_EQ(log[0], "b 23002 22003 5");
        EXPECT_EQ(log[1], "a 23002 22003 5");
        EXPECT_EQ(log[2], "c 23002 22003 5");
        EXPECT_EQ(log[3], "c 23002 22003 5");

        // Wildcards on the sent side are not expanded.
        log.clear();
        Send(manager, Change(SETTINGS_ANY, kS5, FEAT_CHANGE_VALUE_CHANGED));
        // The sent SETTINGS_ANY (23001) meets c's registration for that same instance. It does not
        // reach a and b, who registered for SETTINGS_CURRENT, nor c's other registration, which
        // names SETTINGS_CURRENT too.
        EXPECT_EQ(log, (Log{"c 23001 22003 5"}));

        log.clear();
        Send(manager, Change(SETTINGS_DEFAULT, kS5, FEAT_CHANGE_STATE_CHANGED));
        // A wildcard in the kind alone is enough to match: a registered setting 5 of
        // SETTINGS_DEFAULT with FEAT_CHANGE_ANY, so kind 22002 reaches it. The other registrations
        // for setting 5 ask for VALUE_CHANGED or another instance.
        EXPECT_EQ(log, (Log{"a 23003 22002 5"}));
    }
}

TEST(ObserverManager, EventsAndTheEventWildcard)
{
    Log log;
    EventObserverManager manager("DataModelEventObserverManager", true);
    RecordingObserver any("any", log);
    RecordingObserver add("add", log);
    // The wildcard observer is registered first and with the same priority as the exact one, so
    // neither registration order nor priority can explain why add precedes any in the log.
    manager.RegisterObserverWithPriority(any, EventObserverSubject(EVENT_ANY), 26023);
    manager.RegisterObserverWithPriority(add, EventObserverSubject(EVENT_DRIVER_UI_ADD), 26023);

    manager.SendEventNotification(EventNotification(EVENT_DRIVER_UI_ADD));
    manager.SendEventNotification(EventNotification(EVENT_DRIVER_UI_MAIN_OK));
    // A notification that carries a feature besides the event is still matched by its event alone,
    // so both observers receive it. The log marks it with the feature behind an @, as in
    // "E21007@5".
    manager.SendEventNotification(EventWithFeatureNotification(EVENT_DRIVER_UI_ADD, kS5, nullptr));
    EXPECT_EQ(log, (Log{"add E21007", "any E21007", "any E21002", "add E21007@5", "any E21007@5"}));

    log.clear();
    manager.UnregisterObserverWithPriority(add, EventObserverSubject(EVENT_DRIVER_UI_ADD), 26023);
    // Another priority is another registration: nothing to remove.
    manager.UnregisterObserverWithPriority(any, EventObserverSubject(EVENT_ANY), 26022);
    manager.SendEventNotification(EventNotification(EVENT_DRIVER_UI_ADD));
    EXPECT_EQ(log, (Log{"any E21007"}));
    manager.UnregisterObserverWithPriority(any, EventObserverSubject(EVENT_ANY), 26023);
    EXPECT_FALSE(manager.HasObservers());
}

TEST(ObserverManager, ObserversReceiveTheirOwnCopy)
{
    Log log;
    ObserverManager manager("m", true);
    RecordingObserver a("a", log);
    RecordingObserver b("b", log);
    const auto subject = Subject(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED);
    FeatureChangeNotification sent = Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED);
    // The first observer changes what the sender holds while it is served:
    // its own copy keeps what was sent, and the next registration is served
    // a copy of its own, made when its turn comes.
    bool deliveredTheSendersObject = false;
    std::string afterTheChange;
    // The callback overwrites the object the sender passed in and then describes its own argument.
    // Were the argument a reference to that object, afterTheChange would read setting 6 instead of
    // 5.
    a.onDelivery = [&](const INotification& n) {
        deliveredTheSendersObject = deliveredTheSendersObject || &n == &sent;
        sent = Change(SETTINGS_CURRENT, kS6, FEAT_CHANGE_VALUE_CHANGED);
        afterTheChange = Describe(n);
    };
    b.onDelivery = [&](const INotification& n) {
        deliveredTheSendersObject = deliveredTheSendersObject || &n == &sent;
    };
    manager.RegisterObserver(a.Ref(26001), subject);
    manager.RegisterObserver(b.Ref(26001), Subject(SETTINGS_ANY, kS5, FEAT_CHANGE_VALUE_CHANGED));
    // The subject is passed separately and is not touched by the callback, so matching goes on
    // with setting 5 although the sent object has meanwhile become setting 6. That is why b,
    // registered for setting 5, is served and logs "b 23002 22003 6".
    manager.SendNotification(sent, subject);
    EXPECT_FALSE(deliveredTheSendersObject);
    EXPECT_EQ(afterTheChange, "23002 22003 5");
    // The observers sit under different subjects, one exact and one wildcard. Each subject gets
    // its copy when its turn comes, so a's copy predates the change and b's follows it.
    EXPECT_EQ(log, (Log{"a 23002 22003 5", "b 23002 22003 6"}));
}

// ---- Re-entrant use ----

TEST(ObserverManager, ObserverThatUnregistersItselfDuringDelivery)
{
    Log log;
    ObserverManager manager("m", true);
    RecordingObserver a("a", log);
    RecordingObserver b("b", log);
    const auto subject = Subject(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED);
    const auto notification = Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED);
    bool observersWhileDelivering = false;
    // Unregistering has to come before the nested send. Since the removal counts at once, the
    // nested walk skips a; if it did not, a would be called again from inside its own callback and
    // the recursion would not end.
    a.onDelivery = [&](const INotification&) {
        manager.UnregisterObserver(a.Ref(26001), subject);
        // A nested send no longer reaches it; the other observer is served.
        Send(manager, notification);
    };
    manager.RegisterObserver(a.Ref(26001), subject);
    manager.RegisterObserver(b.Ref(26002), subject);
    Send(manager, notification);
    // The entry is logged before the callback runs, so a comes first. The first b belongs to the
    // nested send, the second to the outer walk, which carries on after a returns.
    EXPECT_EQ(log, (Log{"a 23002 22003 5", "b 23002 22003 5", "b 23002 22003 5"}));

    log.clear();
    Send(manager, notification);
    EXPECT_EQ(log, (Log{"b 23002 22003 5"}));

    // The last observer leaves the registry only when the send returns.
    b.onDelivery = [&](const INotification&) {
        manager.UnregisterObserver(b.Ref(26002), subject);
        observersWhileDelivering = manager.HasObservers();
    };
    Send(manager, notification);
    EXPECT_TRUE(observersWhileDelivering);
    EXPECT_FALSE(manager.HasObservers());
}

TEST(ObserverManager, NestedSendIsServedCompletelyBeforeTheOuterWalkGoesOn)
{
    Log log;
    ObserverManager manager("m", true);
    RecordingObserver a("a", log);
    RecordingObserver b("b", log);
    RecordingObserver c("c", log);
    manager.RegisterObserver(a.Ref(26001), Subject(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    manager.RegisterObserver(b.Ref(26002), Subject(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    manager.RegisterObserver(a.Ref(26001), Subject(SETTINGS_CURRENT, kS6, FEAT_CHANGE_VALUE_CHANGED));
    manager.RegisterObserver(c.Ref(26003), Subject(SETTINGS_ANY, kS6, FEAT_CHANGE_VALUE_CHANGED));
    // The check on the description limits the nested send to the delivery of setting 5. The nested
    // send serves a again, this time with setting 6, and without the check that delivery would
    // start yet another send.
    a.onDelivery = [&](const INotification& n) {
        if (Describe(n) == "23002 22003 5") {
            Send(manager, Change(SETTINGS_CURRENT, kS6, FEAT_CHANGE_VALUE_CHANGED));
        }
    };
    Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    // The outer walk stops at a, the nested send for setting 6 runs through its exact observer a
    // and then its wildcard observer c, and only after that does the outer walk reach b, although
    // b's priority would have put it right behind a.
    EXPECT_EQ(log, (Log{"a 23002 22003 5", "a 23002 22003 6", "c 23002 22003 6", "b 23002 22003 5"}));
}

TEST(ObserverManager, RegistrationDuringDeliveryTakesEffectAtOnce)
{
    Log log;
    ObserverManager manager("m", true);
    RecordingObserver a("a", log);
    RecordingObserver late("late", log);
    RecordingObserver early("early", log);
    const auto subject = Subject(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED);
    // Observer a stands at 26005 in the walk. Priority 26010 lies ahead of the walk's position and
    // is still met, while 26001 lies before it and has been passed. The third registration uses a
    // wildcard subject, and the wildcards are visited after the exact subject, so it is met as
    // well.
    a.onDelivery = [&](const INotification&) {
        manager.RegisterObserver(late.Ref(26010), subject);   // behind the walk: served in it
        manager.RegisterObserver(early.Ref(26001), subject);  // before it: served next time
        manager.RegisterObserver(late.Ref(26010), Subject(SETTINGS_CURRENT, Id({{1, kNone}}), FEAT_CHANGE_ANY));
    };
    manager.RegisterObserver(a.Ref(26005), subject);
    Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    // The two entries of late come from its exact and its wildcard registration. The missing early
    // shows that the walk does not start over when something is inserted before its position.
    EXPECT_EQ(log, (Log{"a 23002 22003 5", "late 23002 22003 5", "late 23002 22003 5"}));
}

// Exact and wildcard registrations of every shape a path can end in (a
// concrete feature, a wildcard feature, an item, a wildcard before a
// concrete leaf), with registrations made during the first delivery: the
// order every observer is served in, send after send, pinned whole.
TEST(ObserverManager, DeliveryOrderOverMixedRegistrationsStaysAsRecorded)
{
    // One send and the log it must produce. The rows share one manager and build on each other:
    // the registrations made while the first row is delivered stay in force for the rows after it,
    // so reordering rows changes the expected logs.
    struct Sent {
        SettingsEnum instance;
        SettingIdentifier setting;
        FeatureChangeEnum kind;
        Log expected;
    };
    const SettingIdentifier item72 = Id({{7, 2}});
    const SettingIdentifier leaf7x5 = Id({{7, kNone}, {5, kNone}});
    const SettingIdentifier leaf7x8 = Id({{7, kNone}, {8, kNone}});
    // The first two rows send the same thing. In the first, a's callback registers j exactly with
    // priority 26000, before a's own 26005, so that delivery is missed; the wildcard registrations
    // of h and j come later in the walk and are served. In the second row j therefore leads as an
    // exact match and closes the list again as a wildcard one.
    const std::vector<Sent> sends = {
        {SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED,
         {"a 23002 22003 5", "h 23002 22003 5", "b 23002 22003 5", "d 23002 22003 5", "c 23002 22003 5",
          "j 23002 22003 5"}},
        {SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED,
         {"j 23002 22003 5", "a 23002 22003 5", "h 23002 22003 5", "b 23002 22003 5", "d 23002 22003 5",
          "c 23002 22003 5", "j 23002 22003 5"}},
        {SETTINGS_DEFAULT, kS5, FEAT_CHANGE_STATE_CHANGED, {"h 23003 22002 5"}},
        {SETTINGS_CURRENT, kS6, FEAT_CHANGE_VALUE_CHANGED,
         {"f 23002 22003 6", "i 23002 22003 6", "c 23002 22003 6", "j 23002 22003 6"}},
        {SETTINGS_CURRENT, item72, FEAT_CHANGE_VALUE_CHANGED,
         {"c 23002 22003 7:2", "g 23002 22003 7:2", "e 23002 22003 7:2", "c 23002 22003 7:2", "j 23002 22003 7:2"}},
        {SETTINGS_CURRENT, Id({{7, 3}}), FEAT_CHANGE_VALUE_CHANGED,
         {"g 23002 22003 7:3", "c 23002 22003 7:3", "j 23002 22003 7:3"}},
        {SETTINGS_CURRENT, leaf7x5, FEAT_CHANGE_VALUE_CHANGED,
         {"g 23002 22003 7/5", "d 23002 22003 7/5", "h 23002 22003 7/5", "c 23002 22003 7/5", "j 23002 22003 7/5"}},
        {SETTINGS_CURRENT, leaf7x8, FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED,
         {"g 23002 22014 7/8", "c 23002 22014 7/8"}},
        {SETTINGS_ANY, kS5, FEAT_CHANGE_VALUE_CHANGED, {"h 23001 22003 5", "b 23001 22003 5"}},
        {SETTINGS_TEMP, Id({{1, kNone}}), FEAT_CHANGE_ANY, {}},
    };
    for (const bool hashed : {true, false}) {
        SCOPED_TRACE(hashed ? "hashed look-up" : "linear look-up");
        Log log;
        ObserverManager manager("m", hashed);
        RecordingObserver a("a", log), b("b", log), c("c", log), d("d", log), e("e", log), f("f", log),
            g("g", log), h("h", log), i("i", log), j("j", log);
        // Priority orders observers under one subject but not the wildcard subjects among
        // themselves. In the first send h with 26008 comes before b with 26003, and j with 26000
        // comes last. A change to the order in which wildcard subjects are visited will show up
        // here even if matching is still correct.
        manager.RegisterObserver(a.Ref(26005), Subject(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
        manager.RegisterObserver(b.Ref(26003), Subject(SETTINGS_ANY, kS5, FEAT_CHANGE_VALUE_CHANGED));
        manager.RegisterObserver(c.Ref(26004), Subject(SETTINGS_CURRENT, Id({{1, kNone}}), FEAT_CHANGE_ANY));
        // The path 1 then 5 matches a lone 5 as well as 7/5, so d appears for both. It is absent
        // for 7/8, which ends in another feature and is also sent with the one kind that this
        // registration leaves out.
        manager.RegisterObserver(d.Ref(26002), Subject(SETTINGS_CURRENT, Id({{1, kNone}, {5, kNone}}),
                                                       FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED));
        manager.RegisterObserver(e.Ref(26001), Subject(SETTINGS_CURRENT, item72, FEAT_CHANGE_ANY));
        manager.RegisterObserver(f.Ref(26006), Subject(SETTINGS_ANY, kS6, FEAT_CHANGE_ANY));
        // The path 7 then 1 covers whatever lies at or below feature 7 in these sends: the items
        // 7:2 and 7:3 and the leaves 7/5 and 7/8. It is registered for any instance and kind, so g
        // appears in each of those four rows.
        manager.RegisterObserver(g.Ref(26007), Subject(SETTINGS_ANY, Id({{7, kNone}, {1, kNone}}), FEAT_CHANGE_ANY));
        // A second registration for c, this time exact. For 7:2 it puts c at the front, ahead of
        // the wildcards, and c shows up once more through its wildcard registration from above.
        manager.RegisterObserver(c.Ref(26004), Subject(SETTINGS_CURRENT, item72, FEAT_CHANGE_VALUE_CHANGED));
        bool registered = false;
        // The first two sends both reach a, so the flag confines the new registrations to the
        // first of them. It is local to the loop pass, because each look-up method starts with an
        // empty manager.
        a.onDelivery = [&](const INotification&) {
            if (registered) {
                return;
            }
            registered = true;
            // Wildcard and exact registrations, before and behind the walk.
            manager.RegisterObserver(h.Ref(26008), Subject(SETTINGS_ANY, kS5, FEAT_CHANGE_ANY));
            manager.RegisterObserver(i.Ref(26009), Subject(SETTINGS_ANY, kS6, FEAT_CHANGE_VALUE_CHANGED));
            manager.RegisterObserver(j.Ref(26000), Subject(SETTINGS_CURRENT, Id({{1, kNone}}),
                                                           FEAT_CHANGE_VALUE_CHANGED));
            manager.RegisterObserver(j.Ref(26000), Subject(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
            manager.RegisterObserver(h.Ref(26008), Subject(SETTINGS_CURRENT, leaf7x5, FEAT_CHANGE_ANY));
        };
        for (const Sent& sent : sends) {
            SCOPED_TRACE(std::to_string(sent.instance) + " " + std::to_string(sent.kind) + " " + Render(sent.setting));
            log.clear();
            Send(manager, Change(sent.instance, sent.setting, sent.kind));
            EXPECT_EQ(log, sent.expected);
        }
    }
}

// A wildcard observer registers further wildcard subjects of the sent one's
// class while it is served: those behind its subject in the walk's order are
// served in the same send, those before it only from the next one on, as
// the next send's order shows.
TEST(ObserverManager, WildcardRegistrationsDuringAWildcardDeliveryFollowTheWalk)
{
    // The order among wildcard subjects is not written down here. The second send reveals it, and
    // the first is then judged against it, so this test keeps holding if that order changes.
    for (const bool hashed : {true, false}) {
        SCOPED_TRACE(hashed ? "hashed look-up" : "linear look-up");
        Log log;
        ObserverManager manager("m", hashed);
        RecordingObserver x("x", log), p("p", log), q("q", log), r("r", log), s("s", log);
        // The subject of x is a wildcard too, so the late registrations arrive while the walk is
        // already among the wildcard subjects. All four of them match the change being sent.
        manager.RegisterObserver(x.Ref(26001), Subject(SETTINGS_CURRENT, Id({{1, kNone}}), FEAT_CHANGE_ANY));
        bool registered = false;
        x.onDelivery = [&](const INotification&) {
            if (registered) {
                return;
            }
            registered = true;
            manager.RegisterObserver(p.Ref(26002), Subject(SETTINGS_ANY, kS5, FEAT_CHANGE_ANY));
            manager.RegisterObserver(q.Ref(26003), Subject(SETTINGS_ANY, kS5, FEAT_CHANGE_VALUE_CHANGED));
            manager.RegisterObserver(r.Ref(26004),
                                     Subject(SETTINGS_CURRENT, Id({{1, kNone}}), FEAT_CHANGE_VALUE_CHANGED));
            manager.RegisterObserver(s.Ref(26005), Subject(SETTINGS_ANY, Id({{1, kNone}}), FEAT_CHANGE_ANY));
        };
        Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
        const Log first = log;
        log.clear();
        Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
        const Log walk = log;
        // By the second send nothing is added any more, so the walk is complete: x and its four
        // late companions, each served once.
        ASSERT_EQ(walk.size(), 5U);
        Log expected;
        bool behind = false;
        // Copies the part of the full walk that starts with x. If the second send ran p, x, q, r,
        // s, for example, the first must have been x, q, r, s, with p passed before it was
        // registered. The rfind with position 0 tests for a prefix.
        for (const std::string& served : walk) {
            behind = behind || served.rfind("x ", 0) == 0;
            if (behind) {
                expected.push_back(served);
            }
        }
        EXPECT_EQ(first, expected);
        // A send of another class meets none of the new subjects but those
        // registered for any instance and kind.
        log.clear();
        Send(manager, Change(SETTINGS_DEFAULT, kS5, FEAT_CHANGE_STATE_CHANGED));
        // Compared as sets, because the matter here is who is served, not in which order. Observer
        // q fails on the kind, x and r on the instance.
        EXPECT_EQ(std::set<std::string>(log.begin(), log.end()),
                  (std::set<std::string>{"p 23003 22002 5", "s 23003 22002 5"}));
    }
}

// A wildcard subject unregistered while it is being walked past is skipped
// at once, leaves the registry when the send returns, and the next walks
// neither meet it nor miss the others; registered again it is served again.
TEST(ObserverManager, AWildcardSubjectPrunedAwayLeavesTheWalk)
{
    Log log;
    ObserverManager manager("m", true);
    RecordingObserver a("a", log), b("b", log), c("c", log);
    const auto first = Subject(SETTINGS_ANY, kS5, FEAT_CHANGE_VALUE_CHANGED);
    const auto second = Subject(SETTINGS_CURRENT, Id({{1, kNone}}), FEAT_CHANGE_ANY);
    const auto third = Subject(SETTINGS_ANY, Id({{1, kNone}}), FEAT_CHANGE_VALUE_CHANGED);
    manager.RegisterObserver(a.Ref(26001), first);
    manager.RegisterObserver(b.Ref(26002), second);
    manager.RegisterObserver(c.Ref(26003), third);
    Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    const Log all = log;
    ASSERT_EQ(all.size(), 3U);
    // Whoever is served first takes all three out, once.
    bool done = false;
    // Which of the three wildcard subjects is visited first is left open, so the leader is read
    // from the first letter of the first log entry. The single-letter observer names are needed
    // for this.
    RecordingObserver* leader = all[0][0] == 'a' ? &a : all[0][0] == 'b' ? &b : &c;
    leader->onDelivery = [&](const INotification&) {
        // The leader may be b, which is registered again further down with its callback still in
        // place. The flag keeps that later delivery from unregistering it once more.
        if (done) {
            return;
        }
        done = true;
        manager.UnregisterObserver(a.Ref(26001), first);
        manager.UnregisterObserver(b.Ref(26002), second);
        manager.UnregisterObserver(c.Ref(26003), third);
    };
    log.clear();
    Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    // The leader is already being served when it removes all three, so its own entry stays. The
    // two subjects still ahead of the walk are skipped, though the walk had yet to reach them.
    EXPECT_EQ(log, Log{all[0]});
    log.clear();
    Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_TRUE(log.empty());
    manager.RegisterObserver(b.Ref(26002), second);
    Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_EQ(log, Log{"b 23002 22003 5"});
}

// ---- Exceptions ----

// Two observers and two subjects of setting 5, one of them with wildcards.
struct TwoObservers {
    Log log;
    ObserverManager manager{"m", true};
    RecordingObserver a{"a", log};
    RecordingObserver b{"b", log};
    const FeatureChangeObserverSubject subject = Subject(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED);
    const FeatureChangeObserverSubject wildcard = Subject(SETTINGS_ANY, kS5, FEAT_CHANGE_ANY);
};

TEST(ObserverManager, StandardExceptionEndsTheSendAndTheManagerStaysUsable)
{
    TwoObservers t;
    Log& log = t.log;
    ObserverManager& manager = t.manager;
    RecordingObserver& a = t.a;
    RecordingObserver& b = t.b;
    const FeatureChangeObserverSubject& subject = t.subject;
    const FeatureChangeObserverSubject& wildcard = t.wildcard;
    manager.RegisterObserver(a.Ref(26001), subject);
    manager.RegisterObserver(b.Ref(26002), subject);
    manager.RegisterObserver(b.Ref(26002), wildcard);
    // A standard exception passes through the send to the caller. Observer b misses both of its
    // deliveries, since the throw cuts short the exact subject as well as the wildcard walk that
    // would have followed.
    a.onDelivery = [&](const INotification&) { throw std::runtime_error("observer failed"); };
    EXPECT_THROW(Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED)), std::runtime_error);
    EXPECT_EQ(log, (Log{"a 23002 22003 5"}));  // neither the rest of the set nor the wildcard match

    // The observer stays registered, and later sends are delivered.
    log.clear();
    a.onDelivery = nullptr;
    Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_EQ(log, (Log{"a 23002 22003 5", "b 23002 22003 5", "b 23002 22003 5"}));

    // No delivery counts as running any more: unregistering takes effect at once.
    manager.UnregisterObserver(a.Ref(26001), subject);
    manager.UnregisterObserver(b.Ref(26002), subject);
    manager.UnregisterObserver(b.Ref(26002), wildcard);
    EXPECT_FALSE(manager.HasObservers());

    // Removals made before the exception are pruned on its way out.
    manager.RegisterObserver(a.Ref(26001), subject);
    // Here the observer leaves first and throws afterwards. The registry is empty once the
    // exception has reached the caller, so the pruning at the end of a send also has to run when
    // the send is left by a throw.
    a.onDelivery = [&](const INotification&) {
        manager.UnregisterObserver(a.Ref(26001), subject);
        throw std::logic_error("after leaving");
    };
    EXPECT_THROW(Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED)), std::logic_error);
    EXPECT_FALSE(manager.HasObservers());
}

TEST(ObserverManager, OtherExceptionsDropTheObserverFromThatRegistrationOnly)
{
    Log log;
    ObserverManager manager("m", true);
    RecordingObserver a("a", log);
    RecordingObserver b("b", log);
    manager.RegisterObserver(a.Ref(26001), Subject(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    manager.RegisterObserver(b.Ref(26002), Subject(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    manager.RegisterObserver(a.Ref(26001), Subject(SETTINGS_CURRENT, kS6, FEAT_CHANGE_VALUE_CHANGED));
    // The callback stays in place for all three sends, so a throws each time it is reached. The
    // first send logs a, drops it for setting 5 and still goes on to b; the second reaches b
    // alone; the third finds a under setting 6, where its registration was not affected.
    a.onDelivery = [&](const INotification&) { ThrowTavik(); };

    EXPECT_NO_THROW(Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED)));
    EXPECT_NO_THROW(Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED)));
    EXPECT_NO_THROW(Send(manager, Change(SETTINGS_CURRENT, kS6, FEAT_CHANGE_VALUE_CHANGED)));
    EXPECT_EQ(log, (Log{"a 23002 22003 5", "b 23002 22003 5", "b 23002 22003 5", "a 23002 22003 6"}));
}

// ---- Weak references ----

TEST(ObserverManager, DestroyedObserverIsNeverCalledAndLeavesAtTheNextPruning)
{
    Log log;
    ObserverManager manager("m", true);
    auto gone = std::make_unique<RecordingObserver>("gone", log);
    RecordingObserver b("b", log);
    const auto subject = Subject(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED);
    // Two registrations, one exact and one wildcard, so that dead references remain in two
    // subjects. No later call unregisters either of them, which leaves their removal to the
    // pruning.
    manager.RegisterObserver(gone->Ref(26001), subject);
    manager.RegisterObserver(gone->Ref(26001), Subject(SETTINGS_ANY, Id({{1, kNone}}), FEAT_CHANGE_ANY));
    manager.RegisterObserver(b.Ref(26002), subject);
    gone.reset();

    Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_EQ(log, (Log{"b 23002 22003 5"}));
    // True in any case, since b is still registered. The fate of the dead references shows in the
    // next send: when b leaves during delivery, the pruning that follows must also take both
    // references of the destroyed observer, or HasObservers would stay true.
    EXPECT_TRUE(manager.HasObservers());

    b.onDelivery = [&](const INotification&) { manager.UnregisterObserver(b.Ref(26002), subject); };
    Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_FALSE(manager.HasObservers());
}

TEST(ObserverManager, PruningAfterRemovalsDuringDeliveryKeepsExactlyTheLiveRegistrations)
{
    TwoObservers t;
    Log& log = t.log;
    ObserverManager& manager = t.manager;
    RecordingObserver& a = t.a;
    RecordingObserver& b = t.b;
    const FeatureChangeObserverSubject& subject = t.subject;
    const FeatureChangeObserverSubject& wildcard = t.wildcard;
    manager.RegisterObserver(a.Ref(26001), subject);
    manager.RegisterObserver(a.Ref(26001), wildcard);
    manager.RegisterObserver(b.Ref(26002), subject);
    // In the end a is gone from both subjects and b is registered once. Removing a a second time
    // must change nothing, and the pruning must not take b away because of the removal that was
    // made good again.
    a.onDelivery = [&](const INotification&) {
        manager.UnregisterObserver(a.Ref(26001), subject);
        manager.UnregisterObserver(a.Ref(26001), wildcard);
        // b leaves and comes back, so its subject is marked twice.
        manager.UnregisterObserver(b.Ref(26002), subject);
        manager.RegisterObserver(b.Ref(26002), subject);
        manager.UnregisterObserver(a.Ref(26001), subject);
    };
    Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    // One entry for b shows that leaving and coming back neither loses the delivery nor doubles
    // it. The missing second entry for a shows that its wildcard registration was skipped in the
    // same send.
    EXPECT_EQ(log, (Log{"a 23002 22003 5", "b 23002 22003 5"}));

    log.clear();
    b.onDelivery = [&](const INotification&) { manager.UnregisterObserver(b.Ref(26002), subject); };
    Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_EQ(log, (Log{"b 23002 22003 5"}));
    EXPECT_FALSE(manager.HasObservers());
}

TEST(ObserverManager, AReferenceRegisteredAfterItsObserverDiedLeavesAtTheNextPruning)
{
    Log log;
    ObserverManager manager("m", true);
    auto gone = std::make_unique<RecordingObserver>("gone", log);
    // Holding the shared pointer keeps the reference alive after its observer is destroyed, which
    // makes it possible to register a reference that is already dead.
    const TvkSharedPtr<ObserverRef> goneRef = gone->Ref(26001);
    gone.reset();
    RecordingObserver a("a", log);
    const auto subject = Subject(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED);
    a.onDelivery = [&](const INotification&) { manager.UnregisterObserver(a.Ref(26002), subject); };
    // The first pruning sees the death and walks the registry.
    manager.RegisterObserver(a.Ref(26002), subject);
    Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_FALSE(manager.HasObservers());

    // No observer dies before the next one, yet it must walk again.
    manager.RegisterObserver(goneRef, Subject(SETTINGS_CURRENT, kS6, FEAT_CHANGE_VALUE_CHANGED));
    manager.RegisterObserver(a.Ref(26002), subject);
    EXPECT_TRUE(manager.HasObservers());
    Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_FALSE(manager.HasObservers());
    EXPECT_EQ(log, (Log{"a 23002 22003 5", "a 23002 22003 5"}));
}

// One subject with several observers, exact and as a wildcard: during the
// first observer's delivery it leaves and comes back, destroys another
// observer, lets a third leave, come back and leave again, and registers a
// fourth behind itself. The walk serves each live observer once in order,
// never the destroyed one, and the next send sees exactly what is left.
TEST(ObserverManager, LeavingComingBackAndDyingDuringADeliveryKeepTheWalkAndTheNextSend)
{
    for (const bool wildcard : {false, true}) {
        SCOPED_TRACE(wildcard ? "wildcard subject" : "exact subject");
        Log log;
        ObserverManager manager("m", true);
        RecordingObserver a("a", log);
        RecordingObserver b("b", log);
        auto c = std::make_unique<RecordingObserver>("c", log);
        RecordingObserver d("d", log);
        RecordingObserver e("e", log);
        const auto subject = Subject(wildcard ? SETTINGS_ANY : SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED);
        // Registered out of order on purpose: the walk goes by priority, so it runs a, b, c, d,
        // whatever the order of these calls. That puts all the others behind a when a's callback
        // starts.
        manager.RegisterObserver(d.Ref(26004), subject);
        manager.RegisterObserver(b.Ref(26002), subject);
        manager.RegisterObserver(c->Ref(26003), subject);
        manager.RegisterObserver(a.Ref(26001), subject);
        bool first = true;
        a.onDelivery = [&](const INotification&) {
            if (!first) {
                return;
            }
            first = false;
            // Leaving and coming back within its own delivery must not get a served a second time
            // in the same walk, nor cost it the delivery in the next send.
            manager.UnregisterObserver(a.Ref(26001), subject);
            manager.RegisterObserver(a.Ref(26001), subject);
            // Destroys an observer that the walk has yet to reach. Its reference is still
            // registered at that moment, so the walk has to notice the death when it arrives
            // there.
            c.reset();
            manager.UnregisterObserver(d.Ref(26004), subject);
            manager.RegisterObserver(d.Ref(26004), subject);
            manager.UnregisterObserver(d.Ref(26004), subject);
            // Priority 26005 lies behind everything registered so far, so the running walk still
            // meets e, after the skipped c and d.
            manager.RegisterObserver(e.Ref(26005), subject);
        };
        Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
        EXPECT_EQ(log, (Log{"a 23002 22003 5", "b 23002 22003 5", "e 23002 22003 5"}));

        log.clear();
        Send(manager, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
        // The callback now returns at once, so this send shows the registry as the first one left
        // it: a and b still present, e added, c and d gone.
        EXPECT_EQ(log, (Log{"a 23002 22003 5", "b 23002 22003 5", "e 23002 22003 5"}));

        manager.UnregisterObserver(a.Ref(26001), subject);
        manager.UnregisterObserver(e.Ref(26005), subject);
        manager.UnregisterObserver(d.Ref(26004), subject);  // already gone: nothing happens
        // Only b is left at this point. Its removal then empties the registry immediately, as no
        // send is running, which also proves that nothing of c or d stayed behind.
        EXPECT_TRUE(manager.HasObservers());
        manager.UnregisterObserver(b.Ref(26002), subject);
        EXPECT_FALSE(manager.HasObservers());
    }
}

// ---- The manager as an observer ----

TEST(ObserverManager, ForwardsWhatItReceives)
{
    Log log;
    ObserverManager outer("outer", true);
    ObserverManager inner("inner", true);
    RecordingObserver a("a", log);
    inner.RegisterObserver(a.Ref(26001), Subject(SETTINGS_ANY, Id({{1, kNone}}), FEAT_CHANGE_ANY));
    inner.RegisterObserverWithPriority(a, EventObserverSubject(EVENT_DRIVER_UI_ADD), 26001);
    // The inner manager is registered with the outer one like an ordinary observer. What it
    // receives is sent on to its own observers under the notification's subject, so a is reached
    // through two managers without knowing the outer one.
    outer.RegisterObserverWithPriority(inner, Subject(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED), 0);

    Send(outer, Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_EQ(log, (Log{"a 23002 22003 5"}));

    // A bundle is sent member by member, each with its own subject.
    log.clear();
    NotificationBundle bundle;
    bundle.AddNotification(Change(SETTINGS_DEFAULT, kS6, FEAT_CHANGE_STATE_CHANGED));
    bundle.AddNotification(EventNotification(EVENT_DRIVER_UI_ADD));
    bundle.AddNotification(EventNotification(EVENT_DRIVER_UI_MAIN_OK));
    // Calls the receiving side directly, with no outer manager involved. The log shows that the
    // members are not sent in the order they were added: the event comes before the feature change
    // that went in first. EVENT_DRIVER_UI_MAIN_OK finds no observer and leaves no entry.
    inner.ProcessNotification(bundle, 7);
    EXPECT_EQ(log, (Log{"a E21007", "a 23003 22002 6"}));
}

// ---- Registration operators ----

// Records what Apply hands to the operator.
class RecordingOperator : public BaseFeatureChangeRegistrationOperator {
public:
    struct Applied {
        std::int32_t instance;
        std::int32_t kind;
        std::string setting;
        bool wildcards;
        std::uint32_t priority;
        std::uint64_t observerId;
        // Orders by the three values that identify a subject and ignores wildcards, priority and
        // observer id. Two records of the same subject therefore collapse into one in a set, which
        // is how duplicates are found, and the ignored fields need checks of their own.
        bool operator<(const Applied& o) const
        {
            return std::tie(instance, kind, setting) < std::tie(o.instance, o.kind, o.setting);
        }
    };

    explicit RecordingOperator(ObserverManager& manager) : BaseFeatureChangeRegistrationOperator(manager) {}

    void operator()(const TvkSharedPtr<ObserverRef>& reference, const IObserverSubject& subject) const override
    {
        // The cast is to a reference, so a subject of any other type ends in std::bad_cast instead
        // of being recorded wrongly.
        const auto& change = dynamic_cast<const FeatureChangeObserverSubject&>(subject);
        applied.push_back({change.GetSettingsInstanceId().GetSettingsEnum(),
                           change.GetFeatureChangeId().GetFeatureChangeEnum(),
                           Render(change.GetSettingIdWithContext()), change.HasWildcards(),
                           reference->GetObserverPriority(), reference->GetObserverId()});
    }

    // Mutable because the call operator is const in the base class and still has to record.
    mutable std::vector<Applied> applied;
};

// Both ends are included and the values in skip are left out: Range(22002, 22014, {22013}) gives
// 22002 to 22012 and 22014, twelve values. The result is empty if first is greater than last.
std::vector<std::int32_t> Range(std::int32_t first, std::int32_t last, std::set<std::int32_t> skip = {})
{
    std::vector<std::int32_t> values;
    for (std::int32_t v = first; v <= last; ++v) {
        if (skip.count(v) == 0) {
            values.push_back(v);
        }
    }
    return values;
}

TEST(FeatureChangeRegistration, ApplyExpandsInstanceAndKindWildcards)
{
    // One call of Apply and what it must hand over. The expected subjects are the cross product of
    // instances and kinds, so the first row stands for 7 times 12, or 84, and the third for 7
    // times 11, or 77.
    struct Row {
        SettingsEnum instance;
        SettingIdentifier setting;
        FeatureChangeEnum kind;
        std::vector<std::int32_t> instances;  // expected, crossed with kinds
        std::vector<std::int32_t> kinds;
        std::string storedSetting;
        bool wildcards;
    };
    const std::vector<std::int32_t> allInstances = Range(23002, 23008);
    const std::vector<std::int32_t> anyKinds = Range(22002, 22014, {22013});
    const std::vector<std::int32_t> anyButParentKinds = Range(22002, 22012);
    const Row rows[] = {
        {SETTINGS_ANY, kS5, FEAT_CHANGE_ANY, allInstances, anyKinds, "5", false},
        {SETTINGS_CURRENT, kS5, FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED, {23002}, anyButParentKinds, "5",
         false},
        {SETTINGS_ANY, kS5, FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED, allInstances, anyButParentKinds, "5",
         false},
        {SETTINGS_ANY, kS5, FEAT_CHANGE_VALUE_CHANGED, allInstances, {22003}, "5", false},
        {SETTINGS_DEFAULT, kS5, FEAT_CHANGE_ANY, {23003}, anyKinds, "5", false},
        {SETTINGS_CURRENT, kS5, FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED, {23002}, {22014}, "5", false},
        // A capability is registered through its feature, its value change remapped.
        {SETTINGS_CURRENT, Id({{5, kNone}}, CAPTYPE_SUPPORTED_FEATURES), FEAT_CHANGE_VALUE_CHANGED, {23002}, {22010},
         "5", false},
        // A setting with wildcards is registered once, wildcards and all.
        {SETTINGS_ANY, Id({{199, kNone}, {1, kNone}}), FEAT_CHANGE_ANY, {23001}, {22001}, "199/1", true},
        {SETTINGS_CURRENT, Id({{1, kNone}}), FEAT_CHANGE_VALUE_CHANGED, {23002}, {22003}, "1", true},
    };
    // Shared by all rows, which works because the recording operator registers nothing. The check
    // after the loop confirms that Apply itself does not touch the manager either.
    ObserverManager manager("m", true);
    Log log;
    RecordingObserver observer("o", log);
    for (const Row& row : rows) {
        const std::string name = Render(row.setting) + " " + std::to_string(row.instance) + " " +
                                 std::to_string(row.kind);
        RecordingOperator op(manager);
        // Apply is given a temporary copy of the setting, so the row stays intact for the messages
        // and comparisons that follow.
        BaseFeatureChangeRegistrationOperator::Apply(op, observer, row.instance, SettingIdentifier(row.setting),
                                                     row.kind, 26007);
        std::set<RecordingOperator::Applied> expected;
        for (std::int32_t instance : row.instances) {
            for (std::int32_t kind : row.kinds) {
                expected.insert({instance, kind, row.storedSetting, row.wildcards, 26007, observer.GetObserverId()});
            }
        }
        // Has to stop the test on a mismatch, since the loop below advances want once per recorded
        // subject. With equal sizes, and a set that can only be smaller than the list, want cannot
        // run past the end.
        ASSERT_EQ(op.applied.size(), expected.size()) << name;
        const std::set<RecordingOperator::Applied> got(op.applied.begin(), op.applied.end());
        EXPECT_EQ(got.size(), op.applied.size()) << name << ": a subject was applied twice";
        auto want = expected.begin();
        for (const auto& each : got) {
            EXPECT_EQ(std::tie(each.instance, each.kind, each.setting),
                      std::tie(want->instance, want->kind, want->setting))
                << name;
            EXPECT_EQ(each.wildcards, row.wildcards) << name;
            EXPECT_EQ(each.priority, 26007u) << name;
            EXPECT_EQ(each.observerId, observer.GetObserverId()) << name;
            ++want;
        }
    }
    EXPECT_FALSE(manager.HasObservers());
}

// Sends every concrete (instance, kind) for the setting and counts deliveries.
int DeliveriesOverAllConcreteSubjects(ObserverManager& manager, const RecordingObserver& observer,
                                      const SettingIdentifier& setting)
{
    const int before = observer.Calls();
    for (std::int32_t instance : Range(23002, 23008)) {
        for (std::int32_t kind : Range(22002, 22014, {22013})) {
            Send(manager, Change(static_cast<SettingsEnum>(instance), setting, static_cast<FeatureChangeEnum>(kind)));
        }
    }
    return observer.Calls() - before;
}

TEST(FeatureChangeRegistration, UnregistrationUndoesExactlyWhatRegistrationAdded)
{
    Log log;
    ObserverManager manager("m", true);
    RecordingObserver all("all", log);
    RecordingObserver current("current", log);
    RecordingObserver one("one", log);
    const FeatureChangeRegisterOperator registerOp(manager);
    const FeatureChangeUnregisterOperator unregisterOp(manager);

    BaseFeatureChangeRegistrationOperator::Apply(registerOp, all, SETTINGS_ANY, SettingIdentifier(kS5),
                                                 FEAT_CHANGE_ANY, 26007);
    BaseFeatureChangeRegistrationOperator::Apply(registerOp, current, SETTINGS_CURRENT, SettingIdentifier(kS5),
                                                 FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED, 26007);
    BaseFeatureChangeRegistrationOperator::Apply(registerOp, one, SETTINGS_DEFAULT, SettingIdentifier(kS5),
                                                 FEAT_CHANGE_STATE_CHANGED, 26007);
    // Registering again adds nothing.
    BaseFeatureChangeRegistrationOperator::Apply(registerOp, all, SETTINGS_ANY, SettingIdentifier(kS5),
                                                 FEAT_CHANGE_ANY, 26007);

    // The pass sends 7 instances times 12 kinds, each concrete pair once. The request for any
    // instance and kind was expanded to exactly those pairs, so all gets 84, while current gets
    // its 11 kinds for one instance and one its single pair.
    EXPECT_EQ(DeliveriesOverAllConcreteSubjects(manager, all, kS5), 84);
    EXPECT_EQ(all.Calls(), 84);
    EXPECT_EQ(current.Calls(), 11);
    EXPECT_EQ(one.Calls(), 1);
    EXPECT_EQ(DeliveriesOverAllConcreteSubjects(manager, all, kS6), 0);

    BaseFeatureChangeRegistrationOperator::Apply(unregisterOp, all, SETTINGS_ANY, SettingIdentifier(kS5),
                                                 FEAT_CHANGE_ANY, 26007);
    EXPECT_EQ(DeliveriesOverAllConcreteSubjects(manager, all, kS5), 0);
    // The second pass over setting 5 adds another 11 and another 1, so removing what all had
    // registered took nothing from the observers sharing those subjects. The pass over setting 6
    // in between contributed nothing.
    EXPECT_EQ(current.Calls(), 22);
    EXPECT_EQ(one.Calls(), 2);

    // Another priority is another registration.
    BaseFeatureChangeRegistrationOperator::Apply(unregisterOp, current, SETTINGS_CURRENT, SettingIdentifier(kS5),
                                                 FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED, 26008);
    EXPECT_TRUE(manager.HasObservers());
    BaseFeatureChangeRegistrationOperator::Apply(unregisterOp, current, SETTINGS_CURRENT, SettingIdentifier(kS5),
                                                 FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED, 26007);
    BaseFeatureChangeRegistrationOperator::Apply(unregisterOp, one, SETTINGS_DEFAULT, SettingIdentifier(kS5),
                                                 FEAT_CHANGE_STATE_CHANGED, 26007);
    EXPECT_FALSE(manager.HasObservers());

    // The same for a wildcard setting, which is one registration.
    BaseFeatureChangeRegistrationOperator::Apply(registerOp, all, SETTINGS_ANY, Id({{1, kNone}}), FEAT_CHANGE_ANY,
                                                 26007);
    // Setting 6 was not named in the registration, yet all 84 sends arrive, because a wildcard
    // setting is matched at delivery time instead of being expanded beforehand. One matching
    // unregistration is then enough to empty the manager.
    EXPECT_EQ(DeliveriesOverAllConcreteSubjects(manager, all, kS6), 84);
    BaseFeatureChangeRegistrationOperator::Apply(unregisterOp, all, SETTINGS_ANY, Id({{1, kNone}}), FEAT_CHANGE_ANY,
                                                 26007);
    EXPECT_FALSE(manager.HasObservers());
}

}  // namespace observermanager_test
