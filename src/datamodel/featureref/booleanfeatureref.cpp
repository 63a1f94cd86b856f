/*
 * Reads a boolean from the current settings, falls back to the default when it is absent, and
 * writes through RunWrite. The result of a read tells whether the value was specified, not whether
 * one was found, so the output can be useful even when false is returned.
 */
#include "datamodel/featureref/booleanfeatureref.h"

#include <utility>

#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/datamodeldll/settings.h"

BooleanFeatureRef::BooleanFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting)
    : FeatureRef(components, setting, FEATURE_REF_BOOLEAN_FEATURE)
{
}

bool BooleanFeatureRef::GetValue(bool& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    const SettingValueStateEnum state = GetCurrentSettingsRef().GetBooleanValue(GetFeatureIdWithContextRef(), value);
    // Only absence brings in the default. A setting present but unspecified also returns false,
    // yet keeps the value the settings gave.
    if (state == SETTING_ABSENT) {
        GetDefaultValue(value, assert);
        return false;
    }
    return state == SETTING_SPECIFIED;
}

bool BooleanFeatureRef::GetDefaultValue(bool& value, DataModelIds::UnsupportedFeatureAssertEnum) const
{
    // Declared outside the condition so that whatever the search places in it lives until the
    // value is read.
    std::unique_ptr<AttributeValue> holder;
    bool specified = false;
    if (const AttributeValue* found = FindTypedDefault(holder, AttributeValue::AVTE_BOOLEAN, false, specified)) {
        value = static_cast<const BooleanValue*>(found)->GetValue();
        return specified;
    }
    // Without a default of this type the output is still assigned, so callers never read an old
    // value.
    value = false;
    return false;
}

std::unique_ptr<AttributeValue> BooleanFeatureRef::GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    bool value{};
    const bool specified = GetDefaultValue(value, assert);
    std::unique_ptr<AttributeValue> made = std::make_unique<BooleanValue>(value);
    made->SetIsSpecified(specified);
    return made;
}

void BooleanFeatureRef::SetValue(bool value)
{
    RunWrite([&](Settings& settings) { settings.SetBooleanValue(GetFeatureIdWithContextRef(), value); });
}

std::unique_ptr<FeatureRef> BooleanFeatureRef::Clone() const
{
    return std::make_unique<BooleanFeatureRef>(*this);
}
