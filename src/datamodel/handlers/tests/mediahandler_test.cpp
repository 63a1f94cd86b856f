// The media handler over a populated model: forwarding to the application
// feature services, the media defaults, the effective media type rule, the
// custom-size checks and the automatic scale.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/handlers/tests/mediarulestesting.h"
#include "tavik/testsupport.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/user.h"
#include "datamodel/featureref/optioncapability.h"

namespace mediahandler_test {

using namespace mediarulestesting;
using tavik::test::ScopedEnvironment;

// A path that starts with kEffectiveCol leads to the effective copy of the media collection, while
// one that starts with kMediaCol leads to the job's own. The rules tested below carry values
// between the two, so kJobType and kEffectiveType are one option under two parents and must not be
// swapped.
const SettingIdentifier kEffectiveSize(kEffectiveCol, kMediaCol, kMediaSizeOption);
const SettingIdentifier kApplicationSize(kApplicationCol, kMediaCol, kMediaSizeOption);
const SettingIdentifier kJobType(kMediaCol, kMediaType);
const SettingIdentifier kEffectiveType(kEffectiveCol, kMediaCol, kMediaType);
const SettingIdentifier kWeight(kMediaCol, kMediaWeightMetric);
const SettingIdentifier kCoating(kMediaCol, kMediaFrontCoating);
const SettingIdentifier kDrilling(kMediaCol, kMediaHoleCount);
const SettingIdentifier kTooth(kMediaCol, kMediaTooth);
const SettingIdentifier kPrePrinting(kMediaCol, kMediaPrePrinted);
const SettingIdentifier kRecycling(kMediaCol, kMediaRecycled);
const SettingIdentifier kOrderCount(kMediaCol, kMediaOrderCount);

// Counts what the data model asks of its application services.
class CountingServices : public DictionaryApplicationFeatureServices {
public:
    void ResetAndUnbind() override
    {
        // The call is passed on to the base after counting, so the services are really unbound and
        // the test can inspect what is bound afterwards.
        ++rebinds;
        DictionaryApplicationFeatureServices::ResetAndUnbind();
    }
    int rebinds = 0;
};

// The false argument makes MediaModel hand the manager a null services pointer. The questions up
// to ClearTrayMappings then have a fixed fallback answer, while those from GetPageSize on cannot
// be answered without services and raise the null-pointer exception.
TEST(MediaHandlerServices, WithoutApplicationServicesTheDefinedAnswersComeBackAndTheRestThrow)
{
    MediaModel m(AllMediaTypes(), false);
    MediaHandler& media = m.Media();
    EXPECT_EQ(media.GetTrayEnum(7), VALUE_ENUM_UNSPECIFIED);
    EXPECT_EQ(media.GetTrayMediaType(ValueId(V(7165))), VALUE_ENUM_UNSPECIFIED);
    EXPECT_FALSE(media.IsTrayMediaType(ValueId(V(7165))));
    EXPECT_FALSE(media.IsTrayMappingEnabled());
    EXPECT_FALSE(media.PersistMappedTrayInformation(CXString("emu")));
    EXPECT_FALSE(media.PersistMappedTrayInformation(CXString("emu"), {}));
    EXPECT_EQ(media.GetMappingDriverEmulation(), CXString());
    EXPECT_EQ(media.GetMappingEntriesDebug(3), CXString("No mapping debug entries"));
    // Two records go in and two must come out: without services the call leaves the length of the
    // caller's vector as it was.
    std::vector<_tag_InputBinRec> trays(2);
    media.GetMappedTrays(trays);
    EXPECT_EQ(trays.size(), 2u);
    // These four calls return nothing to compare. They pass by not throwing, which separates them
    // from the group below.
    media.ClearCaches();
    media.ClearPageSizeData();
    media.ClearResolutionMapping();
    media.ClearTrayMappings();

    EXPECT_THROW(media.GetPageSize(ValueId(kLetter)), ExceptionInvalidArgumentNullPointer);
    EXPECT_THROW(media.AnyExist(Dimension(1, DU_INCHES), Dimension(1, DU_INCHES)), ExceptionInvalidArgumentNullPointer);
    EXPECT_THROW(media.GetTrayValueId(15), ExceptionInvalidArgumentNullPointer);
    EXPECT_THROW(media.CalculateAutoScale(), ExceptionInvalidArgumentNullPointer);
    // The default page is still Letter or A4 by the locale.
    const ScopedEnvironment metric("TAVIK_PAPER_SIZES", "metric");
    // A second model is built once the variable is in place, so that its defaults are worked out
    // under "metric". Nobody has set its effective size, so OptionOrDefault reports the default.
    MediaModel again(AllMediaTypes(), false);
    EXPECT_EQ(again.OptionOrDefault(kEffectiveSize), kA4);
}

TEST(MediaHandlerServices, QuestionsGoToTheApplicationServices)
{
    MediaModel m;
    MediaHandler& media = m.Media();
    EXPECT_EQ(media.GetApplicationFeatureServicesBase(), &m.services);
    EXPECT_EQ(media.GetPageSize(ValueId(kA4)).GetValueId().GetValueEnum(), kA4);
    EXPECT_TRUE(media.Exists(ValueId(kLetter)));
    EXPECT_TRUE(media.AnyExist(Dimension(210, DU_MILLIMETRES), Dimension(297, DU_MILLIMETRES)));
    EXPECT_EQ(media.GetTrayValueId(15).GetValueEnum(), V(7165));
    // The mapping has to be registered before it is read back. Id 7 then has a name to report and
    // the tray value leads back to 7, while id 8 was never registered and comes back as unmapped.
    media.SetMsTrayId(ValueId(V(7165)), 7, CXString("Tray 1"));
    EXPECT_EQ(media.GetMappingEntriesDebug(7), CXString("\"Tray 1\" (7) is mapped to \"automatic\""));
    EXPECT_EQ(media.GetMappingEntriesDebug(8), CXString("Unmapped (8)"));
    EXPECT_TRUE(media.IsTrayMappingEnabled());
    EXPECT_EQ(media.GetMsTrayId(ValueId(V(7165)), false), 7u);
    // Exactly one candidate is the answer; several with the flag give the
    // size of the default units.
    const std::vector<PageSize> one{media.GetPageSize(ValueId(kA4))};
    // One inch by one inch is nowhere near A4, yet A4 is the answer: with a single candidate the
    // requested dimensions do not matter, even with the flag off.
    EXPECT_EQ(media.GetBestMatchPageSize(Dimension(1, DU_INCHES), Dimension(1, DU_INCHES), ValueId(), false, &one)
                  .GetValueId()
                  .GetValueEnum(),
              kA4);
    const std::vector<PageSize> two{media.GetPageSize(ValueId(kA4)), media.GetPageSize(ValueId(kLetter))};
    // A4 stands first in the list and Letter is still chosen, so the answer is not simply the
    // first candidate.
    EXPECT_EQ(media.GetBestMatchPageSize(Dimension(), Dimension(), ValueId(), true, &two).GetValueId().GetValueEnum(),
              kLetter);
}

// The handler is made on the first GetMediaHandler call and not by the manager's constructor. The
// count therefore goes from 0 to 1 at that call, and stays at 1 when the second call returns the
// same object.
TEST(MediaHandlerServices, MakingTheHandlerRebindsTheApplicationServicesFirst)
{
    // The services are declared before the model because the model keeps using the pointer after
    // construction; locals are destroyed in reverse order, so the services outlive it.
    CountingServices services;
    DataModelManager model(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), &services, false, false);
    EXPECT_EQ(services.rebinds, 0);
    MediaHandler& media = model.GetMediaHandler();
    EXPECT_EQ(services.rebinds, 1);
    EXPECT_EQ(services.GetDataModelFeatureServices(), static_cast<DataModelFeatureServices*>(&model));
    // The rebinding connects the services to the data model alone; the other feature services stay
    // unbound.
    EXPECT_EQ(services.GetFeatureServices(), nullptr);
    EXPECT_EQ(&model.GetMediaHandler(), &media);
    EXPECT_EQ(services.rebinds, 1);
    // This model was never populated, so it has no media types that could depend on weight, holes
    // or coating, and the three answers are true.
    EXPECT_TRUE(media.IsWeightIndependentFromMediaType());
    EXPECT_TRUE(media.IsDrilledIndependentFromMediaType());
    EXPECT_TRUE(media.IsCoatingIndependentFromMediaType());
}

