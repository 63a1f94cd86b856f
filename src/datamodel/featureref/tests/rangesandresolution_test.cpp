// The range, resolution and option-state values handed to clients.
#include <gtest/gtest.h>

#include <string>

#include "datamodel/featureref/optionwithstate.h"
#include "datamodel/featureref/rangeofdimension.h"
#include "datamodel/featureref/rangeofinteger.h"
#include "datamodel/featureref/resolution.h"
#include "toolbelt/exceptions.h"

namespace rangesandresolution_test {

using namespace DataModelIds;

Dimension Mm(double value) { return Dimension(value, DU_MILLIMETRES); }
Dimension Um(double value) { return Dimension(value, DU_MICROMETRES); }
RangeOfDimension MmRange(double lower, double upper) { return RangeOfDimension(Mm(lower), Mm(upper)); }

std::string Text(const CXString& text) { return text.ToUtf8(); }

// Renders both bounds in micrometres so that tests compare text without floating-point equality:
// 10 to 50 mm gives "10000..50000", and fractions such as 20000.4 stay visible.
std::string Bounds(const RangeOfDimension& range)
{
    return Text(range.GetLowerBound().GetStringValue(DU_MICROMETRES, 3, 0.5, true, false)) + ".." +
           Text(range.GetUpperBound().GetStringValue(DU_MICROMETRES, 3, 0.5, true, false));
}

TEST(RangeOfInteger, BoundsAreOrderedByEveryConstructorAndSetValue)
{
    // Given as 10 and 2, held as 2 and 10. Callers may pass the bounds either way round and can
    // rely on lower not exceeding upper.
    const RangeOfInteger swapped(10, 2);
    EXPECT_EQ(swapped.GetLowerBound(), 2);
    EXPECT_EQ(swapped.GetUpperBound(), 10);

    RangeOfInteger range;
    EXPECT_EQ(range.GetLowerBound(), 0);
    EXPECT_EQ(range.GetUpperBound(), 0);
    // A later SetValue orders its arguments too, so the rule holds for the life of the object.
    range.SetValue(7, -1);
    EXPECT_EQ(range.GetLowerBound(), -1);
    EXPECT_EQ(range.GetUpperBound(), 7);

    RangeOfInteger copy(range);
    EXPECT_EQ(copy, range);
    copy = swapped;
    EXPECT_EQ(copy, RangeOfInteger(2, 10));
}

TEST(RangeOfInteger, CompareTellsHowTheAskedRangeLiesAgainstTheOther)
{
    // The answer describes this range as seen from the argument: against 1..6 the range 2..5 lies
    // inside, and against 3..4 it contains the other. Swapping the two ranges swaps those answers.
    const RangeOfInteger a(2, 5);
    const struct {
        int lower, upper;
        RangeCompareEnum expected;
    } cases[] = {
        {2, 5, RANGE_COMPARE_EQUAL},
        {1, 6, RANGE_COMPARE_INSIDE},
        {3, 4, RANGE_COMPARE_CONTAINS},
        {3, 9, RANGE_COMPARE_STARTS_AND_ENDS_BELOW},
        {0, 4, RANGE_COMPARE_STARTS_AND_ENDS_ABOVE},
        // Equal lower bounds count as at or below.
        {2, 9, RANGE_COMPARE_STARTS_AND_ENDS_BELOW},
        {2, 3, RANGE_COMPARE_CONTAINS},
        {1, 5, RANGE_COMPARE_INSIDE},
        // Without a common part the bounds' order still answers.
        {7, 9, RANGE_COMPARE_STARTS_AND_ENDS_BELOW},
        {-4, 0, RANGE_COMPARE_STARTS_AND_ENDS_ABOVE},
    };
    for (const auto& c : cases) {
        // The bounds go into the message because all cases share this check.
        EXPECT_EQ(a.Compare(RangeOfInteger(c.lower, c.upper)), c.expected) << c.lower << ".." << c.upper;
    }
}

TEST(RangeOfInteger, InclusiveMembershipOrderAndDump)
{
    // Both ends belong to the range, so the first values outside are -4 and 13.
    const RangeOfInteger range(-3, 12);
    EXPECT_TRUE(range.IsInRange(-3));
    EXPECT_TRUE(range.IsInRange(12));
    EXPECT_FALSE(range.IsInRange(-4));
    EXPECT_FALSE(range.IsInRange(13));
    EXPECT_EQ(Text(range.GetDumpDisplayString(false)), "(-3, 12)");
    // The flag makes no difference to the text of an integer range.
    EXPECT_EQ(Text(range.GetDumpDisplayString(true)), "(-3, 12)");

    // The lower bound decides first: 1..9 comes before 2..3 although it ends later. The upper
    // bound counts when the lower ones are equal.
    EXPECT_TRUE(RangeOfInteger(1, 9) < RangeOfInteger(2, 3));
    EXPECT_TRUE(RangeOfInteger(1, 5) < RangeOfInteger(1, 6));
    EXPECT_FALSE(RangeOfInteger(1, 6) < RangeOfInteger(1, 5));
    // A range is not less than itself, which sorted containers rely on.
    EXPECT_FALSE(RangeOfInteger(1, 5) < RangeOfInteger(1, 5));
}

TEST(RangeOfDimension, BoundsAreOrderedByEveryConstructorAndSetValue)
{
    // A range built without bounds runs from zero to zero; there is no separate empty state.
    EXPECT_EQ(Bounds(RangeOfDimension()), "0..0");
    EXPECT_EQ(Bounds(MmRange(50, 10)), "10000..50000");

    RangeOfDimension range;
    range.SetValue(Mm(7), Mm(-1));
    EXPECT_EQ(Bounds(range), "-1000..7000");

    RangeOfDimension copy(range);
    EXPECT_EQ(Bounds(copy), "-1000..7000");
    copy = MmRange(1, 2);
    EXPECT_EQ(Bounds(copy), "1000..2000");
}

TEST(RangeOfDimension, CompareTellsHowTheAskedRangeLiesAgainstTheOther)
{
    // As with integers, the answer is about this range, 20 to 50 mm, against the one passed in.
    // The difference is in ranges without a common part, which get an answer of their own here.
    const RangeOfDimension a = MmRange(20, 50);
    const struct {
        double lower, upper;
        RangeCompareEnum expected;
    } cases[] = {
        {20, 50, RANGE_COMPARE_EQUAL},
        {10, 60, RANGE_COMPARE_INSIDE},
        {10, 50, RANGE_COMPARE_INSIDE},
        {30, 40, RANGE_COMPARE_CONTAINS},
        {20, 40, RANGE_COMPARE_CONTAINS},
        {30, 50, RANGE_COMPARE_CONTAINS},
        {30, 90, RANGE_COMPARE_STARTS_AND_ENDS_BELOW},
        {20, 90, RANGE_COMPARE_STARTS_AND_ENDS_BELOW},
        {10, 40, RANGE_COMPARE_STARTS_AND_ENDS_ABOVE},
        // Touching ranges share their end point.
        {50, 80, RANGE_COMPARE_STARTS_AND_ENDS_BELOW},
        {5, 20, RANGE_COMPARE_STARTS_AND_ENDS_ABOVE},
        // No common part, on either side.
        {60, 80, RANGE_COMPARE_NO_OVERLAP},
        {1, 19, RANGE_COMPARE_NO_OVERLAP},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a.Compare(MmRange(c.lower, c.upper)), c.expected) << c.lower << ".." << c.upper;
    }
}

