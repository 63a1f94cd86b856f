// Typed access to a setting of syntax AVTE_BYTES.
#pragma once

#include <memory>

#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/stringcapability.h"
#include "toolbelt/bytebuffer.h"

class BytesFeatureRef : public FeatureRef {
public:
    BytesFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting);
    BytesFeatureRef(const BytesFeatureRef& other) = default;
    BytesFeatureRef& operator=(const BytesFeatureRef& other) = default;

    FeatureRefEnum GetFeatureRefType() const override { return FEATURE_REF_BYTES_FEATURE; }
    std::unique_ptr<CapabilitiesNode> GetCapabilities() const override
    {
        return MakeCapabilitiesNode<StringCapability>();
    }
    std::unique_ptr<const StringCapability> GetStringCapabilities() const
    {
        return MakeCapabilitiesNode<StringCapability>();
    }
    // True only when the setting is specified; the default on absence.
    bool GetValue(ByteBuffer& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    bool GetDefaultValue(ByteBuffer& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const override;
    void SetValue(const ByteBuffer& value);
    std::unique_ptr<FeatureRef> Clone() const override;
};
