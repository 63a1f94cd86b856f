// The calculated condition X cmp (A op B) and its expression over integer
// settings: the results of the operators, unspecified and undefined
// operands, which operand is changed to reach a wanted result, and which
// side of the condition is changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "constraintengine/calculatedcondition.h"
#include "constraintengine/tests/recordingfeatureinfo.h"
#include "constraintengine/tests/testenginehost.h"

namespace calculatedcondition_test {

using namespace enginetesting;
using Log = std::vector<std::string>;

const auto kX = static_cast<tagFeatureEnum>(140);  // adjust-cyan-red
const auto kA = static_cast<tagFeatureEnum>(122);  // adjust-saturation
const auto kB = static_cast<tagFeatureEnum>(121);  // adjust-contrast

// X EQUAL_TO (A op B), bound to recording state objects.
struct Calculation {
    // Sets up X, A and B with the given numbers and binds the condition to recorders for them. By
    // default X is 0 and the options are plain, which suits tests that look at the expression
    // alone.
    Calculation(Expression::OperatorEnum op, std::int32_t a, std::int32_t b, std::int32_t x = 0,
                const ConditionOptions& options = ConditionOptions())
        : condition(ConstrainableFeature(kX), EQUAL_TO,
                    Expression(ConstrainableFeature(kA), op, ConstrainableFeature(kB)), options,
                    IConditionMkII::DCE_CALCULATED)
    {
        // The numbers go into the host before the recorders are created, so that the recorders
        // find them there.
        fixture.host->SetInteger(SettingIdentifier(kX), x);
        fixture.host->SetInteger(SettingIdentifier(kA), a);
        fixture.host->SetInteger(SettingIdentifier(kB), b);
        // The plain pointers are kept so that tests can adjust the recorders later. Ownership goes
        // to the shared pointers in the list below, which ends with this constructor, so the plain
        // pointers rely on the bound condition holding on to the objects.
        compared = new RecordingFeatureInfo("X", SettingIdentifier(kX), fixture.engine, log);
        left = new RecordingFeatureInfo("A", SettingIdentifier(kA), fixture.engine, log);
        right = new RecordingFeatureInfo("B", SettingIdentifier(kB), fixture.engine, log);
        // The order matters: the condition takes the compared feature first, then the left
        // operand, then the right one.
        const std::vector<TvkSharedPtr<FeatureInfo>> infos{TvkSharedPtr<FeatureInfo>(compared),
                                                           TvkSharedPtr<FeatureInfo>(left),
                                                           TvkSharedPtr<FeatureInfo>(right)};
        unsigned int index = 0;
        // Specialize moves the index past the state objects it has taken. The final index is kept
        // so that a test can check that all three were used.
        condition.Specialize(nullptr, infos, index, true);
        consumed = index;
    }

    // The result as text, so that an unspecified result can be compared in the same way as a
    // number.
    std::string Result() const { return IntegerText(condition.GetExpression().EvaluateExpression()); }
    // Asks without force for the condition to become true. The blocking priority and the blocker
    // are dropped, since the callers check the result and the log.
    IConditionMkII::RectifyConditionResultEnum Rectify()
    {
        FeaturePriority blocking;
        TvkSharedPtr<IConditionMkII> blocker;
        return condition.AttemptToRectifyCondition(CS_TRUE, nullptr, false, RC_ATTEMPT_RECTIFY, blocking, blocker);
    }

