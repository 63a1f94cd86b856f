// One data model of print settings and the service interface over it. So
// far it holds the model's observer managers, its transaction manager, its
// capabilities and its media handler, and makes the model's attribute
// filters.
#pragma once

#include <memory>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"
#include "datamodel/observermanager/observermanager.h"
#include "datamodel/transactions/transactionmanager.h"
#include "toolbelt/cxstring.h"

class ApplicationFeatureServicesBase;
class MediaHandler;
class ProductStringLoader;

class DataModelManager : public DataModelFeatureServices {
public:
    // The loader and the application services are not owned; the services
    // may be null. The capabilities flag goes to the capabilities manager;
    // the hold flag keeps notifications held after population.
    DataModelManager(DataModelIds::DataModelModeEnum mode, const CXString& dataFilesRootPath,
                     ProductStringLoader& productStrings, ApplicationFeatureServicesBase* applicationServices,
                     bool capabilitiesFlag, bool holdFlag);
    DataModelManager(const DataModelManager&) = delete;
    DataModelManager& operator=(const DataModelManager&) = delete;
    ~DataModelManager() override;

    DataModelIds::DataModelModeEnum GetDataModelMode() const override { return m_eDataModelMode; }
    CXString GetDataFilesRootPath() const { return m_dataFilesRootPath; }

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
    // Made on first call.
    MediaHandler& GetMediaHandler();
    MediaHandler& GetMediaHandlerRef() override { return GetMediaHandler(); }

private:
    FeatureChangeObserverManager m_featureChangeObserverManager;
    EventObserverManager m_eventObserverManager;
    std::unique_ptr<TransactionManager> m_pTransactionManager;
    std::unique_ptr<MediaHandler> m_pMediaHandler;
    DataModelIds::DataModelModeEnum m_eDataModelMode;
    bool m_bCapabilitiesFlag;
    CXString m_dataFilesRootPath;
    ProductStringLoader& m_productStrings;
    ApplicationFeatureServicesBase* m_pApplicationServices;
    bool m_bHoldFlag;
    // Last, so that it goes before the observer managers it sends through.
    mutable std::unique_ptr<CapabilitiesManager> m_pCapabilitiesManager;
};
