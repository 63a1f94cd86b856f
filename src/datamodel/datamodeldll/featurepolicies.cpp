#include "datamodel/datamodeldll/featurepolicies.h"

#include "datamodel/datamodeldll/driverversionattributes.h"
#include "datamodel/datamodeldll/settingidentifieriterator.h"

using namespace DataModelIds;

namespace {

constexpr tagFeatureEnum kContextBasedRestrictions = static_cast<tagFeatureEnum>(609);
constexpr tagFeatureEnum kWebLinkUserRestrictions = static_cast<tagFeatureEnum>(915);
constexpr tagFeatureEnum kEffectiveCol = static_cast<tagFeatureEnum>(477);
// Private features ("tkdv-priv-") and run-time ones drawn above them are
// never device settings.
constexpr std::int32_t kFirstPrivateFeature = 2000;

// The feature whose entry answers for an identifier: its leaf's feature
// (that of a capability for a capability identifier), the job root for the
// empty path.
const FeatureId& LeafFeature(const SettingIdentifier& setting)
{
    return FeatureId::GetFeatureIdRef(setting.GetLeafFeatureEnum());
}

// The feature of the path before the leaf; the job root for paths of one element.
const FeatureId& ParentFeature(const SettingIdentifier& setting)
{
    return FeatureId::GetFeatureIdRef(setting.GetContextFeatureEnum());
}

bool ModeMatches(DataModelModeEnum asked, DataModelModeEnum own)
{
    return asked == DM_MODE_DOC_AND_DEVICE || own == DM_MODE_DOC_AND_DEVICE || asked == own;
}

bool StockListMatches(StockListParticipateEnum participation, StockListParticipateEnum list)
{
    return participation == E_STOCK_LIST_ANY || participation == list ||
           (list == E_STOCK_LIST_PRINTER_ONLY && participation == E_STOCK_LIST_ANY_IF_PARENT_OR_PRINTER);
}

bool IsSettingsHeaderFeature(const SettingIdentifier& setting)
{
    return DriverVersionAttributes::IsDriverVersionAttributeFeature(
        setting.GetSetting(), DriverVersionAttributes::KODD_SETTINGS_ATTRIBUTE_BYTES);
}

bool PathContainsEffectiveCol(const SettingIdentifier& setting)
{
    // Contains leaves a capability's own feature out; the path still holds it.
    return setting.Contains(FeatureId::GetFeatureIdRef(kEffectiveCol)) ||
           (setting.IsCapabilityIdentifier() && setting.GetLeafFeatureEnum() == kEffectiveCol);
}

}  // namespace

FeaturePolicies::~FeaturePolicies() = default;

bool FeaturePolicies::IsExportTkifCapable(const SettingIdentifier& setting) const
{
    const TkifParticipationEnum tkif = LeafFeature(setting).GetTkifParticipationEnum();
    return tkif == E_TKIF_EXPORT_ONLY || tkif == E_TKIF_PRINT_AND_EXPORT_ONLY || tkif == E_TKIF_EXPORT_AND_IMPORT_ONLY ||
           tkif == E_TKIF_PRINT_EXPORT_AND_IMPORT;
}

bool FeaturePolicies::IsImportTkifCapable(const SettingIdentifier& setting) const
{
    const TkifParticipationEnum tkif = LeafFeature(setting).GetTkifParticipationEnum();
    return tkif == E_TKIF_IMPORT_ONLY || tkif == E_TKIF_PRINT_AND_IMPORT_ONLY || tkif == E_TKIF_EXPORT_AND_IMPORT_ONLY ||
           tkif == E_TKIF_PRINT_EXPORT_AND_IMPORT;
}

bool FeaturePolicies::IsPrintedTkifCapable_ThisDoesNotConsiderCapabilities(const SettingIdentifier& setting) const
{
    const TkifParticipationEnum tkif = LeafFeature(setting).GetTkifParticipationEnum();
    return tkif == E_TKIF_PRINT_ONLY || tkif == E_TKIF_PRINT_AND_EXPORT_ONLY || tkif == E_TKIF_PRINT_AND_IMPORT_ONLY ||
           tkif == E_TKIF_PRINT_EXPORT_AND_IMPORT;
}

