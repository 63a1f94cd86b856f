// The state objects of texts, byte strings and date-times over a test
// host: equality is their only comparison (texts with case, an option value
// standing for its keyword), every value of the syntax is supported, and a
// new value is the unspecified state, the kind's empty value or a value of
// a default restriction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "constraintengine/bytesfeatureinfo.h"
#include "constraintengine/datetimefeatureinfo.h"
#include "constraintengine/optionbasefeatureinfo.h"
#include "constraintengine/stringfeatureinfo.h"
#include "constraintengine/tests/valuesettingtesting.h"
#include "datamodel/attributes/bytesvalue.h"
#include "datamodel/attributes/datetimevalue.h"
#include "datamodel/attributes/valueid.h"

namespace equalityvaluefeatureinfo_test {

using namespace valuesettingtesting;
using Candidate = ValueBaseFeatureInfo::CandidateStateEnum;

const Options kPreference(Options::CT_INTERATTRIBUTE_PREFERENCE);

TvkSharedPtr<AttributeValue> Bytes(const std::string& bytes)
{
    return TvkSharedPtr<AttributeValue>(new BytesValue(ByteBuffer(bytes.data(), bytes.size())));
}

TvkSharedPtr<AttributeValue> Moment(int day)
{
    return TvkSharedPtr<AttributeValue>(new DateTimeValue(UtcTime(2024, 5, day, 12, 0, 0, 0)));
}

TEST(EqualityValueFeatureInfo, EqualityIsTheOnlyComparison)
{
    const ConditionOptions none;
    const TvkSharedPtr<AttributeValue> stationery = Option(6800);
    const struct {
        const char* what;
        SettingIdentifier setting;
        TvkSharedPtr<AttributeValue> current;
        tagComparisonEnum comparison;
        TvkSharedPtr<AttributeValue> value;
        FeatureInfo::ValueConditionResultEnum result;
    } cases[] = {
        {"texts with case", kText, Text("Letter"), EQUAL_TO, Text("letter"), FeatureInfo::VCR_FALSE},
        {"the same text", kText, Text("Letter"), NOT_EQUAL_TO, Text("Letter"), FeatureInfo::VCR_FALSE},
        {"an option's keyword", kText,
         Text(StringFeatureInfo::KeywordOfValue(ValueId(static_cast<tagValueEnum>(6800))).ToUtf8().c_str()), EQUAL_TO,
         stationery, FeatureInfo::VCR_TRUE},
        {"another comparison", kText, Text("Letter"), LESS_THAN, Text("A"), FeatureInfo::VCR_TRUE},
        {"bytes of another length", kBytes, Bytes("ab"), EQUAL_TO, Bytes("abc"), FeatureInfo::VCR_FALSE},
        {"the same bytes", kBytes, Bytes("abc"), EQUAL_TO, Bytes("abc"), FeatureInfo::VCR_TRUE},
        {"two empty byte strings", kBytes, Bytes(""), EQUAL_TO, Bytes(""), FeatureInfo::VCR_TRUE},
        {"the same moment", kDateTime, Moment(3), EQUAL_TO, Moment(3), FeatureInfo::VCR_TRUE},
        {"another moment", kDateTime, Moment(3), NOT_EQUAL_TO, Moment(4), FeatureInfo::VCR_TRUE},
    };
    for (const auto& c : cases) {
        ValueSetting setting(c.setting, c.current);
        EXPECT_EQ(setting.shared->EvaluateValueCondition(c.comparison, c.value, none), c.result) << c.what;
    }
}

TEST(EqualityValueFeatureInfo, APreferenceOfAnotherConstraintHoldsTheValue)
{
    for (const auto& [setting, current, preferred] :
         std::vector<std::tuple<SettingIdentifier, TvkSharedPtr<AttributeValue>, TvkSharedPtr<AttributeValue>>>{
             // Texts: whatever the case, unlike everywhere else.
             {kText, Text("Letter"), Text("letter")},
             {kBytes, Bytes("ab"), Bytes("ab")},
             {kDateTime, Moment(3), Moment(3)},
         }) {
        ValueSetting s(setting, current);
        ConstraintMkII& preference = s.Restrict(EQUAL_TO, preferred, {1, 3, 5, 9}, kPreference);
        ConstraintMkII& other = s.Constraint({1});
        EXPECT_TRUE(s.info->IsCurrentValueHeldByOtherConstraint(&other)) << Render(setting);
        // Never the entry of the constraint asked about.
        EXPECT_FALSE(s.info->IsCurrentValueHeldByOtherConstraint(&preference)) << Render(setting);
    }
}

TEST(EqualityValueFeatureInfo, EveryCandidatePassesAComparisonOtherThanEquality)
{
    ValueSetting setting(kText, Text("Letter"));
    for (const char* candidate : {"A4", "Letter", ""}) {
        EXPECT_EQ(setting.info->GetCandidateState(Text(candidate), Text("Letter"), GREATER_THAN,
                                                  ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED),
                  Candidate::CANDIDATE_FREE)
            << candidate;
    }
    EXPECT_EQ(setting.info->GetCandidateState(Text("A4"), Text("Letter"), EQUAL_TO,
                                              ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED),
              Candidate::CANDIDATE_UNUSABLE);
}

TEST(EqualityValueFeatureInfo, TheCandidatesAreUnspecifiedTheEmptyValueAndTheDefaultRestrictions)
{
    const ConditionOptions none;
    {
        // Not required, nothing against unspecified: unspecified.
        ValueSetting setting(kText, Text("Letter"));
        TvkSharedPtr<AttributeValue> out;
        EXPECT_EQ(setting.info->ChooseAlternativeValue(Text("Letter"), NOT_EQUAL_TO, none, out, true),
                  Candidate::CANDIDATE_FREE);
        ASSERT_TRUE(out);
        EXPECT_TRUE(out->IsEqual(*Unspecified()));
    }
    {
        // Required: the empty text.
        ValueSetting setting(kText, Text("Letter"), true);
        TvkSharedPtr<AttributeValue> out;
        EXPECT_EQ(setting.info->ChooseAlternativeValue(Text("Letter"), NOT_EQUAL_TO, none, out, true),
                  Candidate::CANDIDATE_FREE);
        ASSERT_TRUE(out);
        EXPECT_TRUE(out->IsEqual(*Text("")));
    }
    {
        // A required date-time has no candidate but what default
        // restrictions offer.
        ValueSetting setting(kDateTime, Moment(3), true);
        TvkSharedPtr<AttributeValue> out;
        EXPECT_EQ(setting.info->ChooseAlternativeValue(Moment(3), NOT_EQUAL_TO, none, out, true),
                  Candidate::CANDIDATE_UNUSABLE);
        EXPECT_FALSE(out);
        setting.Restrict(EQUAL_TO, Moment(9), {1, 3, 5, 9}, Options(Options::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION));
        EXPECT_EQ(setting.info->ChooseAlternativeValue(Moment(3), NOT_EQUAL_TO, none, out, true),
                  Candidate::CANDIDATE_FREE);
        ASSERT_TRUE(out);
        EXPECT_TRUE(out->IsEqual(*Moment(9)));
    }
}

TEST(EqualityValueFeatureInfo, OnlyTheUnspecifiedStateHasCapabilities)
{
    for (const auto& [setting, value] : std::vector<std::pair<SettingIdentifier, TvkSharedPtr<AttributeValue>>>{
             {kText, Text("Letter")}, {kBytes, Bytes("ab")}, {kDateTime, Moment(3)}}) {
        ValueSetting s(setting, value, true);
        ConstraintMkII& constraint = s.Constraint({1});
        for (const tagComparisonEnum comparison : {EQUAL_TO, NOT_EQUAL_TO}) {
            s.shared->RestrictValueCapability(comparison, value, ConditionOptions(), &constraint);
        }
        EXPECT_TRUE(s.fixture.host->log.empty()) << Render(setting);
        EXPECT_TRUE(s.shared->IsValueSupported(value));
        EXPECT_FALSE(s.shared->IsValueSupported(Unspecified()));
        EXPECT_TRUE(s.shared->CanConditionBeSatisfied(EQUAL_TO, Unspecified(), ConditionOptions()));
        s.shared->RestrictValueCapability(EQUAL_TO, Unspecified(), ConditionOptions(), &constraint);
        EXPECT_EQ(s.fixture.host->log, Log{"remove capability " + Render(setting)});
    }
}

TEST(EqualityValueFeatureInfo, ARestrictionRewritesAText)
{
    // The text must not be "Draft": a required text becomes empty.
    ValueSetting setting(kText, Text("Draft"), true);
    FeaturePriority blocking;
    EXPECT_TRUE(setting.Rectify(CS_TRUE, NOT_EQUAL_TO, Text("Draft"), false, blocking));
    EXPECT_EQ(setting.Writes(), Log{Written(kText, Text(""))});
}

}  // namespace equalityvaluefeatureinfo_test
