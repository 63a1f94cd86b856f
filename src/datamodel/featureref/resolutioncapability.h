// The node of resolution settings: the supported resolutions in the
// capabilities' order, none when the setting has no such capability.
#pragma once

#include <vector>

#include "datamodel/featureref/capabilitiesnode.h"
#include "datamodel/featureref/resolution.h"

class ResolutionCapability : public CapabilitiesNode {
public:
    ResolutionCapability(const SettingIdentifier& setting, const FeaturePolicies& policies,
                         const CapabilitiesManager& capabilities, const IStateInfoManager* stateInfo);
    ~ResolutionCapability() override;

    CapabilityEnum GetCapabilityType() const override { return CAPABILITY_RESOLUTION; }

    unsigned int GetNumberOfValues() const { return static_cast<unsigned int>(m_resolutions.size()); }
    // ExceptionIndexOutOfBounds for an index at or above the count.
    Resolution GetResolutionByIndex(unsigned int index) const;
    // Replaces the vector's contents.
    void GetResolutions(std::vector<Resolution>& resolutions) const { resolutions = m_resolutions; }

private:
    std::vector<Resolution> m_resolutions;
};
