// The complex condition over scripted members: the conjunction of their
// states, the member chosen for rectification by priority, the change
// preference a target gets, and what it answers when no member can be
// changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constraintengine/complexcondition.h"
#include "constraintengine/tests/testconditions.h"

namespace complexcondition_test {

using namespace enginetesting;
using Log = std::vector<std::string>;

// The scripts are shared with the members inside the condition, so a test can change a member's
// answers after the conjunction has been built.
struct Members {
    std::vector<std::shared_ptr<ConditionScript>> scripts;
    TvkSharedPtr<ComplexCondition> condition;
};

// A conjunction of scripted members named A, B, C, ... in order.
Members Conjunction(std::size_t count, Log* log = nullptr,
                    const ComplexConditionOptions& options = ComplexConditionOptions())
{
    Members members;
    TvkSharedPtr<IConditionMkII> combined;
    // Builds the conjunction from the left: with three members A is joined with B, and the result
    // is then joined with C. The names are single letters counted up from A, which is enough for
    // 26 members.
    for (std::size_t i = 0; i < count; ++i) {
        auto script = MakeScript(std::string(1, static_cast<char>('A' + i)));
        script->log = log;
        members.scripts.push_back(script);
        TvkSharedPtr<IConditionMkII> member(new ScriptedCondition(script));
        combined = combined ? TvkSharedPtr<IConditionMkII>(new ComplexCondition(combined, member, options)) : member;
    }
    // The outer condition without a second member makes sure that the result is a ComplexCondition
    // for any count. A single member would otherwise stay a plain scripted condition, and with no
    // members there would be nothing to hand out.
    members.condition = TvkSharedPtr<ComplexCondition>(
        new ComplexCondition(combined, TvkSharedPtr<IConditionMkII>(), options));
    return members;
}

TEST(ComplexCondition, TheConjunctionOfTheMembersStates)
{
    // A number cast to the state type. Even next to CS_TRUE it has to turn the whole conjunction
    // into CS_ALWAYS_FALSE.
    const ConditionStateEnum kOutside = static_cast<ConditionStateEnum>(7);
    // CS_RELEASE wins wherever it stands, even over CS_ALWAYS_FALSE before or after it. An empty
    // conjunction is CS_ALWAYS_TRUE, the state that changes nothing when joined with another.
    const struct {
        std::vector<ConditionStateEnum> members;
        ConditionStateEnum expected;
    } cases[] = {
        {{}, CS_ALWAYS_TRUE},
        {{CS_TRUE, CS_RELEASE, CS_ALWAYS_FALSE}, CS_RELEASE},
        {{CS_ALWAYS_FALSE, CS_RELEASE}, CS_RELEASE},
        {{CS_TRUE, CS_TRUE_BY_JOB_LEVEL_VALUE}, CS_TRUE_BY_JOB_LEVEL_VALUE},
        {{CS_FALSE, CS_ALWAYS_FALSE}, CS_ALWAYS_FALSE},
        {{CS_FALSE, CS_ALWAYS_TRUE}, CS_FALSE},
        {{CS_TRUE, CS_ALWAYS_TRUE}, CS_TRUE},
        {{CS_ALWAYS_TRUE, CS_ALWAYS_TRUE}, CS_ALWAYS_TRUE},
        {{CS_TRUE, kOutside}, CS_ALWAYS_FALSE},
    };
    for (const auto& c : cases) {
        Members members = Conjunction(c.members.size());
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            members.scripts[i]->state = c.members[i];
        }
        EXPECT_EQ(members.condition->EvaluateCondition(), c.expected) << "case ending " << StateName(c.expected);
    }
}

