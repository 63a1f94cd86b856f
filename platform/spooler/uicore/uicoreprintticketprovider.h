// The core user-interface driver's class object: its module exports
// DllGetClassObject for CLSID_CorePrintTicketProvider, whose objects are the
// core's own print-ticket provider, as a program outside the print system
// (the settings API) binds it to a printer. Of the provider only the
// binding is offered: BindPrinter answers the core's private namespace as a
// task-memory array of one BSTR.
#pragma once

#include "win/iprintticketprovider.h"

class UiCorePrintTicketProvider : public ComObject<IPrintTicketProvider> {
public:
    // Version 1 only.
    HRESULT GetSupportedVersions(HANDLE printer, INT* versions[], INT* count) override;
    // E_INVALIDARG for a printer handle that is not open, a version other
    // than 1 or a null out pointer.
    HRESULT BindPrinter(HANDLE printer, INT version, DWORD* options, DWORD* devmodeFlags, DWORD* namespaceCount,
                        BSTR** namespaces) override;
};
