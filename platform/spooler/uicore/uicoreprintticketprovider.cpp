/*
 * Hands out print-ticket providers along the usual COM path: DllGetClassObject makes a factory for
 * a single class id, the factory makes a provider, and the caller binds that to a printer. The
 * provider keeps nothing between calls, so BindPrinter does not depend on GetSupportedVersions
 * having run.
 */
#include "uicore/uicoreprintticketprovider.h"

#include "spooler/printerhandle.h"
#include "win/comapartment.h"
#include "win/hresult.h"
#include "win/printoem.h"

namespace {

constexpr const char16_t* kUiCorePrivateNamespace = u"http://schemas.tavik.example/2006/printing/core";

class UiCoreProviderFactory : public ComObject<IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        auto* provider = new UiCorePrintTicketProvider;
        // QueryInterface takes the caller's reference and the Release below drops the local one,
        // so asking for an interface the provider lacks leaves no object behind.
        const HRESULT result = provider->QueryInterface(iid, object);
        provider->Release();
        return result;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

}  // namespace

HRESULT UiCorePrintTicketProvider::GetSupportedVersions(HANDLE printer, INT* versions[], INT* count)
{
    // An empty name is the sign that the handle stands for no open printer.
    if (versions == nullptr || count == nullptr || GetPrinterNameFromHandle(printer).empty()) {
        return E_INVALIDARG;
    }
    *versions = static_cast<INT*>(CoTaskMemAlloc(sizeof(INT)));
    if (*versions == nullptr) {
        return E_OUTOFMEMORY;
    }
    (*versions)[0] = 1;
    *count = 1;
    // The array is task memory and now belongs to the caller, who frees it with CoTaskMemFree.
    return S_OK;
}

HRESULT UiCorePrintTicketProvider::BindPrinter(HANDLE printer, INT version, DWORD* options, DWORD* devmodeFlags,
                                               DWORD* namespaceCount, BSTR** namespaces)
{
    if (options == nullptr || devmodeFlags == nullptr || namespaceCount == nullptr || namespaces == nullptr ||
        version != 1 || GetPrinterNameFromHandle(printer).empty()) {
        return E_INVALIDARG;
    }
    *options = 0;
    *devmodeFlags = 0;
    *namespaceCount = 0;
    *namespaces = static_cast<BSTR*>(CoTaskMemAlloc(sizeof(BSTR)));
    if (*namespaces == nullptr) {
        return E_OUTOFMEMORY;
    }
    (*namespaces)[0] = SysAllocString(kUiCorePrivateNamespace);
    *namespaceCount = (*namespaces)[0] != nullptr ? 1 : 0;
    // The caller owns both the string and the array: SysFreeString for the first, then
    // CoTaskMemFree for the second.
    return S_OK;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (clsid != CLSID_CorePrintTicketProvider) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    auto* factory = new UiCoreProviderFactory;
    const HRESULT result = factory->QueryInterface(iid, object);
    factory->Release();
    return result;
}
