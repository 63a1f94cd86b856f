// The length state object over a test host, on a setting that supports 100
// to 400 mm: lengths compared by rounding to whole units, never bit for
// bit; the bounds narrowed by restrictions and the request, with the
// lengths ruled out skipped however wide they are; and the narrowing of the
// supported range by capability constraints.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "constraintengine/dimensionfeatureinfo.h"
#include "constraintengine/tests/valuesettingtesting.h"
#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/attributes/rangeofdimensionvalue.h"

namespace dimensionfeatureinfo_test {

using namespace valuesettingtesting;
using Candidate = ValueBaseFeatureInfo::CandidateStateEnum;

TvkSharedPtr<AttributeValue> Micrometres(double length)
{
    return TvkSharedPtr<AttributeValue>(new DimensionValue(Dimension(length, DU_MICROMETRES)));
}

std::string Text(const TvkSharedPtr<AttributeValue>& value)
{
    return value ? value->GetDumpDisplayString(false).ToUtf8() : "none";
}

struct LengthSetting : ValueSetting {
    explicit LengthSetting(const TvkSharedPtr<AttributeValue>& current = Length(210), double low = 100,
                           double high = 400, bool required = false)
        : ValueSetting(kLength, current, required)
    {
        fixture.host->dimensionRanges[kLength] = {Millimetres(low), Millimetres(high)};
        length = dynamic_cast<DimensionFeatureInfo*>(info);
    }