struct DefaultPageCase {
    // Null in the rows where the locale alone decides.
    const char* paperSetting;
    const char* locale;
    int page;
    // Width and length are in micrometres, the unit MediaModel::Micrometres returns. Letter is 8.5
    // by 11 inches at 25400 micrometres each, which gives 215900 and 279400.
    int width;
    int length;
};

class MediaDefaults : public ::testing::TestWithParam<DefaultPageCase> {};

// The environment is arranged before the model is built, since the defaults come from it. The size
// option and the two dimensions are separate settings, so they are checked separately, and in both
// the effective and the application collection, to show that they agree on one page.
TEST_P(MediaDefaults, TheDefaultPageFollowsTheLocalesPaperUnlessTheSettingSaysOtherwise)
{
    const DefaultPageCase& c = GetParam();
    const ScopedEnvironment setting("TAVIK_PAPER_SIZES", c.paperSetting);
    const ScopedEnvironment all("LC_ALL", c.locale);
    const ScopedEnvironment paper("LC_PAPER", nullptr);
    MediaModel m;
    for (const SettingIdentifier& col :
         {SettingIdentifier(kEffectiveCol, kMediaCol), SettingIdentifier(kApplicationCol, kMediaCol)}) {
        EXPECT_EQ(m.OptionOrDefault(SettingIdentifier(col, kMediaSizeOption)), c.page);
        EXPECT_EQ(m.Micrometres(SettingIdentifier(col, kMediaSize, kXDimension)), c.width);
        EXPECT_EQ(m.Micrometres(SettingIdentifier(col, kMediaSize, kYDimension)), c.length);
    }
    EXPECT_EQ(m.OptionOrDefault(SettingIdentifier(kHonorOutputSize)), kHonorOutputSizeFalse);
    EXPECT_EQ(m.OptionOrDefault(SettingIdentifier(kAnchorPoint)), kAnchorCenter);
}

