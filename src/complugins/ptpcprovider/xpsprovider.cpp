#include "complugins/ptpcprovider/xpsprovider.h"

#include "win/comapartment.h"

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
