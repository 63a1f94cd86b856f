#include "constraintengine/iconditionmkii.h"

#include "constraintengine/condition.h"

IConditionMkII::~IConditionMkII() = default;

void IConditionMkII::Initialize(ConstraintEngineMkII* engine, DataModelIds::ObserverPriorityEnum /*priority*/)
{
    m_pEngine = engine;
}

void IConditionMkII::Dump(bool, std::uint64_t) const {}

Condition IConditionMkII::operator|(const Condition& other) const
{
    // The handle made from this condition holds a clone of it.
    return Condition(*this) | other;
}

// The priorities live in the bound state objects, not in the conditions, so
// asking for them does not change either condition.
bool IConditionMkII::HigherPriorityThan(const IConditionMkII& other) const
{
    return const_cast<IConditionMkII*>(this)->GetLowestPriority() <
           const_cast<IConditionMkII&>(other).GetLowestPriority();
}

bool IConditionMkII::HigherNaturalPriorityThan(const IConditionMkII& other) const
{
    return const_cast<IConditionMkII*>(this)->GetLowestNaturalPriority() <
           const_cast<IConditionMkII&>(other).GetLowestNaturalPriority();
}
