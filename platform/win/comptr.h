// A counted reference to a COM object: it holds one reference and releases
// it when it goes. Taking the address hands out the slot for an out
// parameter; the slot must be empty then, so that no reference is lost.
#pragma once

#include <cassert>
#include <memory>
#include <utility>

#include "win/unknwn.h"

template <class T>
class CComPtr {
public:
    CComPtr() = default;
    CComPtr(T* object) : p(object)  // NOLINT: takes a reference of its own, as the platform's holder does
    {
        if (p != nullptr) {
            p->AddRef();
        }
    }
    CComPtr(const CComPtr& other) : CComPtr(other.p) {}
    CComPtr(CComPtr&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
    ~CComPtr() { Release(); }

    CComPtr& operator=(T* object)
    {
        if (object != p) {
            CComPtr(object).Swap(*this);
        }
        return *this;
    }
    CComPtr& operator=(const CComPtr& other) { return *this = other.p; }
    CComPtr& operator=(CComPtr&& other) noexcept
    {
        if (this != std::addressof(other)) {
            Release();
            p = std::exchange(other.p, nullptr);
        }
        return *this;
    }

    operator T*() const { return p; }  // NOLINT
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
    T** operator&()
    {
        assert(p == nullptr);
        return &p;
    }
    bool operator!() const { return p == nullptr; }

    void Release()
    {
        if (T* old = std::exchange(p, nullptr)) {
            old->Release();
        }
    }
    // Takes over a reference the caller owns.
    void Attach(T* object)
    {
        Release();
        p = object;
    }
    // Hands the reference to the caller.
    T* Detach() { return std::exchange(p, nullptr); }
    // A further reference into *out.
    HRESULT CopyTo(T** out) const
    {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = p;
        if (p != nullptr) {
            p->AddRef();
        }
        return S_OK;
    }
    template <class Q>
    HRESULT QueryInterface(Q** out) const
    {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        if (p == nullptr) {
            return E_POINTER;
        }
        return p->QueryInterface(Q::kIid, reinterpret_cast<void**>(out));
    }
    void Swap(CComPtr& other) noexcept { std::swap(p, other.p); }

    T* p = nullptr;
};
