// Reference counting and interface lookup for filtkit's COM objects: T is
// the interface the object shows (derived from IUnknown). The count starts
// at 1 for the maker; the Release that brings it to 0 deletes the object.
#pragma once

#include <atomic>
#include <cstdint>

#include "win/unknwn.h"

template <class T>
class CUnknown : public T {
public:
    explicit CUnknown(REFIID iid) : m_lRefCount(1), m_iid(iid), m_clsid{} {}
    CUnknown(REFCLSID clsid, REFIID iid) : m_lRefCount(1), m_iid(iid), m_clsid(clsid) {}
    // Member by member, the count included.
    CUnknown(const CUnknown& other)
        : T(other), m_lRefCount(other.m_lRefCount.load()), m_iid(other.m_iid), m_clsid(other.m_clsid)
    {
    }
    CUnknown& operator=(const CUnknown& other)
    {
        if (this != &other) {
            m_lRefCount.store(other.m_lRefCount.load());
            m_iid = other.m_iid;
            m_clsid = other.m_clsid;
        }
        return *this;
    }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == m_iid) {
            *object = static_cast<T*>(this);
            this->AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return static_cast<ULONG>(m_lRefCount.fetch_add(1) + 1); }
    ULONG Release() override
    {
        const std::int32_t left = m_lRefCount.fetch_sub(1) - 1;
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    IID GetIID() const { return m_iid; }
    void GetIID(IID& iid) const { iid = m_iid; }
    void SetIID(REFIID iid) { m_iid = iid; }
    CLSID GetCLSID() const { return m_clsid; }
    void GetCLSID(CLSID& clsid) const { clsid = m_clsid; }
    void SetCLSID(REFCLSID clsid) { m_clsid = clsid; }

    virtual ~CUnknown() = default;

private:
    std::atomic<std::int32_t> m_lRefCount;
    IID m_iid;
    CLSID m_clsid;
};