    // The order of these members matters. The recorders write to the log and use the engine, and
    // members are destroyed in reverse order, so the condition goes before the log and the
    // fixture.
    EngineWithTestHost fixture;
    Log log;
    CalculatedCondition condition;
    RecordingFeatureInfo* compared = nullptr;
    RecordingFeatureInfo* left = nullptr;
    RecordingFeatureInfo* right = nullptr;
    unsigned int consumed = 0;
};

TEST(Expression, Results)
{
    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        Expression::OperatorEnum op;
        std::int32_t a;
        std::int32_t b;
        std::string expected;
    } cases[] = {
        {Expression::OPERATOR_ADD, 7, 2, "9"},
        {Expression::OPERATOR_SUBTRACT, 7, 2, "5"},
        {Expression::OPERATOR_MULTIPLY, 7, 2, "14"},
        // 3.5 and 350.0 rounded with 0.499999.
        {Expression::OPERATOR_DIVIDE, 7, 2, "3"},
        {Expression::OPERATOR_PERCENT, 7, 2, "350"},
        {Expression::OPERATOR_DIVIDE, -7, 2, "-3"},
        // Beyond the 32-bit range the result stops at its ends.
        {Expression::OPERATOR_ADD, kMax, 1, std::to_string(kMax)},
        {Expression::OPERATOR_MULTIPLY, kMin, 2, std::to_string(kMin)},
        {Expression::OPERATOR_SUBTRACT, kMin, 1, std::to_string(kMin)},
        // A zero divisor has no result.
        {Expression::OPERATOR_DIVIDE, 7, 0, "unspecified"},
        {Expression::OPERATOR_PERCENT, 7, 0, "unspecified"},
        {Expression::OPERATOR_MULTIPLY, 7, 0, "0"},
    };
    // Halves fall towards zero: 7 / 2 is 3.5, and adding 0.499999 gives 3.999999, which is cut to
    // 3; -7 / 2 gives -3 in the same way. The percentage 7 * 100 / 2 is exactly 350, so the
    // rounding leaves it alone.
    for (const auto& c : cases) {
        Calculation calculation(c.op, c.a, c.b);
        // One state object each for X, A and B.
        ASSERT_EQ(calculation.consumed, 3u);
        EXPECT_EQ(calculation.Result(), c.expected) << c.op << " " << c.a << " " << c.b;
        // A zero divisor is the single cause of an unspecified result in this table. Multiplying
        // by zero must not be reported as one.
        EXPECT_EQ(calculation.condition.GetExpression().HasZeroDivisor(), c.expected == "unspecified");
    }
    EXPECT_EQ(Expression::GetDebugDisplayStringForOperatorEnum(Expression::OPERATOR_PERCENT).ToUtf8(),
              "OPERATOR_PERCENT");
    // An operator number without a name gives a placeholder text.
    EXPECT_EQ(Expression::GetDebugDisplayStringForOperatorEnum(static_cast<Expression::OperatorEnum>(105)).ToUtf8(),
              "[not cached]!");
}

TEST(Expression, AnUnspecifiedOrUnsupportedOperandGivesAnUnspecifiedResult)
{
    Calculation unspecified(Expression::OPERATOR_ADD, 7, 2);
    // The value is changed in the host behind the recorder's back, so the recorder has to drop its
    // current value before the expression is evaluated again.
    unspecified.fixture.host->values[SettingIdentifier(kB)]->SetIsSpecified(false);
    unspecified.right->ResetCurrentValue();
    const TvkSharedPtr<AttributeValue> result = unspecified.condition.GetExpression().EvaluateExpression();
    // The caller gets an integer object marked unspecified, not a null pointer. Its number is 0
    // and not a partial sum such as 7, so IsSpecified has to be checked before the number is used.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetAttributeValueType(), AttributeValue::AVTE_INTEGER);
    EXPECT_FALSE(result->IsSpecified());
    EXPECT_EQ(static_cast<const IntegerValue&>(*result).GetValue(), 0);

    Calculation unsupported(Expression::OPERATOR_ADD, 7, 2);
    // Support is withdrawn after the condition was bound, and the expression and the condition
    // both notice it.
    unsupported.fixture.host->unsupported.insert(SettingIdentifier(kA));
    EXPECT_EQ(unsupported.Result(), "unspecified");
    EXPECT_TRUE(unsupported.condition.DoesConditionReferenceUnsupportedFeatures());
    EXPECT_EQ(unsupported.condition.GetConditionExecutableState(), IConditionMkII::CES_INVALID_FEATURE_UNSUPPORTED);
}

