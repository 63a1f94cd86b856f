/*
 * Pins down how priority vectors compare, how conditions rank by the vectors they report, and how
 * comparison operators invert and print. The condition test builds on the vector order: the
 * smaller vector means the higher priority. A stub condition hands back fixed vectors, so the
 * ranking needs no engine or state objects. The operator test stands apart and calls static
 * functions alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "constraintengine/constrainablefeature.h"
#include "constraintengine/featurepriority.h"
#include "constraintengine/simplecondition.h"
#include "constraintengine/singlevaluecondition.h"
#include "datamodel/attributes/integervalue.h"

namespace featurepriority_test {

// Both directions are stored because a false one way does not imply a true the other way: two
// false flags mean that neither vector precedes the other.
struct OrderCase {
    const char* what;
    FeaturePriority a;
    FeaturePriority b;
    bool aBeforeB;
    bool bBeforeA;
};

TEST(FeaturePriority, ComparesElementByElementAndAProperPrefixIsSmaller)
{
    // The first differing position decides: {1, 3, 9, 9} precedes {1, 4} because 3 < 4, whatever
    // the lengths. Length counts only when one vector ends without a difference. Empty is the
    // exception to the prefix rule: it is unordered against {0, 1}, not smaller.
    const OrderCase cases[] = {
        {"equal", {0, 5}, {0, 5}, false, false},
        {"proper prefix", {0, 5}, {0, 5, 1}, true, false},
        {"prefix of a single element", {1}, {1, 0}, true, false},
        {"first element decides", {0, 9, 9}, {1, 0}, true, false},
        {"later element decides", {1, 3, 7}, {1, 4}, true, false},
        {"longer but smaller at a position", {1, 3, 9, 9}, {1, 4}, true, false},
        {"unsigned, not signed", {0x7fffffffu}, {0x80000000u}, true, false},
        {"empty against non-empty", {}, {0, 1}, false, false},
        {"both empty", {}, {}, false, false},
    };
    for (const OrderCase& c : cases) {
        EXPECT_EQ(c.a < c.b, c.aBeforeB) << c.what;
        EXPECT_EQ(c.b < c.a, c.bBeforeA) << c.what;
    }
}

// A condition whose priorities are given, standing for one bound to a
// setting of that priority.
class PrioritizedCondition : public SingleValueCondition {
public:
    // The feature, comparison and value only satisfy the base constructor; the rankings tested
    // below come from the two vectors.
    PrioritizedCondition(FeaturePriority current, FeaturePriority natural)
        : SingleValueCondition(ConstrainableFeature(static_cast<DataModelIds::tagFeatureEnum>(5)),
                               DataModelIds::EQUAL_TO, std::make_unique<IntegerValue>(1), ConditionOptions()),
          m_current(std::move(current)),
          m_natural(std::move(natural))
    {
    }
    FeaturePriority GetLowestPriority() override { return m_current; }
    FeaturePriority GetLowestNaturalPriority() override { return m_natural; }

private:
    FeaturePriority m_current;
    FeaturePriority m_natural;
};

TEST(FeaturePriority, ConditionsRankByTheirLowestPriorities)
{
    // The current vectors put shorter first, as {0, 5} is a proper prefix of {0, 5, 1}; the
    // natural ones put longer first, as 2 < 3. A mix-up of the two would therefore fail.
    const PrioritizedCondition shorter({0, 5}, {3});
    const PrioritizedCondition longer({0, 5, 1}, {2});
    const PrioritizedCondition same({0, 5}, {3});
    const PrioritizedCondition untested({}, {});

    EXPECT_TRUE(shorter.HigherPriorityThan(longer));
    EXPECT_FALSE(longer.HigherPriorityThan(shorter));
    EXPECT_FALSE(shorter.HigherPriorityThan(same));
    EXPECT_FALSE(same.HigherPriorityThan(shorter));
    EXPECT_FALSE(untested.HigherPriorityThan(shorter));
    EXPECT_FALSE(shorter.HigherPriorityThan(untested));

    // The natural priorities rank the other way round here.
    EXPECT_TRUE(longer.HigherNaturalPriorityThan(shorter));
    EXPECT_FALSE(shorter.HigherNaturalPriorityThan(longer));
}

TEST(ComparisonEnum, InversesAndNames)
{
    using namespace DataModelIds;
    const struct {
        tagComparisonEnum comparison;
        tagComparisonEnum inverse;
        const char* name;
    } cases[] = {
        {EQUAL_TO, NOT_EQUAL_TO, "EQUAL_TO"},
        {NOT_EQUAL_TO, EQUAL_TO, "NOT_EQUAL_TO"},
        {LESS_THAN, GREATER_THAN_OR_EQUAL_TO, "LESS_THAN"},
        {GREATER_THAN, LESS_THAN_OR_EQUAL_TO, "GREATER_THAN"},
        {LESS_THAN_OR_EQUAL_TO, GREATER_THAN, "LESS_THAN_OR_EQUAL_TO"},
        {GREATER_THAN_OR_EQUAL_TO, LESS_THAN, "GREATER_THAN_OR_EQUAL_TO"},
        {EQUAL_TO_INVERSE_OF, NOT_EQUAL_TO_INVERSE_OF, "EQUAL_TO_INVERSE_OF"},
        {NOT_EQUAL_TO_INVERSE_OF, EQUAL_TO_INVERSE_OF, "NOT_EQUAL_TO_INVERSE_OF"},
        {CONTAINS, DOES_NOT_CONTAIN, "CONTAINS"},
        {DOES_NOT_CONTAIN, CONTAINS, "DOES_NOT_CONTAIN"},
        {static_cast<tagComparisonEnum>(27011), NOT_EQUAL_TO, "[not cached]!"},
        {static_cast<tagComparisonEnum>(0), NOT_EQUAL_TO, "[not cached]!"},
    };
    for (const auto& c : cases) {
        // The ten named operators form five pairs that invert into each other. The two values
        // outside them, 27011 and 0, both fall back to NOT_EQUAL_TO.
        EXPECT_EQ(SimpleCondition::GetInverseComparisonEnum(c.comparison), c.inverse) << c.name;
        EXPECT_EQ(SimpleCondition::GetDebugDisplayStringForComparisonEnum(c.comparison).ToUtf8(), c.name);
    }
}

}  // namespace featurepriority_test
