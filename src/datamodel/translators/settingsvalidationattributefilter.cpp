/*
 * Decides which settings take part in validation by handing the inherited common rule a policy
 * test that suits the question asked. Export and import share one test, whether validation is
 * denied altogether, while the support and value questions each ask the policies about one kind of
 * check. The settings validator uses these last two to choose its checks for each member.
 */
#include "datamodel/translators/settingsvalidationattributefilter.h"

#include "datamodel/datamodeldll/featurepolicies.h"

SettingsValidationAttributeFilter::SettingsValidationAttributeFilter(
    const FeaturePolicies* policies, DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
    DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter, std::int32_t valueScope)
    : AttributeFilter(policies, contextFilter, featureFilter, valueScope, false)
{
}

SettingsValidationAttributeFilter::~SettingsValidationAttributeFilter() = default;

bool SettingsValidationAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    // The lambda only answers the policy part; the context, feature and capability handling stays
    // in the common rule. Import repeats the same test, so a change here usually belongs there
    // too.
    return IsIncludedByCommonRule(setting, CAPABILITIES_REFUSED, [this](const SettingIdentifier& id) {
        return !m_policies->IsAllValidationDenied(id);
    });
}

bool SettingsValidationAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_REFUSED, [this](const SettingIdentifier& id) {
        return !m_policies->IsAllValidationDenied(id);
    });
}

bool SettingsValidationAttributeFilter::IsParticipatingManagedParent(const SettingIdentifier& /*setting*/) const
{
    return false;
}

bool SettingsValidationAttributeFilter::IsParticipatingManagedContextParent(const SettingIdentifier& /*setting*/) const
{
    return false;
}

bool SettingsValidationAttributeFilter::IsSupportValidationIncluded(const SettingIdentifier& setting) const
{
    // CAPABILITIES_TESTED replaces the CAPABILITIES_REFUSED of export and import, so a setting can
    // be refused there and still be included here.
    return IsIncludedByCommonRule(setting, CAPABILITIES_TESTED, [this](const SettingIdentifier& id) {
        return m_policies->IsSupportForFeatureValidated(id);
    });
}

bool SettingsValidationAttributeFilter::IsValueValidationIncluded(const SettingIdentifier& setting) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_TESTED, [this](const SettingIdentifier& id) {
        return m_policies->AreValuesForFeatureValidated(id);
    });
}

std::unique_ptr<AttributeFilter> SettingsValidationAttributeFilter::Clone() const
{
    return std::make_unique<SettingsValidationAttributeFilter>(*this);
}
