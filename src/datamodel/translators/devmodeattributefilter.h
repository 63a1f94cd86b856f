// The settings kept in the private block of a DEVMODE.
#pragma once

#include <memory>
#include <set>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/translators/attributefilter.h"

// Combines the policy-driven choice of settings with a feature list of its own. The list is filled
// at construction and copied with the object, so a clone can have its list changed without
// touching the filter it came from.
class DevModeAttributeFilter : public AttributeFilter {
public:
    DevModeAttributeFilter(const FeaturePolicies* policies, DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                           DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter);
    DevModeAttributeFilter(const DevModeAttributeFilter& other) = default;
    ~DevModeAttributeFilter() override;

    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override;
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    bool IsListedFeature(const SettingIdentifier& setting) const override;
    std::unique_ptr<AttributeFilter> Clone() const override;

    std::set<DataModelIds::tagFeatureEnum> m_listedFeatures;
};
