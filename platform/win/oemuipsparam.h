// What the core user-interface driver hands a plug-in's property-sheet
// functions as the sheet's initialisation parameter, and the result block
// of the set-result reason.
#pragma once

#include "win/devmode.h"
#include "win/windows.h"

struct OEMUIPSPARAM {
    DWORD cbSize;
    void* poemuiobj;
    HANDLE hPrinter;
    LPWSTR pPrinterName;
    HANDLE hModule;
    HANDLE hOEMHeap;
    DEVMODEW* pPublicDM;
    void* pOEMDM;
    void* pOEMUserData;
    DWORD dwFlags;
    void* pOemEntry;
};

// OEMUIPSPARAM::dwFlags: the user may not change the document settings
// (bit 5) or the device settings (bit 0).
constexpr DWORD DM_NOPERMISSION = 0x00000020;
constexpr DWORD DPS_NOPERMISSION = 0x00000001;

struct SETRESULT_INFO {
    WORD cbSize;
    WORD wReserved;
    HANDLE hSetResult;
    LRESULT Result;
};
