// The data model's defaults, in layers: each layer is a settings tree of its
// own. The standard and the overridden layer take turns as the active
// defaults; the supplemental and printer layers are consulted below them.
// The default of a setting is looked for through the layers at the setting's
// own place and then along its context fall-back walk.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/datamodeldll/idefaultsettings.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/observermanager/observermanager.h"
#include "toolbelt/attributebyteslist.h"
#include "toolbelt/cxstring.h"

class DataModelFeatureServices;
class FeatureChangeObserverManager;
class FeaturePolicies;

class DefaultSettings : public IDefaultSettings {
public:
    // The four layers, in that order, each an empty tree. The standard
    // layer is active, post-processing is off.
    DefaultSettings(DataModelFeatureServices& services, FeaturePolicies& policies,
                    FeatureChangeObserverManager& featureManager, EventObserverManager& eventManager);
    DefaultSettings(const DefaultSettings&) = delete;
    DefaultSettings& operator=(const DefaultSettings&) = delete;
    ~DefaultSettings() override;

    DataModelIds::DefaultSettingsEnum GetActiveDefaultsKind() const override { return m_eActiveKind; }
    ListOfFeaturesRef GetDefaultSettingsFeatures(DataModelIds::DefaultSettingsEnum kind) override;
    // When the active layer changed, post-processes.
    void SetActiveDefaults(DataModelIds::DefaultSettingsEnum kind) override;
    // Copies also when the overridden layer is active already: every call
    // takes the current settings of that moment.
    void MakeCurrentSettingsTheActiveDefaults(DataModelIds::FeaturesParticipatingInFormatEnum features) override;
    void CopyDefaultValue(const SettingIdentifier& from, const SettingIdentifier& to) override;
    // Makes the overridden layer active and fills it from the list; nothing
    // at all when that layer is active already.
    void ImportOverriddenDefaults(DataModelIds::FeaturesParticipatingInFormatEnum features,
                                  const AttributeBytesList& list);
    CXString GetActiveDefaultsDisplayString() const override { return GetDebugDisplayString(m_eActiveKind); }
    void Dump() const override {}

    // ACTIVE gives the active layer; an unknown kind the standard layer.
    const Settings& GetSettings(DataModelIds::DefaultSettingsEnum kind) const;
    Settings& GetSettings(DataModelIds::DefaultSettingsEnum kind);

    // The default of the setting (null when no layer has one anywhere on
    // its fall-back walk), the layer it came from and the place it was
    // found at.
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue(const SettingIdentifier& setting,
                                                             DataModelIds::DefaultSettingsEnum& kind,
                                                             std::unique_ptr<SettingIdentifier>& place) const;
    // The layered look-up of exactly this identifier. A value that a lower
    // layer supplies is reported unspecified, except the standard layer's
    // own when the active layer has none at all.
    std::unique_ptr<AttributeValue> LookUpDefaultValue(const SettingIdentifier& setting,
                                                       DataModelIds::DefaultSettingsEnum& kind) const;

    // Makes STANDARD or OVERRIDDEN the active layer; false, nothing changed,
    // for any other kind or the kind already active. The newly active layer
    // takes over the supported-feature manager.
    bool ChangeActiveDefaultsKind(DataModelIds::DefaultSettingsEnum kind);
    // Completes an overridden layer filled with a partial feature set from
    // the standard layer, once in the life of the defaults.
    void PostProcessActiveDefaultsChange();
    // The data model switches post-processing on once it has populated the
    // defaults.
    void SetPostProcessingEnabled(bool enabled) { m_bPostProcessingEnabled = enabled; }
    bool IsPostProcessingEnabled() const { return m_bPostProcessingEnabled; }
    bool AreStandardDefaultsMerged() const { return m_bStandardDefaultsMerged; }
    DataModelIds::FeaturesParticipatingInFormatEnum GetOverriddenFeatures() const { return m_eOverriddenFeatures; }

    // The enumerator's name, "UNKNOWN!" for any other number.
    static CXString GetDebugDisplayString(DataModelIds::DefaultSettingsEnum kind);

private:
    static SettingsContext MakeLayerContext(DataModelFeatureServices& services, DataModelIds::SettingsEnum instance,
                                            DataModelIds::DefaultSettingsEnum kind, FeaturePolicies& policies,
                                            FeatureChangeObserverManager& featureManager,
                                            EventObserverManager& eventManager);
    // The active kind changes and the supported-feature manager moves with
    // it; nothing else.
    void MakeActive(DataModelIds::DefaultSettingsEnum kind);
    // One layer's part of CopyDefaultValue.
    static void CopyDefaultValueInLayer(Settings& layer, const SettingIdentifier& from, const SettingIdentifier& to);

    DataModelFeatureServices* m_pServices;
    DataModelIds::DefaultSettingsEnum m_eActiveKind = DataModelIds::DEFAULT_SETTINGS_STANDARD;
    bool m_bPostProcessingEnabled = false;
    bool m_bStandardDefaultsMerged = false;
    Settings m_standard;
    Settings m_overridden;
    Settings m_supplemental;
    Settings m_printer;
    DataModelIds::FeaturesParticipatingInFormatEnum m_eOverriddenFeatures = DataModelIds::FPE_ALL_FEATURES;
};