// The first two rows leave the setting out and differ by locale. The last two set it against the
// locale: "metric" turns the American locale to A4, and "english" turns the French one to Letter.
INSTANTIATE_TEST_SUITE_P(
    Locales, MediaDefaults,
    ::testing::Values(DefaultPageCase{nullptr, "en_US.UTF-8", 6430, 215900, 279400},
                      DefaultPageCase{nullptr, "de_DE.UTF-8", 6436, 210000, 297000},
                      DefaultPageCase{"metric", "en_US.UTF-8", 6436, 210000, 297000},
                      DefaultPageCase{"english", "fr_FR.UTF-8", 6430, 215900, 279400}));

TEST(MediaCapabilities, TheSizeOptionsEndWithMixedSizesAndTheCustomSizesComeFirst)
{
    User store("PrinterDriver");
    // The sizes are stored before the model is built, so that they are there when its capabilities
    // are put together. The values are thousandths of a millimetre: 100000 by 148000 is 100 by 148
    // mm.
    store.StoreUserDataLongInRegistry("Tavik Custom Paper Sizes\\Postcard", "WidthInThousandthsOfAMillimeter", 100000);
    store.StoreUserDataLongInRegistry("Tavik Custom Paper Sizes\\Postcard", "LengthInThousandthsOfAMillimeter", 148000);
    MediaModel m;
    const std::unique_ptr<const OptionCapability> sizes =
        m.Option(SettingIdentifier(kMediaCol, kMediaSizeOption)).GetOptionCapabilities();
    // This has to be an ASSERT: with an empty list the index below would be -1.
    ASSERT_GE(sizes->GetNumberOfValues(), 2);
    const int last = sizes->GetOptionWithState(sizes->GetNumberOfValues() - 1).GetValueId().GetValueEnum();
    EXPECT_EQ(last, kMixedSizes);
    // A custom size has no number of its own. Its value is the size option's feature id together
    // with a string made from the name, and a lookup has to build it the same way.
    const ValueId postcard(FeatureId(kMediaSizeOption), PageSizeDictionary::CreateCustomSizeValueString("Postcard"));
    EXPECT_TRUE(sizes->ValueIsSupported(postcard));
}

