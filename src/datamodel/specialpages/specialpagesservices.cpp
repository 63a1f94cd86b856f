#include "datamodel/specialpages/specialpagesservices.h"

SpecialPagesServices::SpecialPagesServices(const FeatureRefComponents& components) : m_components(components) {}

SpecialPagesServices::SpecialPagesServices(const FeatureRefComponents& components, Settings& target)
    : m_components(components)
{
    m_components.m_pCurrentSettings = &target;
}

SpecialPagesServices::~SpecialPagesServices() = default;
