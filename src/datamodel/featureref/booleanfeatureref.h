// Typed access to a setting of syntax AVTE_BOOLEAN.
#pragma once

#include <memory>

#include "datamodel/featureref/booleancapability.h"
#include "datamodel/featureref/featureref.h"

// Adds the boolean type to the general reference; it holds no fields of its own, so the defaulted
// copies just copy the base.
class BooleanFeatureRef : public FeatureRef {
public:
    BooleanFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting);
    BooleanFeatureRef(const BooleanFeatureRef& other) = default;
    BooleanFeatureRef& operator=(const BooleanFeatureRef& other) = default;

    FeatureRefEnum GetFeatureRefType() const override { return FEATURE_REF_BOOLEAN_FEATURE; }
    std::unique_ptr<CapabilitiesNode> GetCapabilities() const override
    {
        // Makes a new node on each call, owned by the caller.
        return MakeCapabilitiesNode<BooleanCapability>();
    }
    // Gives the same node under its own type, sparing the caller a cast.
    std::unique_ptr<const BooleanCapability> GetBooleanCapabilities() const
    {
        return MakeCapabilitiesNode<BooleanCapability>();
    }
    // True only when the setting is specified; the default on absence.
    bool GetValue(bool& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    // Returns whether the default is marked specified; when none is found, both the value and the
    // result are false.
    bool GetDefaultValue(bool& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const override;
    void SetValue(bool value);
    // Copies through the copy constructor above, so the clone has the same concrete type.
    std::unique_ptr<FeatureRef> Clone() const override;
};
