// Typed access to an option setting (also page sizes and settings of no
// syntax of their own): a value id, 5001 standing for "unspecified".
#pragma once

#include <memory>

#include "datamodel/attributes/valueid.h"
#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/optioncapability.h"
#include "toolbelt/cxstring.h"

class OptionFeatureRef : public FeatureRef {
public:
    OptionFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting);
    OptionFeatureRef(const OptionFeatureRef& other) = default;
    OptionFeatureRef& operator=(const OptionFeatureRef& other) = default;

    FeatureRefEnum GetFeatureRefType() const override { return FEATURE_REF_OPTION_FEATURE; }
    std::unique_ptr<CapabilitiesNode> GetCapabilities() const override
    {
        return MakeCapabilitiesNode<OptionCapability>();
    }
    std::unique_ptr<const OptionCapability> GetOptionCapabilities() const
    {
        return MakeCapabilitiesNode<OptionCapability>();
    }
    bool GetValue(ValueId& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    // The stored value when specified, else 5001; never the default.
    ValueId GetValue() const;
    // Without a default: the first supported value, else 5001.
    bool GetDefaultValue(ValueId& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    // The default's value whatever its state, 5001 without one; no
    // capability fall-back.
    ValueId GetDefaultValue() const;
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const override;
    // The third argument has no effect.
    void SetValue(const ValueId& value, bool specified = true, bool unused = false);
    // The value of that name, made a dynamic value of the feature when the
    // feature takes any name; returns what was set.
    ValueId SetValue(const CXString& name, bool specified);
    std::unique_ptr<FeatureRef> Clone() const override;
};
