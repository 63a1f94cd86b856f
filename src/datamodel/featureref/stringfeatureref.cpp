/*
 * Reads and writes a string setting. A read goes from the current settings to the typed default
 * and ends at an empty CXString; unlike the length and resolution references, it takes no value
 * from the capabilities.
 */
#include "datamodel/featureref/stringfeatureref.h"

#include <utility>

#include "datamodel/attributes/stringvalue.h"
#include "datamodel/datamodeldll/settings.h"

StringFeatureRef::StringFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting)
    : FeatureRef(components, setting, FEATURE_REF_STRING_FEATURE)
{
}

bool StringFeatureRef::GetValue(CXString& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    const SettingValueStateEnum state = GetCurrentSettingsRef().GetStringValue(GetFeatureIdWithContextRef(), value);
    // Only absence leads to the default. A stored but unspecified value keeps the text the
    // settings gave and returns false.
    if (state == SETTING_ABSENT) {
        GetDefaultValue(value, assert);
        return false;
    }
    return state == SETTING_SPECIFIED;
}

bool StringFeatureRef::GetDefaultValue(CXString& value, DataModelIds::UnsupportedFeatureAssertEnum) const
{
    std::unique_ptr<AttributeValue> holder;
    bool specified = false;
    // The AVTE_STRING request is what makes the cast to StringValue valid.
    if (const AttributeValue* found = FindTypedDefault(holder, AttributeValue::AVTE_STRING, false, specified)) {
        value = static_cast<const StringValue*>(found)->GetValue();
        return specified;
    }
    // Replaces the caller's earlier text, so an old value is not mistaken for a default.
    value = CXString();
    return false;
}

std::unique_ptr<AttributeValue> StringFeatureRef::GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    CXString value{};
    const bool specified = GetDefaultValue(value, assert);
    std::unique_ptr<AttributeValue> made = std::make_unique<StringValue>(value);
    // Keeps a default that is marked as specified apart from the empty string used when there is
    // none.
    made->SetIsSpecified(specified);
    return made;
}

void StringFeatureRef::SetValue(const CXString& value)
{
    RunWrite([&](Settings& settings) { settings.SetStringValue(GetFeatureIdWithContextRef(), value); });
}

std::unique_ptr<FeatureRef> StringFeatureRef::Clone() const
{
    return std::make_unique<StringFeatureRef>(*this);
}
