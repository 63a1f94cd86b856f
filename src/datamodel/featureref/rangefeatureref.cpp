#include "datamodel/featureref/rangefeatureref.h"

#include <vector>

#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/capabilityfallback.h"

RangeFeatureRef::RangeFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting)
    : FeatureRef(components, setting, FEATURE_REF_RANGE_FEATURE)
{
}

bool RangeFeatureRef::GetValue(std::int32_t& low, std::int32_t& high,
                               DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    const SettingValueStateEnum state =
        GetCurrentSettingsRef().GetRangeOfIntegerValue(GetFeatureIdWithContextRef(), low, high);
    if (state == SETTING_ABSENT) {
        GetDefaultValue(low, high, assert);
        return false;
    }
    return state == SETTING_SPECIFIED;
}

bool RangeFeatureRef::GetDefaultValue(std::int32_t& low, std::int32_t& high,
                                      DataModelIds::UnsupportedFeatureAssertEnum) const
{
    std::unique_ptr<AttributeValue> holder;
    bool specified = false;
    if (const AttributeValue* found = FindTypedDefault(holder, AttributeValue::AVTE_RANGEOFINTEGER, true, specified)) {
        const auto* range = static_cast<const RangeOfIntegerValue*>(found);
        low = range->GetLowerBound();
        high = range->GetUpperBound();
        return specified;
    }
    low = 0;
    high = 0;
    if (IsSupportedByCapabilities()) {
        const std::vector<RangeOfInteger> ranges =
            CapabilityFallback::GetRanges(GetCapabilitiesRef(), GetFeatureIdWithContextRef());
        low = ranges.front().GetLowerBound();
        high = ranges.front().GetUpperBound();
    }
    return false;
}

std::unique_ptr<AttributeValue> RangeFeatureRef::GetDefaultAttributeValue(
    DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    std::int32_t low = 0;
    std::int32_t high = 0;
    const bool specified = GetDefaultValue(low, high, assert);
    // The value puts its bounds in order.
    std::unique_ptr<AttributeValue> made = std::make_unique<RangeOfIntegerValue>(low, high);
    made->SetIsSpecified(specified);
    return made;
}

void RangeFeatureRef::SetValue(std::int32_t low, std::int32_t high)
{
    RunWrite([&](Settings& settings) { settings.SetRangeOfIntegerValue(GetFeatureIdWithContextRef(), low, high); });
}

std::unique_ptr<FeatureRef> RangeFeatureRef::Clone() const
{
    return std::make_unique<RangeFeatureRef>(*this);
}
