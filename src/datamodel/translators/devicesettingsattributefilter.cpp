/*
 * Selects the settings that belong to the device's own configuration by asking the feature
 * policies. Export asks whether a setting is saved there and import whether it is loaded from
 * there, so one setting can pass in one direction and be refused in the other.
 */
#include "datamodel/translators/devicesettingsattributefilter.h"

#include "datamodel/datamodeldll/featurepolicies.h"

DeviceSettingsAttributeFilter::DeviceSettingsAttributeFilter(const FeaturePolicies* policies,
                                                             DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                                             DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter,
                                                             std::int32_t valueScope)
    : AttributeFilter(policies, contextFilter, featureFilter, valueScope, false)
{
}

DeviceSettingsAttributeFilter::~DeviceSettingsAttributeFilter() = default;

bool DeviceSettingsAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER, [this](const SettingIdentifier& id) {
        // Only the policy question is given here; the context and feature filters set in the
        // constructor stay in the base class. Keep this call paired with the loading question in
        // the import method.
        return m_policies->IsSavedInDeviceSettings(id);
    });
}

bool DeviceSettingsAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER, [this](const SettingIdentifier& id) {
        return m_policies->IsLoadedFromDeviceSettings(id);
    });
}

std::unique_ptr<AttributeFilter> DeviceSettingsAttributeFilter::Clone() const
{
    return std::make_unique<DeviceSettingsAttributeFilter>(*this);
}
