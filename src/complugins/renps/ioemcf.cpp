#include "complugins/renps/ioemcf.h"

#include <new>

#include "complugins/renps/renps.h"
#include "toolbelt/exceptionboundary.h"

HRESULT IOemCF::CreateInstance(IUnknown* outer, REFIID iid, void** object)
{
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    try {
        RenPs* made = new (std::nothrow) RenPs;
        if (made == nullptr) {
            return E_OUTOFMEMORY;
        }
        RenPs::Objects().Insert(made);
        const HRESULT result = made->QueryInterface(iid, object);
        made->Release();
        return result;
    } catch (...) {
        ReportCurrentException(false, "renps", __LINE__, "IOemCF::CreateInstance");
    }
    return E_FAIL;
}

HRESULT IOemCF::LockServer(BOOL lock)
{
    RenPs::LockServer(lock != 0);
    return S_OK;
}
