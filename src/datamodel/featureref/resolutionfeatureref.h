// Typed access to a setting of syntax AVTE_RESOLUTION, as a Resolution or as
// cross-feed, feed and units.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/resolution.h"
#include "datamodel/featureref/resolutioncapability.h"

// Offers each read and write in two forms that share one lookup, so a change of fallback order
// belongs in the integer overloads.
class ResolutionFeatureRef : public FeatureRef {
public:
    ResolutionFeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting);
    ResolutionFeatureRef(const ResolutionFeatureRef& other) = default;
    ResolutionFeatureRef& operator=(const ResolutionFeatureRef& other) = default;

    FeatureRefEnum GetFeatureRefType() const override { return FEATURE_REF_RESOLUTION_FEATURE; }
    // The caller owns the node, which keeps the resolutions it read when it was made.
    std::unique_ptr<CapabilitiesNode> GetCapabilities() const override
    {
        return MakeCapabilitiesNode<ResolutionCapability>();
    }
    // Typed twin of GetCapabilities, for callers that need GetResolutionByIndex without a cast.
    std::unique_ptr<const ResolutionCapability> GetResolutionCapabilities() const
    {
        return MakeCapabilitiesNode<ResolutionCapability>();
    }
    // True only for a stored value marked as specified; on false, value holds the unspecified
    // stored value or the default.
    bool GetValue(Resolution& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    bool GetValue(std::int32_t& crossFeed, std::int32_t& feed, std::int32_t& units,
                  DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    // Without any default: the first supported resolution, else (0, 0, 0).
    bool GetDefaultValue(Resolution& value, DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    // True only when a typed default was found and is marked as specified; the capability fallback
    // gives false.
    bool GetDefaultValue(std::int32_t& crossFeed, std::int32_t& feed, std::int32_t& units,
                         DataModelIds::UnsupportedFeatureAssertEnum assert) const;
    // The new value belongs to the caller and carries the result of GetDefaultValue as its
    // specified mark.
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const override;
    void SetValue(const Resolution& value);
    void SetValue(std::int32_t crossFeed, std::int32_t feed, std::int32_t units);
    std::unique_ptr<FeatureRef> Clone() const override;
};
