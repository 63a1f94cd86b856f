// The status-feature manager: capabilities of status features taken from the
// values the settings hold, and the supported-feature news it gives the
// capabilities when status features change.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/bytesvalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/notifications/statusfeaturemanager.h"
#include "supportedfeaturetesting.h"

namespace statusfeaturemanager_test {

using namespace supportedfeaturetesting;

std::unique_ptr<AttributeValue> Integer(int value)
{
    return std::make_unique<IntegerValue>(value);
}

std::unique_ptr<AttributeValue> Range(int low, int high)
{
    return std::make_unique<RangeOfIntegerValue>(low, high);
}

std::unique_ptr<AttributeValue> String(const char* text)
{
    return std::make_unique<StringValue>(CXString(text));
}

std::unique_ptr<AttributeValue> Boolean(bool value)
{
    return std::make_unique<BooleanValue>(value);
}

std::unique_ptr<AttributeValue> Bytes(std::size_t count)
{
    ByteBuffer buffer;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t byte = 7;
        buffer.Append(&byte, 1);
    }
    return std::make_unique<BytesValue>(buffer);
}

// The items of a list of values as text, in list order.
std::vector<std::string> Items(const ListOfValues& list)
{
    std::vector<std::string> items;
    for (std::uint32_t position = 0; position < list.GetSize(); ++position) {
        items.push_back(list.GetAttributeValueByIndex(position)->GetAsCpssString().ToUtf8());
    }
    return items;
}

class StatusFeatureManagerTest : public ::testing::Test {
protected:
    // The status feature held once in every page override: one value each.
    void HoldInPageOverrides(std::vector<std::unique_ptr<AttributeValue>> values, Settings& settings)
    {
        // Each value gets a list item of its own, so three values make items 0, 1 and 2 with one
        // counter apiece. Lookups through counterInOverrides, whose path names no item, gather
        // them together again.
        ListOfValues& overrides = List(settings.GetRootList(), kPageOverrides);
        for (std::unique_ptr<AttributeValue>& value : values) {
            ListOfAttributes& item = Item(overrides, std::make_unique<ListOfAttributes>());
            Member(item, kChangeCounter, std::move(value));
        }
    }

    Settings& ActiveDefaults() { return model.defaults.GetSettings(DEFAULT_SETTINGS_ACTIVE); }

    const SettingIdentifier counterInOverrides = Id({{kPageOverrides, kNone}, {kChangeCounter, kNone}});

    // The model must stay declared before the manager: members are built in this order and
    // destroyed in reverse, and the manager is given pointers into the model.
    TestDataModel model;
    StatusFeatureManager manager{false,
                                 &model.policies,
                                 &model.capabilities,
                                 &model.capabilitySettings,
                                 &model.defaults,
                                 &model.current};
};

TEST_F(StatusFeatureManagerTest, RegistersWithTheStandardAndOverriddenDefaultsOnly)
{
    // Nothing is called first: building the manager is enough to enter it in these two trees. The
    // tests of reports at the end rely on that, since a value change in the active defaults
    // reaches the manager this way.
    EXPECT_EQ(model.defaults.GetSettings(DEFAULT_SETTINGS_STANDARD).GetStatusFeatureManagerPtr(), &manager);
    EXPECT_EQ(model.defaults.GetSettings(DEFAULT_SETTINGS_OVERRIDDEN).GetStatusFeatureManagerPtr(), &manager);
    EXPECT_FALSE(model.defaults.GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL).HasStatusFeatureManager());
    EXPECT_FALSE(model.defaults.GetSettings(DEFAULT_SETTINGS_PRINTER).HasStatusFeatureManager());
    EXPECT_FALSE(model.current.HasStatusFeatureManager());
    EXPECT_FALSE(model.capabilitySettings.HasStatusFeatureManager());
}

TEST_F(StatusFeatureManagerTest, AFeatureWithoutValuesHasNoListAndNoRange)
{
    bool hasValues = true;
    const ListOfValuesSettingsReference values =
        manager.GetListOfValuesForStatusFeature(Id({{kChangeCounter, kNone}}), hasValues);
    EXPECT_FALSE(hasValues);
    EXPECT_EQ(values.GetSize(), 0U);

    // The odd starting values show that a failed lookup leaves both outputs as they were, so a
    // caller must check the returned flag before using them.
    std::int32_t minimum = -77;
    std::int32_t maximum = 77;
    EXPECT_FALSE(manager.GetIntegerRangeForStatusFeature(Id({{kChangeCounter, kNone}}), minimum, maximum));
    EXPECT_EQ(minimum, -77);
    EXPECT_EQ(maximum, 77);
}

TEST_F(StatusFeatureManagerTest, TheRangeSpansIntegersAndRangesHeldAlongThePath)
{
    std::vector<std::unique_ptr<AttributeValue>> values;
    // The lowest value is the integer 3. The highest is 12, the upper end of the range, which
    // passes the integer 9 held in another item.
    values.push_back(Integer(3));
    values.push_back(Integer(9));
    values.push_back(Range(5, 12));
    HoldInPageOverrides(std::move(values), ActiveDefaults());

    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    ASSERT_TRUE(manager.GetIntegerRangeForStatusFeature(counterInOverrides, minimum, maximum));
    EXPECT_EQ(minimum, 3);
    EXPECT_EQ(maximum, 12);
}

