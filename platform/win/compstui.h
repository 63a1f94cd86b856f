// The common property-sheet user interface as a driver's property-sheet
// entries meet it: the record an entry receives and the callback through
// which it adds, removes and completes pages. Only the functions and page
// kinds this code base calls are given.
#pragma once

#include "win/windows.h"

// The callback the property-sheet entries receive: the sheet's handle, a
// function code and two parameters; what it returns depends on the function.
using PFNCOMPROPSHEET = LONG_PTR (*)(HANDLE comPropSheet, UINT function, LPARAM parameter1, LPARAM parameter2);

// Function codes of the callback.
constexpr UINT CPSFUNC_DELETE_HCOMPROPSHEET = 6;
constexpr UINT CPSFUNC_SET_RESULT = 9;
constexpr UINT CPSFUNC_INSERT_PSUIPAGE = 17;

// The result a completed sheet reports.
constexpr ULONG_PTR CPSUI_CANCEL = 0;
constexpr ULONG_PTR CPSUI_OK = 1;

// Why an entry is called.
constexpr WORD PROPSHEETUI_REASON_INIT = 0;
constexpr WORD PROPSHEETUI_REASON_GET_INFO_HEADER = 1;
constexpr WORD PROPSHEETUI_REASON_DESTROY = 2;

// What a property-sheet entry receives.
struct PROPSHEETUI_INFO {
    WORD cbSize;
    WORD Version;
    WORD Flags;
    WORD Reason;
    HANDLE hComPropSheet;
    PFNCOMPROPSHEET pfnComPropSheet;
    LPARAM lParamInit;
    ULONG_PTR UserData;
    ULONG_PTR Result;
};

// The page that CPSFUNC_INSERT_PSUIPAGE inserts (its second parameter):
// a group parent, or a page of a property-sheet library (dwData1 its
// number there).
constexpr BYTE PSUIPAGEINSERT_GROUP_PARENT = 0;
constexpr BYTE PSUIPAGEINSERT_PROPSHEETPAGE = 4;
constexpr BYTE INSPSUIPAGE_MODE_LAST_CHILD = 3;

struct INSERTPSUIPAGE_INFO {
    WORD cbSize;
    BYTE Type;
    BYTE Mode;
    ULONG_PTR dwData1;
    ULONG_PTR dwData2;
    ULONG_PTR dwData3;
};
static_assert(sizeof(INSERTPSUIPAGE_INFO) == 32);
