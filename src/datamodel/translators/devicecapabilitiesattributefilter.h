// The capabilities the device reports: settings whose capabilities come
// from the device and that are no status features. The members of a list of
// features are tested one by one under the same rule.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/translators/attributefilter.h"

class DeviceCapabilitiesAttributeFilter : public AttributeFilter {
public:
    DeviceCapabilitiesAttributeFilter(const FeaturePolicies* policies,
                                      DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                      DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter,
                                      std::int32_t valueScope);
    DeviceCapabilitiesAttributeFilter(const DeviceCapabilitiesAttributeFilter& other) = default;
    ~DeviceCapabilitiesAttributeFilter() override;

    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override;
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    bool FiltersFeatureValues() const override;
    // The member's device test agrees with the feature filter; no context
    // test and no parent fall-back.
    bool IsFeatureValueIncludedForExport(const SettingIdentifier& list, const SettingIdentifier& item,
                                         const FeatureId& member) const override;
    bool IsFeatureValueIncludedForImport(const SettingIdentifier& list, const SettingIdentifier& item,
                                         const FeatureId& member) const override;
    std::unique_ptr<AttributeFilter> Clone() const override;
};