// Whether an attribute is independent depends on the list of types the device reports. The full
// list holds variants by weight, holes and coating, so there the attributes are tied to the type.
TEST(MediaCapabilities, TheAttributesFollowTheMediaTypesTheDeviceHas)
{
    MediaModel all;
    EXPECT_FALSE(all.Media().IsWeightIndependentFromMediaType());
    EXPECT_FALSE(all.Media().IsDrilledIndependentFromMediaType());
    EXPECT_FALSE(all.Media().IsCoatingIndependentFromMediaType());

    // Plain stationery and labels have no heavier, punched or glossy variants beside them here, so
    // nothing ties the attributes to the type.
    MediaModel plain({6800, 6805});
    EXPECT_TRUE(plain.Media().IsWeightIndependentFromMediaType());
    EXPECT_TRUE(plain.Media().IsDrilledIndependentFromMediaType());
    EXPECT_TRUE(plain.Media().IsCoatingIndependentFromMediaType());
    // Its weight observation is withdrawn: a weight changes nothing.
    plain.Set(kJobType, 6800);
    // On the full list 6800 with 120 g becomes 6814, as the first row of the attribute table
    // shows. Here the effective type stays at the 6800 that the job type gave it, so the job type
    // is still followed while the weight is not.
    plain.Integer(kWeight).SetValue(120);
    EXPECT_EQ(plain.OptionValue(kEffectiveType), 6800);
}

TEST(MediaCapabilities, ResettingTheOutputSizeCopiesTheApplicationSize)
{
    MediaModel m;
    m.Set(kEffectiveSize, kLetter);
    // The application size is withdrawn, so there is no value to copy. The copy has to carry that
    // absence over as well: the Letter set above must end up unspecified instead of staying
    // behind.
    m.Option(kApplicationSize).SetIsSpecified(false, false);
    m.Media().ResetOutputSizeToMatchApplicationSize();
    EXPECT_EQ(m.OptionValue(kEffectiveSize), VALUE_ENUM_UNSPECIFIED);
    EXPECT_EQ(m.OptionValue(kApplicationSize), VALUE_ENUM_UNSPECIFIED);
    EXPECT_EQ(m.OptionValue(SettingIdentifier(kHonorOutputSize)), kHonorOutputSizeFalse);
}

// ---- The effective media type from the attributes ----

struct AttributesCase {
    // The job's media type, set after the attributes. With 5001 the test withdraws the type
    // instead of leaving it alone.
    int mediaType;  // 5001: none chosen
    int weight;     // 0: none
    int coating;    // 5001: none
    int drilling;
    int tooth;
    int prePrinting;
    int recycling;
    int orderCount;  // 0: none
    int expected;    // 5001: cleared
};

class EffectiveFromAttributes : public ::testing::TestWithParam<AttributesCase> {};

// The job's attributes go in one at a time and the handler works out the effective type from them.
// The result is read after the media type has been settled, when the whole combination is in
// place.
TEST_P(EffectiveFromAttributes, TheAttributesGiveTheEffectiveMediaType)
{
    const AttributesCase& c = GetParam();
    MediaModel m;
    // No row expects 6806, so a row cannot pass on the starting value, and a cleared result
    // differs from one that was never set.
    m.Set(kEffectiveType, 6806);
    // The weight and the other attributes first, the media type last.
    if (c.weight != 0) {
        m.Integer(kWeight).SetValue(c.weight);
    }
    for (const auto& [path, value] : {std::pair{kCoating, c.coating}, std::pair{kDrilling, c.drilling},
                                      std::pair{kTooth, c.tooth}, std::pair{kPrePrinting, c.prePrinting},
                                      std::pair{kRecycling, c.recycling}}) {
        if (value != 5001) {
            m.Set(path, value);
        }
    }
    if (c.orderCount != 0) {
        m.Integer(kOrderCount).SetValue(c.orderCount);
    }
    if (c.mediaType != 5001) {
        m.Set(kJobType, c.mediaType);
    } else {
        // Setting the effective type to 6806 above also gave the job that type, so a row without a
        // type has to withdraw it explicitly. Otherwise 6806 would still be in force when the
        // attributes are judged.
        m.Option(kJobType).SetIsSpecified(false, false);
    }
    EXPECT_EQ(m.OptionValue(kEffectiveType), c.expected);
}

