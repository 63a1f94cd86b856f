// Hands the constraints of context-based restrictions to the constraint
// engine, each carrying its restriction as message request, and keeps them
// so that the next import can withdraw them.
#pragma once

#include <vector>

#include "constraintengine/condition.h"
#include "toolbelt/tvksharedptr.h"

class CbrInstance;
class ConstraintMkIIDefinition;
class IConstraintsIntegratorMkII;

class CbrConstraintServices {
public:
    explicit CbrConstraintServices(IConstraintsIntegratorMkII& integrator) : m_integrator(integrator) {}

    // A default restriction that cannot remove capabilities.
    void AddCbrConstraint(const TvkSharedPtr<CbrInstance>& restriction, const Condition& trigger,
                          const Condition& target);
    // Asks the engine to drop every constraint added so far.
    void WithdrawCbrConstraints();
    const std::vector<TvkSharedPtr<ConstraintMkIIDefinition>>& GetAddedConstraints() const { return m_added; }

private:
    IConstraintsIntegratorMkII& m_integrator;
    std::vector<TvkSharedPtr<ConstraintMkIIDefinition>> m_added;
};
