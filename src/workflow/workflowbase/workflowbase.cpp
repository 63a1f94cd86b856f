#include "workflow/workflowbase/workflowbase.h"

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "deviceinterface/deviceinterface.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/printer.h"
#include "viewkit/uimanager.h"
#include "workflow/workflowbase/miscdriverfeaturedatasource.h"
#include "workflow/workflowbase/rotateimage180handler.h"

WorkflowBase::WorkflowBase(DataSourceProvider* provider) : m_pDataSourceProvider(provider) {}

WorkflowBase::~WorkflowBase()
{
    // The model may still notify its sources while it goes: the device
    // interface, the pages and the model go first, the two own sources
    // after them. The provider's tagged sources are the provider's. What
    // the model handed out goes with it.
    m_pFeatureServices = nullptr;
    m_pSourceDataIntegrator = nullptr;
    delete m_pDeviceInterface;
    m_pDeviceInterface = nullptr;
    delete m_pUIManager;
    m_pUIManager = nullptr;
    delete m_pDataModelManager;
    m_pDataModelManager = nullptr;
    m_pMiscDriverFeatureDataSource.reset();
    m_pRotateImage180Handler.reset();
}

// ---- Printer and product ----

void WorkflowBase::InitializeForPrinter(HANDLE printer)
{
    m_hPrinter = printer;
    try {
        // A handle whose printer is not known reads as an empty name.
        const Printer opened(printer);
        m_strPrinterName = opened.GetPrinterName();
    } catch (const ExceptionPrinterFailure&) {
        // The name stays as it was.
    }
}

HANDLE WorkflowBase::GetPrinterHandle()
{
    return m_hPrinter;
}

std::int32_t WorkflowBase::GetWorkFlowType() const
{
    return 0;
}

ProductStringLoader* WorkflowBase::GetProductStringLoader()
{
    return m_pProductStringLoader.get();
}

bool WorkflowBase::InitializeProductData()
{
    return true;
}

ProductData* WorkflowBase::GetProductDataObj()
{
    if (!m_productData.IsInitialized()) {
        InitializeProductData();
    }
    return &m_productData;
}

std::uint64_t WorkflowBase::GetDriverCapabilities(HANDLE printer)
{
    try {
        return m_printDriver.GetCapabilities(printer);
    } catch (const ExceptionPrintDriverFailure&) {
        return 0;
    }
}

XDevmode& WorkflowBase::GetCurrentXDevmode()
{
    if (m_ppXDevmode != nullptr && *m_ppXDevmode != nullptr) {
        return **m_ppXDevmode;
    }
    return m_xDevmode;
}

DataSourceProvider* WorkflowBase::GetDataSourceProvider()
{
    return m_pDataSourceProvider;
}

DataSourceProvider* WorkflowBase::GetDataSourceProviderForNuggets()
{
    return m_pDataSourceProvider;
}

// ---- Property sheets ----

LONG WorkflowBase::DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam)
{
    m_lParamInit = info->lParamInit;
    m_hComPropSheet = info->hComPropSheet;
    m_pfnComPropSheet = info->pfnComPropSheet;
    m_bDocumentSheetEntered = true;
    AddPropertySheetGroup(info, lParam);
    m_nPropertySheetKind = kDocumentSheets;
    return 0;
}

LONG WorkflowBase::DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam)
{
    m_lParamInit = info->lParamInit;
    m_hComPropSheet = info->hComPropSheet;
    m_pfnComPropSheet = info->pfnComPropSheet;
    AddPropertySheetGroup(info, lParam);
    m_nPropertySheetKind = kDeviceSheets;
    if (m_productData.IsInitialized()) {
        m_strModelDisplayName = m_productData.GetModelName();
    }
    m_bModelChanged = false;
    return 0;
}

HANDLE WorkflowBase::AddPropertySheetGroup(PROPSHEETUI_INFO* /*info*/, LPARAM /*lParam*/)
{
    INSERTPSUIPAGE_INFO page{};
    page.cbSize = sizeof(INSERTPSUIPAGE_INFO);
    page.Type = PSUIPAGEINSERT_GROUP_PARENT;
    page.Mode = INSPSUIPAGE_MODE_LAST_CHILD;
    m_hGroupParent = nullptr;
    if (m_pfnComPropSheet != nullptr) {
        m_hGroupParent = reinterpret_cast<HANDLE>(m_pfnComPropSheet(m_hComPropSheet, CPSFUNC_INSERT_PSUIPAGE, 0,
                                                                    reinterpret_cast<LPARAM>(&page)));
    }
    return m_hGroupParent;
}

void WorkflowBase::SetPropertySheetKind(std::int32_t kind)
{
    m_nPropertySheetKind = kind;
}

// ---- Data model ----

std::uint32_t WorkflowBase::GetRequestedLevel()
{
    return m_nRequestedLevel;
}

void WorkflowBase::InstantiateDatamodel(DataModelIds::DataModelModeEnum /*mode*/, std::uint32_t level)
{
    m_nRequestedLevel = level;
}

void WorkflowBase::CollectDataSources(std::vector<DataSource*>& sources, std::uint32_t /*level*/)
{
    if (!m_pMiscDriverFeatureDataSource) {
        m_pMiscDriverFeatureDataSource = std::make_unique<MiscDriverFeatureDataSource>(*GetProductDataObj());
    }
    if (!m_pRotateImage180Handler) {
        m_pRotateImage180Handler = std::make_unique<RotateImage180Handler>(*GetProductDataObj());
    }
    sources.push_back(m_pMiscDriverFeatureDataSource.get());
    sources.push_back(m_pRotateImage180Handler.get());
}

void WorkflowBase::SetWorkflowFeatureValuesInCurrentSettings()
{
    if (m_pFeatureServices != nullptr) {
        ListOfFeaturesRef currentSettings = m_pFeatureServices->GetFeatures();
        SetWorkflowFeatureValues(currentSettings);
    }
}
