// The settings whose values the settings validator checks against the
// capabilities: those validated in some way. Capabilities themselves never
// take part.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/translators/attributefilter.h"

class SettingsValidationAttributeFilter : public AttributeFilter {
public:
    SettingsValidationAttributeFilter(const FeaturePolicies* policies,
                                      DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                      DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter,
                                      std::int32_t valueScope);
    SettingsValidationAttributeFilter(const SettingsValidationAttributeFilter& other) = default;
    ~SettingsValidationAttributeFilter() override;

    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override;
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    // Validation knows no managed parents.
    bool IsParticipatingManagedParent(const SettingIdentifier& setting) const override;
    bool IsParticipatingManagedContextParent(const SettingIdentifier& setting) const override;

    // Whether the validator checks the setting's support, or its value;
    // capabilities are tested like features.
    bool IsSupportValidationIncluded(const SettingIdentifier& setting) const;
    bool IsValueValidationIncluded(const SettingIdentifier& setting) const;
    std::unique_ptr<AttributeFilter> Clone() const override;
};
