#include "datamodel/translators/devicecapabilitiesattributefilter.h"

#include "datamodel/datamodeldll/featurepolicies.h"

DeviceCapabilitiesAttributeFilter::DeviceCapabilitiesAttributeFilter(
    const FeaturePolicies* policies, DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
    DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter, std::int32_t valueScope)
    : AttributeFilter(policies, contextFilter, featureFilter, valueScope, false)
{
}

DeviceCapabilitiesAttributeFilter::~DeviceCapabilitiesAttributeFilter() = default;

bool DeviceCapabilitiesAttributeFilter::IsIncludedForExport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_TESTED, [this](const SettingIdentifier& id) {
        return m_policies->IsSavedInDeviceCapabilties(id);
    });
}

bool DeviceCapabilitiesAttributeFilter::IsIncludedForImport(const SettingIdentifier& setting, bool /*isList*/) const
{
    return IsIncludedByCommonRule(setting, CAPABILITIES_TESTED, [this](const SettingIdentifier& id) {
        return m_policies->IsLoadedFromDeviceCapabilties(id);
    });
}

bool DeviceCapabilitiesAttributeFilter::FiltersFeatureValues() const
{
    return true;
}

bool DeviceCapabilitiesAttributeFilter::IsFeatureValueIncludedForExport(const SettingIdentifier& /*list*/,
                                                                        const SettingIdentifier& /*item*/,
                                                                        const FeatureId& member) const
{
    return m_policies->IsSavedInDeviceCapabilties(member) == IsInclusive();
}

bool DeviceCapabilitiesAttributeFilter::IsFeatureValueIncludedForImport(const SettingIdentifier& /*list*/,
                                                                        const SettingIdentifier& /*item*/,
                                                                        const FeatureId& member) const
{
    return m_policies->IsLoadedFromDeviceCapabilties(member) == IsInclusive();
}

std::unique_ptr<AttributeFilter> DeviceCapabilitiesAttributeFilter::Clone() const
{
    return std::make_unique<DeviceCapabilitiesAttributeFilter>(*this);
}
