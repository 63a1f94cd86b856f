// TavikUI's property sheets: the document and device sheets are the
// workflow plug-in object's, run over the object's property-sheet holder;
// the plug-in checks the driver's installation first and, when the sheets
// close, applies the device-configuration updates that arrived meanwhile.
#include <vector>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/msdevmodebase.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "complugins/tavikui/printerevents/printereventsupport.h"
#include "complugins/tavikui/printerevents/tavikprinterevent.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/tavikui/workflowobjectwithreusabledatamodellock.h"
#include "complugins/devmode/xdevmode.h"
#include "deviceinterface/dcpupdatehandler.h"
#include "spooler/printerhandle.h"
#include "toolbelt/activityindicator.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/productdata.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/user.h"
#include "win/compstui.h"
#include "win/devicecapabilities.h"
#include "win/hresult.h"
#include "win/lasterror.h"
#include "win/oemuipsparam.h"
#include "workflow/workflowbase/workflowbase.h"

namespace {

constexpr const char* kTavikUiSheetsSource = "tavikui";
constexpr WORD kSheetsVersion = 0x100;
constexpr WORD kSheetsReasonSetResult = 3;
// The diagnostic counters of the two sheets.
constexpr std::uint32_t kDocumentSheetsCounter = 20;
constexpr std::uint32_t kDeviceSheetsCounter = 21;
constexpr std::uint64_t kSheetsCapabilityMask = 0x807C0;
constexpr std::int32_t kSheetsInstallingState = 2;
constexpr int kSheetsInstallingWaits = 31;
// "DCP_Updates_Present" of this mode asks for the other local printers of
// the driver too; of the next, for this printer only and without the
// progress window.
constexpr std::uint8_t kDcpUpdateSiblings = 2;
constexpr std::uint8_t kDcpUpdateQuietly = 3;
// The progress window's title and its line (printer name, number, count).
constexpr std::uint32_t kDcpUpdateTitleText = 1177;
constexpr std::uint32_t kDcpUpdateProgressText = 536;

// A printer whose device-configuration updates are applied, with its own
// all-access handle, closed at the end.
struct DcpUpdatePrinter {
    DcpUpdatePrinter(CXString printerName, HANDLE printerHandle) : name(std::move(printerName)), handle(printerHandle) {}
    ~DcpUpdatePrinter()
    {
        if (handle != nullptr) {
            ClosePrinter(handle);
        }
    }
    DcpUpdatePrinter(DcpUpdatePrinter&& other) noexcept : name(std::move(other.name)), handle(other.handle)
    {
        other.handle = nullptr;
    }
    DcpUpdatePrinter(const DcpUpdatePrinter&) = delete;
    DcpUpdatePrinter& operator=(const DcpUpdatePrinter&) = delete;
    DcpUpdatePrinter& operator=(DcpUpdatePrinter&&) = delete;

