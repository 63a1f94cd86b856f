// The common base of the per-setting state objects: the kind made for each
// syntax, the policy caches shared by the items of a list, the feature
// priority, the current and previous values, the unspecified cases and the
// constraint sets with their reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "constraintengine/constraintmkii.h"
#include "constraintengine/featureinfo.h"
#include "constraintengine/tests/testconditions.h"
#include "constraintengine/tests/testenginehost.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/valueid.h"

namespace featureinfo_test {

using namespace enginetesting;
using settingidtesting::Id;
using settingidtesting::kNone;

TEST(FeatureInfo, TheKindFollowsTheSyntax)
{
    EngineWithTestHost env;
    const auto kindOf = [&](std::initializer_list<std::pair<int, int>> path) {
        const TvkSharedPtr<FeatureInfo> info = FeatureInfo::Create(Id(path), env.engine);
        return info ? static_cast<int>(info->GetDerivedClassEnum()) : -1;
    };
    const struct {
        const char* what;
        std::initializer_list<std::pair<int, int>> path;
        int kind;
    } cases[] = {
        {"option", {{175, kNone}}, FeatureInfo::FIDC_OPTION},
        {"integer", {{5, kNone}}, FeatureInfo::FIDC_INTEGER},
        {"list of ranges of integers", {{188, kNone}}, FeatureInfo::FIDC_INTEGER},
        {"dimension", {{759, kNone}}, FeatureInfo::FIDC_DIMENSION},
        {"string", {{876, kNone}}, FeatureInfo::FIDC_STRING},
        {"list of strings", {{730, kNone}}, FeatureInfo::FIDC_STRING},
        {"boolean", {{247, kNone}}, FeatureInfo::FIDC_BOOLEAN},
        {"bytes", {{346, kNone}}, FeatureInfo::FIDC_BYTES},
        {"date-time", {{885, kNone}}, FeatureInfo::FIDC_DATE_TIME},
        {"list of options", {{144, kNone}}, FeatureInfo::FIDC_MULTI_OPTION},
        {"collection", {{210, kNone}}, FeatureInfo::FIDC_CONTEXT},
        {"list of collections", {{200, kNone}}, FeatureInfo::FIDC_CONTEXT},
        {"the job", {}, FeatureInfo::FIDC_CONTEXT},
        {"resolution: no kind", {{94, kNone}}, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kindOf(c.path), c.kind) << c.what;
    }
}

TEST(FeatureInfo, ItemsOfAListShareTheCachesOfItemZero)
{
    EngineWithTestHost env;
    TestEngineHost& host = *env.host;
    const SettingIdentifier first = Id({{200, 0}, {175, kNone}});
    host.required.insert(first);
    const TvkSharedPtr<FeatureInfo> third = host.GetFeatureInfo(Id({{200, 2}, {175, kNone}}), true);
    const TvkSharedPtr<FeatureInfo> zero = host.GetFeatureInfo(first, false);
    ASSERT_TRUE(zero);
    EXPECT_EQ(&third->GetGoverningFeatureInfo(), zero.get());
    EXPECT_EQ(&zero->GetGoverningFeatureInfo(), zero.get());
    EXPECT_TRUE(third->IsRequired());

    // Item 0's cache is the one that was filled.
    host.required.clear();
    EXPECT_TRUE(zero->IsRequired());
    zero->ResetCapabilityStates();
    EXPECT_FALSE(third->IsRequired());
}

TEST(FeatureInfo, ThePriorityRanksFixedSettingsFirstAndListsLevelsInnermostFirst)
{
    EngineWithTestHost env;
    TestEngineHost& host = *env.host;
    EXPECT_EQ(env.engine.AddSettingIndex(Id({{199, kNone}})), 11u);
    EXPECT_EQ(env.engine.AddSettingIndex(Id({{210, kNone}, {175, kNone}})), 12u);

    const auto priorityOf = [&](const SettingIdentifier& path) {
        return host.GetFeatureInfo(path, true)->GetFeaturePriority();
    };
    // The page-override level, then the media of the page override.
    EXPECT_EQ(priorityOf(Id({{199, 3}, {210, kNone}, {175, kNone}})), (FeaturePriority{1, 3, 5, 12, 11}));
    // A setting outside the table gets the next index on first need.
    EXPECT_EQ(priorityOf(Id({{5, kNone}})), (FeaturePriority{1, 3, 5, 13}));
    host.immutable.insert(Id({{6, kNone}}));
    const FeaturePriority fixed = priorityOf(Id({{6, kNone}}));
    EXPECT_EQ(fixed, (FeaturePriority{0, 3, 5, 14}));
    EXPECT_TRUE(fixed < priorityOf(Id({{199, 3}, {210, kNone}, {175, kNone}})));
}

TEST(FeatureInfo, CurrentAndPreviousValues)
{
    EngineWithTestHost env;
    TestEngineHost& host = *env.host;
    const SettingIdentifier finishings = Id({{144, kNone}});
    host.values[finishings] = std::make_shared<ListOfValues>();  // a list without items
    EXPECT_FALSE(host.GetFeatureInfo(finishings, true)->IsCurrentValueSpecified());

    const SettingIdentifier copies = Id({{5, kNone}});
    host.SetInteger(copies, 3);
    const TvkSharedPtr<FeatureInfo> info = host.GetFeatureInfo(copies, true);
    EXPECT_TRUE(info->IsCurrentValueSpecified());
    host.SetInteger(copies, 4);
    EXPECT_EQ(info->GetCurrentValue()->GetDumpDisplayString(false), IntegerValue(3).GetDumpDisplayString(false));
    info->OnValueChanged();
    EXPECT_TRUE(info->IsValueChanged());
    EXPECT_EQ(info->GetCurrentValue()->GetDumpDisplayString(false), IntegerValue(4).GetDumpDisplayString(false));

    const TvkSharedPtr<AttributeValue> three(new IntegerValue(3));
    const TvkSharedPtr<AttributeValue> five(new IntegerValue(5));
    info->RecordPreviousValue(three);  // idle: kept out
    EXPECT_FALSE(info->GetPreviousValue());
    host.ProcessPendingWork(OBSERVER_PRIORITY_CONSTRAINTS);  // the constraint passes have begun
    info->RecordPreviousValue(three);
    info->RecordPreviousValue(TvkSharedPtr<AttributeValue>());
    info->RecordPreviousValue(TvkSharedPtr<AttributeValue>(new IntegerValue(3)));
    EXPECT_EQ(info->GetPreviousValue().get(), three.get());
    info->RecordPreviousValue(five);
    EXPECT_EQ(info->GetPreviousValue().get(), five.get());
}

TEST(FeatureInfo, TheUnspecifiedCasesOfASpecialPageSetting)
{
    EngineWithTestHost env;
    TestEngineHost& host = *env.host;
    const SettingIdentifier job = Id({{175, kNone}});
    const SettingIdentifier cover = Id({{197, kNone}, {175, kNone}});
    host.bases[cover] = job;
    host.values[job] = std::make_shared<OptionValue>(ValueId(static_cast<tagValueEnum>(6001)));
    const TvkSharedPtr<FeatureInfo> info = host.GetFeatureInfo(cover, true);
    ASSERT_TRUE(info->GetBaseFeatureInfo());
    ASSERT_EQ(info->GetBaseFeatureInfo()->GetInheritingSettings().size(), 1u);

    const TvkSharedPtr<AttributeValue> unspecified(new OptionValue(ValueId(VALUE_ENUM_UNSPECIFIED)));
    const ConditionOptions none;
    const ConditionOptions orUnspecified(ConditionOptions::OR_VALUE_IS_UNSPECIFIED);
    const ConditionOptions ownUnspecified(ConditionOptions::USE_UNSPECIFIED);
    EXPECT_EQ(info->EvaluateUnspecifiedCases(NOT_EQUAL_TO, unspecified, orUnspecified),
              FeatureInfo::VCR_TRUE_BY_JOB_LEVEL_VALUE);
    EXPECT_EQ(info->EvaluateUnspecifiedCases(NOT_EQUAL_TO, unspecified, none), FeatureInfo::VCR_FALSE);
    EXPECT_EQ(info->EvaluateUnspecifiedCases(EQUAL_TO, unspecified, none), FeatureInfo::VCR_FALSE);
    EXPECT_EQ(info->EvaluateUnspecifiedCases(EQUAL_TO, unspecified, ownUnspecified), FeatureInfo::VCR_TRUE);
    EXPECT_EQ(info->EvaluateUnspecifiedCases(LESS_THAN, unspecified, none), FeatureInfo::VCR_TRUE);
    // A real value: the job-level value is compared.
    const TvkSharedPtr<AttributeValue> real(new IntegerValue(1));
    EXPECT_EQ(info->EvaluateUnspecifiedCases(EQUAL_TO, real, none), FeatureInfo::VCR_UNDECIDED);
    EXPECT_EQ(info->EvaluateUnspecifiedCases(EQUAL_TO, real, ownUnspecified), FeatureInfo::VCR_FALSE);
    EXPECT_EQ(info->EvaluateUnspecifiedCases(EQUAL_TO, real, ConditionOptions(ConditionOptions::USE_UNSPECIFIED) |
                                                                ConditionOptions(ConditionOptions::OR_VALUE_IS_UNSPECIFIED)),
              FeatureInfo::VCR_TRUE);
}

TEST(FeatureInfo, ComplementComparison)
{
    const std::pair<tagComparisonEnum, tagComparisonEnum> pairs[] = {
        {EQUAL_TO, NOT_EQUAL_TO},
        {LESS_THAN, GREATER_THAN_OR_EQUAL_TO},
        {GREATER_THAN, LESS_THAN_OR_EQUAL_TO},
        {EQUAL_TO_INVERSE_OF, NOT_EQUAL_TO_INVERSE_OF},
        {CONTAINS, DOES_NOT_CONTAIN},
    };
    for (const auto& [a, b] : pairs) {
        EXPECT_EQ(FeatureInfo::ComplementComparison(a), b) << a;
        EXPECT_EQ(FeatureInfo::ComplementComparison(b), a) << b;
    }
    EXPECT_EQ(FeatureInfo::ComplementComparison(static_cast<tagComparisonEnum>(27011)),
              static_cast<tagComparisonEnum>(27011));
}

TEST(FeatureInfo, DisablingConstraintsAreReportedWhenTheSetChanges)
{
    EngineWithTestHost env;
    TestEngineHost& host = *env.host;
    const SettingIdentifier copies = Id({{5, kNone}});
    const TvkSharedPtr<FeatureInfo> info = host.GetFeatureInfo(copies, true);
    const auto script = std::make_shared<ConditionScript>();
    const ConstraintMkII constraint(&env.engine, ScriptedCondition(script), ScriptedCondition(script),
                                    ConstraintMkIIOptions(), CXString(), CXString(), CXString(), {});
    host.log.clear();
    info->RemoveDisablingConstraint(&constraint);  // not there: nothing
    info->AddDisablingConstraint(&constraint);
    info->AddDisablingConstraint(&constraint);  // there already, no message: nothing
    info->AddUnspecifiedRestriction(&constraint);
    info->ClearCachedStatesForConstraint(&constraint, true);
    EXPECT_EQ(host.log, (std::vector<std::string>{"change 5 22002", "change 5 22005", "change 5 22002",
                                                  "change 5 22005"}));
    EXPECT_TRUE(info->GetDisablingConstraints().empty());
}

}  // namespace featureinfo_test
