/*
 * Holds the instance kind, the flags and the service pointers that a settings tree consults, and
 * makes the value a new node begins with. The constructor builds the notification base from the
 * kind and the two observer managers, then stores the rest unchanged. CreateInitialAttributeValue
 * asks the default values provider first and, without a usable default, has AttributeValueFactory
 * make an empty value, so it also works with no provider attached. Copies share the services,
 * since only the pointers are copied.
 */
#include "datamodel/datamodeldll/settingscontext.h"

#include "datamodel/attributes/attributevaluefactory.h"
#include "datamodel/datamodeldll/idefaultvaluesprovider.h"

SettingsContext::SettingsContext(DataModelIds::SettingsEnum settingsKind, FeatureChangeObserverManager& featureManager,
                                 EventObserverManager& eventManager, bool mayCreate,
                                 TranslatorUpgradeServices* upgradeServices, IAttributeFilterCreator* filterCreator,
                                 IFeaturesListListener* featuresListListener, IDefaultValuesProvider* defaultProvider,
                                 FeaturePolicies* policies, std::int32_t contextValue,
                                 DataModelIds::IncludeOrExcludeContextsEnum contextsMode,
                                 SupportedFeatureNotificationManager* supportedFeatureManager)
    : SettingsNotificationManager(SettingsInstanceId(settingsKind), featureManager, eventManager),
      m_eSettingsKind(settingsKind),
      m_bMayCreate(mayCreate),
      m_pUpgradeServices(upgradeServices),
      m_pAttributeFilterCreator(filterCreator),
      m_pFeaturesListListener(featuresListListener),
      m_pDefaultValuesProvider(defaultProvider),
      m_pFeaturePolicies(policies),
      m_nContextValue(contextValue),
      m_eContextsMode(contextsMode),
      m_pSupportedFeatureNotificationManager(supportedFeatureManager)
{
}

SettingsContext::SettingsContext(const SettingsContext& other) = default;

SettingsContext& SettingsContext::operator=(const SettingsContext& other)
{
    // Assigning a context to itself does nothing, so the base's assignment is not run with one
    // object on both sides.
    if (this != &other) {
        SettingsNotificationManager::operator=(other);
        m_eSettingsKind = other.m_eSettingsKind;
        m_bMayCreate = other.m_bMayCreate;
        m_pUpgradeServices = other.m_pUpgradeServices;
        m_pAttributeFilterCreator = other.m_pAttributeFilterCreator;
        m_pFeaturesListListener = other.m_pFeaturesListListener;
        m_pDefaultValuesProvider = other.m_pDefaultValuesProvider;
        m_pFeaturePolicies = other.m_pFeaturePolicies;
        m_nContextValue = other.m_nContextValue;
        m_eContextsMode = other.m_eContextsMode;
        m_pSupportedFeatureNotificationManager = other.m_pSupportedFeatureNotificationManager;
    }
    return *this;
}

SettingsContext::~SettingsContext() = default;

std::unique_ptr<AttributeValue> SettingsContext::CreateInitialAttributeValue(const SettingIdentifier& path,
                                                                             const SettingId& setting,
                                                                             const ListOfValuesItemId* leafItem,
                                                                             bool listsMustBeSpecified) const
{
    std::unique_ptr<AttributeValue> value;
    // Only feature identifiers are looked up. For other paths, or with no provider, value stays
    // null and the empty value further down is used.
    if (m_pDefaultValuesProvider != nullptr && path.IsFeatureIdentifier()) {
        value = m_pDefaultValuesProvider->GetDefaultAttributeValue(path, true);
    }
    if (value && listsMustBeSpecified && value->IsList() && !value->IsSpecified()) {
        value.reset();
    }
    // A default goes out with the specified state the provider gave it; only values made below are
    // marked unspecified here.
    if (value) {
        return value;
    }
    // Take a setting with unique syntax list of values and item syntax option: without an item it
    // starts as an empty list of values, with item 2 as an empty option.
    const bool wholeList = setting.GetUniqueSyntax() == AttributeValue::AVTE_LISTOFVALUES && leafItem == nullptr;
    value = AttributeValueFactory::CreateAttributeValue(wholeList ? AttributeValue::AVTE_LISTOFVALUES
                                                                  : setting.GetSyntax());
    if (!value->IsList()) {
        value->SetIsSpecified(false);
    }
    return value;
}