    CXString name;
    HANDLE handle;
};

// The server of a connection's name ("\\server\printer"); empty for a
// local name.
CXString DcpUpdateServerOf(const CXString& printerName)
{
    const std::u16string& text = printerName.Str();
    if (text.size() < 3 || text[0] != u'\\' || text[1] != u'\\') {
        return CXString();
    }
    const std::size_t end = text.find(u'\\', 2);
    return CXString(text.substr(2, end == std::u16string::npos ? std::u16string::npos : end - 2));
}

// The other local printers of the first printer's driver: every local
// printer whose driver name holds "Tavik" is looked at; it is kept when its
// driver is the first printer's and it is local or a connection to the same
// server.
void AddDcpUpdateSiblings(std::vector<DcpUpdatePrinter>& printers)
{
    const HANDLE first = printers.front().handle;
    const CXString firstName = printers.front().name;
    const CXString driver = PrintDriver::GetDriverName(first);
    const bool firstRemote = Printer::IsRemotePrinterConnection(first);
    for (const CXString& name : Printer::EnumLocalPrinters()) {
        if (name.IsEmpty() || name.CompareNoCase(firstName) == 0) {
            continue;
        }
        HANDLE handle = Printer(name).CreateAllAccessHandle();
        if (handle == nullptr) {
            continue;
        }
        DcpUpdatePrinter sibling(name, handle);
        const CXString siblingDriver = PrintDriver::GetDriverName(handle);
        if (siblingDriver.Find(CXString("Tavik")) < 0 || siblingDriver.CompareNoCase(driver) != 0) {
            continue;
        }
        const bool remote = Printer::IsRemotePrinterConnection(handle);
        if (remote && (!firstRemote || DcpUpdateServerOf(name).CompareNoCase(DcpUpdateServerOf(firstName)) != 0)) {
            continue;
        }
        printers.push_back(std::move(sibling));
    }
}

// A block of the sheets' version; anything else sets the last error.
bool IsSheetsBlockUsable(const PROPSHEETUI_INFO* info)
{
    if (info == nullptr || info->Version != kSheetsVersion) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

HANDLE SheetsPrinter(const PROPSHEETUI_INFO& info)
{
    const auto* parameters = reinterpret_cast<const OEMUIPSPARAM*>(info.lParamInit);
    return parameters != nullptr ? parameters->hPrinter : nullptr;
}

const OEMUIPSPARAM* SheetsParameters(const PROPSHEETUI_INFO& info)
{
    return reinterpret_cast<const OEMUIPSPARAM*>(info.lParamInit);
}

void CountSheets(HANDLE printer, std::uint32_t counter)
{
    if (TavikUtilities::GetProcmonDiagnosticCounter(counter) < 1000) {
        TavikUtilities::IncrementProcmonDiagnosticCounter(printer, counter, 1);
    }
}

// The set-result reason: the result block's result becomes the sheet's.
void CopySheetsResult(PROPSHEETUI_INFO& info, LPARAM parameter)
{
    if (const auto* result = reinterpret_cast<const SETRESULT_INFO*>(parameter)) {
        info.Result = static_cast<ULONG_PTR>(result->Result);
    }
}

// The installation check both sheets make when they open: an administrator
// completes an unfinished installation; anyone else waits while another
// process installs.
void CheckSheetsInstallation(TavikUI& object, HANDLE printer)
{
    const std::int32_t state = PrintDriver::GetInstallationStateFromHandle(printer);
    if ((state & 1) != 0 && User(CXString("PrinterDriver")).IsThreadRunningAsAdmin()) {
        object.PrinterEventInitalizeDeleteAndPrinterUpgradeHandler(CXString(GetPrinterNameFromHandle(printer)),
                                                                   TavikPrinterEvent::kForceInstall);
        return;
    }
    for (int wait = 0; wait < kSheetsInstallingWaits &&
                       PrintDriver::GetInstallationStateFromHandle(printer) == kSheetsInstallingState;
         ++wait) {
        Sleep(1000);
    }
}

// Whether the core driver offers its advanced printing features item, as
// the feature manager's DEVMODE layer tells; false while the holder has no
// manager with a layer.
// No reference to the closing sheets' data model survives in the working
// holder's watermark and LAN fax features.
void ClearFeaturesDataModelPointers(WorkflowObjectWithReusableDataModel& holder)
{
    if (WatermarkVerticalFeature* watermark = holder.GetWatermarkVerticalFeature()) {
        watermark->ClearDataModelPointers();
    }
    if (LanFaxVerticalFeature* fax = holder.GetLanFaxVerticalFeature()) {
        fax->ClearDataModelPointers();
    }
}

}  // namespace

HRESULT TavikUI::DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter)
{
    try {
        const BasicExecutionContext context(31504, kTavikUiSheetsSource, "TavikUI::DocumentPropertySheets", __LINE__);
        const ExecutionContextLifetime lifetime(context);
        if (!IsSheetsBlockUsable(info)) {
            return E_FAIL;
        }
        const HANDLE printer = SheetsPrinter(*info);
        switch (info->Reason) {
        case PROPSHEETUI_REASON_INIT: {
            CountSheets(printer, kDocumentSheetsCounter);
            CheckSheetsInstallation(*this, printer);
            if (!m_propertySheetHolder.LoadWorkflowObject(printer)) {
                return E_FAIL;
            }
            const BasicExecutionContext sheets(31505, kTavikUiSheetsSource, "TavikUI::DocumentPropertySheets",
                                               __LINE__);
            const ExecutionContextLifetime sheetsLifetime(sheets);
            const OEMUIPSPARAM* parameters = SheetsParameters(*info);
            DEVMODEW* devmode = parameters != nullptr ? parameters->pPublicDM : nullptr;
            WorkflowBase* workflow = m_propertySheetHolder.GetWorkflowPtr();
            ApplicationFeatureServices* services = m_propertySheetHolder.GetOrCreateApplicationFeatureServices(
                printer, devmode, m_propertySheetHolder.GetMSDeviceCapabilities());
            workflow->m_pApplicationFeatureServices = services;
            // The sheets' own feature manager over the DEVMODE they show.
            m_propertySheetHolder.CreateMsFeatureManagerFromDevmodeForGui(printer, devmode, m_pCoreHelper,
                                                                          m_pCoreDriverUI, m_pSavedCommonUiParam,
                                                                          services);
            workflow->m_bNoPermission = parameters != nullptr && (parameters->dwFlags & DM_NOPERMISSION) != 0;
            const bool advancedPrintingFeatures = m_propertySheetHolder.OffersAdvancedPrintingFeatures();
            if (m_propertySheetHolder.GetSavedSettingsMgr() == nullptr) {
                CXString application;
                if (devmode != nullptr) {
                    m_propertySheetHolder.GetXDevmode()->AttachDevmode(devmode);
                    m_propertySheetHolder.GetXDevmode()->GetStringValue(XDevmode::kEntryApplicationName, application);
                }
                m_propertySheetHolder.CreateSavedSettingsMgr(application, printer,
                                                             m_propertySheetHolder.GetWorkFlowType(), false);
            }
            workflow->m_pSavedSettingsMgr = m_propertySheetHolder.GetSavedSettingsMgr();
            m_propertySheetHolder.GetMSDeviceCapabilities()->SetContext(
                printer, m_pCoreDriverUI, false, 0, m_propertySheetHolder.GetWorkFlowType(),
                *workflow->GetProductDataObj(),
                m_propertySheetHolder.GetMSDeviceCapabilities()->GetLowRightsFlag());
            m_propertySheetHolder.AttachVerticalFeatures(printer, services, advancedPrintingFeatures, false);
            const LONG sheetsResult = workflow->DocumentPropertySheets(info, parameter);
            if (m_pCoreHelper == nullptr && info->pfnComPropSheet != nullptr) {
                // An older core driver shows its own page group: take it away.
                const auto handle = reinterpret_cast<ULONG_PTR>(info->hComPropSheet) & 0xFFFFFFFFu;
                const ULONG_PTR high = handle & 0xFFFF0000u;
                const auto target = static_cast<HANDLE>(reinterpret_cast<void*>(high | ((handle - 2) & 0xFFFFu)));
                const auto group = static_cast<LPARAM>(high | ((handle - 1) & 0xFFFFu));
                info->pfnComPropSheet(target, CPSFUNC_DELETE_HCOMPROPSHEET, group, 0);
            }
            info->Result = 0;
            return sheetsResult < 0 ? E_FAIL : S_OK;
        }
        case PROPSHEETUI_REASON_DESTROY:
            // The core frees its parameter block and items with the pages.
            m_propertySheetHolder.ReleaseSheetItems();
            m_pSavedCommonUiParam = nullptr;
            ClearFeaturesDataModelPointers(m_workingHolder);
            ApplyPendingDcpUpdates(printer);
            return S_OK;
        case kSheetsReasonSetResult:
            CopySheetsResult(*info, parameter);
            return S_OK;
        default:
            info->Result = 0;
            return S_OK;
        }
    } catch (...) {
        ReportCurrentException(false, kTavikUiSheetsSource, __LINE__, "TavikUI::DocumentPropertySheets");
    }
    return E_FAIL;
}

