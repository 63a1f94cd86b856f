// Finding the capability that applies to a setting: at the asked place,
// then at the candidates of the context fall-back walk; the list-of-features
// capabilities built on that, and the writer of supported-features lists.
#include <memory>
#include <optional>

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/contextfallbackwalk.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/notifications/statusfeaturemanager.h"

using namespace DataModelIds;

namespace {

bool EndsInPrintTkif(const SettingIdentifier& setting)
{
    return !setting.IsFeatJob() && setting.GetLeafFeatureEnum() == FEATURE_ENUM_TKDV_PRINT_TKIF;
}

}  // namespace

TvkUniquePtr<SettingIdentifier> CapabilitiesManager::MakeListOfFeaturesCapabilityIdentifier(
    const SettingIdentifier& setting, CapabilityTypeEnum type)
{
    switch (type) {
    case CAPTYPE_SUPPORTED_FEATURES:
        return TvkUniquePtr<SettingIdentifier>(new SettingIdentifier(setting, type));
    case CAPTYPE_REQUIRED_FEATURES:
    case CAPTYPE_USER_DEFINABLE:
        return TvkUniquePtr<SettingIdentifier>(new SettingIdentifier(setting, FEATURE_ENUM_TKDV_JOB, type));
    default:
        return nullptr;
    }
}

SettingValueStateEnum CapabilitiesManager::LookUpCapability(const SettingIdentifier& setting,
                                                            CapabilitiesHelper& helper,
                                                            const SettingIdentifier& capability,
                                                            bool& foundByFallBack, bool& copied, bool copy)
{
    foundByFallBack = false;
    copied = false;
    const CapabilityTypeEnum type = helper.GetCapabilityType();
    if (type != CAPTYPE_SUPPORTED_FEATURES && !IsFeatureSupported(setting, true, true)) {
        return SETTING_ABSENT;
    }
    Settings& capabilities = GetCapabilitiesSettings();
    const SettingIdentifier start = capability.GetContextCopy();
    const CapabilityId element(capability.GetLeafFeatureEnum(), capability.GetCapabilityType());
    const bool needsCommonFeature = type == CAPTYPE_REQUIRED_FEATURES || type == CAPTYPE_USER_DEFINABLE;
    std::unique_ptr<ContextFallbackWalk> walk;
    std::optional<ListOfFeaturesSettingsReference> startSupported;
    std::optional<ListOfFeaturesSettingsReference> candidateSupported;
    bool foundDirectly = true;
    SettingIdentifier candidate = capability;
    SettingValueStateEnum state = SETTING_ABSENT;
    for (;;) {
        state = helper.ReadCapability(capabilities, candidate);
        bool haveCandidate = true;
        if (state == SETTING_ABSENT) {
            foundDirectly = false;
            if (!walk) {
                walk = std::make_unique<ContextFallbackWalk>(start, true);
            }
            haveCandidate = false;
            while (walk->HasMore()) {
                const TvkUniquePtr<SettingIdentifier> next = walk->GetNext();
                bool accept = true;
                if (needsCommonFeature) {
                    SettingValueStateEnum ignoredState = SETTING_ABSENT;
                    bool ignoredFallBack = false;
                    bool ignoredCopied = false;
                    if (!startSupported) {
                        startSupported = GetListOfFeaturesCapability(start, CAPTYPE_SUPPORTED_FEATURES, ignoredState,
                                                                     ignoredFallBack, ignoredCopied, false, true,
                                                                     false);
                    }
                    // Swapped forms share the supported features of the
                    // unchanged form before them.
                    if (!candidateSupported || walk->LastCandidateWasUnchanged()) {
                        const SettingIdentifier plain =
                            next->ContainsCpssContextSettings() ? next->GetWithoutCpssContextSettings() : *next;
                        candidateSupported = GetListOfFeaturesCapability(plain, CAPTYPE_SUPPORTED_FEATURES,
                                                                         ignoredState, ignoredFallBack, ignoredCopied,
                                                                         false, true, false);
                    }
                    accept = candidateSupported->HasAtLeastOneFeatureInCommon(*startSupported);
                }
                if (accept) {
                    candidate = SettingIdentifier(*next, element);
                    haveCandidate = true;
                    break;
                }
            }
        }
        if (state != SETTING_ABSENT || !haveCandidate) {
            break;
        }
        if (type == CAPTYPE_SUPPORTED_FEATURES && candidate.GetCapabilityType() == CAPTYPE_SUPPORTED_FEATURES &&
            (candidate.IsFeatJob() || candidate.GetLeafFeatureEnum() == FEATURE_ENUM_TKDV_JOB)) {
            state = SETTING_ABSENT;
            break;
        }
    }
    if ((copy || m_bPopulated) && !foundDirectly && state != SETTING_ABSENT) {
        copied = true;
        helper.CopyCapability(capabilities, candidate, capability, setting);
    }
    foundByFallBack = !foundDirectly && state != SETTING_ABSENT;
    return state;
}

