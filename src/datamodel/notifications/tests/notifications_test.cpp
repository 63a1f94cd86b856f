/*
 * Checks how the observer system's notifications are compared, ordered, bundled and allocated. A
 * subject says what a notification is about and is matched against registrations, with wildcards
 * counting on the registered side; a notification carries such a subject, and a bundle holds
 * notifications sorted and without duplicates. Tables and nested loops feed many combinations
 * through the same checks, and small helpers turn notifications into short texts, so that a
 * bundle's contents can be compared as a list of strings. The tests build their own objects and
 * can run in any order; the pool test reads per-thread counters, so it compares differences and
 * not totals.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/tests/settingidtesting.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "toolbelt/exceptions.h"

namespace notifications_test {

using namespace settingidtesting;

// The kind passed in is not always the kind stored, since the constructor rewrites some capability
// changes. Setting 5 with CAPTYPE_SUPPORTED_FEATURES and FEAT_CHANGE_VALUE_CHANGED comes back as
// plain feature 5 with FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED.
FeatureChangeNotification Change(SettingsEnum instance, const SettingIdentifier& setting, FeatureChangeEnum kind)
{
    return FeatureChangeNotification(instance, setting, kind);
}

// "23002 22003 5" for a change, "E21002" for an event, "E21002@5" with a setting.
std::string Describe(const Notification& notification)
{
    // A pointer cast gives null on a mismatch, so a notification that is no setting change falls
    // through to the event case below.
    if (const auto* change = dynamic_cast<const FeatureChangeNotification*>(&notification)) {
        return std::to_string(change->GetSettingsInstanceId().GetSettingsEnum()) + " " +
               std::to_string(change->GetFeatureChangeId().GetFeatureChangeEnum()) + " " +
               Render(change->GetSettingIdWithContext());
    }
    // The reference cast throws std::bad_cast for anything that is neither a change nor an event,
    // which fails the calling test instead of producing a misleading text.
    const auto& event = dynamic_cast<const EventNotification&>(notification);
    std::string text = "E" + std::to_string(event.GetEventId().GetEventEnum());
    // An event with a setting is an EventNotification too, so it has passed the cast above and
    // needs this second look to get its suffix.
    if (const auto* withFeature = dynamic_cast<const EventWithFeatureNotification*>(&notification)) {
        text += "@" + Render(withFeature->GetFeatureIdWithContext());
    }
    return text;
}

// The texts come in the bundle's own sort order, not in the order of adding. Expected lists must
// therefore be written sorted: events by number first, then setting changes.
std::vector<std::string> Members(const NotificationBundle& bundle)
{
    std::vector<std::string> members;
    NotificationBundleIterator it = bundle.GetIterator();
    // GetNext throws at the end of the bundle, so each call has to follow a MoreNotifications that
    // returned true. An empty bundle gives an empty list.
    while (it.MoreNotifications()) {
        members.push_back(Describe(it.GetNext()));
    }
    return members;
}

// The fold adds the arguments from left to right and may mix notification classes. Duplicates
// collapse, so the result can hold fewer members than there were arguments, and a call without
// arguments gives an empty bundle.
template <class... Notifications>
NotificationBundle Bundle(const Notifications&... notifications)
{
    NotificationBundle bundle;
    (bundle.AddNotification(notifications), ...);
    return bundle;
}

using Texts = std::vector<std::string>;

// ---- Subjects ----

TEST(FeatureChangeObserverSubject, NormalisesCapabilitiesAndFlagsWildcards)
{
    // The first three fields are what goes into the constructor, the last three what must come
    // out. Settings are compared in their rendered form: "199:0/121" is feature 199 with item 0,
    // then feature 121 without an item, and kNone is what leaves the item out.
    struct Row {
        SettingsEnum instance;
        SettingIdentifier setting;
        FeatureChangeEnum kind;
        std::string storedSetting;
        FeatureChangeEnum storedKind;
        bool wildcards;
    };
    const Row rows[] = {
        // Value changes of the three list-of-features capabilities become their own kinds.
        {SETTINGS_CURRENT, Id({{5, kNone}}, CAPTYPE_SUPPORTED_FEATURES), FEAT_CHANGE_VALUE_CHANGED, "5",
         FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED, false},
        {SETTINGS_CURRENT, Id({{5, kNone}}, CAPTYPE_REQUIRED_FEATURES), FEAT_CHANGE_VALUE_CHANGED, "5",
         FEAT_CHANGE_REQUIRED_FEATURES_CHANGED, false},
        {SETTINGS_CURRENT, Id({{5, kNone}}, CAPTYPE_USER_DEFINABLE), FEAT_CHANGE_VALUE_CHANGED, "5",
         FEAT_CHANGE_USER_DEFINABLE_FEATURES_CHANGED, false},
        // Other kinds, and other capabilities, keep their kind; the feature is stored all the same.
        {SETTINGS_CURRENT, Id({{5, kNone}}, CAPTYPE_SUPPORTED_FEATURES), FEAT_CHANGE_STATE_CHANGED, "5",
         FEAT_CHANGE_STATE_CHANGED, false},
        {SETTINGS_DEFAULT, Id({{199, 0}, {121, kNone}}, CAPTYPE_SUPPORTED_VALUES), FEAT_CHANGE_VALUE_CHANGED,
         "199:0/121", FEAT_CHANGE_VALUE_CHANGED, false},
        // A feature identifier stays as it is.
        {SETTINGS_CURRENT, Id({{199, 2}, {121, kNone}}), FEAT_CHANGE_VALUE_CHANGED, "199:2/121",
         FEAT_CHANGE_VALUE_CHANGED, false},
        {SETTINGS_CURRENT, Id({{5, kNone}}), FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED, "5",
         FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED, false},
        // Wildcards: the instance, either change-kind wildcard, or the setting.
        {SETTINGS_ANY, Id({{5, kNone}}), FEAT_CHANGE_VALUE_CHANGED, "5", FEAT_CHANGE_VALUE_CHANGED, true},
        {SETTINGS_CURRENT, Id({{5, kNone}}), FEAT_CHANGE_ANY, "5", FEAT_CHANGE_ANY, true},
        {SETTINGS_CURRENT, Id({{5, kNone}}), FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED, "5",
         FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED, true},
        {SETTINGS_CURRENT, Id({{199, kNone}, {1, kNone}}), FEAT_CHANGE_VALUE_CHANGED, "199/1",
         FEAT_CHANGE_VALUE_CHANGED, true},
    };
    for (const Row& row : rows) {
        const std::string name = Render(row.setting) + " kind " + std::to_string(row.kind);
        const FeatureChangeNotification copied(row.instance, row.setting, row.kind);
        // The rvalue constructor gets a copy of its own, because the table is const and
        // row.setting is still needed afterwards. Both ways of constructing must normalise alike,
        // so all the checks below run on both results.
        SettingIdentifier movable = row.setting;
        const FeatureChangeNotification moved(row.instance, std::move(movable), row.kind);
        for (const FeatureChangeNotification* n : {&copied, &moved}) {
            EXPECT_EQ(Render(n->GetSettingIdWithContext()), row.storedSetting) << name;
            EXPECT_TRUE(n->GetSettingIdWithContext().IsFeatureIdentifier()) << name;
            EXPECT_EQ(n->GetFeatureChangeId().GetFeatureChangeEnum(), row.storedKind) << name;
            EXPECT_EQ(n->GetSettingsInstanceId().GetSettingsEnum(), row.instance) << name;
            EXPECT_EQ(n->HasWildcards(), row.wildcards) << name;
            EXPECT_EQ(n->GetObserverSubject().GetIObserverSubjectType(), IObserverSubject::IOSET_FEATURECHANGE);
        }
        EXPECT_TRUE(copied.IsEqual(moved)) << name;
    }
}

// The hash is pinned to an exact formula, not just to equality between equal subjects, so a change
// to a multiplier or to the order of steps shows up here even if hashing stays consistent.
TEST(FeatureChangeObserverSubject, HashIsOneMinimalStandardStepOverTheParts)
{
    const SettingIdentifier settings[] = {Id({}), Id({{5, kNone}}), Id({{199, 3}, {121, kNone}}),
                                          Id({{769, kNone}, {772, kNone}}), Id({{1, kNone}})};
    for (const SettingIdentifier& setting : settings) {
        for (SettingsEnum instance : {SETTINGS_ANY, SETTINGS_CURRENT, SETTINGS_TEMP}) {
            for (FeatureChangeEnum kind :
                 {FEAT_CHANGE_ANY, FEAT_CHANGE_VALUE_CHANGED, FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED}) {
                const FeatureChangeObserverSubject subject(instance, setting, kind);
                // The sum is unsigned, so it wraps at 32 bits instead of overflowing. For
                // SETTINGS_CURRENT (23002) and FEAT_CHANGE_VALUE_CHANGED (22003) it is 292903936 +
                // 164878336 = 457782272 before the setting's checksum is added.
                const std::uint32_t sum = static_cast<std::uint32_t>(kind) * 13312u +
                                          static_cast<std::uint32_t>(instance) * 7168u +
                                          setting.GetSettingIdWithContextChecksum();
                // Read as signed, a sum with its top bit set becomes a negative k. Widening it to
                // 64 bits leaves room for the product with 16807, which the plain formula below
                // needs.
                const std::int64_t k = static_cast<std::int32_t>(sum);
                // Schrage's method computes 16807 k mod (2^31 - 1) without overflow.
                const std::int64_t m = 2147483647;
                // The % operator keeps the sign of its left side, so m is added to bring a
                // negative remainder into range. For k = -1 the remainder is -16807 and the result
                // 2147466840; for a remainder that is already positive the second % takes the
                // extra m off again.
                const std::int64_t expected = ((16807 * k) % m + m) % m;
                EXPECT_EQ(subject.GetHashValue(), static_cast<std::uint32_t>(expected)) << Render(setting);
            }
        }
    }
}

// One change can be named in two ways, and both must be interchangeable wherever subjects are
// looked up. That takes agreement of all three relations: equality from both sides, the hash, and
// an order in which neither is less.
TEST(FeatureChangeObserverSubject, ACapabilityAndItsFeatureGiveEqualSubjects)
{
    const FeatureChangeObserverSubject viaCapability(SETTINGS_CURRENT, Id({{5, kNone}}, CAPTYPE_SUPPORTED_FEATURES),
                                                     FEAT_CHANGE_VALUE_CHANGED);
    const FeatureChangeObserverSubject direct(SETTINGS_CURRENT, Id({{5, kNone}}),
                                              FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED);
    EXPECT_TRUE(viaCapability.IsEqual(direct));
    EXPECT_TRUE(direct.IsEqual(viaCapability));
    EXPECT_EQ(viaCapability.GetHashValue(), direct.GetHashValue());
    EXPECT_FALSE(viaCapability.LessThan(direct));
    EXPECT_FALSE(direct.LessThan(viaCapability));

    const FeatureChangeObserverSubject otherInstance(SETTINGS_DEFAULT, Id({{5, kNone}}),
                                                     FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED);
    EXPECT_FALSE(direct.IsEqual(otherInstance));
    // Unequal subjects must be ordered one way or the other. The check asks that exactly one of
    // the two is less and leaves open which, so it does not tie the test to the direction.
    EXPECT_NE(direct.LessThan(otherInstance), otherInstance.LessThan(direct));
}

// The symmetric match accepts a wildcard on either side, the other one only in the registration.
// The second row shows the difference: a sent SETTINGS_ANY against a registered SETTINGS_CURRENT
// matches with the first and fails with the second.
TEST(ObserverSubjects, WildcardMatchingIsOneSidedOnTheRight)
{
    struct Row {
        FeatureChangeObserverSubject sent;
        FeatureChangeObserverSubject registered;
        bool withWildcards;
        bool onlyOnRight;
    };
    const SettingIdentifier s = Id({{199, 2}, {121, kNone}});
    // Instance, kind and setting must all match, so the FEAT_CHANGE_ANY of the last row does not
    // make up for its other instance. Among the paths, 199/1/121 takes 199:2/121 although it is
    // one position longer, while 1/5 does not, because 121 and 5 differ at the end.
    const Row rows[] = {
        {{SETTINGS_CURRENT, s, FEAT_CHANGE_VALUE_CHANGED}, {SETTINGS_ANY, s, FEAT_CHANGE_VALUE_CHANGED}, true, true},
        {{SETTINGS_ANY, s, FEAT_CHANGE_VALUE_CHANGED}, {SETTINGS_CURRENT, s, FEAT_CHANGE_VALUE_CHANGED}, true, false},
        {{SETTINGS_CURRENT, s, FEAT_CHANGE_VALUE_CHANGED}, {SETTINGS_CURRENT, s, FEAT_CHANGE_ANY}, true, true},
        {{SETTINGS_CURRENT, s, FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED},
         {SETTINGS_CURRENT, s, FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED}, false, false},
        {{SETTINGS_CURRENT, s, FEAT_CHANGE_VALUE_CHANGED},
         {SETTINGS_CURRENT, Id({{199, kNone}, {1, kNone}, {121, kNone}}), FEAT_CHANGE_VALUE_CHANGED}, true, true},
        {{SETTINGS_CURRENT, s, FEAT_CHANGE_VALUE_CHANGED},
         {SETTINGS_CURRENT, Id({{1, kNone}, {5, kNone}}), FEAT_CHANGE_VALUE_CHANGED}, false, false},
        {{SETTINGS_CURRENT, s, FEAT_CHANGE_VALUE_CHANGED}, {SETTINGS_DEFAULT, s, FEAT_CHANGE_ANY}, false, false},
    };
    for (const Row& row : rows) {
        const std::string name = row.sent.GetDumpDisplayString(true).ToUtf8() + " against " +
                                 row.registered.GetDumpDisplayString(true).ToUtf8();
        EXPECT_EQ(row.sent.IsEqualWithWildcards(row.registered), row.withWildcards) << name;
        // The same call with the sides swapped must give the same answer, whereas the check after
        // it depends on which side is the registration.
        EXPECT_EQ(row.registered.IsEqualWithWildcards(row.sent), row.withWildcards) << name;
        EXPECT_EQ(row.sent.IsEqualWithWildcardsOnlyOnRight(row.registered), row.onlyOnRight) << name;
    }
}

// Calls check for every pair of a sent subject and a registration with
// wildcards that matches it, with the pair's text; returns their count.
template <class Check>
int ForEachMatchingRegistration(const std::vector<FeatureChangeObserverSubject>& subjects, Check check)
{
    int matches = 0;
    for (const FeatureChangeObserverSubject& sent : subjects) {
        for (const FeatureChangeObserverSubject& registered : subjects) {
            // A registration without wildcards is passed over even where it equals the sent
            // subject, so check sees wildcard matches only. The sent side may carry wildcards of
            // its own, and a subject with wildcards also meets itself here.
            if (!registered.HasWildcards() || !sent.IsEqualWithWildcardsOnlyOnRight(registered)) {
                continue;
            }
            ++matches;
            const std::string pair = sent.GetDumpDisplayString(true).ToUtf8() + " against " +
                                     registered.GetDumpDisplayString(true).ToUtf8();
            check(sent, registered, pair);
        }
    }
    // The count lets the caller prove that check ran at all. Without that, a matcher that refused
    // every pair would let the tests pass with nothing checked.
    return matches;
}

// The match classes only ever skip a registration that would not match:
// every sent subject, wildcards and numbers without an enumerator
// included, shares a class with every registration that matches it.
TEST(ObserverSubjects, MatchClassesNeverHideAMatchingRegistration)
{
    const SettingIdentifier concrete = Id({{199, 2}, {121, kNone}});
    const SettingIdentifier wildcard = Id({{199, kNone}, {1, kNone}, {121, kNone}});
    std::vector<FeatureChangeObserverSubject> subjects;
    // The loops count in integers and cast, since these enums have no increment of their own. One
    // step past SETTINGS_TEMP brings in an instance without an enumerator, and such a subject must
    // still share a class with the registrations that match it.
    for (std::int32_t instance = SETTINGS_ANY; instance <= SETTINGS_TEMP + 1; ++instance) {
        for (std::int32_t kind = FEAT_CHANGE_ANY; kind <= FEAT_CHANGE_NO_MORE_FEAT_CHANGES; ++kind) {
            for (const SettingIdentifier* setting : {&concrete, &wildcard}) {
                subjects.emplace_back(static_cast<SettingsEnum>(instance), *setting,
                                      static_cast<FeatureChangeEnum>(kind));
            }
        }
    }
    const int matches = ForEachMatchingRegistration(
        subjects, [](const FeatureChangeObserverSubject& sent, const FeatureChangeObserverSubject& registered,
                     const std::string& pair) {
            // Match classes are sets of bits, and one common bit is enough to let a registration
            // be considered. The rule goes one way only: a match requires a common bit, but a
            // common bit does not promise a match.
            EXPECT_NE(sent.GetMatchClasses() & registered.GetMatchClasses(), 0u) << pair;
        });
    EXPECT_GT(matches, 0);
    // And they do filter: a change of another instance and kind shares none.
    const FeatureChangeObserverSubject created(SETTINGS_CAPABILITIES, concrete,
                                               FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED);
    const FeatureChangeObserverSubject values(SETTINGS_CURRENT, wildcard, FEAT_CHANGE_VALUE_CHANGED);
    EXPECT_EQ(created.GetMatchClasses() & values.GetMatchClasses(), 0u);
    // A copy keeps them.
    FeatureChangeObserverSubject copy(SETTINGS_DEFAULT, concrete, FEAT_CHANGE_STATE_CHANGED);
    // The target starts with another instance and kind, so the assignment has to bring the classes
    // over together with the fields they belong to.
    copy = created;
    EXPECT_EQ(copy.GetMatchClasses(), created.GetMatchClasses());
}

// The leaves, like the match classes, only ever skip a registration that
// would not match, over paths ending in a concrete feature, an item, a
// wildcard, a wildcard before a concrete leaf, capability identifiers
// (feature 1 at the leaf of a concrete one is no wildcard) and the root.
TEST(ObserverSubjects, LeavesNeverHideAMatchingRegistration)
{
    // A new kind of path end belongs in this list, as both loops below draw on it: the first on
    // the bare identifiers, the second on subjects built from them.
    const std::vector<SettingIdentifier> paths = {
        Id({{5, kNone}}),
        Id({{6, kNone}}),
        Id({{1, kNone}}),
        Id({{7, 2}}),
        Id({{7, 3}}),
        Id({{7, kNone}}),
        Id({{199, 2}, {121, kNone}}),
        Id({{199, 2}, {122, kNone}}),
        Id({{199, kNone}, {1, kNone}, {121, kNone}}),
        Id({{199, 0}, {1, kNone}}),
        Id({{1, kNone}, {5, kNone}}),
        Id({{1, kNone}, {7, 2}}),
        Id({{5, kNone}}, CAPTYPE_SUPPORTED_VALUES),
        Id({{1, kNone}}, CAPTYPE_SUPPORTED_VALUES),
        Id({{1, kNone}}, CAPTYPE_ANY),
        Id({{199, 0}, {1, kNone}}, CAPTYPE_ANY),
        Id({{5, kNone}}, CAPTYPE_SUPPORTED_FEATURES),
        Id({{2, kNone}}),
        SettingIdentifier(),
    };
    // On the identifiers themselves: a concrete last position on the right
    // is matched only by the same feature at the left's.
    int identifierMatches = 0;
    for (const SettingIdentifier& left : paths) {
        for (const SettingIdentifier& right : paths) {
            if (!left.IsEqualWithWildcardsOnlyOnRight(right)) {
                continue;
            }
            ++identifierMatches;
            bool leftConcrete = false;
            bool rightConcrete = false;
            const std::uint32_t leftLeaf = left.GetLastPositionFeature(leftConcrete);
            const std::uint32_t rightLeaf = right.GetLastPositionFeature(rightConcrete);
            // A right side that ends in a wildcard may match different leaves, so nothing is asked
            // of it. With 199:2/121 on the left and 199/1/121 on the right, the right end is
            // concrete and both leaves must be 121.
            if (rightConcrete) {
                EXPECT_EQ(leftLeaf, rightLeaf) << Render(left) << " against " << Render(right);
            }
        }
    }
    // If each of the 19 paths matched just itself, the count would be 19. Asking for more makes
    // sure that matches between different paths, which is where wildcards come in, were among
    // those checked.
    EXPECT_GT(identifierMatches, static_cast<int>(paths.size()));

    // Two instances and two kinds for each path give 76 subjects and 5776 pairs. The subjects
    // store a capability such as CAPTYPE_SUPPORTED_VALUES on 5 as feature 5, so capability
    // identifiers as such are covered by the loop above rather than by this one.
    std::vector<FeatureChangeObserverSubject> subjects;
    for (const SettingsEnum instance : {SETTINGS_CURRENT, SETTINGS_ANY}) {
        for (const FeatureChangeEnum kind : {FEAT_CHANGE_VALUE_CHANGED, FEAT_CHANGE_ANY}) {
            for (const SettingIdentifier& path : paths) {
                subjects.emplace_back(instance, path, kind);
            }
        }
    }
    const int matches = ForEachMatchingRegistration(
        subjects, [](const FeatureChangeObserverSubject& sent, const FeatureChangeObserverSubject& registered,
                     const std::string& pair) { EXPECT_TRUE(registered.MayMatchLeafOf(sent)) << pair; });
    EXPECT_GT(matches, static_cast<int>(paths.size()));
    // And they do filter: another leaf, or an item where a feature is asked for.
    const FeatureChangeObserverSubject registered(SETTINGS_ANY, Id({{199, 2}, {121, kNone}}), FEAT_CHANGE_ANY);
    // The registration takes any instance and any kind, so the leaf alone decides: 121 is asked
    // for and 122 is sent.
    EXPECT_FALSE(registered.MayMatchLeafOf(
        FeatureChangeObserverSubject(SETTINGS_CURRENT, Id({{199, 2}, {122, kNone}}), FEAT_CHANGE_VALUE_CHANGED)));
    const FeatureChangeObserverSubject feature7(SETTINGS_ANY, Id({{7, kNone}}), FEAT_CHANGE_ANY);
    const FeatureChangeObserverSubject item7(SETTINGS_CURRENT, Id({{7, 2}}), FEAT_CHANGE_VALUE_CHANGED);
    // Both paths name feature 7, but the item is part of what a leaf asks for: 7 without an item
    // does not take 7:2.
    EXPECT_FALSE(feature7.MayMatchLeafOf(item7));
    // An event registration asks for no leaf, and a change registration
    // that asks for one never takes an event.
    EXPECT_TRUE(EventObserverSubject(EVENT_ANY).MayMatchLeafOf(item7));
    EXPECT_FALSE(feature7.MayMatchLeafOf(EventObserverSubject(EVENT_DRIVER_UI_ADD)));
    // A copy keeps them.
    FeatureChangeObserverSubject copy(SETTINGS_DEFAULT, Id({{7, kNone}}), FEAT_CHANGE_STATE_CHANGED);
    copy = item7;
    // Before the assignment the copy had the path 7, which feature7 does ask for. A leaf left over
    // from then would make this true, so the check proves that the assignment replaced it.
    EXPECT_FALSE(feature7.MayMatchLeafOf(copy));
    EXPECT_EQ(copy.GetSentLeaf(), item7.GetSentLeaf());
}

TEST(ObserverSubjects, EventSubjectsAndKindsAcrossTypes)
{
    const EventObserverSubject any(EVENT_ANY);
    const EventObserverSubject ok(EVENT_DRIVER_UI_MAIN_OK);
    const FeatureChangeObserverSubject change(SETTINGS_CURRENT, Id({{5, kNone}}), FEAT_CHANGE_VALUE_CHANGED);

    EXPECT_TRUE(any.HasWildcards());
    EXPECT_FALSE(ok.HasWildcards());
    // An event subject's hash is the event number itself, without the multiplying step that
    // setting changes go through.
    EXPECT_EQ(ok.GetHashValue(), 21002u);
    EXPECT_EQ(ok.GetSubjectEnum(), 21002u);
    EXPECT_EQ(change.GetSubjectEnum(), 5u);
    // An empty path has no last feature to report and gives 2, the same number that an event with
    // an empty setting reports further down.
    EXPECT_EQ(FeatureChangeObserverSubject(SETTINGS_CURRENT, Id({}), FEAT_CHANGE_VALUE_CHANGED).GetSubjectEnum(), 2u);
    EXPECT_TRUE(ok.IsEqualWithWildcardsOnlyOnRight(any));
    EXPECT_FALSE(any.IsEqualWithWildcardsOnlyOnRight(ok));
    EXPECT_TRUE(any.IsEqualWithWildcards(ok));

    // Subjects of different types never match and order by type, events first.
    EXPECT_FALSE(ok.IsEqual(change));
    EXPECT_FALSE(change.IsEqual(ok));
    EXPECT_FALSE(change.IsEqualWithWildcards(any));
    EXPECT_FALSE(any.IsEqualWithWildcardsOnlyOnRight(change));
    EXPECT_TRUE(ok.LessThan(change));
    EXPECT_FALSE(change.LessThan(ok));

    EXPECT_EQ(ok.GetDumpDisplayString(true).ToUtf8(), "EventId: EVENT_DRIVER_UI_MAIN_OK");
    // The qualified name calls the base class's version in place of the override, so both texts
    // can be checked on one object.
    EXPECT_EQ(ok.IObserverSubject::GetDumpDisplayString(true).ToUtf8(),
              "IObserverSubject(IOSET_EVENT) EventObserverSubject");
    EXPECT_EQ(change.GetTypeDebugDisplayString().ToUtf8(), "IOSET_FEATURECHANGE");
    // A number outside the enumeration must give a fixed text, so that a dump can be written for
    // it as well.
    EXPECT_EQ(IObserverSubject::GetDebugDisplayString(static_cast<IObserverSubject::IObserverSubjectEnum>(7)).ToUtf8(),
              "UNKNOWN!");
    const std::string named = change.GetDumpDisplayString(true).ToUtf8();
    // rfind with start position 0 can find the text only at the very beginning, so this is a test
    // for a prefix. The setting's own rendering that follows is left open.
    EXPECT_EQ(named.rfind("FeatureChangeObserverSubject: SETTINGS_CURRENT | FEAT_CHANGE_VALUE_CHANGED | ", 0), 0u)
        << named;
    const std::string numbered = change.GetDumpDisplayString(false).ToUtf8();
    // With false the kind is written as its number, 22003, while the instance keeps its name.
    EXPECT_EQ(numbered.rfind("FeatureChangeObserverSubject: SETTINGS_CURRENT | FeatureChangeId=22003 | ", 0), 0u)
        << numbered;
}

// ---- Notifications ----

TEST(Notifications, EventEqualityLooksAtTheSettingOnlyFromTheSideThatHasOne)
{
    const EventNotification plain(EVENT_DRIVER_UI_MAIN_OK);
    const EventWithFeatureNotification withSetting(EVENT_DRIVER_UI_MAIN_OK, Id({{5, kNone}}), nullptr);
    const EventWithFeatureNotification otherSetting(EVENT_DRIVER_UI_MAIN_OK, Id({{6, kNone}}), nullptr);
    EXPECT_TRUE(plain.IsEqual(withSetting));
    EXPECT_FALSE(withSetting.IsEqual(plain));
    EXPECT_FALSE(withSetting.IsEqual(otherSetting));
    int param = 0;
    // The parameter does not take part in equality: one side has a null pointer and the other the
    // address of a local, and they still compare equal.
    EXPECT_TRUE(withSetting.IsEqual(EventWithFeatureNotification(EVENT_DRIVER_UI_MAIN_OK, Id({{5, kNone}}), &param)));
    // Wildcard matching looks at the events only.
    EXPECT_TRUE(withSetting.IsEqualWithWildcardsOnlyOnRight(EventNotification(EVENT_ANY)));
    EXPECT_TRUE(withSetting.IsEqualWithLimitedWildcardsOnlyOnTheRight(otherSetting));
    EXPECT_FALSE(EventNotification(EVENT_ANY).IsEqualWithWildcardsOnlyOnRight(plain));
    EXPECT_FALSE(plain.IsEqual(Change(SETTINGS_CURRENT, Id({{5, kNone}}), FEAT_CHANGE_VALUE_CHANGED)));
}

TEST(Notifications, EventParamIsBorrowedAndKeptByAssignment)
{
    int a = 0;
    int b = 0;
    // The parameters are addresses of locals, so a notification must not delete what it points to,
    // and the caller has to keep the target alive for as long as the pointer is used.
    const EventNotification source(EVENT_DRIVER_UI_MAIN_OK, &a);
    const EventNotification constructed(source);
    EXPECT_EQ(constructed.GetParam(), &a);
    EventNotification assigned(EVENT_ANY, &b);
    assigned = source;
    // Copy construction takes over the parameter, but assignment replaces only the event and
    // leaves the target its own pointer. Here the event becomes that of source while the parameter
    // stays &b.
    EXPECT_EQ(assigned.GetParam(), &b);
    EXPECT_EQ(assigned.GetEventId().GetEventEnum(), EVENT_DRIVER_UI_MAIN_OK);
    EXPECT_FALSE(assigned.HasWildcards());
    EXPECT_EQ(EventNotification(EVENT_ANY).GetParam(), nullptr);

    EventWithFeatureNotification target(EVENT_ANY, Id({}), &b);
    EXPECT_EQ(target.GetFeatureEnum(), 2);
    // Event and setting are both replaced, as the text below shows, while the parameter &a of the
    // temporary is dropped. The clone made afterwards then carries &b, since cloning copies the
    // parameter.
    target = EventWithFeatureNotification(EVENT_DRIVER_UI_ADD, Id({{199, 1}, {121, kNone}}), &a);
    EXPECT_EQ(target.GetParam(), &b);
    EXPECT_EQ(Describe(target), "E21007@199:1/121");
    EXPECT_EQ(target.GetFeatureEnum(), 121);
    const std::unique_ptr<INotification> clone = target.Clone();
    EXPECT_EQ(Describe(dynamic_cast<const Notification&>(*clone)), "E21007@199:1/121");
    EXPECT_EQ(dynamic_cast<const EventNotification&>(*clone).GetParam(), &b);
}

// Every pair and triple of a mixed collection, bundles included, is checked
// against the laws of a strict weak order, so that any ordered container of
// notifications stays valid.
TEST(Notifications, OrderIsAStrictWeakOrderAcrossAllClasses)
{
    const SettingIdentifier s5 = Id({{5, kNone}});
    const SettingIdentifier s6 = Id({{6, kNone}});
    // The checks at the end refer to these by index, so new items belong at the end of the list.
    // Indexes 0 to 7 are events, 8 to 11 setting changes and 12 to 15 bundles, with the empty
    // bundle at 12.
    std::vector<std::unique_ptr<INotification>> items;
    items.push_back(std::make_unique<EventNotification>(EVENT_DRIVER_UI_MAIN_OK));
    items.push_back(std::make_unique<EventNotification>(EVENT_DRIVER_UI_MAIN_OK));
    items.push_back(std::make_unique<EventNotification>(EVENT_DRIVER_UI_ADD));
    items.push_back(std::make_unique<EventNotification>(EVENT_ANY));
    items.push_back(std::make_unique<EventWithFeatureNotification>(EVENT_DRIVER_UI_MAIN_OK, s5, nullptr));
    items.push_back(std::make_unique<EventWithFeatureNotification>(EVENT_DRIVER_UI_MAIN_OK, s6, nullptr));
    items.push_back(std::make_unique<EventWithFeatureNotification>(EVENT_DRIVER_UI_MAIN_OK, s6, nullptr));
    items.push_back(std::make_unique<EventWithFeatureNotification>(EVENT_ANY, s6, nullptr));
    items.push_back(std::make_unique<FeatureChangeNotification>(SETTINGS_CURRENT, s5, FEAT_CHANGE_VALUE_CHANGED));
    items.push_back(std::make_unique<FeatureChangeNotification>(SETTINGS_CURRENT, s5, FEAT_CHANGE_VALUE_CHANGED));
    items.push_back(std::make_unique<FeatureChangeNotification>(SETTINGS_DEFAULT, s5, FEAT_CHANGE_VALUE_CHANGED));
    items.push_back(std::make_unique<FeatureChangeNotification>(SETTINGS_CURRENT, s6, FEAT_CHANGE_STATE_CHANGED));
    items.push_back(std::make_unique<NotificationBundle>());
    items.push_back(std::make_unique<NotificationBundle>(Bundle(EventNotification(EVENT_DRIVER_UI_MAIN_OK))));
    items.push_back(std::make_unique<NotificationBundle>(
        Bundle(EventNotification(EVENT_DRIVER_UI_MAIN_OK), Change(SETTINGS_CURRENT, s5, FEAT_CHANGE_VALUE_CHANGED))));
    items.push_back(
        std::make_unique<NotificationBundle>(Bundle(Change(SETTINGS_CURRENT, s6, FEAT_CHANGE_STATE_CHANGED))));

    const auto less = [&](std::size_t i, std::size_t j) { return items[i]->LessThan(*items[j]); };
    // Two items are equivalent when neither is less. An ordered container treats such items as the
    // same key, so this relation, and not IsEqual, decides what counts as a duplicate there.
    const auto equivalent = [&](std::size_t i, std::size_t j) { return !less(i, j) && !less(j, i); };
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_FALSE(less(i, i)) << i;
        for (std::size_t j = 0; j < n; ++j) {
            EXPECT_FALSE(less(i, j) && less(j, i)) << i << " " << j;
            for (std::size_t k = 0; k < n; ++k) {
                if (less(i, j) && less(j, k)) {
                    EXPECT_TRUE(less(i, k)) << i << " " << j << " " << k;
                }
                // Equivalence has to carry over too, which is easily lost when single
                // notifications are compared with bundles. Were item 0 level with every bundle
                // that begins with it, it would be equivalent to both 13 and 14, although 13 is
                // less than 14.
                if (equivalent(i, j) && equivalent(j, k)) {
                    EXPECT_TRUE(equivalent(i, k)) << i << " " << j << " " << k;
                }
            }
        }
    }
    // Equal notifications, and only those, are equivalent.
    EXPECT_TRUE(equivalent(0, 1));
    EXPECT_TRUE(equivalent(5, 6));
    EXPECT_TRUE(equivalent(8, 9));
    EXPECT_FALSE(equivalent(0, 4));
    EXPECT_FALSE(equivalent(8, 10));
    // A single notification sits where the bundle of just it does.
    EXPECT_TRUE(equivalent(0, 13));
    EXPECT_TRUE(less(13, 14));
    EXPECT_TRUE(less(12, 0));
}

TEST(Notifications, OrderWithinAndAcrossEventClasses)
{
    const SettingIdentifier s5 = Id({{5, kNone}});
    const EventNotification ok(EVENT_DRIVER_UI_MAIN_OK);           // 21002
    const EventNotification add(EVENT_DRIVER_UI_ADD);              // 21007
    const EventWithFeatureNotification okWith(EVENT_DRIVER_UI_MAIN_OK, s5, nullptr);
    const EventWithFeatureNotification addWith(EVENT_DRIVER_UI_ADD, s5, nullptr);
    const FeatureChangeNotification change(SETTINGS_CURRENT, s5, FEAT_CHANGE_VALUE_CHANGED);
    // Event numbers decide across both event classes.
    EXPECT_TRUE(ok.LessThan(add));
    EXPECT_TRUE(ok.LessThan(addWith));
    EXPECT_TRUE(okWith.LessThan(add));
    EXPECT_FALSE(addWith.LessThan(ok));
    // For one event, the plain notification comes first.
    EXPECT_TRUE(ok.LessThan(okWith));
    EXPECT_FALSE(okWith.LessThan(ok));
    // Events before setting changes.
    EXPECT_TRUE(addWith.LessThan(change));
    EXPECT_FALSE(change.LessThan(ok));

    // So a bundle keeps a plain event beside the same event with a setting.
    const NotificationBundle bundle = Bundle(change, okWith, add, ok, okWith);
    // Five notifications go in and four come out, because okWith was added twice. The plain event
    // survives beside okWith since LessThan tells them apart, even though the plain one's IsEqual
    // would call them equal.
    EXPECT_EQ(Members(bundle), (Texts{"E21002", "E21002@5", "E21007", "23002 22003 5"}));
}

// ---- Bundles ----

TEST(NotificationBundle, HoldsEachNotificationOnceInOrder)
{
    NotificationBundle bundle;
    EXPECT_EQ(bundle.GetNumberOfNotifications(), 0u);
    EXPECT_FALSE(bundle.HasWildcards());
    const FeatureChangeNotification change = Change(SETTINGS_CURRENT, Id({{5, kNone}}), FEAT_CHANGE_VALUE_CHANGED);
    bundle.AddNotification(change);
    bundle.AddNotification(change);
    // This has the same instance and feature as the change above but is stored with the kind
    // FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED. It therefore counts as a second member, while the
    // repeated change before it added nothing.
    bundle.AddNotification(
        Change(SETTINGS_CURRENT, Id({{5, kNone}}, CAPTYPE_SUPPORTED_FEATURES), FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_EQ(bundle.GetNumberOfNotifications(), 2u);
    EXPECT_FALSE(bundle.HasWildcards());
    bundle.AddNotification(Change(SETTINGS_ANY, Id({{6, kNone}}), FEAT_CHANGE_VALUE_CHANGED));
    // One member with a wildcard, here SETTINGS_ANY, is enough to make the whole bundle report
    // wildcards.
    EXPECT_TRUE(bundle.HasWildcards());
    EXPECT_EQ(bundle.GetNumberOfNotifications(), 3u);

    // The bundle holds copies of its own.
    NotificationBundleIterator it = bundle.GetIterator();
    while (it.MoreNotifications()) {
        EXPECT_NE(&it.GetNext(), &change);
    }
}

TEST(NotificationBundle, CopiesShareTheNotifications)
{
    const NotificationBundle original = Bundle(Change(SETTINGS_CURRENT, Id({{5, kNone}}), FEAT_CHANGE_VALUE_CHANGED),
                                                EventNotification(EVENT_DRIVER_UI_ADD));
    const NotificationBundle copied(original);
    // It starts with a member that original lacks, so the assignment has to replace the old
    // contents and not add to them.
    NotificationBundle assigned = Bundle(EventNotification(EVENT_ANY));
    assigned = original;
    const std::unique_ptr<INotification> cloned = original.Clone();
    const NotificationBundle* const others[] = {&copied, &assigned,
                                                dynamic_cast<const NotificationBundle*>(cloned.get())};
    for (const NotificationBundle* other : others) {
        ASSERT_NE(other, nullptr);
        NotificationBundleIterator a = original.GetIterator();
        NotificationBundleIterator b = other->GetIterator();
        while (a.MoreNotifications()) {
            // Both iterators advance in step. Stopping here if the second runs out first keeps its
            // GetNext from throwing, and the check after the loop catches a copy with members left
            // over.
            ASSERT_TRUE(b.MoreNotifications());
            // Comparing addresses, not values, is what shows sharing: a copied bundle refers to
            // the very same notification objects, so copying it does not clone its members.
            EXPECT_EQ(&a.GetNext(), &b.GetNext());
        }
        EXPECT_FALSE(b.MoreNotifications());
        EXPECT_TRUE(other->IsEqual(original));
    }

    // Assigning a bundle to itself keeps its notifications.
    NotificationBundle& self = assigned;
    assigned = self;
    EXPECT_EQ(Members(assigned), Members(original));
}

TEST(NotificationBundle, DiscardAnyMatching)
{
    NotificationBundle empty;
    int calls = 0;
    // The predicate would say yes to anything, so a false result together with a count of zero
    // shows that an empty bundle does not call it.
    EXPECT_FALSE(empty.DiscardAnyMatching([&](const TvkSharedPtr<Notification>&) {
        ++calls;
        return true;
    }));
    EXPECT_EQ(calls, 0);

    NotificationBundle bundle = Bundle(Change(SETTINGS_CURRENT, Id({{5, kNone}}), FEAT_CHANGE_VALUE_CHANGED),
                                        Change(SETTINGS_DEFAULT, Id({{5, kNone}}), FEAT_CHANGE_VALUE_CHANGED),
                                        Change(SETTINGS_CURRENT, Id({{6, kNone}}), FEAT_CHANGE_VALUE_CHANGED));
    // The reference cast requires every member to be a setting change; an event in the bundle
    // would end the call with std::bad_cast.
    const auto inCurrent = [](const TvkSharedPtr<Notification>& n) {
        return dynamic_cast<const FeatureChangeNotification&>(*n).GetSettingsInstanceId().GetSettingsEnum() ==
               SETTINGS_CURRENT;
    };
    EXPECT_TRUE(bundle.DiscardAnyMatching(inCurrent));
    // The first and third changes belong to SETTINGS_CURRENT (23002) and are gone, and the one for
    // 23003 is left. The same predicate then finds nothing more, which is why the next call
    // returns false.
    EXPECT_EQ(Members(bundle), (Texts{"23003 22003 5"}));
    EXPECT_FALSE(bundle.DiscardAnyMatching(inCurrent));

    // One notification is still in the bundle, so there is something to call the predicate on, and
    // an empty one throws std::bad_function_call.
    EXPECT_THROW(bundle.DiscardAnyMatching(NotificationBundle::Predicate()), std::bad_function_call);
}

TEST(NotificationBundle, BundlesCompareAsSequences)
{
    const EventNotification a(EVENT_DRIVER_UI_MAIN_OK);
    const EventNotification b(EVENT_DRIVER_UI_ADD);
    const EventNotification c(EVENT_DRIVER_UI_REMOVE);
    const NotificationBundle ab = Bundle(a, b);
    const NotificationBundle ac = Bundle(a, c);
    const NotificationBundle abc = Bundle(a, b, c);
    // The arguments are swapped, but the bundle sorts them, so this is the same sequence as ab:
    // equal, and neither is less.
    const NotificationBundle ab2 = Bundle(b, a);

    EXPECT_TRUE(ab.LessThan(ac));
    EXPECT_FALSE(ac.LessThan(ab));
    // A bundle that is the beginning of a longer one comes first, as with words in a dictionary.
    // Where the sequences differ, the first difference decides, as with b against c above.
    EXPECT_TRUE(ab.LessThan(abc));
    EXPECT_FALSE(abc.LessThan(ab));
    EXPECT_FALSE(ab.LessThan(ab2));
    EXPECT_FALSE(ab2.LessThan(ab));
    EXPECT_TRUE(ab.IsEqual(ab2));
    EXPECT_FALSE(ab.IsEqual(ac));
    EXPECT_FALSE(ab.IsEqual(abc));
    // A bundle is not equal to a single notification even when that notification is among its
    // members.
    EXPECT_FALSE(ab.IsEqual(a));
    // Against a single notification, the bundle's first member decides.
    EXPECT_TRUE(NotificationBundle().LessThan(a));
    EXPECT_TRUE(Bundle(a).LessThan(b));
    EXPECT_FALSE(Bundle(b).LessThan(a));
}

TEST(NotificationBundleIterator, ThrowsAtTheEndAndStaysThere)
{
    const NotificationBundle bundle = Bundle(EventNotification(EVENT_DRIVER_UI_ADD));
    NotificationBundleIterator it = bundle.GetIterator();
    // Taken before the first GetNext, this copy stays at the beginning while the other iterator
    // moves on. It is used again at the end of the test.
    const NotificationBundleIterator start = it;
    EXPECT_EQ(Describe(it.GetNext()), "E21007");
    EXPECT_FALSE(it.MoreNotifications());
    // The exception's contents are checked as well as its type, so it has to be caught by hand. If
    // nothing is thrown, ADD_FAILURE reports it, as the catch block would simply be skipped.
    try {
        it.GetNext();
        ADD_FAILURE() << "no exception";
    } catch (const ExceptionIteratorOutOfBounds& e) {
        // Method, source path and line are fixed values carried by the exception and are compared
        // literally, so they have to stay as they are even if the iterator's code moves.
        EXPECT_EQ(e.GetMethod().ToUtf8(), "NotificationBundleIterator::GetNext");
        EXPECT_EQ(e.GetSourceFile().ToUtf8(), "datamodel/observermanager/notificationbundleiterator");
        EXPECT_EQ(e.GetLine(), 55);
        EXPECT_TRUE(e.GetMessage().IsEmpty());
    }
    EXPECT_FALSE(it.MoreNotifications());
    // A failed GetNext does not move the iterator, so a second call throws in the same way.
    EXPECT_THROW(it.GetNext(), ExceptionIteratorOutOfBounds);

    // A copy keeps its own position.
    NotificationBundleIterator again = start;
    EXPECT_TRUE(again.MoreNotifications());
    // The temporary bundle lives until the end of the full expression, so the iterator still has a
    // bundle to look at when GetNext runs.
    EXPECT_THROW(NotificationBundle().GetIterator().GetNext(), ExceptionIteratorOutOfBounds);
}

// ---- Allocation and names ----

TEST(Notifications, FeatureChangesComeFromTheirThreadPools)
{
    CoreDllPerThreadStorage& block = CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
    FixedBlockSizeMemoryPool& notifications = block.GetPool(COREDLL_POOL_FEATURECHANGENOTIFICATION);
    FixedBlockSizeMemoryPool& subjects = block.GetPool(COREDLL_POOL_FEATURECHANGEOBSERVERSUBJECT);
    EXPECT_STREQ(notifications.GetName(), "FeatureChangeNotification");
    EXPECT_STREQ(subjects.GetName(), "FeatureChangeObserverSubject");
    // The pools hand out blocks of one fixed size, so each must be set up with the size of exactly
    // the class it serves, also after a field is added to that class.
    EXPECT_EQ(notifications.GetBlockSize(), sizeof(FeatureChangeNotification));
    EXPECT_EQ(subjects.GetBlockSize(), sizeof(FeatureChangeObserverSubject));

    // The thread's pools may already have served others by now, so the counts are noted here and
    // only the increase is checked.
    const std::size_t notificationsBefore = notifications.GetBlocksHandedOut();
    const std::size_t subjectsBefore = subjects.GetBlocksHandedOut();
    const FeatureChangeNotification change = Change(SETTINGS_CURRENT, Id({{5, kNone}}), FEAT_CHANGE_VALUE_CHANGED);
    {
        const std::unique_ptr<INotification> clone = change.Clone();
        const std::unique_ptr<IObserverSubject> subject = change.GetObserverSubject().Clone();
        EXPECT_TRUE(clone->IsEqual(change));
        EXPECT_TRUE(subject->IsEqual(change.GetObserverSubject()));
    }
    // The clone has been destroyed by now and change is a local that takes no block of its own,
    // yet the count is one higher. The counter therefore tells how many blocks were handed out,
    // not how many are in use.
    EXPECT_EQ(notifications.GetBlocksHandedOut(), notificationsBefore + 1);
    // Only the explicit clone of the subject took a block here. The subject inside a cloned
    // notification did not add one, or the increase would be two.
    EXPECT_EQ(subjects.GetBlocksHandedOut(), subjectsBefore + 1);
}

TEST(ObserverPriorities, EveryPriorityHasItsName)
{
    // Apart from 0, the named priorities run without a gap from 26001 to 26024. The last three
    // rows test the numbers just outside: 1, 26000 and 26025 must give the fallback text, so a
    // priority added at the end also means moving the last row.
    const std::vector<std::pair<std::uint32_t, std::string>> names = {
        {0, "OBSERVER_PRIORITY_IMMEDIATE_NOTIFICATION"},
        {26001, "OBSERVER_PRIORITY_LISTOFVALUES_FILTERING"},
        {26002, "OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC"},
        {26003, "OBSERVER_PRIORITY_VALUES_SUPPORTED_SYNC"},
        {26004, "OBSERVER_PRIORITY_REQUIRED_FEATURE_ENFORCEMENT"},
        {26005, "OBSERVER_PRIORITY_MKII_FEATUREINFO_CACHE_DIRTY"},
        {26006, "OBSERVER_PRIORITY_FEATURE_SYNC_HIGH"},
        {26007, "OBSERVER_PRIORITY_FEATURE_SYNC"},
        {26008, "OBSERVER_PRIORITY_FEATURE_SYNC_LOW"},
        {26009, "OBSERVER_PRIORITY_CONSTRAINTS_USER_INTENDED_CHANGES_COMPLETE"},
        {26010, "OBSERVER_PRIORITY_CONSTRAINTS_INTERATTRIBUTE_PREFERENCES"},
        {26011, "OBSERVER_PRIORITY_CONSTRAINTS_PRIVILEGED"},
        {26012, "OBSERVER_PRIORITY_CONSTRAINTS"},
        {26013, "OBSERVER_PRIORITY_CONSTRAINTS_LOW"},
        {26014, "OBSERVER_PRIORITY_CONSTRAINTS_DELAY_COLLECTIONS_ON_IMPORT"},
        {26015, "OBSERVER_PRIORITY_CONSTRAINTS_DEFAULT_RESTRICTION"},
        {26016, "OBSERVER_PRIORITY_IMPORT_SETTINGS_NOTIFY_SECOND_PASS"},
        {26017, "OBSERVER_PRIORITY_PRIVILEGED"},
        {26018, "OBSERVER_PRIORITY_FEATURE_DEFAULT"},
        {26019, "OBSERVER_PRIORITY_DELAYED"},
        {26020, "OBSERVER_PRIORITY_SEND_DEFERRED_NOTIFICATIONS"},
        {26021, "OBSERVER_PRIORITY_FEATURE_READ_ONLY"},
        {26022, "OBSERVER_PRIORITY_EVENT_PRIVILEGED"},
        {26023, "OBSERVER_PRIORITY_EVENT_DEFAULT"},
        {26024, "OBSERVER_PRIORITY_EVENT_DELAYED"},
        {1, "UNKNOWN!"},
        {26000, "UNKNOWN!"},
        {26025, "UNKNOWN!"},
    };
    const EventNotification event(EVENT_ANY);
    const NotificationBundle bundle;
    for (const auto& [priority, name] : names) {
        // The name depends on the number alone, so a single event and an empty bundle must give
        // the same answer for it.
        EXPECT_EQ(event.GetDebugDisplayStringForPriority(priority).ToUtf8(), name) << priority;
        EXPECT_EQ(bundle.GetDebugDisplayStringForPriority(priority).ToUtf8(), name) << priority;
    }
}

}  // namespace notifications_test