bool FeaturePolicies::IsImmutable(const SettingIdentifier& setting) const
{
    const FeatureId& feature = LeafFeature(setting);
    if (IsStatus(feature)) {
        return false;
    }
    switch (feature.GetImmutablePolicyEnum()) {
    case E_IMMUTABLE_ALWAYS:
        return true;
    case E_IMMUTABLE_MAYBE:
        return IsDeviceOnlyFeatureInDocumentMode(setting) || IsDocumentOnlyFeatureInDeviceMode(setting);
    default:
        return false;
    }
}

bool FeaturePolicies::AreConstraintsInvolvingFeatureAllowed(const SettingIdentifier& setting) const
{
    return !IsDocumentOnlyFeatureInDeviceMode(setting);
}

bool FeaturePolicies::IsStateOnlyFeature(const SettingIdentifier& setting) const
{
    return LeafFeature(setting).GetStateOnlyFlagEnum() == E_IS_STATE_ONLY;
}

bool FeaturePolicies::IsOnlyInMode(const SettingIdentifier& setting, DataModelModeEnum mode) const
{
    const DataModelModeEnum own = LeafFeature(setting).GetMode();
    if (own == mode) {
        return true;
    }
    if (own != DM_MODE_DOC_AND_DEVICE) {
        return false;
    }
    // A feature of both modes takes the mode of the collection it is in.
    const FeatureId& parent = ParentFeature(setting);
    return parent.GetFeatureEnum() != FEATURE_ENUM_TKDV_JOB && parent.GetMode() == mode;
}

bool FeaturePolicies::IsDeviceOnly(const SettingIdentifier& setting) const
{
    return IsOnlyInMode(setting, DM_MODE_DEVICE);
}

bool FeaturePolicies::IsDocumentOnly(const SettingIdentifier& setting) const
{
    return IsOnlyInMode(setting, DM_MODE_DOCUMENT);
}

bool FeaturePolicies::IsSavedInDeviceCapabilties(const SettingIdentifier& setting) const
{
    return IsSavedInDeviceCapabilties(LeafFeature(setting));
}

bool FeaturePolicies::IsSavedInDeviceCapabilties(const FeatureId& feature) const
{
    return feature.GetCapabilitySourceEnum() == E_CAPSOURCE_DEVICE && !IsStatus(feature);
}

bool FeaturePolicies::IsSavedInDeviceDefaults(const SettingIdentifier& setting) const
{
    return LeafFeature(setting).GetCapabilitySourceEnum() == E_CAPSOURCE_DEVICE;
}

bool FeaturePolicies::IsSavedInDevMode(const SettingIdentifier& setting) const
{
    const DevmodeParticipationEnum devmode = LeafFeature(setting).GetDevmodeParticipationEnum();
    return devmode == E_DEVMODE_SAVE_AND_LOAD || devmode == E_DEVMODE_SAVE_ONLY;
}

bool FeaturePolicies::IsLoadedFromDevMode(const SettingIdentifier& setting) const
{
    const DevmodeParticipationEnum devmode = LeafFeature(setting).GetDevmodeParticipationEnum();
    return devmode == E_DEVMODE_SAVE_AND_LOAD || devmode == E_DEVMODE_LOAD_ONLY;
}

bool FeaturePolicies::IsSavedInSavedSettings(const SettingIdentifier& setting, DataModelModeEnum mode) const
{
    if (IsSettingsHeaderFeature(setting)) {
        return true;
    }
    const FeatureId& feature = LeafFeature(setting);
    const SavedSettingsParticipationEnum saved = feature.GetSavedSettingsParticipationEnum();
    return (saved == E_SAVED_SETTINGS_SAVE_AND_LOAD || saved == E_SAVED_SETTINGS_SAVE_ONLY) &&
           ModeMatches(mode, feature.GetMode());
}

bool FeaturePolicies::IsLoadedFromSavedSettings(const SettingIdentifier& setting, DataModelModeEnum mode) const
{
    const FeatureId& feature = LeafFeature(setting);
    const SavedSettingsParticipationEnum saved = feature.GetSavedSettingsParticipationEnum();
    return (saved == E_SAVED_SETTINGS_SAVE_AND_LOAD || saved == E_SAVED_SETTINGS_LOAD_ONLY) &&
           ModeMatches(mode, feature.GetMode());
}

