// The core printer driver user interface's plug-in interfaces, in the
// platform's binary form: tables of slots in the platform's order after
// IUnknown's and no virtual destructor, so that a plain C caller declaring
// the same tables reaches every slot. Also the records the calls carry: the
// DEVMODE call's parameters (printoem.h), the common-UI parameter block with
// its option items, and the XPS converter's adjustment interface.
#pragma once

#include "win/compstui.h"
#include "win/devmode.h"
#include "win/printoem.h"
#include "win/unknwn.h"
#include "win/windows.h"
#include "win/winddi.h"

// The class id under which the core user-interface driver asks a plug-in
// module for its object.
inline constexpr CLSID CLSID_OEMUI = {0xABCE80D7, 0x9F46, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};

// The core driver's own handle of the plug-in's user-interface work.
using POEMUIOBJ = void*;

// CommonUIProp modes.
constexpr DWORD OEMCUIP_DOCPROP = 1;
constexpr DWORD OEMCUIP_PRNPROP = 2;

// HideStandardUI modes.
constexpr DWORD OEMCUIP_HIDE_DOCPROP = 1;

// The option-item flags: hidden, changed since the sheet showed it, its
// extended check box checked.
constexpr DWORD OPTIF_HIDE = 0x00000004;
constexpr DWORD OPTIF_CHANGED = 0x00000008;
constexpr DWORD OPTIF_ECB_CHECKED = 0x00000040;
// The public DEVMODE field an item maps (OPTITEM::DMPubID): 0 none.
constexpr BYTE DMPUB_NONE = 0;
constexpr BYTE DMPUB_FORMNAME = 9;

// One item of a property sheet's option tree. pName is a text or, when its
// value is at most 0xFFFF, a resource number.
struct OPTITEM {
    WORD cbSize;
    BYTE Level;
    BYTE DlgPageIdx;
    DWORD Flags;
    ULONG_PTR UserData;
    WCHAR* pName;
    LONG_PTR Sel;
    void* pExtChkBox;
    void* pOptType;
    DWORD HelpIndex;
    BYTE DMPubID;
    BYTE UserItemID;
    WORD wReserved;
    void* pOIExt;
    ULONG_PTR dwReserved[3];
};

// An option item's extension (OPTITEM::pOIExt): the module whose resources
// its resource-numbered texts name.
struct OIEXT {
    WORD cbSize;
    WORD Flags;
    HINSTANCE hInstCaller;
    WCHAR* pHelpFile;
    ULONG_PTR dwReserved[4];
};

using OEMCUIPCALLBACK = LONG (*)(void* callbackParameter, void* oemCuiParameter);

// What CommonUIProp receives: the printer, the DEVMODE, the core driver's
// items and the plug-in's items (none on the first call, which asks how
// many the plug-in adds: cOEMOptItems is the answer).
struct OEMCUIPPARAM {
    DWORD cbSize;
    POEMUIOBJ poemuiobj;
    HANDLE hPrinter;
    WCHAR* pPrinterName;
    HANDLE hModule;
    HANDLE hOEMHeap;
    DEVMODEW* pPublicDM;
    void* pOEMDM;
    DWORD dwFlags;
    OPTITEM* pDrvOptItems;
    DWORD cDrvOptItems;
    OPTITEM* pOEMOptItems;
    DWORD cOEMOptItems;
    void* pOEMUserData;
    OEMCUIPCALLBACK OEMCUIPCallback;
};

// The spooler's upgrade record at UpgradePrinter's levels 1 and 2: the
// printer's name first.
struct DRIVER_UPGRADE_INFO_1 {
    WCHAR* pPrinterName;
    WCHAR* pOldDriverDirectory;
};

// The core user-interface driver's services to the plug-in.
struct IPrintOemDriverUI : public IUnknown {
    static constexpr IID kIid = {0x92B05D50, 0x78BC, 0x11D1, {0x94, 0x80, 0x00, 0xA0, 0xC9, 0x06, 0x40, 0xB8}};

    virtual HRESULT DrvGetDriverSetting(void* driverObject, const char* feature, void* output, DWORD size,
                                        DWORD* needed, DWORD* options) = 0;
    virtual HRESULT DrvUpgradeRegistrySetting(HANDLE printer, const char* feature, const char* option) = 0;
    virtual HRESULT DrvUpdateUISetting(void* driverObject, void* currentItem, DWORD newSelection,
                                       DWORD mode) = 0;

protected:
    ~IPrintOemDriverUI() = default;
};