TEST(RangeOfDimension, BoundsWithinHalfAMicrometreCountAsEqual)
{
    const RangeOfDimension a(Um(20000), Um(50000));
    // Each bound is 0.4 micrometres off, within the tolerance, so both equality and Compare treat
    // the ranges as the same.
    const RangeOfDimension near(Um(20000.4), Um(49999.6));
    EXPECT_TRUE(a == near);
    EXPECT_EQ(a.Compare(near), RANGE_COMPARE_EQUAL);
    // Order: equivalent lower bounds leave it to the upper ones.
    EXPECT_FALSE(a < near);
    // The lower bounds 20000.4 and 20000 count as equal, so the upper ones decide, and 30000 comes
    // before 50000. Comparing the lower bounds exactly would reverse the result.
    EXPECT_TRUE(RangeOfDimension(Um(20000.4), Um(30000)) < a);
    EXPECT_FALSE(a < RangeOfDimension(Um(20000.4), Um(30000)));
    // Here the lower bounds are a full micrometre apart, so they decide and the larger upper bound
    // of 90000 plays no part.
    EXPECT_TRUE(RangeOfDimension(Um(19999), Um(90000)) < a);

    // Beyond the half micrometre they differ.
    const RangeOfDimension apart(Um(20000.6), Um(50000));
    EXPECT_FALSE(a == apart);
    // At 0.6 micrometres the lower bounds are distinct. The other range starts later and ends at
    // the same place, so it is contained.
    EXPECT_EQ(a.Compare(apart), RANGE_COMPARE_CONTAINS);

    // The tolerance widens membership at both ends: 19999.6 is 0.4 below the start and still in,
    // while 19999.4 is 0.6 below and out.
    EXPECT_TRUE(a.IsInRange(Um(19999.6)));
    EXPECT_TRUE(a.IsInRange(Um(50000.4)));
    EXPECT_FALSE(a.IsInRange(Um(19999.4)));
    EXPECT_FALSE(a.IsInRange(Um(50000.6)));
    // A range that ends within half a micrometre of another's start touches it.
    EXPECT_EQ(RangeOfDimension(Um(10000), Um(19999.6)).Compare(a), RANGE_COMPARE_STARTS_AND_ENDS_BELOW);
}

