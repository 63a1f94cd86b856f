// The integer state object over a test host: the supported ranges cut down
// by restrictions and the request, and the integer picked from what is
// left; comparisons, with the job-level value of a special-page setting;
// whether a condition can still be met; and the narrowing of the supported
// range by capability constraints.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "constraintengine/integerfeatureinfo.h"
#include "constraintengine/tests/valuesettingtesting.h"
#include "datamodel/datamodeldll/tests/settingidtesting.h"

namespace integerfeatureinfo_test {

using namespace valuesettingtesting;
using settingidtesting::Id;
using settingidtesting::kNone;
using Ranges = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The two ends of the 32-bit range, used to show that narrowing does not wrap round: LESS_THAN
// kMin and GREATER_THAN kMax leave no range at all, and GREATER_THAN_OR_EQUAL_TO kMax leaves the
// one integer kMax.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The copies setting of a test host with the given supported ranges. Unless told otherwise its
// current value is 5 and it is not required, so the comparison cases below can be read against 5.
struct IntegerSetting : ValueSetting {
    explicit IntegerSetting(const Ranges& ranges, const TvkSharedPtr<AttributeValue>& current = Integer(5),
                            bool required = false)
        : ValueSetting(kCopies, current, required)
    {
        // The base constructor has already run, so the ranges reach the host after the setting was
        // made. The tests therefore rely on the state object reading its ranges when it first
        // needs them, and not while it is being created.
        fixture.host->integerRanges[kCopies] = ranges;
        // Null if the host made some other kind of state object for copies. The tests call through
        // this pointer without checking it.
        integer = dynamic_cast<IntegerFeatureInfo*>(info);
    }

