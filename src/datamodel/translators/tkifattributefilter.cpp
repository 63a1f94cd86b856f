/*
 * Decides which settings a TKIF ticket may carry by giving the common rule of the base class a
 * test that asks the feature policies. The ticket format fixed at construction picks the question:
 * the print form uses one question for both directions, the other form has one for export and one
 * for import. Whether the setting is a list plays no part here.
 */
#include "datamodel/translators/tkifattributefilter.h"

#include "datamodel/datamodeldll/featurepolicies.h"

// The tests call through the policies pointer without checking it, so it must be non-null and
// outlive the filter.
TkifAttributeFilter::TkifAttributeFilter(const FeaturePolicies* policies,
                                         DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                         DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter,
                                         std::int32_t valueScope,
                                         DataModelIds::FeaturesParticipatingInFormatEnum format)
    : AttributeFilter(policies, contextFilter, featureFilter, valueScope, false),
      m_format(format)
{
}

TkifAttributeFilter::~TkifAttributeFilter() = default;

bool TkifAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER, [this](const SettingIdentifier& id) {
        return (m_format == DataModelIds::FPE_TKIF_PRINT_FEATURES ? m_policies->IsPrintedTkifCapable(id)
                                                                  : m_policies->IsExportTkifCapable(id));
    });
}

bool TkifAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER, [this](const SettingIdentifier& id) {
        return (m_format == DataModelIds::FPE_TKIF_PRINT_FEATURES ? m_policies->IsPrintedTkifCapable(id)
                                                                  : m_policies->IsImportTkifCapable(id));
    });
}

std::unique_ptr<AttributeFilter> TkifAttributeFilter::Clone() const
{
    // The copy takes the format along, so it answers as this filter does.
    return std::make_unique<TkifAttributeFilter>(*this);
}
