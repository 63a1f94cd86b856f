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

bool AttributeFilter::ExportsUnspecifiedAttribute(const Settings& /*settings*/, const Attribute& /*attribute*/) const
{
    return false;
}

bool AttributeFilter::FiltersFeatureValues() const
{
    return false;
}

bool AttributeFilter::IsFeatureValueIncludedForExport(const SettingIdentifier& /*list*/,
                                                      const SettingIdentifier& /*item*/,
                                                      const FeatureId& /*member*/) const
{
    return true;
}

bool AttributeFilter::IsFeatureValueIncludedForImport(const SettingIdentifier& /*list*/,
                                                      const SettingIdentifier& /*item*/,
                                                      const FeatureId& /*member*/) const
{
    return true;
}

bool AttributeFilter::IsParticipatingManagedParent(const SettingIdentifier& setting) const
{
    return setting.IsFeatureIdentifier() &&
           FeatureId::GetFeatureIdRef(setting.GetLeafFeatureEnum()).GetParentTypeEnum() ==
               DataModelIds::E_MANAGED_CONTEXT_PARENT;
}

bool AttributeFilter::IsParticipatingManagedContextParent(const SettingIdentifier& setting) const
{
    // An unmanaged context parent does not pass.
    return AttributeFilter::IsParticipatingManagedParent(setting);
}

bool AttributeFilter::IsListedFeature(const SettingIdentifier& /*setting*/) const
{
    return false;
}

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
