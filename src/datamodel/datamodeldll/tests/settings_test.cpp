#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "constraintengine/contextset.h"
#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/datetimevalue.h"
#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/rangeofdimensionvalue.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/attributes/resolutionvalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/datamodeldll/idefaultvaluesprovider.h"
#include "datamodel/datamodeldll/settings.h"
#include "settingstesting.h"
#include "toolbelt/exceptions.h"

namespace settings_test {

using namespace settingstesting;

// Features of the generated tables, by the kind of value they hold.
constexpr int kPageRanges = 60;             // list of ranges
constexpr int kResolutionList = 383;        // a list setting; given resolution items here
constexpr int kBookletTrimWidth = 759;      // dimension
constexpr int kLanguageStrings = 730;       // list of strings
constexpr int kEmailAddresses = 1061;       // list of strings, left empty
constexpr int kAdministratorName = 875;     // text, a status feature
constexpr int kAdministratorPlace = 876;    // text, a status feature
constexpr int kColorSupported = 247;        // boolean
constexpr int kCreationTime = 836;          // date and time
constexpr int kMissing = 126;               // never in the tree
constexpr int kThree = 6250;                // values of finishings
constexpr int kSeven = 6251;
constexpr int kThirteen = 6252;

const Dimension kTrimWidth(21000, DU_HUNDREDTHS_OF_MILLIMETRE);
const UtcTime kCreated(2026, 12, 15, 7, 30, 0, 0);

// root
//   5 = 3; 121 = 7 (unspecified); 6 = "3" of finishings; 759, 875, 247, 836
//   210 (unspecified collection) { 163 = "iso-a4" }
//   199 [ {5 = 9, 163 = "na-letter"}, unspecified {5 = 10, 144 [13]} ]
//   144 [3, 7]; 188 [5..2, 1..3]; 60 (unspecified) [4..8]
//   730 ["a", "b"]; 1061 []; 383 [600x600 dpi]
void BuildTree(Settings& settings)
{
    ListValue& root = settings.GetRootList();
    Member(root, kCopies, std::make_unique<IntegerValue>(3));
    Member(root, kContrast, std::make_unique<IntegerValue>(7), false);
    Member(root, kCollation, Option(V(kThree)));
    Member(root, kBookletTrimWidth, std::make_unique<DimensionValue>(kTrimWidth));
    Member(root, kAdministratorName, std::make_unique<StringValue>("admin"));
    Member(root, kColorSupported, std::make_unique<BooleanValue>(true));
    Member(root, kCreationTime, std::make_unique<DateTimeValue>(kCreated));

    ListOfAttributes& media = Collection(root, kMediaCol, false);
    Member(media, kMediaKey, std::make_unique<StringValue>("iso-a4"));

    ListOfValues& overrides = List(root, kPageOverrides);
    auto& first = Item(overrides, std::make_unique<ListOfAttributes>());
    Member(first, kCopies, std::make_unique<IntegerValue>(9));
    Member(first, kMediaKey, std::make_unique<StringValue>("na-letter"));
    auto& second = Item(overrides, std::make_unique<ListOfAttributes>(), false);
    Member(second, kCopies, std::make_unique<IntegerValue>(10));
    Item(List(second, kFinishings), Option(V(kThirteen)));

    ListOfValues& finishings = List(root, kFinishings);
    Item(finishings, Option(V(kThree)));
    Item(finishings, Option(V(kSeven)));
    ListOfValues& pages = List(root, kPages);
    Item(pages, std::make_unique<RangeOfIntegerValue>(5, 2));
    Item(pages, std::make_unique<RangeOfIntegerValue>(1, 3));
    Item(List(root, kPageRanges, false), std::make_unique<RangeOfIntegerValue>(4, 8));
    ListOfValues& strings = List(root, kLanguageStrings);
    Item(strings, std::make_unique<StringValue>("a"));
    Item(strings, std::make_unique<StringValue>("b"));
    List(root, kEmailAddresses);
    Item(List(root, kResolutionList), std::make_unique<ResolutionValue>(600, 600, 3));
}

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { BuildTree(settings); }

    TestPolicies policies;
    TestModel model;
    Settings settings{model.Context(DataModelIds::SETTINGS_CURRENT, &policies)};
};

// ---- Typed getters ----

enum class Getter {
    Integer, Option, OptionPtr, Dimension, String, Boolean, RangeOfInteger, DateTime, AnyValue,
    ValuesReference, FeaturesReference, Resolutions, Strings, Ranges,
};

struct Read {
    SettingValueStateEnum state;
    std::string value;  // "untouched" when the getter left its out argument alone
};

template <class T>
std::string Join(const std::vector<T>& items, const std::function<std::string(const T&)>& render)
{
    std::string text;
    for (const T& item : items) {
        text += (text.empty() ? "" : ",") + render(item);
    }
    return text;
}

