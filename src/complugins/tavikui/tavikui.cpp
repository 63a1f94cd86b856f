#include "complugins/tavikui/tavikui.h"

#include <cstring>

#include "complugins/tavikui/dllmanagerthread.h"
#include "complugins/tavikui/tavikuimodule.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/reverttoprinterselfwrapper.h"
#include "win/hresult.h"
#include "win/lasterror.h"

namespace {

constexpr const char* kTavikUiSource = "tavikui";

// The printer events that add a connection; the printer-event lock keeps
// two of them from running at once.
constexpr INT kPrinterEventAddConnection = 1;
constexpr INT kPrinterEventAddConnectionNoUi = 9;
// The event the upgrade runs the printer-event handler with.
constexpr INT kUpgradePrinterCallback = 10500;

// The utility library's number of the oldest system it knows, on which the
// core driver's document items are hidden their own way.
constexpr std::int32_t kOldestOperatingSystem = 3;

// The core driver's items that map no public DEVMODE field but are hidden
// on the oldest system as well, by their resource numbers: metafile
// spooling (advanced printing features), mirroring, the PostScript error
// handler, the output format, the TrueType download format and the
// PostScript level.
constexpr ULONG_PTR kOldestSystemHiddenItems[] = {419, 423, 450, 454, 459, 471};

// The marker item whose presence hides the core driver's device page.
constexpr const char* kHideDeviceSettingsTab = "#HIDE_DEV_SET_TAB#";

bool TavikUiIsResourceNumber(const WCHAR* name)
{
    return reinterpret_cast<ULONG_PTR>(name) <= 0xFFFF;
}

}  // namespace

// ---- Life ----

TavikUI::TavikUI()
{
    // The working holder is only borrowed; the property sheets' one lives
    // with the object.
    m_workingHolder.DecrementUseCount();
    DllManagerThread::Instance().OnUiObjectCreated();
    TavikUiModule::LiveUiObjectCount().fetch_add(1);
}

TavikUI::~TavikUI()
{
    DllManagerThread::Instance().OnUiObjectDestroyed();
    if (m_pCoreDriverUI != nullptr) {
        m_pCoreDriverUI->Release();
        m_pCoreDriverUI = nullptr;
    }
    if (m_pCoreHelper != nullptr) {
        m_pCoreHelper->Release();
        m_pCoreHelper = nullptr;
    }
    // The members go in reverse order: the answered counts, the lock, the
    // property-sheet holder, the working holder, the driver-loaded context.
}

// ---- IUnknown ----

HRESULT TavikUI::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IPrintOemUI2 || iid == IID_IPrintOemUI) {
        *object = static_cast<IPrintOemUI2*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TavikUI::AddRef()
{
    TavikUiModule::LiveUiObjectCount().fetch_add(1);
    return m_references.fetch_add(1) + 1;
}

ULONG TavikUI::Release()
{
    TavikUiModule::LiveUiObjectCount().fetch_sub(1);
    const ULONG left = m_references.fetch_sub(1) - 1;
    if (left == 0) {
        // A closed set is not touched again.
        TavikUiModule::UiObjects().Erase(this);
        delete this;
    }
    return left;
}

// ---- The short methods ----

HRESULT TavikUI::GetInfo(DWORD mode, void* buffer, DWORD size, DWORD* needed)
{
    if (needed == nullptr || (mode != OEMGI_GETSIGNATURE && mode != OEMGI_GETVERSION &&
                              mode != OEMGI_GETPUBLISHERINFO && mode != OEMGI_GETREQUESTEDHELPERINTERFACES)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return E_FAIL;
    }
    *needed = sizeof(DWORD);
    if (size < sizeof(DWORD) || buffer == nullptr) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return E_FAIL;
    }
    DWORD answer = 0;
    switch (mode) {
    case OEMGI_GETSIGNATURE:
        // "TVN1" with its first letter in the most significant byte.
        answer = 0x54564E31u;
        break;
    case OEMGI_GETVERSION:
        answer = 1;
        break;
    case OEMGI_GETREQUESTEDHELPERINTERFACES:
        answer = OEMPUBLISH_IPRINTCOREHELPER;
        break;
    default:
        *needed = 0;
        SetLastError(ERROR_NOT_SUPPORTED);
        return E_FAIL;
    }
    std::memcpy(buffer, &answer, sizeof(answer));
    return S_OK;
}

HRESULT TavikUI::PublishDriverInterface(IUnknown* unknown)
{
    if (m_uiInterfacePublicationState == 0) {
        m_uiInterfacePublicationState = 1;
    }
    if (unknown == nullptr) {
        return E_FAIL;
    }
    HRESULT helperResult = S_OK;
    if (m_pCoreHelper == nullptr) {
        void* helper = nullptr;
        helperResult = unknown->QueryInterface(IID_IPrintCoreHelperPS, &helper);
        if (SUCCEEDED(helperResult) && helper != nullptr) {
            m_pCoreHelper = static_cast<IPrintCoreHelper*>(helper);
            m_uiInterfacePublicationState = 2;
            return S_OK;
        }
        m_pCoreHelper = nullptr;
        if (SUCCEEDED(helperResult)) {
            helperResult = E_NOINTERFACE;
        }
    }
    if (m_pCoreDriverUI == nullptr) {
        void* driverUi = nullptr;
        if (FAILED(unknown->QueryInterface(IID_IPrintOemDriverUI, &driverUi)) || driverUi == nullptr) {
            m_pCoreDriverUI = nullptr;
            return E_FAIL;
        }
        m_pCoreDriverUI = static_cast<IPrintOemDriverUI*>(driverUi);
        return S_OK;
    }
    return helperResult;
}

