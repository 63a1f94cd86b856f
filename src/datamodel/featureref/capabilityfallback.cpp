#include "datamodel/featureref/capabilityfallback.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/settingidentifier.h"

std::vector<RangeOfInteger> CapabilityFallback::GetRanges(CapabilitiesManager& caps, const SettingIdentifier& setting)
{
    std::vector<RangeOfInteger> ranges;
    caps.GetListOfRanges(setting, ranges);
    if (ranges.empty()) {
        std::int32_t lower = std::numeric_limits<std::int32_t>::min();
        std::int32_t upper = std::numeric_limits<std::int32_t>::max();
        caps.GetIntegerRange(setting, lower, upper);
        ranges.emplace_back(std::min(lower, upper), std::max(lower, upper));
    }
    return ranges;
}

std::int32_t CapabilityFallback::GetIntegerFallback(CapabilitiesManager& caps, const SettingIdentifier& setting)
{
    const std::vector<RangeOfInteger> ranges = GetRanges(caps, setting);
    std::int32_t lower = ranges.front().GetLowerBound();
    std::int32_t upper = ranges.front().GetUpperBound();
    for (const RangeOfInteger& range : ranges) {
        lower = std::min({lower, range.GetLowerBound(), range.GetUpperBound()});
        upper = std::max({upper, range.GetLowerBound(), range.GetUpperBound()});
    }
    return (lower <= 0 && upper >= 0) ? 0 : lower;
}

void CapabilityFallback::GetDimensionRange(CapabilitiesManager& caps, const SettingIdentifier& setting,
                                           Dimension& lower, Dimension& upper)
{
    lower = Dimension();
    upper = Dimension();
    caps.GetDimensionRange(setting, lower, upper, false);
}

ValueId CapabilityFallback::GetFirstSupportedValue(CapabilitiesManager& caps, const SettingIdentifier& setting)
{
    std::vector<ValueId> values;
    caps.GetSupportedValues(setting, values);
    return values.empty() ? ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED) : values.front();
}

Resolution CapabilityFallback::GetFirstResolution(CapabilitiesManager& caps, const SettingIdentifier& setting)
{
    std::vector<Resolution> resolutions;
    caps.GetResolutions(setting, resolutions);
    return resolutions.empty() ? Resolution(0, 0, 0) : resolutions.front();
}
