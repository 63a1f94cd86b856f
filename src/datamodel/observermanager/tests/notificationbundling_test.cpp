#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "datamodel/observermanager/observermanagerwithnotificationbundling.h"
#include "observertesting.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/throwexception.h"

namespace notificationbundling_test {

using namespace observertesting;

const SettingIdentifier kS5 = Id({{5, kNone}});
const SettingIdentifier kS6 = Id({{6, kNone}});
const SettingIdentifier kS7 = Id({{7, kNone}});
const SettingIdentifier kAny = Id({{1, kNone}});

// Every change of every setting in every instance.
const FeatureChangeObserverSubject kEverything(SETTINGS_ANY, kAny, FEAT_CHANGE_ANY);

FeatureChangeNotification Value(const SettingIdentifier& setting, SettingsEnum instance = SETTINGS_CURRENT)
{
    return Change(instance, setting, FEAT_CHANGE_VALUE_CHANGED);
}

class Bundling : public ::testing::Test {
protected:
    void Send(const Notification& notification)
    {
        manager.SendNotification(notification, notification.GetObserverSubject());
    }
    void SendChange(const SettingIdentifier& setting, SettingsEnum instance = SETTINGS_CURRENT)
    {
        Send(Change(instance, setting, FEAT_CHANGE_VALUE_CHANGED));
    }
    // An observer of every change at the priority.
    std::unique_ptr<RecordingObserver> Observer(const std::string& name, std::uint32_t priority)
    {
        auto observer = std::make_unique<RecordingObserver>(name, log);
        manager.RegisterObserver(observer->Ref(priority), kEverything);
        return observer;
    }