struct RangeCase {
    const char* name;
    // A factory instead of a finished vector: a vector of unique_ptr cannot be copied, which
    // filling the table from its initializer list requires.
    std::function<std::vector<std::unique_ptr<AttributeValue>>()> values;
    bool hasRange;
    std::int32_t minimum;
    std::int32_t maximum;
};

TEST_F(StatusFeatureManagerTest, EachKindOfValueContributesItsOwnSpan)
{
    // std::function needs a callable that can be copied, which a lambda owning a unique_ptr is
    // not. The value is therefore kept in a shared_ptr, and a call hands out a clone, so the
    // stored one stays whole.
    auto one = [](std::unique_ptr<AttributeValue> value) {
        return [shared = std::shared_ptr<AttributeValue>(std::move(value))]() {
            std::vector<std::unique_ptr<AttributeValue>> values;
            values.push_back(shared->Clone());
            return values;
        };
    };
    // Text and bytes count by length from zero, so four characters give 0 to 4. A boolean adds
    // nothing: alone it leaves no range, and next to 11 the result is 11 to 11, not 0 to 11.
    const std::vector<RangeCase> cases = {
        {"a string of four characters", one(String("abcd")), true, 0, 4},
        {"bytes", one(Bytes(6)), true, 0, 6},
        {"a negative integer", one(Integer(-4)), true, -4, -4},
        {"a range", one(Range(-2, 8)), true, -2, 8},
        {"a boolean only", one(Boolean(true)), false, 0, 0},
        {"a boolean and an integer",
         [] {
             std::vector<std::unique_ptr<AttributeValue>> values;
             values.push_back(Boolean(false));
             values.push_back(Integer(11));
             return values;
         },
         true, 11, 11},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, values of earlier cases could still be found: after the string's 0 to 4,
        // the integer -4 would give -4 to 4 instead of standing alone.
        ActiveDefaults().GetRootList().DeleteAllAttributes();
        HoldInPageOverrides(c.values(), ActiveDefaults());
        std::int32_t minimum = -99;
        std::int32_t maximum = -99;
        EXPECT_EQ(manager.GetIntegerRangeForStatusFeature(counterInOverrides, minimum, maximum), c.hasRange);
        EXPECT_EQ(minimum, c.hasRange ? c.minimum : -99);
        EXPECT_EQ(maximum, c.hasRange ? c.maximum : -99);
    }
}

TEST_F(StatusFeatureManagerTest, TheListHoldsEachHeldValueOnceInValueOrder)
{
    std::vector<std::unique_ptr<AttributeValue>> values;
    // The 9 is held twice and before the 3, so the expected 3, 9 shows that the repeat is dropped
    // and that the order comes from the values, not from the items.
    values.push_back(Integer(9));
    values.push_back(Integer(3));
    values.push_back(Integer(9));
    HoldInPageOverrides(std::move(values), ActiveDefaults());

    bool hasValues = false;
    const ListOfValuesSettingsReference list = manager.GetListOfValuesForStatusFeature(counterInOverrides, hasValues);
    EXPECT_TRUE(hasValues);
    EXPECT_EQ(Items(list.GetListOfValuesRef()), (std::vector<std::string>{"3", "9"}));
}

TEST_F(StatusFeatureManagerTest, UnspecifiedValuesDoNotCount)
{
    Member(ActiveDefaults().GetRootList(), kChangeCounter, Integer(4), false);
    bool hasValues = true;
    manager.GetListOfValuesForStatusFeature(Id({{kChangeCounter, kNone}}), hasValues);
    EXPECT_FALSE(hasValues);
}

TEST_F(StatusFeatureManagerTest, ValuesComeFromTheActiveDefaultsOrTheCurrentSettings)
{
    // A different number in each tree makes the answer tell which tree was read.
    Member(model.defaults.GetSettings(DEFAULT_SETTINGS_STANDARD).GetRootList(), kChangeCounter, Integer(1));
    Member(model.defaults.GetSettings(DEFAULT_SETTINGS_OVERRIDDEN).GetRootList(), kChangeCounter, Integer(2));
    Member(model.current.GetRootList(), kChangeCounter, Integer(3));
    const SettingIdentifier counter = Id({{kChangeCounter, kNone}});
    // A single integer has equal ends, so the minimum is enough. EXPECT_TRUE is used because the
    // fatal ASSERT macros need a function returning void, and this lambda returns a value.
    auto held = [&] {
        std::int32_t minimum = 0;
        std::int32_t maximum = 0;
        EXPECT_TRUE(manager.GetIntegerRangeForStatusFeature(counter, minimum, maximum));
        return minimum;
    };

    EXPECT_EQ(held(), 1);
    // The active tree is looked up at the time of the call, so switching the kind moves the answer
    // from 1 to 2 with the same manager. Once the current settings are chosen, they win over the
    // active defaults.
    ASSERT_TRUE(model.defaults.ChangeActiveDefaultsKind(DEFAULT_SETTINGS_OVERRIDDEN));
    EXPECT_EQ(held(), 2);
    manager.SetUseCurrentSettings(true);
    EXPECT_EQ(held(), 3);
}

