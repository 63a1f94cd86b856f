/*
 * Selects the settings that a reset to the driver's defaults affects. Export and import ask the
 * same policy question with the same mode, so as long as m_mode stays unchanged the question has
 * one answer for both directions.
 */
#include "datamodel/translators/driverdefaultsattributefilter.h"

#include "datamodel/datamodeldll/featurepolicies.h"

DriverDefaultsAttributeFilter::DriverDefaultsAttributeFilter(const FeaturePolicies* policies,
                                                             DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                                             DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter,
                                                             std::int32_t valueScope,
                                                             DataModelIds::DataModelModeEnum mode)
    : AttributeFilter(policies, contextFilter, featureFilter, valueScope, false),
      m_mode(mode)
{
}

DriverDefaultsAttributeFilter::~DriverDefaultsAttributeFilter() = default;

bool DriverDefaultsAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER, [this](const SettingIdentifier& id) {
        // The mode is read when the test runs, not when the filter is built, so a change to m_mode
        // takes effect from the next call. Keep this test equal to the one for import, or a
        // setting could be written and then not read back.
        return m_policies->IsAffectedByDriverDefaults(id, m_mode);
    });
}

bool DriverDefaultsAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER, [this](const SettingIdentifier& id) {
        return m_policies->IsAffectedByDriverDefaults(id, m_mode);
    });
}

std::unique_ptr<AttributeFilter> DriverDefaultsAttributeFilter::Clone() const
{
    return std::make_unique<DriverDefaultsAttributeFilter>(*this);
}