// The value OptionValue gives for a setting that has none, so it serves both as "do not set" and
// as "expect nothing".
constexpr int U = 5001;
// The job type picks the family and the weight picks the member: 250 g gives 6878 for 6800 but
// 6853 for 6862. Coating 6931 moves the result to the glossy member, so 200 g goes from 6822 to
// 6820. Labels match single weights, which is why 219 and 229 have their own types and 220 has
// not. The rows without a type show one attribute choosing the type alone.
INSTANTIATE_TEST_SUITE_P(
    Table, EffectiveFromAttributes,
    ::testing::Values(
        AttributesCase{6800, 120, U, U, U, U, U, 0, 6814},   // stationery 120 g: lightweight cardstock
        AttributesCase{6800, 89, U, U, U, U, U, 0, 6800},    // below 90: stays
        AttributesCase{6800, 301, U, U, U, U, U, 0, 6800},   // above 300: stays
        AttributesCase{6800, 95, U, U, U, U, U, 0, 6807},    // heavyweight stationery
        AttributesCase{6800, 200, U, U, U, U, U, 0, 6822},   // cardstock
        AttributesCase{6800, 200, 6931, U, U, U, U, 0, 6820},  // glossy cardstock
        AttributesCase{6800, 250, U, U, U, U, U, 0, 6878},   // heavyweight cardstock
        AttributesCase{6800, 250, 6931, U, U, U, U, 0, 6860},
        AttributesCase{6800, 0, 6931, U, U, U, U, 0, 6856},  // glossy without weight
        AttributesCase{6800, 0, U, 6921, U, U, U, 0, 6833},  // three holes
        AttributesCase{6800, 0, U, U, 7032, U, U, 0, 6864},  // coarse tooth
        AttributesCase{6862, 150, U, U, U, U, U, 0, 6863},   // stationery2 by weight
        AttributesCase{6862, 200, 6931, U, U, U, U, 0, 6859},
        AttributesCase{6862, 250, U, U, U, U, U, 0, 6853},
        AttributesCase{6862, 0, 6931, U, U, U, U, 0, 6857},
        AttributesCase{6805, 219, U, U, U, U, U, 0, 6854},   // labels by exact weight
        AttributesCase{6805, 229, U, U, U, U, U, 0, 6855},
        AttributesCase{6805, 220, U, U, U, U, U, 0, 6805},
        AttributesCase{U, 0, U, U, U, 6892, U, 0, 6821},     // no type, letter-head
        AttributesCase{U, 0, U, U, U, 6890, U, 0, 6834},     // no type, pre-printed
        AttributesCase{U, 0, U, U, U, U, 6910, 0, 6839},     // no type, recycled
        AttributesCase{U, 0, U, U, U, U, 6911, 0, U}));      // nothing: cleared

TEST(EffectiveMediaType, AnOrderCountOnAPlainTypeIsCleared)
{
    MediaModel m;
    m.Set(kJobType, 6800);
    // The count is withdrawn as soon as it is set, because 6800 is not an ordered stock; the type
    // itself is left alone. For tabs the count stays, as ASpecifiedOrderCountIsKeptForTabs shows.
    m.Integer(kOrderCount).SetValue(4);
    EXPECT_FALSE(m.Integer(kOrderCount).IsSpecified());
    EXPECT_EQ(m.OptionValue(kEffectiveType), 6800);
}

// ---- The attributes from the effective media type ----

struct EffectiveCase {
    int effective;
    int jobType;      // 5001: cleared
    int weight;       // 0: not specified
    int coating;
    int drilling;
    int prePrinting;
    int recycling;
    int orderCount;   // 0: not specified
};

class AttributesFromEffective : public ::testing::TestWithParam<EffectiveCase> {};