Read Get(const Settings& settings, Getter getter, const SettingIdentifier& path)
{
    const std::string untouched = "untouched";
    switch (getter) {
    case Getter::Integer: {
        std::int32_t value = -12345;
        const SettingValueStateEnum state = settings.GetIntegerValue(path, value);
        return {state, value == -12345 ? untouched : std::to_string(value)};
    }
    case Getter::Option: {
        ValueId value(static_cast<DataModelIds::tagValueEnum>(1));
        const SettingValueStateEnum state = settings.GetOptionValue(path, value);
        return {state, value.GetValueEnum() == 1 ? untouched : std::to_string(value.GetValueEnum())};
    }
    case Getter::OptionPtr: {
        std::unique_ptr<AttributeId> value = FeatureId(kCopies).Clone();
        const SettingValueStateEnum state = settings.GetOptionValuePtr(path, value);
        if (!value) {
            return {state, "null"};
        }
        return {state, value->GetAttributeIdType() == AttributeId::ATTRID_VALUEID
                           ? std::to_string(static_cast<const ValueId&>(*value).GetValueEnum())
                           : untouched};
    }
    case Getter::Dimension: {
        Dimension value(-1, DU_HUNDREDTHS_OF_MILLIMETRE);
        const SettingValueStateEnum state = settings.GetDimensionValue(path, value);
        return {state, value == Dimension(-1, DU_HUNDREDTHS_OF_MILLIMETRE)
                           ? untouched
                           : DimensionValue::GetCpssStringOfDimension(value).ToUtf8()};
    }
    case Getter::String: {
        CXString value("untouched");
        const SettingValueStateEnum state = settings.GetStringValue(path, value);
        return {state, value.ToUtf8()};
    }
    case Getter::Boolean: {
        bool value = false;
        const SettingValueStateEnum state = settings.GetBooleanValue(path, value);
        return {state, value ? "true" : untouched};
    }
    case Getter::RangeOfInteger: {
        std::int32_t low = -1;
        std::int32_t high = -1;
        const SettingValueStateEnum state = settings.GetRangeOfIntegerValue(path, low, high);
        return {state, low == -1 ? untouched : std::to_string(low) + ".." + std::to_string(high)};
    }
    case Getter::DateTime: {
        UtcTime value(2000, 1, 1, 0, 0, 0, 0);
        const SettingValueStateEnum state = settings.GetDateTimeValue(path, value);
        return {state, value == UtcTime(2000, 1, 1, 0, 0, 0, 0) ? untouched : value.GetAsIso8601String().ToUtf8()};
    }
    case Getter::AnyValue: {
        std::unique_ptr<AttributeValue> value(new IntegerValue(1));
        const SettingValueStateEnum state = settings.GetAttributeValue(path, value);
        return {state, value ? value->GetTypeDebugDisplayString().ToUtf8() : "null"};
    }
    case Getter::ValuesReference: {
        ListOfValuesSettingsReference reference;
        const SettingValueStateEnum state = settings.GetListOfValuesReference(path, reference);
        std::vector<ValueId> values;
        reference.GetVectorOfValues(values);
        return {state, (reference.GetFlag() ? "parent unspecified:" : "") +
                           Join<ValueId>(values, [](const ValueId& v) { return std::to_string(v.GetValueEnum()); })};
    }
    case Getter::FeaturesReference: {
        ListOfFeaturesSettingsReference reference(settings, Id({{kMissing, kNone}}));
        const SettingValueStateEnum state = settings.GetListOfFeaturesReference(path, reference);
        return {state, reference.GetSettingIdentifier() == path ? std::to_string(reference.GetSize()) : untouched};
    }
    case Getter::Resolutions: {
        std::vector<Resolution> values{Resolution()};
        const SettingValueStateEnum state = settings.GetListOfResolutionsValue(path, values);
        return {state, Join<Resolution>(values, [](const Resolution& r) {
                    return std::to_string(r.GetCrossFeedValue()) + "x" + std::to_string(r.GetFeedValue()) + "/" +
                           std::to_string(r.GetUnits());
                })};
    }
    case Getter::Strings: {
        std::vector<CXString> values{CXString("untouched")};
        const SettingValueStateEnum state = settings.GetListOfStringsValue(path, values);
        return {state, Join<CXString>(values, [](const CXString& s) { return s.ToUtf8(); })};
    }
    case Getter::Ranges: {
        std::vector<RangeOfInteger> values{RangeOfInteger(-1, -1)};
        const SettingValueStateEnum state = settings.GetListOfRangesOfIntegerValue(path, values);
        return {state, Join<RangeOfInteger>(values, [](const RangeOfInteger& r) {
                    return r.GetLowerBound() == -1 ? std::string("untouched")
                                                   : std::to_string(r.GetLowerBound()) + ".." +
                                                         std::to_string(r.GetUpperBound());
                })};
    }
    }
    return {SETTING_ABSENT, "?"};
}

