/*
 * Decides which settings pass to and from the defaults the device supplies. Both directions hand
 * the setting to the base class's common rule along with a small test, and they differ only in the
 * policy asked: whether the setting is saved for export, whether it is loaded for import.
 */
#include "datamodel/translators/devicedefaultsattributefilter.h"

#include "datamodel/datamodeldll/featurepolicies.h"

DeviceDefaultsAttributeFilter::DeviceDefaultsAttributeFilter(const FeaturePolicies* policies,
                                                             DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                                                             DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter,
                                                             std::int32_t valueScope)
    : AttributeFilter(policies, contextFilter, featureFilter, valueScope, false)
{
}

DeviceDefaultsAttributeFilter::~DeviceDefaultsAttributeFilter() = default;

bool DeviceDefaultsAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER, [this](const SettingIdentifier& id) {
        // The test judges the identifier the common rule passes in, and it dereferences
        // m_policies, so the filter needs a real policies object.
        return m_policies->IsSavedInDeviceDefaults(id);
    });
}

bool DeviceDefaultsAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_FOLLOW_FEATURE_FILTER, [this](const SettingIdentifier& id) {
        return m_policies->IsLoadedFromDeviceDefaults(id);
    });
}

std::unique_ptr<AttributeFilter> DeviceDefaultsAttributeFilter::Clone() const
{
    return std::make_unique<DeviceDefaultsAttributeFilter>(*this);
}