TEST(RangeOfDimension, MembershipIsInclusiveAtBothEnds)
{
    const RangeOfDimension range = MmRange(10, 20);
    EXPECT_TRUE(range.IsInRange(Mm(10)));
    EXPECT_TRUE(range.IsInRange(Mm(20)));
    EXPECT_TRUE(range.IsInRange(Mm(15)));
    // 9.99 mm is 10 micrometres short of the start, far more than the half-micrometre tolerance
    // can bridge.
    EXPECT_FALSE(range.IsInRange(Mm(9.99)));
    EXPECT_FALSE(range.IsInRange(Mm(20.01)));
}

TEST(RangeOfDimension, IntersectKeepsTheCommonPartOnly)
{
    // Takes the larger lower bound, 30, and the smaller upper bound, 50. Each overlapping pair is
    // tried both ways round to show that the order of the operands does not matter.
    EXPECT_EQ(Bounds(MmRange(10, 50).Intersect(MmRange(30, 80))), "30000..50000");
    EXPECT_EQ(Bounds(MmRange(30, 80).Intersect(MmRange(10, 50))), "30000..50000");
    EXPECT_EQ(Bounds(MmRange(10, 50).Intersect(MmRange(20, 30))), "20000..30000");
    EXPECT_EQ(Bounds(MmRange(20, 30).Intersect(MmRange(10, 50))), "20000..30000");
    // Ranges that share one end point meet in a range of zero length at that point.
    EXPECT_EQ(Bounds(MmRange(10, 20).Intersect(MmRange(20, 30))), "20000..20000");

    // Disjoint ranges give no range, never the gap between them.
    for (const auto& [a, b] : {std::pair{MmRange(10, 20), MmRange(30, 40)}, std::pair{MmRange(30, 40), MmRange(10, 20)}}) {
        EXPECT_EQ(a.Compare(b), RANGE_COMPARE_NO_OVERLAP);
        // The result has the bounds of a default-built range, which a real range at zero would
        // have as well, so a caller who must know whether the ranges overlap should ask Compare.
        EXPECT_EQ(Bounds(a.Intersect(b)), "0..0");
    }

    // Ranges touching within half a micrometre cross; the result stays ordered.
    const RangeOfDimension crossing = RangeOfDimension(Um(10000), Um(20000)).Intersect(
        RangeOfDimension(Um(20000.4), Um(30000)));
    // The larger lower bound is 20000.4 and the smaller upper bound is 20000. Taken as they are,
    // they would be the wrong way round, so they come out ordered.
    EXPECT_EQ(Bounds(crossing), "20000..20000.4");
}

TEST(RangeOfDimension, DumpShowsTheBoundsOwnDumpTexts)
{
    const RangeOfDimension range = MmRange(10, 20);
    // Built from the dump text of the dimensions themselves, so a change in how a dimension prints
    // does not break this test; the brackets and the comma are what it pins down.
    const std::string expected =
        "(" + Text(Mm(10).GetDumpDisplayString(false)) + ", " + Text(Mm(20).GetDumpDisplayString(false)) + ")";
    EXPECT_EQ(Text(range.GetDumpDisplayString(false)), expected);
    EXPECT_EQ(Text(range.GetDumpDisplayString(true)), expected);
}