TEST(ComplexCondition, TheTruthTableOfTwoMembers)
{
    // The table is symmetric, so the order of the members does not matter. From strongest to
    // weakest the states are CS_ALWAYS_FALSE, CS_FALSE, CS_TRUE_BY_JOB_LEVEL_VALUE, CS_TRUE and
    // CS_ALWAYS_TRUE, and the stronger of the two is the result.
    const ConditionStateEnum kStates[] = {CS_FALSE, CS_ALWAYS_FALSE, CS_TRUE, CS_ALWAYS_TRUE,
                                          CS_TRUE_BY_JOB_LEVEL_VALUE};
    // Row: member A, column: member B.
    const ConditionStateEnum kTable[5][5] = {
        {CS_FALSE, CS_ALWAYS_FALSE, CS_FALSE, CS_FALSE, CS_FALSE},
        {CS_ALWAYS_FALSE, CS_ALWAYS_FALSE, CS_ALWAYS_FALSE, CS_ALWAYS_FALSE, CS_ALWAYS_FALSE},
        {CS_FALSE, CS_ALWAYS_FALSE, CS_TRUE, CS_TRUE, CS_TRUE_BY_JOB_LEVEL_VALUE},
        {CS_FALSE, CS_ALWAYS_FALSE, CS_TRUE, CS_ALWAYS_TRUE, CS_TRUE_BY_JOB_LEVEL_VALUE},
        {CS_FALSE, CS_ALWAYS_FALSE, CS_TRUE_BY_JOB_LEVEL_VALUE, CS_TRUE_BY_JOB_LEVEL_VALUE,
         CS_TRUE_BY_JOB_LEVEL_VALUE},
    };
    // One conjunction serves all 25 cells, so each evaluation has to ask the members again and not
    // return an earlier result.
    Members members = Conjunction(2);
    for (int a = 0; a < 5; ++a) {
        for (int b = 0; b < 5; ++b) {
            members.scripts[0]->state = kStates[a];
            members.scripts[1]->state = kStates[b];
            EXPECT_EQ(members.condition->EvaluateCondition(), kTable[a][b])
                << StateName(kStates[a]) << " and " << StateName(kStates[b]);
        }
    }
}

TEST(ComplexCondition, TheMemberOfLowestPriorityIsRectified)
{
    // The lower priority is the one with the larger number at the first difference, so {2} ranks
    // below {1, 9}. When one is the beginning of the other the longer ranks lower, so {1, 5, 2}
    // comes after {1, 5}. On a tie the first member is asked.
    const struct {
        FeaturePriority a;
        FeaturePriority b;
        ConditionStateEnum wanted;
        std::string asked;
        FeaturePriority reported;
    } cases[] = {
        {{1, 5}, {1, 5, 2}, CS_TRUE, "B TRUE", {1, 5, 2}},
        {{2}, {1, 9}, CS_TRUE, "A TRUE", {2}},
        {{1, 5}, {1, 5}, CS_TRUE, "A TRUE", {1, 5}},
        // An empty priority, once chosen, stays.
        {{}, {3}, CS_TRUE, "A TRUE", {}},
        // With two members that can change, making one false is enough.
        {{1, 5}, {2, 3}, CS_ALWAYS_FALSE, "B FALSE", {2, 3}},
        {{}, {1, 3}, CS_ALWAYS_FALSE, "A FALSE", {}},
        // A member of the first rank (fixed) cannot change.
        {{0, 5}, {1, 3}, CS_ALWAYS_FALSE, "B ALWAYS_FALSE", {1, 3}},
    };
    for (const auto& c : cases) {
        Log log;
        Members members = Conjunction(2, &log);
        // An empty priority in first place is not displaced by a later member, as the rows
        // starting with an empty list show.
        members.scripts[0]->priority = c.a;
        members.scripts[1]->priority = c.b;
        FeaturePriority blocking;
        TvkSharedPtr<IConditionMkII> blocker;
        // Force is requested from the conjunction. The wanted CS_ALWAYS_FALSE is softened to
        // CS_FALSE while two members can change, and is passed on as it is when a single one can.
        EXPECT_EQ(members.condition->AttemptToRectifyCondition(c.wanted, nullptr, false, RC_FORCE_RECTIFY, blocking,
                                                               blocker),
                  IConditionMkII::RCR_RECTIFIED);
        // Members are never forced.
        EXPECT_EQ(log, Log{c.asked});
        // The priority of the member asked is reported here although the rectification succeeded.
        EXPECT_EQ(blocking, c.reported);
        EXPECT_EQ(members.condition->GetLowestPriority(), c.reported);
    }
}

