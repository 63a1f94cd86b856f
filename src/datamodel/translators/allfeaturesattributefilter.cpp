/*
 * Lets a setting through in both directions unless IsExcludedContext rejects it, with the same
 * answer for lists and single values.
 */
#include "datamodel/translators/allfeaturesattributefilter.h"

AllFeaturesAttributeFilter::AllFeaturesAttributeFilter(const FeaturePolicies* policies,
                                                       DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                                       DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter,
                                                       std::int32_t valueScope, bool allFeatures)
    : AttributeFilter(policies, contextFilter, featureFilter, valueScope, allFeatures)
{
}

AllFeaturesAttributeFilter::~AllFeaturesAttributeFilter() = default;

bool AllFeaturesAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return !IsExcludedContext(setting);
}

bool AllFeaturesAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return !IsExcludedContext(setting);
}

std::unique_ptr<AttributeFilter> AllFeaturesAttributeFilter::Clone() const
{
    // Copies the filter with its own type when the caller knows only the base, as ImportSettings
    // does when it hands a filter to the import state.
    return std::make_unique<AllFeaturesAttributeFilter>(*this);
}