// This is the opposite direction to the table above: the effective type is set and the job's
// attributes have to follow. The job type starts as 6800, so rows that expect 5001 for it show a
// real clearing.
TEST_P(AttributesFromEffective, TheEffectiveMediaTypeGivesTheAttributes)
{
    const EffectiveCase& c = GetParam();
    MediaModel m;
    m.Set(kJobType, 6800);
    m.Set(kEffectiveType, c.effective);
    EXPECT_EQ(m.OptionValue(kJobType), c.jobType);
    std::int32_t weight = 0;
    // The result of GetValue tells whether a value was found, so a row with weight 0 passes only
    // when there is none, not when a weight of zero was stored.
    EXPECT_EQ(m.Integer(kWeight).GetValue(weight, static_cast<UnsupportedFeatureAssertEnum>(0)), c.weight != 0);
    if (c.weight != 0) {
        EXPECT_EQ(weight, c.weight);
    }
    EXPECT_EQ(m.OptionValue(kCoating), c.coating);
    EXPECT_EQ(m.OptionValue(kDrilling), c.drilling);
    EXPECT_EQ(m.OptionValue(kPrePrinting), c.prePrinting);
    EXPECT_EQ(m.OptionValue(kRecycling), c.recycling);
    std::int32_t count = 0;
    EXPECT_EQ(m.Integer(kOrderCount).GetValue(count, static_cast<UnsupportedFeatureAssertEnum>(0)), c.orderCount != 0);
    if (c.orderCount != 0) {
        EXPECT_EQ(count, c.orderCount);
    }
    // Changes are followed in both directions, so the attributes just written must not make the
    // handler choose another effective type.
    EXPECT_EQ(m.OptionValue(kEffectiveType), c.effective);
}

// A type gives one fixed weight, while a range of weights leads to the type. A job of 120 g
// becomes 6814, but choosing 6814 writes 141 g, so a round trip does not restore the first weight.
// Glossy heavy types write weight and coating together, as 6820 does with 219 and 6931.
INSTANTIATE_TEST_SUITE_P(
    Table, AttributesFromEffective,
    ::testing::Values(EffectiveCase{6878, 6800, 229, U, U, U, U, 0},    // heavyweight cardstock
                      EffectiveCase{6807, 6800, 97, U, U, U, U, 0},
                      EffectiveCase{6814, 6800, 141, U, U, U, U, 0},
                      EffectiveCase{6820, 6800, 219, 6931, U, U, U, 0},  // glossy cardstock
                      EffectiveCase{6856, 6800, 0, 6931, U, U, U, 0},
                      EffectiveCase{6861, 6862, 229, 6931, U, U, U, 0},
                      EffectiveCase{6851, 6862, 219, U, U, U, U, 0},
                      EffectiveCase{6854, 6805, 219, U, U, U, U, 0},      // labels
                      EffectiveCase{6833, 6800, 0, U, 6921, U, U, 0},     // pre-punched
                      EffectiveCase{6821, U, 0, U, U, 6892, U, 0},        // letter-head
                      EffectiveCase{6834, U, 0, U, U, 6890, U, 0},
                      EffectiveCase{6839, U, 0, U, U, U, 6910, 0},        // recycled
                      EffectiveCase{6803, 6803, 0, U, U, U, U, 3},        // tabs: three
                      EffectiveCase{6865, 6865, 0, U, U, U, U, 5},        // ordered stock: five
                      EffectiveCase{6806, 6806, 0, U, U, U, U, 0}));      // a plain type

TEST(EffectiveMediaType, ASpecifiedOrderCountIsKeptForTabs)
{
    MediaModel m;
    m.Set(kJobType, 6800);
    m.Set(kEffectiveType, 6803);
    // Choosing 6803 fills in a count of three when none is specified. The 7 replaces it and must
    // survive the change to 6879, since a count that is already there is not overwritten.
    m.Integer(kOrderCount).SetValue(7);
    m.Set(kEffectiveType, 6879);
    std::int32_t count = 0;
    m.Integer(kOrderCount).GetValue(count, static_cast<UnsupportedFeatureAssertEnum>(0));
    EXPECT_EQ(count, 7);
}

TEST(EffectiveMediaType, AHeavyTypeIsStationeryWithAWeight)
{
    // A device without weight-related media types still has the weight in
    // its collection: the weight follows the type regardless.
    MediaModel m({6800, 6878});
    m.Set(kJobType, 6800);
    m.Set(kEffectiveType, 6878);
    // A plain type would have been copied into the job type, as 6806 is in the next test. 6878 is
    // taken apart into 6800 and a weight even though this device offers just two types.
    EXPECT_EQ(m.OptionValue(kJobType), 6800);
}

TEST(EffectiveMediaType, OtherChangesLeaveTheMediaTypeAlone)
{
    MediaModel m;
    m.Set(kJobType, 6800);
    m.Set(kEffectiveType, 6806);
    m.Set(SettingIdentifier(kFitForceToPage), kAutoScale);
    // This weight belongs to the effective collection, unlike kWeight, which belongs to the job. A
    // change here does not lead to a new effective type.
    m.Integer(SettingIdentifier(kEffectiveCol, kMediaCol, kMediaWeightMetric)).SetValue(200);
    EXPECT_EQ(m.OptionValue(kEffectiveType), 6806);
    EXPECT_EQ(m.OptionValue(kJobType), 6806);
}

