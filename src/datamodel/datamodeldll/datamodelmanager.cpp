#include "datamodel/datamodeldll/datamodelmanager.h"

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/transactions/transactor.h"

DataModelManager::DataModelManager(DataModelIds::DataModelModeEnum mode)
    : m_featureChangeObserverManager("DataModelFeatureChangeObserverManager", true),
      m_eventObserverManager("DataModelEventObserverManager", true),
      m_eDataModelMode(mode)
{
}

DataModelManager::~DataModelManager()
{
    // The transaction manager sends through the observer managers, so it
    // goes first.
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