ListOfFeaturesSettingsReference CapabilitiesManager::GetListOfFeaturesCapability(
    const SettingIdentifier& setting, CapabilityTypeEnum type, SettingValueStateEnum& state, bool& foundByFallBack,
    bool& copied, bool addStatusFeatures, bool useFallBack, bool copy)
{
    state = SETTING_ABSENT;
    foundByFallBack = false;
    copied = false;
    const TvkUniquePtr<SettingIdentifier> capability = MakeListOfFeaturesCapabilityIdentifier(setting, type);
    Settings& capabilities = GetCapabilitiesSettings();
    if (!capability) {
        return ListOfFeaturesSettingsReference(capabilities, setting);
    }
    ListOfFeaturesSettingsReference result(capabilities, *capability);
    const tagFeatureEnum owner = capability->GetLeafFeatureEnum();
    if (owner == FEATURE_ENUM_TKDV_PRINT_TKIF ||
        FeatureId(owner).GetSyntax() == AttributeValue::AVTE_LISTOFATTRIBUTES) {
        if (useFallBack) {
            ListOfFeaturesCapabilitiesHelper helper(this, type, &result);
            state = LookUpCapability(setting, helper, *capability, foundByFallBack, copied, copy);
            if (foundByFallBack && type == CAPTYPE_SUPPORTED_FEATURES && !EndsInPrintTkif(setting)) {
                ForgetSupportAnswers();
            }
        } else {
            state = capabilities.GetListOfFeaturesReference(*capability, result);
        }
    }
    // Status features have no capabilities of their own: those present
    // under the setting are shown as a second set.
    if (addStatusFeatures && type == CAPTYPE_SUPPORTED_FEATURES && !EndsInPrintTkif(setting)) {
        if (StatusFeatureManager* status = GetStatusFeatureManager()) {
            SharedFeatureIdSet present = status->GetStatusFeaturesUnder(setting);
            result.AddFeaturesAtSpecificIndex(present, 1);
        }
    }
    return result;
}

ListOfFeaturesSettingsReference CapabilitiesManager::GetSupportedFeaturesReference(const SettingIdentifier& setting,
                                                                                  bool& foundByFallBack,
                                                                                  bool& copied,
                                                                                  bool addStatusFeatures, bool copy)
{
    SettingValueStateEnum state = SETTING_ABSENT;
    return GetListOfFeaturesCapability(setting, CAPTYPE_SUPPORTED_FEATURES, state, foundByFallBack, copied,
                                       addStatusFeatures, true, copy);
}

ListOfFeaturesSettingsReference CapabilitiesManager::GetRequiredFeaturesCapability(const SettingIdentifier& setting)
{
    const SettingIdentifier capability(setting, FEATURE_ENUM_TKDV_JOB, CAPTYPE_REQUIRED_FEATURES);
    ListOfFeaturesSettingsReference result(GetCapabilitiesSettings(), capability);
    ListOfFeaturesCapabilitiesHelper helper(this, CAPTYPE_REQUIRED_FEATURES, &result);
    bool foundByFallBack = false;
    bool copied = false;
    LookUpCapability(setting, helper, capability, foundByFallBack, copied, false);
    return result;
}

