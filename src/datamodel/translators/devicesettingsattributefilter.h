// The settings of the device's own configuration.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/translators/attributefilter.h"

// Answers through AttributeFilter's common rule, with a separate policy question for export and
// for import. Callers can work with it through the base type alone and duplicate it with Clone,
// since it carries no state beyond the base's.
class DeviceSettingsAttributeFilter : public AttributeFilter {
public:
    DeviceSettingsAttributeFilter(const FeaturePolicies* policies,
                                  DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                  DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter, std::int32_t valueScope);
    DeviceSettingsAttributeFilter(const DeviceSettingsAttributeFilter& other) = default;
    ~DeviceSettingsAttributeFilter() override;

    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override;
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    std::unique_ptr<AttributeFilter> Clone() const override;
};