TEST(ComplexCondition, AFailedMemberIsRetriedAndReportedAsTheBlocker)
{
    Log log;
    Members members = Conjunction(2, &log);
    // A ranks below B, so each attempt goes to A and B is never asked.
    members.scripts[0]->priority = {1, 9};
    members.scripts[1]->priority = {1, 3};
    // The script plays these results in order: two failures, then success on the third attempt.
    members.scripts[0]->results = {IConditionMkII::RCR_NOT_RECTIFIED, IConditionMkII::RCR_NOT_RECTIFIED,
                                   IConditionMkII::RCR_RECTIFIED};
    FeaturePriority blocking;
    TvkSharedPtr<IConditionMkII> blocker;
    EXPECT_EQ(members.condition->AttemptToRectifyCondition(CS_TRUE, nullptr, false, RC_ATTEMPT_RECTIFY, blocking,
                                                           blocker),
              IConditionMkII::RCR_RECTIFIED);
    EXPECT_EQ(log, (Log{"A TRUE", "A TRUE", "A TRUE"}));
    // After a success without force no blocking priority is left behind.
    EXPECT_TRUE(blocking.empty());

    // A member that never gives in: five fruitless retries after the first
    // attempt, and the member is the blocker.
    log.clear();
    // The script counts its attempts, so the count has to go back to zero for the new results to
    // be played from the start.
    members.scripts[0]->rectifications = 0;
    // Ten failures are more than the attempts that will be made, so the end of the script cannot
    // influence the outcome.
    members.scripts[0]->results.assign(10, IConditionMkII::RCR_NOT_RECTIFIED);
    EXPECT_EQ(members.condition->AttemptToRectifyCondition(CS_TRUE, nullptr, false, RC_ATTEMPT_RECTIFY, blocking,
                                                           blocker),
              IConditionMkII::RCR_NOT_RECTIFIED);
    EXPECT_EQ(log.size(), 6u);
    ASSERT_TRUE(blocker);
    EXPECT_TRUE(blocker->IsEqual(*members.condition->GetConditions()[0]));
}

TEST(ComplexCondition, ChangeAllLeavesEveryMemberToTheCaller)
{
    Log log;
    Members members = Conjunction(2, &log, ComplexConditionOptions(ComplexConditionOptions::CHANGE_ALL));
    FeaturePriority blocking;
    TvkSharedPtr<IConditionMkII> blocker;
    // The conjunction refuses without asking a member; with CHANGE_ALL the caller has to go
    // through the members itself.
    EXPECT_EQ(members.condition->AttemptToRectifyCondition(CS_TRUE, nullptr, false, RC_ATTEMPT_RECTIFY, blocking,
                                                           blocker),
              IConditionMkII::RCR_NOT_RECTIFIED);
    EXPECT_TRUE(log.empty());
}

TEST(ComplexCondition, WithoutAMemberToChangeNothingIsRectified)
{
    {
        Members members = Conjunction(0);
        // A priority that the conjunction would not produce here, so that the check below can tell
        // "left alone" from "cleared".
        FeaturePriority blocking{4};
        TvkSharedPtr<IConditionMkII> blocker;
        EXPECT_EQ(members.condition->AttemptToRectifyCondition(CS_TRUE, nullptr, false, RC_ATTEMPT_RECTIFY, blocking,
                                                               blocker),
                  IConditionMkII::RCR_NOT_RECTIFIED);
        EXPECT_EQ(blocking, FeaturePriority{4});
        EXPECT_FALSE(blocker);
    }
    {
        // Every member tests an unsupported feature: none is asked.
        Log log;
        Members members = Conjunction(2, &log);
        for (auto& script : members.scripts) {
            // The priorities are not touched, so lack of support alone keeps the members from
            // being chosen.
            script->referencesUnsupported = true;
        }
        FeaturePriority blocking{4};
        TvkSharedPtr<IConditionMkII> blocker;
        EXPECT_EQ(members.condition->AttemptToRectifyCondition(CS_TRUE, nullptr, false, RC_ATTEMPT_RECTIFY, blocking,
                                                               blocker),
                  IConditionMkII::RCR_NOT_RECTIFIED);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(blocking, FeaturePriority{4});
        EXPECT_FALSE(blocker);
        // Empty is also the answer when the chosen member has an empty priority, so an empty
        // result does not prove that no member can be changed.
        EXPECT_TRUE(members.condition->GetLowestPriority().empty());
    }
    {
        // The only changeable member fails and then tests an unsupported
        // feature: the retries end without a member to ask.
        Log log;
        Members members = Conjunction(2, &log);
        members.scripts[1]->referencesUnsupported = true;
        // A can be changed when it is chosen and stops being changeable through the attempt
        // itself, so the choice has to be made again before each retry.
        members.scripts[0]->unsupportedOnceRectified = true;
        members.scripts[0]->results = {IConditionMkII::RCR_NOT_RECTIFIED};
        FeaturePriority blocking;
        TvkSharedPtr<IConditionMkII> blocker;
        EXPECT_EQ(members.condition->AttemptToRectifyCondition(CS_TRUE, nullptr, false, RC_ATTEMPT_RECTIFY, blocking,
                                                               blocker),
                  IConditionMkII::RCR_NOT_RECTIFIED);
        // One attempt and not six: the retries stop as soon as no member is left to ask.
        EXPECT_EQ(log, Log{"A TRUE"});
        // The member that failed is still reported as the blocker, although it could not be chosen
        // again.
        ASSERT_TRUE(blocker);
        EXPECT_TRUE(blocker->IsEqual(*members.condition->GetConditions()[0]));
    }
}