struct GetterCase {
    const char* what;
    Getter getter;
    SettingIdentifier path;
    SettingValueStateEnum state;
    std::string value;
};

std::vector<GetterCase> GetterCases()
{
    return {
        {"specified integer", Getter::Integer, Id({{kCopies, kNone}}), SETTING_SPECIFIED, "3"},
        {"unspecified integer is still read", Getter::Integer, Id({{kContrast, kNone}}), SETTING_UNSPECIFIED, "7"},
        {"an option is no integer", Getter::Integer, Id({{kCollation, kNone}}), SETTING_ABSENT, "untouched"},
        {"no node", Getter::Integer, Id({{kMissing, kNone}}), SETTING_ABSENT, "untouched"},
        {"in a list item", Getter::Integer, Id({{kPageOverrides, 0}, {kCopies, kNone}}), SETTING_SPECIFIED, "9"},
        {"in an unspecified list item", Getter::Integer, Id({{kPageOverrides, 1}, {kCopies, kNone}}),
         SETTING_UNSPECIFIED, "10"},
        {"past the last item", Getter::Integer, Id({{kPageOverrides, 2}, {kCopies, kNone}}), SETTING_ABSENT,
         "untouched"},
        {"missing in an unspecified collection", Getter::Integer, Id({{kMediaCol, kNone}, {kCopies, kNone}}),
         SETTING_ABSENT, "untouched"},
        {"below a missing collection", Getter::Integer, Id({{kBookletMaking, kNone}, {kCopies, kNone}}),
         SETTING_ABSENT, "untouched"},
        {"in an unspecified collection", Getter::String, Id({{kMediaCol, kNone}, {kMediaKey, kNone}}),
         SETTING_UNSPECIFIED, "iso-a4"},
        {"text", Getter::String, Id({{kAdministratorName, kNone}}), SETTING_SPECIFIED, "admin"},
        {"an integer is no text", Getter::String, Id({{kCopies, kNone}}), SETTING_ABSENT, "untouched"},
        {"option value", Getter::Option, Id({{kCollation, kNone}}), SETTING_SPECIFIED, std::to_string(kThree)},
        {"an integer is no option", Getter::Option, Id({{kCopies, kNone}}), SETTING_ABSENT, "untouched"},
        {"an item of a list of options", Getter::Option, Id({{kFinishings, 1}}), SETTING_SPECIFIED,
         std::to_string(kSeven)},
        {"an item past the end", Getter::Option, Id({{kFinishings, 2}}), SETTING_ABSENT, "untouched"},
        {"an item in an unspecified list item", Getter::Option, Id({{kPageOverrides, 1}, {kFinishings, 0}}),
         SETTING_UNSPECIFIED, std::to_string(kThirteen)},
        {"option id", Getter::OptionPtr, Id({{kCollation, kNone}}), SETTING_SPECIFIED, std::to_string(kThree)},
        {"option id when absent", Getter::OptionPtr, Id({{kCopies, kNone}}), SETTING_ABSENT, "null"},
        {"dimension", Getter::Dimension, Id({{kBookletTrimWidth, kNone}}), SETTING_SPECIFIED,
         DimensionValue::GetCpssStringOfDimension(kTrimWidth).ToUtf8()},
        {"boolean", Getter::Boolean, Id({{kColorSupported, kNone}}), SETTING_SPECIFIED, "true"},
        {"a text is no boolean", Getter::Boolean, Id({{kAdministratorName, kNone}}), SETTING_ABSENT, "untouched"},
        {"date and time", Getter::DateTime, Id({{kCreationTime, kNone}}), SETTING_SPECIFIED,
         kCreated.GetAsIso8601String().ToUtf8()},
        {"range item", Getter::RangeOfInteger, Id({{kPages, 0}}), SETTING_SPECIFIED, "2..5"},
        {"range item of an unspecified list", Getter::RangeOfInteger, Id({{kPageRanges, 0}}), SETTING_UNSPECIFIED,
         "4..8"},
        {"any value", Getter::AnyValue, Id({{kCopies, kNone}}), SETTING_SPECIFIED, "AVTE_INTEGER"},
        {"a whole list setting is its list", Getter::AnyValue, Id({{kFinishings, kNone}}), SETTING_SPECIFIED,
         "AVTE_LISTOFVALUES"},
        {"the root", Getter::AnyValue, SettingIdentifier(), SETTING_SPECIFIED, "AVTE_LISTOFATTRIBUTES"},
        {"an unspecified collection", Getter::AnyValue, Id({{kMediaCol, kNone}}), SETTING_UNSPECIFIED,
         "AVTE_LISTOFATTRIBUTES"},
        {"any value absent", Getter::AnyValue, Id({{kMissing, kNone}}), SETTING_ABSENT, "null"},
        {"list of values", Getter::ValuesReference, Id({{kFinishings, kNone}}), SETTING_SPECIFIED,
         std::to_string(kThree) + "," + std::to_string(kSeven)},
        {"list of values addressed by an item", Getter::ValuesReference, Id({{kFinishings, 1}}), SETTING_SPECIFIED,
         std::to_string(kThree) + "," + std::to_string(kSeven)},
        {"list of values in an unspecified list item", Getter::ValuesReference,
         Id({{kPageOverrides, 1}, {kFinishings, kNone}}), SETTING_UNSPECIFIED,
         "parent unspecified:" + std::to_string(kThirteen)},
        {"ranges are no list of options", Getter::ValuesReference, Id({{kPages, kNone}}), SETTING_ABSENT, ""},
        {"no list of values", Getter::ValuesReference, Id({{kBookletMaking, kNone}, {kFinishings, kNone}}),
         SETTING_ABSENT, ""},
        {"list of features", Getter::FeaturesReference, Id({{kFinishings, kNone}}), SETTING_SPECIFIED, "2"},
        {"absent list of features", Getter::FeaturesReference, Id({{kLanguageStrings, kNone}}), SETTING_ABSENT,
         "0"},
        {"list of strings", Getter::Strings, Id({{kLanguageStrings, kNone}}), SETTING_SPECIFIED, "a,b"},
        {"a list that never had items", Getter::Strings, Id({{kEmailAddresses, kNone}}), SETTING_SPECIFIED, ""},
        {"ranges are no strings", Getter::Strings, Id({{kPages, kNone}}), SETTING_ABSENT, "untouched"},
        {"list of ranges", Getter::Ranges, Id({{kPages, kNone}}), SETTING_SPECIFIED, "2..5,1..3"},
        {"unspecified list of ranges", Getter::Ranges, Id({{kPageRanges, kNone}}), SETTING_UNSPECIFIED, "4..8"},
        {"empty list of ranges", Getter::Ranges, Id({{kEmailAddresses, kNone}}), SETTING_SPECIFIED, ""},
        {"missing list of ranges", Getter::Ranges, Id({{187, kNone}}), SETTING_ABSENT, "untouched"},
        {"list of resolutions", Getter::Resolutions, Id({{kResolutionList, kNone}}), SETTING_SPECIFIED,
         "600x600/3"},
        {"strings are no resolutions", Getter::Resolutions, Id({{kLanguageStrings, kNone}}), SETTING_ABSENT,
         "0x0/3"},
    };
}

