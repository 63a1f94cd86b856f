// Reports of children that exist only by being supported: when support
// changes, after population, and when an import creates or specifies their
// managed parent.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/integervalue.h"
#include "datamodel/datamodeldll/settingidcache.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/supportedfeaturenotificationmanager.h"
#include "supportedfeaturetesting.h"

namespace supportedfeaturenotificationmanager_test {

using namespace supportedfeaturetesting;

std::unique_ptr<AttributeValue> Integer(int value)
{
    return std::make_unique<IntegerValue>(value);
}

// Holds a manager that serves the defaults and the current settings; some tests build a second one
// with a shorter list of trees. The manager is driven by direct calls, and what it reports is read
// back through Seen.
class SupportedFeatureNotificationManagerTest : public ::testing::Test {
protected:
    Settings& ActiveDefaults() { return model.defaults.GetSettings(DEFAULT_SETTINGS_ACTIVE); }

    // What the observers received, sorted: a set's order is not the point.
    Log Seen()
    {
        // Taking the log also empties it, so a later call shows what arrived since this one. A
        // bare call with its result unused throws earlier reports away.
        Log seen = model.log;
        std::sort(seen.begin(), seen.end());
        model.log.clear();
        return seen;
    }

    static SetOfSettingIds Set(std::initializer_list<SettingIdentifier> ids)
    {
        SetOfSettingIds set;
        for (const SettingIdentifier& id : ids) {
            set.InsertSetting(id);
        }
        return set;
    }