bool FeaturePolicies::IsSavedInDefaultSettings(const SettingIdentifier& setting, DataModelModeEnum mode) const
{
    if (IsSettingsHeaderFeature(setting)) {
        return true;
    }
    const FeatureId& feature = LeafFeature(setting);
    const DefaultSettingsParticipationEnum defaults = feature.GetDefaultSettingsParticipationEnum();
    return (defaults == E_DEFAULT_SETTINGS_SAVE_AND_LOAD || defaults == E_DEFAULT_SETTINGS_SAVE_ONLY) &&
           ModeMatches(mode, feature.GetMode());
}

bool FeaturePolicies::IsLoadedFromDefaultSettings(const SettingIdentifier& setting, DataModelModeEnum mode) const
{
    const FeatureId& feature = LeafFeature(setting);
    const DefaultSettingsParticipationEnum defaults = feature.GetDefaultSettingsParticipationEnum();
    return (defaults == E_DEFAULT_SETTINGS_SAVE_AND_LOAD || defaults == E_DEFAULT_SETTINGS_LOAD_ONLY) &&
           ModeMatches(mode, feature.GetMode());
}

bool FeaturePolicies::IsAffectedByDriverDefaults(const SettingIdentifier& setting, DataModelModeEnum mode) const
{
    const FeatureId& feature = LeafFeature(setting);
    if (feature.GetDriverDefaultsParticipationEnum() != E_DRIVER_DEFAULTS_FULL_PARTICIPATION) {
        return false;
    }
    const DataModelModeEnum own = feature.GetMode();
    return mode == DM_MODE_DOC_AND_DEVICE || (own != DM_MODE_DOC_AND_DEVICE && own == mode);
}

bool FeaturePolicies::IsSavedInDeviceSettings(const SettingIdentifier& setting) const
{
    return IsLoadedFromDeviceSettings(setting) ||
           (setting.GetLeafFeatureEnum() < kFirstPrivateFeature && IsSettingsHeaderFeature(setting));
}

bool FeaturePolicies::IsLoadedFromDeviceSettings(const SettingIdentifier& setting) const
{
    if (setting.GetLeafFeatureEnum() >= kFirstPrivateFeature) {
        return false;
    }
    const DataModelModeEnum own = LeafFeature(setting).GetMode();
    return own == DM_MODE_DEVICE || (own != DM_MODE_DOCUMENT && ParentFeature(setting).GetMode() == DM_MODE_DEVICE);
}

bool FeaturePolicies::IsParticipatingInStockList(const SettingIdentifier& setting, StockListParticipateEnum list) const
{
    if (setting == SettingIdentifier::GetConstantFeatureIdWithContext(FEATURE_ENUM_TKDV_JOB)) {
        return true;
    }
    const StockListParticipateEnum participation = LeafFeature(setting).GetStockListParticipateEnum();
    if (participation == E_STOCK_LIST_NO_PARTICIPATION) {
        return false;
    }
    if (StockListMatches(participation, list)) {
        return true;
    }
    if (participation != E_STOCK_LIST_ANY_IF_PARENT && participation != E_STOCK_LIST_ANY_IF_PARENT_OR_PRINTER) {
        return false;
    }
    // Up to the job root, whatever the ancestors between say for themselves.
    SettingIdentifier current(setting);
    while (!current.IsFeatJob()) {
        current = current.GetContextCopy();
        if (StockListMatches(LeafFeature(current).GetStockListParticipateEnum(), list)) {
            return true;
        }
    }
    return false;
}

bool FeaturePolicies::IsTransactable(const SettingIdentifier& setting) const
{
    if (!setting.IsFeatureIdentifier()) {
        return false;
    }
    if (setting.IsFeatJob() || setting.GetLeafFeatureEnum() == FEATURE_ENUM_TKDV_JOB) {
        return true;
    }
    const FeatureId& feature = LeafFeature(setting);
    return !IsStatus(feature) && feature.GetStateOnlyFlagEnum() != E_IS_STATE_ONLY && !IsCodeDriven(feature);
}

bool FeaturePolicies::IsStatusFeatureIdWithContext(const SettingIdentifier& setting) const
{
    return IsStatus(LeafFeature(setting));
}

