// The settings a reset to the driver's defaults affects, for the document
// features, the device features or both.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/translators/attributefilter.h"

class DriverDefaultsAttributeFilter : public AttributeFilter {
public:
    DriverDefaultsAttributeFilter(const FeaturePolicies* policies,
                                  DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                  DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter, std::int32_t valueScope,
                                  DataModelIds::DataModelModeEnum mode);
    DriverDefaultsAttributeFilter(const DriverDefaultsAttributeFilter& other) = default;
    ~DriverDefaultsAttributeFilter() override;

    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override;
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    std::unique_ptr<AttributeFilter> Clone() const override;

    // Which features: DM_MODE_DOCUMENT, DM_MODE_DEVICE or DM_MODE_DOC_AND_DEVICE (all).
    DataModelIds::DataModelModeEnum m_mode;
};