TEST(Expression, TheOperandOfLowerPriorityIsChangedToGiveTheTarget)
{
    // Priorities compare element by element and the larger number ranks lower, so the one ending
    // in 12 is the one to give way.
    const FeaturePriority kHigh{1, 3, 5, 11};
    const FeaturePriority kLow{1, 3, 5, 12};
    // The target is 10 throughout. For 25 - B the right operand becomes 25 - 10 = 15, and for A -
    // 4 the left becomes 10 + 4 = 14. For A / 4 the left becomes 40, and for 30 / B the right
    // becomes 3. For A as a percentage of 40 the left becomes 10 * 40 / 100 = 4, and for 5 as a
    // percentage of B the right becomes 5 * 100 / 10 = 50.
    const struct {
        Expression::OperatorEnum op;
        std::int32_t a;
        std::int32_t b;
        FeaturePriority leftPriority;
        FeaturePriority rightPriority;
        Log expected;
    } cases[] = {
        {Expression::OPERATOR_ADD, 1, 4, kLow, kHigh, {"A TRUE 6", "B TRUE 4 keep"}},
        {Expression::OPERATOR_SUBTRACT, 25, 1, kHigh, kLow, {"B TRUE 15", "A TRUE 25 keep"}},
        {Expression::OPERATOR_SUBTRACT, 1, 4, kLow, kHigh, {"A TRUE 14", "B TRUE 4 keep"}},
        // 2.5 rounded with 0.499999.
        {Expression::OPERATOR_MULTIPLY, 1, 4, kLow, kHigh, {"A TRUE 2", "B TRUE 4 keep"}},
        {Expression::OPERATOR_DIVIDE, 1, 4, kLow, kHigh, {"A TRUE 40", "B TRUE 4 keep"}},
        {Expression::OPERATOR_DIVIDE, 30, 1, kHigh, kLow, {"B TRUE 3", "A TRUE 30 keep"}},
        {Expression::OPERATOR_PERCENT, 1, 40, kLow, kHigh, {"A TRUE 4", "B TRUE 40 keep"}},
        {Expression::OPERATOR_PERCENT, 5, 1, kHigh, kLow, {"B TRUE 50", "A TRUE 5 keep"}},
        // Equal priorities change the right operand.
        {Expression::OPERATOR_ADD, 4, 1, kLow, kLow, {"B TRUE 6", "A TRUE 4 keep"}},
        // No operand makes a product with zero 10.
        {Expression::OPERATOR_MULTIPLY, 1, 0, kLow, kHigh, {}},
    };
    for (const auto& c : cases) {
        Calculation calculation(c.op, c.a, c.b);
        // The priorities are written straight into the recorders, so the table decides which
        // operand gives way.
        calculation.left->GetCachedPriority() = c.leftPriority;
        calculation.right->GetCachedPriority() = c.rightPriority;
        FeaturePriority blocking;
        const TvkSharedPtr<AttributeValue> target(new IntegerValue(10));
        // This is a copy of the expression, yet the log below fills up, so the copy works on the
        // same recorders as the condition.
        Expression expression = calculation.condition.GetExpression();
        const bool satisfied = expression.AttemptToSatisfyExpression(nullptr, CS_TRUE, EQUAL_TO, target,
                                                                     ConditionOptions(), nullptr, false, false, blocking);
        // Success does not promise the exact target: 10 / 4 is rounded to 2, which gives a product
        // of 8, and still counts as satisfied.
        EXPECT_EQ(satisfied, !c.expected.empty()) << c.op << " " << c.a << " " << c.b;
        // The changed operand is asked first and the other is then told to keep its present value.
        // For the product with zero the log stays empty, so the impossible case is found before an
        // operand is touched.
        EXPECT_EQ(calculation.log, c.expected) << c.op << " " << c.a << " " << c.b;
    }
}

TEST(CalculatedCondition, EvaluatesTheComparedFeatureAgainstTheExpression)
{
    // X is 9 and 7 + 2 is 9, so the comparison holds.
    Calculation holds(Expression::OPERATOR_ADD, 7, 2, 9);
    EXPECT_EQ(holds.condition.EvaluateCondition(), CS_TRUE);
    // A fixed setting still gives CS_TRUE.
    holds.compared->fixed = true;
    EXPECT_EQ(holds.condition.EvaluateCondition(), CS_TRUE);

    Calculation differs(Expression::OPERATOR_ADD, 7, 2, 8);
    EXPECT_EQ(differs.condition.EvaluateCondition(), CS_FALSE);

    // Nothing equals a quotient by zero, and nothing can be made to.
    Calculation byZero(Expression::OPERATOR_DIVIDE, 7, 0, 0);
    EXPECT_EQ(byZero.condition.EvaluateCondition(), CS_FALSE);
    EXPECT_EQ(byZero.Rectify(), IConditionMkII::RCR_NOT_RECTIFIED);
    // The attempt ends before X or an operand is asked to change.
    EXPECT_TRUE(byZero.log.empty());
}

