/*
 * Each adapter forwards ReadCapability to the typed getter of the store that fits its output
 * pointers, so one look-up can serve different kinds of capability. The parent step gives the next
 * place to look, and CopyCapability stores what was found under another setting. For feature lists
 * the order counts: CopyCapability filters what an earlier ReadCapability left in the output, then
 * reads again so that the output refers to the stored copy.
 */
#include "datamodel/datamodeldll/capabilitieshelper.h"

#include <memory>

#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/settings.h"

using namespace DataModelIds;

TvkUniquePtr<SettingIdentifier> CapabilitiesHelper::GetParentCapabilityIdentifier(
    const SettingIdentifier& capability) const
{
    return capability.GetCopyWithoutFirstParentSettingId();
}

void CapabilitiesHelper::CopyCapability(Settings& capabilities, const SettingIdentifier& from,
                                        const SettingIdentifier& to, const SettingIdentifier& /*asked*/)
{
    // The store fills an owned object, which is then handed over, so the settings at from and to
    // share no value.
    std::unique_ptr<AttributeValue> value;
    capabilities.GetAttributeValue(from, value);
    capabilities.SetAttributeValue(std::move(value), to);
}

SettingValueStateEnum RangeValuesCapabilitiesHelper::ReadCapability(Settings& capabilities,
                                                                    const SettingIdentifier& capability)
{
    return capabilities.GetRangeOfIntegerValue(capability, *m_pLower, *m_pUpper);
}

SettingValueStateEnum RangeOfDimensionValuesCapabilitiesHelper::ReadCapability(Settings& capabilities,
                                                                               const SettingIdentifier& capability)
{
    return capabilities.GetRangeOfDimensionValue(capability, *m_pLower, *m_pUpper);
}

SettingValueStateEnum ListOfValuesCapabilitiesHelper::ReadCapability(Settings& capabilities,
                                                                     const SettingIdentifier& capability)
{
    // The caller's reference is replaced whatever the state, so after a failed read it does not
    // keep an older list.
    ListOfValuesSettingsReference fresh;
    const SettingValueStateEnum state = capabilities.GetListOfValuesReference(capability, fresh);
    *m_pValues = fresh;
    return state;
}

SettingValueStateEnum ResolutionValuesCapabilitiesHelper::ReadCapability(Settings& capabilities,
                                                                         const SettingIdentifier& capability)
{
    return capabilities.GetListOfResolutionsValue(capability, *m_pValues);
}

SettingValueStateEnum CharactersCapabilitiesHelper::ReadCapability(Settings& capabilities,
                                                                   const SettingIdentifier& capability)
{
    return capabilities.GetStringValue(capability, *m_pCharacters);
}

SettingValueStateEnum IsSupportedCapabilitiesHelper::ReadCapability(Settings& capabilities,
                                                                    const SettingIdentifier& capability)
{
    return capabilities.GetBooleanValue(capability, *m_pValue);
}

SettingValueStateEnum RangeOfIntegerValuesCapabilitiesHelper::ReadCapability(Settings& capabilities,
                                                                             const SettingIdentifier& capability)
{
    return capabilities.GetListOfRangesOfIntegerValue(capability, *m_pValues);
}

SettingValueStateEnum ListOfFeaturesCapabilitiesHelper::ReadCapability(Settings& capabilities,
                                                                       const SettingIdentifier& capability)
{
    ListOfFeaturesSettingsReference fresh(capabilities, capability);
    const SettingValueStateEnum state = capabilities.GetListOfFeaturesReference(capability, fresh);
    *m_pFeatures = fresh;
    return state;
}

TvkUniquePtr<SettingIdentifier> ListOfFeaturesCapabilitiesHelper::GetParentCapabilityIdentifier(
    const SettingIdentifier& capability) const
{
    // The job root ends the climb. From a path of two parts the steps are the last part alone,
    // then the job root's list, then null.
    if (capability.IsFeatJob()) {
        return nullptr;
    }
    TvkUniquePtr<SettingIdentifier> parent = CapabilitiesHelper::GetParentCapabilityIdentifier(capability);
    if (!parent) {
        parent.reset(new SettingIdentifier(m_eCapabilityType));
    }
    return parent;
}

void ListOfFeaturesCapabilitiesHelper::CopyCapability(Settings& capabilities, const SettingIdentifier& from,
                                                      const SettingIdentifier& to, const SettingIdentifier& asked)
{
    // A supported list is copied whole, since filtering it by what the asked setting supports
    // would need the very list that is being stored.
    if (m_eCapabilityType == CAPTYPE_SUPPORTED_FEATURES) {
        CapabilitiesHelper::CopyCapability(capabilities, from, to, asked);
        // Read again, so that the caller's reference points at to and no longer at from.
        ReadCapability(capabilities, to);
        return;
    }
    const TvkSharedPtr<SharedFeatureIdIndexedSets> supported = m_pManager->GetSupportedFeatureSets(asked, false);
    // With nothing supported, nothing is stored and the caller's reference keeps what was read
    // before.
    if (!supported || supported->AreAllEmpty()) {
        return;
    }
    // Only what the asked setting supports itself is inherited.
    std::vector<FeatureId> inherited;
    // The list comes from the output pointer, not from the setting at from, so ReadCapability must
    // have filled it before this call.
    m_pFeatures->GetVectorOfFeatures(inherited);
    std::vector<FeatureId> kept;
    for (const FeatureId& feature : inherited) {
        // Inherited A, B, C with A and C supported gives A, C, in the inherited order.
        if (supported->IsFeatureIdInAnySet(feature)) {
            kept.push_back(feature);
        }
    }
    capabilities.SetListOfFeaturesValue(to, kept);
    ReadCapability(capabilities, to);
}