bool FeaturePolicies::IsStatus(const FeatureId& feature) const
{
    return feature.GetStatusFlagEnum() == E_IS_STATUS;
}

bool FeaturePolicies::IsCpssSetting(const SettingId& setting) const
{
    return setting.GetCpssDefinedFlagEnum() == E_IS_CPSS_DEFINED;
}

bool FeaturePolicies::IsAllValidationDenied(const SettingIdentifier& setting) const
{
    return LeafFeature(setting).GetCapabilitiesValidationPolicyEnum() != E_CAPABILITIES_NOT_VALIDATED;
}

bool FeaturePolicies::IsSupportForFeatureValidated(const SettingIdentifier& setting) const
{
    switch (LeafFeature(setting).GetCapabilitiesValidationPolicyEnum()) {
    case E_CAPABILITIES_FULLY_VALIDATED:
    case E_CAPABILITIES_ALL_BUT_VALUE_VALIDATED:
        return true;
    case E_CAPABILITIES_FULLY_VALIDATED_IF_IN_EFFECTIVE_COL:
        return PathContainsEffectiveCol(setting);
    default:
        return false;
    }
}

bool FeaturePolicies::AreValuesForFeatureValidated(const SettingIdentifier& setting) const
{
    switch (LeafFeature(setting).GetCapabilitiesValidationPolicyEnum()) {
    case E_CAPABILITIES_FULLY_VALIDATED:
    case E_CAPABILITIES_ONLY_CHILDREN_VALIDATED:
        return true;
    case E_CAPABILITIES_FULLY_VALIDATED_IF_IN_EFFECTIVE_COL:
        return PathContainsEffectiveCol(setting);
    default:
        return false;
    }
}

bool FeaturePolicies::IsSavedInCbrs(const SettingIdentifier& setting) const
{
    if (!setting.IsFeatJob() && setting.GetIterator().GetSettingIdRef().GetFeatureEnum() == kContextBasedRestrictions) {
        return true;
    }
    return setting == SettingIdentifier(kWebLinkUserRestrictions) || IsSpecialCbrRootFeature(setting);
}

bool FeaturePolicies::IsSpecialCbrRootFeature(const SettingIdentifier& setting) const
{
    return setting.IsFeatureIdentifier() &&
           DriverVersionAttributes::IsDriverVersionAttributeFeature(setting.GetSetting(),
                                                                    DriverVersionAttributes::KODD_CBRS);
}

bool FeaturePolicies::IsManagedParent(const SettingIdentifier& setting) const
{
    return LeafFeature(setting).GetParentTypeEnum() == E_MANAGED_CONTEXT_PARENT;
}

bool FeaturePolicies::IsContextParent(const SettingIdentifier& setting) const
{
    const ParentTypeEnum parentType = LeafFeature(setting).GetParentTypeEnum();
    return parentType == E_UNMANAGED_CONTEXT_PARENT || parentType == E_MANAGED_CONTEXT_PARENT;
}

bool FeaturePolicies::IsCodeDriven(const FeatureId& feature) const
{
    return feature.GetCodeDrivenFlagEnum() == E_IS_CODE_DRIVEN;
}

bool FeaturePolicies::IsNonDocumentFeatureInDocumentMode(const SettingIdentifier& setting) const
{
    return m_eDataModelMode == DM_MODE_DOCUMENT && !IsDocumentOnly(setting);
}

bool FeaturePolicies::IsDeviceOnlyFeatureInDocumentMode(const SettingIdentifier& setting) const
{
    return m_eDataModelMode == DM_MODE_DOCUMENT && IsDeviceOnly(setting);
}

bool FeaturePolicies::IsNonDeviceFeatureInDeviceMode(const SettingIdentifier& setting) const
{
    return m_eDataModelMode == DM_MODE_DEVICE && !IsDeviceOnly(setting);
}

bool FeaturePolicies::IsDocumentOnlyFeatureInDeviceMode(const SettingIdentifier& setting) const
{
    return m_eDataModelMode == DM_MODE_DEVICE && IsDocumentOnly(setting);
}

RequiredPolicyEnum FeaturePolicies::GetRequiredPolicyEnum(const FeatureId& feature) const
{
    return feature.GetRequiredPolicyEnum();
}
