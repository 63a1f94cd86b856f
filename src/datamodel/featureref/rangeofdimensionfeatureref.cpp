/*
 * Reads and writes a setting whose value is a pair of lengths. A read goes from the current
 * settings to the typed default, then to the supported dimension range, and ends at two default
 * lengths. The bool results tell whether the value was marked as specified, so a caller finds
 * usable bounds in the outputs on false as well. Writes are handed to RunWrite as a function on
 * the settings.
 */
#include "datamodel/featureref/rangeofdimensionfeatureref.h"

#include "datamodel/attributes/rangeofdimensionvalue.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/capabilityfallback.h"

RangeOfDimensionFeatureRef::RangeOfDimensionFeatureRef(const FeatureRefComponents& components,
                                                       const SettingIdentifier& setting)
    : FeatureRef(components, setting, FEATURE_REF_RANGE_OF_DIMENSION_FEATURE)
{
}

bool RangeOfDimensionFeatureRef::GetValue(Dimension& low, Dimension& high,
                                          DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    const SettingValueStateEnum state =
        GetCurrentSettingsRef().GetRangeOfDimensionValue(GetFeatureIdWithContextRef(), low, high);
    if (state == SETTING_ABSENT) {
        // The result is dropped on purpose: a value taken from a default never makes GetValue
        // answer true, even if that default is itself marked as specified.
        GetDefaultValue(low, high, assert);
        return false;
    }
    return state == SETTING_SPECIFIED;
}

bool RangeOfDimensionFeatureRef::GetDefaultValue(Dimension& low, Dimension& high,
                                                 DataModelIds::UnsupportedFeatureAssertEnum) const
{
    std::unique_ptr<AttributeValue> holder;
    bool specified = false;
    if (const AttributeValue* found =
            FindTypedDefault(holder, AttributeValue::AVTE_RANGEOFDIMENSION, false, specified)) {
        const auto* range = static_cast<const RangeOfDimensionValue*>(found);
        low = range->GetLowerBound();
        high = range->GetUpperBound();
        return specified;
    }
    // Clears what the caller passed in, so both outputs are defined when no range is found below.
    low = Dimension();
    high = Dimension();
    // A filled holder without a typed result skips the capabilities and leaves the two default
    // lengths.
    if (!holder && IsSupportedByCapabilities()) {
        CapabilityFallback::GetDimensionRange(GetCapabilitiesRef(), GetFeatureIdWithContextRef(), low, high);
    }
    return false;
}

std::unique_ptr<AttributeValue> RangeOfDimensionFeatureRef::GetDefaultAttributeValue(
    DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    Dimension low;
    Dimension high;
    const bool specified = GetDefaultValue(low, high, assert);
    // The value puts its bounds in order.
    std::unique_ptr<AttributeValue> made = std::make_unique<RangeOfDimensionValue>(low, high);
    // Bounds that came from the capability range are therefore marked as not specified.
    made->SetIsSpecified(specified);
    return made;
}

void RangeOfDimensionFeatureRef::SetValue(const Dimension& low, const Dimension& high)
{
    RunWrite([&](Settings& settings) { settings.SetRangeOfDimensionValue(GetFeatureIdWithContextRef(), low, high); });
}

std::unique_ptr<FeatureRef> RangeOfDimensionFeatureRef::Clone() const
{
    return std::make_unique<RangeOfDimensionFeatureRef>(*this);
}
