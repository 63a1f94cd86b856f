/*
 * Selects the settings of an answer to a job query. IsGetJobsMatch holds the whole rule, and
 * export and import differ only in the pair of feature sets they pass to it. Those sets start
 * empty, so a caller has to fill the pair for its direction before any named member or top-level
 * feature can match.
 */
#include "datamodel/translators/getjobsattributefilter.h"

#include <vector>

namespace {

constexpr DataModelIds::tagFeatureEnum kJobObjectAttributes = DataModelIds::tagFeatureEnum(866);

}  // namespace

GetJobsAttributeFilter::GetJobsAttributeFilter(const FeaturePolicies* policies,
                                               DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                               DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter,
                                               std::int32_t valueScope)
    : AttributeFilter(policies, contextFilter, featureFilter, valueScope, false),
      m_jobObjectAttributesIdentifier(kJobObjectAttributes),
      m_jobObjectAttributes(kJobObjectAttributes)
{
}

GetJobsAttributeFilter::~GetJobsAttributeFilter() = default;

bool GetJobsAttributeFilter::IsGetJobsMatch(const SettingIdentifier& setting, const std::set<FeatureId>& memberFeatures,
                                            const std::set<FeatureId>& topFeatures) const
{
    if (setting == m_rootIdentifier || setting == m_jobObjectAttributesIdentifier) {
        return true;
    }
    if (setting.IsFeatureIdentifier()) {
        const FeatureId leaf(setting.GetLeafFeatureEnum());
        // Comparing with an identifier built from the leaf alone ensures that the feature stands
        // at the top level; the same feature nested in a collection fails here and goes on to the
        // path test below.
        if (topFeatures.count(leaf) != 0 && setting == SettingIdentifier(leaf)) {
            return true;
        }
    }
    std::vector<SettingIdentifier> elements;
    setting.GetComponents(elements);
    if (elements.empty() || elements[0].GetLeafFeatureEnum() != kJobObjectAttributes) {
        return false;
    }
    // Only the second step of the path is checked against the named members. With 348 named,
    // 866/348 and 866/348/377 both get past this line, while 866/377 is refused.
    if (elements.size() > 1 && memberFeatures.count(FeatureId(elements[1].GetLeafFeatureEnum())) == 0) {
        return false;
    }
    // Being on an allowed path is not enough: the setting itself must also be marked as
    // CPSS-defined.
    return setting.GetSetting().GetCpssDefinedFlagEnum() == DataModelIds::E_IS_CPSS_DEFINED;
}

bool GetJobsAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER, [this](const SettingIdentifier& id) {
        return IsGetJobsMatch(id, m_exportMemberFeatures, m_exportTopFeatures);
    });
}

bool GetJobsAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER, [this](const SettingIdentifier& id) {
        return IsGetJobsMatch(id, m_importMemberFeatures, m_importTopFeatures);
    });
}

std::unique_ptr<AttributeFilter> GetJobsAttributeFilter::Clone() const
{
    return std::make_unique<GetJobsAttributeFilter>(*this);
}
