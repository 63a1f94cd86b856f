// The feature context tracker over a real capabilities manager, current
// settings tree and observer managers of a data model.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/settingscontext.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/settingidtesting.h"
#include "datamodel/datamodeldll/tests/settingstesting.h"
#include "datamodel/handlers/featurecontexttracker.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"

namespace featurecontexttracker_test {

using namespace DataModelIds;
using settingidtesting::F;
using settingidtesting::Id;
using settingidtesting::kNone;
using settingidtesting::Render;
using Strings = std::vector<std::string>;

// Features of the generated table.
constexpr int kCopies = 43;          // integer
constexpr int kSides = 46;           // option
constexpr int kCoverFront = 197;     // collection, a context parent
constexpr int kPageOverrides = 199;  // list of collections, a context parent
constexpr int kInsertSheet = 200;    // list of collections, a context parent

// A data model whose current settings and defaults the test supplies, and
// which records the setting registrations made through it.
class TrackerModel : public DataModelManager {
public:
    // Passes no feature services, and both settings pointers start out null. The two getters
    // dereference them unchecked, so the fixture must set them before the tracker is given the
    // model.
    TrackerModel() : DataModelManager(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false) {}

    // The by-reference forms come here too.
    using DataModelManager::RegisterObserver;
    void RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance, SettingIdentifier&& setting,
                          const FeatureChangeId& changeKind, std::uint32_t priority) override
    {
        // Recording has to come first, because the forwarded call moves from the setting.
        Record(instance, setting, changeKind, priority);
        DataModelManager::RegisterObserver(observer, instance, std::move(setting), changeKind, priority);
    }
    Settings& GetCurrentSettingsRef() override { return *current; }
    DefaultSettings& GetDefaultSettingsRef() override { return *defaults; }

    // Plain pointers to objects of the fixture. They are set late because those objects are
    // themselves built from this model's observer managers.
    Settings* current = nullptr;
    DefaultSettings* defaults = nullptr;
    Strings registered;

private:
    void Record(const SettingsInstanceId& instance, const SettingIdentifier& setting,
                const FeatureChangeId& changeKind, std::uint32_t priority)
    {
        // A row reads instance, path, kind of change, priority. In "23002 200 22003 26003" the
        // instance is 23002, the path is feature 200, the kind is 22003 and the priority 26003.
        registered.push_back(std::to_string(instance.GetSettingsEnum()) + " " + Render(setting) + " " +
                             std::to_string(changeKind.GetFeatureChangeEnum()) + " " + std::to_string(priority));
    }
};

// Gives the tracker the capabilities manager it is built with and keeps only a reference, so that
// manager must outlive it.
class TestIntegrator : public SourceDataIntegratorInterfaces {
public:
    explicit TestIntegrator(ICapabilitiesIntegrator& capabilities) : m_capabilities(capabilities) {}
    ICapabilitiesIntegrator& GetCapabilitiesIntegrator() override { return m_capabilities; }

private:
    ICapabilitiesIntegrator& m_capabilities;
};

// Builds a path without item indexes, so P({197, 46}) names feature 46 inside 197. Paths that need
// an item, such as 200:0/197, are built with Id instead.
SettingIdentifier P(std::initializer_list<int> features)
{
    SettingIdentifier path;
    for (int feature : features) {
        path.PushFeature(F(feature));
    }
    return path;
}

// In the texts "/" separates the levels, ":n" after a feature is its item index, and the root is
// the empty string. Strings{""} therefore means one context, the root, while Strings{} means none.
Strings Rendered(const std::vector<SettingIdentifier>& ids)
{
    Strings texts;
    for (const SettingIdentifier& id : ids) {
        texts.push_back(Render(id));
    }
    return texts;
}

class FeatureContextTrackerTest : public ::testing::Test {
protected:
    // Runs after all members are built and only connects the settings to the model. The tracker is
    // still unregistered here, so that each test chooses which phases to run.
    FeatureContextTrackerTest()
    {
        model.current = &current;
        model.defaults = &defaults;
    }

    // The population phases that hand the tracker the model's interfaces.
    void Register() { tracker.RegisterForIntegrateSourceDataChanges(model); }
    // Gives the tracker the capabilities; a supported-features change that arrives earlier is
    // dropped.
    void Integrate() { tracker.IntegrateSourceData(integrator); }
    // Gives the tracker the feature services, without which a list context has no instances.
    void Update() { tracker.UpdateCurrentSettings(model); }

