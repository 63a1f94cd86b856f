// Typed access to a setting of syntax AVTE_RANGEOFDIMENSION.
#pragma once

#include <memory>

#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/rangeofdimensioncapability.h"
#include "toolbelt/dimension.h"

// Adds the length-pair accessors to FeatureRef; copies are member-wise, which Clone builds on.
class RangeOfDimensionFeatureRef : public FeatureRef {
public:
    RangeOfDimensionFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting);
    RangeOfDimensionFeatureRef(const RangeOfDimensionFeatureRef& other) = default;
    RangeOfDimensionFeatureRef& operator=(const RangeOfDimensionFeatureRef& other) = default;

    FeatureRefEnum GetFeatureRefType() const override { return FEATURE_REF_RANGE_OF_DIMENSION_FEATURE; }
    // The caller owns the node. It is a snapshot, so ask for a new one after the capabilities
    // change.
    std::unique_ptr<CapabilitiesNode> GetCapabilities() const override
    {
        return MakeCapabilitiesNode<RangeOfDimensionCapability>();
    }
    // The same kind of node as GetCapabilities gives, typed so that GetRangeValues can be called
    // without a cast.
    std::unique_ptr<const RangeOfDimensionCapability> GetRangeOfDimensionCapabilities() const
    {
        return MakeCapabilitiesNode<RangeOfDimensionCapability>();
    }
    // True only for a stored value marked as specified; an absent setting fills the bounds from
    // GetDefaultValue and gives false.
    bool GetValue(Dimension& low, Dimension& high, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    // Without any default: the supported dimension range.
    bool GetDefaultValue(Dimension& low, Dimension& high, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    // Wraps the result of GetDefaultValue in a new value object that the caller owns.
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const override;
    // The bounds are passed on as given, without ordering them here.
    void SetValue(const Dimension& low, const Dimension& high);
    std::unique_ptr<FeatureRef> Clone() const override;
};
