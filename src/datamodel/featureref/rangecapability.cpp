#include "datamodel/featureref/rangecapability.h"

#include <algorithm>

#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/featureref/capabilityfallback.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kRangeCapabilitySource = "datamodel/featureref/rangecapability";

Dimension InMicrometres(std::int32_t value)
{
    return Dimension(value, DU_MICROMETRES);
}

}  // namespace

RangeCapability::RangeCapability(const SettingIdentifier& setting, const FeaturePolicies& policies,
                                 const CapabilitiesManager& capabilities, const IStateInfoManager* stateInfo)
    : CapabilitiesNode(setting, policies, capabilities, stateInfo),
      m_ranges(CapabilityFallback::GetRanges(Queries(capabilities), GetFeatureIdWithContextRef()))
{
}

RangeCapability::~RangeCapability() = default;

RangeOfInteger RangeCapability::GetRangeValueByIndex(unsigned int index) const
{
    if (index >= m_ranges.size()) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kRangeCapabilitySource, __LINE__,
                                                       "RangeCapability::GetRangeValueByIndex");
    }
    return m_ranges[index];
}

void RangeCapability::GetRangeValues(std::int32_t& lower, std::int32_t& upper) const
{
    lower = m_ranges.front().GetLowerBound();
    upper = m_ranges.front().GetUpperBound();
}

RangeOfInteger RangeCapability::GetLargestAndSmallestRangeValues() const
{
    std::int32_t lower = m_ranges.front().GetLowerBound();
    std::int32_t upper = m_ranges.front().GetUpperBound();
    for (const RangeOfInteger& range : m_ranges) {
        lower = std::min(lower, range.GetLowerBound());
        upper = std::max(upper, range.GetUpperBound());
    }
    return RangeOfInteger(lower, upper);
}

void RangeCapability::GetDimensionRangeValues(Dimension& lower, Dimension& upper) const
{
    lower = InMicrometres(m_ranges.front().GetLowerBound());
    upper = InMicrometres(m_ranges.front().GetUpperBound());
}

void RangeCapability::GetDimensionRangeValuesByIndex(Dimension& lower, Dimension& upper, unsigned int index) const
{
    if (index >= m_ranges.size()) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kRangeCapabilitySource, __LINE__,
                                                       "RangeCapability::GetDimensionRangeValuesByIndex");
    }
    lower = InMicrometres(m_ranges[index].GetLowerBound());
    upper = InMicrometres(m_ranges[index].GetUpperBound());
}
