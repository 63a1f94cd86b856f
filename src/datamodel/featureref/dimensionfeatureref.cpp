#include "datamodel/featureref/dimensionfeatureref.h"

#include <utility>

#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/capabilityfallback.h"

DimensionFeatureRef::DimensionFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting)
    : FeatureRef(components, setting, FEATURE_REF_DIMENSION_FEATURE)
{
}

bool DimensionFeatureRef::GetValue(Dimension& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    const SettingValueStateEnum state = GetCurrentSettingsRef().GetDimensionValue(GetFeatureIdWithContextRef(), value);
    if (state == SETTING_ABSENT) {
        GetDefaultValue(value, assert);
        return false;
    }
    return state == SETTING_SPECIFIED;
}

bool DimensionFeatureRef::GetDefaultValue(Dimension& value, DataModelIds::UnsupportedFeatureAssertEnum) const
{
    std::unique_ptr<AttributeValue> holder;
    bool specified = false;
    if (const AttributeValue* found = FindTypedDefault(holder, AttributeValue::AVTE_DIMENSION, false, specified)) {
        value = static_cast<const DimensionValue*>(found)->GetValue();
        return specified;
    }
    if (holder) {
        value = Dimension();
        return false;
    }
    value = Dimension();
    if (IsSupportedByCapabilities()) {
        Dimension upper;
        CapabilityFallback::GetDimensionRange(GetCapabilitiesRef(), GetFeatureIdWithContextRef(), value, upper);
    }
    return false;
}

std::unique_ptr<AttributeValue> DimensionFeatureRef::GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    Dimension value{};
    const bool specified = GetDefaultValue(value, assert);
    std::unique_ptr<AttributeValue> made = std::make_unique<DimensionValue>(value);
    made->SetIsSpecified(specified);
    return made;
}

void DimensionFeatureRef::SetValue(const Dimension& value)
{
    RunWrite([&](Settings& settings) { settings.SetDimensionValue(GetFeatureIdWithContextRef(), value); });
}

std::unique_ptr<FeatureRef> DimensionFeatureRef::Clone() const
{
    return std::make_unique<DimensionFeatureRef>(*this);
}