// ---- Custom-size checks and the automatic scale ----

struct CustomSizeCase {
    double width;   // millimetres
    double length;
    bool valid;
    // The width expected in the setting after the check, in millimetres, for sizes that are moved
    // onto a bound.
    double writtenWidth;  // 0: unchanged
};

class CustomSizes : public ::testing::TestWithParam<CustomSizeCase> {};

// The check is not a pure question: a width slightly outside its range is written back as the
// bound. The stored width is therefore compared after the call as well as the answer.
TEST_P(CustomSizes, TheSizeFitsTheRangesUprightOrTurned)
{
    const CustomSizeCase& c = GetParam();
    MediaModel m;
    const SettingIdentifier width(kCustomWidth);
    const SettingIdentifier length(kCustomLength);
    m.Length(width).SetValue(Dimension(c.width, DU_MILLIMETRES));
    m.Length(length).SetValue(Dimension(c.length, DU_MILLIMETRES));
    EXPECT_EQ(m.Media().IsCustomSizeValid(SettingIdentifier()), c.valid);
    const double expected = c.writtenWidth != 0 ? c.writtenWidth : c.width;
    // The half is added because the cast truncates: a product such as 99.9 times 1000 may fall
    // just below the whole number.
    EXPECT_EQ(m.Micrometres(width), static_cast<int>(expected * 1000 + 0.5));
}

// The device allows 100 to 300 by 150 to 450 mm. 320 by 200 is too wide upright but fits as 200 by
// 320, and 90 by 500 fails both ways. 300.2 by 200 would also fit turned, yet its width is written
// as 300, so the upright fit with its small slack comes first.
INSTANTIATE_TEST_SUITE_P(Table, CustomSizes,
                         ::testing::Values(CustomSizeCase{200, 300, true, 0},
                                           CustomSizeCase{320, 200, true, 0},  // turned
                                           CustomSizeCase{90, 500, false, 0},
                                           CustomSizeCase{99.9, 200, true, 100},  // onto the bound
                                           CustomSizeCase{300.2, 200, true, 300}));

TEST(CustomSizeChecks, AWrapCoverHasFixedRanges)
{
    MediaModel m;
    m.Length(SettingIdentifier(kWrapCoverCol, kCustomWidth)).SetValue(Dimension(300, DU_MILLIMETRES));
    m.Length(SettingIdentifier(kWrapCoverCol, kCustomLength)).SetValue(Dimension(400, DU_MILLIMETRES));
    EXPECT_TRUE(m.Media().IsCustomSizeValid(SettingIdentifier(kWrapCoverCol)));
    // 250 by 400 mm would fit the ranges the device reports for its media, so the refusal shows
    // that the wrap cover goes by its own limits.
    m.Length(SettingIdentifier(kWrapCoverCol, kCustomWidth)).SetValue(Dimension(250, DU_MILLIMETRES));
    EXPECT_FALSE(m.Media().IsCustomSizeValid(SettingIdentifier(kWrapCoverCol)));
}

TEST(CustomSizeChecks, SizesInRange)
{
    MediaModel m;
    // Mixed sizes and an unspecified value have no single width and length to compare, so they
    // count as in range.
    EXPECT_TRUE(m.Media().IsMediaSizeInRange(ValueId(kMixedSizes)));
    EXPECT_TRUE(m.Media().IsMediaSizeInRange(ValueId()));
    EXPECT_TRUE(m.Media().IsMediaSizeInRange(ValueId(kA4)));
    // A3 (297 by 420 mm) fits; 420 by 594 mm does not, either way round.
    EXPECT_TRUE(m.Media().IsMediaSizeInRange(ValueId(V(6435))));
    // The page has to be entered in the device dictionary before its value can be looked up.
    // Neither way round fits: 420 and 594 are both above the greatest width of 300 mm.
    PageSizeDictionary& device = *m.services.GetDevicePageSizeDictionary(true);
    const PageSizeDictionaryEntry& large =
        device.AddNewEntry(Dimension(420, DU_MILLIMETRES), Dimension(594, DU_MILLIMETRES), ValueId(kUnitsMillimetres),
                           PAGE_SIZE_TYPE_TRANSIENT, CXString("large"), 0, CXString());
    EXPECT_FALSE(m.Media().IsMediaSizeInRange(large.GetValueId()));
}

