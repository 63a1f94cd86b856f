// Typed access to a setting of syntax AVTE_DATETIME.
#pragma once

#include <memory>

#include "datamodel/featureref/booleancapability.h"
#include "datamodel/featureref/featureref.h"
#include "toolbelt/utctime.h"

class DateTimeFeatureRef : public FeatureRef {
public:
    DateTimeFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting);
    DateTimeFeatureRef(const DateTimeFeatureRef& other) = default;
    DateTimeFeatureRef& operator=(const DateTimeFeatureRef& other) = default;

    FeatureRefEnum GetFeatureRefType() const override { return FEATURE_REF_DATETIME_FEATURE; }
    std::unique_ptr<CapabilitiesNode> GetCapabilities() const override
    {
        return MakeCapabilitiesNode<BooleanCapability>();
    }
    std::unique_ptr<const BooleanCapability> GetBooleanCapabilities() const
    {
        return MakeCapabilitiesNode<BooleanCapability>();
    }
    // True only when the setting is specified; the default on absence.
    bool GetValue(UtcTime& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    bool GetDefaultValue(UtcTime& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const override;
    void SetValue(const UtcTime& value);
    std::unique_ptr<FeatureRef> Clone() const override;
};
