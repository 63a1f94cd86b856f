#include "datamodel/featureref/rangecapability.h"

#include <algorithm>

#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/featureref/capabilityfallback.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kSourceFile = "datamodel/featureref/rangecapability";

Dimension Micrometres(std::int32_t value) { return Dimension(value, DU_MICROMETRES); }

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
        ThrowTavikException<ExceptionIndexOutOfBounds>(kSourceFile, __LINE__, "RangeCapability::GetRangeValueByIndex");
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
    lower = Micrometres(m_ranges.front().GetLowerBound());
    upper = Micrometres(m_ranges.front().GetUpperBound());
}

void RangeCapability::GetDimensionRangeValuesByIndex(Dimension& lower, Dimension& upper, unsigned int index) const
{
    if (index >= m_ranges.size()) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kSourceFile, __LINE__,
                                                       "RangeCapability::GetDimensionRangeValuesByIndex");
    }
    lower = Micrometres(m_ranges[index].GetLowerBound());
    upper = Micrometres(m_ranges[index].GetUpperBound());
}
