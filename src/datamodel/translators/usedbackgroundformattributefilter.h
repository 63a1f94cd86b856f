// The settings that say which background form a job uses and where: a
// fixed set of identifiers, matched exactly.
#pragma once

#include <memory>
#include <set>

#include "datamodel/translators/attributefilter.h"

class UsedBackgroundFormAttributeFilter : public AttributeFilter {
public:
    UsedBackgroundFormAttributeFilter(const FeaturePolicies* policies,
                                      DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                      DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter);
    UsedBackgroundFormAttributeFilter(const UsedBackgroundFormAttributeFilter& other) = default;
    ~UsedBackgroundFormAttributeFilter() override;

    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override;
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    std::unique_ptr<AttributeFilter> Clone() const override;

    std::set<SettingIdentifier> m_formSettings;
};
