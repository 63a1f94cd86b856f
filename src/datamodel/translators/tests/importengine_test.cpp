// The import engine, run through the attribute-bytes translator: how each
// action treats lists, what the preparation leaves unspecified, managed
// parents the data does not mention, the imported time zone, and the order
// in which an import reports what it changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/datetimevalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/datamodeldll/disablesettingsnotifications.h"
#include "datamodel/datamodeldll/translatorupgradeservices.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/translators/tests/translatortesting.h"
#include "tavik/testsupport.h"

namespace importengine_test {

using namespace translatortesting;

// The expected logs below repeat these numbers as text, so the 148 in "got [23002 22003 148]" is
// this constant; changing one means changing the other.
constexpr int kIntegerList = 148;  // pages-per-subset
constexpr int kMediaType = 175;
constexpr int kStationery = 6800;
constexpr int kTransparency = 6801;
constexpr int kTimeZoneOffset = 656;
constexpr int kDateTime = 885;  // alert-time-stamp
// Cast to an event id when ReportOrder registers, and expected in its log as the kind "E21022".
constexpr int kExternalDataReadyEvent = 21022;

// Reads the items in index order through the public getter. Each item is addressed by the leaf
// feature and an index alone, so any parents in the given identifier are dropped and the list has
// to sit directly under the root.
std::vector<std::int32_t> Integers(const Settings& settings, const SettingIdentifier& list)
{
    std::vector<std::int32_t> values;
    for (std::uint32_t i = 0; i < settings.GetNumberOfListItems(list); ++i) {
        std::int32_t value = 0;
        settings.GetIntegerValue(SettingIdentifier(list.GetLeafFeatureEnum(), i), value);
        values.push_back(value);
    }
    return values;
}

class ImportEngine : public WritesTest {
protected:
    void LayOutIntegers(std::initializer_list<std::int32_t> values)
    {
        ListOfValues& list = List(settings->GetRootList(), kIntegerList);
        for (const std::int32_t value : values) {
            Item(list, std::make_unique<IntegerValue>(value));
        }
    }

