/*
 * Creates the condition object behind a handle and holds it through one shared pointer, which is
 * null for an empty handle. The type of the compared value selects the constructor: a single value
 * is wrapped in an AttributeValue and goes through MakeSingleValueCondition, a value set becomes a
 * multi-value condition, and a second feature gives a relation between features. Equality and
 * operator| look for the null pointer before they use a condition, so empty handles can take part
 * in both.
 */
#include "constraintengine/condition.h"

#include <memory>

#include "constraintengine/complexcondition.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/featurerelationcondition.h"
#include "constraintengine/multivaluecondition.h"
#include "constraintengine/singlevaluecondition.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/rangeofdimensionvalue.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/featureref/rangeofdimension.h"
#include "datamodel/featureref/rangeofinteger.h"

namespace {

// Takes ownership of the value and passes it on to the new condition. The result is typed as the
// interface, so the constructors can store it directly in m_pCondition.
TvkSharedPtr<IConditionMkII> MakeSingleValueCondition(const ConstrainableFeature& feature,
                                                      DataModelIds::tagComparisonEnum comparison,
                                                      std::unique_ptr<AttributeValue> value,
                                                      const ConditionOptions& options)
{
    return TvkSharedPtr<IConditionMkII>(new SingleValueCondition(feature, comparison, std::move(value), options));
}

}  // namespace

Condition::Condition() = default;

Condition::Condition(const Condition& other) = default;

// The clone makes the handle independent of the argument's lifetime. ConditionBuilder relies on
// this when it wraps conditions that are local variables.
Condition::Condition(const IConditionMkII& condition) : m_pCondition(condition.Clone()) {}

Condition::Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                     const ConstrainableFeature& other, const ConditionOptions& options)
    : m_pCondition(new FeatureRelationCondition(feature, comparison, other, options))
{
}

Condition::Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                     DataModelIds::tagFeatureEnum other, const ConditionOptions& options)
    : m_pCondition(new FeatureRelationCondition(feature, comparison, ConstrainableFeature(other), options))
{
}

// Converts the enum and delegates, so both forms end as an OptionValue. The argument's type
// matters: the same number passed as a plain int would select the int constructor and be held as
// an IntegerValue.
Condition::Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                     DataModelIds::tagValueEnum value, const ConditionOptions& options)
    : Condition(feature, comparison, ValueId(value), options)
{
}

Condition::Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                     const ValueId& value, const ConditionOptions& options)
    : m_pCondition(MakeSingleValueCondition(feature, comparison, std::make_unique<OptionValue>(value), options))
{
}

Condition::Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison, int value,
                     const ConditionOptions& options)
    : m_pCondition(MakeSingleValueCondition(feature, comparison, std::make_unique<IntegerValue>(value), options))
{
}

Condition::Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                     const RangeOfInteger& value, const ConditionOptions& options)
    : m_pCondition(MakeSingleValueCondition(
          feature, comparison, std::make_unique<RangeOfIntegerValue>(value.GetLowerBound(), value.GetUpperBound()),
          options))
{
}

Condition::Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                     const Dimension& value, const ConditionOptions& options)
    : m_pCondition(MakeSingleValueCondition(feature, comparison, std::make_unique<DimensionValue>(value), options))
{
}

Condition::Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                     const RangeOfDimension& value, const ConditionOptions& options)
    : m_pCondition(MakeSingleValueCondition(
          feature, comparison, std::make_unique<RangeOfDimensionValue>(value.GetLowerBound(), value.GetUpperBound()),
          options))
{
}

Condition::Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                     const CXString& value, const ConditionOptions& options)
    : m_pCondition(MakeSingleValueCondition(feature, comparison, std::make_unique<StringValue>(value), options))
{
}

Condition::Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison, bool value,
                     const ConditionOptions& options)
    : m_pCondition(MakeSingleValueCondition(feature, comparison, std::make_unique<BooleanValue>(value), options))
{
}

// A set stays a multi-value condition even if it holds a single value; choosing between the two
// kinds is up to the caller.
Condition::Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                     const ValSet& values, const ConditionOptions& options)
    : m_pCondition(new MultiValueCondition(feature, comparison, values, options, IConditionMkII::DCE_MULTI_VALUE))
{
}

// Both parts are shared by pointer, not cloned. operator| comes here only after it has found a
// condition in each handle.
Condition::Condition(const Condition& first, const Condition& second, const ComplexConditionOptions& options)
    : m_pCondition(new ComplexCondition(first.m_pCondition, second.m_pCondition, options))
{
}

Condition::~Condition() = default;

Condition& Condition::operator=(const Condition& other)
{
    if (this != &other) {
        m_pCondition = other.m_pCondition;
    }
    return *this;
}

bool Condition::operator==(const Condition& other) const
{
    if (!m_pCondition || !other.m_pCondition) {
        return !m_pCondition && !other.m_pCondition;
    }
    // The conditions decide equality themselves, so handles that were built separately can be
    // equal, not just copies that share one object.
    return m_pCondition->IsEqual(*other.m_pCondition);
}

Condition Condition::operator|(const Condition& other) const
{
    // If both are empty, the returned handle is empty too. A conjunction can therefore be
    // accumulated from a default Condition: empty | A gives A's own condition, and A | B then
    // gives a ComplexCondition over both.
    if (!m_pCondition) {
        return other;
    }
    if (!other.m_pCondition) {
        return *this;
    }
    // Default options leave the change preference unset, which reads as CHANGE_LOWEST_PRIORITY.
    return Condition(*this, other, ComplexConditionOptions());
}