TEST(CustomSizeChecks, ADimensionIsClampedIntoItsRange)
{
    MediaModel m;
    const SettingIdentifier x(kMediaCol, kMediaSize, kXDimension);
    // A portrait length, so that the page size the page-size handler finds
    // for each width keeps that width as its width; the widths lie whole
    // millimetres apart, as the page sizes are told apart by millimetres.
    m.Length(SettingIdentifier(kMediaCol, kMediaSize, kYDimension)).SetValue(Dimension(400, DU_MILLIMETRES));
    m.Length(x).SetValue(Dimension(310, DU_MILLIMETRES));
    // The stored 310 mm shows that setting a dimension does not limit it. The change to 300 below
    // is therefore the work of the normalizing call.
    ASSERT_EQ(m.Micrometres(x), 310000);
    m.Media().NormalizeDimensionFeatureIfOutOfRange(x);
    EXPECT_EQ(m.Micrometres(x), 300000);
    m.Length(x).SetValue(Dimension(50, DU_MILLIMETRES));
    m.Media().NormalizeDimensionFeatureIfOutOfRange(x);
    EXPECT_EQ(m.Micrometres(x), 100000);
}

TEST(CustomSizeChecks, RenamingFlagsTheOldSizeForDeletion)
{
    User store("PrinterDriver");
    store.StoreUserDataLongInRegistry("Tavik Custom Paper Sizes\\Old", "WidthInThousandthsOfAMillimeter", 100000);
    store.StoreUserDataLongInRegistry("Tavik Custom Paper Sizes\\Old", "LengthInThousandthsOfAMillimeter", 200000);
    MediaModel m;
    // The first argument is the name asked about and the second is the size's present name. The
    // pair "New" and "Old" stands for a rename to a free name, and after it "Old" no longer exists
    // for the handler, so the question has a lasting effect.
    EXPECT_TRUE(m.Media().DoesCustomSizeNameAlreadyExist(CXString("Old"), CXString("Old")));
    EXPECT_FALSE(m.Media().DoesCustomSizeNameAlreadyExist(CXString("New"), CXString("Old")));
    EXPECT_FALSE(m.Media().Exists(ValueId(FeatureId(kMediaSizeOption), PageSizeDictionary::CreateCustomSizeValueString("Old"))));
}

TEST(AutoScale, TheOutputSizeOverTheApplicationSize)
{
    MediaModel m;
    m.Set(kApplicationSize, kLetter);
    m.Set(kEffectiveSize, kA4);
    // The smaller of the two ratios wins, so that the page fits both ways. From Letter to A4 the
    // width gives 210000 / 215900 = 0.973 and the length 297000 / 279400 = 1.063, hence 97
    // percent.
    EXPECT_EQ(m.Media().CalculateAutoScale(), 97);
    m.Set(kEffectiveSize, kLetter);
    EXPECT_EQ(m.Media().CalculateAutoScale(), 100);
    // Mixed sizes give no single output size to divide by the application size, so the scale stays
    // at 100.
    m.Set(kEffectiveSize, kMixedSizes);
    EXPECT_EQ(m.Media().CalculateAutoScale(), 100);
}

TEST(AutoScale, AnApplicationSizeWithoutLengthAsksForNoScaling)
{
    MediaModel m;
    PageSizeDictionary& device = *m.services.GetDevicePageSizeDictionary(true);
    // A length of zero would be the divisor of the length ratio. The scale has to come back as 100
    // instead of being worked out from it.
    const PageSizeDictionaryEntry& flat = device.AddNewEntry(Dimension(100, DU_MILLIMETRES), Dimension(),
                                                             ValueId(kUnitsMillimetres), PAGE_SIZE_TYPE_TRANSIENT,
                                                             CXString("flat"), 0, CXString());
    m.model->GetOptionFeature(kApplicationSize).SetValue(flat.GetValueId(), true, false);
    m.Set(kEffectiveSize, kA4);
    EXPECT_EQ(m.Media().CalculateAutoScale(), 100);
}

}  // namespace mediahandler_test
