// The typed references the data model's services hand out, and the place
// at which they say a setting's default is kept.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/datetimefeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/rangefeatureref.h"
#include "datamodel/featureref/rangeofdimensionfeatureref.h"
#include "datamodel/featureref/resolutionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "servicestesting.h"

namespace servicesreferences_test {

using namespace servicestesting;

constexpr int kInsertSheet = 200;  // list of collections, with a "-context" twin
constexpr int kPageOverrides = 199;

int Enum(const char* name) { return FeatureId(CXString(name)).GetFeatureEnum(); }

// One sample setting of each syntax.
struct Sample {
    const char* name;
    SettingIdentifier setting;
    FeatureRefEnum kind;  // what GetFeature makes of it
};

std::vector<Sample> Samples()
{
    const FeatureId dimensionRange = RunTimeFeature("tkdv-test-dimension-range", AttributeValue::AVTE_RANGEOFDIMENSION);
    return {
        {"integer", P({kCopiesFeature}), FEATURE_REF_INTEGER_FEATURE},
        {"option", P({kSides}), FEATURE_REF_OPTION_FEATURE},
        {"wildcard", SettingIdentifier(FEATURE_ENUM_ANY), FEATURE_REF_OPTION_FEATURE},
        {"boolean", P({kColorSupported}), FEATURE_REF_BOOLEAN_FEATURE},
        {"collection", P({kMediaCol}), FEATURE_REF_LIST_OF_FEATURES},
        {"string", P({kFileName}), FEATURE_REF_STRING_FEATURE},
        {"dimension", P({kTrimWidth}), FEATURE_REF_DIMENSION_FEATURE},
        {"resolution", P({kPrinterResolution}), FEATURE_REF_RESOLUTION_FEATURE},
        {"range", P({kPassRange}), FEATURE_REF_RANGE_FEATURE},
        {"dimension range", SettingIdentifier(dimensionRange), FEATURE_REF_RANGE_OF_DIMENSION_FEATURE},
        {"bytes", P({kChargeNumber}), FEATURE_REF_BYTES_FEATURE},
        {"date and time", P({kDateTimeCompleted}), FEATURE_REF_DATETIME_FEATURE},
        {"list of options", P({kFinishings}), FEATURE_REF_LIST_OF_VALUES},
        {"option item", ItemPath(kFinishings, 1), FEATURE_REF_OPTION_FEATURE},
        {"integer item", ItemPath(kPagesPerSubset, 0), FEATURE_REF_INTEGER_FEATURE},
        {"list of collections", P({kAdjustColorCols}), FEATURE_REF_LIST_OF_VALUES},
        {"collection item", ItemPath(kAdjustColorCols, 2), FEATURE_REF_LIST_OF_FEATURES},
    };
}

TEST_F(ServicesTest, GetFeatureMakesTheReferenceTheSyntaxCallsFor)
{
    for (const Sample& sample : Samples()) {
        const std::unique_ptr<FeatureRef> reference = services.GetFeature(sample.setting);
        ASSERT_TRUE(reference) << sample.name;
        EXPECT_EQ(reference->GetFeatureRefType(), sample.kind) << sample.name;
        EXPECT_EQ(Render(reference->GetFeatureIdWithContextRef()), Render(sample.setting)) << sample.name;
    }
    // The syntaxes without a reference of their own reach the collection
    // reference's kind check.
    for (AttributeValue::AttributeValueEnum syntax : {AttributeValue::AVTE_PAGESIZE, AttributeValue::AVTE_UNSPECIFIED}) {
        const FeatureId odd = RunTimeFeature(syntax == AttributeValue::AVTE_PAGESIZE ? "tkdv-test-page-size"
                                                                                     : "tkdv-test-no-syntax",
                                             syntax);
        EXPECT_THROW(services.GetFeature(SettingIdentifier(odd)), ExceptionFeatureIsOfADifferentType) << syntax;
    }
}

TEST_F(ServicesTest, EachTypedGetterTakesOnlyItsOwnSyntax)
{
    using Getter = std::function<FeatureRefEnum(const SettingIdentifier&)>;
    struct Row {
        const char* getter;
        Getter make;
        std::vector<const char*> accepted;
    };
    // A list addressed without an item is taken, by the getter of its items'
    // syntax, as its first item.
    const std::vector<Row> rows = {
        {"GetListOfFeatures", [&](const SettingIdentifier& s) { return services.GetListOfFeatures(s).GetFeatureRefType(); },
         {"collection", "list of collections", "collection item"}},
        {"GetListOfValues", [&](const SettingIdentifier& s) { return services.GetListOfValues(s).GetFeatureRefType(); },
         {"list of options", "list of collections"}},
        {"GetBooleanFeature", [&](const SettingIdentifier& s) { return services.GetBooleanFeature(s).GetFeatureRefType(); },
         {"boolean"}},
        {"GetIntegerFeature", [&](const SettingIdentifier& s) { return services.GetIntegerFeature(s).GetFeatureRefType(); },
         {"integer", "integer item"}},
        {"GetDimensionFeature",
         [&](const SettingIdentifier& s) { return services.GetDimensionFeature(s).GetFeatureRefType(); }, {"dimension"}},
        {"GetOptionFeature", [&](const SettingIdentifier& s) { return services.GetOptionFeature(s).GetFeatureRefType(); },
         {"option", "wildcard", "list of options", "option item"}},
        {"GetRangeFeature", [&](const SettingIdentifier& s) { return services.GetRangeFeature(s).GetFeatureRefType(); },
         {"range"}},
        {"GetRangeOfDimensionFeature",
         [&](const SettingIdentifier& s) { return services.GetRangeOfDimensionFeature(s).GetFeatureRefType(); },
         {"dimension range"}},
        {"GetResolutionFeature",
         [&](const SettingIdentifier& s) { return services.GetResolutionFeature(s).GetFeatureRefType(); },
         {"resolution"}},
        {"GetBytesFeature", [&](const SettingIdentifier& s) { return services.GetBytesFeature(s).GetFeatureRefType(); },
         {"bytes"}},
        {"GetDateTimeFeature",
         [&](const SettingIdentifier& s) { return services.GetDateTimeFeature(s).GetFeatureRefType(); },
         {"date and time"}},
        {"GetStringFeature", [&](const SettingIdentifier& s) { return services.GetStringFeature(s).GetFeatureRefType(); },
         {"string"}},
    };
    const std::vector<Sample> samples = Samples();
    for (const Row& row : rows) {
        for (const Sample& sample : samples) {
            bool accepted = false;
            for (const char* name : row.accepted) {
                accepted = accepted || std::string(name) == sample.name;
            }
            if (accepted) {
                EXPECT_NO_THROW(row.make(sample.setting)) << row.getter << " on " << sample.name;
            } else {
                EXPECT_THROW(row.make(sample.setting), ExceptionFeatureIsOfADifferentType)
                    << row.getter << " on " << sample.name;
            }
        }
    }
}

TEST_F(ServicesTest, ReferencesRunThroughTheModelsParts)
{
    Layer(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kCopiesFeature}), 3);
    IntegerFeatureRef copies = services.GetIntegerFeature(P({kCopiesFeature}));
    std::int32_t value = 0;
    EXPECT_FALSE(copies.GetValue(value, kAssert));
    EXPECT_EQ(value, 3);  // the model's default
    copies.SetValue(5);
    EXPECT_EQ(services.opened, 1);  // through the model's transactions
    EXPECT_EQ(Current(kCopiesFeature), 5);
    std::unique_ptr<FeatureRef> again = services.GetFeature(P({kCopiesFeature}));
    EXPECT_TRUE(again->IsSpecified());

    // Over another instance, with the model's other parts.
    ListOfFeaturesRef job = services.GetFeaturesFromSettings(Layer(DEFAULT_SETTINGS_SUPPLEMENTAL));
    EXPECT_TRUE(job.GetFeatureIdWithContextRef().IsFeatJob());
    EXPECT_EQ(job.GetSettingsInstanceId().GetSettingsEnum(), SETTINGS_SUPPLEMENTAL_DEFAULT);
    ListOfFeaturesRef media = services.GetFeaturesFromSettings(FeatureId(F(kMediaCol)), Layer(DEFAULT_SETTINGS_PRINTER));
    EXPECT_EQ(Render(media.GetFeatureIdWithContextRef()), "210");
    EXPECT_EQ(media.GetSettingsInstanceId().GetSettingsEnum(), SETTINGS_PRINTER_DEFAULT);
    EXPECT_EQ(defaults.GetDefaultSettingsFeatures(DEFAULT_SETTINGS_ACTIVE).GetSettingsInstanceId().GetSettingsEnum(),
              SETTINGS_DEFAULT);
    EXPECT_EQ(services.GetFeatures().GetSettingsInstanceId().GetSettingsEnum(), SETTINGS_CURRENT);
    EXPECT_EQ(Render(services.GetFeatures(FeatureId(F(kMediaCol))).GetFeatureIdWithContextRef()), "210");
}

