#include "datamodel/translators/customattributefilter.h"

CustomAttributeFilter::CustomAttributeFilter(const FeaturePolicies* policies,
                                             DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                             DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter)
    : AttributeFilter(policies, contextFilter, featureFilter, VALUE_SCOPE_SPECIFIED_ONLY, false)
{
}

CustomAttributeFilter::~CustomAttributeFilter() = default;

bool CustomAttributeFilter::IsListed(const SettingList& settings, const SettingId& setting)
{
    for (const TvkSharedPtr<SettingId>& listed : settings) {
        if (listed && listed->IsEqual(setting)) {
            return true;
        }
    }
    return false;
}

bool CustomAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    // Walk up through the holding lists: a listed list brings its members.
    SettingIdentifier current(setting);
    while (!current.IsFeatJob()) {
        if (IsListed(m_importSettings, current.GetSetting())) {
            return true;
        }
        TvkUniquePtr<SettingIdentifier> parent = current.GetSettingParent();
        if (!parent) {
            break;
        }
        current = *parent;
    }
    return false;
}

std::unique_ptr<AttributeFilter> CustomAttributeFilter::Clone() const
{
    return std::make_unique<CustomAttributeFilter>(*this);
}