    TestDataModel model;
    SupportedFeatureNotificationManager manager{&model.services,
                                                &model,
                                                &model.capabilities,
                                                {SETTINGS_DEFAULT, SETTINGS_CURRENT},
                                                false};
};

// ---- Changed support ----

TEST_F(SupportedFeatureNotificationManagerTest, ReportsOnlyWhereTheParentIsSpecified)
{
    const auto observer = model.Observe("seen");
    // Both trees hold the front cover, but in the defaults it is unspecified, so the child is
    // reported for the current settings alone. The check is made per tree: one tree's parent does
    // not speak for the other.
    Collection(model.current.GetRootList(), kCoverFront);
    Collection(ActiveDefaults().GetRootList(), kCoverFront, false);
    const SettingIdentifier parent = Id({{kCoverFront, kNone}});

    manager.SupportedFeaturesHaveChanged(parent, Set({Id({{kCoverFront, kNone}, {kContrast, kNone}})}), {});
    EXPECT_EQ(Seen(), (Log{"seen 23002 22003 197/121"}));

    model.current.GetRootList().DeleteAllAttributes();
    Collection(ActiveDefaults().GetRootList(), kCoverBack);
    manager.SupportedFeaturesHaveChanged(Id({{kCoverBack, kNone}}),
                                         Set({Id({{kCoverBack, kNone}, {kContrast, kNone}})}), {});
    EXPECT_EQ(Seen(), (Log{"seen 23003 22003 198/121"}));
}

TEST_F(SupportedFeatureNotificationManagerTest, TheJobRootCountsAsSpecifiedEvenWhenItIsNot)
{
    const auto observer = model.Observe("seen");
    // The empty identifier passed below names the job root. An unspecified collection silences its
    // children, as the front cover of the defaults does in the test above; the root is exempt, and
    // both served trees report.
    model.current.GetRootList().SetIsSpecified(false);

    manager.SupportedFeaturesHaveChanged(SettingIdentifier(), Set({Id({{kCopies, kNone}})}), {});

    EXPECT_EQ(Seen(), (Log{"seen 23002 22003 5", "seen 23003 22003 5"}));
}

TEST_F(SupportedFeatureNotificationManagerTest, OnlyTheManagedInstancesWithObserversAreServed)
{
    SupportedFeatureNotificationManager currentOnly(&model.services, &model, &model.capabilities, {SETTINGS_CURRENT},
                                                    false);
    // Nobody observes yet, so nothing is reported.
    currentOnly.SupportedFeaturesHaveChanged(SettingIdentifier(), Set({Id({{kCopies, kNone}})}), {});
    const auto observer = model.Observe("seen");
    // The call made before the observer existed is lost, not kept back for it.
    EXPECT_TRUE(Seen().empty());

    currentOnly.SupportedFeaturesHaveChanged(SettingIdentifier(), Set({Id({{kCopies, kNone}})}), {});
    EXPECT_EQ(Seen(), (Log{"seen 23002 22003 5"}));

    currentOnly.AddManagedInstance(SETTINGS_CAPABILITIES);
    currentOnly.SupportedFeaturesHaveChanged(SettingIdentifier(), Set({Id({{kCopies, kNone}})}), {});
    EXPECT_EQ(Seen(), (Log{"seen 23002 22003 5"}));
}

TEST_F(SupportedFeatureNotificationManagerTest, SettingsNoLongerSupportedLoseTheirStagedReports)
{
    const auto staged = model.Observe("staged", 26005);
    const SettingIdentifier copies = Id({{kCopies, kNone}});
    const SettingIdentifier collation = Id({{kCollation, kNone}});
    // Both changes wait for the staged observer until NotifyObservers delivers them. The loss of
    // support has to come in between: it takes back the waiting report on copies, so the bundle
    // delivered holds the collation alone.
    model.current.ReportSettingChange(copies, FEAT_CHANGE_VALUE_CHANGED);
    model.current.ReportSettingChange(collation, FEAT_CHANGE_VALUE_CHANGED);

    manager.SupportedFeaturesHaveChanged(SettingIdentifier(), {}, Set({copies}));
    model.Changes().NotifyObservers();

    EXPECT_EQ(Seen(), (Log{"staged [23002 22003 6]"}));
}

TEST_F(SupportedFeatureNotificationManagerTest, ChildrenInsideAListOfCollectionsAreReportedForEveryItem)
{
    const auto observer = model.Observe("seen");
    ListOfValues& overrides = List(model.current.GetRootList(), kPageOverrides);
    for (int i = 0; i < 3; ++i) {
        ListOfAttributes& item = Item(overrides, std::make_unique<ListOfAttributes>());
        Collection(item, kCoverFront);
    }
    // The parent comes with item 0 and the child with no item. Both stand for the whole list: the
    // reports name items 0, 1 and 2, not just the item in the parent.
    const SettingIdentifier parent = Id({{kPageOverrides, 0}, {kCoverFront, kNone}});
    const SettingIdentifier child = Id({{kPageOverrides, kNone}, {kCoverFront, kNone}, {kContrast, kNone}});
    SupportedFeatureNotificationManager currentOnly(&model.services, &model, &model.capabilities, {SETTINGS_CURRENT},
                                                    false);

    currentOnly.SupportedFeaturesHaveChanged(parent, Set({child}), {});

    EXPECT_EQ(Seen(), (Log{"seen 23002 22003 199:0/197/121", "seen 23002 22003 199:1/197/121",
                           "seen 23002 22003 199:2/197/121"}));

    // With no items there is nothing to expand to, so the same call now reports nothing.
    overrides.DeleteAllAttributes();
    currentOnly.SupportedFeaturesHaveChanged(parent, Set({child}), {});
    EXPECT_TRUE(Seen().empty());
}

TEST_F(SupportedFeatureNotificationManagerTest, NestedListsOfCollectionsAreExpandedItemByItem)
{
    const auto observer = model.Observe("seen");
    ListOfValues& overrides = List(model.current.GetRootList(), kPageOverrides);
    // The first page gets one insert and the second gets two. Three reports follow, not four:
    // 199:0/200:1 would come from applying the second page's count to the first page.
    for (int sheets : {1, 2}) {
        ListOfAttributes& page = Item(overrides, std::make_unique<ListOfAttributes>());
        ListOfValues& inserts = List(page, kInsertSheet);
        for (int i = 0; i < sheets; ++i) {
            ListOfAttributes& sheet = Item(inserts, std::make_unique<ListOfAttributes>());
            Collection(sheet, kCoverFront);
        }
    }
    const SettingIdentifier parent = Id({{kPageOverrides, 0}, {kInsertSheet, 0}, {kCoverFront, kNone}});
    SupportedFeatureNotificationManager currentOnly(&model.services, &model, &model.capabilities, {SETTINGS_CURRENT},
                                                    false);

    currentOnly.SupportedFeaturesHaveChanged(
        parent, Set({Id({{kPageOverrides, kNone}, {kInsertSheet, kNone}, {kCoverFront, kNone}, {kContrast, kNone}})}),
        {});

    // The inserts of each page are those of that page.
    EXPECT_EQ(Seen(), (Log{"seen 23002 22003 199:0/200:0/197/121", "seen 23002 22003 199:1/200:0/197/121",
                           "seen 23002 22003 199:1/200:1/197/121"}));
}

// ---- After population ----

class PopulationWalkTest : public SupportedFeatureNotificationManagerTest {
protected:
    // Fills the current settings and, apart from them, the supported features, so that the walk
    // has gaps to find: features supported under a parent that have no attribute there. The
    // defaults are left without these attributes.
    PopulationWalkTest()
    {
        ListValue& root = model.current.GetRootList();
        Member(root, kCopies, Integer(1));
        ListOfAttributes& coverFront = Collection(root, kCoverFront);
        Member(coverFront, kContrast, Integer(4));
        // Unspecified but present: the back cover is not reported as missing under the root, and
        // its supported contrast is not reported either, since the walk does not enter it.
        Collection(root, kCoverBack, false);
        Collection(root, kBookletContext);
        ListOfValues& forms = List(root, kFormsCol);
        // Both forms hold the media key and lack the media size, which gives one report per item:
        // 205:0/164 and 205:1/164.
        for (int i = 0; i < 2; ++i) {
            ListOfAttributes& form = Item(forms, std::make_unique<ListOfAttributes>());
            Member(form, kMediaKey, Integer(i));
        }

        model.capabilities.Support(SettingIdentifier(),
                                   {kCopies, kCollation, kResolution, kCoverFront, kCoverBack, kBookletContext});
        // The front cover holds its contrast but no collation, so 197/6 is the one report from
        // inside it.
        model.capabilities.Support(Id({{kCoverFront, kNone}}), {kContrast, kCollation});
        model.capabilities.Support(Id({{kCoverBack, kNone}}), {kContrast});
        model.capabilities.Support(Id({{kBookletContext, kNone}}), {kContrast});
        model.capabilities.Support(Id({{kFormsCol, kNone}}), {kMediaKey, kMediaSize});
    }
};

TEST_F(PopulationWalkTest, ReportsSupportedFeaturesWithoutAnAttributeOfTheirOwn)
{
    const auto observer = model.Observe("seen");

    manager.ReportManagedParentsOfSettings(SETTINGS_CURRENT);

    // Present features are not reported, an unspecified context parent and
    // a CPSS context are not walked, and the CPSS context does not count as
    // present under the root.
    EXPECT_EQ(Seen(), (Log{"seen 23002 22003 197/6", "seen 23002 22003 205:0/164", "seen 23002 22003 205:1/164",
                           "seen 23002 22003 6", "seen 23002 22003 7", "seen 23002 22003 772"}));
}

TEST_F(PopulationWalkTest, ReportsNothingWithoutObserversOrForOtherInstances)
{
    // Without observers the walk reports nothing and leaves nothing behind for one that comes
    // later.
    manager.ReportManagedParentsOfSettings(SETTINGS_CURRENT);
    const auto observer = model.Observe("seen");
    EXPECT_TRUE(Seen().empty());

    manager.ReportManagedParentsOfSettings(SETTINGS_CAPABILITIES);
    EXPECT_TRUE(Seen().empty());

    // The active defaults are walked on their own.
    manager.ReportManagedParentsOfSettings(SETTINGS_DEFAULT);
    // The defaults hold none of the six features supported at the root, so all six are reported.
    // Nothing follows below them: with no cover and no forms in this tree, there is no parent to
    // walk into.
    EXPECT_EQ(Seen(), (Log{"seen 23003 22003 197", "seen 23003 22003 198", "seen 23003 22003 5",
                           "seen 23003 22003 6", "seen 23003 22003 7", "seen 23003 22003 772"}));
}

TEST_F(PopulationWalkTest, SupportChangesAfterPopulationReachTheInstancesWalkedSoFar)
{
    const auto observer = model.Observe("seen");
    // Starts without a served tree, as before population; the trees are added one at a time below,
    // and those added earlier stay served.
    SupportedFeatureNotificationManager populated(&model.services, &model, &model.capabilities, {}, false);
    const SettingIdentifier parent = Id({{kCoverFront, kNone}});
    // The current settings already hold the front cover from the fixture. The defaults need it
    // too, or later support changes would find no specified parent there.
    Collection(ActiveDefaults().GetRootList(), kCoverFront);
    // The media size is not entered in the capabilities as supported under the front cover, so the
    // reports follow from the set handed in.
    const SetOfSettingIds newlySupported = Set({Id({{kCoverFront, kNone}, {kMediaSize, kNone}})});

    populated.SupportedFeaturesHaveChanged(parent, newlySupported, {});
    EXPECT_TRUE(Seen().empty());

    populated.ReportManagedParentsOfSettings(SETTINGS_DEFAULT);
    populated.AddManagedInstance(SETTINGS_DEFAULT);
    // The walk has reports of its own, which are dropped here so that the next check sees the
    // support change alone.
    Seen();
    populated.SupportedFeaturesHaveChanged(parent, newlySupported, {});
    EXPECT_EQ(Seen(), (Log{"seen 23003 22003 197/164"}));

    populated.ReportManagedParentsOfSettings(SETTINGS_CURRENT);
    populated.AddManagedInstance(SETTINGS_CURRENT);
    Seen();
    populated.SupportedFeaturesHaveChanged(parent, newlySupported, {});
    EXPECT_EQ(Seen(), (Log{"seen 23002 22003 197/164", "seen 23003 22003 197/164"}));
}

// ---- One managed parent ----

TEST_F(SupportedFeatureNotificationManagerTest, AManagedListOfCollectionsYieldsItsChildrenForEveryItem)
{
    model.capabilities.Support(Id({{kFormsCol, kNone}}), {kMediaKey, kMediaSize});
    // The list stands on its own, outside the model's trees: the number of items is taken from the
    // value passed in, while the identifier supplies the path.
    ListOfValues forms;
    for (int i = 0; i < 3; ++i) {
        Item(forms, std::make_unique<ListOfAttributes>());
    }
    TestFilter filter(true);
    SetOfSettingIds out;
    bool isListOfValues = false;

    // For a list, the items are taken as well as their children: 3 items with 2 supported features
    // each give 3 + 6 = 9 identifiers. The filter is not asked about them.
    manager.ProcessManagedParentSetting(Id({{kFormsCol, kNone}}), true, forms, filter, out, isListOfValues);

    EXPECT_TRUE(isListOfValues);
    std::vector<std::string> rendered;
    out.ForEachCallWithConstIdentifier([&](const SettingIdentifier& id) { rendered.push_back(Render(id)); });
    std::sort(rendered.begin(), rendered.end());
    EXPECT_EQ(rendered, (std::vector<std::string>{"205:0", "205:0/163", "205:0/164", "205:1", "205:1/163",
                                                  "205:1/164", "205:2", "205:2/163", "205:2/164"}));
    EXPECT_TRUE(filter.asked.empty());

    // An empty list is still a list, but it yields no identifiers, not even its own.
    ListOfValues noForms;
    SetOfSettingIds none;
    manager.ProcessManagedParentSetting(Id({{kFormsCol, kNone}}), true, noForms, filter, none, isListOfValues);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(isListOfValues);
}

TEST_F(SupportedFeatureNotificationManagerTest, TheFilterDecidesWhichChildrenOfACollectionAreTaken)
{
    model.capabilities.Support(Id({{kCoverFront, kNone}}), {kContrast, kCoverBack});
    ListOfAttributes cover;
    TestFilter filter(false);
    // Both children are put to the filter, together with whether they are a leaf or a list, and
    // the refused contrast drops out. Unlike the items of a list, the collection itself is not
    // part of the result.
    filter.refused = {kContrast};
    SetOfSettingIds out;
    bool isListOfValues = true;

    manager.ProcessManagedParentSetting(Id({{kCoverFront, kNone}}), true, cover, filter, out, isListOfValues);

    EXPECT_FALSE(isListOfValues);
    EXPECT_EQ(filter.asked, (Log{"197/121 leaf", "197/198 list"}));
    EXPECT_EQ(out.GetSize(), 1U);
    EXPECT_TRUE(out.Contains(Id({{kCoverFront, kNone}, {kCoverBack, kNone}})));
}

TEST_F(SupportedFeatureNotificationManagerTest, ParentsThatDoNotQualifyYieldNothing)
{
    // The front cover has a supported child, so in the first two cases it is the specified flag or
    // the capability type that stops it, not a lack of support.
    model.capabilities.Support(Id({{kCoverFront, kNone}}), {kContrast});
    model.capabilities.Support(Id({{kBookletContext, kNone}}), {kContrast});
    ListOfAttributes collection;
    TestFilter filter(true);
    struct Case {
        const char* name;
        SettingIdentifier parent;
        bool specified;
    };
    const std::vector<Case> cases = {
        {"an unspecified parent", Id({{kCoverFront, kNone}}), false},
        {"a capability identifier", Id({{kCoverFront, kNone}}, CAPTYPE_SUPPORTED_FEATURES), true},
        {"a parent that is no context parent", Id({{kCopies, kNone}}), true},
        {"a context parent without supported features", Id({{kCoverBack, kNone}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set and a flag starting as true for each case: nothing carries over from the
        // case before, and the call has to write the false itself.
        SetOfSettingIds out;
        bool isListOfValues = true;
        manager.ProcessManagedParentSetting(c.parent, c.specified, collection, filter, out, isListOfValues);
        EXPECT_TRUE(out.IsEmpty());
        EXPECT_FALSE(isListOfValues);
    }
}

// ---- Imports ----

TEST_F(SupportedFeatureNotificationManagerTest, AnImportedManagedParentHasItsAdmittedChildrenReported)
{
    const auto observer = model.Observe("seen");
    Collection(model.current.GetRootList(), kCoverFront);
    Collection(model.current.GetRootList(), kCoverBack, false);
    ListOfValues& overrides = List(model.current.GetRootList(), kPageOverrides);
    Item(overrides, std::make_unique<ListOfAttributes>());
    // The three parents have supported children, so a report that stays out below is due to its
    // notification being turned down, not to an empty list of features.
    model.capabilities.Support(Id({{kCoverFront, kNone}}), {kContrast, kCollation});
    model.capabilities.Support(Id({{kCoverBack, kNone}}), {kContrast});
    model.capabilities.Support(Id({{kPageOverrides, kNone}}), {kContrast});
    // Collation is supported under the front cover but refused by the filter, which leaves
    // contrast as the single report.
    model.filterCreator.refused = {kCollation};

    NotificationBundle bundle;
    bundle.AddNotification(
        FeatureChangeNotification(SETTINGS_CURRENT, Id({{kCoverFront, kNone}}), FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED));
    // Unspecified, not managed, and of a settings tree not served.
    bundle.AddNotification(
        FeatureChangeNotification(SETTINGS_CURRENT, Id({{kCoverBack, kNone}}), FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED));
    bundle.AddNotification(FeatureChangeNotification(SETTINGS_CURRENT, Id({{kPageOverrides, 0}}),
                                                     FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED));
    bundle.AddNotification(FeatureChangeNotification(SETTINGS_CAPABILITIES, Id({{kCoverFront, kNone}}),
                                                     FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED));

    manager.ProcessNotification(bundle, 1);

    EXPECT_EQ(Seen(), (Log{"seen 23002 22003 197/121"}));
    EXPECT_EQ(model.filterCreator.made, (Log{"201 301"}));
}

// ---- Status features by parent list ----

TEST(StatusFeatureNotifierTest, CollectsStatusFeaturesUnderTheirParentPathWithoutItems)
{
    TestPolicies policies;
    SettingIdCache cache(CXString("SupportedFeaturesByParentList"));
    // The results are read from the cache the notifier was given, so the cache and the policies
    // must outlive it.
    const StatusFeatureNotifier notifier(&policies, &cache);
    SetOfSettingIds changed;
    changed.InsertSetting(Id({{kChangeCounter, kNone}}));
    // Items 2 and 0 of the same list end up under one path as a set of two. The contrast is no
    // status feature, and the last identifier is a capability of one; if they counted, the sizes
    // below would be 3 and 2 instead of 2 and 1.
    changed.InsertSetting(Id({{kPageOverrides, 2}, {kJobCopies, kNone}}));
    changed.InsertSetting(Id({{kPageOverrides, 0}, {kChangeCounter, kNone}}));
    changed.InsertSetting(Id({{kPageOverrides, 0}, {kContrast, kNone}}));
    changed.InsertSetting(Id({{kJobCopies, kNone}}, CAPTYPE_SUPPORTED_VALUES));

    changed.ForEach(notifier);

    const SharedFeatureIdSet underRoot = cache.GetCachedFeatures(SettingIdentifier());
    EXPECT_EQ(underRoot.GetSize(), 1U);
    EXPECT_TRUE(underRoot.IsFeatureIdInSet(FeatureId(F(kChangeCounter))));
    const SharedFeatureIdSet underOverrides = cache.GetCachedFeatures(Id({{kPageOverrides, kNone}}));
    EXPECT_EQ(underOverrides.GetSize(), 2U);
    EXPECT_TRUE(underOverrides.IsFeatureIdInSet(FeatureId(F(kJobCopies))));
    EXPECT_TRUE(underOverrides.IsFeatureIdInSet(FeatureId(F(kChangeCounter))));
    // Asking with an item number finds nothing, so a caller has to leave the items out of the
    // path.
    EXPECT_TRUE(cache.GetCachedFeatures(Id({{kPageOverrides, 0}})).IsEmpty());
}

}  // namespace supportedfeaturenotificationmanager_test
