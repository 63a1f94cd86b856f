#include "datamodel/featureref/integerfeatureref.h"

#include "datamodel/attributes/integervalue.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/capabilityfallback.h"
#include "toolbelt/number.h"

IntegerFeatureRef::IntegerFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting)
    : FeatureRef(components, setting, FEATURE_REF_INTEGER_FEATURE)
{
}

bool IntegerFeatureRef::GetValue(std::int32_t& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    const SettingValueStateEnum state = GetCurrentSettingsRef().GetIntegerValue(GetFeatureIdWithContextRef(), value);
    if (state == SETTING_ABSENT) {
        GetDefaultValue(value, assert);
        return false;
    }
    return state == SETTING_SPECIFIED;
}

bool IntegerFeatureRef::GetDefaultValue(std::int32_t& value, DataModelIds::UnsupportedFeatureAssertEnum) const
{
    std::unique_ptr<AttributeValue> holder;
    bool specified = false;
    if (const AttributeValue* found = FindTypedDefault(holder, AttributeValue::AVTE_INTEGER, true, specified)) {
        value = static_cast<const IntegerValue*>(found)->GetValue();
        return specified;
    }
    value = IsSupportedByCapabilities()
                ? CapabilityFallback::GetIntegerFallback(GetCapabilitiesRef(), GetFeatureIdWithContextRef())
                : 0;
    return false;
}

bool IntegerFeatureRef::GetDimensionValue(Dimension& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    std::int32_t micrometres = 0;
    const bool specified = GetValue(micrometres, assert);
    value = Dimension(micrometres, DU_MICROMETRES);
    return specified;
}

bool IntegerFeatureRef::GetDefaultDimensionValue(Dimension& value,
                                                 DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    std::int32_t micrometres = 0;
    const bool specified = GetDefaultValue(micrometres, assert);
    value = Dimension(micrometres, DU_MICROMETRES);
    return specified;
}

std::unique_ptr<AttributeValue> IntegerFeatureRef::GetDefaultAttributeValue(
    DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    std::int32_t value = 0;
    const bool specified = GetDefaultValue(value, assert);
    std::unique_ptr<AttributeValue> made = std::make_unique<IntegerValue>(value);
    made->SetIsSpecified(specified);
    return made;
}

void IntegerFeatureRef::SetValue(std::int32_t value)
{
    RunWrite([&](Settings& settings) { settings.SetIntegerValue(GetFeatureIdWithContextRef(), value); });
}

void IntegerFeatureRef::SetDimensionValue(const Dimension& value)
{
    SetValue(value.GetValue(DU_MICROMETRES).GetIntValue(0.499999));
}

std::unique_ptr<FeatureRef> IntegerFeatureRef::Clone() const
{
    return std::make_unique<IntegerFeatureRef>(*this);
}
