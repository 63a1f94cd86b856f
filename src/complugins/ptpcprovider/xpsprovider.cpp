#include "complugins/ptpcprovider/xpsprovider.h"

#include "filterpipeline/filterutilities/printticketxmldocument.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/printer.h"
#include "toolbelt/tavikexception.h"
#include "win/comapartment.h"
#include "win/devmode.h"

XpsProvider BindXpsProvider(HANDLE printer, IPrintCoreHelper* coreHelper)
{
    XpsProvider provider(new TavikPtProvider());
    DWORD options = 0;
    DWORD count = 0;
    BSTR* namespaces = nullptr;
    provider->BindPrinter(printer, 1, &options, &count, &namespaces);
    for (DWORD i = 0; namespaces != nullptr && i < count; ++i) {
        SysFreeString(namespaces[i]);
    }
    CoTaskMemFree(namespaces);
    if (coreHelper != nullptr) {
        provider->PublishPrintTicketHelperInterface(coreHelper);
    }
    return provider;
}

long ReadXpsJobDevmode(PrintTicketXmlDocument& ticket, HANDLE printer, ByteBuffer& devmode)
{
    const HRESULT read = ticket.GetDevmodeFromPrintTicket(devmode);
    if (read < 0 || read == S_OK) {
        return read;
    }
    try {
        devmode = Printer::GetRawUserDefaultDevmode(printer);
    } catch (const TavikException&) {
        return 1;
    }
    return devmode.GetSize() < sizeof(DEVMODEW) ? 1 : S_OK;
}
