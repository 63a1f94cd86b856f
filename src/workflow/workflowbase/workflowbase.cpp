/*
 * Keeps the state that property sheets, data model and data sources share, and carries the paper
 * choice of Microsoft Word from one call to the next. Both sheet entry points copy the host's
 * callback and handles into members, insert a parent group through them and then work out the
 * context; the document one ends with the Word carry-over on the current devmode. Product data is
 * set up on first use and lent to the two data sources made here. Feature services may be null, so
 * they are tested before use.
 */
#include "workflow/workflowbase/workflowbase.h"

#include <unistd.h>

#include <cstring>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "deviceinterface/deviceinterface.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/printer.h"
#include "viewkit/uimanager.h"
#include "workflow/workflowbase/miscdriverfeaturedatasource.h"
#include "workflow/workflowbase/rotateimage180handler.h"

WorkflowBase::WorkflowBase(DataSourceProvider* provider) : m_pDataSourceProvider(provider) {}

// Each pointer is cleared as its object goes, and the feature services first of all, so a late
// SetWorkflowFeatureValuesInCurrentSettings finds null and does nothing.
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
    // Stored before the printer is opened, so GetPrinterHandle returns this handle even when the
    // name cannot be read.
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

// Tries the setup again on each call until the data counts as initialized. The result of the setup
// is not looked at, so the object returned may still be uninitialized and a caller that needs real
// values must ask IsInitialized.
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
        // A failed query looks the same to the caller as a driver that reports no capability bits.
        return 0;
    }
}

// Follows the outer pointer on each call, so a devmode swapped behind it is seen by the next call.
// If either level is null the workflow's own devmode serves instead.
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
    // Copied before the group is added, because AddPropertySheetGroup works from these members and
    // ignores its arguments.
    m_lParamInit = info->lParamInit;
    m_hComPropSheet = info->hComPropSheet;
    m_pfnComPropSheet = info->pfnComPropSheet;
    // Must be set before the context is worked out below, which takes this flag as its input.
    m_bDocumentSheetEntered = true;
    AddPropertySheetGroup(info, lParam);
    m_nPropertySheetKind = kDocumentSheets;
    m_eExplorerContext = Application::GetDriverDefaultsContext(m_bDocumentSheetEntered);
    CarryOverWordPageSetup(GetCurrentXDevmode(), m_pApplicationFeatureServices, true);
    return 0;
}

