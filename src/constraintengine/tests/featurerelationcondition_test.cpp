// The feature-relation condition over two integer settings: which side is
// changed to fit the other, by the relation option and by what the user has
// just changed, and how the relation evaluates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constraintengine/constraintmkii.h"
#include "constraintengine/featurerelationcondition.h"
#include "constraintengine/tests/recordingfeatureinfo.h"
#include "constraintengine/tests/testenginehost.h"

namespace featurerelationcondition_test {

using namespace enginetesting;
using Log = std::vector<std::string>;

const auto kLeft = static_cast<tagFeatureEnum>(140);   // adjust-cyan-red
const auto kRight = static_cast<tagFeatureEnum>(122);  // adjust-saturation

// L EQUAL_TO R bound to recording state objects, L holding 7 and R 3.
struct Relation {
    // The options are the only thing a test varies at construction; they decide which side gives
    // way, or how an unsupported side is treated.
    explicit Relation(const ConditionOptions& options = ConditionOptions())
        : condition(ConstrainableFeature(kLeft), EQUAL_TO, ConstrainableFeature(kRight), options)
    {
        fixture.host->SetInteger(SettingIdentifier(kLeft), 7);
        fixture.host->SetInteger(SettingIdentifier(kRight), 3);
        // The raw pointers are for the tests to poke at; ownership passes to the shared pointers
        // in infos, so left and right stay valid as long as the Relation does.
        left = new RecordingFeatureInfo("L", SettingIdentifier(kLeft), fixture.engine, log);
        right = new RecordingFeatureInfo("R", SettingIdentifier(kRight), fixture.engine, log);
        infos = {TvkSharedPtr<FeatureInfo>(left), TvkSharedPtr<FeatureInfo>(right)};
        // Specialize takes its state objects from infos starting at index and moves index past
        // those it used. A relation takes two, left then right, so consumed ends at 2.
        unsigned int index = 0;
        condition.Specialize(nullptr, infos, index, false);
        consumed = index;
    }

    // Asks for the relation to be made true and drops the blocking priority and blocker. The
    // constraint may be null; when given, its type can forbid a change, as the preference case
    // below shows.
    IConditionMkII::RectifyConditionResultEnum Rectify(const ConstraintMkII* constraint)
    {
        FeaturePriority blocking;
        TvkSharedPtr<IConditionMkII> blocker;
        return condition.AttemptToRectifyCondition(CS_ALWAYS_TRUE, constraint, false, RC_ATTEMPT_RECTIFY, blocking,
                                                   blocker);
    }