// The plug-in's calls the core user-interface driver makes.
struct IPrintOemUI : public IUnknown {
    static constexpr IID kIid = {0xC6A7A9D0, 0x774C, 0x11D1, {0x94, 0x7F, 0x00, 0xA0, 0xC9, 0x06, 0x40, 0xB8}};

    virtual HRESULT GetInfo(DWORD mode, void* buffer, DWORD size, DWORD* needed) = 0;
    virtual HRESULT DevMode(DWORD mode, OEMDMPARAM* param) = 0;
    virtual HRESULT PublishDriverInterface(IUnknown* unknown) = 0;
    virtual HRESULT CommonUIProp(DWORD mode, OEMCUIPPARAM* param) = 0;
    virtual HRESULT DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) = 0;
    virtual HRESULT DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) = 0;
    virtual HRESULT DevQueryPrintEx(POEMUIOBJ uiObject, void* devQueryPrintInfo, DEVMODEW* publicDevmode,
                                    void* oemDevmode) = 0;
    virtual HRESULT DeviceCapabilities(POEMUIOBJ uiObject, HANDLE printer, WCHAR* deviceName, WORD capability,
                                       void* output, DEVMODEW* publicDevmode, void* oemDevmode, DWORD previous,
                                       DWORD* result) = 0;
    virtual HRESULT UpgradePrinter(DWORD level, BYTE* upgradeInfo) = 0;
    virtual HRESULT PrinterEvent(WCHAR* printerName, INT event, DWORD flags, LPARAM parameter) = 0;
    virtual HRESULT DriverEvent(DWORD event, DWORD level, BYTE* driverInfo, LPARAM parameter) = 0;
    virtual HRESULT QueryColorProfile(HANDLE printer, POEMUIOBJ uiObject, DEVMODEW* publicDevmode, void* oemDevmode,
                                      ULONG queryMode, void* profileData, ULONG* profileSize,
                                      ULONG* profileFlags) = 0;
    virtual HRESULT FontInstallerDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual HRESULT UpdateExternalFonts(HANDLE printer, HANDLE heap, WCHAR* cartridges) = 0;

protected:
    ~IPrintOemUI() = default;
};

struct IPrintOemUI2 : public IPrintOemUI {
    static constexpr IID kIid = {0x292515F9, 0xB54B, 0x489B, {0x92, 0x75, 0xBA, 0xB5, 0x68, 0x21, 0x39, 0x5E}};

    virtual HRESULT QueryJobAttributes(HANDLE printer, DEVMODEW* devmode, DWORD level, BYTE* attributeInfo) = 0;
    virtual HRESULT HideStandardUI(DWORD mode) = 0;
    virtual HRESULT DocumentEvent(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input,
                                  ULONG outputSize, void* output, INT* result) = 0;

protected:
    ~IPrintOemUI2() = default;
};

// The XPS document converter's questions to the plug-in.
struct IPrintOemUIMXDC : public IUnknown {
    static constexpr IID kIid = {0x7349D725, 0xE2C1, 0x4DCA, {0xAF, 0xB5, 0xC1, 0x3E, 0x91, 0xBC, 0x93, 0x06}};

    virtual HRESULT AdjustImageableArea(HANDLE printer, ULONG devmodeSize, const DEVMODEW* devmode,
                                        ULONG oemDevmodeSize, const void* oemDevmode, RECTL* imageableArea) = 0;
    virtual HRESULT AdjustImageCompression(HANDLE printer, ULONG devmodeSize, const DEVMODEW* devmode,
                                           ULONG oemDevmodeSize, const void* oemDevmode, INT* compression) = 0;
    virtual HRESULT AdjustDPI(HANDLE printer, ULONG devmodeSize, const DEVMODEW* devmode, ULONG oemDevmodeSize,
                              const void* oemDevmode, LONG* dpi) = 0;

protected:
    ~IPrintOemUIMXDC() = default;
};

inline constexpr IID IID_IPrintOemDriverUI = IPrintOemDriverUI::kIid;
inline constexpr IID IID_IPrintOemUI = IPrintOemUI::kIid;
inline constexpr IID IID_IPrintOemUI2 = IPrintOemUI2::kIid;
inline constexpr IID IID_IPrintOemUIMXDC = IPrintOemUIMXDC::kIid;