HRESULT TavikUI::DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter)
{
    try {
        const BasicExecutionContext context(31506, kTavikUiSheetsSource, "TavikUI::DevicePropertySheets", __LINE__);
        const ExecutionContextLifetime lifetime(context);
        if (!IsSheetsBlockUsable(info)) {
            return E_FAIL;
        }
        const HANDLE printer = SheetsPrinter(*info);
        switch (info->Reason) {
        case PROPSHEETUI_REASON_INIT: {
            if (!Printer::TestPrinterHandle(printer)) {
                return E_FAIL;
            }
            CountSheets(printer, kDeviceSheetsCounter);
            CheckSheetsInstallation(*this, printer);
            if (!Printer::TestPrinterHandle(printer) ||
                PrintDriver::GetDriverCapability(printer, kSheetsCapabilityMask) == 0 ||
                !m_propertySheetHolder.LoadWorkflowObject(printer)) {
                return E_FAIL;
            }
            const BasicExecutionContext sheets(31507, kTavikUiSheetsSource, "TavikUI::DevicePropertySheets",
                                               __LINE__);
            const ExecutionContextLifetime sheetsLifetime(sheets);
            const OEMUIPSPARAM* parameters = SheetsParameters(*info);
            WorkflowBase* workflow = m_propertySheetHolder.GetWorkflowPtr();
            workflow->m_bNoPermission = parameters != nullptr && (parameters->dwFlags & DPS_NOPERMISSION) != 0;
            MSDeviceCapabilities* capabilities = m_propertySheetHolder.GetMSDeviceCapabilities();
            capabilities->SetContext(printer, m_pCoreDriverUI, false, 2, m_propertySheetHolder.GetWorkFlowType(),
                                     *workflow->GetProductDataObj(), 0);
            // What the directory service shows of the printer follows what
            // the device now answers: what DeviceCapabilities answers for the
            // printer, so the answers are first brought up to date from the
            // printer's own model as a DeviceCapabilities query brings them.
            {
                const WorkflowObjectWithReusableDataModelLock borrow(m_workingHolder);
                SetupForDeviceCapabilitiesCollection(printer, nullptr, DC_COLORDEVICE);
            }
            capabilities->PublishCapabilities();
            ApplicationFeatureServices* services = m_propertySheetHolder.GetOrCreateApplicationFeatureServices(
                printer, parameters != nullptr ? parameters->pPublicDM : nullptr, capabilities);
            workflow->m_pApplicationFeatureServices = services;
            // The device pages do not ask for the core driver's advanced
            // printing features.
            m_propertySheetHolder.AttachVerticalFeatures(printer, services, false, false);
            const LONG sheetsResult = workflow->DevicePropertySheets(info, parameter);
            info->Result = 0;
            return sheetsResult < 0 ? E_FAIL : S_OK;
        }
        case PROPSHEETUI_REASON_DESTROY: {
            if (!Printer::TestPrinterHandle(printer)) {
                return E_FAIL;
            }
            MSDeviceCapabilities* capabilities = m_propertySheetHolder.GetMSDeviceCapabilities();
            const bool loaded = m_propertySheetHolder.IsLoaded();
            capabilities->SetContext(printer, m_pCoreDriverUI, false, 2,
                                     loaded ? m_propertySheetHolder.GetWorkFlowType() : 0,
                                     loaded ? *m_propertySheetHolder.GetWorkflowPtr()->GetProductDataObj()
                                            : capabilities->GetProductData(),
                                     0);
            capabilities->BuildStaplingCapabilities();
            capabilities->FinishInitialization();
            // The spooler copies the driver's directory properties, as the
            // sheets left them, into the printer's published record.
            Printer::RepublishInformation(printer);
            ClearFeaturesDataModelPointers(m_workingHolder);
            ApplyPendingDcpUpdates(printer);
            return S_OK;
        }
        case kSheetsReasonSetResult:
            if (!Printer::TestPrinterHandle(printer)) {
                return E_FAIL;
            }
            CopySheetsResult(*info, parameter);
            return S_OK;
        default:
            info->Result = 0;
            return S_OK;
        }
    } catch (...) {
        ReportCurrentException(false, kTavikUiSheetsSource, __LINE__, "TavikUI::DevicePropertySheets");
    }
    return E_FAIL;
}

