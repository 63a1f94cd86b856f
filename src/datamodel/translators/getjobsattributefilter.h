// The settings of an answer to a device's query for its jobs: the job root,
// "job-object-attributes" and, inside it, the member features a caller
// names; top-level features the caller names pass on their own.
#pragma once

#include <memory>
#include <set>

#include "datamodel/attributes/featureid.h"
#include "datamodel/translators/attributefilter.h"

class GetJobsAttributeFilter : public AttributeFilter {
public:
    GetJobsAttributeFilter(const FeaturePolicies* policies, DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                           DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter, std::int32_t valueScope);
    GetJobsAttributeFilter(const GetJobsAttributeFilter& other) = default;
    ~GetJobsAttributeFilter() override;

    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override;
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    std::unique_ptr<AttributeFilter> Clone() const override;

    const SettingIdentifier m_rootIdentifier;
    const SettingIdentifier m_jobObjectAttributesIdentifier;
    const FeatureId m_jobObjectAttributes;
    // Callers fill these.
    std::set<FeatureId> m_exportMemberFeatures;
    std::set<FeatureId> m_importMemberFeatures;
    std::set<FeatureId> m_exportTopFeatures;
    std::set<FeatureId> m_importTopFeatures;

private:
    bool IsGetJobsMatch(const SettingIdentifier& setting, const std::set<FeatureId>& memberFeatures,
                        const std::set<FeatureId>& topFeatures) const;
};
