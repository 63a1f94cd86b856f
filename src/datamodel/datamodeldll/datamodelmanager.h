// One data model of print settings and the service interface over it. So
// far it holds the model's observer managers and its transaction manager.
#pragma once

#include <memory>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"
#include "datamodel/observermanager/observermanager.h"
#include "datamodel/transactions/transactionmanager.h"

class DataModelManager : public DataModelFeatureServices {
public:
    explicit DataModelManager(DataModelIds::DataModelModeEnum mode);
    DataModelManager(const DataModelManager&) = delete;
    DataModelManager& operator=(const DataModelManager&) = delete;
    ~DataModelManager() override;

    DataModelIds::DataModelModeEnum GetDataModelMode() const { return m_eDataModelMode; }

    ObserverManager& GetEventObserverManagerRef() override { return m_eventObserverManager; }
    FeatureChangeObserverManager& GetFeatureChangeObserverManagerRef() override
    {
        return m_featureChangeObserverManager;
    }
    // Made on first call, with the model's root transactor; the same
    // manager afterwards, until the model dies.
    TransactionManager& GetTransactionManagerRef() override;

    // The filter every translator and importer of the model is made with;
    // the caller owns it.
    std::unique_ptr<AttributeFilter> CreateAttributeFilter(DataModelIds::FeaturesParticipatingInFormatEnum format,
                                                           DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                                           DataModelIds::IncludeOrExcludeFeaturesEnum features)
        override;
    // The capabilities manager, made on first call; its policies are the
    // model's.
    CapabilitiesManager& GetCapabilitiesRef() override;
    const CapabilitiesManager& GetCapabilitiesRef() const override;
    FeaturePolicies& GetFeaturePoliciesRef() override;

private:
    FeatureChangeObserverManager m_featureChangeObserverManager;
    EventObserverManager m_eventObserverManager;
    std::unique_ptr<TransactionManager> m_pTransactionManager;
    DataModelIds::DataModelModeEnum m_eDataModelMode;
    // Last, so that it goes before the observer managers it sends through.
    mutable std::unique_ptr<CapabilitiesManager> m_pCapabilitiesManager;
};
