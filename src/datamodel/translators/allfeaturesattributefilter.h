// Takes every setting but the collection context features when contexts
// are excluded, capabilities included, whatever the feature filter says.
// With m_allFeatures set the translators do not even ask it.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/translators/attributefilter.h"

class AllFeaturesAttributeFilter : public AttributeFilter {
public:
    AllFeaturesAttributeFilter(const FeaturePolicies* policies,
                               DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                               DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter, std::int32_t valueScope,
                               bool allFeatures);
    AllFeaturesAttributeFilter(const AllFeaturesAttributeFilter& other) = default;
    ~AllFeaturesAttributeFilter() override;

    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override;
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    std::unique_ptr<AttributeFilter> Clone() const override;
};
