// The core driver's own print-ticket provider, as a program outside the
// print system binds it to a printer: the core user-interface driver's class
// object (CLSID_CorePrintTicketProvider) makes it. Slots keep the platform's
// order; there is no virtual destructor (the object frees itself in
// Release). Only the calls made of it are declared.
#pragma once

#include "win/oleauto.h"
#include "win/unknwn.h"

inline constexpr CLSID CLSID_CorePrintTicketProvider = {
    0x46AC151B, 0x8490, 0x4531, {0x96, 0xCC, 0x55, 0xBF, 0x2B, 0xF1, 0x9E, 0x11}};

struct IPrintTicketProvider : public IUnknown {
    static constexpr IID kIid = {0xBB5116DB, 0x0A23, 0x4C3A, {0xA6, 0xB6, 0x89, 0xE5, 0x55, 0x8D, 0xFB, 0x5D}};

    // A task-memory array of the versions (freed with CoTaskMemFree).
    virtual HRESULT GetSupportedVersions(HANDLE printer, INT* versions[], INT* count) = 0;
    // The private namespaces come back as a task-memory array of BSTRs
    // (each freed with SysFreeString, the array with CoTaskMemFree).
    virtual HRESULT BindPrinter(HANDLE printer, INT version, DWORD* options, DWORD* devmodeFlags,
                                DWORD* namespaceCount, BSTR** namespaces) = 0;

protected:
    ~IPrintTicketProvider() = default;
};

inline constexpr IID IID_IPrintTicketProvider = IPrintTicketProvider::kIid;
