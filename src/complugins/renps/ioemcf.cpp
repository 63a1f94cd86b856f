#include "ioemcf.h"

#include <new>

#include "renps.h"
#include "toolbelt/exceptionboundary.h"

HRESULT IOemCF::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG IOemCF::AddRef()
{
    return m_references.fetch_add(1) + 1;
}

ULONG IOemCF::Release()
{
    const ULONG left = m_references.fetch_sub(1) - 1;
    if (left == 0) {
        delete this;
    }
    return left;
}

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