    Log log;
    ObserverManagerWithNotificationBundling manager{"DataModelFeatureChangeObserverManager", true};
};

TEST_F(Bundling, ImmediateObserversAtOnceOthersInOneBundleByPriority)
{
    const auto delayed = Observer("26024", 26024);
    const auto filtering = Observer("26001", 26001);
    const auto immediate = Observer("0", 0);
    const auto constraints = Observer("26009", 26009);

    SendChange(kS5);
    EXPECT_EQ(log, (Log{"0 23002 22003 5"}));
    SendChange(kS6);
    SendChange(kS5);  // already pending: merged away
    EXPECT_EQ(log, (Log{"0 23002 22003 5", "0 23002 22003 6", "0 23002 22003 5"}));

    log.clear();
    manager.NotifyObservers();
    const std::string both = BundleText(Value(kS5), Value(kS6));
    EXPECT_EQ(log, (Log{"26001 " + both, "26009 " + both, "26024 " + both}));
    log.clear();
    manager.NotifyObservers();
    EXPECT_TRUE(log.empty());
}

TEST_F(Bundling, BundleStagedDuringDeliveryForAnEarlierObserverComesFirst)
{
    const auto early = Observer("early", 26002);
    const auto middle = Observer("middle", 26005);
    const auto late = Observer("late", 26012);
    manager.UnregisterObserver(early->Ref(26002), kEverything);
    manager.RegisterObserver(early->Ref(26002), FeatureChangeObserverSubject(SETTINGS_CURRENT, kS6, FEAT_CHANGE_ANY));
    middle->onDelivery = [&](const INotification& n) {
        if (Describe(n) == "[23002 22003 5]") {
            SendChange(kS6);
        }
    };
    SendChange(kS5);
    manager.NotifyObservers();
    EXPECT_EQ(log, (Log{"middle [23002 22003 5]", "early [23002 22003 6]", "middle [23002 22003 6]",
                        "late " + BundleText(Value(kS5), Value(kS6))}));
}

TEST_F(Bundling, AnObserverFeedingItselfIsServedTwentyOneTimesInARow)
{
    const auto looping = Observer("looping", 26005);
    const auto next = Observer("next", 26010);
    std::uint32_t item = 0;
    looping->onDelivery = [&](const INotification&) {
        // A different notification every time, so no two bundles are equal.
        manager.RegisterObserver(looping->Ref(26005), kEverything);
        SendChange(Id({{199, static_cast<int>(++item)}}), SETTINGS_TEMP);
    };
    next->onDelivery = [&](const INotification&) { looping->onDelivery = nullptr; };
    SendChange(kS5);
    manager.NotifyObservers();
    EXPECT_EQ(looping->Calls(), 21);
    EXPECT_EQ(next->Calls(), 1);
    // The 22nd bundle was dropped, so `next` saw 21 changes besides the first.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(std::count(log.back().begin(), log.back().end(), ','), 21);
}

TEST_F(Bundling, EqualBundlesInARowAreDeliveredTwelveTimes)
{
    const auto repeating = Observer("repeating", 26005);
    repeating->onDelivery = [&](const INotification&) { SendChange(kS5); };
    SendChange(kS5);
    manager.NotifyObservers();
    EXPECT_EQ(repeating->Calls(), 12);
    // Nothing is left pending.
    repeating->onDelivery = nullptr;
    manager.NotifyObservers();
    EXPECT_EQ(repeating->Calls(), 12);
}

TEST_F(Bundling, AnUnequalBundleStartsTheCountOfEqualOnesAfresh)
{
    // Seven equal bundles, then eight of another kind: no run reaches twelve.
    const auto observer = Observer("o", 26005);
    observer->onDelivery = [&](const INotification&) {
        if (observer->Calls() < 7) {
            SendChange(kS5);
        } else if (observer->Calls() < 15) {
            SendChange(kS6);
        }
    };
    SendChange(kS5);
    manager.NotifyObservers();
    EXPECT_EQ(observer->Calls(), 15);
}

TEST_F(Bundling, NestedNotifyServesOnlyObserversAheadOfTheRunningDelivery)
{
    const auto filtering = Observer("26001", 26001);
    const auto constraints = Observer("26012", 26012);
    const auto delayed = Observer("26024", 26024);
    manager.UnregisterObserver(filtering->Ref(26001), kEverything);
    manager.RegisterObserver(filtering->Ref(26001),
                             FeatureChangeObserverSubject(SETTINGS_CURRENT, kS6, FEAT_CHANGE_ANY));
    constraints->onDelivery = [&](const INotification& n) {
        if (Describe(n) != "[23002 22003 5]") {
            return;
        }
        SendChange(kS6);
        manager.NotifyObservers();
        log.push_back("nested returned");
    };
    SendChange(kS5);
    manager.NotifyObservers();
    EXPECT_EQ(log, (Log{"26012 [23002 22003 5]", "26001 [23002 22003 6]", "nested returned",
                        "26012 [23002 22003 6]", "26024 " + BundleText(Value(kS5), Value(kS6))}));
}

TEST_F(Bundling, ANestedNotifyHeldAtTheGuardServesWhatIsStagedAfterwards)
{
    const auto filtering = Observer("26001", 26001);
    const auto constraints = Observer("26012", 26012);
    const auto delayed = Observer("26024", 26024);
    manager.UnregisterObserver(filtering->Ref(26001), kEverything);
    manager.RegisterObserver(filtering->Ref(26001),
                             FeatureChangeObserverSubject(SETTINGS_CURRENT, kS6, FEAT_CHANGE_ANY));
    constraints->onDelivery = [&](const INotification& n) {
        if (Describe(n) != "[23002 22003 5]") {
            return;
        }
        // Only the later observer waits: nothing to serve yet.
        manager.NotifyObservers();
        manager.NotifyObservers();
        log.push_back("held");
        SendChange(kS6);
        manager.NotifyObservers();
        log.push_back("nested returned");
    };
    SendChange(kS5);
    manager.NotifyObservers();
    EXPECT_EQ(log, (Log{"26012 [23002 22003 5]", "held", "26001 [23002 22003 6]", "nested returned",
                        "26012 [23002 22003 6]", "26024 " + BundleText(Value(kS5), Value(kS6))}));
}

TEST_F(Bundling, ReplaceNotificationReachesOnlyObserversThatHadTheOldOne)
{
    const auto immediate = Observer("0", 0);
    const auto had = Observer("had", 26005);
    const auto hadNot = Observer("hadNot", 26007);
    manager.UnregisterObserver(hadNot->Ref(26007), kEverything);
    manager.RegisterObserver(hadNot->Ref(26007), FeatureChangeObserverSubject(SETTINGS_ANY, kS7, FEAT_CHANGE_ANY));
    SendChange(kS5);

    // Nobody has the old one pending: only the immediate observer hears of the new one.
    manager.ReplaceNotification(Change(SETTINGS_CURRENT, kS6, FEAT_CHANGE_VALUE_CHANGED),
                                Change(SETTINGS_CURRENT, kS7, FEAT_CHANGE_VALUE_CHANGED));
    manager.ReplaceNotification(Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_VALUE_CHANGED),
                                Change(SETTINGS_DEFAULT, kS7, FEAT_CHANGE_VALUE_CHANGED));
    // Staging works as before afterwards.
    SendChange(kS6);
    manager.NotifyObservers();
    EXPECT_EQ(log, (Log{"0 23002 22003 5", "0 23002 22003 7", "0 23003 22003 7", "0 23002 22003 6",
                        "had " + BundleText(Value(kS6), Value(kS7, SETTINGS_DEFAULT))}));
}