    static AttributeBytes IntegerList(std::initializer_list<std::int32_t> values)
    {
        std::vector<AttributeBytes> items;
        std::int32_t index = 0;
        for (const std::int32_t value : values) {
            items.push_back(ItemInteger(index++, value));
        }
        return ListEntry(std::make_unique<AttributeBytesFeatureId>(kIntegerList), 0, items);
    }
};

// The table fixes both the resulting items and the reports. For merge, {1, 2} with data {2, 3}
// becomes {1, 2, 3}: the 2 is already there, so 3 alone is appended, while add appends both and
// keeps the second 2. Merging {2, 1} into {1, 2} finds both values whatever their order, leaves
// the list alone and reports nothing.
TEST_F(ImportEngine, ListsOfValuesTakeTheImportedItemsByEachActionAndReportTheirChange)
{
    struct Case {
        const char* name;
        ImportListOfValuesActionEnum action;
        std::vector<std::int32_t> before;
        std::vector<std::int32_t> data;
        std::vector<std::int32_t> after;
        Log reported;
    };
    const Case cases[] = {
        {"replace empties the list first", E_ACTION_REPLACE, {1, 2}, {2, 3}, {2, 3}, {"got [23002 22003 148]"}},
        {"add appends to what is there", E_ACTION_ADD, {1, 2}, {2, 3}, {1, 2, 2, 3}, {"got [23002 22003 148]"}},
        {"merge appends what is new", E_ACTION_MERGE, {1, 2}, {2, 3}, {1, 2, 3},
         {"got [23002 22003 148, 23002 22003 148:1]"}},
        {"merge of equal items changes nothing", E_ACTION_MERGE, {1, 2}, {2, 1}, {1, 2}, {}},
        {"replace of an empty list reports the first item", E_ACTION_REPLACE, {}, {5}, {5}, {"got [23002 22003 148]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case, so that no items or specified states carry over from the case
        // before.
        settings = std::make_unique<Settings>(Context());
        ListOfValues& list = List(settings->GetRootList(), kIntegerList);
        for (const std::int32_t value : c.before) {
            Item(list, std::make_unique<IntegerValue>(value));
        }
        // The result is dropped on purpose: laying out the list causes reports of its own, and
        // they must be taken away before the import so that the comparison at the end sees the
        // import's reports alone.
        Delivered();
        std::vector<AttributeBytes> items;
        for (std::size_t i = 0; i < c.data.size(); ++i) {
            // The data numbers its items from 0 whatever the destination holds. With add, data
            // item 0 therefore lands at index 2 of {1, 2}, not on top of the existing item 0.
            items.push_back(ItemInteger(static_cast<std::int32_t>(i), c.data[i]));
        }
        ImportBytes(*settings, Bytes({ListEntry(std::make_unique<AttributeBytesFeatureId>(kIntegerList), 0, items)}),
                    c.action);
        EXPECT_EQ(Integers(*settings, P(kIntegerList)), c.after);
        EXPECT_EQ(Delivered(), c.reported);
    }
}

// Collections cannot be matched by value as integers are, so merge depends on the counts: one
// imported item goes into the one existing item, but two imported items are both appended, giving
// 1 + 2 = 3 items.
TEST_F(ImportEngine, ListsOfCollectionsMergeIntoTheOnlyItemOrTakeTheImportedItems)
{
    struct Case {
        const char* name;
        ImportListOfValuesActionEnum action;
        int importedItems;
        std::uint64_t items;
        bool firstKeepsContrast;  // the destination's own member of item 0
    };
    const Case cases[] = {
        {"merge of one item into one item", E_ACTION_MERGE, 1, 1, true},
        {"merge of two items appends both", E_ACTION_MERGE, 2, 3, true},
        {"add appends", E_ACTION_ADD, 1, 2, true},
        {"replace takes the imported items alone", E_ACTION_REPLACE, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings = std::make_unique<Settings>(Context());
        ListOfAttributes& item =
            Item(List(settings->GetRootList(), kPageOverrides), std::make_unique<ListOfAttributes>());
        // The imported items carry copies but no contrast. Contrast thus shows whether the
        // original item 0 survived, and copies shows whether imported data arrived.
        Member(item, kCopies, std::make_unique<IntegerValue>(1));
        Member(item, kContrast, std::make_unique<IntegerValue>(4));
        std::vector<AttributeBytes> imported;
        for (int i = 0; i < c.importedItems; ++i) {
            imported.push_back(ListEntry(std::make_unique<AttributeBytesListOfValuesItemId>(i), 1,
                                         {FeatureInteger(kCopies, 10 + i)}));
        }
        ImportBytes(*settings,
                    Bytes({ListEntry(std::make_unique<AttributeBytesFeatureId>(kPageOverrides), 0, imported)}),
                    c.action);
        EXPECT_EQ(settings->GetNumberOfListItems(P(kPageOverrides)), c.items);
        std::int32_t value = 0;
        // Comparing the status with the flag covers both outcomes in one line: contrast is still
        // specified after merge and add, and gone after replace, where item 0 is the imported one.
        EXPECT_EQ(settings->GetIntegerValue(SettingIdentifier(kPageOverrides, 0u, kContrast), value) ==
                      SETTING_SPECIFIED,
                  c.firstKeepsContrast);
        // The last item is an imported or merged one in every case. Imported item i has copies 10
        // + i, so the last of n has 10 + (n - 1) = 9 + n: 10 for one item, and 11 at index 2 for
        // two.
        const SettingIdentifier lastCopies(kPageOverrides, static_cast<std::uint32_t>(c.items - 1), kCopies);
        EXPECT_EQ(settings->GetIntegerValue(lastCopies, value), SETTING_SPECIFIED);
        EXPECT_EQ(value, 9 + c.importedItems);
    }
}

TEST_F(ImportEngine, AnItemIndexNoPathCanHoldNamesTheItemByWhereItLands)
{
    // A collection imported under the index it takes, and under one too
    // large for a setting path: the same items and the same reports.
    struct Case {
        const char* name;
        ImportListOfValuesActionEnum action;
        // The index at which the imported item ends up. Importing under this index gives the
        // outcome that the oversized index has to reproduce.
        std::int32_t landing;
    };
    const Case cases[] = {
        {"merged into the only item", E_ACTION_MERGE, 0},
        {"added after it", E_ACTION_ADD, 1},
        {"replacing it", E_ACTION_REPLACE, 0},
    };
    struct Outcome {
        std::uint64_t items;
        std::int32_t copies;
        Log reported;
    };
    // Starts from a new one-item tree on each call, so the two runs of a case differ in nothing
    // but the index written in the data.
    const auto importAt = [this](ImportListOfValuesActionEnum action, std::int32_t index) {
        settings = std::make_unique<Settings>(Context());
        ListOfAttributes& item =
            Item(List(settings->GetRootList(), kPageOverrides), std::make_unique<ListOfAttributes>());
        Member(item, kCopies, std::make_unique<IntegerValue>(1));
        Delivered();
        ImportBytes(*settings,
                    Bytes({ListEntry(std::make_unique<AttributeBytesFeatureId>(kPageOverrides), 0,
                                     {ListEntry(std::make_unique<AttributeBytesListOfValuesItemId>(index), 1,
                                                {FeatureInteger(kCopies, 10)})})}),
                    action);
        // Braced initializers are evaluated from left to right, so the count is read before the
        // reports are collected. The copies value is filled in afterwards because its identifier
        // needs the count: the last item is at items - 1, which is 1 after add and 0 after merge
        // or replace.
        Outcome outcome{settings->GetNumberOfListItems(P(kPageOverrides)), 0, Delivered()};
        settings->GetIntegerValue(
            SettingIdentifier(kPageOverrides, static_cast<std::uint32_t>(outcome.items - 1), kCopies), outcome.copies);
        return outcome;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome expected = importAt(c.action, c.landing);
        const Outcome tooLarge = importAt(c.action, 65281);
        EXPECT_EQ(tooLarge.items, expected.items);
        // Compared with the imported 10 and not with the other run, so two runs that both missed
        // the item and kept its old copies value of 1 would not pass.
        EXPECT_EQ(tooLarge.copies, 10);
        EXPECT_EQ(tooLarge.reported, expected.reported);
    }
}

// Replace acts on the whole tree here: copies is missing from the data and loses its value, while
// contrast arrives as the 4 it already had. One report is expected, not two, because writing an
// equal value is no change.
TEST_F(ImportEngine, WhatTheDataLacksIsUnspecifiedAndReportedWhileAnUnchangedValueIsNot)
{
    Member(settings->GetRootList(), kCopies, std::make_unique<IntegerValue>(2));
    Member(settings->GetRootList(), kContrast, std::make_unique<IntegerValue>(4));
    Delivered();
    ImportBytes(*settings, Bytes({FeatureInteger(kContrast, 4)}), E_ACTION_REPLACE);
    std::int32_t value = 0;
    EXPECT_EQ(settings->GetIntegerValue(P(kCopies), value), SETTING_UNSPECIFIED);
    EXPECT_EQ(settings->GetIntegerValue(P(kContrast), value), SETTING_SPECIFIED);
    EXPECT_EQ(Delivered(), (Log{"got [23002 22003 5]"}));
}

TEST_F(ImportEngine, AManagedParentTheDataDoesNotContainIsUnspecifiedAndOneItContainsStartsAgain)
{
    const SettingIdentifier mediaType(kMediaCol, F(kMediaType));
    // Run before each import, since the first import leaves the media collection unspecified and
    // the second half needs it specified again.
    const auto layOut = [this] {
        settings = std::make_unique<Settings>(Context());
        Member(Collection(settings->GetRootList(), kMediaCol), kMediaType, Option(V(kStationery)));
        Member(settings->GetRootList(), kCopies, std::make_unique<IntegerValue>(2));
    };
    layOut();
    // The action is merge, yet the collection that the data leaves out is still unspecified. The
    // action decides how list items combine; it does not protect a managed parent that is absent
    // from the data.
    ImportBytes(*settings, Bytes({FeatureInteger(kCopies, 3)}), E_ACTION_MERGE);
    bool parentUnspecified = false;
    // The collection must still be found in the tree: unspecified means that the node stays
    // without a value, not that it is removed. Its member has to read as unspecified along with
    // it.
    const AttributeValue* media = settings->FindValue(P(kMediaCol), parentUnspecified);
    ASSERT_NE(media, nullptr);
    EXPECT_FALSE(media->IsSpecified());
    EXPECT_FALSE(settings->IsSettingSpecified(mediaType));

    layOut();
    ImportBytes(*settings,
                Bytes({ListEntry(std::make_unique<AttributeBytesFeatureId>(kMediaCol), 1,
                                 {FeatureOption(kMediaType, std::make_unique<AttributeBytesValueId>(kTransparency))})}),
                E_ACTION_MERGE);
    ValueId value;
    EXPECT_EQ(settings->GetOptionValue(mediaType, value), SETTING_SPECIFIED);
    EXPECT_EQ(value.GetValueEnum(), kTransparency);
}

// The offset arrives as a separate setting beside the date and time. The value read back still
// equals the imported time and also carries the offset 60, so the offset is attached to the time
// and does not shift it.
TEST_F(ImportEngine, ImportedDateTimesTakeTheImportedTimeZoneOffsetAndBecomeSpecified)
{
    const UtcTime time(2026, 5, 4, 3, 2, 1, 0);
    ImportBytes(*settings,
                Bytes({FeatureInteger(kTimeZoneOffset, 60),
                       Entry(std::make_unique<AttributeBytesFeatureId>(kDateTime),
                             std::make_unique<AttributeBytesDateTimeValue>(time, false))}),
                E_ACTION_REPLACE);
    UtcTime read;
    EXPECT_EQ(settings->GetDateTimeValue(P(kDateTime), read), SETTING_SPECIFIED);
    EXPECT_TRUE(read == time);
    EXPECT_EQ(read.GetOriginalTimeZoneOffset(), 60);
}

// Hears every change at once, so the log shows the order of the reports.
class ReportOrder : public ImportEngine {
protected:
    // One observer is registered for feature changes, upgrade notifications and the event, so all
    // three kinds share a single log and their positions can be compared. The tree already exists
    // when this body runs, because its member initializer comes first.
    ReportOrder()
    {
        BaseFeatureChangeRegistrationOperator::Apply(
            FeatureChangeRegisterOperator(model.GetFeatureChangeObserverManagerRef()), immediate,
            DataModelIds::SETTINGS_ANY, SettingIdentifier(DataModelIds::FEATURE_ENUM_ANY),
            DataModelIds::FEAT_CHANGE_ANY, 0);
        model.RegisterUpgradeObserver(immediate, SettingsInstanceId(DataModelIds::SETTINGS_CURRENT),
                                      SettingIdentifier(DataModelIds::FEATURE_ENUM_ANY), 0);
        model.RegisterObserver(immediate, EventId(static_cast<DataModelIds::EventEnum>(kExternalDataReadyEvent)), 0);
        upgradable->GetRootAttribute().ProcessParentTransactorChange(&root);
    }
    // The registrations are taken back while the observer is still alive, since members are
    // destroyed after this body has run.
    ~ReportOrder() override
    {
        model.UnregisterObserver(immediate, EventId(static_cast<DataModelIds::EventEnum>(kExternalDataReadyEvent)),
                                 0);
        model.UnregisterUpgradeObserver(immediate, SettingsInstanceId(DataModelIds::SETTINGS_CURRENT),
                                        SettingIdentifier(DataModelIds::FEATURE_ENUM_ANY), 0);
        upgradable.reset();
    }

    // Carries the same settings id that the upgrade registration names, and the observer managers
    // of the model on which the observer is registered, so the tree's reports reach it. It is
    // called from a member initializer and may therefore use nothing declared in this class that
    // is not yet built.
    SettingsContext UpgradableContext()
    {
        return SettingsContext(DataModelIds::SETTINGS_CURRENT, model.GetFeatureChangeObserverManagerRef(),
                               model.GetEventObserverManagerRef(), true, &model.GetTranslatorUpgradeServicesRef(),
                               &creator, nullptr, nullptr, &policies, 1, DataModelIds::IOECONTEXT_EXCLUSIVE, nullptr);
    }

    // Declared ahead of the observer that writes into it, so it is built first and destroyed last.
    Log heard;
    RecordingObserver immediate{"now", heard};
    std::unique_ptr<Settings> upgradable = std::make_unique<Settings>(UpgradableContext());
};

TEST_F(ReportOrder, ValueChangesComeFirstThenNewParentsThenTheUpgradeOfDataThatMayBeOld)
{
    // Gives copies a value of 2, so that the 3 in the data is a change of value, while the media
    // collection is a parent the tree does not have yet.
    Member(upgradable->GetRootList(), kCopies, std::make_unique<IntegerValue>(2));
    const AttributeBytesRawList data =
        Bytes({FeatureInteger(kCopies, 3),
               ListEntry(std::make_unique<AttributeBytesFeatureId>(kMediaCol), 1,
                         {FeatureOption(kMediaType, std::make_unique<AttributeBytesValueId>(kStationery))})});
    ImportBytes(*upgradable, data, E_ACTION_REPLACE, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION);

    const std::vector<std::string> kinds = Kinds(heard);
    // Gives the index of the first match, or the size of the log when the kind is absent.
    const auto first = [&kinds](const std::string& kind) {
        return std::find(kinds.begin(), kinds.end(), kind) - kinds.begin();
    };
    // Gives the index of the last match, or -1 when the kind is absent. In {a, b, b} the reverse
    // search for b stops at the last element, three steps from rend, and 3 - 1 = 2.
    const auto last = [&kinds](const std::string& kind) {
        return kinds.rend() - std::find(kinds.rbegin(), kinds.rend(), kind) - 1;
    };
    // Each kind must be present before the order is compared. An absent kind would give -1 for its
    // last index or the log size for its first, and the comparisons below could then hold without
    // proving anything.
    ASSERT_NE(first("22003"), static_cast<long>(kinds.size())) << testing::PrintToString(heard);
    ASSERT_NE(first("22014"), static_cast<long>(kinds.size())) << testing::PrintToString(heard);
    ASSERT_NE(first("22006"), static_cast<long>(kinds.size())) << testing::PrintToString(heard);
    // The last of one kind against the first of the next means that the groups do not interleave
    // at all.
    EXPECT_LT(last("22003"), first("22014"));
    EXPECT_LT(last("22014"), first("22006"));
    EXPECT_EQ(kinds.back(), "E21022");
    // Every imported setting is in the upgrade notification.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "22006"), 3);

    // The same data again, now declared internal and current: the upgrade notifications and the
    // closing event depend on the declared source, not on the content.
    heard.clear();
    ImportBytes(*upgradable, data, E_ACTION_REPLACE, E_INTERNAL_DATA_CURRENT_VERSION);
    const std::vector<std::string> again = Kinds(heard);
    EXPECT_EQ(std::count(again.begin(), again.end(), "22006"), 0);
    EXPECT_EQ(std::count(again.begin(), again.end(), "E21022"), 0);
}

TEST_F(ReportOrder, WithNotificationsDisabledOnlyTheUpgradeNotificationGoesOut)
{
    Settings& current = model.GetCurrentSettingsRef();
    {
        // Notifications stay disabled for as long as this object lives. The inner block ends its
        // life right after the import and before NotifyObservers, so a change that was merely held
        // back would still show up in the log.
        const std::unique_ptr<DisableSettingsNotifications> disabled =
            model.GetDisableSettingsNotificationsAutoPtr(DataModelIds::SETTINGS_CURRENT);
        ImportBytes(current, Bytes({FeatureInteger(kCopies, 3)}), E_ACTION_REPLACE, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION);
    }
    model.NotifyObservers();
    // An exact comparison: one 22006 for the one imported setting, then the event, and no 22003
    // although copies was imported.
    EXPECT_EQ(Kinds(heard), (std::vector<std::string>{"22006", "E21022"}));
}


// The capabilities store hears of the features an import adds to or drops
// from its lists of features.
class ListsOfFeatures : public tavik::test::StateRootTest {
protected:
    static constexpr int kSides = 46;
    static constexpr int kCopiesFeature = 43;

    ListsOfFeatures()
    {
        BaseFeatureChangeRegistrationOperator::Apply(
            FeatureChangeRegisterOperator(model.GetFeatureChangeObserverManagerRef()), observer,
            DataModelIds::SETTINGS_CAPABILITIES, SettingIdentifier(DataModelIds::FEATURE_ENUM_ANY),
            DataModelIds::FEAT_CHANGE_ANY, 10);
    }

    // The capabilities of a model that supports the features at the job root.
    static AttributeBytesRawList Supporting(std::vector<FeatureId> features)
    {
        // A second, temporary model is given the capability and exported, so the import data has
        // the form the exporter writes and the model under test is not touched beforehand.
        DataModelManager source(DataModelIds::DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false,
                                false);
        source.GetCapabilitiesRef().AddListOfFeaturesSupportedCapability(SettingIdentifier(), features, false);
        return AttributeBytesListTranslator(AskingFilter(), source.GetCapabilitiesRef().GetCapabilitiesSettings())
            .ExportSettings();
    }

    void Import(const AttributeBytesRawList& list)
    {
        // Replace makes the imported list the whole list, so a feature missing from it is dropped.
        // Observers are notified before returning, so a test can read the log straight after.
        ImportBytes(model.GetCapabilitiesRef().GetCapabilitiesSettings(), list, E_ACTION_REPLACE);
        model.NotifyObservers();
    }

    // Asks the capabilities for their answer instead of reading the imported list, which shows
    // that the answer follows the settings.
    bool Supported(int feature)
    {
        return model.GetCapabilitiesRef().IsFeatureSupported(SettingIdentifier(F(feature)), true, true);
    }

    DataModelManager model{DataModelIds::DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false};
    Log log;
    RecordingObserver observer{"caps", log};
};

TEST_F(ListsOfFeatures, AddedAndDroppedFeaturesAreReportedAsSupportChangesAndTheAnswersFollow)
{
    // Without this starting point, a supported answer after the import would not show that the
    // import caused it.
    ASSERT_FALSE(Supported(kSides));
    Import(Supporting({FeatureId(F(kCopiesFeature)), FeatureId(F(kSides))}));
    EXPECT_TRUE(Supported(kCopiesFeature));
    EXPECT_TRUE(Supported(kSides));
    // The log is searched as text, so further reports and the way they are grouped do not matter
    // here.
    std::string all = testing::PrintToString(log);
    EXPECT_NE(all.find("23004 22007 43"), std::string::npos) << all;
    EXPECT_NE(all.find("23004 22007 46"), std::string::npos) << all;
    // A newly supported feature may have become required or definable too.
    EXPECT_NE(all.find("23004 22008 46"), std::string::npos) << all;
    EXPECT_NE(all.find("23004 22009 46"), std::string::npos) << all;

    // The first import already reported 46. Without clearing, that old entry would satisfy the
    // last check even if dropping the feature reported nothing.
    log.clear();
    Import(Supporting({FeatureId(F(kCopiesFeature))}));
    EXPECT_TRUE(Supported(kCopiesFeature));
    EXPECT_FALSE(Supported(kSides));
    all = testing::PrintToString(log);
    EXPECT_NE(all.find("23004 22007 46"), std::string::npos) << all;
}

}  // namespace importengine_test
