// The node of boolean and date-time settings: nothing beyond the common
// flags and states.
#pragma once

#include "datamodel/featureref/capabilitiesnode.h"

class BooleanCapability : public CapabilitiesNode {
public:
    BooleanCapability(const SettingIdentifier& setting, const FeaturePolicies& policies,
                      const CapabilitiesManager& capabilities, const IStateInfoManager* stateInfo);
    ~BooleanCapability() override;

    CapabilityEnum GetCapabilityType() const override { return CAPABILITY_BOOLEAN; }
};
