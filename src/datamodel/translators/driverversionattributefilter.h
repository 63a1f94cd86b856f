// The header features of a settings document of one kind, with everything
// inside them.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/datamodeldll/driverversionattributes.h"
#include "datamodel/translators/attributefilter.h"

class DriverVersionAttributeFilter : public AttributeFilter {
public:
    DriverVersionAttributeFilter(const FeaturePolicies* policies,
                                 DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                 DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter, std::int32_t valueScope,
                                 DriverVersionAttributes::KindOfDriverDataEnum kindOfDriverData);
    DriverVersionAttributeFilter(const DriverVersionAttributeFilter& other) = default;
    ~DriverVersionAttributeFilter() override;

    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override;
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    std::unique_ptr<AttributeFilter> Clone() const override;

    // A reader sets its own kind before it reads a document's header.
    DriverVersionAttributes::KindOfDriverDataEnum m_kindOfDriverData;
};