// ---- Supported features of parent lists ----

using StatusFeatureReportsTest = StatusFeatureManagerTest;

TEST_F(StatusFeatureReportsTest, ChangedStatusFeaturesBecomeSupportedInTheirParentListsWithoutItems)
{
    const auto observer = model.Observe("seen");
    SetOfSettingIds changed;
    // Five changes lead to three lists. The job copies in item 2 and the counter in item 0 merge
    // into one entry, since item numbers are dropped, and the job copies are later reported as
    // 199:0/281. The contrast is no status feature, so it leaves no trace.
    changed.InsertSetting(Id({{kChangeCounter, kNone}}));
    changed.InsertSetting(Id({{kPageOverrides, 2}, {kJobCopies, kNone}}));
    changed.InsertSetting(Id({{kPageOverrides, 0}, {kChangeCounter, kNone}}));
    changed.InsertSetting(Id({{kCoverFront, kNone}, {kAdministratorName, kNone}}));
    changed.InsertSetting(Id({{kCoverFront, kNone}, {kContrast, kNone}}));

    manager.ReportSupportedFeaturesOfParentLists(changed);

    // The job root's capability stands for the features directly under it;
    // the reports name the first item of a parent list, as every report does.
    EXPECT_EQ(model.capabilities.told,
              (Log{"list 2 @24004 +893 - suppress", "list 197 @24004 +875 - suppress",
                   "list 199 @24004 +281,893 - suppress"}));
    EXPECT_EQ(model.log, (Log{"seen 23004 22003 893", "seen 23004 22003 197/875", "seen 23004 22003 199:0/281",
                              "seen 23004 22003 199:0/893"}));
}

TEST_F(StatusFeatureReportsTest, SettingsWithoutStatusFeaturesTellNothing)
{
    const auto observer = model.Observe("seen");
    SetOfSettingIds changed;
    changed.InsertSetting(Id({{kCopies, kNone}}));
    changed.InsertSetting(Id({{kCoverFront, kNone}, {kContrast, kNone}}));
    // A capability of a status feature is not the status feature.
    changed.InsertSetting(Id({{kChangeCounter, kNone}}, CAPTYPE_SUPPORTED_VALUES));

    manager.ReportSupportedFeaturesOfParentLists(changed);

    EXPECT_TRUE(model.capabilities.told.empty());
    EXPECT_TRUE(model.log.empty());
}

// ---- Seen through a settings tree's reports ----

TEST_F(StatusFeatureReportsTest, AValueChangeOfAStatusFeatureReachesTheCapabilitiesBeforeItsObservers)
{
    const auto observer = model.Observe("seen");
    Settings& defaults = ActiveDefaults();
    // Writes into the same log as the observers, so that the order of the two can be checked;
    // capabilities.told is a separate record and could not show it.
    model.capabilities.onTold = [this] { model.log.push_back("told"); };

    // The manager is not called directly: the tree passes the change on to it. The
    // supported-feature report that follows from telling the capabilities comes before the tree's
    // own report of the value.
    defaults.ReportSettingChange(Id({{kCoverFront, kNone}, {kChangeCounter, kNone}}), FEAT_CHANGE_VALUE_CHANGED);

    EXPECT_EQ(model.log, (Log{"told", "seen 23004 22003 197/893", "seen 23003 22003 197/893"}));
}

TEST_F(StatusFeatureReportsTest, OnlyValueChangesAndOnlyTreesWithTheManagerTellTheCapabilities)
{
    const auto observer = model.Observe("seen");
    const SettingIdentifier counter = Id({{kChangeCounter, kNone}});

    // Two ways to tell the capabilities nothing: this tree has the manager but its value did not
    // change, and the next call is a value change in a tree without the manager. Both still send
    // their own report to the observers.
    ActiveDefaults().ReportSettingChange(counter, FEAT_CHANGE_SUPPORTED_CHANGED);
    model.current.ReportSettingChange(counter, FEAT_CHANGE_VALUE_CHANGED);
    EXPECT_TRUE(model.capabilities.told.empty());
    EXPECT_EQ(model.log, (Log{"seen 23003 22007 893", "seen 23002 22003 893"}));

    model.log.clear();
    // The call after this repeats the earlier one, so the added 23004 report comes from the
    // manager now being set.
    model.current.SetStatusFeatureManagerForSettings(&manager);
    model.current.ReportSettingChange(counter, FEAT_CHANGE_VALUE_CHANGED);
    EXPECT_EQ(model.capabilities.told, (Log{"list 2 @24004 +893 - suppress"}));
    EXPECT_EQ(model.log, (Log{"seen 23004 22003 893", "seen 23002 22003 893"}));
}

}  // namespace statusfeaturemanager_test
