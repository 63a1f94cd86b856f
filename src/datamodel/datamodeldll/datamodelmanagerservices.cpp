// The data-model manager's parts that are made on first request, and the
// data model's faces for its data sources.
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/settingscontext.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/handlers/requiredfeaturehandler.h"
#include "datamodel/notifications/statusfeaturemanager.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/notifications/supportedfeaturenotificationmanager.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/specialpages/specialpagesservices.h"
#include "datamodel/transactions/transactor.h"
#include "deviceinterface/printwith.h"

using namespace DataModelIds;

namespace {

const char* const kDataModelManagerServicesSource = "datamodel/datamodeldll/datamodelmanagerservices";

}  // namespace

TransactionManager& DataModelManager::GetTransactionManagerRef()
{
    if (!m_pTransactionManager) {
        m_pTransactionManager =
            std::make_unique<TransactionManager>(this, &m_featureChangeObserverManager, false, 1, false);
        const SettingIdentifier root;
        TvkSharedPtr<Transactor> rootTransactor(
            new Transactor(m_pTransactionManager.get(), &GetFeaturePoliciesRef(), &root));
        m_pTransactionManager->SetRootTransactor(rootTransactor);
        GetCurrentSettingsRef().GetRootAttribute().ProcessParentTransactorChange(rootTransactor.get());
    }
    return *m_pTransactionManager;
}

Settings& DataModelManager::GetCurrentSettingsRef()
{
    if (!m_pCurrentSettings) {
        m_pCurrentSettings = std::make_unique<Settings>(
            SettingsContext(SETTINGS_CURRENT, m_featureChangeObserverManager, m_eventObserverManager, true,
                            &m_upgradeServices, this, nullptr, this, &GetFeaturePoliciesRef(), 1,
                            IOECONTEXT_EXCLUSIVE, nullptr));
    }
    return *m_pCurrentSettings;
}

DefaultSettings& DataModelManager::GetDefaultSettingsRef()
{
    if (!m_pDefaultSettings) {
        m_pDefaultSettings = std::make_unique<DefaultSettings>(*this, GetFeaturePoliciesRef(),
                                                               m_featureChangeObserverManager, m_eventObserverManager);
    }
    return *m_pDefaultSettings;
}

const DefaultSettings& DataModelManager::GetDefaultSettingsRef() const
{
    return const_cast<DataModelManager*>(this)->GetDefaultSettingsRef();
}

StatusFeatureManager* DataModelManager::GetStatusFeatureManager()
{
    if (!m_pStatusFeatureManager) {
        CapabilitiesManager& capabilities = GetCapabilitiesRef();
        m_pStatusFeatureManager = std::make_unique<StatusFeatureManager>(
            false, &capabilities, &capabilities, &capabilities.GetCapabilitiesSettings(), &GetDefaultSettingsRef(),
            &GetCurrentSettingsRef());
    }
    return m_pStatusFeatureManager.get();
}

SupportedFeatureNotificationManager& DataModelManager::MakeSupportedFeatureNotificationManager()
{
    if (!m_pSupportedFeatureNotificationManager) {
        m_pSupportedFeatureNotificationManager = std::make_unique<SupportedFeatureNotificationManager>(
            this, &m_modelSettings, &GetCapabilitiesRef(), SupportedFeatureNotificationManager::ManagedInstances(),
            false);
    }
    return *m_pSupportedFeatureNotificationManager;
}

RequiredFeatureHandler& DataModelManager::GetRequiredFeatureHandler()
{
    if (!m_pRequiredFeatureHandler) {
        m_pRequiredFeatureHandler =
            std::make_unique<RequiredFeatureHandler>(*this, &GetCapabilitiesRef(), &GetCurrentSettingsRef());
    }
    return *m_pRequiredFeatureHandler;
}

SpecialPagesServices& DataModelManager::GetSpecialPagesServices()
{
    if (!m_pSpecialPagesServices) {
        const ScopedExecutionContext context(31533, kDataModelManagerServicesSource,
                                             "DataModelManager::GetSpecialPagesServices", __LINE__);
        m_pSpecialPagesServices = std::make_unique<SpecialPagesServices>(GetFeatureRefComponents());
    }
    return *m_pSpecialPagesServices;
}

std::unique_ptr<SpecialPagesServices> DataModelManager::GetTemporarySpecialPagesServicesForSpecificSettings(
    const SettingsInstanceId& instance)
{
    const ScopedExecutionContext context(31534, kDataModelManagerServicesSource,
                                         "DataModelManager::GetTemporarySpecialPagesServicesForSpecificSettings",
                                         __LINE__);
    Settings* target = nullptr;
    switch (instance.GetSettingsEnum()) {
    case SETTINGS_CURRENT:
        target = &GetCurrentSettingsRef();
        break;
    case SETTINGS_DEFAULT:
        target = &GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_ACTIVE);
        break;
    case SETTINGS_SUPPLEMENTAL_DEFAULT:
        target = &GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL);
        break;
    case SETTINGS_PRINTER_DEFAULT:
        target = &GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_PRINTER);
        break;
    default:
        break;
    }
    if (target == nullptr) {
        return std::make_unique<SpecialPagesServices>(GetFeatureRefComponents());
    }
    return std::make_unique<SpecialPagesServices>(GetFeatureRefComponents(), *target);
}

std::unique_ptr<SpecialPagesServices> DataModelManager::GetTemporarySpecialPagesServicesForDefaultSettings(
    SettingsEnum instance)
{
    return GetTemporarySpecialPagesServicesForSpecificSettings(SettingsInstanceId(instance));
}

PrintWith& DataModelManager::GetPrintWith()
{
    if (!m_pPrintWith) {
        m_pPrintWith = std::make_unique<PrintWith>();
    }
    return *m_pPrintWith;
}

void DataModelManager::GetAllContextsForFeature(const FeatureId& feature, std::vector<SettingIdentifier>& contexts)
{
    m_featureContextTracker.GetAllContextsForFeature(feature, contexts);
}

void DataModelManager::GetAllSupportedContextsForFeature(const FeatureId& feature,
                                                         std::vector<SettingIdentifier>& contexts)
{
    contexts.clear();
    if (feature.GetFeatureEnum() == FEATURE_ENUM_ANY) {
        m_featureContextTracker.GetAllContextKeys(contexts);
        return;
    }
    m_featureContextTracker.GetAllSupportedContextsForFeature(feature, contexts, false);
}

// ---- Source data integration ----

ICapabilitiesIntegrator& DataModelManager::GetCapabilitiesIntegrator()
{
    return GetCapabilitiesRef();
}

ListOfFeaturesRef DataModelManager::GetDefaultSettings()
{
    return GetFeaturesFromSettings(GetDefaultSettingsRef().GetSettings(m_eServedDefaultsKind));
}

ListOfFeaturesRef DataModelManager::GetSupplementalDefaultSettings()
{
    return GetFeaturesFromSettings(GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL));
}

IDefaultSettings& DataModelManager::GetAdvancedDefaultSettingsInterface()
{
    return GetDefaultSettingsRef();
}

MediaSizeRangeConditionHandler* DataModelManager::GetMediaSizeRangeConditionHandler()
{
    return m_handlerController.GetMediaSizeRangeConditionHandler();
}

MediaSizeTypeConditionHandler* DataModelManager::GetMediaSizeTypeConditionHandler()
{
    return m_handlerController.GetMediaSizeTypeConditionHandler();
}

TrayMediaTypeHandler* DataModelManager::GetTrayMediaTypeHandler()
{
    return m_handlerController.GetTrayMediaTypeHandler();
}