HRESULT TavikUI::CommonUIProp(DWORD mode, OEMCUIPPARAM* param)
{
    try {
        const BasicExecutionContext context(31503, kTavikUiSource, "TavikUI::CommonUIProp", __LINE__);
        const ExecutionContextLifetime lifetime(context);
        if (param == nullptr) {
            return E_FAIL;
        }
        if (param->pOEMOptItems == nullptr) {
            // The core driver's first call asks how many items the plug-in
            // adds: none.
            m_pSavedCommonUiParam = param;
            param->cOEMOptItems = 0;
            return S_OK;
        }
        OPTITEM* items = param->pDrvOptItems;
        const DWORD count = items != nullptr ? param->cDrvOptItems : 0;
        if (mode == OEMCUIP_PRNPROP) {
            const CXString marker(kHideDeviceSettingsTab);
            for (DWORD i = 0; i < count; ++i) {
                if (!TavikUiIsResourceNumber(items[i].pName) &&
                    CXString(items[i].pName).CompareNoCase(marker) == 0) {
                    for (DWORD j = 0; j < count; ++j) {
                        items[j].Flags = OPTIF_HIDE;
                    }
                    break;
                }
            }
        } else if (mode == OEMCUIP_DOCPROP) {
            const bool oldest = OperatingSystem::GetCurrentOS() == kOldestOperatingSystem;
            for (DWORD i = 0; i < count; ++i) {
                if (oldest) {
                    bool hide = items[i].DMPubID != DMPUB_NONE;
                    if (!hide && TavikUiIsResourceNumber(items[i].pName)) {
                        const ULONG_PTR number = reinterpret_cast<ULONG_PTR>(items[i].pName);
                        for (ULONG_PTR hidden : kOldestSystemHiddenItems) {
                            hide = hide || number == hidden;
                        }
                    }
                    if (hide) {
                        items[i].Flags = OPTIF_HIDE;
                    }
                } else if (items[i].DMPubID != DMPUB_FORMNAME) {
                    items[i].Flags |= OPTIF_HIDE;
                }
            }
        }
        return S_OK;
    } catch (...) {
        ReportCurrentException(false, kTavikUiSource, __LINE__, "TavikUI::CommonUIProp");
    }
    return E_FAIL;
}

HRESULT TavikUI::HideStandardUI(DWORD mode)
{
    return mode == OEMCUIP_HIDE_DOCPROP && m_pCoreHelper != nullptr ? S_OK : E_NOTIMPL;
}

HRESULT TavikUI::UpgradePrinter(DWORD level, BYTE* upgradeInfo)
{
    if (level > 2 || upgradeInfo == nullptr) {
        return E_FAIL;
    }
    try {
        const BasicExecutionContext context(31509, kTavikUiSource, "TavikUI::UpgradePrinter", __LINE__);
        const ExecutionContextLifetime lifetime(context);
        const auto* info = reinterpret_cast<const DRIVER_UPGRADE_INFO_1*>(upgradeInfo);
        const CXString printerName = info->pPrinterName != nullptr ? CXString(info->pPrinterName) : CXString();
        PrinterEventInitalizeDeleteAndPrinterUpgradeHandler(printerName, kUpgradePrinterCallback);
        return S_OK;
    } catch (...) {
        ReportCurrentException(false, kTavikUiSource, __LINE__, "TavikUI::UpgradePrinter");
    }
    return E_FAIL;
}

HRESULT TavikUI::PrinterEvent(WCHAR* printerName, INT event, DWORD, LPARAM)
{
    try {
        const BasicExecutionContext context(31510, kTavikUiSource, "TavikUI::PrinterEvent", __LINE__);
        const ExecutionContextLifetime lifetime(context);
        const CXString name = printerName != nullptr ? CXString(printerName) : CXString();
        if (event == kPrinterEventAddConnection || event == kPrinterEventAddConnectionNoUi) {
            const OwnedCriticalResource hold(m_printerEventLock);
            PrinterEventInitalizeDeleteAndPrinterUpgradeHandler(name, event);
        } else {
            PrinterEventInitalizeDeleteAndPrinterUpgradeHandler(name, event);
        }
        return S_OK;
    } catch (...) {
        ReportCurrentException(false, kTavikUiSource, __LINE__, "TavikUI::PrinterEvent");
    }
    return E_FAIL;
}

HRESULT TavikUI::DriverEvent(DWORD, DWORD, BYTE*, LPARAM)
{
    try {
        // The calling thread acts as itself for the clean-up.
        const RevertToPrinterSelfWrapper asItself = RevertToPrinterSelfWrapper::RemoveImpersonationToken();
        // The clean-up proper (orphaned product-data folders, the shared
        // low-rights storage and the port monitor) has no counterpart in the
        // product data or the platform layer yet, so nothing is removed here.
    } catch (...) {
        ReportCurrentException(false, kTavikUiSource, __LINE__, "TavikUI::DriverEvent");
    }
    return S_OK;
}

HRESULT TavikUI::DevQueryPrintEx(POEMUIOBJ, void*, DEVMODEW*, void*)
{
    return E_NOTIMPL;
}

HRESULT TavikUI::QueryColorProfile(HANDLE, POEMUIOBJ, DEVMODEW*, void*, ULONG, void*, ULONG*, ULONG*)
{
    return E_NOTIMPL;
}

HRESULT TavikUI::FontInstallerDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return E_NOTIMPL;
}

HRESULT TavikUI::UpdateExternalFonts(HANDLE, HANDLE, WCHAR*)
{
    return E_NOTIMPL;
}

DriverLoadedContext& TavikUI::GetDriverLoadedContext()
{
    if (!m_pDriverLoadedContext) {
        m_pDriverLoadedContext = std::make_unique<DriverLoadedContext>();
    }
    return *m_pDriverLoadedContext;
}