TEST(CalculatedCondition, TheSideTheUserDidNotChangeIsChanged)
{
    // As in the operand test, the priority ending in 12 is the lower one.
    const FeaturePriority kHigh{1, 3, 5, 11};
    const FeaturePriority kLow{1, 3, 5, 12};
    // The flags say whose value was marked as changed and whether X ranks below the operands. The
    // log then shows which side gave way.
    const struct {
        const char* name;
        bool comparedChanged;
        bool operandChanged;
        bool comparedLower;
        Log expected;
    } cases[] = {
        {"the user changed X", true, false, false, {"B TRUE 6", "A TRUE 4 keep", "X TRUE 10"}},
        // The operands already give X's new value: both keep theirs.
        {"the user changed A", false, true, false, {"X TRUE 6", "B TRUE 2 keep", "A TRUE 4 keep"}},
        {"nothing changed, X ranks last", false, false, true, {"X TRUE 6", "B TRUE 2 keep", "A TRUE 4 keep"}},
        {"nothing changed, the operands rank last", false, false, false,
         {"B TRUE 6", "A TRUE 4 keep", "X TRUE 10"}},
    };
    for (const auto& c : cases) {
        // X 10 against A 4 + B 2.
        Calculation calculation(Expression::OPERATOR_ADD, 4, 2, 10);
        // A marked change counts for more than priority. In the case where A was changed the
        // operands rank lower, yet X is the side that follows.
        if (c.comparedChanged) {
            calculation.compared->OnValueChanged();
        }
        if (c.operandChanged) {
            calculation.left->OnValueChanged();
        }
        // Both operands get the same priority, so when their side gives way the right one is
        // changed: B becomes 10 - 4 = 6 while A keeps 4. When X gives way it becomes 4 + 2 = 6.
        calculation.compared->GetCachedPriority() = c.comparedLower ? kLow : kHigh;
        calculation.left->GetCachedPriority() = c.comparedLower ? kHigh : kLow;
        calculation.right->GetCachedPriority() = c.comparedLower ? kHigh : kLow;
        // Either side can bring the condition about, so each case has to succeed and only the log
        // tells them apart.
        EXPECT_EQ(calculation.Rectify(), IConditionMkII::RCR_RECTIFIED) << c.name;
        EXPECT_EQ(calculation.log, c.expected) << c.name;
    }
}

TEST(CalculatedCondition, ConditionsDifferingOnlyInTheOperatorAreEqual)
{
    // None of these three conditions is bound to state objects, so equality is judged on the
    // definition alone.
    const CalculatedCondition sum(ConstrainableFeature(kX), EQUAL_TO,
                                  Expression(ConstrainableFeature(kA), Expression::OPERATOR_ADD,
                                             ConstrainableFeature(kB)),
                                  ConditionOptions(), IConditionMkII::DCE_CALCULATED);
    const CalculatedCondition product(ConstrainableFeature(kX), EQUAL_TO,
                                      Expression(ConstrainableFeature(kA), Expression::OPERATOR_MULTIPLY,
                                                 ConstrainableFeature(kB)),
                                      ConditionOptions(), IConditionMkII::DCE_CALCULATED);
    // The same sum with its operands exchanged. It gives the same number, but the position of an
    // operand is part of the comparison.
    const CalculatedCondition other(ConstrainableFeature(kX), EQUAL_TO,
                                    Expression(ConstrainableFeature(kB), Expression::OPERATOR_ADD,
                                               ConstrainableFeature(kA)),
                                    ConditionOptions(), IConditionMkII::DCE_CALCULATED);
    // X, the comparison and the operands in their order are the same here, and the different
    // operator does not make the conditions unequal.
    EXPECT_TRUE(sum.IsEqual(product));
    EXPECT_FALSE(sum.IsEqual(other));
    // The copy keeps its derived kind and its features, and equals the sum for the same reason as
    // the product does.
    const TvkSharedPtr<IConditionMkII> unbound = product.CloneToPreSpecializeState();
    EXPECT_EQ(unbound->GetDerivedClassEnum(), IConditionMkII::DCE_CALCULATED);
    EXPECT_TRUE(unbound->IsEqual(sum));
    std::vector<FeatureId> features;
    sum.GetParticipatingFeatureIds(features);
    // The features come in the order X, A, B, so index 1 is the left operand.
    ASSERT_EQ(features.size(), 3u);
    EXPECT_EQ(features[1].GetFeatureEnum(), kA);
}

}  // namespace calculatedcondition_test
