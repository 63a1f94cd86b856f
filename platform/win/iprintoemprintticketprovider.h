// The print-ticket provider plug-in interface of the version-3 driver model,
// as the core driver calls it: the provider tells which interface versions
// it speaks, is bound to a printer, receives the core driver's helper, and
// converts between print tickets (DOM documents) and DEVMODEs, completes
// print capabilities and validates tickets. The slots keep the platform's
// order; there is no virtual destructor (the object frees itself in Release).
#pragma once

#include "win/devmode.h"
#include "win/oleauto.h"
#include "win/unknwn.h"

// The platform DOM document (xml/xmldominterfaces.h).
struct IXMLDOMDocument2;

// The options a provider answers from BindPrinter.
constexpr DWORD OEMPT_DEFAULT = 0x00000000;

// The success codes of ValidatePrintTicket: the ticket had nothing to
// change, or a conflict was found and the ticket was changed to resolve it.
constexpr HRESULT S_PT_NO_CONFLICT = static_cast<HRESULT>(0x00040001u);
constexpr HRESULT S_PT_CONFLICT_RESOLVED = static_cast<HRESULT>(0x00040002u);

// What BindPrinter answers for an interface version the provider does not
// speak.
constexpr HRESULT E_VERSION_NOT_SUPPORTED = static_cast<HRESULT>(0x80040001u);

struct IPrintOemPrintTicketProvider : public IUnknown {
    static constexpr IID kIid = {0xBCF5E011, 0xF60A, 0x49FF, {0xAB, 0x2F, 0xE0, 0x6F, 0x4A, 0xBD, 0xF2, 0x81}};

    // A task-memory array of the versions (the caller frees it with
    // CoTaskMemFree) and its count.
    virtual HRESULT GetSupportedVersions(HANDLE printer, INT* versions[], INT* count) = 0;
    // The private namespaces come back as a task-memory array of BSTRs
    // (each freed with SysFreeString, the array with CoTaskMemFree).
    virtual HRESULT BindPrinter(HANDLE printer, INT version, DWORD* options, DWORD* namespaceCount,
                                BSTR** namespaces) = 0;
    virtual HRESULT PublishPrintTicketHelperInterface(IUnknown* helper) = 0;
    virtual HRESULT QueryDeviceDefaultNamespace(BSTR* namespaceUri) = 0;
    // The driver-private arguments are the core driver's and are not read.
    virtual HRESULT ConvertPrintTicketToDevMode(IXMLDOMDocument2* printTicket, ULONG devmodeSize, DEVMODEW* devmode,
                                                ULONG privateSize, void* privateData) = 0;
    virtual HRESULT ConvertDevModeToPrintTicket(ULONG devmodeSize, DEVMODEW* devmode, ULONG privateSize,
                                                void* privateData, IXMLDOMDocument2* printTicket) = 0;
    // The ticket may be null.
    virtual HRESULT CompletePrintCapabilities(IXMLDOMDocument2* printTicket, IXMLDOMDocument2* capabilities) = 0;
    virtual HRESULT ExpandIntentOptions(IXMLDOMDocument2* printTicket) = 0;
    virtual HRESULT ValidatePrintTicket(IXMLDOMDocument2* printTicket) = 0;

protected:
    ~IPrintOemPrintTicketProvider() = default;
};

inline constexpr IID IID_IPrintOemPrintTicketProvider = IPrintOemPrintTicketProvider::kIid;
