// The settings kept in a saved-settings document, for the document
// features, the device features or both.
#pragma once

#include <memory>
#include <set>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/translators/attributefilter.h"

class SavedSettingsAttributeFilter : public AttributeFilter {
public:
    SavedSettingsAttributeFilter(const FeaturePolicies* policies, DataModelIds::DataModelModeEnum mode,
                                 DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                 DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter);
    SavedSettingsAttributeFilter(const SavedSettingsAttributeFilter& other) = default;
    ~SavedSettingsAttributeFilter() override;

    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override;
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    bool IsListedFeature(const SettingIdentifier& setting) const override;
    std::unique_ptr<AttributeFilter> Clone() const override;

    // Which features: DM_MODE_DOCUMENT, DM_MODE_DEVICE or DM_MODE_DOC_AND_DEVICE (all).
    DataModelIds::DataModelModeEnum m_mode;
    std::set<DataModelIds::tagFeatureEnum> m_listedFeatures;
};
