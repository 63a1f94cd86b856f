// Writing, removing and copying capabilities, and run-time features and
// values met by name.
#include <gtest/gtest.h>

#include "datamodel/datamodeldll/runtimeentryexceptions.h"
#include "capabilitiestesting.h"

namespace capabilitieswrites_test {

using namespace capabilitiestesting;

// Writes, removes and copies capabilities through the manager and reads them back through its
// getters or straight from the store, then finds or creates features and values by name. In the
// list writes the last argument chooses between replacing (false) and appending (true).
// Notifications are checked as a difference from a count taken beforehand, since earlier steps may
// have raised it. The run-time tests also ask FeatureId and ValueId whether a name exists, which
// shows whether a call has left an entry behind.
TEST_F(CapabilitiesTest, StatusFeaturesTakeNoCapabilitiesButTheSingleFeatureAddStillNotifies)
{
    const int before = model.notified;
    EXPECT_FALSE(caps.AddListOfFeaturesSupportedCapability(P({kJobCopies}), Features({kCopiesFeature}), false));
    EXPECT_EQ(model.notified, before);
    // The list write above returns false and does not notify, but this call raises the count by
    // one for the same status feature. The option write and the removal after it leave the count
    // alone.
    caps.AddFeatureSupportedCapability(P({kJobCopies}), FeatureId(F(kCopiesFeature)), false);
    EXPECT_EQ(model.notified, before + 1);
    caps.AddOptionsCapability(P({kJobCopies}), {}, false);
    caps.RemoveFeatureCapability(P({kJobCopies}));
    EXPECT_EQ(model.notified, before + 1);
}

TEST_F(CapabilitiesTest, OptionsAreReplacedEmptiedOrAppended)
{
    Support(SettingIdentifier(), {kSides});
    const std::vector<ValueId> values = TwoValuesOf(kSides);
    const int one = values[0].GetValueEnum();
    const int two = values[1].GetValueEnum();
    caps.AddOptionsCapability(P({kSides}), {values[0]}, false);
    caps.AddOptionsCapability(P({kSides}), {values[1]}, true);
    EXPECT_EQ(Values(P({kSides})), (std::vector<int>{one, two}));
    caps.AddOptionsCapability(P({kSides}), {values[1]}, false);
    EXPECT_EQ(Values(P({kSides})), (std::vector<int>{two}));
    // An empty list with false is a real write that clears the values, not a call without effect.
    caps.AddOptionsCapability(P({kSides}), {}, false);
    EXPECT_TRUE(Values(P({kSides})).empty());
}

TEST_F(CapabilitiesTest, RemovingOneOfTwoEqualElementsLeavesTheOther)
{
    constexpr int kMediaOrderCount = 176;  // list of ranges, in media-col
    SupportMediaCol({kMediaOrderCount});
    const SettingIdentifier setting = P({kMediaColl, kMediaOrderCount});
    // Bounds given in descending order are swapped, so 5, 3 reads back as 3..5.
    caps.AddListOfRangesCapability(setting, {RangeOfInteger(1, 2), RangeOfInteger(5, 3), RangeOfInteger(1, 2)}, false);
    // One element passed removes one equal entry, the first: 1..2, 3..5, 1..2 becomes 3..5, 1..2.
    // The range 7..8 is not in the list and is passed over.
    caps.RemoveListOfRangesCapability(setting, {RangeOfInteger(1, 2), RangeOfInteger(7, 8)});
    std::vector<RangeOfInteger> ranges;
    ASSERT_TRUE(caps.GetListOfRanges(setting, ranges));
    EXPECT_EQ(ranges, (std::vector<RangeOfInteger>{RangeOfInteger(3, 5), RangeOfInteger(1, 2)}));
}

TEST_F(CapabilitiesTest, ResolutionsAreAppendedAndRemovedByAllThreeFields)
{
    constexpr int kPrinterResolution = 94;
    Support(SettingIdentifier(), {kPrinterResolution});
    const SettingIdentifier setting = P({kPrinterResolution});
    caps.AddResolutionsCapability(setting, {Resolution(300, 300, 3)}, false);
    caps.AddResolutionsCapability(setting, {Resolution(600, 600, 3)}, true);
    // Differs from the stored 600 by 600 entry in the third field alone, so nothing is removed.
    caps.RemoveResolutionsCapability(setting, {Resolution(600, 600, 4)});
    std::vector<Resolution> resolutions;
    ASSERT_TRUE(caps.GetResolutions(setting, resolutions));
    EXPECT_EQ(resolutions, (std::vector<Resolution>{Resolution(300, 300, 3), Resolution(600, 600, 3)}));
    caps.RemoveResolutionsCapability(setting, {Resolution(600, 600, 3)});
    // The same vector is passed again and ends with one entry, so the getter replaces earlier
    // contents instead of adding to them.
    ASSERT_TRUE(caps.GetResolutions(setting, resolutions));
    EXPECT_EQ(resolutions, (std::vector<Resolution>{Resolution(300, 300, 3)}));
}

TEST_F(CapabilitiesTest, CopiesTakeTheValueWithItsState)
{
    Support(SettingIdentifier(), {kCopiesFeature, kFileName});
    constexpr int kContrast = 121;
    caps.AddIntegerRangeCapability(P({kCopiesFeature}), 2, 8);
    // Feature 121 is not in the root list set above, yet the copy is written, with bounds 2 and 8
    // and the specified state. Reading the store directly shows both.
    caps.CopyRangeOfIntegerCapabilities(P({kCopiesFeature}), P({kContrast}));
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    EXPECT_EQ(Store().GetRangeOfIntegerValue(SettingIdentifier(P({kContrast}), CAPTYPE_INT_RANGE), lower, upper),
              SETTING_SPECIFIED);
    EXPECT_EQ(lower, 2);
    EXPECT_EQ(upper, 8);

    // A source without the capability hands over no value, which leaves a
    // single-valued capability as it is.
    caps.AddSupportedCharactersCapability(P({kFileName}), CXString("xyz"));
    caps.CopySupportedCharactersCapabilities(P({kMediaColl, kMediaType}), P({kFileName}));
    CXString characters;
    EXPECT_EQ(Store().GetStringValue(SettingIdentifier(P({kFileName}), CAPTYPE_SUPPORTED_CHARS), characters),
              SETTING_SPECIFIED);
    EXPECT_EQ(characters, CXString("xyz"));
}

TEST_F(CapabilitiesTest, CollectionCapabilitiesAreCopiedOnlyBetweenCollections)
{
    SupportMediaCol({kMediaType});
    caps.AddOptionsCapability(P({kMediaColl, kMediaType}), TwoValuesOf(kMediaType), false);
    caps.CopyListOfAttributesCapabilities(P({kMediaColl}), P({kSides}));
    // The target is a collection, so the copy goes through. It takes the member list and also what
    // the members hold: the values of 210/175 arrive at 197/175.
    caps.CopyListOfAttributesCapabilities(P({kMediaColl}), P({kCoverFront}));
    EXPECT_TRUE(caps.IsFeatureInCapabilityList(P({kCoverFront}), CAPTYPE_SUPPORTED_FEATURES, FeatureId(F(kMediaType)),
                                               false, false));
    EXPECT_EQ(StoredValues(P({kCoverFront, kMediaType})).size(), 2U);
}

TEST_F(CapabilitiesTest, RequiredFeaturesAppendToAListFoundByFallBackOncePopulated)
{
    Support(SettingIdentifier(), {kMediaColl, kCoverFront});
    Support(P({kCoverFront}), {kMediaColl});
    Support(P({kMediaColl}), {kMediaType, kMediaKeyOption});
    caps.AddListOfFeaturesRequiredCapability(P({kMediaColl}), Features({kMediaType}), false);
    // Has to come before the write below, which relies on finding a list by fall-back.
    caps.SetPopulated();
    const SettingIdentifier nested = P({kCoverFront, kMediaColl});
    // 197/210 has no required list of its own, so appending starts from that of 210, which holds
    // 175. The result, 175 and 163, belongs to 197/210; the list of 210 stays as it was, as the
    // last check shows.
    caps.AddFeatureRequiredCapability(nested, FeatureId(F(kMediaKeyOption)), true);
    EXPECT_TRUE(caps.IsRequired(P({kCoverFront, kMediaColl, kMediaType}), false));
    EXPECT_TRUE(caps.IsRequired(P({kCoverFront, kMediaColl, kMediaKeyOption}), false));
    EXPECT_FALSE(caps.IsRequired(P({kMediaColl, kMediaKeyOption}), false));
}

// ---- Run-time features and values ----

TEST_F(CapabilitiesTest, AKnownNameReturnsItsFeatureWhateverWasAskedFor)
{
    // The name wins over the other arguments: although enumerator 43 and an integer type are asked
    // for, feature 46 comes back.
    const FeatureId found = caps.GetOrCreateFeature(
        CXString("sides"), F(kCopiesFeature), AttributeValue::AVTE_INTEGER, E_DRIVER_DEFAULTS_NO_PARTICIPATION,
        CpssSyntax(CpssSyntax::ECPSS_INTEGER), E_REQUIRED_NEVER, E_IMMUTABLE_ALWAYS, E_NOT_CODE_DRIVEN,
        E_DEVMODE_NO_PARTICIPATION, E_SAVED_SETTINGS_NO_PARTICIPATION, E_DEFAULT_SETTINGS_NO_PARTICIPATION,
        E_STOCK_LIST_NO_PARTICIPATION, E_CAPABILITIES_NOT_VALIDATED, E_NOT_A_PARENT, E_DOES_NOT_HAVE_XXX_DEFAULT,
        FeatureIdList(), DM_MODE_DOCUMENT, nullptr);
    EXPECT_EQ(found.GetFeatureEnum(), kSides);
    // An unknown name with a known enumerator gives that enumerator's feature.
    const FeatureId byEnum = caps.GetOrCreateStateFeature(CXString("no-such-state"), F(kCopiesFeature),
                                                          DM_MODE_DOCUMENT, false);
    EXPECT_EQ(byEnum.GetFeatureEnum(), kCopiesFeature);
    // Finding a feature by its enumerator must not register the unknown name.
    EXPECT_FALSE(FeatureId::DoesFeatureIdExist(CXString("no-such-state")));
}

TEST_F(CapabilitiesTest, ADeviceFeatureIsCreatedOnceAndAddedToTheJob)
{
    const FeatureId created = caps.GetOrCreateDeviceFeature(CXString("test-device-option"), AttributeValue::AVTE_OPTION,
                                                            CpssSyntax(CpssSyntax::ECPSS_KEYWORD), DM_MODE_DOCUMENT,
                                                            false);
    EXPECT_EQ(created.GetUniqueName(), CXString("test-device-option"));
    EXPECT_FALSE(caps.IsFeatureSupported(SettingIdentifier(created), false, false));
    // The type and syntax asked for are ignored when the name exists: the feature stays an option.
    // The true at the end still takes effect and adds to the job a feature that was created
    // without it.
    const FeatureId again = caps.GetOrCreateDeviceFeature(CXString("test-device-option"), AttributeValue::AVTE_INTEGER,
                                                          CpssSyntax(CpssSyntax::ECPSS_INTEGER), DM_MODE_DOCUMENT,
                                                          true);
    EXPECT_EQ(again, created);
    EXPECT_EQ(again.GetSyntax(), AttributeValue::AVTE_OPTION);
    EXPECT_TRUE(caps.IsFeatureSupported(SettingIdentifier(created), false, false));
}

TEST_F(CapabilitiesTest, StateFeaturesAreAnnouncedInOneChangeAlsoWhenThereAreNone)
{
    const int before = model.notified;
    // Nothing is created, yet exactly one notification goes out.
    caps.GetOrCreateStateFeatures({}, DM_MODE_DOCUMENT, true);
    EXPECT_EQ(model.notified, before + 1);
}

TEST_F(CapabilitiesTest, ValuesAreFoundOrCreatedByName)
{
    const FeatureId sides(F(kSides));
    const ValueId first = caps.GetOrCreateValue(sides, CXString("test-sided"), VALUE_ENUM_UNSPECIFIED, nullptr);
    EXPECT_EQ(caps.GetOrCreateValue(sides, CXString("test-sided"), VALUE_ENUM_UNSPECIFIED, nullptr), first);
    EXPECT_EQ(caps.GetValueIdForStringValue(sides, CXString("test-sided")), first);
    // An unknown name creates a value here, while the call above returned the existing one.
    const ValueId second = caps.GetValueIdForStringValue(sides, CXString("test-sided-2"), CXString("Second"));
    EXPECT_NE(second, first);
    // The value is still found by its name after its display string has changed.
    caps.ChangeValueDisplayString(second, CXString("Renamed"));
    EXPECT_TRUE(ValueId::DoesValueIdExist(sides, CXString("test-sided-2")));
}

TEST_F(CapabilitiesTest, NamesFromOutsideMustBeKeywordsBeforeAnythingIsCreated)
{
    const FeatureId sides(F(kSides));
    const char* refused[] = {"", "two words", "semi;colon", "slash/name", "quote\"", "tab\tname"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_THROW(caps.GetOrCreateValue(sides, CXString(name), VALUE_ENUM_UNSPECIFIED, nullptr),
                     ExceptionInvalidRunTimeName);
        EXPECT_THROW(caps.GetValueIdForStringValue(sides, CXString(name)), ExceptionInvalidRunTimeName);
        EXPECT_THROW(caps.GetOrCreateDeviceFeature(CXString(name), AttributeValue::AVTE_OPTION,
                                                   CpssSyntax(CpssSyntax::ECPSS_KEYWORD), DM_MODE_DOCUMENT, false),
                     ExceptionInvalidRunTimeName);
        // The name has to be checked before creation; one refused after being entered would still
        // be found here.
        EXPECT_FALSE(FeatureId::DoesFeatureIdExist(CXString(name)));
        EXPECT_FALSE(ValueId::DoesValueIdExist(sides, CXString(name)));
    }
    // One character over the limit and made of letters alone, so that length is the one reason for
    // refusal.
    const std::string tooLong(CapabilitiesManager::kMaxRunTimeNameLength + 1, 'a');
    EXPECT_THROW(caps.GetOrCreateValue(sides, CXString(tooLong.c_str()), VALUE_ENUM_UNSPECIFIED, nullptr),
                 ExceptionInvalidRunTimeName);
}

TEST_F(CapabilitiesTest, RunTimeCreationsAreBounded)
{
    const FeatureId sides(F(kSides));
    // The names are all different, so the loop uses up the whole allowance. Creating another new
    // value before it in this test would make the loop itself throw.
    for (std::uint32_t i = 0; i < CapabilitiesManager::kMaxRunTimeCreations; ++i) {
        caps.GetOrCreateValue(sides, CXString(("bound-" + std::to_string(i)).c_str()), VALUE_ENUM_UNSPECIFIED, nullptr);
    }
    EXPECT_THROW(caps.GetOrCreateValue(sides, CXString("bound-last"), VALUE_ENUM_UNSPECIFIED, nullptr),
                 ExceptionTooManyRunTimeEntries);
    EXPECT_FALSE(ValueId::DoesValueIdExist(sides, CXString("bound-last")));
    // Known names are still found.
    EXPECT_NO_THROW(caps.GetOrCreateValue(sides, CXString("bound-0"), VALUE_ENUM_UNSPECIFIED, nullptr));
}

}  // namespace capabilitieswrites_test