    // Replaces the supported features of the setting and delivers the change.
    void Support(const SettingIdentifier& setting, std::initializer_list<int> features)
    {
        std::vector<FeatureId> ids;
        for (int feature : features) {
            ids.emplace_back(F(feature));
        }
        // With false the new list takes the place of the old one, which is how tests withdraw a
        // feature: {43, 46} followed by {43} removes 46.
        caps.AddListOfFeaturesSupportedCapability(setting, ids, false);
        model.NotifyObservers();
    }
    // Hands the tracker one change as the observer managers would.
    void Change(SettingsEnum instance, const SettingIdentifier& setting, FeatureChangeEnum kind)
    {
        // Goes straight to the tracker, past the observer managers, so it works without a
        // registration and leaves the capabilities as they are. A context for which nothing was
        // declared can become known this way.
        NotificationBundle bundle;
        bundle.AddNotification(FeatureChangeNotification(instance, setting, kind));
        tracker.ProcessNotification(bundle, OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
    }
    void SupportedFeaturesChanged(const SettingIdentifier& setting)
    {
        Change(SETTINGS_CAPABILITIES, setting, FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED);
    }
    // Sets the number of items of a top-level list of collections in the
    // current settings and reports the change the real way.
    void SetItems(int feature, std::uint32_t count)
    {
        // The reference is to the map's own slot, which is null on first use. The list is then
        // added to the settings tree and remembered, so later calls resize the same list.
        ListOfValues*& list = lists[feature];
        if (list == nullptr) {
            list = &settingstesting::List(current.GetRootList(), feature);
        }
        // Items go from the end, so the remaining ones keep their indexes: from three items to
        // one, index 2 is deleted and then index 1.
        while (list->GetSize() > count) {
            list->DeleteAttributeByIndex(static_cast<std::uint32_t>(list->GetSize() - 1));
        }
        while (list->GetSize() < count) {
            std::unique_ptr<AttributeValue> item = std::make_unique<ListOfAttributes>();
            list->AddAttributeValue(item);
        }
        // The change is reported even if the count was already right, so calling again with the
        // same count just notifies the tracker once more.
        SetOfSettingIds changed;
        changed.InsertSetting(P({feature}));
        current.ReportSettingsChanged(changed, FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED));
        model.NotifyObservers();
    }

