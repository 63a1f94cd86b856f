#include "datamodel/translators/cbrattributefilter.h"

#include "datamodel/datamodeldll/featurepolicies.h"

CbrAttributeFilter::CbrAttributeFilter(const FeaturePolicies* policies,
                                       DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                       DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter,
                                       std::int32_t valueScope)
    : AttributeFilter(policies, contextFilter, featureFilter, valueScope, false)
{
}

CbrAttributeFilter::~CbrAttributeFilter() = default;

bool CbrAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_TESTED,
                                  [this](const SettingIdentifier& id) { return m_policies->IsSavedInCbrs(id); });
}

bool CbrAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_TESTED,
                                  [this](const SettingIdentifier& id) { return m_policies->IsLoadedFromCbrs(id); });
}

std::unique_ptr<AttributeFilter> CbrAttributeFilter::Clone() const
{
    return std::make_unique<CbrAttributeFilter>(*this);
}