    IntegerFeatureInfo* integer = nullptr;
};

// Writes the ranges in the order the list holds them, for example [6,10][0,4]. The order is part
// of what is tested, since it decides which range an integer is picked from.
std::string RangesText(const IntegerFeatureInfo::RangeList& ranges)
{
    std::string text;
    for (const RangeOfInteger& range : ranges) {
        text += "[" + std::to_string(range.GetLowerBound()) + "," + std::to_string(range.GetUpperBound()) + "]";
    }
    return text;
}

// The restrictions and the request cut the supported ranges down, and the pick comes from the
// first range left. Zero is taken if that range holds it, as for NOT_EQUAL_TO -5, which leaves -4
// and up in front. Otherwise these cases give the low bound, so -50 to -30 gives -50. Only where
// the range runs down to kMin is the upper bound picked: LESS_THAN -10 gives -11.
TEST(IntegerFeatureInfo, ARequestNarrowsTheRangesAndThePickPrefersZero)
{
    const struct {
        // For the supported ranges 0 to 5 and 8 to 30 with a request for 10 to 20, the first range
        // drops out and the second shrinks to 10 to 20, hence 10.
        Ranges supported;
        // Recorded first.
        std::vector<std::pair<tagComparisonEnum, std::int32_t>> restrictions;
        tagComparisonEnum comparison;
        TvkSharedPtr<AttributeValue> request;
        ValueBaseFeatureInfo::CandidateStateEnum result;
        // Stays at the -1 put in beforehand when the request leaves no supported integer, as for
        // EQUAL_TO 500 within 1 to 100.
        std::int32_t picked;
    } cases[] = {
        {{{1, 100}}, {}, EQUAL_TO, Integer(50), ValueBaseFeatureInfo::CANDIDATE_FREE, 50},
        {{{1, 100}}, {}, NOT_EQUAL_TO, Integer(1), ValueBaseFeatureInfo::CANDIDATE_FREE, 2},
        {{{kMin, kMax}}, {}, NOT_EQUAL_TO, Integer(5), ValueBaseFeatureInfo::CANDIDATE_FREE, 6},
        {{{kMin, kMax}}, {}, NOT_EQUAL_TO, Integer(-5), ValueBaseFeatureInfo::CANDIDATE_FREE, 0},
        {{{kMin, kMax}}, {}, LESS_THAN, Integer(-10), ValueBaseFeatureInfo::CANDIDATE_FREE, -11},
        {{{-50, -20}}, {}, LESS_THAN_OR_EQUAL_TO, Integer(-30), ValueBaseFeatureInfo::CANDIDATE_FREE, -50},
        {{{0, 5}, {8, 30}}, {}, EQUAL_TO, IntegerRange(10, 20), ValueBaseFeatureInfo::CANDIDATE_FREE, 10},
        {{{0, 100}}, {}, NOT_EQUAL_TO, IntegerRange(10, 20), ValueBaseFeatureInfo::CANDIDATE_FREE, 21},
        {{{0, 100}},
         {{NOT_EQUAL_TO, 0}, {NOT_EQUAL_TO, 1}, {NOT_EQUAL_TO, 2}},
         GREATER_THAN_OR_EQUAL_TO,
         Integer(0),
         ValueBaseFeatureInfo::CANDIDATE_FREE,
         3},
        // A restriction to 10: the request alone gives 20, which breaks it.
        {{{0, 100}}, {{EQUAL_TO, 10}}, EQUAL_TO, Integer(20), ValueBaseFeatureInfo::CANDIDATE_RESTRICTED, 20},
        {{{1, 100}}, {}, EQUAL_TO, Integer(500), ValueBaseFeatureInfo::CANDIDATE_UNUSABLE, -1},
        {{{1, 100}}, {}, GREATER_THAN, Integer(100), ValueBaseFeatureInfo::CANDIDATE_UNUSABLE, -1},
    };
    // A new setting for each case, so that the restrictions recorded for one do not narrow the
    // ranges of the next.
    for (const auto& c : cases) {
        IntegerSetting setting(c.supported);
        for (const auto& [comparison, value] : c.restrictions) {
            // The restrictions add up. Ruling out 0, 1 and 2 in turn moves the low bound from 0 to
            // 3, which is what the request for 0 or more then gets.
            setting.Restrict(comparison, Integer(value), {1, 3, 5, 9});
        }
        // No supported range in the table holds -1 as its expected pick, so finding it afterwards
        // shows that the call put no integer of its own there.
        TvkSharedPtr<AttributeValue> out = Integer(-1);
        const std::string what = std::to_string(c.comparison) + " " + c.request->GetDumpDisplayString(false).ToUtf8();
        EXPECT_EQ(setting.integer->ChooseAlternativeValue(c.request, c.comparison, ConditionOptions(), out, true),
                  c.result)
            << what;
        // Checked with ASSERT because the next line dereferences the result.
        ASSERT_TRUE(out) << what;
        EXPECT_TRUE(out->IsEqual(IntegerValue(c.picked))) << what << ": " << out->GetDumpDisplayString(false).ToUtf8();
    }
}

// Taking an integer or a range out of the middle leaves two parts, and the upper one is put in
// front. That is why NOT_EQUAL_TO 5 leads to a pick of 6 and not 4. An unspecified value empties
// the list for EQUAL_TO and changes nothing for NOT_EQUAL_TO, and EQUAL_TO_INVERSE_OF leaves the
// list as it was.
TEST(IntegerFeatureInfo, SplitRangesGoToTheFrontOrBeforeTheSplitOne)
{
    const struct {
        tagComparisonEnum comparison;
        TvkSharedPtr<AttributeValue> value;
        std::string expected;
    } cases[] = {
        {NOT_EQUAL_TO, Integer(5), "[6,2147483647][-2147483648,4]"},
        {NOT_EQUAL_TO, IntegerRange(10, 20), "[21,2147483647][-2147483648,9]"},
        {LESS_THAN, Integer(kMin), ""},
        {GREATER_THAN, Integer(kMax), ""},
        {GREATER_THAN_OR_EQUAL_TO, Integer(kMax), "[2147483647,2147483647]"},
        {EQUAL_TO, Unspecified(), ""},
        {NOT_EQUAL_TO, Unspecified(), "[-2147483648,2147483647]"},
        {EQUAL_TO_INVERSE_OF, Integer(5), "[-2147483648,2147483647]"},
    };
    for (const auto& c : cases) {
        // NarrowRanges changes the list it is given, so each case needs a full range of its own.
        IntegerFeatureInfo::RangeList ranges{RangeOfInteger(kMin, kMax)};
        IntegerFeatureInfo::NarrowRanges(ranges, c.comparison, c.value);
        EXPECT_EQ(RangesText(ranges), c.expected)
            << c.comparison << " " << c.value->GetDumpDisplayString(false).ToUtf8();
    }
    // Two splits: the new upper parts go to the front, in turn.
    IntegerFeatureInfo::RangeList ranges{RangeOfInteger(0, 10), RangeOfInteger(20, 30)};
    // This gives [6,10][0,4][20,30]. The second call then splits the last range, and its upper
    // part 26 to 30 goes in front of the whole list, not beside 20 to 24.
    IntegerFeatureInfo::NarrowRanges(ranges, NOT_EQUAL_TO, Integer(5));
    IntegerFeatureInfo::NarrowRanges(ranges, NOT_EQUAL_TO, Integer(25));
    EXPECT_EQ(RangesText(ranges), "[26,30][6,10][0,4][20,24]");
}

// The current value is 5. With a range, EQUAL_TO means lying inside it, so 5 equals 1 to 9. The
// inverse comparisons change the sign of the given value first: 5 is the inverse of -5. CONTAINS
// has no meaning for an integer and holds, even for 99.
TEST(IntegerFeatureInfo, Comparisons)
{
    const ConditionOptions none;
    // With 0 to 100 supported the current value can still change, so the results that hold are
    // VCR_TRUE and not VCR_TRUE_FIXED.
    IntegerSetting setting({{0, 100}});
    const struct {
        tagComparisonEnum comparison;
        TvkSharedPtr<AttributeValue> value;
        FeatureInfo::ValueConditionResultEnum result;
    } cases[] = {
        {EQUAL_TO, Integer(5), FeatureInfo::VCR_TRUE},
        {NOT_EQUAL_TO, Integer(5), FeatureInfo::VCR_FALSE},
        {LESS_THAN, Integer(6), FeatureInfo::VCR_TRUE},
        {GREATER_THAN_OR_EQUAL_TO, Integer(6), FeatureInfo::VCR_FALSE},
        {EQUAL_TO_INVERSE_OF, Integer(-5), FeatureInfo::VCR_TRUE},
        {NOT_EQUAL_TO_INVERSE_OF, Integer(-5), FeatureInfo::VCR_FALSE},
        {EQUAL_TO, IntegerRange(1, 9), FeatureInfo::VCR_TRUE},
        {NOT_EQUAL_TO, IntegerRange(1, 9), FeatureInfo::VCR_FALSE},
        // Other comparisons with a range always hold.
        {GREATER_THAN, IntegerRange(50, 60), FeatureInfo::VCR_TRUE},
        {CONTAINS, Integer(99), FeatureInfo::VCR_TRUE},
        {EQUAL_TO, Unspecified(), FeatureInfo::VCR_FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setting.shared->EvaluateValueCondition(c.comparison, c.value, none), c.result)
            << c.comparison << " " << c.value->GetDumpDisplayString(false).ToUtf8();
    }
    // A single supported integer: what holds holds for good.
    IntegerSetting single({{5, 5}});
    EXPECT_EQ(single.shared->EvaluateValueCondition(LESS_THAN_OR_EQUAL_TO, Integer(5), none),
              FeatureInfo::VCR_TRUE_FIXED);
}

// The page setting has no value of its own and is tied to copies as its base. An EQUAL_TO that
// holds only through the inherited 4 gets a result of its own, so that a caller can tell it from
// one met by the setting itself.
TEST(IntegerFeatureInfo, ASpecialPageSettingComparesTheJobLevelValueItInherits)
{
    EngineWithTestHost env;
    TestEngineHost& host = *env.host;
    const SettingIdentifier page = Id({{197, kNone}, {43, kNone}});
    // Only the base gets a value. If the page setting had one as well, the checks below would no
    // longer show inheritance.
    host.values[kCopies] = std::make_shared<IntegerValue>(4);
    host.bases[page] = kCopies;
    const TvkSharedPtr<FeatureInfo> inheriting = host.GetFeatureInfo(page, true);
    // Without a base state object there would be no job-level value to compare, so the test stops
    // here.
    ASSERT_TRUE(inheriting && inheriting->GetBaseFeatureInfo());
    const ConditionOptions none;
    EXPECT_EQ(inheriting->EvaluateValueCondition(EQUAL_TO, Integer(4), none), FeatureInfo::VCR_TRUE_BY_JOB_LEVEL_VALUE);
    EXPECT_EQ(inheriting->EvaluateValueCondition(EQUAL_TO, Integer(5), none), FeatureInfo::VCR_FALSE);
    // The ordering comparisons never answer by the job-level value.
    EXPECT_EQ(inheriting->EvaluateValueCondition(LESS_THAN, Integer(9), none), FeatureInfo::VCR_TRUE);
    // Told to use its own unspecified value, it does not inherit.
    const ConditionOptions own(ConditionOptions::USE_UNSPECIFIED);
    EXPECT_EQ(inheriting->EvaluateValueCondition(EQUAL_TO, Integer(4), own), FeatureInfo::VCR_FALSE);
}

// A range counts as supported as soon as it overlaps a supported one. A condition can be met if
// some supported integer, or the unspecified value where the setting is not required, would meet
// it.
TEST(IntegerFeatureInfo, WhatCanBeSupportedAndSatisfied)
{
    const ConditionOptions none;
    {
        // Nothing known of the ranges: no specified value is supported,
        // while any condition may still be met.
        IntegerSetting setting({});
        EXPECT_FALSE(setting.shared->IsValueSupported(Integer(5)));
        EXPECT_TRUE(setting.shared->IsValueSupported(Unspecified()));
        EXPECT_TRUE(setting.shared->CanConditionBeSatisfied(EQUAL_TO, Integer(5), none));
    }
    {
        // The gap from 11 to 19 drives these cases: 15 and 12 to 18 fall wholly into it, while 8
        // to 12 still touches 1 to 10. As the setting is required, the unspecified value is no way
        // out.
        IntegerSetting setting({{1, 10}, {20, 30}}, Integer(5), true);
        EXPECT_TRUE(setting.shared->IsValueSupported(Integer(25)));
        EXPECT_FALSE(setting.shared->IsValueSupported(Integer(15)));
        EXPECT_TRUE(setting.shared->IsValueSupported(IntegerRange(8, 12)));
        EXPECT_FALSE(setting.shared->IsValueSupported(IntegerRange(12, 18)));
        EXPECT_FALSE(setting.shared->IsValueSupported(Unspecified()));
        EXPECT_FALSE(setting.shared->CanConditionBeSatisfied(EQUAL_TO, Integer(15), none));
        EXPECT_FALSE(setting.shared->CanConditionBeSatisfied(EQUAL_TO, Unspecified(), none));
        EXPECT_TRUE(setting.shared->CanConditionBeSatisfied(NOT_EQUAL_TO, Unspecified(), none));
        // 12 to 22 starts in the gap but reaches 20 to 22 of the second range.
        EXPECT_TRUE(setting.shared->CanConditionBeSatisfied(EQUAL_TO, IntegerRange(12, 22), none));
        // 0 to 40 covers both supported ranges, so no integer is left that differs from it. An
        // ordering comparison with a range cannot be met either, although evaluating one on the
        // current value holds.
        EXPECT_FALSE(setting.shared->CanConditionBeSatisfied(NOT_EQUAL_TO, IntegerRange(0, 40), none));
        EXPECT_FALSE(setting.shared->CanConditionBeSatisfied(LESS_THAN, IntegerRange(0, 40), none));
        // The bounds are taken exactly: nothing supported is below 1 or above 30, but 1 itself
        // meets LESS_THAN_OR_EQUAL_TO.
        EXPECT_FALSE(setting.shared->CanConditionBeSatisfied(LESS_THAN, Integer(1), none));
        EXPECT_TRUE(setting.shared->CanConditionBeSatisfied(LESS_THAN_OR_EQUAL_TO, Integer(1), none));
        EXPECT_FALSE(setting.shared->CanConditionBeSatisfied(GREATER_THAN, Integer(30), none));
    }
    {
        // A required setting whose only integer is ruled out.
        IntegerSetting setting({{7, 7}}, Integer(7), true);
        EXPECT_FALSE(setting.shared->CanConditionBeSatisfied(NOT_EQUAL_TO, Integer(7), none));
        EXPECT_TRUE(setting.shared->CanConditionBeSatisfied(NOT_EQUAL_TO, Integer(8), none));
    }
    {
        // The low bound counts at most 1000000.
        IntegerSetting setting({{2000000, 3000000}});
        // The low bound of 2000000 is taken as 1000000, which is below 1500000, so the condition
        // passes. It is not below 1000000, so the next one fails.
        EXPECT_TRUE(setting.shared->CanConditionBeSatisfied(LESS_THAN, Integer(1500000), none));
        EXPECT_FALSE(setting.shared->CanConditionBeSatisfied(LESS_THAN, Integer(1000000), none));
    }
}

// The host is told a new range only if what is left is one unbroken range that differs from 0 to
// 100. EQUAL_TO 10 to 200 is cut to 10 to 100, and NOT_EQUAL_TO -5 to 10 leaves 11 to 100. Taking
// out 50 or 10 to 20 would split the range, so nothing is changed. Values outside the range and
// ordering comparisons change nothing either.
TEST(IntegerFeatureInfo, ACapabilityConstraintNarrowsTheSupportedRange)
{
    const std::string path = Render(kCopies);
    const struct {
        tagComparisonEnum comparison;
        TvkSharedPtr<AttributeValue> value;
        // The whole log of the host is compared, so an empty one means that the constraint changed
        // nothing at all.
        Log expected;
    } cases[] = {
        {EQUAL_TO, Integer(50), {"integer range " + path + " 50 50"}},
        {EQUAL_TO, Integer(500), {}},
        {EQUAL_TO, IntegerRange(10, 200), {"integer range " + path + " 10 100"}},
        {EQUAL_TO, IntegerRange(-10, 200), {}},
        {EQUAL_TO, IntegerRange(200, 300), {}},
        {NOT_EQUAL_TO, Integer(0), {"integer range " + path + " 1 100"}},
        {NOT_EQUAL_TO, Integer(100), {"integer range " + path + " 0 99"}},
        {NOT_EQUAL_TO, Integer(50), {}},
        {NOT_EQUAL_TO, IntegerRange(-5, 10), {"integer range " + path + " 11 100"}},
        {NOT_EQUAL_TO, IntegerRange(90, 200), {"integer range " + path + " 0 89"}},
        {NOT_EQUAL_TO, IntegerRange(10, 20), {}},
        {EQUAL_TO, Unspecified(), {"remove capability " + path}},
        {NOT_EQUAL_TO, Unspecified(), {"require " + path}},
        {LESS_THAN, Integer(50), {}},
    };
    for (const auto& c : cases) {
        IntegerSetting setting({{0, 100}});
        ConstraintMkII& constraint = setting.Constraint({1});
        setting.shared->RestrictValueCapability(c.comparison, c.value, ConditionOptions(), &constraint);
        EXPECT_EQ(setting.fixture.host->log, c.expected)
            << c.comparison << " " << c.value->GetDumpDisplayString(false).ToUtf8();
    }
    // The same EQUAL_TO 50 that narrows the range to 50 in the first case. Here the option on the
    // constraint keeps the capability as it is.
    IntegerSetting prevented({{0, 100}});
    ConstraintMkII& keep = prevented.Constraint({1}, Options(Options::CRE_PREVENT_CAPABILITY_REMOVAL));
    prevented.shared->RestrictValueCapability(EQUAL_TO, Integer(50), ConditionOptions(), &keep);
    EXPECT_TRUE(prevented.fixture.host->log.empty());
}

// Each condition fails for the current 150, so a new integer must be written. LESS_THAN 100 leaves
// 1 to 99 and gives 1; NOT_EQUAL_TO 150 leaves 151 to 999 in front of 1 to 149 and gives 151.
TEST(IntegerFeatureInfo, ARestrictedSettingIsRectifiedToTheAllowedIntegerNearestZero)
{
    const struct {
        tagComparisonEnum comparison;
        TvkSharedPtr<AttributeValue> value;
        std::int32_t written;
    } cases[] = {
        {GREATER_THAN_OR_EQUAL_TO, Integer(200), 200},
        {LESS_THAN, Integer(100), 1},
        {NOT_EQUAL_TO, Integer(150), 151},  // the part above goes first
        // A range asked for directly: its low bound.
        {EQUAL_TO, IntegerRange(20, 99), 20},
    };
    for (const auto& c : cases) {
        // copies is 150 of 1 to 999, and may not be unspecified.
        IntegerSetting setting({{1, 999}}, Integer(150), true);
        FeaturePriority blocking;
        EXPECT_TRUE(setting.Rectify(CS_TRUE, c.comparison, c.value, false, blocking));
        // Exactly one write is expected, with nothing tried and taken back before it.
        EXPECT_EQ(setting.Writes(), Log{Written(kCopies, Integer(c.written))}) << c.comparison;
        // Evaluated again on the same state object, to show that it answers by the integer just
        // written and not by the 150 it started with.
        EXPECT_EQ(setting.shared->EvaluateValueCondition(c.comparison, c.value, ConditionOptions()),
                  FeatureInfo::VCR_TRUE)
            << c.comparison;
    }
}

}  // namespace integerfeatureinfo_test
