#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "featurereftesting.h"
#include "toolbelt/exceptions.h"

namespace featureref_test {

using namespace featurereftesting;

const auto kAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

// Which reference kinds a setting accepts; every kind is tried.
struct KindCase {
    const char* what;
    SettingIdentifier setting;
    FeatureRefEnum accepted;
    // A whole list also stands for its first item.
    FeatureRefEnum alsoAccepted = static_cast<FeatureRefEnum>(0);
};

std::unique_ptr<FeatureRef> Make(const FeatureRefComponents& c, const SettingIdentifier& s, FeatureRefEnum kind)
{
    switch (kind) {
    case FEATURE_REF_LIST_OF_FEATURES: return std::make_unique<ListOfFeaturesRef>(c, s);
    case FEATURE_REF_LIST_OF_VALUES: return std::make_unique<ListOfValuesRef>(c, s);
    case FEATURE_REF_OPTION_FEATURE: return std::make_unique<OptionFeatureRef>(c, s);
    case FEATURE_REF_INTEGER_FEATURE: return std::make_unique<IntegerFeatureRef>(c, s);
    case FEATURE_REF_DIMENSION_FEATURE: return std::make_unique<DimensionFeatureRef>(c, s);
    case FEATURE_REF_STRING_FEATURE: return std::make_unique<StringFeatureRef>(c, s);
    case FEATURE_REF_RESOLUTION_FEATURE: return std::make_unique<ResolutionFeatureRef>(c, s);
    case FEATURE_REF_RANGE_FEATURE: return std::make_unique<RangeFeatureRef>(c, s);
    case FEATURE_REF_RANGE_OF_DIMENSION_FEATURE: return std::make_unique<RangeOfDimensionFeatureRef>(c, s);
    case FEATURE_REF_BOOLEAN_FEATURE: return std::make_unique<BooleanFeatureRef>(c, s);
    case FEATURE_REF_BYTES_FEATURE: return std::make_unique<BytesFeatureRef>(c, s);
    case FEATURE_REF_DATETIME_FEATURE: return std::make_unique<DateTimeFeatureRef>(c, s);
    }
    return nullptr;
}

TEST_F(FeatureRefTest, EachSettingAcceptsExactlyTheKindItsSyntaxCallsFor)
{
    const FeatureId pageSize = RunTimeFeature("tkdv-test-page-size", AttributeValue::AVTE_PAGESIZE);
    const FeatureId noSyntax = RunTimeFeature("tkdv-test-no-syntax", AttributeValue::AVTE_UNSPECIFIED);
    const FeatureId dimensionRange = RunTimeFeature("tkdv-test-dimension-range", AttributeValue::AVTE_RANGEOFDIMENSION);
    const std::vector<KindCase> cases = {
        {"job root", SettingIdentifier(), FEATURE_REF_LIST_OF_FEATURES},
        {"collection", P({kMediaCol}), FEATURE_REF_LIST_OF_FEATURES},
        {"whole list", P({kFinishings}), FEATURE_REF_LIST_OF_VALUES, FEATURE_REF_OPTION_FEATURE},
        {"list item", ItemPath(kFinishings, 1), FEATURE_REF_OPTION_FEATURE},
        {"option", P({kSides}), FEATURE_REF_OPTION_FEATURE},
        {"page size", SettingIdentifier(pageSize), FEATURE_REF_OPTION_FEATURE},
        {"no syntax", SettingIdentifier(noSyntax), FEATURE_REF_OPTION_FEATURE},
        {"integer", P({kCopiesFeature}), FEATURE_REF_INTEGER_FEATURE},
        {"dimension", P({kTrimWidth}), FEATURE_REF_DIMENSION_FEATURE},
        {"string", P({kFileName}), FEATURE_REF_STRING_FEATURE},
        {"resolution", P({kPrinterResolution}), FEATURE_REF_RESOLUTION_FEATURE},
        {"range", P({kPassRange}), FEATURE_REF_RANGE_FEATURE},
        {"dimension range", SettingIdentifier(dimensionRange), FEATURE_REF_RANGE_OF_DIMENSION_FEATURE},
        {"boolean", P({kColorSupported}), FEATURE_REF_BOOLEAN_FEATURE},
        {"bytes", P({kChargeNumber}), FEATURE_REF_BYTES_FEATURE},
        {"date-time", P({kDateTimeCompleted}), FEATURE_REF_DATETIME_FEATURE},
    };
    for (const KindCase& c : cases) {
        for (int kind = FEATURE_REF_LIST_OF_FEATURES; kind <= FEATURE_REF_DATETIME_FEATURE; ++kind) {
            const auto asked = static_cast<FeatureRefEnum>(kind);
            if (asked == c.accepted || asked == c.alsoAccepted) {
                std::unique_ptr<FeatureRef> made = Make(components, c.setting, asked);
                EXPECT_EQ(made->GetFeatureRefType(), asked) << c.what;
            } else {
                EXPECT_THROW(Make(components, c.setting, asked), ExceptionFeatureIsOfADifferentType)
                    << c.what << " as " << FeatureRef::GetDebugDisplayString(asked).ToUtf8();
            }
        }
    }
}

TEST_F(FeatureRefTest, ANonListReferenceOnAListStandsForItsFirstItem)
{
    const OptionFeatureRef first(components, P({kFinishings}));
    EXPECT_EQ(Render(first.GetFeatureIdWithContextRef()), "144:0");
    const ListOfValuesRef whole(components, P({kFinishings}));
    EXPECT_EQ(Render(whole.GetFeatureIdWithContextRef()), "144");
    // A list above the leaf gets its first item too.
    SettingIdentifier nested = P({kAdjustColorCols});
    nested.PushFeature(F(kSides));
    EXPECT_EQ(Render(OptionFeatureRef(components, nested).GetFeatureIdWithContextRef()), "723:0/46");
}

TEST_F(FeatureRefTest, DebugNamesCoverTheKindsAndNothingElse)
{
    EXPECT_EQ(FeatureRef::GetDebugDisplayString(FEATURE_REF_LIST_OF_FEATURES), CXString("FEATURE_REF_LIST_OF_FEATURES"));
    EXPECT_EQ(FeatureRef::GetDebugDisplayString(FEATURE_REF_RANGE_OF_DIMENSION_FEATURE),
              CXString("FEATURE_REF_RANGE_OF_DIMENSION_FEATURE"));
    EXPECT_EQ(FeatureRef::GetDebugDisplayString(FEATURE_REF_DATETIME_FEATURE), CXString("FEATURE_REF_DATETIME_FEATURE"));
    EXPECT_EQ(FeatureRef::GetDebugDisplayString(static_cast<FeatureRefEnum>(0)), CXString("UNKNOWN!"));
    EXPECT_EQ(FeatureRef::GetDebugDisplayString(static_cast<FeatureRefEnum>(13)), CXString("UNKNOWN!"));
}

TEST_F(FeatureRefTest, AssignmentTakesTheSettingAndKeepsTheTargetsCollaborators)
{
    FeatureRefComponents other = components;
    TestServices otherServices;
    other.m_pFeatureServices = &otherServices;
    IntegerFeatureRef target(components, P({kCopiesFeature}));
    IntegerFeatureRef source(other, P({kMediaCol, kCopiesFeature}));
    target = source;
    EXPECT_EQ(Render(target.GetFeatureIdWithContextRef()), "210/43");
    target.SetValue(3);
    EXPECT_EQ(services.opened, 1);
    EXPECT_EQ(otherServices.opened, 0);
}

TEST_F(FeatureRefTest, ObserversHearAWriteWhileItsTransactionIsOpen)
{
    services.RecordTransactions();
    Observe();
    OptionFeatureRef sides(components, P({kSides}));
    IntegerFeatureRef copies(components, P({kCopiesFeature}));
    copies.SetValue(1);
    bool followedUp = false;
    observer.onDelivery = [&](const INotification&) {
        if (!followedUp) {
            followedUp = true;
            copies.SetValue(2);  // an observer's follow-up change
        }
    };
    sides.SetValue(V(kTwoSided));
    ASSERT_TRUE(followedUp);
    EXPECT_EQ(services.notified, 3);
    // The follow-up joined the write's transaction: one undo takes back both.
    services.UndoLastTransaction();
    std::int32_t value = 0;
    copies.GetValue(value, kAssert);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(sides.IsSpecified());
}

TEST_F(FeatureRefTest, AKeptWriteCanBeUndone)
{
    services.RecordTransactions();
    IntegerFeatureRef copies(components, P({kCopiesFeature}));
    copies.SetValue(2);
    copies.SetValue(7);
    ASSERT_TRUE(services.CanUndo());
    services.UndoLastTransaction();
    std::int32_t value = 0;
    EXPECT_TRUE(copies.GetValue(value, kAssert));
    EXPECT_EQ(value, 2);
}

TEST_F(FeatureRefTest, AThrowInsideAWriteRollsBackAndLaterWritesStillNotify)
{
    services.RecordTransactions();
    Observe();
    IntegerFeatureRef copies(components, P({kCopiesFeature}));
    copies.SetValue(2);
    Heard();
    services.failNotify = true;
    EXPECT_THROW(copies.SetValue(9), ExceptionApplicationFailure);
    std::int32_t value = 0;
    copies.GetValue(value, kAssert);
    EXPECT_EQ(value, 2);  // the failed write was rolled back
    services.NotifyObservers();
    Heard();

    copies.SetValue(4);
    EXPECT_FALSE(Heard().empty());
    copies.GetValue(value, kAssert);
    EXPECT_EQ(value, 4);
}

TEST_F(FeatureRefTest, SpecifiedStateChangesAloneAndReadsKeepTheStoredValue)
{
    Member(settings->GetRootList(), kCopiesFeature, std::make_unique<IntegerValue>(8));
    Defaults().SetIntegerValue(P({kCopiesFeature}), 1);
    IntegerFeatureRef copies(components, P({kCopiesFeature}));
    ASSERT_TRUE(copies.IsSpecified());
    copies.SetIsSpecified(false);
    EXPECT_FALSE(copies.IsSpecified());
    std::int32_t value = 0;
    EXPECT_FALSE(copies.GetValue(value, kAssert));
    EXPECT_EQ(value, 8);
    copies.SetIsSpecified(true);
    EXPECT_TRUE(copies.GetValue(value, kAssert));
}

TEST_F(FeatureRefTest, SetToDefaultStoresTheDefaultOrClearsTheSetting)
{
    IntegerFeatureRef copies(components, P({kCopiesFeature}));
    copies.SetValue(8);
    EXPECT_FALSE(copies.IsDefaultSpecified());
    Defaults().SetIntegerValue(P({kCopiesFeature}), 3);
    EXPECT_TRUE(copies.IsDefaultSpecified());
    copies.SetToDefaultValue();
    std::int32_t value = 0;
    EXPECT_TRUE(copies.GetValue(value, kAssert));
    EXPECT_EQ(value, 3);

    OptionFeatureRef sides(components, P({kSides}));
    sides.SetValue(V(kTwoSided));
    sides.SetToDefaultValue();
    EXPECT_FALSE(sides.IsSpecified());
}

TEST_F(FeatureRefTest, CopyFromCopiesOnlyWhenTheSettingsLogicallyDiffer)
{
    IntegerFeatureRef target(components, P({kCopiesFeature}));
    IntegerFeatureRef source(components, P({kMediaCol, kCopiesFeature}));
    source.SetValue(5);
    target.CopyFromIfValuesLogicallyDiffer(source);
    std::int32_t value = 0;
    EXPECT_TRUE(target.GetValue(value, kAssert));
    EXPECT_EQ(value, 5);

    const int opened = services.opened;
    target.CopyFromIfValuesLogicallyDiffer(source);
    EXPECT_EQ(services.opened, opened);  // equal: nothing done

    // Two unspecified settings count as equal, whatever they hold.
    target.SetValue(1);
    target.SetIsSpecified(false);
    source.SetIsSpecified(false);
    const int before = services.opened;
    target.CopyFromIfValuesLogicallyDiffer(source);
    EXPECT_EQ(services.opened, before);
    EXPECT_FALSE(target.GetValue(value, kAssert));
    EXPECT_EQ(value, 1);

    // CopyFrom of an absent source clears the target.
    IntegerFeatureRef absent(components, P({kMediaCol, kMediaCol, kCopiesFeature}));
    target.SetValue(6);
    target.CopyFrom(absent);
    EXPECT_FALSE(target.IsSpecified());
}

TEST_F(FeatureRefTest, ObserverRegistrationNamesTheReferencesSetting)
{
    OptionFeatureRef mediaType(components, P({kMediaCol, kMediaType}));
    mediaType.RegisterObserver(observer, SETTINGS_CURRENT, 7);
    EXPECT_EQ(services.registered, std::vector<std::string>{"210/175@7"});
    mediaType.SetValue(V(kStationery));
    EXPECT_FALSE(Heard().empty());
    mediaType.UnregisterObserver(observer, SETTINGS_CURRENT, 7);
    mediaType.SetValue(V(kTransparency));
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(mediaType.GetSettingsInstanceId().GetSettingsEnum(), SETTINGS_CURRENT);
}

TEST_F(FeatureRefTest, ServicesThatSupplyNoTransactionsRefuseWritesLoudly)
{
    class BareServices : public FeatureServices {};
    BareServices bare;
    FeatureRefComponents without = components;
    without.m_pFeatureServices = &bare;
    IntegerFeatureRef copies(without, P({kCopiesFeature}));
    EXPECT_THROW(copies.SetValue(3), ExceptionApplicationFailure);
    EXPECT_FALSE(copies.IsSpecified());
    EXPECT_THROW(copies.RegisterObserver(observer, SETTINGS_CURRENT, 1), ExceptionApplicationFailure);
}

}  // namespace featureref_test
