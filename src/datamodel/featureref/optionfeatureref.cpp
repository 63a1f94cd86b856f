#include "datamodel/featureref/optionfeatureref.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/capabilityfallback.h"

namespace {

// The option's value id whatever the option's state; 5001 when it holds
// something other than a value.
ValueId HeldValueId(const AttributeValue& option)
{
    const auto* id = dynamic_cast<const ValueId*>(&static_cast<const OptionValue&>(option).GetValue());
    return id != nullptr ? *id : ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED);
}

}  // namespace

OptionFeatureRef::OptionFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting)
    : FeatureRef(components, setting, FEATURE_REF_OPTION_FEATURE)
{
}

bool OptionFeatureRef::GetValue(ValueId& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    const SettingValueStateEnum state = GetCurrentSettingsRef().GetOptionValue(GetFeatureIdWithContextRef(), value);
    if (state == SETTING_ABSENT) {
        GetDefaultValue(value, assert);
        return false;
    }
    return state == SETTING_SPECIFIED;
}

ValueId OptionFeatureRef::GetValue() const
{
    ValueId value;
    if (GetCurrentSettingsRef().GetOptionValue(GetFeatureIdWithContextRef(), value) != SETTING_SPECIFIED) {
        return ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED);
    }
    return value;
}

bool OptionFeatureRef::GetDefaultValue(ValueId& value, DataModelIds::UnsupportedFeatureAssertEnum) const
{
    std::unique_ptr<AttributeValue> holder;
    bool specified = false;
    if (const AttributeValue* found = FindTypedDefault(holder, AttributeValue::AVTE_OPTION, true, specified)) {
        value = HeldValueId(*found);
        return specified;
    }
    value = IsSupportedByCapabilities()
                ? CapabilityFallback::GetFirstSupportedValue(GetCapabilitiesRef(), GetFeatureIdWithContextRef())
                : ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED);
    return false;
}

ValueId OptionFeatureRef::GetDefaultValue() const
{
    std::unique_ptr<AttributeValue> holder;
    bool specified = false;
    if (const AttributeValue* found = FindTypedDefault(holder, AttributeValue::AVTE_OPTION, true, specified)) {
        return HeldValueId(*found);
    }
    return ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED);
}

std::unique_ptr<AttributeValue> OptionFeatureRef::GetDefaultAttributeValue(
    DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    ValueId value;
    const bool specified = GetDefaultValue(value, assert);
    std::unique_ptr<AttributeValue> made = std::make_unique<OptionValue>(value);
    made->SetIsSpecified(specified);
    return made;
}

void OptionFeatureRef::SetValue(const ValueId& value, bool specified, bool)
{
    RunWrite([&](Settings& settings) { settings.SetOptionValue(GetFeatureIdWithContextRef(), value, specified); });
}

ValueId OptionFeatureRef::SetValue(const CXString& name, bool specified)
{
    const FeatureId feature(GetFeatureIdWithContextRef().GetLeafFeatureEnum());
    const ValueId value = GetCapabilitiesRef().GetValueIdForStringValue(feature, name);
    SetValue(value, specified, false);
    return value;
}

std::unique_ptr<FeatureRef> OptionFeatureRef::Clone() const
{
    return std::make_unique<OptionFeatureRef>(*this);
}
