// What one settings tree knows about where it lives: which instance it is,
// the observer managers its changes go to (through the notification manager
// it is), and the data model's services its writes and imports use. Whoever
// builds a settings tree builds its context; the tree keeps a copy.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/settingid.h"
#include "datamodel/datamodeldll/attributefilterenums.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/notificationenums.h"
#include "datamodel/notifications/settingsnotificationmanager.h"
#include "datamodel/observermanager/observermanager.h"
#include "toolbelt/tvksharedptr.h"

class FeatureChangeObserverManager;
class FeaturePolicies;
class IAttributeFilterCreator;
class IDefaultValuesProvider;
class IFeaturesListListener;
class SupportedFeatureNotificationManager;
class TranslatorUpgradeServices;

class SettingsContext : public SettingsNotificationManager {
public:
    // The notification manager names the instance settingsKind. Every
    // pointer may be null, and none is owned.
    SettingsContext(DataModelIds::SettingsEnum settingsKind, FeatureChangeObserverManager& featureManager,
                    EventObserverManager& eventManager, bool mayCreate, TranslatorUpgradeServices* upgradeServices,
                    IAttributeFilterCreator* filterCreator, IFeaturesListListener* featuresListListener,
                    IDefaultValuesProvider* defaultProvider, FeaturePolicies* policies, std::int32_t contextValue,
                    DataModelIds::IncludeOrExcludeContextsEnum contextsMode,
                    SupportedFeatureNotificationManager* supportedFeatureManager);
    // Every field; the notification manager as its own copy does it
    // (no counts, no pending reports).
    SettingsContext(const SettingsContext& other);
    SettingsContext& operator=(const SettingsContext& other);
    ~SettingsContext() override;

    DataModelIds::SettingsEnum GetSettingsKind() const { return m_eSettingsKind; }
    // Only then do writes create missing parent lists and attributes.
    bool MayCreate() const { return m_bMayCreate; }
    TranslatorUpgradeServices* GetUpgradeServices() const { return m_pUpgradeServices; }
    IAttributeFilterCreator* GetAttributeFilterCreator() const { return m_pAttributeFilterCreator; }
    IFeaturesListListener* GetFeaturesListListener() const { return m_pFeaturesListListener; }
    IDefaultValuesProvider* GetDefaultValuesProvider() const { return m_pDefaultValuesProvider; }
    FeaturePolicies* GetFeaturePolicies() const { return m_pFeaturePolicies; }
    // Carried for the context's builders: 1 for the data model's current
    // settings, a default-settings layer's kind for that layer, else 0.
    std::int32_t GetContextValue() const { return m_nContextValue; }
    // The current settings ask an import to unspecify the managed parents
    // that its data does not contain.
    bool UnspecifiesParentsNotImported() const
    {
        return m_eSettingsKind == DataModelIds::SETTINGS_CURRENT && m_nContextValue != 0;
    }
    DataModelIds::IncludeOrExcludeContextsEnum GetContextsMode() const { return m_eContextsMode; }
    SupportedFeatureNotificationManager* GetSupportedFeatureNotificationManager() const
    {
        return m_pSupportedFeatureNotificationManager;
    }
    // The data model attaches it once it has populated the settings.
    void SetSupportedFeatureNotificationManager(SupportedFeatureNotificationManager* manager)
    {
        m_pSupportedFeatureNotificationManager = manager;
    }

    // The value a new node of the setting starts with: the default when
    // there is a usable one, else an empty value of the setting's kind (a
    // list of values for a list setting addressed without an item), with
    // anything but a list unspecified. With listsMustBeSpecified an
    // unspecified list default is not used.
    std::unique_ptr<AttributeValue> CreateInitialAttributeValue(const SettingIdentifier& path,
                                                                const SettingId& setting,
                                                                const ListOfValuesItemId* leafItem,
                                                                bool listsMustBeSpecified) const;

private:
    DataModelIds::SettingsEnum m_eSettingsKind;
    bool m_bMayCreate;
    TranslatorUpgradeServices* m_pUpgradeServices;
    IAttributeFilterCreator* m_pAttributeFilterCreator;
    IFeaturesListListener* m_pFeaturesListListener;
    IDefaultValuesProvider* m_pDefaultValuesProvider;
    FeaturePolicies* m_pFeaturePolicies;
    std::int32_t m_nContextValue;
    DataModelIds::IncludeOrExcludeContextsEnum m_eContextsMode;
    SupportedFeatureNotificationManager* m_pSupportedFeatureNotificationManager;
};