LONG WorkflowBase::DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam)
{
    m_lParamInit = info->lParamInit;
    m_hComPropSheet = info->hComPropSheet;
    m_pfnComPropSheet = info->pfnComPropSheet;
    AddPropertySheetGroup(info, lParam);
    m_nPropertySheetKind = kDeviceSheets;
    // The flag is not set on this path, so the context still depends on whether the document
    // sheets were entered earlier on this object.
    m_eExplorerContext = Application::GetDriverDefaultsContext(m_bDocumentSheetEntered);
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
    // Cleared first, so without a callback the result is null and not the handle of an earlier
    // call.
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

// Only notes the level for GetRequestedLevel; no model is built here.
void WorkflowBase::InstantiateDatamodel(DataModelIds::DataModelModeEnum /*mode*/, std::uint32_t level)
{
    m_nRequestedLevel = level;
}

// Makes the two sources on the first call and hands out the same ones afterwards. The list
// receives borrowed pointers: the workflow keeps ownership, and both sources refer to its product
// data member.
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

// ---- Services of the sheets ----

namespace {

// The Word page-setup record of entry 21: paper number, width, length, a
// zero word, the paper fields of dmFields and the process that wrote it.
constexpr std::size_t kWbWordRecordSize = 20;
// The bits 0x2, 0x4 and 0x8 for paper size, length and width, plus 0x10000 for the form name.
constexpr DWORD kWbWordPaperFields = 0x1000E;
constexpr DWORD kWbFormNameField = 0x10000;
constexpr WORD kWbFullDevmodeSize = 220;

// Writes the low byte first whatever the host's byte order: 0x1234 becomes 34 12. WbWord reads it
// back the same way.
void WbPutWord(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void WbPutDword(std::uint8_t* at, std::uint32_t value)
{
    WbPutWord(at, static_cast<std::uint16_t>(value));
    WbPutWord(at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t WbWord(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

// The upper word is widened to unsigned before the shift; as a promoted int, a value of 0x8000 or
// more would be shifted into the sign bit.
std::uint32_t WbDword(const std::uint8_t* at)
{
    return WbWord(at) | (static_cast<std::uint32_t>(WbWord(at + 2)) << 16);
}

bool WbIsStandardMsPaperId(ApplicationFeatureServicesBase& services, std::int32_t paperId)
{
    return paperId > 0 && !services.IsCustomMsPaperId(paperId);
}

}  // namespace

// Replaces each UTF-16 unit outside the ASCII set below with an underscore and cuts at 255 units:
// "A4 (quer)" becomes "A4__quer_". Different texts can meet in one name, as "A 4" and "A_4" do,
// and an empty text gives "_".
CXString WorkflowBase::RunTimeValueName(const CXString& text)
{
    constexpr int kLongestName = 255;
    std::u16string name;
    for (const char16_t ch : text.Str()) {
        const bool keyword = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
                             ch == u'-' || ch == u'_' || ch == u'.';
        name.push_back(keyword ? ch : u'_');
        if (static_cast<int>(name.size()) == kLongestName) {
            break;
        }
    }
    return name.empty() ? CXString("_") : CXString(name);
}

void WorkflowBase::RemoveXDevmodeEntry(XDevmode& xdevmode, std::uint16_t key)
{
    xdevmode.ReadOemDevmode();
    if (xdevmode.HasAttribute(key)) {
        xdevmode.RemoveValue(key);
    }
}

// Returns true when the application is not Word or when a record of the right size was stored,
// even if that record was not applied. False means the devmode is absent or too short, or no such
// record was there.
bool WorkflowBase::CarryOverWordPageSetup(XDevmode& xdevmode, ApplicationFeatureServicesBase* services,
                                          bool useStored)
{
    CXString application;
    xdevmode.GetStringValue(XDevmode::kEntryApplicationName, application);
    if (!Application::IsApplicationMicrosoftWord(application)) {
        return true;
    }
    DEVMODEW* devmode = xdevmode.GetDevmode();
    if (devmode == nullptr || devmode->dmSize < kWbFullDevmodeSize) {
        return false;
    }
    const auto processId = static_cast<std::uint32_t>(::getpid());
    // Filled before the stored record is applied, so what is written at the end is the paper the
    // devmode came in with. The offsets 0, 2, 4, 8 and 12 must match those read back below.
    ByteBuffer record(kWbWordRecordSize);
    WbPutWord(record.GetData(), static_cast<std::uint16_t>(devmode->dmPaperSize));
    WbPutWord(record.GetData() + 2, static_cast<std::uint16_t>(devmode->dmPaperWidth));
    WbPutWord(record.GetData() + 4, static_cast<std::uint16_t>(devmode->dmPaperLength));
    WbPutDword(record.GetData() + 8, devmode->dmFields & kWbWordPaperFields);
    WbPutDword(record.GetData() + 12, processId);

    bool found = false;
    const ByteBuffer* stored = xdevmode.GetBytesValue(XDevmode::kEntryWordPaperRecord);
    if (stored != nullptr && stored->GetSize() == kWbWordRecordSize) {
        found = true;
        const std::uint8_t* bytes = stored->GetData();
        // The cast brings back the sign: 0xFFFF reads as -1, which the standard paper test then
        // rejects.
        const auto storedPaper = static_cast<SHORT>(WbWord(bytes));
        // Chooses only which paper number is tested; the values applied come from the stored
        // record either way.
        const std::int32_t paper = useStored ? storedPaper : devmode->dmPaperSize;
        // Only the record of this process counts: another process's Word
        // document is not this one.
        if (services != nullptr && WbIsStandardMsPaperId(*services, paper) && WbDword(bytes + 12) == processId) {
            devmode->dmPaperSize = storedPaper;
            devmode->dmPaperWidth = static_cast<SHORT>(WbWord(bytes + 2));
            devmode->dmPaperLength = static_cast<SHORT>(WbWord(bytes + 4));
            // All four paper bits are dropped, then the stored ones come back without the form
            // name. With 0x10003 in the devmode and 0x1000E stored, 0x1 remains after the first
            // step and 0xF after the second.
            devmode->dmFields &= ~kWbWordPaperFields;
            devmode->dmFields |= WbDword(bytes + 8) & ~kWbFormNameField;
        }
    }
    // Written on each call that gets this far, found or not, so the next call has a record to
    // compare. It comes last because the stored bytes are still being read above.
    xdevmode.SetBytesValueAndWrite(XDevmode::kEntryWordPaperRecord, record);
    return found;
}

void WorkflowBase::StoreJobDevmode(HANDLE printer, HDC dc, const ByteBuffer& devmode)
{
    // The constructor takes the device context first and the printer second, the reverse of this
    // method's parameters.
    VirtualizedPDevJobDataMgr jobData(dc, printer);
    jobData.SetBytesValue(1, devmode);
}
