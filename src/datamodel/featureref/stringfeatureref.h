// Typed access to a setting of syntax AVTE_STRING.
#pragma once

#include <memory>

#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/stringcapability.h"
#include "toolbelt/cxstring.h"

// Adds string access to FeatureRef. Reads fill their output whether they return true or false, so
// callers need the result only to tell specified values apart.
class StringFeatureRef : public FeatureRef {
public:
    StringFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting);
    StringFeatureRef(const StringFeatureRef& other) = default;
    StringFeatureRef& operator=(const StringFeatureRef& other) = default;

    FeatureRefEnum GetFeatureRefType() const override { return FEATURE_REF_STRING_FEATURE; }
    // The caller owns the node; its limits and characters are those read when it was made.
    std::unique_ptr<CapabilitiesNode> GetCapabilities() const override
    {
        return MakeCapabilitiesNode<StringCapability>();
    }
    // Typed twin of GetCapabilities, giving the character limits without a cast.
    std::unique_ptr<const StringCapability> GetStringCapabilities() const
    {
        return MakeCapabilitiesNode<StringCapability>();
    }
    // True only when the setting is specified; the default on absence.
    bool GetValue(CXString& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    // Gives an empty string and false when there is no typed default.
    bool GetDefaultValue(CXString& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    // The caller owns the new value, which is made even when no default exists.
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const override;
    void SetValue(const CXString& value);
    std::unique_ptr<FeatureRef> Clone() const override;
};