void TavikUI::ApplyPendingDcpUpdates(HANDLE printer)
{
    ByteBuffer present;
    if (!Printer(printer).GetPrinterDataBytes(CXString(DCPUpdateHandler::kUpdatesPresentValue), present)) {
        return;
    }
    const std::uint8_t mode = present.GetSize() != 0 ? present.GetData()[0] : 0;
    CActivityIndicator progress(nullptr);
    const CXString title = TextResourceLoader::LoadStringW(kDcpUpdateTitleText);

    // This printer first, then (for the siblings' mode) the other local
    // printers of its driver.
    const CXString printerName(GetPrinterNameFromHandle(printer));
    std::vector<DcpUpdatePrinter> printers;
    printers.emplace_back(printerName, Printer(printer).CreateAllAccessHandle());
    if (printers.front().handle == nullptr) {
        return;
    }
    if (mode == kDcpUpdateSiblings) {
        AddDcpUpdateSiblings(printers);
    }

    if (mode != kDcpUpdateQuietly) {
        progress.Start(title);
    }
    // The printers are updated holding the working holder's use count up;
    // an exception leaves the value, so the updates are tried again.
    const std::size_t count = printers.size();
    for (std::size_t i = 0; i < count; ++i) {
        const DcpUpdatePrinter& target = printers[i];
        if (mode != kDcpUpdateQuietly) {
            progress.SetText(TavikUtilities::formatString(TextResourceLoader::LoadStringW(kDcpUpdateProgressText),
                                                          target.name, static_cast<int>(i + 1),
                                                          static_cast<int>(count)));
        }
        const Printer opened(target.handle);
        opened.InvalidateAllPrintTicketProviderCaches();
        ProductData product;
        product.SetPrinterProductUniqueId(Printer::GetPrinterProductUniqueIdFromIniFile(target.handle));
        product.UpdateRegistryMappings(CXString(), true);
        DCPUpdateHandler::UpdateVersionMapping(opened, product, nullptr);
        m_workingHolder.IncrementUseCount();
        try {
            TavikPrinterEvent::Phase2(target.handle, target.name, TavikPrinterEvent::kUpgradePrinter, m_workingHolder,
                                      m_pCoreHelper);
        } catch (...) {
            m_workingHolder.DecrementUseCount();
            throw;
        }
        m_workingHolder.DecrementUseCount();
    }
    progress.Stop();
    Printer(printers.front().handle).DeletePrinterData(CXString(DCPUpdateHandler::kUpdatesPresentValue));
}