TEST_F(ServicesTest, TheSettingsTreesAskTheTypedReferenceForInitialValues)
{
    Layer(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kCopiesFeature}), 3);
    const std::unique_ptr<AttributeValue> value = services.GetDefaultAttributeValue(P({kCopiesFeature}), true);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->GetAttributeValueType(), AttributeValue::AVTE_INTEGER);
    EXPECT_TRUE(value->IsSpecified());
    // A setting no reference serves has no default rather than failing the
    // write that asks.
    const FeatureId pageSize = RunTimeFeature("tkdv-test-page-size", AttributeValue::AVTE_PAGESIZE);
    EXPECT_EQ(services.GetFeatureDefaultAttributeValue(SettingIdentifier(pageSize), kAssert), nullptr);
}

TEST_F(ServicesTest, DefaultsOfListItemsAreKeptUnderTheContextFeature)
{
    struct Case {
        SettingIdentifier setting;
        std::string expected;
    };
    SettingIdentifier nested(F(kInsertSheet), 1U);
    nested.PushFeature(F(kMediaCol)).PushFeature(F(kMediaType));
    SettingIdentifier twice(F(kPageOverrides), 0U);
    twice.PushFeature(F(kInsertSheet), 2U).PushFeature(F(kCopiesFeature));
    const std::string insertContext = std::to_string(Enum("insert-sheet-context"));
    const std::string pageContext = std::to_string(Enum("page-overrides-context"));
    const std::vector<Case> cases = {
        {nested, insertContext + "/210/175"},
        {twice, pageContext + "/" + insertContext + "/43"},
        // A collection that is no list item, and a list without a twin, stay.
        {P({kMediaCol, kMediaType}), "210/175"},
        {ItemPath(kFinishings, 3), "144:3"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<SettingIdentifier> place =
            services.DataModelFeatureServices::GetAppropriateFeatureForDefaults(c.setting);
        EXPECT_EQ(Render(*place), c.expected) << Render(c.setting);
    }
    const SettingIdentifier job;
    EXPECT_TRUE(*services.DataModelFeatureServices::GetAppropriateFeatureForDefaults(job) == job);
}

}  // namespace servicesreferences_test