    Strings Contexts(int feature)
    {
        // The vector starts with an unrelated path, 43. No expected result contains it by
        // accident, so the query must replace what the caller passes in, even when it finds
        // nothing.
        std::vector<SettingIdentifier> contexts{SettingIdentifier(F(kCopies))};
        tracker.GetAllContextsForFeature(FeatureId(F(feature)), contexts);
        return Rendered(contexts);
    }
    // Names a list context once, as "200", where Contexts gives one entry for each item, as
    // "200:0" and "200:1".
    Strings Supported(int feature)
    {
        std::vector<SettingIdentifier> contexts;
        tracker.GetAllSupportedContextsForFeature(FeatureId(F(feature)), contexts, false);
        return Rendered(contexts);
    }
    Strings Keys()
    {
        std::vector<SettingIdentifier> keys;
        tracker.GetAllContextKeys(keys);
        return Rendered(keys);
    }
    // The registrations the tracker made for list contexts.
    Strings ListRegistrations()
    {
        Strings rows;
        for (const std::string& row : model.registered) {
            // A match at position 0 is a prefix test. It keeps the rows of instance 23002 and
            // leaves out the capability registration, which starts with 23004.
            if (row.rfind("23002 ", 0) == 0) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    // Must stay the first member: the settings, defaults, capabilities reference and integrator
    // are all made from it, and it is destroyed after them and after the tracker.
    TrackerModel model;
    // Shares the model's observer managers, so a change reported on these settings is delivered by
    // the model's NotifyObservers.
    Settings current{SettingsContext(SETTINGS_CURRENT, model.GetFeatureChangeObserverManagerRef(),
                                     static_cast<EventObserverManager&>(model.GetEventObserverManagerRef()), true,
                                     nullptr, nullptr, nullptr, nullptr, &model.GetFeaturePoliciesRef(), 1,
                                     IOECONTEXT_EXCLUSIVE, nullptr)};
    DefaultSettings defaults{model, model.GetFeaturePoliciesRef(), model.GetFeatureChangeObserverManagerRef(),
                             static_cast<EventObserverManager&>(model.GetEventObserverManagerRef())};
    CapabilitiesManager& caps = model.GetCapabilitiesRef();
    TestIntegrator integrator{caps};
    FeatureContextTracker tracker;
    std::map<int, ListOfValues*> lists;
};

TEST_F(FeatureContextTrackerTest, RegistersForSupportedFeatureChangesOfEveryCapability)
{
    Register();
    // Registering makes exactly one entry. Its path is feature 1, the same one that Contexts(1)
    // uses to ask for every context.
    EXPECT_EQ(model.registered, (Strings{"23004 1 22010 26002"}));
    EXPECT_EQ(tracker.GetDumpDisplayString(true), CXString("FeatureContextTracker"));
}

TEST_F(FeatureContextTrackerTest, AnEarlyQueryIsEmptyAndLaterCapabilityChangesFillIt)
{
    Register();
    Integrate();
    // Asking this early must not fix the empty answer: the same query has to find both contexts
    // once the capabilities arrive.
    EXPECT_EQ(Contexts(kSides), Strings{});

    Support(SettingIdentifier(), {kCoverFront, kSides});
    Support(P({kCoverFront}), {kCopies, kSides});
    EXPECT_EQ(Contexts(kSides), (Strings{"", "197"}));
    EXPECT_EQ(Contexts(kCopies), (Strings{"197"}));
    EXPECT_EQ(Keys(), (Strings{"", "197"}));

    // Withdrawn support leaves the entry again.
    Support(P({kCoverFront}), {kCopies});
    EXPECT_EQ(Contexts(kSides), (Strings{""}));
}

TEST_F(FeatureContextTrackerTest, ChangesBeforeTheirReferencesAreSuppliedAreIgnored)
{
    // No capabilities yet: a capability change is dropped.
    SupportedFeaturesChanged(P({kCoverFront}));
    EXPECT_EQ(Keys(), Strings{});

    // No feature services yet: a list context holds no instances.
    Register();
    Integrate();
    SetItems(kInsertSheet, 2);
    SupportedFeaturesChanged(P({kInsertSheet}));
    EXPECT_EQ(Keys(), (Strings{"200"}));
    EXPECT_EQ(Contexts(1), Strings{});

    Update();
    // The list already has two items. The call is needed for its notification, which makes the
    // tracker count them now that it has the feature services.
    SetItems(kInsertSheet, 2);
    EXPECT_EQ(Contexts(1), (Strings{"200:0", "200:1"}));
}

TEST_F(FeatureContextTrackerTest, AChangeInsideACollectionBelongsToTheEnclosingContext)
{
    Register();
    Integrate();
    // Feature 46 is an option and no context, so the change counts for 197, and one at
    // 200:0/197/46 counts for 200:0/197. The outer list 200 does not become a key by itself.
    SupportedFeaturesChanged(P({kCoverFront, kSides}));
    SupportedFeaturesChanged(Id({{kInsertSheet, 0}, {kCoverFront, kNone}, {kSides, kNone}}));
    EXPECT_EQ(Keys(), (Strings{"197", "200:0/197"}));
}

TEST_F(FeatureContextTrackerTest, AListContextNamedByAnItemStandsForTheWholeList)
{
    Register();
    Integrate();
    // Only an index at the end of the path is dropped, so 200:2 becomes "200". An index further up
    // is kept, as in "200:0/197".
    SupportedFeaturesChanged(Id({{kInsertSheet, 2}}));
    EXPECT_EQ(Keys(), (Strings{"200"}));
    // The same context reported without an index must add neither a second key nor a second
    // registration.
    SupportedFeaturesChanged(P({kInsertSheet}));
    EXPECT_EQ(Keys(), (Strings{"200"}));
    EXPECT_EQ(ListRegistrations(), (Strings{"23002 200 22003 26003"}));
}

TEST_F(FeatureContextTrackerTest, AKnownContextUpdatesTheEntriesOnlyAndIsNotRegisteredAgain)
{
    Register();
    Integrate();
    Update();
    Support(SettingIdentifier(), {kInsertSheet});
    EXPECT_EQ(Supported(kSides), Strings{});
    Support(P({kInsertSheet}), {kSides});
    SetItems(kInsertSheet, 2);
    EXPECT_EQ(Supported(kSides), (Strings{"200"}));
    EXPECT_EQ(Contexts(kSides), (Strings{"200:0", "200:1"}));

    // Changes a context that is known already. Feature 46 must lose its entry and 43 gain one,
    // while the list keeps its single registration and its two instances without a new report of
    // the items.
    Support(P({kInsertSheet}), {kCopies});
    EXPECT_EQ(Supported(kSides), Strings{});
    EXPECT_EQ(Supported(kCopies), (Strings{"200"}));
    EXPECT_EQ(ListRegistrations(), (Strings{"23002 200 22003 26003"}));
    EXPECT_EQ(Contexts(kCopies), (Strings{"200:0", "200:1"}));
}

TEST_F(FeatureContextTrackerTest, ANewEntryLeavesOutContextsOnItsOwnPathButLaterChangesDoNot)
{
    Register();
    Integrate();
    Support(SettingIdentifier(), {kCoverFront});
    Support(P({kCoverFront}), {kCoverFront, kSides});
    // Context 197 lists itself, yet only the root is returned. This query has to stay between the
    // two Support calls: after the next change, in which 197 still lists itself, both contexts are
    // returned.
    EXPECT_EQ(Supported(kCoverFront), (Strings{""}));

    Support(P({kCoverFront}), {kCoverFront, kSides, kCopies});
    EXPECT_EQ(Supported(kCoverFront), (Strings{"", "197"}));
}

TEST_F(FeatureContextTrackerTest, WildcardAndKeysGiveEveryContext)
{
    Register();
    Integrate();
    Support(SettingIdentifier(), {kCoverFront, kInsertSheet});
    Support(P({kInsertSheet}), {kCoverFront});
    Support(Id({{kInsertSheet, 0}, {kCoverFront, kNone}}), {kSides});
    // Nothing is declared for item 3; the notification alone makes 200:3/197 a context beside
    // 200:0/197. With the index zeroed both read "200:0/197", which is why that text is expected
    // twice for feature 46.
    SupportedFeaturesChanged(Id({{kInsertSheet, 3}, {kCoverFront, kNone}}));

    // Every instance of every context, in the order of the contexts; the
    // list holds no instances before the feature services are known.
    EXPECT_EQ(Contexts(1), (Strings{"", "200:0/197", "200:3/197"}));
    // The contexts themselves, items as they came.
    EXPECT_EQ(Keys(), (Strings{"", "200", "200:0/197", "200:3/197"}));
    // A feature's supported contexts come with their items zeroed.
    EXPECT_EQ(Supported(kSides), (Strings{"200:0/197", "200:0/197"}));
}

TEST_F(FeatureContextTrackerTest, InstancesFollowTheItemCountOfTheirList)
{
    Register();
    Integrate();
    Update();
    Support(SettingIdentifier(), {kInsertSheet});
    Support(P({kInsertSheet}), {kCoverFront});
    // Declared for item 0 only, but it stands for every item of the list: with three items,
    // 200:0/197 gives instances for 0, 1 and 2.
    Support(Id({{kInsertSheet, 0}, {kCoverFront, kNone}}), {kSides});

    SetItems(kInsertSheet, 3);
    EXPECT_EQ(Contexts(kCoverFront), (Strings{"200:0", "200:1", "200:2"}));
    EXPECT_EQ(Contexts(kSides), (Strings{"200:0/197", "200:1/197", "200:2/197"}));

    SetItems(kInsertSheet, 1);
    EXPECT_EQ(Contexts(kCoverFront), (Strings{"200:0"}));
    EXPECT_EQ(Contexts(kSides), (Strings{"200:0/197"}));

    // After shrinking to one item the list grows again, and the contexts inside the new items must
    // come back without any new capability.
    SetItems(kInsertSheet, 3);
    EXPECT_EQ(Contexts(kSides), (Strings{"200:0/197", "200:1/197", "200:2/197"}));
}

TEST_F(FeatureContextTrackerTest, AContextThroughTwoListsKeepsItsInstances)
{
    Register();
    Integrate();
    Update();
    // The items exist before the tracker knows the context, so no change of the list is reported
    // between the context becoming known and the first query.
    SetItems(kPageOverrides, 2);
    SupportedFeaturesChanged(P({kPageOverrides}));
    SupportedFeaturesChanged(Id({{kPageOverrides, 0}, {kInsertSheet, kNone}}));
    SupportedFeaturesChanged(Id({{kPageOverrides, 0}, {kInsertSheet, 0}, {kCoverFront, kNone}}));
    // The inner list 199:0/200 is a key but shows no instance in the query below, since no items
    // were ever put into it.
    EXPECT_EQ(Keys(), (Strings{"199", "199:0/200", "199:0/200:0/197"}));
    // A list context new to the tracker takes the items its list has already.
    EXPECT_EQ(Contexts(1), (Strings{"199:0", "199:1", "199:0/200:0/197"}));

    SetItems(kPageOverrides, 3);
    // Only the context inside the one list follows it.
    EXPECT_EQ(Contexts(1), (Strings{"199:0", "199:1", "199:2", "199:0/200:0/197"}));
}

}  // namespace featurecontexttracker_test
