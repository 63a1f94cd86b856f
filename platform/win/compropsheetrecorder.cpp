/*
 * Plays the property-sheet host for a driver entry without showing anything. A process-wide
 * registry maps sheet and page handles to their recorder, since the static callback receives only
 * a handle. Callback finds the recorder, lets Handle change the page tree or the result, then
 * stores the call with its outcome. Pages sit in a map by handle, each naming its parent, while a
 * separate list keeps insertion order; both must change together.
 */
#include "win/compropsheetrecorder.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace {

struct ComPropSheetRegistry {
    std::mutex mutex;
    // Every handle of a live sheet or page, to its sheet.
    std::map<HANDLE, ComPropSheetRecorder*> owners;
    // Handles are numbers never reused, apart from windows and printers.
    std::uintptr_t next = 0x70000000;
};

// Built on first use, so a recorder constructed during static initialisation still finds it ready.
ComPropSheetRegistry& Sheets()
{
    static ComPropSheetRegistry registry;
    return registry;
}

HANDLE NewSheetHandle(ComPropSheetRecorder* owner)
{
    ComPropSheetRegistry& registry = Sheets();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    const auto handle = reinterpret_cast<HANDLE>(registry.next++);
    registry.owners[handle] = owner;
    return handle;
}

void ForgetSheetHandle(HANDLE handle)
{
    ComPropSheetRegistry& registry = Sheets();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    registry.owners.erase(handle);
}

ComPropSheetRecorder* OwnerOf(HANDLE handle)
{
    ComPropSheetRegistry& registry = Sheets();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    const auto found = registry.owners.find(handle);
    return found != registry.owners.end() ? found->second : nullptr;
}

}  // namespace

ComPropSheetRecorder::ComPropSheetRecorder() : m_hSheet(NewSheetHandle(this)) {}

// Page handles are dropped as well as the sheet's, otherwise the registry would keep pointing at a
// destroyed recorder.
ComPropSheetRecorder::~ComPropSheetRecorder()
{
    for (const auto& [page, record] : m_pages) {
        ForgetSheetHandle(page);
    }
    ForgetSheetHandle(m_hSheet);
}

PROPSHEETUI_INFO ComPropSheetRecorder::MakeInfo(WORD reason, LPARAM lParamInit) const
{
    PROPSHEETUI_INFO info{};
    info.cbSize = sizeof(PROPSHEETUI_INFO);
    info.Version = 0x0100;
    info.Reason = reason;
    info.hComPropSheet = m_hSheet;
    info.pfnComPropSheet = &ComPropSheetRecorder::Callback;
    info.lParamInit = lParamInit;
    return info;
}

std::vector<HANDLE> ComPropSheetRecorder::GetPagesUnder(HANDLE parent) const
{
    std::vector<HANDLE> pages;
    for (const HANDLE page : m_order) {
        const auto found = m_pages.find(page);
        if (found != m_pages.end() && found->second.parent == parent) {
            pages.push_back(page);
        }
    }
    return pages;
}

INSERTPSUIPAGE_INFO ComPropSheetRecorder::GetPage(HANDLE page) const
{
    const auto found = m_pages.find(page);
    if (found == m_pages.end()) {
        INSERTPSUIPAGE_INFO none{};
        // A zeroed Type would read as PSUIPAGEINSERT_GROUP_PARENT, so a missing page needs a value
        // of its own.
        none.Type = 0xFF;
        return none;
    }
    return found->second.info;
}

LONG_PTR ComPropSheetRecorder::Callback(HANDLE sheet, UINT function, LPARAM parameter1, LPARAM parameter2)
{
    // Page handles resolve to the recorder too, which lets an entry insert below a page. A call on
    // an unknown handle returns 0 and is not recorded, having no recorder to hold it.
    ComPropSheetRecorder* owner = OwnerOf(sheet);
    if (owner == nullptr) {
        return 0;
    }
    ComPropSheetCall call{sheet, function, parameter1, parameter2, {}, 0};
    call.result = owner->Handle(sheet, function, parameter1, parameter2, call);
    owner->m_calls.push_back(call);
    return call.result;
}

bool ComPropSheetRecorder::IsAlive(HANDLE handle) const
{
    return handle == m_hSheet || m_pages.count(handle) != 0;
}

void ComPropSheetRecorder::RemoveTree(HANDLE page)
{
    // GetPagesUnder returns a separate list, so the recursion can erase from m_order while this
    // loop runs. Children go first, leaving no page whose parent is gone.
    for (const HANDLE child : GetPagesUnder(page)) {
        RemoveTree(child);
    }
    m_pages.erase(page);
    m_order.erase(std::remove(m_order.begin(), m_order.end(), page), m_order.end());
    ForgetSheetHandle(page);
}

LONG_PTR ComPropSheetRecorder::Handle(HANDLE sheet, UINT function, LPARAM parameter1, LPARAM parameter2,
                                      ComPropSheetCall& call)
{
    switch (function) {
    case CPSFUNC_INSERT_PSUIPAGE: {
        if (parameter2 == 0) {
            return 0;
        }
        // Copied before the size check, so a refused insert still shows its record in the call
        // list.
        call.page = *reinterpret_cast<const INSERTPSUIPAGE_INFO*>(parameter2);
        if (call.page.cbSize != sizeof(INSERTPSUIPAGE_INFO)) {
            return 0;
        }
        const HANDLE page = NewSheetHandle(this);
        // The handle the call was made on becomes the parent. If inserting on the sheet returns
        // page A, inserting on A makes a child that GetPagesUnder(A) lists.
        m_pages[page] = Page{sheet, call.page};
        m_order.push_back(page);
        return reinterpret_cast<LONG_PTR>(page);
    }
    case CPSFUNC_DELETE_HCOMPROPSHEET: {
        const auto page = reinterpret_cast<HANDLE>(parameter1);
        // The sheet itself cannot be deleted this way, and a page belonging to another recorder is
        // not found here.
        if (page == m_hSheet || !IsAlive(page)) {
            return 0;
        }
        RemoveTree(page);
        return 1;
    }
    case CPSFUNC_SET_RESULT:
        // The flag tells an explicit cancel from no result at all, since m_result starts as
        // CPSUI_CANCEL. A later call overwrites the earlier result.
        m_bHasResult = true;
        m_result = static_cast<ULONG_PTR>(parameter2);
        return 1;
    default:
        return 0;
    }
}
