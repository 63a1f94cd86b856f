/*
 * Ties one workflow object to the data sources it reads, so that a loaded plug-in can serve many
 * calls for a printer. Loading hands the workflow object this provider and the slot of its
 * XDevmode pointer; a feature manager is then built over a DEVMODE, and the wiring step passes
 * printer and product data to the vertical features. InitializeForDevmode runs these steps in the
 * order they need. The feature manager and the feature services are owned on the provider side and
 * only borrowed by the workflow object, so Teardown releases the workflow object before them.
 */
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"

#include "complugins/features/advsecureprintverticalfeature.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/features/cacverticalfeature.h"
#include "complugins/features/finishingverticalfeature.h"
#include "complugins/features/jobaccountingverticalfeature.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/featureservices/layoutfeaturemanager.h"
#include "complugins/features/ldapprintverticalfeature.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/msdevmodeusingiprintcorehelper.h"
#include "complugins/devmode/msdevmodeusingoptitems.h"
#include "complugins/devmode/msdevmodeusingreverseengineering.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/features/printwarningverticalfeature.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "complugins/features/userpreferenceverticalfeature.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "complugins/compluginsexceptions.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/throwexception.h"
#include "workflow/workflowbase/workflowbase.h"

WorkflowObjectWithReusableDataModel::WorkflowObjectWithReusableDataModel() = default;

// The workflow object has to be released here: base classes are destroyed in reverse order of
// declaration, so the provider with its data sources would otherwise be gone before the
// WorkflowObject base let go of the model that uses them. An exception leaving a destructor would
// end the process, hence the catch-all.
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
    // A loaded object skips the base load, so a later call with another printer keeps the first
    // printer's object and only renews the bindings below.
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
        // Before the first load there is no object to take the services and the setter would
        // throw; AttachVerticalFeatures hands them over in that case.
        SetApplicationFeatureServicesBase(services);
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

// Without a data model the call does nothing; without a workflow object GetWorkflowDataModel
// throws first.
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
    // Checked before the XDevmode is touched, so a call without a workflow object leaves the
    // attached DEVMODE and the held manager as they were.
    if (!IsLoaded()) {
        ThrowTavikException<ExceptionWorkflowObjectNotInitialized>(
            "complugins/workflow/workflowobjectwithreusabledatamodel", __LINE__,
            "WorkflowObjectWithReusableDataModel::CreateMsFeatureManagerFromDevmode");
    }
    constexpr const char* kMethod = "WorkflowObjectWithReusableDataModel::CreateMsFeatureManagerFromDevmode";
    XDevmode* reader = GetXDevmode();
    // The result reports only whether the caller's DEVMODE attached, so the method can succeed and
    // still return false. If it did not attach but the XDevmode still holds a DEVMODE, that one is
    // used and no default is loaded. A default load that reports failure is fatal only when the
    // XDevmode is still empty after it.
    const bool found = reader->AttachDevmode(devmode);
    // Without a DEVMODE of its own the manager reads the user's default.
    if (!found && reader->GetDevmode() == nullptr && !reader->LoadUserDefaultDevmode(printer) &&
        reader->GetDevmode() == nullptr) {
        ThrowTavikException<ExceptionWorkflowObjectCreateMsFeatureMgrFailed>(
            "complugins/workflow/workflowobjectwithreusabledatamodel", __LINE__, kMethod);
    }
    std::unique_ptr<MsFeatureManager> manager;
    CreateMsFeatureManager(manager, printer, reader, mode, coreHelper, services);
    // The qualified name picks the provider's owning setter, not the workflow object's borrowing
    // one; the manager held before is replaced.
    DataSourceProviderWithDataSources::SetMsFeatureManager(std::move(manager));
    if (GetMsFeatureManager() == nullptr) {
        ThrowTavikException<ExceptionWorkflowObjectCreateMsFeatureMgrFailed>(
            "complugins/workflow/workflowobjectwithreusabledatamodel", __LINE__, kMethod);
    }
    // The workflow object keeps a plain pointer, so this hand-over has to follow each replacement,
    // or it would go on using the manager that was replaced.
    WorkflowObject::SetMsFeatureManager(GetMsFeatureManager());
    return found;
}

