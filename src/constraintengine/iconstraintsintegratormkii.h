// How every source of constraints (plug-ins, the device interface, the
// constraint-file readers, the context-based restrictions) hands its
// definitions, removals and message generators to the constraint engine.
#pragma once

#include "toolbelt/tvksharedptr.h"

class ConstraintMkIIDefinition;
class IConstraintMsgGenerator;

class IConstraintsIntegratorMkII {
public:
    virtual ~IConstraintsIntegratorMkII() = default;

    virtual void AddConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& definition) = 0;
    virtual void RemoveConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& definition) = 0;
    virtual void AddConstraintMsgGenerator(const TvkSharedPtr<IConstraintMsgGenerator>& generator) = 0;

protected:
    IConstraintsIntegratorMkII() = default;
    IConstraintsIntegratorMkII(const IConstraintsIntegratorMkII&) = default;
    IConstraintsIntegratorMkII& operator=(const IConstraintsIntegratorMkII&) = default;
};
