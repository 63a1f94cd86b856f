/*
 * Runs one set of property pages against the plug-in: Open registers the sheet, collects the
 * plug-in's items and opens its pages, and Close tells it the result and then the end. The sheet
 * owns the DEVMODE, and the parameters given to the plug-in point into it, so a change made
 * through UpdateSetting shows at once to the plug-in and to WithOpenDocumentDevmode. A
 * process-wide record of live sheets, under one lock, checks the sheet addresses passed in and
 * names the document pages in force.
 */
#include "uicore/uicorepropertysheet.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "spooler/coredriverdevmode.h"
#include "spooler/printerhandle.h"
#include "win/hresult.h"

namespace {

// The set-result reason of the property-sheet entries.
constexpr WORD kSheetReasonSetResult = 3;

// The open sheets, which the core's DrvUpdateUISetting may name, and the
// document pages whose DEVMODE the core helper answers from.
struct OpenSheets {
    // Recursive because WithOpenDocumentDevmode runs its callback with the lock held, and that
    // callback may come back to a function here that locks again on the same thread.
    std::recursive_mutex lock;
    std::set<const void*> sheets;
    // The last document sheet to begin opening. A sheet clears this only while it still names that
    // sheet, so closing an older one leaves a newer one in force.
    UiCorePropertySheet* documentPages = nullptr;
};

OpenSheets& LiveSheets()
{
    static OpenSheets open;
    return open;
}

}  // namespace

UiCorePropertySheet::UiCorePropertySheet(IPrintOemUI2& plugin, HMODULE module, HANDLE printer, Kind kind,
                                         std::vector<std::uint8_t> devmode)
    : m_plugin(plugin), m_kind(kind), m_printerName(GetPrinterNameFromHandle(printer)), m_devmode(std::move(devmode))
{
    m_commonUiParam.cbSize = sizeof m_commonUiParam;
    // The same address is what UpdateSetting looks up among the live sheets when a setting
    // changes.
    m_commonUiParam.poemuiobj = this;
    m_commonUiParam.hPrinter = printer;
    m_commonUiParam.pPrinterName = m_printerName.data();
    m_commonUiParam.hModule = module;
    m_pagesParam.cbSize = sizeof m_pagesParam;
    m_pagesParam.poemuiobj = this;
    m_pagesParam.hPrinter = printer;
    m_pagesParam.pPrinterName = m_printerName.data();
    m_pagesParam.hModule = module;
    if (kind == Kind::Document && !m_devmode.empty()) {
        // The parameters keep raw pointers into m_devmode's buffer, both to its start and to the
        // plug-in's block, so the vector must not be resized or replaced while the sheet lives.
        auto* dm = reinterpret_cast<DEVMODEW*>(m_devmode.data());
        m_items = std::make_unique<UiCorePostScriptItems>(m_devmode);
        m_commonUiParam.pPublicDM = dm;
        m_commonUiParam.pOEMDM = PluginDevmodeBlockOfPsCoreDevmode(m_devmode);
        m_commonUiParam.pDrvOptItems = m_items->Items();
        m_commonUiParam.cDrvOptItems = m_items->Count();
        m_pagesParam.pPublicDM = dm;
        m_pagesParam.pOEMDM = m_commonUiParam.pOEMDM;
    }
}

