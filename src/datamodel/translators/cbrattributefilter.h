// The settings of the device's context-based restrictions.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/translators/attributefilter.h"

class CbrAttributeFilter : public AttributeFilter {
public:
    CbrAttributeFilter(const FeaturePolicies* policies, DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                       DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter, std::int32_t valueScope);
    CbrAttributeFilter(const CbrAttributeFilter& other) = default;
    ~CbrAttributeFilter() override;

    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override;
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    std::unique_ptr<AttributeFilter> Clone() const override;
};
