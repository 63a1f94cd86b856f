// The core PostScript driver's rendering plug-in interfaces, in the
// platform's binary form: every interface is a table of slots in the
// platform's order after IUnknown's, with no virtual destructor, so that a
// plain C caller that declares the same table of function pointers (the
// object as their first argument) reaches every slot. The device object
// (DEVOBJ) is the core driver's record of one device context that every
// call names; its pdevOEM is the plug-in's own device object.
#pragma once

#include "win/devmode.h"
#include "win/printcorehelper.h"
#include "win/unknwn.h"
#include "win/winddi.h"
#include "win/windows.h"

// The class id under which the core PostScript driver asks a rendering
// plug-in's module for its object.
inline constexpr CLSID CLSID_OEMRENDER = {0x6D6ABF26, 0x9F38, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};

// The module's entry points, looked up by name.
using PFN_DllGetClassObject = HRESULT (*)(REFCLSID clsid, REFIID iid, void** object);
using PFN_DllCanUnloadNow = HRESULT (*)();

struct DEVOBJ;
using PDEVOBJ = DEVOBJ*;
using PDEVOEM = void*;

// The core driver's record of one device context.
struct DEVOBJ {
    DWORD dwSize;
    PDEVOEM pdevOEM;     // the plug-in's device object (EnablePDEV's answer)
    HANDLE hEngine;
    HANDLE hPrinter;     // the spooler's printer handle of the job
    HANDLE hOEM;
    DEVMODEW* pPublicDM; // the job's DEVMODE: public part, then the driver's private part
    PVOID pOEMDM;        // the plug-in's private block within it
    PVOID pDrvProcs;
};
static_assert(sizeof(DEVOBJ) == 64);

// GetInfo modes.
constexpr DWORD OEMGI_GETSIGNATURE = 1;
constexpr DWORD OEMGI_GETINTERFACEVERSION = 2;
constexpr DWORD OEMGI_GETVERSION = 3;
constexpr DWORD OEMGI_GETPUBLISHERINFO = 4;
constexpr DWORD OEMGI_GETREQUESTEDHELPERINTERFACES = 5;
// The helper interfaces a plug-in may ask for (mode 5's answer).
constexpr DWORD OEMPUBLISH_DEFAULT = 0;
constexpr DWORD OEMPUBLISH_IPRINTCOREHELPER = 1;

// DevMode modes.
constexpr DWORD OEMDM_SIZE = 1;
constexpr DWORD OEMDM_DEFAULT = 2;
constexpr DWORD OEMDM_CONVERT = 3;
constexpr DWORD OEMDM_MERGE = 4;

// The DEVMODE call's parameters: the printer, the public DEVMODEs and the
// plug-in's private blocks to read and to write, and the private size.
struct OEMDMPARAM {
    DWORD cbSize;
    PVOID pdriverobj;
    HANDLE hPrinter;
    HANDLE hModule;
    DEVMODEW* pPublicDMIn;
    DEVMODEW* pPublicDMOut;
    PVOID pOEMDMIn;
    PVOID pOEMDMOut;
    DWORD cbBufSize;
};

// GetPDEVAdjustment kinds.
constexpr DWORD PDEV_ADJUST_PAPER_MARGIN_TYPE = 1;
constexpr DWORD PDEV_HOSTFONT_ENABLED_TYPE = 2;
constexpr DWORD PDEV_USE_TRUE_COLOR_TYPE = 3;

// Kind 1's buffer: the imageable area in micrometres (right and bottom give
// the paper's width and length).
struct PDEV_ADJUST_PAPER_MARGIN {
    RECTL rcImageableArea;
};
// Kind 3's buffer.
struct PDEV_USE_TRUE_COLOR {
    BOOL bUseTrueColor;
};

