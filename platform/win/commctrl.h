// The common controls' notification records, list-view states and the
// window styles a list view is made with.
#pragma once

#include "win/geometrytypes.h"
#include "win/windows.h"

constexpr UINT WM_NOTIFY = 0x004E;

// The head of every notification a control sends its parent (WM_NOTIFY's lParam).
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};

// A list view's notification about one row (item) and its states.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};

constexpr UINT NM_CLICK = static_cast<UINT>(-2);
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);

constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIF_STATE = 0x0008;

constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_EX_DOUBLEBUFFER = 0x00010000;