    // Members are destroyed in reverse order, so infos goes before the log its objects write to
    // and before the engine they were built with. Keep fixture and log declared ahead of them.
    EngineWithTestHost fixture;
    Log log;
    FeatureRelationCondition condition;
    RecordingFeatureInfo* left = nullptr;
    RecordingFeatureInfo* right = nullptr;
    std::vector<TvkSharedPtr<FeatureInfo>> infos;
    unsigned int consumed = 0;
};

TEST(FeatureRelationCondition, TheSideToChangeFitsTheOther)
{
    using Behavior = ConditionOptions::FeatureRelationBehaviorEnum;
    const auto kLowest = ConditionOptions::FEATURE_RELATION_SET_LOWEST_PRIORITY_FEATURE;
    const auto kPreferLeft = ConditionOptions::FEATURE_RELATION_PREFER_SET_LEFT_FEATURE;
    const auto kOnlyLeft = ConditionOptions::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE;
    // The vectors differ only in the last element, and the smaller one ranks higher: 11 comes
    // before 12. With neither side changed by the user, L at kHigh keeps its 7 and R is set to 7;
    // on a tie L gives way and takes 3.
    const FeaturePriority kHigh{1, 3, 5, 11};
    const FeaturePriority kLow{1, 3, 5, 12};
    const struct {
        const char* name;
        Behavior behavior;
        bool leftChanged;
        bool rightChanged;
        FeaturePriority leftPriority;
        FeaturePriority rightPriority;
        ConstraintMkIIOptions::ConstraintType type;
        // The calls in order: first the side that gives way, with the value it must take, then the
        // other side, told to keep its own. An empty log also stands for RCR_NOT_RECTIFIED, so no
        // separate result column is needed.
        Log expected;
        // R has no value: it counts as unspecified.
        bool rightUnset = false;
    } cases[] = {
        {"user changed L", kLowest, true, false, kLow, kLow, ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION,
         {"R TRUE 7", "L TRUE 7 keep"}},
        {"user changed R", kLowest, false, true, kLow, kLow, ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION,
         {"L TRUE 3", "R TRUE 3 keep"}},
        {"neither, L ranks first", kLowest, false, false, kHigh, kLow,
         ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION, {"R TRUE 7", "L TRUE 7 keep"}},
        {"neither, equal priorities", kLowest, false, false, kLow, kLow,
         ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION, {"L TRUE 3", "R TRUE 3 keep"}},
        {"both, R ranks first", kLowest, true, true, kLow, kHigh, ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION,
         {"L TRUE 3", "R TRUE 3 keep"}},
        {"prefer left, user changed L", kPreferLeft, true, false, kLow, kLow,
         ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION, {"R TRUE 7", "L TRUE 7 keep"}},
        {"prefer left, both", kPreferLeft, true, true, kHigh, kLow,
         ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION, {"L TRUE 3", "R TRUE 3 keep"}},
        {"only left, user changed L", kOnlyLeft, true, false, kHigh, kLow,
         ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION, {"L TRUE 3", "R TRUE 3 keep"}},
        {"only left, a preference against the user's L", kOnlyLeft, true, false, kHigh, kLow,
         ConstraintMkIIOptions::CT_INTERATTRIBUTE_PREFERENCE, {}},
        {"R never set, neither changed", kLowest, false, false, kLow, kLow,
         ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION, {"L TRUE unspecified", "R TRUE unspecified keep"}, true},
        {"R never set, only left", kOnlyLeft, true, false, kHigh, kLow,
         ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION, {"L TRUE unspecified", "R TRUE unspecified keep"}, true},
    };
    for (const auto& c : cases) {
        // Each case gets a new Relation, since change flags, priorities and the log would
        // otherwise carry over.
        Relation relation{ConditionOptions(c.behavior)};
        ASSERT_EQ(relation.consumed, 2u);
        if (c.rightUnset) {
            // Both steps are needed: the first takes the value from the host, the second makes the
            // state object drop the value it may still hold.
            relation.fixture.host->values.erase(SettingIdentifier(kRight));
            relation.right->ResetCurrentValue();
        }
        if (c.leftChanged) {
            relation.left->OnValueChanged();
        }
        if (c.rightChanged) {
            relation.right->OnValueChanged();
        }
        // Assigned after the change notifications, so that the table's vectors are the ones the
        // rectification sees, whatever a notification does to the cached priority.
        relation.left->GetCachedPriority() = c.leftPriority;
        relation.right->GetCachedPriority() = c.rightPriority;
        // Only the constraint's type matters here. Its scripted trigger and target are fillers,
        // and the constraint is never run; the relation is rectified directly.
        const ConstraintMkII constraint(&relation.fixture.engine, ScriptedCondition(MakeScript("trigger")),
                                        ScriptedCondition(MakeScript("target")), ConstraintMkIIOptions(c.type),
                                        CXString(), CXString(), CXString(), {});
        const IConditionMkII::RectifyConditionResultEnum result = relation.Rectify(&constraint);
        EXPECT_EQ(result, c.expected.empty() ? IConditionMkII::RCR_NOT_RECTIFIED : IConditionMkII::RCR_RECTIFIED)
            << c.name;
        EXPECT_EQ(relation.log, c.expected) << c.name;
    }
}

TEST(FeatureRelationCondition, ASideThatCannotChangeFailsTheRectification)
{
    // The user's change of L makes R the side to set. R refuses, so the attempt ends there: L gets
    // no keep call, and the log holds a single line.
    Relation relation;
    relation.left->OnValueChanged();
    relation.right->succeeds = false;
    EXPECT_EQ(relation.Rectify(nullptr), IConditionMkII::RCR_NOT_RECTIFIED);
    EXPECT_EQ(relation.log, Log{"R TRUE 7"});

    // Releasing is different: it reaches both sides, left first, and carries no value. It succeeds
    // although R is still set to fail.
    relation.log.clear();
    FeaturePriority blocking;
    TvkSharedPtr<IConditionMkII> blocker;
    EXPECT_EQ(relation.condition.AttemptToRectifyCondition(CS_RELEASE, nullptr, false, RC_ATTEMPT_RECTIFY, blocking,
                                                           blocker),
              IConditionMkII::RCR_RECTIFIED);
    // The extra parentheses keep the macro from splitting the braced list at its comma; the
    // one-element list above needs none.
    EXPECT_EQ(relation.log, (Log{"L RELEASE", "R RELEASE"}));
}

TEST(FeatureRelationCondition, Evaluation)
{
    Relation relation;
    EXPECT_EQ(relation.condition.EvaluateCondition(), CS_FALSE);
    // Shows how the evaluation works: R's value is read and handed to L as the operand, so L
    // compares its own 7 with 3.
    EXPECT_EQ(relation.left->evaluated, "3");
    relation.fixture.host->SetInteger(SettingIdentifier(kRight), 7);
    // Without the reset, R's state object could go on answering with the old 3 after the host's
    // value became 7.
    relation.right->ResetCurrentValue();
    // A relation is never always true.
    relation.left->fixed = true;
    EXPECT_EQ(relation.condition.EvaluateCondition(), CS_TRUE);

    // A right side without a value counts as unspecified.
    relation.fixture.host->values.erase(SettingIdentifier(kRight));
    relation.right->ResetCurrentValue();
    EXPECT_EQ(relation.condition.EvaluateCondition(), CS_FALSE);
    EXPECT_EQ(relation.left->evaluated, "unspecified");

    // The values altered above do not count as changes; only OnValueChanged marks a side. The
    // marks add up, so R alone gives some and R with L gives all.
    EXPECT_EQ(relation.condition.IsValueChanged(), IConditionMkII::VC_NONE_CHANGED);
    relation.right->OnValueChanged();
    EXPECT_EQ(relation.condition.IsValueChanged(), IConditionMkII::VC_SOME_CHANGED);
    relation.left->OnValueChanged();
    EXPECT_EQ(relation.condition.IsValueChanged(), IConditionMkII::VC_ALL_CHANGED);
}

TEST(FeatureRelationCondition, AnUnsupportedRightSideFollowsTheOptions)
{
    // The first two treatments override the relation with a fixed answer, hence the ALWAYS states.
    // The third makes it invalid, and it then evaluates to a plain CS_FALSE.
    const struct {
        ConditionOptions::TreatmentOfUnsupportedFeatureEnum treatment;
        IConditionMkII::ConditionExecutableStateEnum state;
        ConditionStateEnum evaluated;
    } cases[] = {
        {ConditionOptions::CONDITION_TRUE_IF_FEATURE_UNSUPPORTED, IConditionMkII::CES_OVERRIDDEN_FEATURE_UNSUPPORTED,
         CS_ALWAYS_TRUE},
        {ConditionOptions::CONDITION_FALSE_IF_FEATURE_UNSUPPORTED, IConditionMkII::CES_OVERRIDDEN_FEATURE_UNSUPPORTED,
         CS_ALWAYS_FALSE},
        {ConditionOptions::CONDITION_INVALID_IF_FEATURE_UNSUPPORTED, IConditionMkII::CES_INVALID_FEATURE_UNSUPPORTED,
         CS_FALSE},
    };
    for (const auto& c : cases) {
        Relation relation{ConditionOptions(c.treatment)};
        // R becomes unsupported only after the relation was bound in the constructor, so the three
        // queries below must notice it at the time of asking.
        relation.fixture.host->unsupported.insert(SettingIdentifier(kRight));
        EXPECT_TRUE(relation.condition.DoesConditionReferenceUnsupportedFeatures());
        EXPECT_EQ(relation.condition.GetConditionExecutableState(), c.state);
        EXPECT_EQ(relation.condition.EvaluateCondition(), c.evaluated);
    }
}

}  // namespace featurerelationcondition_test