TEST(ComplexCondition, ATargetLeavesItsMembersToTheConstraintUnlessToldOtherwise)
{
    // Scripted members need no state objects, so an empty list is enough to specialize with.
    const std::vector<TvkSharedPtr<FeatureInfo>> none;
    unsigned int index = 0;
    Members target = Conjunction(2);
    // Without an explicit choice the preference reads as the default and is marked implicit. The
    // short form of the text leaves it out altogether.
    EXPECT_EQ(target.condition->GetComplexConditionOptions().GetDumpDisplayString(true).ToUtf8(),
              "Complex Condition Options: CHANGE_LOWEST_PRIORITY (Implicit)");
    EXPECT_EQ(target.condition->GetComplexConditionOptions().GetDumpDisplayString(false).ToUtf8(), "");
    // The last argument separates a trigger from a target. As a target the conjunction without a
    // preference is given CHANGE_ALL, which from then on counts as explicit.
    target.condition->Specialize(nullptr, none, index, false);
    EXPECT_EQ(target.condition->GetComplexConditionOptions().GetChangePreferenceEnum(),
              ComplexConditionOptions::CHANGE_ALL);
    EXPECT_EQ(target.condition->GetComplexConditionOptions().GetDumpDisplayString(true).ToUtf8(),
              "Complex Condition Options: CHANGE_ALL");

    Members trigger = Conjunction(2);
    trigger.condition->Specialize(nullptr, none, index, true);
    // For a trigger nothing is filled in: the pointer stays null and the default goes on applying.
    EXPECT_EQ(trigger.condition->GetComplexConditionOptions().GetChangePreferencePtr(), nullptr);

    // The value is the same as the default, but it was stated, so specializing as a target must
    // not replace it.
    Members chosen = Conjunction(2, nullptr, ComplexConditionOptions(ComplexConditionOptions::CHANGE_LOWEST_PRIORITY));
    chosen.condition->Specialize(nullptr, none, index, false);
    EXPECT_EQ(chosen.condition->GetComplexConditionOptions().GetChangePreferenceEnum(),
              ComplexConditionOptions::CHANGE_LOWEST_PRIORITY);
}

TEST(ComplexCondition, MembersAnswersCombine)
{
    Members members = Conjunction(3);
    // The first member keeps its initial state. Of the two overridden states the unsupported
    // feature prevails over the unsupported values.
    members.scripts[1]->executable = IConditionMkII::CES_OVERRIDDEN_ONLY_UNSUPPORTED_VALUES;
    members.scripts[2]->executable = IConditionMkII::CES_OVERRIDDEN_FEATURE_UNSUPPORTED;
    EXPECT_EQ(members.condition->GetConditionExecutableState(), IConditionMkII::CES_OVERRIDDEN_FEATURE_UNSUPPORTED);
    // An invalid member prevails over the overridden ones, whatever their reason.
    members.scripts[0]->executable = IConditionMkII::CES_INVALID_ONLY_UNSUPPORTED_VALUES;
    EXPECT_EQ(members.condition->GetConditionExecutableState(), IConditionMkII::CES_INVALID_ONLY_UNSUPPORTED_VALUES);

    EXPECT_EQ(members.condition->IsValueChanged(), IConditionMkII::VC_NONE_CHANGED);
    // One changed member out of three gives "some"; "all" needs every member to say so.
    members.scripts[1]->changed = IConditionMkII::VC_ALL_CHANGED;
    EXPECT_EQ(members.condition->IsValueChanged(), IConditionMkII::VC_SOME_CHANGED);
    for (auto& script : members.scripts) {
        script->changed = IConditionMkII::VC_ALL_CHANGED;
    }
    EXPECT_EQ(members.condition->IsValueChanged(), IConditionMkII::VC_ALL_CHANGED);

    EXPECT_TRUE(members.condition->AreFeaturesApplicable());
    // A single member that is not applicable is enough to make the whole conjunction not
    // applicable.
    members.scripts[2]->applicable = false;
    EXPECT_FALSE(members.condition->AreFeaturesApplicable());

    members.scripts[0]->naturalPriority = {1, 3};
    members.scripts[1]->naturalPriority = {1, 4};
    members.scripts[2]->naturalPriority = {1, 2};
    // The largest second number ranks lowest, so the middle member decides, wherever it stands in
    // the list.
    EXPECT_EQ(members.condition->GetLowestNaturalPriority(), (FeaturePriority{1, 4}));
}

}  // namespace complexcondition_test