TEST_F(SettingsTest, GettersAnswerSpecifiedUnspecifiedOrAbsent)
{
    for (const GetterCase& c : GetterCases()) {
        SCOPED_TRACE(c.what);
        const Read read = Get(settings, c.getter, c.path);
        EXPECT_EQ(read.state, c.state) << c.what << " at " << Render(c.path);
        EXPECT_EQ(read.value, c.value) << c.what << " at " << Render(c.path);
    }
}

TEST_F(SettingsTest, ACopyReadsTheSameAndIsIndependent)
{
    auto copy = std::make_unique<Settings>(settings);
    for (const GetterCase& c : GetterCases()) {
        const Read read = Get(*copy, c.getter, c.path);
        EXPECT_EQ(read.state, c.state) << c.what << " at " << Render(c.path);
        EXPECT_EQ(read.value, c.value) << c.what << " at " << Render(c.path);
    }
    EXPECT_TRUE(copy->GetRootList().IsEqual(settings.GetRootList()));
    EXPECT_EQ(copy->GetSettingsKind(), DataModelIds::SETTINGS_CURRENT);
    EXPECT_EQ(copy->GetFeaturePolicies(), &policies);
    EXPECT_EQ(copy->GetRootAttribute().GetParentTransactorPtr(), nullptr);

    // The copy's nodes are its own.
    bool parentUnspecified = false;
    static_cast<IntegerValue*>(copy->FindValue(Id({{kCopies, kNone}}), parentUnspecified))->Assign(IntegerValue(4));
    copy.reset();
    std::int32_t copies = 0;
    EXPECT_EQ(settings.GetIntegerValue(Id({{kCopies, kNone}}), copies), SETTING_SPECIFIED);
    EXPECT_EQ(copies, 3);
}

