/*
 * Gives byte-buffer access to a setting: a stored value wins, then a typed default, then an empty
 * buffer. Both reads return the specified flag of what they found, and false doesn't mean the
 * buffer is unusable.
 */
#include "datamodel/featureref/bytesfeatureref.h"

#include <utility>

#include "datamodel/attributes/bytesvalue.h"
#include "datamodel/datamodeldll/settings.h"

BytesFeatureRef::BytesFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting)
    : FeatureRef(components, setting, FEATURE_REF_BYTES_FEATURE)
{
}

bool BytesFeatureRef::GetValue(ByteBuffer& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    bool specified = false;
    // Asking for AVTE_BYTES is what makes the static cast below valid; the two must change
    // together.
    if (const AttributeValue* found = FindStoredValue(AttributeValue::AVTE_BYTES, specified)) {
        value = static_cast<const BytesValue*>(found)->GetValue();
        return specified;
    }
    // The default's own flag is discarded, because a setting that isn't stored counts as
    // unspecified even if its default is specified.
    GetDefaultValue(value, assert);
    return false;
}

bool BytesFeatureRef::GetDefaultValue(ByteBuffer& value, DataModelIds::UnsupportedFeatureAssertEnum) const
{
    std::unique_ptr<AttributeValue> holder;
    bool specified = false;
    if (const AttributeValue* found = FindTypedDefault(holder, AttributeValue::AVTE_BYTES, false, specified)) {
        value = static_cast<const BytesValue*>(found)->GetValue();
        return specified;
    }
    value = ByteBuffer();
    return false;
}

std::unique_ptr<AttributeValue> BytesFeatureRef::GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const
{
    ByteBuffer value{};
    const bool specified = GetDefaultValue(value, assert);
    std::unique_ptr<AttributeValue> made = std::make_unique<BytesValue>(value);
    // The flag travels separately from the bytes, so it has to be put on the new value by hand.
    made->SetIsSpecified(specified);
    return made;
}

void BytesFeatureRef::SetValue(const ByteBuffer& value)
{
    // Wraps the bytes in a new value object and hands its ownership to the settings.
    RunWrite([&](Settings& settings) { settings.SetLeafValue(GetFeatureIdWithContextRef(), std::make_unique<BytesValue>(value)); });
}

std::unique_ptr<FeatureRef> BytesFeatureRef::Clone() const
{
    return std::make_unique<BytesFeatureRef>(*this);
}
