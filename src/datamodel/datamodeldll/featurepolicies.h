// What the system decides about a setting from its feature's dictionary
// entry and the data model's mode: whether it may change, whether it belongs
// to the document or the device, which stores and translators it takes part
// in, whether its changes are transacted and how strictly capabilities
// validate it. Every answer is computed afresh from the entry's policy
// columns; nothing is kept but the mode.
//
// The capabilities manager derives from this class and supplies the
// operations that need capability data.
#pragma once

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/settingid.h"
#include "datamodel/datamodeldll/settingidentifier.h"

class FeaturePolicies {
public:
    explicit FeaturePolicies(DataModelIds::DataModelModeEnum mode) : m_eDataModelMode(mode) {}
    virtual ~FeaturePolicies() = 0;

    // Supplied by the capabilities manager.
    virtual bool IsRequired(const SettingIdentifier& setting, bool flag) const = 0;
    virtual bool IsReadOnly(const SettingIdentifier& setting, bool flag) const = 0;
    // The bodies given here are the policy rules alone; an override adds
    // what capabilities say.
    virtual bool IsExportTkifCapable(const SettingIdentifier& setting) const = 0;
    virtual bool IsImportTkifCapable(const SettingIdentifier& setting) const = 0;
    virtual bool IsPrintedTkifCapable(const SettingIdentifier& setting) const = 0;

    DataModelIds::DataModelModeEnum GetDataModelMode() const { return m_eDataModelMode; }

    // A status feature is never immutable.
    bool IsImmutable(const SettingIdentifier& setting) const;
    bool AreConstraintsInvolvingFeatureAllowed(const SettingIdentifier& setting) const;
    bool IsStateOnlyFeature(const SettingIdentifier& setting) const;
    // A device feature, or a feature of both modes directly under a device feature.
    bool IsDeviceOnly(const SettingIdentifier& setting) const;

    // Device capabilities: a capability identifier reads its feature's policy.
    bool IsSavedInDeviceCapabilties(const SettingIdentifier& setting) const;
    bool IsLoadedFromDeviceCapabilties(const SettingIdentifier& setting) const
    {
        return IsSavedInDeviceCapabilties(setting);
    }
    bool IsSavedInDeviceCapabilties(const FeatureId& feature) const;
    bool IsLoadedFromDeviceCapabilties(const FeatureId& feature) const { return IsSavedInDeviceCapabilties(feature); }
    // Device defaults take status features too.
    bool IsSavedInDeviceDefaults(const SettingIdentifier& setting) const;
    bool IsLoadedFromDeviceDefaults(const SettingIdentifier& setting) const { return IsSavedInDeviceDefaults(setting); }
    bool IsSavedInDevMode(const SettingIdentifier& setting) const;
    bool IsLoadedFromDevMode(const SettingIdentifier& setting) const;
    // The header features of settings documents are always saved.
    bool IsSavedInSavedSettings(const SettingIdentifier& setting, DataModelIds::DataModelModeEnum mode) const;
    bool IsLoadedFromSavedSettings(const SettingIdentifier& setting, DataModelIds::DataModelModeEnum mode) const;
    bool IsSavedInDefaultSettings(const SettingIdentifier& setting, DataModelIds::DataModelModeEnum mode) const;
    bool IsLoadedFromDefaultSettings(const SettingIdentifier& setting, DataModelIds::DataModelModeEnum mode) const;
    // Stricter than the saved-settings rules: a feature of both modes is
    // affected only when asked for both.
    bool IsAffectedByDriverDefaults(const SettingIdentifier& setting, DataModelIds::DataModelModeEnum mode) const;
    bool IsSavedInDeviceSettings(const SettingIdentifier& setting) const;
    bool IsLoadedFromDeviceSettings(const SettingIdentifier& setting) const;
    // list: E_STOCK_LIST_USER_ONLY or E_STOCK_LIST_PRINTER_ONLY.
    bool IsParticipatingInStockList(const SettingIdentifier& setting, DataModelIds::StockListParticipateEnum list) const;
    // The job root always is; status, state-only and code-driven features and
    // capabilities never are.
    bool IsTransactable(const SettingIdentifier& setting) const;
    bool IsStatusFeatureIdWithContext(const SettingIdentifier& setting) const;
    bool IsStatusFeature(const FeatureId& feature) const { return IsStatus(feature); }
    // Asked of the id itself, so a capability answers for itself.
    bool IsCpssSetting(const SettingId& setting) const;
    // True for every validation policy but E_CAPABILITIES_NOT_VALIDATED.
    bool IsAllValidationDenied(const SettingIdentifier& setting) const;
    bool IsSupportForFeatureValidated(const SettingIdentifier& setting) const;
    bool AreValuesForFeatureValidated(const SettingIdentifier& setting) const;
    // Context-based restrictions: everything under "context-based-restrictions",
    // "web-link-user-restrictions" itself and the restrictions' header features.
    bool IsSavedInCbrs(const SettingIdentifier& setting) const;
    bool IsLoadedFromCbrs(const SettingIdentifier& setting) const { return IsSavedInCbrs(setting); }
    bool IsManagedParent(const SettingIdentifier& setting) const;
    // Managed or unmanaged; "-context" features are not.
    bool IsContextParent(const SettingIdentifier& setting) const;
    bool IsPrintedTkifCapable_ThisDoesNotConsiderCapabilities(const SettingIdentifier& setting) const;
    bool IsUnknownFeature(const SettingIdentifier&) const { return false; }
    void Dump() const {}

protected:
    FeaturePolicies(const FeaturePolicies& other) = default;
    FeaturePolicies& operator=(const FeaturePolicies& other) = default;

    bool IsDocumentOnly(const SettingIdentifier& setting) const;
    bool IsStatus(const FeatureId& feature) const;
    bool IsCodeDriven(const FeatureId& feature) const;
    bool IsNonDocumentFeatureInDocumentMode(const SettingIdentifier& setting) const;
    bool IsDeviceOnlyFeatureInDocumentMode(const SettingIdentifier& setting) const;
    bool IsNonDeviceFeatureInDeviceMode(const SettingIdentifier& setting) const;
    bool IsDocumentOnlyFeatureInDeviceMode(const SettingIdentifier& setting) const;
    DataModelIds::RequiredPolicyEnum GetRequiredPolicyEnum(const FeatureId& feature) const;

private:
    bool IsSpecialCbrRootFeature(const SettingIdentifier& setting) const;
    // Only the immediate parent counts.
    bool IsOnlyInMode(const SettingIdentifier& setting, DataModelIds::DataModelModeEnum mode) const;

    DataModelIds::DataModelModeEnum m_eDataModelMode;
};