// Injection points of the PostScript stream, in the order a job meets them.
constexpr DWORD PSINJECT_BEGINSTREAM = 1;
constexpr DWORD PSINJECT_PSADOBE = 2;
constexpr DWORD PSINJECT_PAGESATEND = 3;
constexpr DWORD PSINJECT_PAGES = 4;
constexpr DWORD PSINJECT_DOCNEEDEDRES = 5;
constexpr DWORD PSINJECT_DOCSUPPLIEDRES = 6;
constexpr DWORD PSINJECT_PAGEORDER = 7;
constexpr DWORD PSINJECT_ORIENTATION = 8;
constexpr DWORD PSINJECT_BOUNDINGBOX = 9;
constexpr DWORD PSINJECT_DOCUMENTPROCESSCOLORS = 10;
constexpr DWORD PSINJECT_COMMENTS = 11;
constexpr DWORD PSINJECT_BEGINDEFAULTS = 12;
constexpr DWORD PSINJECT_ENDDEFAULTS = 13;
constexpr DWORD PSINJECT_BEGINPROLOG = 14;
constexpr DWORD PSINJECT_ENDPROLOG = 15;
constexpr DWORD PSINJECT_BEGINSETUP = 16;
constexpr DWORD PSINJECT_ENDSETUP = 17;
constexpr DWORD PSINJECT_TRAILER = 18;
constexpr DWORD PSINJECT_EOF = 19;
constexpr DWORD PSINJECT_ENDSTREAM = 20;
constexpr DWORD PSINJECT_DOCUMENTPROCESSCOLORSATEND = 21;
constexpr DWORD PSINJECT_PAGENUMBER = 100;
constexpr DWORD PSINJECT_BEGINPAGESETUP = 101;
constexpr DWORD PSINJECT_ENDPAGESETUP = 102;
constexpr DWORD PSINJECT_PAGETRAILER = 103;
constexpr DWORD PSINJECT_PLATECOLOR = 104;
constexpr DWORD PSINJECT_SHOWPAGE = 105;
constexpr DWORD PSINJECT_PAGEBBOX = 106;
constexpr DWORD PSINJECT_ENDPAGECOMMENTS = 107;
constexpr DWORD PSINJECT_VMSAVE = 200;
constexpr DWORD PSINJECT_VMRESTORE = 201;

// The record of the POSTSCRIPT_INJECTION escape: the data follow it.
#pragma pack(push, 1)
struct PSINJECTDATA {
    DWORD DataBytes;
    WORD InjectionPoint;
    WORD PageNumber;  // 0: every page
};
#pragma pack(pop)
static_assert(sizeof(PSINJECTDATA) == 8);

// The core driver's services to the plug-in: its write into the job stream.
struct IPrintOemDriverPS : public IUnknown {
    static constexpr IID kIid = {0xD90060C7, 0x8E1A, 0x11D1, {0x88, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};

    // Writes the bytes at the current place of the job's stream.
    virtual HRESULT DrvWriteSpoolBuf(PDEVOBJ pdevobj, PVOID buffer, DWORD size, DWORD* written) = 0;

protected:
    ~IPrintOemDriverPS() = default;
};

// The plug-in's calls that the core driver makes, one base per part.
struct IPrintOemCommon : public IUnknown {
    virtual HRESULT GetInfo(DWORD mode, PVOID buffer, DWORD size, DWORD* needed) = 0;
    virtual HRESULT DevMode(DWORD mode, OEMDMPARAM* param) = 0;

protected:
    ~IPrintOemCommon() = default;
};

struct IPrintOemEngine : public IPrintOemCommon {
    virtual HRESULT EnableDriver(DWORD driverVersion, DWORD size, DRVENABLEDATA* ded) = 0;
    virtual HRESULT DisableDriver() = 0;
    virtual HRESULT EnablePDEV(PDEVOBJ pdevobj, LPWSTR printerName, ULONG patternCount, HSURF* patterns,
                               ULONG gdiInfoSize, GDIINFO* gdiInfo, ULONG devInfoSize, DEVINFO* devInfo,
                               DRVENABLEDATA* ded, PDEVOEM* devOem) = 0;
    virtual HRESULT DisablePDEV(PDEVOBJ pdevobj) = 0;
    virtual HRESULT ResetPDEV(PDEVOBJ oldPdevobj, PDEVOBJ newPdevobj) = 0;

protected:
    ~IPrintOemEngine() = default;
};

struct IPrintOemPS : public IPrintOemEngine {
    static constexpr IID kIid = {0x688342B5, 0x8E1A, 0x11D1, {0x88, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};

    virtual HRESULT PublishDriverInterface(IUnknown* unknown) = 0;
    // Fills one injection point; result receives a Win32 error code.
    virtual HRESULT Command(PDEVOBJ pdevobj, DWORD index, PVOID data, DWORD size, DWORD* result) = 0;

protected:
    ~IPrintOemPS() = default;
};

struct IPrintOemPS2 : public IPrintOemPS {
    static constexpr IID kIid = {0xBECF7F34, 0x51B3, 0x46C9, {0x8A, 0x1C, 0x18, 0x67, 0x9B, 0xD2, 0x1F, 0x36}};

    // Every byte of the job stream passes here on its way to the spooler.
    virtual HRESULT WritePrinter(PDEVOBJ pdevobj, PVOID buffer, DWORD size, DWORD* written) = 0;
    virtual HRESULT GetPDEVAdjustment(PDEVOBJ pdevobj, DWORD adjustType, PVOID buffer, DWORD size,
                                      BOOL* adjustmentDone) = 0;

protected:
    ~IPrintOemPS2() = default;
};

inline constexpr IID IID_IPrintOemPS = IPrintOemPS::kIid;
inline constexpr IID IID_IPrintOemPS2 = IPrintOemPS2::kIid;
inline constexpr IID IID_IPrintOemDriverPS = IPrintOemDriverPS::kIid;
