// Typed access to a setting of syntax AVTE_INTEGER, also read and written as
// a length in micrometres.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/rangecapability.h"
#include "toolbelt/dimension.h"

class IntegerFeatureRef : public FeatureRef {
public:
    IntegerFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting);
    IntegerFeatureRef(const IntegerFeatureRef& other) = default;
    IntegerFeatureRef& operator=(const IntegerFeatureRef& other) = default;

    FeatureRefEnum GetFeatureRefType() const override { return FEATURE_REF_INTEGER_FEATURE; }
    std::unique_ptr<CapabilitiesNode> GetCapabilities() const override
    {
        return MakeCapabilitiesNode<RangeCapability>();
    }
    std::unique_ptr<const RangeCapability> GetRangeCapabilities() const
    {
        return MakeCapabilitiesNode<RangeCapability>();
    }
    bool GetValue(std::int32_t& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    // Without a default: 0 when the supported span holds 0, else its lower bound.
    bool GetDefaultValue(std::int32_t& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    bool GetDimensionValue(Dimension& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    bool GetDefaultDimensionValue(Dimension& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const override;
    void SetValue(std::int32_t value);
    void SetDimensionValue(const Dimension& value);
    std::unique_ptr<FeatureRef> Clone() const override;
};