// Use mode 2 with no manager held, for example, gets the services, loads the workflow object,
// builds a manager in mode 5, reads the flag from that manager's layer and wires the features with
// setUp true. Use mode 1 skips the manager, so the flag stays false and setUp is false. A failed
// load is not returned as false: the next step that needs the workflow object throws
// ExceptionWorkflowObjectNotInitialized.
bool WorkflowObjectWithReusableDataModel::InitializeForDevmode(std::int32_t useMode, HANDLE printer,
                                                               DEVMODEW* devmode, IPrintCoreHelper* coreHelper)
{
    // 1: a printer-properties session, no feature manager; 2: the manager
    // and the workflow object's user-interface manager.
    constexpr std::int32_t kWithoutFeatureManager = 1;
    constexpr std::int32_t kWithUserInterface = 2;
    constexpr std::int32_t kManagerMode = 5;
    m_iUseMode = useMode;
    ApplicationFeatureServices* services =
        GetOrCreateApplicationFeatureServices(printer, devmode, GetMSDeviceCapabilities());
    // The manager is handed to the workflow object, which must be there.
    LoadWorkflowObject(printer);
    bool featureFlag = false;
    if (useMode != kWithoutFeatureManager) {
        // A held manager is kept even when the call brings another DEVMODE; only a direct call of
        // CreateMsFeatureManagerFromDevmode, or of its GUI counterpart, replaces it.
        if (GetMsFeatureManager() == nullptr) {
            CreateMsFeatureManagerFromDevmode(printer, devmode, kManagerMode, coreHelper, services);
        }
        // Asked after the manager is there, because the answer comes from the manager's DEVMODE
        // layer.
        featureFlag = OffersAdvancedPrintingFeatures();
    }
    return AttachVerticalFeatures(printer, services, featureFlag, useMode == kWithUserInterface);
}

bool WorkflowObjectWithReusableDataModel::LoadDevmodeIntoXDevmode(DEVMODEW* devmode)
{
    return GetXDevmode()->AttachDevmode(devmode);
}

// The public part and the private block are copied in one piece: a dmSize of 220 and a
// dmDriverExtra of 1000 give 1220 bytes, all of which must be readable behind the pointer. The new
// buffer is filled before the old one is deleted, so the DEVMODE may lie in the kept copy itself.
// The returned reference ends with the next call or with Teardown.
const ByteBuffer& WorkflowObjectWithReusableDataModel::KeepDevmodeCopy(const DEVMODEW* devmode)
{
    if (devmode == nullptr || devmode->dmSize == 0) {
        m_pDevmodeCopy = std::make_unique<ByteBuffer>();
    } else {
        m_pDevmodeCopy = std::make_unique<ByteBuffer>(reinterpret_cast<const std::uint8_t*>(devmode),
                                                      std::size_t{devmode->dmSize} + devmode->dmDriverExtra);
    }
    return *m_pDevmodeCopy;
}

// A manager without an access layer answers false, just as a missing manager does.
bool WorkflowObjectWithReusableDataModel::OffersAdvancedPrintingFeatures()
{
    constexpr std::int32_t kAdvancedPrintingFeatures = 23;
    MsFeatureManager* manager = GetMsFeatureManager();
    MsDevmodeBase* layer = manager != nullptr ? manager->GetAccessLayer() : nullptr;
    return layer != nullptr && layer->IsMsFeatureSupported(kAdvancedPrintingFeatures);
}

// Unlike CreateMsFeatureManagerFromDevmode, this has no fallback to the user's default or to a
// DEVMODE attached earlier: the layers below work on the caller's DEVMODE itself, so one that does
// not attach throws before the held manager is replaced.
void WorkflowObjectWithReusableDataModel::CreateMsFeatureManagerFromDevmodeForGui(
    HANDLE printer, DEVMODEW* devmode, IPrintCoreHelper* coreHelper, IPrintOemDriverUI* driverUI,
    OEMCUIPPARAM* sheetParameters, ApplicationFeatureServices* services)
{
    constexpr const char* kMethod = "WorkflowObjectWithReusableDataModel::CreateMsFeatureManagerFromDevmodeForGui";
    if (!IsLoaded()) {
        ThrowTavikException<ExceptionWorkflowObjectNotInitialized>("complugins/workflow/workflowobjectwithreusabledatamodel",
                                                                   __LINE__, kMethod);
    }
    XDevmode* reader = GetXDevmode();
    if (!reader->AttachDevmode(devmode)) {
        ThrowTavikException<ExceptionWorkflowObjectCreateMsFeatureMgrFailed>(
            "complugins/workflow/workflowobjectwithreusabledatamodel", __LINE__, kMethod);
    }
    // The sheets' layer reads the public fields from the DEVMODE (usage 1)
    // and asks the core driver for the rest.
    constexpr std::int32_t kSheetsUsage = 1;
    std::unique_ptr<MsDevmodeBase> layer;
    // The core helper wins even when the sheet's items are given too. The item layer needs the
    // driver interface, the sheet parameters and their items together; if one of them is null, the
    // last branch is taken.
    if (coreHelper != nullptr) {
        layer = std::make_unique<MsDevmodeUsingIPrintCoreHelper>(printer, coreHelper, nullptr, devmode, kSheetsUsage);
    } else if (driverUI != nullptr && sheetParameters != nullptr && sheetParameters->pDrvOptItems != nullptr) {
        // An older core driver: its open sheet's items are the settings.
        layer = std::make_unique<MsDevmodeUsingOptitems>(sheetParameters, driverUI, devmode, GetMSDeviceCapabilities());
    } else {
        layer = std::make_unique<MsDevmodeUsingReverseEngineering>(printer, devmode, kSheetsUsage);
    }
    // The new manager takes over the layer but only borrows the XDevmode, which stays with the
    // provider.
    DataSourceProviderWithDataSources::SetMsFeatureManager(
        std::make_unique<MsFeatureManager>(printer, std::move(layer), reader, services));
    WorkflowObject::SetMsFeatureManager(GetMsFeatureManager());
}