TEST_F(SettingsTest, AnEmptyTreeHoldsOnlyTheRoot)
{
    Settings empty(model.Context(DataModelIds::SETTINGS_TEMP));
    EXPECT_EQ(empty.GetRootAttribute().GetAttributeId().GetAttributeIdType(), AttributeId::ATTRID_FEATURE);
    EXPECT_EQ(static_cast<const FeatureId&>(empty.GetRootAttribute().GetAttributeId()).GetFeatureEnum(),
              DataModelIds::FEATURE_ENUM_TKDV_JOB);
    EXPECT_TRUE(empty.GetRootList().IsEmpty());
    EXPECT_FALSE(empty.AreNotificationsPermanentlyDisabled());
    EXPECT_EQ(empty.GetSettingsInstanceId().GetSettingsEnum(), DataModelIds::SETTINGS_TEMP);
    std::int32_t copies = 0;
    EXPECT_EQ(empty.GetIntegerValue(Id({{kCopies, kNone}}), copies), SETTING_ABSENT);
    EXPECT_TRUE(empty.GetRootList().IsEmpty());  // reads create nothing
}

// ---- Lookups ----

TEST_F(SettingsTest, FindValueAndItsParentFlag)
{
    bool parentUnspecified = false;
    EXPECT_EQ(settings.FindValue(SettingIdentifier(), parentUnspecified), &settings.GetRootList());
    EXPECT_FALSE(parentUnspecified);

    const AttributeValue* finishings = settings.FindValue(Id({{kFinishings, kNone}}), parentUnspecified);
    ASSERT_NE(finishings, nullptr);
    EXPECT_EQ(finishings->GetAttributeValueType(), AttributeValue::AVTE_LISTOFVALUES);
    EXPECT_EQ(settings.FindValue(Id({{kFinishings, 1}}), parentUnspecified),
              static_cast<const ListOfValues*>(finishings)->GetAttributeValueByIndex(1));
    EXPECT_FALSE(parentUnspecified);

    EXPECT_NE(settings.FindValue(Id({{kMediaCol, kNone}, {kMediaKey, kNone}}), parentUnspecified), nullptr);
    EXPECT_TRUE(parentUnspecified);

    // The node of an item, and of a whole list setting: item 0.
    parentUnspecified = false;
    const Attribute* node = settings.FindAttribute(Id({{kFinishings, 1}}), parentUnspecified);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetAttributeId().GetAttributeIdType(), AttributeId::ATTRID_ITEMID);
    EXPECT_EQ(settings.FindAttribute(Id({{kMissing, kNone}}), parentUnspecified), nullptr);
    EXPECT_FALSE(parentUnspecified);

    EXPECT_TRUE(settings.IsSettingSpecified(Id({{kCopies, kNone}})));
    EXPECT_FALSE(settings.IsSettingSpecified(Id({{kContrast, kNone}})));
    EXPECT_FALSE(settings.IsSettingSpecified(Id({{kMediaCol, kNone}, {kMediaKey, kNone}})));
    EXPECT_FALSE(settings.IsSettingSpecified(Id({{kMissing, kNone}})));
    EXPECT_TRUE(settings.IsSettingSpecified(Id({{kPageOverrides, 0}, {kCopies, kNone}})));

    EXPECT_EQ(settings.GetNumberOfListItems(Id({{kFinishings, kNone}})), 2u);
    EXPECT_EQ(settings.GetNumberOfListItems(Id({{kPageOverrides, kNone}})), 2u);
    EXPECT_EQ(settings.GetNumberOfListItems(Id({{kMediaCol, kNone}})), 1u);
    EXPECT_EQ(settings.GetNumberOfListItems(Id({{kCopies, kNone}})), 0u);
    EXPECT_EQ(settings.GetNumberOfListItems(Id({{kMissing, kNone}})), 0u);
}

TEST_F(SettingsTest, ANonListOnTheWayIsATypeMismatch)
{
    bool parentUnspecified = false;
    EXPECT_THROW(settings.FindValue(Id({{kCopies, kNone}, {kContrast, kNone}}), parentUnspecified),
                 ExceptionAttributeValueTypeMismatch);
}

std::vector<std::string> Rendered(const ContextSet& contexts)
{
    std::vector<std::string> paths;
    for (ContextSetIterator it = contexts.GetIterator(); it.MoreItems();) {
        paths.push_back(Render(it.GetItemThenIncrement()));
    }
    return paths;
}

TEST_F(SettingsTest, ContextsOfASettingAreItsMembersPaths)
{
    EXPECT_EQ(Rendered(settings.GetContextsOfSetting(Id({{kPageOverrides, kNone}}))),
              (std::vector<std::string>{"199:0", "199:1"}));
    EXPECT_EQ(Rendered(settings.GetContextsOfSetting(Id({{kMediaCol, kNone}}))), (std::vector<std::string>{"210/163"}));
    // Members of the media collection elsewhere run through it.
    std::vector<std::string> item = Rendered(settings.GetContextsOfSetting(Id({{kPageOverrides, 0}})));
    std::sort(item.begin(), item.end());
    EXPECT_EQ(item, (std::vector<std::string>{"199:0/210/163", "199:0/5"}));
    EXPECT_TRUE(settings.GetContextsOfSetting(Id({{kCopies, kNone}})).GetSize() == 0);
    EXPECT_TRUE(settings.GetContextsOfSetting(Id({{kMissing, kNone}})).GetSize() == 0);
}

