// Typed access to a setting of syntax AVTE_DIMENSION.
#pragma once

#include <memory>

#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/rangeofdimensioncapability.h"
#include "toolbelt/dimension.h"

class DimensionFeatureRef : public FeatureRef {
public:
    DimensionFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting);
    DimensionFeatureRef(const DimensionFeatureRef& other) = default;
    DimensionFeatureRef& operator=(const DimensionFeatureRef& other) = default;

    FeatureRefEnum GetFeatureRefType() const override { return FEATURE_REF_DIMENSION_FEATURE; }
    std::unique_ptr<CapabilitiesNode> GetCapabilities() const override
    {
        return MakeCapabilitiesNode<RangeOfDimensionCapability>();
    }
    std::unique_ptr<const RangeOfDimensionCapability> GetRangeOfDimensionCapabilities() const
    {
        return MakeCapabilitiesNode<RangeOfDimensionCapability>();
    }
    // True only when the setting is specified; the default on absence.
    bool GetValue(Dimension& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    bool GetDefaultValue(Dimension& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const override;
    void SetValue(const Dimension& value);
    std::unique_ptr<FeatureRef> Clone() const override;
};
