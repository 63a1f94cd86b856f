// The settings of a TKIF job ticket: the exported or imported file form
// (FPE_TKIF_FILE_FEATURES), or the ticket that goes with a print job
// (FPE_TKIF_PRINT_FEATURES), which also asks the capabilities.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/translators/attributefilter.h"

class TkifAttributeFilter : public AttributeFilter {
public:
    TkifAttributeFilter(const FeaturePolicies* policies, DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                        DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter, std::int32_t valueScope,
                        DataModelIds::FeaturesParticipatingInFormatEnum format);
    TkifAttributeFilter(const TkifAttributeFilter& other) = default;
    ~TkifAttributeFilter() override;

    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override;
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    std::unique_ptr<AttributeFilter> Clone() const override;

    // FPE_TKIF_FILE_FEATURES or FPE_TKIF_PRINT_FEATURES.
    DataModelIds::FeaturesParticipatingInFormatEnum m_format;
};
