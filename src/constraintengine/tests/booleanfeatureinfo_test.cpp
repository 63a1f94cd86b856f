// The boolean state object over a test host: capability sets that remove
// true or false, comparisons (with the job-level value of a special-page
// setting), satisfiability, the grading of candidates by what excludes
// them, and its own candidates true, false and unspecified.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "constraintengine/booleanfeatureinfo.h"
#include "constraintengine/tests/valuesettingtesting.h"
#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/datamodeldll/tests/settingidtesting.h"

namespace booleanfeatureinfo_test {

using namespace valuesettingtesting;
using settingidtesting::Id;
using settingidtesting::kNone;
using Candidate = ValueBaseFeatureInfo::CandidateStateEnum;

// A value setting of the boolean kind, optional unless told otherwise. The base class has to be
// built first, because the cast reads the state object that the base keeps in info; the result is
// null if that object is not a BooleanFeatureInfo.
struct BooleanSetting : ValueSetting {
    explicit BooleanSetting(const TvkSharedPtr<AttributeValue>& current = Boolean(false), bool required = false)
        : ValueSetting(kBoolean, current, required), boolean(dynamic_cast<BooleanFeatureInfo*>(info))
    {
    }

    BooleanFeatureInfo* boolean;
};

TEST(BooleanFeatureInfo, ACapabilityConstraintRemovesTheOtherValue)
{
    // The optional and the required setting differ in how the loss of the unspecified state shows,
    // so both are run.
    for (const bool required : {false, true}) {
        BooleanSetting setting(Boolean(true), required);
        ConstraintMkII& constraint = setting.Constraint({1});
        setting.shared->RestrictValueCapability(EQUAL_TO, Boolean(true), ConditionOptions(), &constraint);
        EXPECT_FALSE(setting.shared->IsValueSupported(Boolean(false)));
        EXPECT_TRUE(setting.shared->IsValueSupported(Boolean(true)));
        // For the optional setting the state object still answers that unspecified is supported;
        // its loss shows as the require request in the host's log. A required setting has no such
        // request to make.
        EXPECT_EQ(setting.shared->IsValueSupported(Unspecified()), !required);
        // The value must be true, so unspecified goes too.
        EXPECT_EQ(setting.Lines("require "), required ? Log{} : Log{"require " + Render(kBoolean)});
        // The single capability call leaves a single entry in the set kept for false.
        EXPECT_EQ(setting.boolean->GetFalseRemovedSet().size(), 1u);
        // Forgotten with the capabilities.
        setting.shared->ResetCapabilityStates();
        EXPECT_TRUE(setting.shared->IsValueSupported(Boolean(false)));
    }
    BooleanSetting setting;
    ConstraintMkII& constraint = setting.Constraint({1});
    // Ruling out true leaves false and unspecified open, so this time the host is not asked to
    // require the setting.
    setting.shared->RestrictValueCapability(NOT_EQUAL_TO, Boolean(true), ConditionOptions(), &constraint);
    EXPECT_FALSE(setting.shared->IsValueSupported(Boolean(true)));
    EXPECT_TRUE(setting.Lines("require ").empty());
    // Limited to unspecified, the setting has no value left to take and the capability itself is
    // removed. Comparing the whole log also shows that neither call wrote anything else to it.
    setting.shared->RestrictValueCapability(EQUAL_TO, Unspecified(), ConditionOptions(), &constraint);
    EXPECT_EQ(setting.fixture.host->log, Log{"remove capability " + Render(kBoolean)});
}

TEST(BooleanFeatureInfo, ComparisonsAndSatisfiability)
{
    const ConditionOptions none;
    const ConditionOptions orUnspecified(ConditionOptions::OR_VALUE_IS_UNSPECIFIED);
    // The setting is required, so unspecified is not a way to satisfy the conditions further down.
    BooleanSetting setting(Boolean(false), true);
    EXPECT_EQ(setting.shared->EvaluateValueCondition(EQUAL_TO, Boolean(false), none), FeatureInfo::VCR_TRUE);
    EXPECT_EQ(setting.shared->EvaluateValueCondition(EQUAL_TO, Boolean(true), none), FeatureInfo::VCR_FALSE);
    EXPECT_EQ(setting.shared->EvaluateValueCondition(NOT_EQUAL_TO, Boolean(true), none), FeatureInfo::VCR_TRUE);
    // An ordering holds at once, and can never be made to.
    EXPECT_EQ(setting.shared->EvaluateValueCondition(LESS_THAN, Boolean(true), none), FeatureInfo::VCR_TRUE);
    EXPECT_FALSE(setting.shared->CanConditionBeSatisfied(LESS_THAN, Boolean(true), none));

    ConstraintMkII& constraint = setting.Constraint({1});
    // From here on false is the one value left, which decides the answers below.
    setting.shared->RestrictValueCapability(NOT_EQUAL_TO, Boolean(true), none, &constraint);
    EXPECT_FALSE(setting.shared->CanConditionBeSatisfied(EQUAL_TO, Boolean(true), none));
    // Or unspecified, the condition holds without the value.
    EXPECT_TRUE(setting.shared->CanConditionBeSatisfied(EQUAL_TO, Boolean(true), orUnspecified));
    EXPECT_TRUE(setting.shared->CanConditionBeSatisfied(EQUAL_TO, Boolean(false), none));
    // Differing from false would take true, which is ruled out, or unspecified, which a required
    // setting cannot be.
    EXPECT_FALSE(setting.shared->CanConditionBeSatisfied(NOT_EQUAL_TO, Boolean(false), none));
    // Any specified value differs from unspecified, and false can still be had.
    EXPECT_TRUE(setting.shared->CanConditionBeSatisfied(NOT_EQUAL_TO, Unspecified(), none));
    EXPECT_FALSE(setting.shared->CanConditionBeSatisfied(EQUAL_TO, Unspecified(), none));
}

TEST(BooleanFeatureInfo, AnUnspecifiedSpecialPageBooleanComparesItsJobLevelValue)
{
    EngineWithTestHost env;
    TestEngineHost& host = *env.host;
    // The special-page setting has an id of two levels, while the job-level setting it inherits
    // from has the plain boolean id.
    const SettingIdentifier page = Id({{197, kNone}, {247, kNone}});
    host.values[kBoolean] = std::make_shared<BooleanValue>(false);
    // The page's own value carries false but is marked unspecified, so the number in it must not
    // count as a setting made for the page.
    auto own = std::make_shared<BooleanValue>(false);
    own->SetIsSpecified(false);
    host.values[page] = own;
    host.bases[page] = kBoolean;
    // The state object is requested after the values and the base are in the host, as it has to
    // find its job-level counterpart there.
    const TvkSharedPtr<FeatureInfo> inheriting = host.GetFeatureInfo(page, true);
    ASSERT_TRUE(inheriting && inheriting->GetBaseFeatureInfo());
    // The job-level false differs from true, so the condition holds, and the result tells the
    // caller that the job level and not the page made it so.
    EXPECT_EQ(inheriting->EvaluateValueCondition(NOT_EQUAL_TO, Boolean(true), ConditionOptions()),
              FeatureInfo::VCR_TRUE_BY_JOB_LEVEL_VALUE);
    // With USE_UNSPECIFIED the page's own unspecified state is judged and the job level is not
    // consulted. The same comparison then fails.
    EXPECT_EQ(inheriting->EvaluateValueCondition(NOT_EQUAL_TO, Boolean(true),
                                                 ConditionOptions(ConditionOptions::USE_UNSPECIFIED)),
              FeatureInfo::VCR_FALSE);
}

TEST(BooleanFeatureInfo, CandidatesAreGradedByWhatExcludesThem)
{
    const struct {
        const char* what;
        tagComparisonEnum restriction;
        TvkSharedPtr<AttributeValue> restricted;
        Candidate forTrue;
        Candidate forFalse;
    } cases[] = {
        {"EQUAL_TO true excludes false", EQUAL_TO, Boolean(true), Candidate::CANDIDATE_FREE,
         Candidate::CANDIDATE_RESTRICTED},
        {"NOT_EQUAL_TO true excludes true", NOT_EQUAL_TO, Boolean(true), Candidate::CANDIDATE_RESTRICTED,
         Candidate::CANDIDATE_FREE},
        {"EQUAL_TO unspecified excludes both", EQUAL_TO, Unspecified(), Candidate::CANDIDATE_RESTRICTED,
         Candidate::CANDIDATE_RESTRICTED},
    };
    for (const auto& c : cases) {
        // Each case gets a new setting, because restrictions would otherwise add up from one case
        // to the next.
        BooleanSetting setting;
        setting.Restrict(c.restriction, c.restricted, {1, 3, 5, 9});
        const auto grade = [&](bool candidate) {
            // The candidate is also the value compared with, under EQUAL_TO, so it meets the
            // condition by itself and the grade depends on the restriction alone. For example,
            // after EQUAL_TO true the candidate false is graded restricted and true is graded
            // free.
            return setting.info->GetCandidateState(Boolean(candidate), Boolean(candidate), EQUAL_TO,
                                                   ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED);
        };
        EXPECT_EQ(grade(true), c.forTrue) << c.what;
        EXPECT_EQ(grade(false), c.forFalse) << c.what;
    }
    // A default restriction grades lower than a restriction.
    BooleanSetting setting;
    setting.Restrict(EQUAL_TO, Boolean(true), {1, 3, 5, 9}, Options(Options::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION));
    // False satisfies NOT_EQUAL_TO true, so the default restriction is the one thing that speaks
    // against it.
    EXPECT_EQ(setting.info->GetCandidateState(Boolean(false), Boolean(true), NOT_EQUAL_TO,
                                              ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED),
              Candidate::CANDIDATE_DEFAULT_RESTRICTED);
    EXPECT_TRUE(setting.info->IsBlockedOnlyByDefaultRestriction(Boolean(false)));
}

TEST(BooleanFeatureInfo, ItsOwnCandidatesAreTrueFalseAndUnspecified)
{
    // Rectify needs somewhere to report a blocking priority; neither block below looks at it.
    FeaturePriority blocking;
    {
        // Both values ruled out and unspecified no way out: blocked, and
        // nothing handed out.
        BooleanSetting setting(Boolean(false), true);
        // Two separate restrictions, each taking one value away, leave a required setting without
        // a candidate.
        setting.Restrict(NOT_EQUAL_TO, Boolean(true), {1, 3, 5, 9});
        setting.Restrict(NOT_EQUAL_TO, Boolean(false), {1, 3, 5, 9});
        TvkSharedPtr<AttributeValue> out;
        EXPECT_EQ(setting.info->ChooseAlternativeValue(Boolean(true), NOT_EQUAL_TO, ConditionOptions(), out, true),
                  Candidate::CANDIDATE_RESTRICTED);
        EXPECT_FALSE(out);
        // Forced: the unspecified state.
        EXPECT_TRUE(setting.Rectify(CS_FALSE, EQUAL_TO, Boolean(false), true, blocking));
        EXPECT_EQ(setting.Writes(), Log{Written(kBoolean, Unspecified())});
    }
    {
        // A restriction that wants the setting true turns false into true.
        BooleanSetting setting(Boolean(false), true);
        // The same request without force and without restrictions: true is the value that makes
        // "equals false" untrue, so the attempt succeeds with a single write.
        EXPECT_TRUE(setting.Rectify(CS_FALSE, EQUAL_TO, Boolean(false), false, blocking));
        EXPECT_EQ(setting.Writes(), Log{Written(kBoolean, Boolean(true))});
    }
}

}  // namespace booleanfeatureinfo_test