std::unique_ptr<UiCorePropertySheet> UiCorePropertySheet::Open(IPrintOemUI2& plugin, HMODULE module, HANDLE printer,
                                                               Kind kind, std::vector<std::uint8_t> devmode,
                                                               std::string& error)
{
    // Without the plug-in's block pOEMDM would be null for document pages, so such a DEVMODE is
    // refused before any sheet exists. Device pages skip the test and ignore the DEVMODE.
    if (kind == Kind::Document && (devmode.size() < sizeof(DEVMODEW) ||
                                   PluginDevmodeBlockOfPsCoreDevmode(devmode) == nullptr)) {
        error = "the document pages need a DEVMODE of the core's layout";
        return nullptr;
    }
    std::unique_ptr<UiCorePropertySheet> sheet(new UiCorePropertySheet(plugin, module, printer, kind,
                                                                       std::move(devmode)));
    {
        OpenSheets& open = LiveSheets();
        std::lock_guard<std::recursive_mutex> hold(open.lock);
        // Registered before the plug-in is first called, so that it can already change settings
        // while its pages open. The lock ends with this block and is not held during those calls.
        // If opening fails, the destructor takes the entry out again.
        open.sheets.insert(sheet.get());
    }
    if (!sheet->OpenPages(error)) {
        return nullptr;
    }
    return sheet;
}

bool UiCorePropertySheet::OpenPages(std::string& error)
{
    const DWORD mode = m_kind == Kind::Document ? OEMCUIP_DOCPROP : OEMCUIP_PRNPROP;
    if (m_kind == Kind::Document) {
        OpenSheets& open = LiveSheets();
        std::lock_guard<std::recursive_mutex> hold(open.lock);
        // Set before the first plug-in call, so that a helper call made while the items are being
        // collected already finds this DEVMODE.
        open.documentPages = this;
    }
    // First how many items the plug-in adds, then the items themselves.
    if (FAILED(m_plugin.CommonUIProp(mode, &m_commonUiParam))) {
        error = "the plug-in refused the count of its items";
        return false;
    }
    // At least one element, so that the pointer passed below is not null when the plug-in reports
    // no items; cOEMOptItems itself keeps the plug-in's count.
    m_pluginItems.assign(std::max<DWORD>(m_commonUiParam.cOEMOptItems, 1), OPTITEM{});
    for (OPTITEM& item : m_pluginItems) {
        item.cbSize = sizeof(OPTITEM);
    }
    m_commonUiParam.pOEMOptItems = m_pluginItems.data();
    if (FAILED(m_plugin.CommonUIProp(mode, &m_commonUiParam))) {
        error = "the plug-in refused its items";
        return false;
    }
    PROPSHEETUI_INFO info = m_sheet.MakeInfo(PROPSHEETUI_REASON_INIT, reinterpret_cast<LPARAM>(&m_pagesParam));
    const HRESULT opened = m_kind == Kind::Document ? m_plugin.DocumentPropertySheets(&info, 0)
                                                    : m_plugin.DevicePropertySheets(&info, 0);
    if (FAILED(opened)) {
        // The plug-in hears the end of pages that did not open too, so that
        // it lets go of the parameters it kept.
        PROPSHEETUI_INFO end = m_sheet.MakeInfo(PROPSHEETUI_REASON_DESTROY, reinterpret_cast<LPARAM>(&m_pagesParam));
        if (m_kind == Kind::Document) {
            m_plugin.DocumentPropertySheets(&end, 0);
        } else {
            m_plugin.DevicePropertySheets(&end, 0);
        }
        error = m_kind == Kind::Document ? "the plug-in opened no document pages" : "the plug-in opened no device pages";
        return false;
    }
    // Set only after the pages have opened, so Close sends nothing for a sheet that failed on the
    // way.
    m_open = true;
    return true;
}

UiCorePropertySheet::~UiCorePropertySheet()
{
    Close();
    OpenSheets& open = LiveSheets();
    std::lock_guard<std::recursive_mutex> hold(open.lock);
    open.sheets.erase(this);
    if (open.documentPages == this) {
        open.documentPages = nullptr;
    }
}

std::vector<HANDLE> UiCorePropertySheet::InsertedPages() const
{
    std::vector<HANDLE> pages;
    for (const ComPropSheetCall& call : m_sheet.GetCalls()) {
        // A result of 0 means the insertion failed, so it yields no page handle.
        if (call.function == CPSFUNC_INSERT_PSUIPAGE && call.result != 0) {
            pages.push_back(reinterpret_cast<HANDLE>(call.result));
        }
    }
    return pages;
}

