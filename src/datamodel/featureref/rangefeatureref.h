// Typed access to a setting of syntax AVTE_RANGEOFINTEGER.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/rangecapability.h"

class RangeFeatureRef : public FeatureRef {
public:
    RangeFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting);
    RangeFeatureRef(const RangeFeatureRef& other) = default;
    RangeFeatureRef& operator=(const RangeFeatureRef& other) = default;

    FeatureRefEnum GetFeatureRefType() const override { return FEATURE_REF_RANGE_FEATURE; }
    std::unique_ptr<CapabilitiesNode> GetCapabilities() const override
    {
        return MakeCapabilitiesNode<RangeCapability>();
    }
    std::unique_ptr<const RangeCapability> GetRangeCapabilities() const
    {
        return MakeCapabilitiesNode<RangeCapability>();
    }
    bool GetValue(std::int32_t& low, std::int32_t& high, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    // Without a default: the first supported range, else (0, 0).
    bool GetDefaultValue(std::int32_t& low, std::int32_t& high, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const override;
    void SetValue(std::int32_t low, std::int32_t high);
    std::unique_ptr<FeatureRef> Clone() const override;
};
