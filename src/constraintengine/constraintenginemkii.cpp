#include "constraintengine/constraintenginemkii.h"

#include "constraintengine/iconstraintenginemkiihost.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kConstraintEngineMkIISource = "constraintengine/constraintenginemkii";

[[noreturn]] void ThrowEngineNotSupplied(int line, const char* method)
{
    ThrowTavikException<ExceptionApplicationFailure>(kConstraintEngineMkIISource, line, method,
                                                     "not available in this build");
}

}  // namespace

ConstraintEngineMkII::ConstraintEngineMkII(const TvkSharedPtr<IConstraintEngineMkIIHost>& host) : m_pHost(host)
{
    if (!m_pHost) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(kConstraintEngineMkIISource, __LINE__,
                                                                 "ConstraintEngineMkII::ConstraintEngineMkII");
    }
}

ConstraintEngineMkII::~ConstraintEngineMkII() = default;

void ConstraintEngineMkII::AddConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& /*definition*/)
{
    ThrowEngineNotSupplied(__LINE__, "ConstraintEngineMkII::AddConstraint");
}

void ConstraintEngineMkII::RemoveConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& /*definition*/)
{
    ThrowEngineNotSupplied(__LINE__, "ConstraintEngineMkII::RemoveConstraint");
}

void ConstraintEngineMkII::AddConstraintMsgGenerator(const TvkSharedPtr<IConstraintMsgGenerator>& /*generator*/)
{
    ThrowEngineNotSupplied(__LINE__, "ConstraintEngineMkII::AddConstraintMsgGenerator");
}
