// The node of integer, integer-range and list-of-values settings: the
// supported integer ranges in the capabilities' order. Never empty: without
// any range capability it holds the whole 32-bit span.
#pragma once

#include <cstdint>
#include <vector>

#include "datamodel/featureref/capabilitiesnode.h"
#include "datamodel/featureref/rangeofinteger.h"
#include "toolbelt/dimension.h"

class RangeCapability : public CapabilitiesNode {
public:
    RangeCapability(const SettingIdentifier& setting, const FeaturePolicies& policies,
                    const CapabilitiesManager& capabilities, const IStateInfoManager* stateInfo);
    ~RangeCapability() override;

    CapabilityEnum GetCapabilityType() const override { return CAPABILITY_RANGE; }

    unsigned int GetNumberOfValues() const { return static_cast<unsigned int>(m_ranges.size()); }
    // ExceptionIndexOutOfBounds for an index at or above the count.
    RangeOfInteger GetRangeValueByIndex(unsigned int index) const;
    // The first range.
    void GetRangeValues(std::int32_t& lower, std::int32_t& upper) const;
    // The smallest lower and the largest upper bound of all ranges.
    RangeOfInteger GetLargestAndSmallestRangeValues() const;
    // The first range, in micrometres.
    void GetDimensionRangeValues(Dimension& lower, Dimension& upper) const;
    // ExceptionIndexOutOfBounds for an index at or above the count.
    void GetDimensionRangeValuesByIndex(Dimension& lower, Dimension& upper, unsigned int index) const;

private:
    std::vector<RangeOfInteger> m_ranges;
};
