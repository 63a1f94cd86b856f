#include "deviceinterface/xmlconstraints.h"

XMLConstraints::XMLConstraints(SourceDataIntegratorInterfaces& integrator, IConstraintsIntegratorMkII& constraints,
                               const CXString& text)
    : m_integrator(integrator), m_constraints(constraints), m_strText(text)
{
}

XMLConstraints::XMLConstraints(const XMLConstraints& other) = default;

XMLConstraints::~XMLConstraints() = default;
