#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/observermanager/basefeaturechangeregistrationoperator.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"
#include "observertesting.h"

namespace featurechangeobservermanager_test {

using namespace observertesting;

const SettingIdentifier kS = Id({{199, 2}, {121, kNone}});

class FeatureChanges : public ::testing::Test {
protected:
    RecordingObserver& Observer(const std::string& name)
    {
        observers.push_back(std::make_unique<RecordingObserver>(name, log));
        return *observers.back();
    }
    void Register(const IObserver& observer, SettingsEnum instance, const SettingIdentifier& setting,
                  FeatureChangeEnum kind, std::uint32_t priority)
    {
        BaseFeatureChangeRegistrationOperator::Apply(FeatureChangeRegisterOperator(manager), observer, instance,
                                                     SettingIdentifier(setting), kind, priority);
    }
    void Unregister(const IObserver& observer, SettingsEnum instance, const SettingIdentifier& setting,
                    FeatureChangeEnum kind, std::uint32_t priority)
    {
        BaseFeatureChangeRegistrationOperator::Apply(FeatureChangeUnregisterOperator(manager), observer, instance,
                                                     SettingIdentifier(setting), kind, priority);
    }

    Log log;
    std::vector<std::unique_ptr<RecordingObserver>> observers;
    FeatureChangeObserverManager manager{"DataModelFeatureChangeObserverManager"};
};

TEST_F(FeatureChanges, ImmediateObserverAtOnceTheOthersInOneBundleByPriority)
{
    const std::uint32_t priorities[] = {26024, 0, 26009, 26001};
    for (std::uint32_t priority : priorities) {
        Register(Observer(std::to_string(priority)), SETTINGS_CURRENT, kS, FEAT_CHANGE_VALUE_CHANGED, priority);
    }
    manager.SendFeatureChangeNotification(SETTINGS_CURRENT, kS, FEAT_CHANGE_VALUE_CHANGED);
    EXPECT_EQ(log, (Log{"0 23002 22003 199:2/121"}));
    manager.NotifyObservers();
    EXPECT_EQ(log, (Log{"0 23002 22003 199:2/121", "26001 [23002 22003 199:2/121]", "26009 [23002 22003 199:2/121]",
                        "26024 [23002 22003 199:2/121]"}));
}

TEST_F(FeatureChanges, RegistrationsAndTheChangesTheyReceive)
{
    struct Row {
        SettingsEnum instance;
        SettingIdentifier setting;
        FeatureChangeEnum kind;
        bool valueChangedInCurrent;   // (SETTINGS_CURRENT, S, FEAT_CHANGE_VALUE_CHANGED)
        bool parentCreatedInDefault;  // (SETTINGS_DEFAULT, S, FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED)
    };
    const Row rows[] = {
        {SETTINGS_ANY, kS, FEAT_CHANGE_ANY, true, true},
        {SETTINGS_ANY, kS, FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED, true, false},
        {SETTINGS_CURRENT, kS, FEAT_CHANGE_VALUE_CHANGED, true, false},
        {SETTINGS_CURRENT, Id({{199, kNone}, {1, kNone}, {121, kNone}}), FEAT_CHANGE_ANY, true, false},
        {SETTINGS_CURRENT, Id({{5, kNone}}), FEAT_CHANGE_ANY, false, false},
        {SETTINGS_DEFAULT, kS, FEAT_CHANGE_ANY, false, true},
        {SETTINGS_ANY, Id({{1, kNone}}), FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED, true, false},
    };
    for (const Row& row : rows) {
        const std::string name = Render(row.setting) + " " + std::to_string(row.instance) + " " +
                                 std::to_string(row.kind);
        log.clear();
        RecordingObserver& observer = Observer("o");
        Register(observer, row.instance, row.setting, row.kind, 0);
        manager.SendFeatureChangeNotification(SETTINGS_CURRENT, kS, FEAT_CHANGE_VALUE_CHANGED);
        manager.SendFeatureChangeNotification(SETTINGS_DEFAULT, SettingIdentifier(kS),
                                              FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED);
        Log expected;
        if (row.valueChangedInCurrent) {
            expected.push_back("o 23002 22003 199:2/121");
        }
        if (row.parentCreatedInDefault) {
            expected.push_back("o 23003 22014 199:2/121");
        }
        EXPECT_EQ(log, expected) << name;
        Unregister(observer, row.instance, row.setting, row.kind, 0);
        EXPECT_FALSE(manager.HasObservers()) << name;
    }
}

TEST_F(FeatureChanges, ListOfFeaturesCapabilityChangesReachTheFeaturesOwnKind)
{
    const SettingIdentifier feature = Id({{199, 0}, {144, kNone}});
    RecordingObserver& supported = Observer("supported");
    RecordingObserver& value = Observer("value");
    Register(supported, SETTINGS_CAPABILITIES, feature, FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED, 0);
    Register(value, SETTINGS_CAPABILITIES, feature, FEAT_CHANGE_VALUE_CHANGED, 0);

    manager.SendFeatureChangeNotification(SETTINGS_CAPABILITIES,
                                          Id({{199, 0}, {144, kNone}}, CAPTYPE_SUPPORTED_FEATURES),
                                          FEAT_CHANGE_VALUE_CHANGED);
    EXPECT_EQ(log, (Log{"supported 23004 22010 199:0/144"}));
    log.clear();
    manager.SendFeatureChangeNotification(SETTINGS_CAPABILITIES, feature, FEAT_CHANGE_VALUE_CHANGED);
    EXPECT_EQ(log, (Log{"value 23004 22003 199:0/144"}));
}

TEST_F(FeatureChanges, SetsAreSentOneSettingAtATimeInTheSetsOrder)
{
    RecordingObserver& immediate = Observer("0");
    RecordingObserver& later = Observer("later");
    Register(immediate, SETTINGS_ANY, Id({{1, kNone}}), FEAT_CHANGE_ANY, 0);
    Register(later, SETTINGS_ANY, Id({{1, kNone}}), FEAT_CHANGE_ANY, 26018);

    manager.SendFeatureChangeNotifications(SETTINGS_CURRENT, SetOfSettingIds(), FEAT_CHANGE_STATE_CHANGED);
    manager.NotifyObservers();
    EXPECT_TRUE(log.empty());

    SetOfSettingIds settings;
    for (int feature : {121, 5, 6}) {
        settings.InsertSetting(Id({{feature, kNone}}));
    }
    Log inSetOrder;
    settings.ForEachCallWithConstIdentifier(
        [&](const SettingIdentifier& id) { inSetOrder.push_back("0 23002 22002 " + Render(id)); });
    manager.SendFeatureChangeNotifications(SETTINGS_CURRENT, settings, FEAT_CHANGE_STATE_CHANGED);
    EXPECT_EQ(log, inSetOrder);

    log.clear();
    manager.NotifyObservers();
    const auto state = [](int feature) {
        return Change(SETTINGS_CURRENT, Id({{feature, kNone}}), FEAT_CHANGE_STATE_CHANGED);
    };
    EXPECT_EQ(log, (Log{"later " + BundleText(state(5), state(6), state(121))}));
}

TEST_F(FeatureChanges, ReplacementThroughTheFactoryReachesOnlyObserversThatHadTheOldOne)
{
    const SettingIdentifier oldItem = Id({{199, 3}, {121, kNone}});
    const SettingIdentifier newItem = Id({{199, 1}, {121, kNone}});
    RecordingObserver& immediate = Observer("0");
    RecordingObserver& had = Observer("had");
    RecordingObserver& alsoHad = Observer("alsoHad");
    RecordingObserver& newOnly = Observer("newOnly");
    Register(immediate, SETTINGS_CURRENT, newItem, FEAT_CHANGE_ANY, 0);
    Register(had, SETTINGS_ANY, Id({{1, kNone}}), FEAT_CHANGE_ANY, 26005);
    Register(alsoHad, SETTINGS_CURRENT, oldItem, FEAT_CHANGE_VALUE_CHANGED, 26006);
    Register(alsoHad, SETTINGS_CURRENT, newItem, FEAT_CHANGE_VALUE_CHANGED, 26006);
    Register(newOnly, SETTINGS_CURRENT, newItem, FEAT_CHANGE_VALUE_CHANGED, 26007);

    manager.SendFeatureChangeNotification(SETTINGS_CURRENT, oldItem, FEAT_CHANGE_VALUE_CHANGED);
    manager.SendFeatureChangeNotification(SETTINGS_CURRENT, Id({{5, kNone}}), FEAT_CHANGE_VALUE_CHANGED);

    Log calls;
    const FeatureChangePredicateAdapter isOldItem(
        [&](const SettingsInstanceId&, const SettingIdentifier& setting, const FeatureChangeId&) {
            return setting == oldItem;
        });
    const FeatureChangeFactoryAdapter renumber(
        [&](const SettingsInstanceId&, const SettingIdentifier&, const FeatureChangeId&) {
            calls.push_back("setting");
            return newItem;
        },
        [&](const SettingsInstanceId&, const SettingIdentifier&, const FeatureChangeId& kind) {
            calls.push_back("kind");
            return kind;
        },
        [&](const SettingsInstanceId& instance, const SettingIdentifier&, const FeatureChangeId&) {
            calls.push_back("instance");
            return instance;
        });
    manager.ReplaceMatchingNotifications(isOldItem, renumber);
    // One pending notification shared by two observers is replaced once.
    EXPECT_EQ(calls, (Log{"setting", "kind", "instance"}));
    EXPECT_EQ(log, (Log{"0 23002 22003 199:1/121"}));

    log.clear();
    manager.NotifyObservers();
    EXPECT_EQ(log, (Log{"had " + BundleText(Change(SETTINGS_CURRENT, Id({{5, kNone}}), FEAT_CHANGE_VALUE_CHANGED),
                                            Change(SETTINGS_CURRENT, newItem, FEAT_CHANGE_VALUE_CHANGED)),
                        "alsoHad [23002 22003 199:1/121]"}));

    // Staging is back to normal afterwards.
    log.clear();
    manager.SendFeatureChangeNotification(SETTINGS_CURRENT, newItem, FEAT_CHANGE_VALUE_CHANGED);
    manager.NotifyObservers();
    EXPECT_EQ(log, (Log{"0 23002 22003 199:1/121", "had [23002 22003 199:1/121]", "alsoHad [23002 22003 199:1/121]",
                        "newOnly [23002 22003 199:1/121]"}));
}

TEST_F(FeatureChanges, RevokingByThePartsLeavesOtherNotificationsAlone)
{
    RecordingObserver& later = Observer("later");
    Register(later, SETTINGS_ANY, Id({{1, kNone}}), FEAT_CHANGE_ANY, 26018);
    manager.RegisterObserverWithPriority(later, EventObserverSubject(EVENT_ANY), 26018);
    manager.SendFeatureChangeNotification(SETTINGS_CURRENT, kS, FEAT_CHANGE_VALUE_CHANGED);
    manager.SendFeatureChangeNotification(SETTINGS_DEFAULT, kS, FEAT_CHANGE_VALUE_CHANGED);
    const EventNotification event(EVENT_DRIVER_UI_ADD);
    manager.AddNotification(event, event.GetObserverSubject());

    int asked = 0;
    manager.RevokeMatchingNotifications(FeatureChangePredicateAdapter(
        [&](const SettingsInstanceId& instance, const SettingIdentifier&, const FeatureChangeId&) {
            ++asked;
            return instance == SETTINGS_DEFAULT;
        }));
    EXPECT_EQ(asked, 2);
    // A factory adapter gives nothing for a notification that is not a change.
    const FeatureChangeFactoryAdapter factory(
        [](const SettingsInstanceId&, const SettingIdentifier& s, const FeatureChangeId&) { return s; },
        [](const SettingsInstanceId&, const SettingIdentifier&, const FeatureChangeId& k) { return k; },
        [](const SettingsInstanceId& i, const SettingIdentifier&, const FeatureChangeId&) { return i; });
    EXPECT_EQ(factory(event), nullptr);
    const auto isEvent = [](const Notification& n) { return dynamic_cast<const EventNotification*>(&n) != nullptr; };
    manager.ReplaceMatchingNotifications(isEvent, factory);
    manager.NotifyObservers();
    EXPECT_EQ(log, (Log{"later [23002 22003 199:2/121]"}));
}

}  // namespace featurechangeobservermanager_test
