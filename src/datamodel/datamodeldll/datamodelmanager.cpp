#include "datamodel/datamodeldll/datamodelmanager.h"

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "constraintengine/constraintenginemkii.h"
#include "datamodel/cbrs/cbrservices.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/namedpaper/namedpaperservices.h"
#include "datamodel/specialpages/specialpagesservices.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/handlers/mediahandler.h"
#include "datamodel/handlers/requiredfeaturehandler.h"
#include "datamodel/notifications/statusfeaturemanager.h"
#include "datamodel/notifications/supportedfeaturenotificationmanager.h"
#include "deviceinterface/printwith.h"
#include "toolbelt/productstringloader.h"

// The handlers with model-specific rules read the loader's product data.
DataModelManager::DataModelManager(DataModelIds::DataModelModeEnum mode, const CXString& dataFilesRootPath,
                                   ProductStringLoader& productStrings,
                                   ApplicationFeatureServicesBase* applicationServices, bool capabilitiesFlag,
                                   bool holdFlag)
    : m_featureChangeObserverManager("DataModelFeatureChangeObserverManager", true),
      m_eventObserverManager("DataModelEventObserverManager", true),
      m_upgradeServices(m_eventObserverManager),
      m_mediaWeightHandler(productStrings),
      m_tintblocDefaultCorvaneModelHandler(productStrings.GetProductData()),
      m_lanFaxPasscodeHandler(productStrings.GetProductData()),
      m_handlerController(productStrings, applicationServices),
      m_perfectBindingHandler(applicationServices),
      m_tkifCapabilitiesHandler(productStrings.GetProductData()),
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
    // The application's services may outlive the model: they must not keep
    // its interfaces.
    if (m_pApplicationServices != nullptr) {
        m_pApplicationServices->SetDataModelInterfaces(nullptr, nullptr, nullptr, nullptr);
    }
    // The lazily made parts refer to one another and send through the
    // observer managers, so they go first, the settings before what they
    // point to; the special pages, which observe the settings, before them.
    m_pSpecialPagesServices.reset();
    m_pCurrentSettings.reset();
    m_pDefaultSettings.reset();
    m_pConstraintEngine.reset();
    // After the engine, which holds it as a message generator.
    m_pCbrServices.reset();
    m_pStatusFeatureManager.reset();
    m_pCapabilitiesManager.reset();
    m_pSupportedFeatureNotificationManager.reset();
    m_pRequiredFeatureHandler.reset();
    m_pNamedPaperServices.reset();
    m_pPrintWith.reset();
    m_pMediaHandler.reset();
    m_pTransactionManager.reset();
}

CbrServices& DataModelManager::GetCbrServices()
{
    if (!m_pCbrServices) {
        m_pCbrServices = std::make_unique<CbrServices>(
            m_cbrDataSource, *this, GetConstraintsIntegrator(), m_eventObserverManager, *this,
            GetFeaturePoliciesRef(), *this, m_upgradeServices, m_productStrings);
    }
    return *m_pCbrServices;
}

void DataModelManager::ImportCBRs(const ByteBuffer& data)
{
    ImportCbrDocument(data);
}

bool DataModelManager::ImportCbrDocument(const ByteBuffer& data)
{
    return GetCbrServices().ImportCbrXmlData(data);
}

MediaHandler& DataModelManager::GetMediaHandler()
{
    if (!m_pMediaHandler) {
        // The application's services may still hold what a previous model gave them.
        if (m_pApplicationServices != nullptr) {
            m_pApplicationServices->ResetAndUnbind();
        }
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
