// The common property-sheet user interface with no screen: one sheet whose
// callback keeps the pages inserted under it (as a tree), removes them when
// told, keeps the result a page sets and records every call. A test (or
// the host) hands the sheet's PROPSHEETUI_INFO to a driver's property-sheet
// entry and reads afterwards what the entry did.
//
// The callback finds its sheet by handle: a handle of a sheet that is gone,
// or of a page that was removed, makes every call fail (0), as the
// platform's does for a stale handle.
#pragma once

#include <map>
#include <vector>

#include "win/compstui.h"
#include "win/windows.h"

struct ComPropSheetCall {
    HANDLE sheet;
    UINT function;
    LPARAM parameter1;
    LPARAM parameter2;
    // The inserted page's record (inserts only).
    INSERTPSUIPAGE_INFO page;
    LONG_PTR result;
};

class ComPropSheetRecorder {
public:
    ComPropSheetRecorder();
    ~ComPropSheetRecorder();
    ComPropSheetRecorder(const ComPropSheetRecorder&) = delete;
    ComPropSheetRecorder& operator=(const ComPropSheetRecorder&) = delete;

    // The record an entry gets for the sheet.
    PROPSHEETUI_INFO MakeInfo(WORD reason = PROPSHEETUI_REASON_INIT, LPARAM lParamInit = 0) const;
    HANDLE GetSheet() const { return m_hSheet; }

    const std::vector<ComPropSheetCall>& GetCalls() const { return m_calls; }
    // The pages alive directly under the handle (the sheet's or a page's),
    // in insertion order.
    std::vector<HANDLE> GetPagesUnder(HANDLE parent) const;
    // The page's insertion record; Type 0xFF when there is no such page.
    INSERTPSUIPAGE_INFO GetPage(HANDLE page) const;
    bool HasResult() const { return m_bHasResult; }
    ULONG_PTR GetResult() const { return m_result; }

    static LONG_PTR Callback(HANDLE sheet, UINT function, LPARAM parameter1, LPARAM parameter2);

private:
    LONG_PTR Handle(HANDLE sheet, UINT function, LPARAM parameter1, LPARAM parameter2, ComPropSheetCall& call);
    bool IsAlive(HANDLE handle) const;
    void RemoveTree(HANDLE page);

    struct Page {
        HANDLE parent;
        INSERTPSUIPAGE_INFO info;
    };
    HANDLE m_hSheet;
    std::map<HANDLE, Page> m_pages;
    std::vector<HANDLE> m_order;
    std::vector<ComPropSheetCall> m_calls;
    bool m_bHasResult = false;
    ULONG_PTR m_result = CPSUI_CANCEL;
};