    DimensionFeatureInfo* length = nullptr;
};

TEST(DimensionFeatureInfo, TheLowestLengthLeftIsChosenPastEveryExclusion)
{
    // A range whose low bound is given in inches: the search moves in
    // inches.
    const TvkSharedPtr<AttributeValue> inches(new RangeOfDimensionValue(Dimension(2, DU_INCHES), Millimetres(399)));
    const struct {
        const char* what;
        std::vector<std::pair<tagComparisonEnum, TvkSharedPtr<AttributeValue>>> restrictions;
        tagComparisonEnum comparison;
        TvkSharedPtr<AttributeValue> request;
        Candidate result;
        TvkSharedPtr<AttributeValue> chosen;
    } cases[] = {
        {"equal", {}, EQUAL_TO, Length(210), Candidate::CANDIDATE_FREE, Length(210)},
        {"the next whole millimetre", {}, NOT_EQUAL_TO, Length(100), Candidate::CANDIDATE_FREE, Length(101)},
        {"below", {}, LESS_THAN, Length(150), Candidate::CANDIDATE_FREE, Length(100)},
        {"at most the lowest", {}, LESS_THAN_OR_EQUAL_TO, Length(100), Candidate::CANDIDATE_FREE, Length(100)},
        {"above the highest", {}, GREATER_THAN, Length(400), Candidate::CANDIDATE_UNUSABLE, nullptr},
        {"a restriction broken",
         {{EQUAL_TO, Length(200)}},
         EQUAL_TO,
         Length(300),
         Candidate::CANDIDATE_RESTRICTED,
         Length(300)},
        // 299 mm ruled out, searched in micrometres: one jump, not 299,000
        // steps.
        {"a wide exclusion",
         {{NOT_EQUAL_TO, LengthRange(100, 399)}},
         NOT_EQUAL_TO,
         Micrometres(50000),
         Candidate::CANDIDATE_FREE,
         Micrometres(399001)},
        // The restrictions leave no length: the request alone decides.
        {"exclusions covering everything",
         {{NOT_EQUAL_TO, LengthRange(100, 250)}, {NOT_EQUAL_TO, LengthRange(250.5, 400)}},
         NOT_EQUAL_TO,
         Length(50),
         Candidate::CANDIDATE_RESTRICTED,
         Length(100)},
        // The first whole inch past 399 mm lies beyond 400 mm: nothing.
        {"no length left", {}, NOT_EQUAL_TO, inches, Candidate::CANDIDATE_UNUSABLE, nullptr},
        {"no length left with restrictions",
         {{NOT_EQUAL_TO, Length(150)}},
         NOT_EQUAL_TO,
         inches,
         Candidate::CANDIDATE_UNUSABLE,
         nullptr},
    };
    for (const auto& c : cases) {
        LengthSetting setting;
        for (const auto& [comparison, value] : c.restrictions) {
            setting.Restrict(comparison, value, {1, 3, 5, 9});
        }
        TvkSharedPtr<AttributeValue> out;
        EXPECT_EQ(setting.length->ChooseAlternativeValue(c.request, c.comparison, ConditionOptions(), out, true),
                  c.result)
            << c.what;
        EXPECT_EQ(Text(out), Text(c.chosen)) << c.what;
    }
}

TEST(DimensionFeatureInfo, LengthsCompareByRoundingToTheConditionsUnits)
{
    const ConditionOptions none;
    LengthSetting setting(Length(210.4));
    const struct {
        tagComparisonEnum comparison;
        TvkSharedPtr<AttributeValue> value;
        FeatureInfo::ValueConditionResultEnum result;
    } cases[] = {
        {EQUAL_TO, Length(210), FeatureInfo::VCR_TRUE},
        {EQUAL_TO, Micrometres(210400), FeatureInfo::VCR_TRUE},
        {EQUAL_TO, Micrometres(210401), FeatureInfo::VCR_FALSE},
        {NOT_EQUAL_TO, Length(211), FeatureInfo::VCR_TRUE},
        {LESS_THAN, Length(211), FeatureInfo::VCR_TRUE},
        {LESS_THAN, Length(210), FeatureInfo::VCR_FALSE},
        {LESS_THAN_OR_EQUAL_TO, Length(210), FeatureInfo::VCR_TRUE},
        {GREATER_THAN, Length(210), FeatureInfo::VCR_FALSE},
        {GREATER_THAN_OR_EQUAL_TO, Length(210), FeatureInfo::VCR_TRUE},
        // A range compares by its low bound.
        {EQUAL_TO, LengthRange(210, 300), FeatureInfo::VCR_TRUE},
        {EQUAL_TO, LengthRange(100, 300), FeatureInfo::VCR_FALSE},
        {CONTAINS, Length(5), FeatureInfo::VCR_TRUE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setting.shared->EvaluateValueCondition(c.comparison, c.value, none), c.result)
            << c.comparison << " " << Text(c.value);
    }
    // The only supported length holds for good.
    LengthSetting single(Length(210.4), 210.4, 210.4);
    EXPECT_EQ(single.shared->EvaluateValueCondition(EQUAL_TO, Length(210), none), FeatureInfo::VCR_TRUE_FIXED);
}

TEST(DimensionFeatureInfo, WhatCanBeSupportedAndSatisfied)
{
    const ConditionOptions none;
    LengthSetting setting(Length(210), 100, 400, true);
    EXPECT_TRUE(setting.shared->IsValueSupported(Length(100)));
    EXPECT_TRUE(setting.shared->IsValueSupported(Micrometres(99999.6)));
    EXPECT_FALSE(setting.shared->IsValueSupported(Length(99)));
    EXPECT_TRUE(setting.shared->IsValueSupported(LengthRange(150, 350)));
    EXPECT_FALSE(setting.shared->IsValueSupported(LengthRange(150, 450)));
    EXPECT_FALSE(setting.shared->IsValueSupported(Unspecified()));
    EXPECT_FALSE(setting.shared->CanConditionBeSatisfied(EQUAL_TO, Length(450), none));
    EXPECT_FALSE(setting.shared->CanConditionBeSatisfied(EQUAL_TO, Unspecified(), none));
    EXPECT_TRUE(setting.shared->CanConditionBeSatisfied(NOT_EQUAL_TO, Length(200), none));

    // A required setting with a single length cannot leave it.
    LengthSetting single(Length(200), 200, 200, true);
    EXPECT_FALSE(single.shared->CanConditionBeSatisfied(NOT_EQUAL_TO, Length(200), none));
    EXPECT_TRUE(single.shared->CanConditionBeSatisfied(NOT_EQUAL_TO, Length(300), none));
}

TEST(DimensionFeatureInfo, ACapabilityConstraintNarrowsTheSupportedRange)
{
    const std::string range = "length range " + Render(kLength) + " ";
    const struct {
        tagComparisonEnum comparison;
        TvkSharedPtr<AttributeValue> value;
        Log expected;
    } cases[] = {
        {EQUAL_TO, Length(210), {range + "210 210"}},
        {EQUAL_TO, Length(500), {}},
        {EQUAL_TO, LengthRange(150, 500), {range + "150 400"}},
        {EQUAL_TO, LengthRange(50, 500), {}},
        {EQUAL_TO, LengthRange(500, 600), {}},
        {NOT_EQUAL_TO, Length(100), {range + "101 400"}},
        {NOT_EQUAL_TO, Length(100.3), {range + "101 400"}},
        {NOT_EQUAL_TO, Length(400), {range + "100 399"}},
        {NOT_EQUAL_TO, Length(200), {}},
        {NOT_EQUAL_TO, LengthRange(50, 150), {range + "151 400"}},
        {NOT_EQUAL_TO, LengthRange(350, 450), {range + "100 349"}},
        {NOT_EQUAL_TO, LengthRange(200, 300), {}},
        {EQUAL_TO, Unspecified(), {"remove capability " + Render(kLength)}},
        {NOT_EQUAL_TO, Unspecified(), {"require " + Render(kLength)}},
    };
    for (const auto& c : cases) {
        LengthSetting setting;
        ConstraintMkII& constraint = setting.Constraint({1});
        setting.shared->RestrictValueCapability(c.comparison, c.value, ConditionOptions(), &constraint);
        EXPECT_EQ(setting.fixture.host->log, c.expected) << c.comparison << " " << Text(c.value);
    }
}

TEST(DimensionFeatureInfo, ARestrictedLengthIsRectifiedToTheLowestAllowedOne)
{
    // 50 mm must become less than 150 mm, and 100 to 120 mm are ruled out.
    LengthSetting setting(Length(50), 100, 400, true);
    setting.Restrict(NOT_EQUAL_TO, LengthRange(100, 120), {1, 3, 5, 9});
    FeaturePriority blocking;
    EXPECT_TRUE(setting.Rectify(CS_TRUE, LESS_THAN, Length(150), false, blocking));
    EXPECT_EQ(setting.Writes(), Log{Written(kLength, Length(121))});
    EXPECT_EQ(setting.shared->EvaluateValueCondition(LESS_THAN, Length(150), ConditionOptions()),
              FeatureInfo::VCR_TRUE);
}

}  // namespace dimensionfeatureinfo_test
