#include "complugins/workflowobjectwithreusabledatamodel.h"

#include "complugins/advsecureprintverticalfeature.h"
#include "complugins/applicationfeatureservices.h"
#include "complugins/cacverticalfeature.h"
#include "complugins/finishingverticalfeature.h"
#include "complugins/jobaccountingverticalfeature.h"
#include "complugins/layoutfeaturemanager.h"
#include "complugins/ldapprintverticalfeature.h"
#include "complugins/msdevicecapabilities.h"
#include "complugins/msdevmodebase.h"
#include "complugins/msfeaturemanager.h"
#include "complugins/printwarningverticalfeature.h"
#include "complugins/savedsettingsmgr.h"
#include "complugins/userpreferenceverticalfeature.h"
#include "complugins/compluginsexceptions.h"
#include "complugins/xdevmode.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/throwexception.h"
#include "workflow/workflowbase/workflowbase.h"

WorkflowObjectWithReusableDataModel::WorkflowObjectWithReusableDataModel() = default;

WorkflowObjectWithReusableDataModel::~WorkflowObjectWithReusableDataModel()
{
    try {
        Teardown();
    } catch (...) {
        // A release that failed has done what it could; the provider's
        // destructor deletes whatever Teardown did not reach.
    }
}

bool WorkflowObjectWithReusableDataModel::LoadWorkflowObject(HANDLE printer)
{
    if (!IsLoaded() && !WorkflowObject::LoadWorkflowObject(printer)) {
        return false;
    }
    SetDataSourceProviderPtr(this);
    GetWorkflowPtr()->m_ppXDevmode = GetXDevmodeSlot();
    // The features are bound to the printer the workflow object was made for.
    BindPrinterContext(GetPrinterHandle(), GetProductDataObj());
    return true;
}

ApplicationFeatureServices* WorkflowObjectWithReusableDataModel::GetOrCreateApplicationFeatureServices(
    HANDLE printer, DEVMODEW* devmode, MSDeviceCapabilities* capabilities)
{
    ApplicationFeatureServices* services = GetApplicationFeatureServices(this, printer, devmode, capabilities);
    // The data model the workflow builds sizes its pages with them.
    if (services != nullptr && IsLoaded()) {
        SetApplicationFeatureServicesPtr(services);
    }
    return services;
}

DataModelManager* WorkflowObjectWithReusableDataModel::GetWorkflowDataModel()
{
    return GetWorkflowPtr()->m_pDataModelManager;
}

FeatureServices* WorkflowObjectWithReusableDataModel::GetFeatureServices()
{
    return GetMSDeviceCapabilities()->GetFeatureServices();
}

void WorkflowObjectWithReusableDataModel::PermanentlyDisableSettingsNotifications()
{
    if (DataModelFeatureServices* model = GetWorkflowDataModel()) {
        model->PermanentlyDisableSettingsNotifications(false);
    }
}

bool WorkflowObjectWithReusableDataModel::CreateMsFeatureManagerFromDevmode(HANDLE printer, DEVMODEW* devmode,
                                                                            std::int32_t mode,
                                                                            IPrintCoreHelper* coreHelper,
                                                                            ApplicationFeatureServices* services)
{
    if (!IsLoaded()) {
        ThrowTavikException<ExceptionWorkflowObjectNotInitialized>(
            "complugins/workflowobjectwithreusabledatamodel", __LINE__,
            "WorkflowObjectWithReusableDataModel::CreateMsFeatureManagerFromDevmode");
    }
    XDevmode* reader = GetXDevmode();
    const bool found = reader->AttachDevmode(devmode);
    std::unique_ptr<MsFeatureManager> manager;
    CreateMsFeatureManager(manager, printer, reader, mode, coreHelper, services);
    SetMsFeatureManager(std::move(manager));
    GetWorkflowPtr()->m_pMsFeatureManager = GetMsFeatureManager();
    return found;
}

void WorkflowObjectWithReusableDataModel::DisableSettingsNotifications(HANDLE printer, DEVMODEW* devmode,
                                                                       MSDeviceCapabilities* capabilities)
{
    if (GetOrCreateApplicationFeatureServices(printer, devmode, capabilities) != nullptr) {
        PermanentlyDisableSettingsNotifications();
    }
}

void WorkflowObjectWithReusableDataModel::Teardown()
{
    // The model goes with the workflow object: no data source it uses may
    // go before it.
    WorkflowObject::Release();
    m_pMsFeatureManager.reset();
    delete m_pXDevmode;
    m_pXDevmode = nullptr;
    m_pMsDevmodeBase.reset();
    m_pMSDeviceCapabilities.reset();
    m_pLayoutFeatureManager.reset();
    m_pSavedSettingsMgr.reset();
    m_pUserPreferenceVerticalFeature.reset();
    m_pJobAccountingVerticalFeature.reset();
    m_pAdvSecurePrintVerticalFeature.reset();
    m_pFinishingVerticalFeature.reset();
    m_pPrintWarningVerticalFeature.reset();
    m_pCACVerticalFeature.reset();
    m_pLDAPPrintVerticalFeature.reset();
    m_pApplicationFeatureServices.reset();
    m_pDevmodeCopy.reset();
}
