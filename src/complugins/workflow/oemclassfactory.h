// The part of a plug-in module's class object that every module shares:
// IUnknown over IClassFactory with a reference count that deletes the
// object at zero. A module's own class object derives from it (naming
// itself) and adds CreateInstance and LockServer. It adds no virtual
// function, so the class object's slots stay IClassFactory's own.
#pragma once

#include <atomic>

#include "win/unknwn.h"

template <class Derived>
class OemClassFactory : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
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
    ULONG AddRef() override
    {
        return m_references.fetch_add(1) + 1;
    }
    ULONG Release() override
    {
        const ULONG left = m_references.fetch_sub(1) - 1;
        if (left == 0) {
            delete static_cast<Derived*>(this);
        }
        return left;
    }

protected:
    OemClassFactory() = default;
    ~OemClassFactory() = default;

private:
    std::atomic<ULONG> m_references{1};
};