TEST_F(Bundling, ReplacementEndsAlsoWhenAnImmediateObserverThrows)
{
    const auto immediate = Observer("0", 0);
    const auto later = Observer("later", 26005);
    immediate->onDelivery = [&](const INotification& n) {
        if (Describe(n) == "23002 22003 7") {
            throw std::runtime_error("immediate observer failed");
        }
    };
    EXPECT_THROW(manager.ReplaceNotification(Change(SETTINGS_CURRENT, kS6, FEAT_CHANGE_VALUE_CHANGED),
                                             Change(SETTINGS_CURRENT, kS7, FEAT_CHANGE_VALUE_CHANGED)),
                 std::runtime_error);
    log.clear();
    SendChange(kS5);
    manager.NotifyObservers();
    EXPECT_EQ(log, (Log{"0 23002 22003 5", "later [23002 22003 5]"}));
}

TEST_F(Bundling, RevokeWithAWildcardInstanceEmptiesBundlesThatStillArrive)
{
    const auto a = Observer("a", 26005);
    const auto b = Observer("b", 26007);
    manager.UnregisterObserver(b->Ref(26007), kEverything);
    manager.RegisterObserver(b->Ref(26007), FeatureChangeObserverSubject(SETTINGS_ANY, kS5, FEAT_CHANGE_ANY));
    SendChange(kS5, SETTINGS_CURRENT);
    SendChange(kS5, SETTINGS_DEFAULT);
    SendChange(kS6, SETTINGS_CURRENT);
    Send(Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_STATE_CHANGED));

    manager.RevokeNotification(Change(SETTINGS_ANY, kS5, FEAT_CHANGE_VALUE_CHANGED));
    manager.NotifyObservers();
    EXPECT_EQ(log, (Log{"a " + BundleText(Change(SETTINGS_CURRENT, kS5, FEAT_CHANGE_STATE_CHANGED), Value(kS6)),
                        "b [23002 22002 5]"}));

    log.clear();
    SendChange(kS5, SETTINGS_TEMP);
    manager.RevokeMatchingNotifications([](const Notification&) { return true; });
    manager.NotifyObservers();
    EXPECT_EQ(log, (Log{"a []", "b []"}));
}

TEST_F(Bundling, DeliveryHeldBackUntilTheLastEnable)
{
    const auto immediate = Observer("0", 0);
    const auto later = Observer("later", 26005);
    manager.DisableObserverNotification();
    manager.DisableObserverNotification();
    SendChange(kS5);
    manager.NotifyObservers();
    manager.EnableObserverNotification();
    EXPECT_EQ(log, (Log{"0 23002 22003 5"}));
    manager.EnableObserverNotification();
    EXPECT_EQ(log, (Log{"0 23002 22003 5", "later [23002 22003 5]"}));
    // An enable without a hold leaves delivery on.
    manager.EnableObserverNotification();
    SendChange(kS6);
    manager.NotifyObservers();
    EXPECT_EQ(log.back(), "later [23002 22003 6]");
}