TEST_F(SettingsTest, MemberPaths)
{
    struct Case {
        SettingIdentifier parent;
        std::function<std::unique_ptr<AttributeId>()> member;
        bool corresponding;
        std::string path;
    };
    const auto feature = [](int f) { return [f] { return FeatureId(F(f)).Clone(); }; };
    const Case cases[] = {
        {Id({{kPageOverrides, 0}}), feature(kCopies), false, "199:0/5"},
        {Id({{kPageOverrides, 0}}), feature(kMediaKey), false, "199:0/210/163"},
        {Id({{kMediaCol, kNone}}), feature(kMediaKey), false, "210/163"},
        {Id({{kMediaCol, kNone}}), feature(kMediaCol), false, "210"},
        {SettingIdentifier(), feature(kMediaCol), false, "210"},
        {SettingIdentifier(), feature(kBookletMakingContext), false, "772"},
        {SettingIdentifier(), feature(kBookletMakingContext), true, "769"},
        {Id({{kFinishings, 0}}), [] { return std::unique_ptr<AttributeId>(new ListOfValuesItemId(3)); }, false,
         "144:3"},
        {Id({{kPageOverrides, 1}}), [] { return CapabilityId(kCopies, CAPTYPE_INT_RANGE).Clone(); }, false,
         "199:0/5 @24002"},
        {Id({{kCopies, kNone}}), [] { return V(kThree).Clone(); }, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Render(settings.BuildSettingIdentifierInContext(c.parent, *c.member(), c.corresponding)), c.path)
            << Render(c.parent);
    }
    // The CBR settings keep the item numbers of the parents.
    Settings cbrs(model.Context(DataModelIds::SETTINGS_CBRS));
    EXPECT_EQ(Render(cbrs.BuildSettingIdentifierInContext(Id({{kPageOverrides, 1}}),
                                                          CapabilityId(kCopies, CAPTYPE_INT_RANGE), false)),
              "199:1/5 @24002");
}

TEST_F(SettingsTest, CollectsThePathsOfAListRecursively)
{
    SetOfSettingIds collected;
    bool parentUnspecified = false;
    settings.CollectSettingIdsOfList(Id({{kPageOverrides, kNone}}),
                                     settings.FindValue(Id({{kPageOverrides, kNone}}), parentUnspecified)->GetListValue(),
                                     collected);
    std::vector<std::string> paths;
    collected.ForEachCallWithConstIdentifier([&](const SettingIdentifier& id) { paths.push_back(Render(id)); });
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"199:0", "199:0/210/163", "199:0/5", "199:1", "199:1/144",
                                               "199:1/144:0", "199:1/5"}));
}

TEST_F(SettingsTest, SpecifiedStatusFeaturesOfACollection)
{
    ListOfAttributes& status = Collection(settings.GetRootList(), kBookletMaking);
    Member(status, kAdministratorName, std::make_unique<StringValue>("admin"));
    Member(status, kAdministratorPlace, std::make_unique<StringValue>("here"), false);
    Member(status, kCopies, std::make_unique<IntegerValue>(1));

    std::set<FeatureId> features{FeatureId(kMediaCol)};
    settings.GetSpecifiedStatusFeatures(Id({{kBookletMaking, kNone}}), features);
    ASSERT_EQ(features.size(), 1u);
    EXPECT_EQ(features.begin()->GetFeatureEnum(), F(kAdministratorName));

    // Not a collection, an unspecified one, or no policies: nothing.
    features = {FeatureId(kMediaCol)};
    settings.GetSpecifiedStatusFeatures(Id({{kCopies, kNone}}), features);
    EXPECT_TRUE(features.empty());
    Member(settings.GetRootList(), 873, std::make_unique<ListOfValues>());
    settings.GetSpecifiedStatusFeatures(Id({{kMediaCol, kNone}}), features);
    EXPECT_TRUE(features.empty());
    Settings withoutPolicies(settings);
    static_cast<SettingsContext&>(withoutPolicies) = model.Context(DataModelIds::SETTINGS_CURRENT);
    withoutPolicies.GetSpecifiedStatusFeatures(Id({{kBookletMaking, kNone}}), features);
    EXPECT_TRUE(features.empty());
}

