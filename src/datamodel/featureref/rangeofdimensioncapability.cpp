/*
 * Looks up the supported length range once, while the node is built, and afterwards hands out
 * copies of the stored pair, so a node does not follow later changes of the capabilities.
 */
#include "datamodel/featureref/rangeofdimensioncapability.h"

#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/featureref/capabilityfallback.h"

RangeOfDimensionCapability::RangeOfDimensionCapability(const SettingIdentifier& setting,
                                                       const FeaturePolicies& policies,
                                                       const CapabilitiesManager& capabilities,
                                                       const IStateInfoManager* stateInfo)
    : CapabilitiesNode(setting, policies, capabilities, stateInfo)
{
    // Asks with the identifier the base class holds rather than with the constructor argument, so
    // the base has to be built first.
    CapabilityFallback::GetDimensionRange(Queries(capabilities), GetFeatureIdWithContextRef(), m_dLower, m_dUpper);
}

RangeOfDimensionCapability::~RangeOfDimensionCapability() = default;

void RangeOfDimensionCapability::GetRangeValues(Dimension& lower, Dimension& upper) const
{
    lower = m_dLower;
    upper = m_dUpper;
}
