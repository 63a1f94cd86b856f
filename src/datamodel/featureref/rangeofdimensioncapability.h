// The node of length and length-range settings: the supported range, two
// default lengths when the setting has no dimension range capability.
#pragma once

#include "datamodel/featureref/capabilitiesnode.h"
#include "toolbelt/dimension.h"

class RangeOfDimensionCapability : public CapabilitiesNode {
public:
    RangeOfDimensionCapability(const SettingIdentifier& setting, const FeaturePolicies& policies,
                               const CapabilitiesManager& capabilities, const IStateInfoManager* stateInfo);
    ~RangeOfDimensionCapability() override;

    CapabilityEnum GetCapabilityType() const override { return CAPABILITY_RANGE_OF_DIMENSION; }

    void GetRangeValues(Dimension& lower, Dimension& upper) const;

private:
    Dimension m_dLower;
    Dimension m_dUpper;
};
