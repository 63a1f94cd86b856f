#include "datamodel/datamodeldll/datamodelmanager.h"

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/handlers/mediahandler.h"
#include "datamodel/transactions/transactor.h"

DataModelManager::DataModelManager(DataModelIds::DataModelModeEnum mode, const CXString& dataFilesRootPath,
                                   ProductStringLoader& productStrings,
                                   ApplicationFeatureServicesBase* applicationServices, bool capabilitiesFlag,
                                   bool holdFlag)
    : m_featureChangeObserverManager("DataModelFeatureChangeObserverManager", true),
      m_eventObserverManager("DataModelEventObserverManager", true),
      m_eDataModelMode(mode),
      m_bCapabilitiesFlag(capabilitiesFlag),
      m_dataFilesRootPath(dataFilesRootPath),
      m_productStrings(productStrings),
      m_pApplicationServices(applicationServices),
      m_bHoldFlag(holdFlag)
{
}

DataModelManager::~DataModelManager()
{
    // The capabilities, the media handler and the transaction manager send
    // through the observer managers, so they go first.
    m_pCapabilitiesManager.reset();
    m_pMediaHandler.reset();
    m_pTransactionManager.reset();
}

TransactionManager& DataModelManager::GetTransactionManagerRef()
{
    if (!m_pTransactionManager) {
        m_pTransactionManager =
            std::make_unique<TransactionManager>(this, &m_featureChangeObserverManager, false, 1, false);
        // The policies come with the capabilities manager and the root
        // attribute with the current settings; until the model has them
        // the root carries the manager and the root path only.
        const SettingIdentifier root;
        m_pTransactionManager->SetRootTransactor(
            TvkSharedPtr<Transactor>(new Transactor(m_pTransactionManager.get(), nullptr, &root)));
    }
    return *m_pTransactionManager;
}

MediaHandler& DataModelManager::GetMediaHandler()
{
    if (!m_pMediaHandler) {
        m_pMediaHandler = std::make_unique<MediaHandler>(m_productStrings, *this, m_featureChangeObserverManager,
                                                         m_pApplicationServices);
    }
    return *m_pMediaHandler;
}

CapabilitiesManager& DataModelManager::GetCapabilitiesRef()
{
    if (!m_pCapabilitiesManager) {
        m_pCapabilitiesManager = std::make_unique<CapabilitiesManager>(
            *this, m_eDataModelMode, m_bCapabilitiesFlag, &m_featureChangeObserverManager, &m_eventObserverManager);
    }
    return *m_pCapabilitiesManager;
}

const CapabilitiesManager& DataModelManager::GetCapabilitiesRef() const
{
    // Made on first request whichever face asks.
    return const_cast<DataModelManager*>(this)->GetCapabilitiesRef();
}

FeaturePolicies& DataModelManager::GetFeaturePoliciesRef()
{
    return GetCapabilitiesRef();
}
