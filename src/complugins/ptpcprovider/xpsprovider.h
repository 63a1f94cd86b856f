// The print-ticket provider that each export of the XPS path binds for the
// call alone and releases before it returns.
#pragma once

#include <memory>

#include "complugins/ptpcprovider/tavikptprovider.h"
#include "win/printcorehelper.h"
#include "win/windows.h"

class ByteBuffer;
class PrintTicketXmlDocument;

struct XpsProviderRelease {
    void operator()(TavikPtProvider* provider) const { provider->Release(); }
};
using XpsProvider = std::unique_ptr<TavikPtProvider, XpsProviderRelease>;

// A provider of the call's own, bound to the printer with version 1
// (whatever the binding answers; the namespaces it returns are freed) and
// holding the caller's core helper when one is given.
XpsProvider BindXpsProvider(HANDLE printer, IPrintCoreHelper* coreHelper);

// The job's DEVMODE: the ticket's when it holds one, else the printer's user
// default. S_OK with the bytes; 1 when the ticket holds none and the default
// cannot be had; the ticket's error reading its DEVMODE (negative).
long ReadXpsJobDevmode(PrintTicketXmlDocument& ticket, HANDLE printer, ByteBuffer& devmode);
