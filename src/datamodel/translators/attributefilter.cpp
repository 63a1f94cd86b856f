#include "datamodel/translators/attributefilter.h"

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/featureid.h"

AttributeFilter::AttributeFilter(const FeaturePolicies* policies,
                                 DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                 DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter, std::int32_t valueScope,
                                 bool allFeatures)
    : m_valueScope(valueScope),
      m_allFeatures(allFeatures),
      m_policies(policies),
      m_contextFilter(contextFilter),
      m_featureFilter(featureFilter)
{
}

AttributeFilter::~AttributeFilter() = default;

bool AttributeFilter::CarriesValue(const AttributeValue& value) const
{
    return value.IsSpecified() || m_allFeatures || m_valueScope != VALUE_SCOPE_SPECIFIED_ONLY;
}

bool AttributeFilter::IsExcludedContext(const SettingIdentifier& setting) const
{
    if (m_contextFilter != DataModelIds::IOECONTEXT_EXCLUSIVE || !setting.IsFeatureIdentifier() ||
        setting.IsFeatJob()) {
        return false;
    }
    return FeatureId(setting.GetLeafFeatureEnum()).GetParentTypeEnum() == DataModelIds::E_CPSS_XXX_CONTEXT_PARENT;
}
