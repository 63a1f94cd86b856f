// The defaults the device supplies: every setting whose capabilities come
// from the device, status features included.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/translators/attributefilter.h"

// Fits two policy questions, one for each direction, into the rule shared through AttributeFilter.
// It adds no fields, so the defaulted copy constructor is all that Clone needs. The isList
// argument has no influence on either answer.
class DeviceDefaultsAttributeFilter : public AttributeFilter {
public:
    DeviceDefaultsAttributeFilter(const FeaturePolicies* policies,
                                  DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                  DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter, std::int32_t valueScope);
    DeviceDefaultsAttributeFilter(const DeviceDefaultsAttributeFilter& other) = default;
    ~DeviceDefaultsAttributeFilter() override;

    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override;
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    std::unique_ptr<AttributeFilter> Clone() const override;
};