TEST_F(Bundling, ThrowingObserversDoNotStopTheOthersOrLaterDeliveries)
{
    const auto first = Observer("first", 26001);
    const auto throwsStandard = Observer("standard", 26003);
    const auto throwsOther = Observer("other", 26005);
    const auto last = Observer("last", 26024);
    throwsOther->onDelivery = [](const INotification&) {
        ThrowTavikException<ExceptionApplicationFailure>("datamodel/observermanager/tests/notificationbundling_test", 1,
                                                         "Observer::ProcessNotification");
    };
    throwsStandard->onDelivery = [&](const INotification&) {
        throwsStandard->onDelivery = nullptr;
        throw std::runtime_error("observer failed");
    };
    SendChange(kS5);
    EXPECT_THROW(manager.NotifyObservers(), std::runtime_error);
    EXPECT_EQ(log, (Log{"first [23002 22003 5]", "standard [23002 22003 5]"}));

    // What was still pending goes out with the next call; the observer that
    // threw anything else stays registered and is called again.
    log.clear();
    manager.NotifyObservers();
    EXPECT_EQ(log, (Log{"other [23002 22003 5]", "last [23002 22003 5]"}));
    log.clear();
    SendChange(kS6);
    manager.NotifyObservers();
    EXPECT_EQ(log, (Log{"first [23002 22003 6]", "standard [23002 22003 6]", "other [23002 22003 6]",
                        "last [23002 22003 6]"}));
}

TEST_F(Bundling, StandardExceptionFromANestedDeliveryDoesNotWedgeLaterOnes)
{
    const auto early = Observer("early", 26001);
    const auto outer = Observer("outer", 26012);
    manager.UnregisterObserver(early->Ref(26001), kEverything);
    manager.RegisterObserver(early->Ref(26001), FeatureChangeObserverSubject(SETTINGS_CURRENT, kS6, FEAT_CHANGE_ANY));
    early->onDelivery = [&](const INotification&) {
        early->onDelivery = nullptr;
        throw std::runtime_error("early failed");
    };
    outer->onDelivery = [&](const INotification&) {
        outer->onDelivery = nullptr;
        SendChange(kS6);
        manager.NotifyObservers();
    };
    SendChange(kS5);
    EXPECT_THROW(manager.NotifyObservers(), std::runtime_error);

    log.clear();
    SendChange(kS6);
    manager.NotifyObservers();
    EXPECT_EQ(log, (Log{"early [23002 22003 6]", "outer [23002 22003 6]"}));
}

TEST_F(Bundling, ObserverThatUnregistersItselfDuringDeliveryGetsNothingMore)
{
    const auto leaving = Observer("leaving", 26005);
    const auto staying = Observer("staying", 26007);
    leaving->onDelivery = [&](const INotification&) {
        manager.UnregisterObserver(leaving->Ref(26005), kEverything);
        SendChange(kS6);
    };
    SendChange(kS5);
    manager.NotifyObservers();
    SendChange(kS7);
    manager.NotifyObservers();
    EXPECT_EQ(log, (Log{"leaving [23002 22003 5]", "staying " + BundleText(Value(kS5), Value(kS6)),
                        "staying [23002 22003 7]"}));
}

TEST_F(Bundling, DestroyedObserverWithAPendingBundleIsNotCalled)
{
    auto gone = Observer("gone", 26005);
    const auto staying = Observer("staying", 26007);
    SendChange(kS5);
    gone.reset();
    manager.NotifyObservers();
    EXPECT_EQ(log, (Log{"staying [23002 22003 5]"}));
}

}  // namespace notificationbundling_test