TvkSharedPtr<std::vector<TvkSharedPtr<const FeatureId>>> CapabilitiesManager::GetRequiredFeatures(
    const SettingIdentifier& setting)
{
    // While kept, the answer is read once per store revision; the support
    // of a status feature's members follows the status-feature manager, so
    // their parents are always asked afresh.
    const Settings& store = GetCapabilitiesSettings();
    const bool keep = m_bKeepSupportedValues && !IsStatusLeaf(setting) && !HasStatusAncestor(setting);
    if (keep) {
        ForgetKeptAnswersIfStoreMoved(store);
        if (const auto kept = m_keptRequiredFeatures.find(setting); kept != m_keptRequiredFeatures.end()) {
            return kept->second;
        }
    }
    const std::uint64_t revision = store.GetRevision();
    bool foundByFallBack = false;
    bool copied = false;
    const ListOfFeaturesSettingsReference supported =
        GetSupportedFeaturesReference(setting, foundByFallBack, copied, false, false);
    const ListOfFeaturesSettingsReference required = GetRequiredFeaturesCapability(setting);
    std::vector<FeatureId> candidates;
    supported.GetVectorOfFeatures(candidates);
    TvkSharedPtr<std::vector<TvkSharedPtr<const FeatureId>>> result(new std::vector<TvkSharedPtr<const FeatureId>>());
    for (const FeatureId& feature : candidates) {
        const RequiredPolicyEnum policy = feature.GetRequiredPolicyEnum();
        if (policy == E_REQUIRED_ALWAYS ||
            (policy != E_REQUIRED_NEVER && required.GetAsSharedFeatureIdIndexedSets().IsFeatureIdInAnySet(feature))) {
            result->push_back(TvkSharedPtr<const FeatureId>(new FeatureId(feature)));
        }
    }
    // An answer whose reading wrote the store (a copy made by fall-back)
    // is not kept, nor one whose supported features were inherited, as with
    // the supported values.
    if (keep && !foundByFallBack && store.GetRevision() == revision && revision == m_keptValuesRevision) {
        m_keptRequiredFeatures.emplace(setting, result);
    }
    return result;
}

bool CapabilitiesManager::IsFeatureInCapabilityList(const SettingIdentifier& parent, CapabilityTypeEnum type,
                                                    const FeatureId& feature, bool useFallBack,
                                                    bool resultWhenAbsent)
{
    if (type == CAPTYPE_SUPPORTED_FEATURES && IsStatus(feature)) {
        return IsStatusSettingSpecified(SettingIdentifier(parent, feature));
    }
    SettingValueStateEnum state = SETTING_ABSENT;
    bool foundByFallBack = false;
    bool copied = false;
    const ListOfFeaturesSettingsReference list =
        GetListOfFeaturesCapability(parent, type, state, foundByFallBack, copied, false, useFallBack, false);
    if (state == SETTING_ABSENT) {
        return resultWhenAbsent;
    }
    return list.GetAsSharedFeatureIdIndexedSets().IsFeatureIdInAnySet(feature);
}

bool CapabilitiesManager::AddSupportedFeatures(const SettingIdentifier& setting, const std::vector<FeatureId>& features,
                                               bool append)
{
    if (features.empty()) {
        return false;
    }
    SetOfSharedFeatureIds set;
    for (const FeatureId& feature : features) {
        set.insert(TvkSharedPtr<const FeatureId>(new FeatureId(feature)));
    }
    return WriteSupportedFeatures(setting, set, append);
}

bool CapabilitiesManager::WriteSupportedFeatures(const SettingIdentifier& setting,
                                                 const SetOfSharedFeatureIds& features, bool append)
{
    bool changed = false;
    if (append) {
        SettingValueStateEnum state = SETTING_ABSENT;
        bool foundByFallBack = false;
        bool copied = false;
        GetListOfFeaturesCapability(setting, CAPTYPE_SUPPORTED_FEATURES, state, foundByFallBack, copied, false, true,
                                    true);
        changed = copied;
    }
    if (GetCapabilitiesSettings().ReplaceListOfFeaturesItems(SettingIdentifier(setting, CAPTYPE_SUPPORTED_FEATURES),
                                                             features, append, nullptr)) {
        changed = true;
    }
    if (changed) {
        ForgetSupportAnswers();
    }
    return changed;
}
