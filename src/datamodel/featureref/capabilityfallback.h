// What a reference reads from the capabilities when the default settings
// hold no default for its setting: the first supported value, range or
// resolution, read as the capability node of the setting would read it.
#pragma once

#include <cstdint>
#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/featureref/rangeofinteger.h"
#include "datamodel/featureref/resolution.h"
#include "toolbelt/dimension.h"

class CapabilitiesManager;
class SettingIdentifier;

class CapabilityFallback {
public:
    // The integer ranges; never empty: without any range capability, the
    // integer range capability or else the whole 32-bit span.
    static std::vector<RangeOfInteger> GetRanges(CapabilitiesManager& caps, const SettingIdentifier& setting);
    // 0 when the span of all ranges holds 0, else the span's lower bound.
    static std::int32_t GetIntegerFallback(CapabilitiesManager& caps, const SettingIdentifier& setting);
    // Default-constructed bounds without a dimension range capability.
    static void GetDimensionRange(CapabilitiesManager& caps, const SettingIdentifier& setting, Dimension& lower,
                                  Dimension& upper);
    // The unspecified value when none is listed.
    static ValueId GetFirstSupportedValue(CapabilitiesManager& caps, const SettingIdentifier& setting);
    // (0, 0, 0) when none is listed.
    static Resolution GetFirstResolution(CapabilitiesManager& caps, const SettingIdentifier& setting);
};
