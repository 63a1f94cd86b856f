// The constraint engine of one data model. It keeps its host, through which
// everything it and its conditions know of the settings is asked.
//
// Collecting, initialising and expanding definitions is not part of this
// build yet: the integrator operations fail with ExceptionApplicationFailure.
#pragma once

#include "constraintengine/iconstraintsintegratormkii.h"
#include "toolbelt/tvksharedptr.h"

class IConstraintEngineMkIIHost;

class ConstraintEngineMkII : public IConstraintsIntegratorMkII {
public:
    explicit ConstraintEngineMkII(const TvkSharedPtr<IConstraintEngineMkIIHost>& host);
    ~ConstraintEngineMkII() override;
    ConstraintEngineMkII(const ConstraintEngineMkII&) = delete;
    ConstraintEngineMkII& operator=(const ConstraintEngineMkII&) = delete;

    // IConstraintsIntegratorMkII
    void AddConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& definition) override;
    void RemoveConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& definition) override;
    void AddConstraintMsgGenerator(const TvkSharedPtr<IConstraintMsgGenerator>& generator) override;

    IConstraintEngineMkIIHost& GetHost() const { return *m_pHost; }
    void Dump() const {}

private:
    TvkSharedPtr<IConstraintEngineMkIIHost> m_pHost;
};