bool UiCorePropertySheet::Close()
{
    if (!m_open) {
        return true;
    }
    // Cleared before the plug-in is called, so a second Close, such as the destructor's after an
    // explicit one, returns true and sends nothing.
    m_open = false;
    const auto entry = [this](PROPSHEETUI_INFO& info, LPARAM parameter) {
        return m_kind == Kind::Document ? m_plugin.DocumentPropertySheets(&info, parameter)
                                        : m_plugin.DevicePropertySheets(&info, parameter);
    };
    SETRESULT_INFO result{};
    result.cbSize = sizeof result;
    result.hSetResult = m_sheet.GetSheet();
    result.Result = static_cast<LRESULT>(m_sheet.GetResult());
    PROPSHEETUI_INFO info = m_sheet.MakeInfo(kSheetReasonSetResult, reinterpret_cast<LPARAM>(&m_pagesParam));
    // The result goes first, while the pages still exist, and the end follows even when this call
    // fails; the return value needs both to succeed.
    const HRESULT told = entry(info, reinterpret_cast<LPARAM>(&result));
    info = m_sheet.MakeInfo(PROPSHEETUI_REASON_DESTROY, reinterpret_cast<LPARAM>(&m_pagesParam));
    const HRESULT ended = entry(info, 0);
    OpenSheets& open = LiveSheets();
    std::lock_guard<std::recursive_mutex> hold(open.lock);
    // Withdrawn only after both calls, so the plug-in can still reach the DEVMODE through the core
    // helper while it handles the result.
    if (open.documentPages == this) {
        open.documentPages = nullptr;
    }
    return SUCCEEDED(told) && SUCCEEDED(ended);
}

HRESULT UiCorePropertySheet::WithOpenDocumentDevmode(const std::function<HRESULT(DEVMODEW*, DWORD)>& use)
{
    OpenSheets& open = LiveSheets();
    std::lock_guard<std::recursive_mutex> hold(open.lock);
    UiCorePropertySheet* pages = open.documentPages;
    if (pages == nullptr || pages->m_devmode.size() < sizeof(DEVMODEW)) {
        return E_INVALIDARG;
    }
    // Called under the lock, so a Close or destructor on another thread waits before it withdraws
    // the pages, and the buffer outlasts the callback. The pointer must not be kept after that.
    return use(reinterpret_cast<DEVMODEW*>(pages->m_devmode.data()), static_cast<DWORD>(pages->m_devmode.size()));
}

HRESULT UiCorePropertySheet::UpdateSetting(void* sheet, void* item, DWORD mode)
{
    UiCorePropertySheet* open = nullptr;
    {
        OpenSheets& sheets = LiveSheets();
        std::lock_guard<std::recursive_mutex> hold(sheets.lock);
        // The pointer is only compared as an address until it is found here; an unknown one is
        // refused without being read.
        if (sheets.sheets.count(sheet) != 0) {
            open = static_cast<UiCorePropertySheet*>(sheet);
        }
    }
    // Device pages have no m_items, and the plug-in's own items are not among them, so both cases
    // end as E_INVALIDARG.
    if (open == nullptr || item == nullptr || open->m_items == nullptr || !open->m_items->Holds(item)) {
        return E_INVALIDARG;
    }
    return open->TakeSetting(*static_cast<OPTITEM*>(item), mode);
}

HRESULT UiCorePropertySheet::TakeSetting(OPTITEM& item, DWORD mode)
{
    // Recorded before it is applied, so m_updates also holds the changes that ApplyTo refuses.
    // Setting the page order item to 1 records "dmpub=17" with selection 1 and then writes
    // BackToFront.
    m_updates.push_back({item.Sel, (item.Flags & OPTIF_ECB_CHECKED) != 0, UiCorePostScriptItems::Describe(item), mode});
    return m_items->ApplyTo(item, m_devmode) ? S_OK : E_FAIL;
}