void WorkflowObjectWithReusableDataModel::ReleaseSheetItems()
{
    MsFeatureManager* manager = GetMsFeatureManager();
    // The cast gives null for the other kinds of layer, so the call then does nothing.
    if (auto* sheetLayer = manager != nullptr ? dynamic_cast<MsDevmodeUsingOptitems*>(manager->GetAccessLayer())
                                              : nullptr) {
        sheetLayer->ReleaseOptitems();
    }
}

bool WorkflowObjectWithReusableDataModel::AttachVerticalFeatures(HANDLE printer,
                                                                 ApplicationFeatureServices* services,
                                                                 bool featureFlag, bool setUp)
{
    // This setter throws without a workflow object, before any feature is wired, so the object has
    // to be loaded before the method is called. The load that follows then only renews the
    // bindings.
    SetApplicationFeatureServicesBase(services);
    LoadWorkflowObject(printer);
    m_owningThread = std::this_thread::get_id();

    // The features that keep a copy of the product data take it from the
    // workflow object; job accounting keeps the workflow object's own.
    WorkflowBase* workflow = GetWorkflowPtr();
    // When the workflow object has no product data, the features that keep a copy get default
    // product data, while job accounting and the layout feature manager are passed the null
    // pointer itself.
    ProductData* productData = workflow->GetProductDataObj();
    const ProductData product = productData != nullptr ? *productData : ProductData();
    GetAdvSecurePrintVerticalFeature()->SetPrintTimeContext(printer, product, this);
    CACVerticalFeature* cac = GetCACVerticalFeature();
    cac->SetPrinterHandle(printer);
    cac->GetProductData() = product;
    PrintWarningVerticalFeature* printWarning = GetPrintWarningVerticalFeature();
    printWarning->SetPrinterHandle(printer);
    printWarning->GetProductData() = product;
    JobAccountingVerticalFeature* accounting = GetJobAccountingVerticalFeature();
    accounting->SetPrinterHandle(printer);
    accounting->SetProductData(productData);
    accounting->SetWorkflowObject(this);
    GetFinishingVerticalFeature()->SetPrinterContext(printer, product);
    GetLayoutFeatureManager()->SetDriverContext(printer, featureFlag, productData);
    // Made once: wiring again keeps the existing feature and does not ask for the controller
    // family a second time.
    if (GetUserPreferenceVerticalFeaturePtr() == nullptr) {
        CreateUserPreferenceVerticalFeature(product.GetControllerFamily(true));
    }
    GetLDAPPrintVerticalFeature()->SetPrintTimeContext(printer, product, this);

    MakeWatermarkVerticalFeature()->Initialize(printer, featureFlag);
    // The LAN fax feature, the provider's last data source, is bound to the
    // printer with the provider's copy of the product data (which outlives
    // it); the printer context's fax constraints follow featureFlag, and no
    // document event asks.
    MakeLanFaxVerticalFeature()->SetPrinterContext(printer, GetBoundProductData(), featureFlag, false);
    if (setUp) {
        workflow->CreateUIManager(true);
    }
    return true;
}

// The services are fetched or created first, and without them the notifications stay as they are.
void WorkflowObjectWithReusableDataModel::DisableSettingsNotifications(HANDLE printer, DEVMODEW* devmode,
                                                                       MSDeviceCapabilities* capabilities)
{
    if (GetOrCreateApplicationFeatureServices(printer, devmode, capabilities) != nullptr) {
        PermanentlyDisableSettingsNotifications();
    }
}

// Each pointer is null after its step, so the destructor's call after an explicit one deletes
// nothing twice. If the release in the first step throws, the data sources are all still in place
// and are left to the provider's destructor.
void WorkflowObjectWithReusableDataModel::Teardown()
{
    // The model goes with the workflow object: no data source it uses may
    // go before it.
    WorkflowObject::Release();
    // The manager was built with the XDevmode as its reader, so it goes before it.
    m_pMsFeatureManager.reset();
    delete m_pXDevmode;
    // Held as a plain pointer, so it must be cleared by hand or the provider's destructor would
    // delete it again.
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