TEST(Resolution, FieldsOrderAndDump)
{
    const Resolution none;
    EXPECT_EQ(none.GetCrossFeedValue(), 0);
    EXPECT_EQ(none.GetFeedValue(), 0);
    // Unit 3 is what a default-built resolution carries, and the dump below shows it as UNITS_DPI.
    EXPECT_EQ(none.GetUnits(), 3);

    const Resolution dpcm(600, 300, 4);
    EXPECT_EQ(dpcm.GetCrossFeedValue(), 600);
    EXPECT_EQ(dpcm.GetFeedValue(), 300);
    EXPECT_EQ(dpcm.GetUnits(), 4);
    EXPECT_EQ(Text(Resolution(600, 600, 4).GetDumpDisplayString(false)),
              "Resolution Values: Cross Feed=600, Feed Direction=600, units=UNITS_DPCM");
    // A negative feed value is kept and printed with its sign.
    EXPECT_EQ(Text(Resolution(1200, -600, 3).GetDumpDisplayString(true)),
              "Resolution Values: Cross Feed=1200, Feed Direction=-600, units=UNITS_DPI");
    // A unit number without a name leaves the text after "units=" empty and does not throw.
    EXPECT_EQ(Text(Resolution(600, 600, 7).GetDumpDisplayString(false)),
              "Resolution Values: Cross Feed=600, Feed Direction=600, units=");

    EXPECT_TRUE(Resolution(600, 600, 3) == Resolution(600, 600, 3));
    EXPECT_FALSE(Resolution(600, 600, 3) == Resolution(600, 600, 4));
    // The fields are compared in the order cross feed, feed, units. 300 against 600 settles this
    // pair even though the later fields of the first are larger; the next two checks move on to
    // the feed and then to the units.
    EXPECT_TRUE(Resolution(300, 1200, 4) < Resolution(600, 300, 3));
    EXPECT_TRUE(Resolution(600, 300, 4) < Resolution(600, 600, 3));
    EXPECT_TRUE(Resolution(600, 600, 3) < Resolution(600, 600, 4));
    EXPECT_FALSE(Resolution(600, 600, 4) < Resolution(600, 600, 4));

    Resolution assigned;
    assigned = dpcm;
    EXPECT_EQ(assigned, dpcm);
}

// Compares the state getter by getter. The checks are non-fatal, so one run reports every part
// that differs.
void ExpectSameState(const InterpretedState& a, const InterpretedState& b)
{
    EXPECT_EQ(a.IsDisabled(), b.IsDisabled());
    EXPECT_EQ(a.IsCleared(), b.IsCleared());
    EXPECT_EQ(a.IsHidden(), b.IsHidden());
    EXPECT_EQ(a.GetInfoBtnMsg(), b.GetInfoBtnMsg());
    EXPECT_EQ(a.GetCbrBtnMsg(), b.GetCbrBtnMsg());
    EXPECT_EQ(a.GetMaxConstrainingFeatPriority(), b.GetMaxConstrainingFeatPriority());
}

TEST(OptionWithState, CopiesCarryTheValueAndEveryPartOfTheState)
{
    // Has texts and a priority of 42, all different from the neutral state used below, so a part
    // lost in copying would show up.
    const InterpretedState constrained(true, true, false, "Needs a duplex unit", "Restricted by the administrator", 42);
    const OptionWithState twoSided(ValueId(static_cast<tagValueEnum>(5421)), constrained);
    EXPECT_EQ(twoSided.GetValueId(), ValueId(static_cast<tagValueEnum>(5421)));
    ExpectSameState(twoSided.GetInterpretedState(), constrained);

    const OptionWithState copy(twoSided);
    EXPECT_EQ(copy.GetValueId(), twoSided.GetValueId());
    ExpectSameState(copy.GetInterpretedState(), constrained);

    const InterpretedState neutral(false, "", "");
    // The short constructor fills in a priority of 10000000, so an assignment that skipped this
    // part would leave that number in place of 42.
    EXPECT_EQ(neutral.GetMaxConstrainingFeatPriority(), 10000000);
    // Starts with a different value and state, so the checks after the assignment cannot pass on
    // what was there before.
    OptionWithState assigned(ValueId(static_cast<tagValueEnum>(5420)), neutral);
    assigned = twoSided;
    EXPECT_EQ(assigned.GetValueId(), twoSided.GetValueId());
    ExpectSameState(assigned.GetInterpretedState(), constrained);
}

TEST(OptionWithState, DisplayStringIsTheValuesEntryInThisThreadsDictionary)
{
    const InterpretedState neutral(false, "", "");
    const OptionWithState oneSided(ValueId(static_cast<tagValueEnum>(5420)), neutral);
    EXPECT_EQ(Text(oneSided.GetOptionDisplayString()), "one-sided");

    // Changes the text through a separate id with the same number. The option built earlier then
    // shows the new text, so the option looks it up at each call and holds no copy.
    ValueId(static_cast<tagValueEnum>(5420)).ChangeAssociatedDisplayString("Print on one side");
    EXPECT_EQ(Text(oneSided.GetOptionDisplayString()), "Print on one side");

    // Building an option with a value that has no entry succeeds; the failure comes when its text
    // is asked for.
    const OptionWithState unknown(ValueId(static_cast<tagValueEnum>(99999)), neutral);
    EXPECT_THROW(unknown.GetOptionDisplayString(), ExceptionUnknownKeyRequest);
}

}  // namespace rangesandresolution_test
