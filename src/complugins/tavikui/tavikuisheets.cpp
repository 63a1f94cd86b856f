// TavikUI's property sheets: the document and device sheets are the
// workflow plug-in object's, run over the object's property-sheet holder;
// the plug-in checks the driver's installation first and, when the sheets
// close, applies the device-configuration updates that arrived meanwhile.
#include <vector>

#include "complugins/applicationfeatureservices.h"
#include "complugins/msdevicecapabilities.h"
#include "complugins/tavikui/printereventsupport.h"
#include "complugins/tavikui/tavikprinterevent.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/xdevmode.h"
#include "deviceinterface/dcpupdatehandler.h"
#include "spooler/printerhandle.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/user.h"
#include "win/compstui.h"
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
// the driver too.
[[maybe_unused]] constexpr std::uint8_t kDcpUpdateSiblings = 2;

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
            workflow->m_pApplicationFeatureServices = m_propertySheetHolder.GetOrCreateApplicationFeatureServices(
                printer, devmode, m_propertySheetHolder.GetMSDeviceCapabilities());
            workflow->m_bNoPermission = parameters != nullptr && (parameters->dwFlags & DM_NOPERMISSION) != 0;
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
            capabilities->InitializeWithSeeding(printer, nullptr, m_pCoreDriverUI,
                                                m_propertySheetHolder.GetWorkFlowType());
            workflow->m_pApplicationFeatureServices = m_propertySheetHolder.GetOrCreateApplicationFeatureServices(
                printer, parameters != nullptr ? parameters->pPublicDM : nullptr, capabilities);
            const LONG sheetsResult = workflow->DevicePropertySheets(info, parameter);
            info->Result = 0;
            return sheetsResult < 0 ? E_FAIL : S_OK;
        }
        case PROPSHEETUI_REASON_DESTROY: {
            if (!Printer::TestPrinterHandle(printer)) {
                return E_FAIL;
            }
            MSDeviceCapabilities* capabilities = m_propertySheetHolder.GetMSDeviceCapabilities();
            capabilities->InitializeWithSeeding(printer, nullptr, m_pCoreDriverUI,
                                                m_propertySheetHolder.IsLoaded()
                                                    ? m_propertySheetHolder.GetWorkFlowType()
                                                    : 0);
            capabilities->BuildStaplingCapabilities();
            capabilities->FinishInitialization();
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
    const Printer opened(printer);
    ByteBuffer present;
    if (!opened.GetPrinterDataBytes(CXString(DCPUpdateHandler::kUpdatesPresentValue), present)) {
        return;
    }
    // Whatever the mode byte asks (kDcpUpdateSiblings: the other local
    // printers of the driver too), the print system here lists no other
    // local printers: this one is the only printer to update.
    // The printers are updated holding the working holder's use count up.
    m_workingHolder.IncrementUseCount();
    try {
        opened.InvalidateAllPrintTicketProviderCaches();
        ProductData product;
        product.SetPrinterProductUniqueId(Printer::GetPrinterProductUniqueIdFromIniFile(printer));
        product.UpdateRegistryMappings(CXString(), true);
        DCPUpdateHandler::UpdateVersionMapping(opened, product, nullptr);
        TavikPrinterEvent::Phase2(printer, opened.GetPrinterName(), TavikPrinterEvent::kUpgradePrinter,
                                  m_workingHolder, m_pCoreHelper);
    } catch (...) {
        m_workingHolder.DecrementUseCount();
        throw;  // the value stays, so the updates are tried again
    }
    m_workingHolder.DecrementUseCount();
    opened.DeletePrinterData(CXString(DCPUpdateHandler::kUpdatesPresentValue));
}