TEST_F(SettingsTest, SpecifiedStatusFeaturesOfAWholeListTakeItemZero)
{
    ListOfValues& alerts = List(settings.GetRootList(), 879);  // a list of collections
    auto& first = Item(alerts, std::make_unique<ListOfAttributes>());
    Member(first, kAdministratorName, std::make_unique<StringValue>("admin"));
    auto& second = Item(alerts, std::make_unique<ListOfAttributes>());
    Member(second, kAdministratorPlace, std::make_unique<StringValue>("here"));
    std::set<FeatureId> features;
    settings.GetSpecifiedStatusFeatures(Id({{879, kNone}}), features);
    ASSERT_EQ(features.size(), 1u);
    EXPECT_EQ(features.begin()->GetFeatureEnum(), F(kAdministratorName));
}

std::vector<std::string> Cpss(const SetOfAttributeValues& values)
{
    std::vector<std::string> texts;
    for (const TvkSharedPtr<const AttributeValue>& value : values) {
        texts.push_back(value->GetAsCpssString().ToUtf8());
    }
    return texts;
}

// Whether anything is held at a path is the same walk, stopped at the first
// value found.
TEST_F(SettingsTest, CollectsValuesAcrossEveryItemOnThePath)
{
    // A third item repeats a value, which collapses.
    bool parentUnspecified = false;
    ListOfValues& overrides = static_cast<ListOfValues&>(
        *settings.FindValue(Id({{kPageOverrides, kNone}}), parentUnspecified));
    Member(Item(overrides, std::make_unique<ListOfAttributes>()), kCopies, std::make_unique<IntegerValue>(9));

    struct Case {
        SettingIdentifier path;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {Id({{kPageOverrides, kNone}, {kCopies, kNone}}), {"9", "10"}},
        {Id({{kFinishings, kNone}}), {"3", "7"}},
        {Id({{kCopies, kNone}}), {"3"}},
        // The first item has no finishings, the second has.
        {Id({{kPageOverrides, kNone}, {kFinishings, kNone}}), {"13"}},
        // An unspecified value ends its branch.
        {Id({{kMediaCol, kNone}, {kMediaKey, kNone}}), {}},
        {Id({{kContrast, kNone}}), {}},
        {Id({{kMissing, kNone}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Render(c.path));
        SetOfAttributeValues values;
        settings.CollectValuesAtPath(c.path, values);
        EXPECT_EQ(Cpss(values), c.values);
        EXPECT_EQ(settings.HoldsValueAtPath(c.path), !c.values.empty());
    }
}

// ---- Comparisons ----

TEST_F(SettingsTest, SubtreeComparison)
{
    struct Case {
        SettingIdentifier a;
        SettingIdentifier b;
        bool equal;
    };
    const Case cases[] = {
        {Id({{kMissing, kNone}}), Id({{kBookletMaking, kNone}}), true},
        {Id({{kMissing, kNone}}), Id({{kContrast, kNone}}), true},
        {Id({{kContrast, kNone}}), Id({{kMediaCol, kNone}, {kMediaKey, kNone}}), true},
        {Id({{kCopies, kNone}}), Id({{kContrast, kNone}}), false},
        {Id({{kCopies, kNone}}), Id({{kMissing, kNone}}), false},
        {Id({{kCopies, kNone}}), Id({{kCopies, kNone}}), true},
        {Id({{kCopies, kNone}}), Id({{kPageOverrides, 0}, {kCopies, kNone}}), false},
        {Id({{kCopies, kNone}}), Id({{kAdministratorName, kNone}}), false},
        {Id({{kFinishings, kNone}}), Id({{kFinishings, kNone}}), true},
        {Id({{kFinishings, kNone}}), Id({{kPages, kNone}}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings.AreSubtreesEqual(c.a, c.b), c.equal) << Render(c.a) << " vs " << Render(c.b);
    }
}

TEST_F(SettingsTest, SubtreeComparisonIgnoresTheGivenMembers)
{
    bool parentUnspecified = false;
    ListOfValues& overrides = static_cast<ListOfValues&>(
        *settings.FindValue(Id({{kPageOverrides, kNone}}), parentUnspecified));
    auto& third = Item(overrides, std::make_unique<ListOfAttributes>());
    Member(third, kCopies, std::make_unique<IntegerValue>(9));
    Member(third, kMediaKey, std::make_unique<StringValue>("iso-a3"));
    const SettingIdentifier first = Id({{kPageOverrides, 0}});
    const SettingIdentifier other = Id({{kPageOverrides, 2}});
    EXPECT_FALSE(settings.AreSubtreesEqual(first, other));
    const std::vector<TvkSharedPtr<SettingId>> ignored{MakeTvkShared<FeatureId>(kMediaKey)};
    EXPECT_TRUE(settings.AreSubtreesEqualExcept(first, other, ignored));
    const std::vector<TvkSharedPtr<SettingId>> wrong{MakeTvkShared<FeatureId>(kCopies)};
    EXPECT_FALSE(settings.AreSubtreesEqualExcept(first, other, wrong));
}

// ---- Initial values ----

class OneDefault : public IDefaultValuesProvider {
public:
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue(const SettingIdentifier& setting,
                                                             bool fullDefault) override
    {
        asked.push_back(Render(setting));
        EXPECT_TRUE(fullDefault);
        if (setting == Id({{kCopies, kNone}})) {
            return std::make_unique<IntegerValue>(2);
        }
        if (setting == Id({{kFinishings, kNone}})) {
            auto list = std::make_unique<ListOfValues>();
            list->SetIsSpecified(false);
            return list;
        }
        return nullptr;
    }

    std::vector<std::string> asked;
};

TEST(SettingsContext, InitialValues)
{
    TestModel model;
    OneDefault defaults;
    const SettingsContext context = model.Context(DataModelIds::SETTINGS_CURRENT, nullptr, &defaults);
    const ListOfValuesItemId item(0);

    std::unique_ptr<AttributeValue> value =
        context.CreateInitialAttributeValue(Id({{kCopies, kNone}}), FeatureId(kCopies), nullptr, true);
    ASSERT_EQ(value->GetAttributeValueType(), AttributeValue::AVTE_INTEGER);
    EXPECT_EQ(static_cast<IntegerValue&>(*value).GetValue(), 2);
    EXPECT_TRUE(value->IsSpecified());

    // An unspecified list default is used only when lists need not be specified.
    value = context.CreateInitialAttributeValue(Id({{kFinishings, kNone}}), FeatureId(kFinishings), nullptr, false);
    EXPECT_FALSE(value->IsSpecified());
    value = context.CreateInitialAttributeValue(Id({{kFinishings, kNone}}), FeatureId(kFinishings), nullptr, true);
    EXPECT_EQ(value->GetAttributeValueType(), AttributeValue::AVTE_LISTOFVALUES);
    EXPECT_TRUE(value->IsSpecified());

    // Without a default: an empty value of the kind, unspecified unless a list.
    value = context.CreateInitialAttributeValue(Id({{kFinishings, 0}}), FeatureId(kFinishings), &item, true);
    EXPECT_EQ(value->GetAttributeValueType(), AttributeValue::AVTE_OPTION);
    EXPECT_FALSE(value->IsSpecified());
    value = context.CreateInitialAttributeValue(Id({{kMediaCol, kNone}}), FeatureId(kMediaCol), nullptr, true);
    EXPECT_EQ(value->GetAttributeValueType(), AttributeValue::AVTE_LISTOFATTRIBUTES);
    EXPECT_TRUE(value->IsSpecified());

    // Capabilities are not asked for defaults.
    defaults.asked.clear();
    const SettingIdentifier capability(Id({{kCopies, kNone}}), CAPTYPE_INT_RANGE);
    value = context.CreateInitialAttributeValue(capability, CapabilityId(kCopies, CAPTYPE_INT_RANGE), nullptr, true);
    EXPECT_TRUE(defaults.asked.empty());
    EXPECT_FALSE(value->IsList());
    EXPECT_FALSE(value->IsSpecified());
}

TEST(SettingsContext, CopiesEveryField)
{
    TestModel model;
    TestPolicies policies;
    OneDefault defaults;
    const SettingsContext context(DataModelIds::SETTINGS_CAPABILITIES, model.changes, model.events, false, nullptr,
                            nullptr, nullptr, &defaults, &policies, 7, DataModelIds::IOECONTEXT_INCLUSIVE, nullptr);
    const SettingsContext copy(context);
    for (const SettingsContext* c : {&context, &copy}) {
        EXPECT_EQ(c->GetSettingsKind(), DataModelIds::SETTINGS_CAPABILITIES);
        EXPECT_EQ(c->GetSettingsInstanceId().GetSettingsEnum(), DataModelIds::SETTINGS_CAPABILITIES);
        EXPECT_FALSE(c->MayCreate());
        EXPECT_EQ(c->GetDefaultValuesProvider(), &defaults);
        EXPECT_EQ(c->GetFeaturePolicies(), &policies);
        EXPECT_EQ(c->GetContextValue(), 7);
        EXPECT_EQ(c->GetContextsMode(), DataModelIds::IOECONTEXT_INCLUSIVE);
        EXPECT_EQ(c->GetFeaturesListListener(), nullptr);
    }
    SettingsContext assigned = model.Context();
    assigned = copy;
    EXPECT_EQ(assigned.GetSettingsKind(), DataModelIds::SETTINGS_CAPABILITIES);
    EXPECT_EQ(assigned.GetContextValue(), 7);
}

}  // namespace settings_test
