#include "datamodel/cbrs/cbrconstraintservices.h"

#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "datamodel/cbrs/cbrinstance.h"

void CbrConstraintServices::AddCbrConstraint(const TvkSharedPtr<CbrInstance>& restriction, const Condition& trigger,
                                             const Condition& target)
{
    ConstraintMkIIOptions options(ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION);
    options.SetAllowOrPreventCapabilityRemovalEnum(ConstraintMkIIOptions::CRE_PREVENT_CAPABILITY_REMOVAL);
    options.SetConstraintMsgRequest(restriction);
    auto definition = MakeTvkShared<ConstraintMkIIDefinition>(trigger, target, options);
    m_integrator.AddConstraint(definition);
    m_added.push_back(definition);
}

void CbrConstraintServices::WithdrawCbrConstraints()
{
    for (const TvkSharedPtr<ConstraintMkIIDefinition>& definition : m_added) {
        m_integrator.RemoveConstraint(definition);
    }
    m_added.clear();
}
