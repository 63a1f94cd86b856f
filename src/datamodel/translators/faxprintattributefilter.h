// The settings a fax job carries to the device: a fixed list of features,
// each only where it takes part in the printed job ticket.
#pragma once

#include <memory>
#include <set>

#include "datamodel/attributes/featureid.h"
#include "datamodel/translators/attributefilter.h"

class FaxPrintAttributeFilter : public AttributeFilter {
public:
    FaxPrintAttributeFilter(const FeaturePolicies* policies, DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                            DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter);
    FaxPrintAttributeFilter(const FaxPrintAttributeFilter& other) = default;
    ~FaxPrintAttributeFilter() override;

    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override;
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    std::unique_ptr<AttributeFilter> Clone() const override;

    // Ordered by enumerator.
    std::set<FeatureId> m_faxPrintFeatures;

private:
    bool IsFaxPrintSetting(const SettingIdentifier& setting) const;
};
