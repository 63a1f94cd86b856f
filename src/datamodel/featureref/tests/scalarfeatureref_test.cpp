/*
 * Checks the scalar feature references by writing settings and reading them and their defaults
 * back. A test builds references on the fixture's components, prepares default settings or
 * capabilities where it needs them, and then reads. The reads that take an output argument fill it
 * even when they return false, because the returned flag only tells whether the value was
 * specified. Several tests change defaults or capabilities between two reads of one reference, so
 * the order of their steps carries the meaning.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/attributes/bytesvalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/datetimefeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/rangefeatureref.h"
#include "datamodel/featureref/rangeofdimensionfeatureref.h"
#include "datamodel/featureref/resolutionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "featurereftesting.h"
#include "toolbelt/exceptions.h"

namespace scalarfeatureref_test {

using namespace featurereftesting;

// The enum has no named values, so the mode is made with a cast. The enum's fixed underlying type
// makes 4 a valid value.
const auto kAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

Dimension Um(int micrometres)
{
    return Dimension(micrometres, DU_MICROMETRES);
}

// Compares two lengths as whole micrometres, so that lengths held in different units or with small
// fractions can still match. Both sides go through the same conversion.
bool SameLength(const Dimension& a, const Dimension& b)
{
    return a.GetValue(DU_MICROMETRES).GetIntValue(0.499999) == b.GetValue(DU_MICROMETRES).GetIntValue(0.499999);
}

// Starts observing in the constructor, before a test body runs, so that the first write of a test
// can already be heard.
class ScalarRefTest : public FeatureRefTest {
protected:
    ScalarRefTest() { Observe(); }

    // Every write must be reported to observers, once delivered.
    void ExpectReported(const char* what)
    {
        // Asks only that something was heard, not which setting it concerned; the text names the
        // failing case.
        EXPECT_FALSE(Heard().empty()) << what;
    }
};

// Puts ten kinds of reference through one table of write and read steps, so that a further kind
// needs only a reference and a row.
TEST_F(ScalarRefTest, EachKindWritesAndReadsBackItsValueAndReportsTheChange)
{
    // This kind is tested on a feature created at run time with the matching syntax, so it is
    // addressed by its FeatureId and not by an enum value.
    const FeatureId dimensionRange = RunTimeFeature("tkdv-test-dimension-range", AttributeValue::AVTE_RANGEOFDIMENSION);
    struct RoundTrip {
        const char* what;
        std::function<void()> write;
        std::function<bool()> readBack;  // true when specified and equal
    };
    BooleanFeatureRef boolean(components, P({kColorSupported}));
    StringFeatureRef string(components, P({kFileName}));
    BytesFeatureRef bytes(components, P({kChargeNumber}));
    DateTimeFeatureRef dateTime(components, P({kDateTimeCompleted}));
    DimensionFeatureRef dimension(components, P({kTrimWidth}));
    IntegerFeatureRef integer(components, P({kCopiesFeature}));
    OptionFeatureRef option(components, P({kSides}));
    RangeFeatureRef range(components, P({kPassRange}));
    RangeOfDimensionFeatureRef dimensions(components, SettingIdentifier(dimensionRange));
    ResolutionFeatureRef resolution(components, P({kPrinterResolution}));
    const UtcTime when(2024, 5, 6, 7, 8, 9, 0);
    ByteBuffer buffer;
    // The length is given explicitly, so the literal's terminating zero does not become a fourth
    // byte.
    buffer.Append(reinterpret_cast<const std::uint8_t*>("\x01\x02\x03"), 3);

    // The functions capture the references and values above by reference, so those must be
    // declared first and outlive the table. The option and resolution rows also check a second
    // form of GetValue.
    const std::vector<RoundTrip> cases = {
        {"boolean", [&] { boolean.SetValue(true); },
         [&] { bool v = false; return boolean.GetValue(v, kAssert) && v; }},
        {"string", [&] { string.SetValue(CXString("report.pdf")); },
         [&] { CXString v; return string.GetValue(v, kAssert) && v == CXString("report.pdf"); }},
        {"bytes", [&] { bytes.SetValue(buffer); },
         [&] { ByteBuffer v; return bytes.GetValue(v, kAssert) && v == buffer; }},
        {"date-time", [&] { dateTime.SetValue(when); },
         [&] { UtcTime v; return dateTime.GetValue(v, kAssert) && v == when; }},
        {"dimension", [&] { dimension.SetValue(Um(2100)); },
         [&] { Dimension v; return dimension.GetValue(v, kAssert) && SameLength(v, Um(2100)); }},
        {"integer", [&] { integer.SetValue(12); },
         [&] { std::int32_t v = 0; return integer.GetValue(v, kAssert) && v == 12; }},
        {"option", [&] { option.SetValue(V(kTwoSided)); },
         [&] { ValueId v; return option.GetValue(v, kAssert) && v == V(kTwoSided) && option.GetValue() == V(kTwoSided); }},
        {"range", [&] { range.SetValue(3, 9); },
         [&] { std::int32_t lo = 0, hi = 0; return range.GetValue(lo, hi, kAssert) && lo == 3 && hi == 9; }},
        {"dimension range", [&] { dimensions.SetValue(Um(10), Um(20)); },
         [&] {
             Dimension lo, hi;
             return dimensions.GetValue(lo, hi, kAssert) && SameLength(lo, Um(10)) && SameLength(hi, Um(20));
         }},
        {"resolution", [&] { resolution.SetValue(Resolution(600, 1200, 3)); },
         [&] {
             std::int32_t x = 0, y = 0, u = 0;
             Resolution r;
             return resolution.GetValue(x, y, u, kAssert) && x == 600 && y == 1200 && u == 3 &&
                    resolution.GetValue(r, kAssert) && r == Resolution(600, 1200, 3);
         }},
    };
    for (const RoundTrip& c : cases) {
        // Sampled again for each row, since the counter keeps growing over the table. A write must
        // raise it by exactly one, so a write that opens two changes fails as surely as one that
        // opens none.
        const int opened = services.opened;
        c.write();
        EXPECT_EQ(services.opened, opened + 1) << c.what;
        EXPECT_TRUE(c.readBack()) << c.what;
        ExpectReported(c.what);
    }
}

// The fallback is 0 where a range holds it, otherwise a lower bound. The range -5 to 10 gives 0,
// the ranges 3 to 10 and 20 to 30 give 3, and -10 to -2 gives -10 although -2 lies nearer to 0.
TEST_F(ScalarRefTest, AnIntegerWithoutDefaultFallsBackToItsSupportedRanges)
{
    Support(SettingIdentifier(), {kMediaOrderCount});
    IntegerFeatureRef copies(components, P({kMediaOrderCount}));
    struct Case {
        std::vector<RangeOfInteger> ranges;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {{RangeOfInteger(-5, 10)}, 0},
        {{RangeOfInteger(3, 10), RangeOfInteger(20, 30)}, 3},
        {{RangeOfInteger(-10, -2)}, -10},
    };
    for (const Case& c : cases) {
        // The new ranges must replace those of the previous pass: with -5 to 10 still in force,
        // the second case would give 0 and not 3.
        caps.AddListOfRangesCapability(P({kMediaOrderCount}), c.ranges, false);
        // 99 lies outside the ranges of the table, so a read that leaves the output untouched is
        // noticed.
        std::int32_t value = 99;
        EXPECT_FALSE(copies.GetDefaultValue(value, kAssert));
        EXPECT_EQ(value, c.expected);
        value = 99;
        EXPECT_FALSE(copies.GetValue(value, kAssert));  // absent: the default
        EXPECT_EQ(value, c.expected);
    }
}

// Neither a default nor support is set up here, so a read has no source to fall back on and must
// still overwrite the output.
TEST_F(ScalarRefTest, UnsupportedSettingsWithoutDefaultGiveTheNeutralValues)
{
    std::int32_t number = 99;
    EXPECT_FALSE(IntegerFeatureRef(components, P({kCopiesFeature})).GetDefaultValue(number, kAssert));
    EXPECT_EQ(number, 0);
    ValueId value(V(kTwoSided));
    OptionFeatureRef sides(components, P({kSides}));
    EXPECT_FALSE(sides.GetDefaultValue(value, kAssert));
    EXPECT_EQ(value.GetValueEnum(), VALUE_ENUM_UNSPECIFIED);
    // The caller owns the new attribute value. It is returned even without a default, marked as
    // not specified.
    const std::unique_ptr<AttributeValue> made = sides.GetDefaultAttributeValue(kAssert);
    EXPECT_FALSE(made->IsSpecified());
    // The cast is unchecked and relies on an option reference making an OptionValue.
    EXPECT_EQ(static_cast<const OptionValue&>(*made).GetValueIdValueStaticCast(), V(VALUE_ENUM_UNSPECIFIED));
}

TEST_F(ScalarRefTest, ASupportedOptionFallsBackToItsFirstSupportedValue)
{
    Support(SettingIdentifier(), {kSides});
    // The order of the list decides the result: two-sided comes first and is expected, although
    // one-sided is allowed as well.
    caps.AddOptionsCapability(P({kSides}), {V(kTwoSided), V(kOneSided)}, false);
    OptionFeatureRef sides(components, P({kSides}));
    ValueId value;
    EXPECT_FALSE(sides.GetDefaultValue(value, kAssert));
    EXPECT_EQ(value, V(kTwoSided));
    // The plain form never falls back to the capabilities.
    EXPECT_EQ(sides.GetDefaultValue(), V(VALUE_ENUM_UNSPECIFIED));
    // Unlike the plain form, the attribute form does use the capabilities, and it carries the
    // missing specification in the value itself.
    const std::unique_ptr<AttributeValue> made = sides.GetDefaultAttributeValue(kAssert);
    EXPECT_FALSE(made->IsSpecified());
    EXPECT_EQ(static_cast<const OptionValue&>(*made).GetValueIdValueStaticCast(), V(kTwoSided));
}

TEST_F(ScalarRefTest, AnUnspecifiedOptionReadsItsStoredValueButNotAsSpecified)
{
    // The default differs from the value written next, so a read that wrongly fell back to it
    // would give one-sided.
    Defaults().SetOptionValue(P({kSides}), V(kOneSided));
    OptionFeatureRef sides(components, P({kSides}));
    // Passing false stores the value without marking it as specified.
    sides.SetValue(V(kTwoSided), false);
    ValueId value;
    EXPECT_FALSE(sides.GetValue(value, kAssert));
    EXPECT_EQ(value, V(kTwoSided));
    // The plain form returns no flag, so it reports a stored but unspecified value as the
    // unspecified enum value.
    EXPECT_EQ(sides.GetValue(), V(VALUE_ENUM_UNSPECIFIED));
}

TEST_F(ScalarRefTest, AListDefaultGivesItsFirstItemSpecifiedOnlyWithTheList)
{
    // The list goes into the default settings as not specified, and its items are appended in the
    // order in which the reads see them.
    ListOfValues& list = settingstesting::List(Defaults().GetRootList(), kSides, false);
    settingstesting::Item(list, settingstesting::Option(V(kOneSided)));
    settingstesting::Item(list, settingstesting::Option(V(kTwoSided)));
    OptionFeatureRef sides(components, P({kSides}));
    ValueId value;
    EXPECT_FALSE(sides.GetDefaultValue(value, kAssert));
    EXPECT_EQ(value, V(kOneSided));
    // The plain default form gives the first item even though the list is not specified, whereas
    // the plain GetValue hides an unspecified value.
    EXPECT_EQ(sides.GetDefaultValue(), V(kOneSided));
    // The list is held by reference, so this changes the stored default and the next read through
    // the same reference sees it.
    list.SetIsSpecified(true);
    EXPECT_TRUE(sides.GetDefaultValue(value, kAssert));
    // A string reference takes no list default.
    CXString text("x");
    EXPECT_FALSE(StringFeatureRef(components, P({kFileName})).GetDefaultValue(text, kAssert));
}

TEST_F(ScalarRefTest, AStoredDefaultGivesItsValueAndItsState)
{
    Defaults().SetIntegerValue(P({kCopiesFeature}), 4);
    IntegerFeatureRef copies(components, P({kCopiesFeature}));
    std::int32_t value = 0;
    EXPECT_TRUE(copies.GetDefaultValue(value, kAssert));
    EXPECT_EQ(value, 4);
    Dimension length;
    // An integer reference can be read as a length, the number counting micrometres: the stored 4
    // becomes 4 micrometres.
    EXPECT_TRUE(copies.GetDefaultDimensionValue(length, kAssert));
    EXPECT_TRUE(SameLength(length, Um(4)));
    // A default that is itself specified does not make the setting specified, so the flag is false
    // here and true for the default read above.
    EXPECT_FALSE(copies.GetDimensionValue(length, kAssert));  // absent: the default, not specified
    EXPECT_TRUE(SameLength(length, Um(4)));
    // The conversion also works for writing: 7 micrometres are stored as the integer 7, which then
    // hides the default of 4.
    copies.SetDimensionValue(Um(7));
    EXPECT_TRUE(copies.GetValue(value, kAssert));
    EXPECT_EQ(value, 7);
}

// Tells a missing default from an unusable one: only the missing one lets the capabilities supply
// a value.
TEST_F(ScalarRefTest, ADefaultOfAnotherSyntaxIsNoDefaultAndSkipsTheCapabilities)
{
    Support(SettingIdentifier(), {kTrimWidth});
    caps.AddDimensionRangeCapability(P({kTrimWidth}), Um(100), Um(900));
    DimensionFeatureRef width(components, P({kTrimWidth}));
    Dimension value = Um(5);
    EXPECT_FALSE(width.GetDefaultValue(value, kAssert));
    EXPECT_TRUE(SameLength(value, Um(100)));  // no default: the lower bound

    // Puts a string where a length belongs. Its mere presence stops the fallback, so the next read
    // gives an empty Dimension and no longer the bound of 100 micrometres.
    Member(Defaults().GetRootList(), kTrimWidth, std::make_unique<StringValue>(CXString("wide")));
    EXPECT_FALSE(width.GetDefaultValue(value, kAssert));
    EXPECT_TRUE(SameLength(value, Dimension()));
}

TEST_F(ScalarRefTest, AResolutionWithoutDefaultOrListedResolutionsIsAllZero)
{
    Support(SettingIdentifier(), {kPrinterResolution});
    ResolutionFeatureRef resolution(components, P({kPrinterResolution}));
    // Started at 1, so that the zeros below must come from the read.
    std::int32_t x = 1, y = 1, units = 1;
    EXPECT_FALSE(resolution.GetDefaultValue(x, y, units, kAssert));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(units, 0);
    // With resolutions listed, the first one becomes the fallback. It is still not a specified
    // default, so the flag stays false.
    caps.AddResolutionsCapability(P({kPrinterResolution}), {Resolution(300, 300, 3), Resolution(600, 600, 3)}, false);
    Resolution first;
    EXPECT_FALSE(resolution.GetDefaultValue(first, kAssert));
    EXPECT_EQ(first, Resolution(300, 300, 3));
}

TEST_F(ScalarRefTest, ABytesSettingHoldingAStringReadsAsAbsent)
{
    // The setting exists but holds a string, so the bytes reference must pass over it and not
    // return its characters.
    Member(settings->GetRootList(), kChargeNumber, std::make_unique<StringValue>(CXString("1234")));
    ByteBuffer fallback;
    fallback.Append(reinterpret_cast<const std::uint8_t*>("\x09"), 1);
    Member(Defaults().GetRootList(), kChargeNumber, std::make_unique<BytesValue>(fallback));
    BytesFeatureRef bytes(components, P({kChargeNumber}));
    ByteBuffer value;
    EXPECT_FALSE(bytes.GetValue(value, kAssert));
    // The value is the default's single byte, which shows that the read went on to the defaults
    // after rejecting the string.
    EXPECT_TRUE(value == fallback);
}

TEST_F(ScalarRefTest, ADateTimeWithoutDefaultIsTheStartOfToday)
{
    DateTimeFeatureRef when(components, P({kDateTimeCompleted}));
    UtcTime value(2000, 1, 1, 12, 0, 0, 0);
    EXPECT_FALSE(when.GetDefaultValue(value, kAssert));
    std::tm local{};
    // The start of the day is meant in the current time zone, so both times are converted before
    // their fields are compared; the UTC hour need not be 0.
    value.GetTimeInCurrentTimeZone(local);
    std::tm today{};
    UtcTime().GetTimeInCurrentTimeZone(today);
    EXPECT_EQ(local.tm_hour, 0);
    EXPECT_EQ(local.tm_min, 0);
    EXPECT_EQ(local.tm_sec, 0);
    EXPECT_EQ(local.tm_yday, today.tm_yday);
}

TEST_F(ScalarRefTest, SettingAnOptionByNameCreatesTheValueOnceAndStoresIt)
{
    OptionFeatureRef mediaType(components, P({kMediaType}));
    // The returned id is what later reads must give back, so the name is registered and stored in
    // one call.
    const ValueId made = mediaType.SetValue(CXString("tkdv-test-letterhead"), true);
    ValueId stored;
    EXPECT_TRUE(mediaType.GetValue(stored, kAssert));
    EXPECT_EQ(stored, made);
    // A second call with the same name must find the existing id and not create another.
    EXPECT_EQ(mediaType.SetValue(CXString("tkdv-test-letterhead"), true), made);
    // A feature that takes no new names refuses an unknown one, writing nothing.
    const int opened = services.opened;
    const FeatureId pageSize = RunTimeFeature("tkdv-test-page-size", AttributeValue::AVTE_PAGESIZE);
    // The refusal comes as an exception, raised before a change is opened, as the unchanged
    // counter below shows.
    EXPECT_ANY_THROW(OptionFeatureRef(components, SettingIdentifier(pageSize)).SetValue(CXString("no-such"), true));
    EXPECT_EQ(services.opened, opened);
}

TEST_F(ScalarRefTest, RangeDefaultValuesPutTheirBoundsInOrder)
{
    Support(SettingIdentifier(), {kPassRange});
    // The bounds are given in reverse, 8 and then 4, and must be read as 4 to 8.
    caps.AddIntegerRangeCapability(P({kPassRange}), 8, 4);
    RangeFeatureRef range(components, P({kPassRange}));
    std::int32_t lo = 0, hi = 0;
    EXPECT_FALSE(range.GetDefaultValue(lo, hi, kAssert));
    EXPECT_EQ(lo, 4);
    EXPECT_EQ(hi, 8);
    // A stored default takes over from the capabilities and is ordered in the same way: 9 and 2
    // are read as 2 to 9, now with a true flag.
    Member(Defaults().GetRootList(), kPassRange, std::make_unique<RangeOfIntegerValue>(9, 2));
    EXPECT_TRUE(range.GetDefaultValue(lo, hi, kAssert));
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 9);
    const std::unique_ptr<AttributeValue> made = range.GetDefaultAttributeValue(kAssert);
    EXPECT_TRUE(made->IsSpecified());
    // The attribute form must hand out ordered bounds too, so the lower one is 2 and not the 9
    // stored first.
    EXPECT_EQ(static_cast<const RangeOfIntegerValue&>(*made).GetLowerBound(), 2);
}

TEST_F(ScalarRefTest, AnIntegerWithoutAnyRangeCapabilityFallsBackToZero)
{
    Support(SettingIdentifier(), {kCopiesFeature});
    IntegerFeatureRef copies(components, P({kCopiesFeature}));
    std::int32_t value = 5;
    EXPECT_FALSE(copies.GetDefaultValue(value, kAssert));
    EXPECT_EQ(value, 0);  // the whole 32-bit span holds 0
    // The reversed bounds are taken as 3 to 10. That range does not hold 0, so the fallback moves
    // from 0 to the lower bound 3.
    caps.AddIntegerRangeCapability(P({kCopiesFeature}), 10, 3);
    EXPECT_FALSE(copies.GetDefaultValue(value, kAssert));
    EXPECT_EQ(value, 3);
}

TEST_F(ScalarRefTest, CloneGivesAnEqualReferenceOfTheSameClass)
{
    const OptionFeatureRef sides(components, P({kSides}));
    const std::unique_ptr<FeatureRef> copy = sides.Clone();
    // Ends the test on failure, because the next check dereferences the copy. A null clone also
    // fails here, since the cast of a null pointer gives null.
    ASSERT_NE(dynamic_cast<OptionFeatureRef*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetFeatureIdWithContextRef(), sides.GetFeatureIdWithContextRef());
}

}  // namespace scalarfeatureref_test
