// A BSTR owned by an object: freed when the object goes, copied when the
// object is copied. A copy that cannot be allocated throws ATL::CAtlException
// with E_OUTOFMEMORY, so a holder never stands for text it does not hold.
#pragma once

#include <utility>

#include "win/comexception.h"
#include "win/oleauto.h"

class CComBSTR {
public:
    CComBSTR() = default;
    CComBSTR(const OLECHAR* text);  // NOLINT: a null text gives a null string
    CComBSTR(UINT length, const OLECHAR* text);
    CComBSTR(const CComBSTR& other);
    CComBSTR(CComBSTR&& other) noexcept : m_str(std::exchange(other.m_str, nullptr)) {}
    ~CComBSTR() { SysFreeString(m_str); }

    CComBSTR& operator=(const CComBSTR& other);
    CComBSTR& operator=(CComBSTR&& other) noexcept;
    CComBSTR& operator=(const OLECHAR* text);

    operator BSTR() const { return m_str; }  // NOLINT
    // The slot for an out parameter; it must be empty.
    BSTR* operator&();
    UINT Length() const { return SysStringLen(m_str); }
    bool IsEmpty() const { return Length() == 0; }

    // A new copy owned by the caller; null for a null string.
    BSTR Copy() const;
    HRESULT CopyTo(BSTR* out) const;
    void Empty();
    void Attach(BSTR text);
    BSTR Detach() { return std::exchange(m_str, nullptr); }

    void Append(const OLECHAR* text, UINT length);
    void Append(const OLECHAR* text);
    void Append(const CComBSTR& other) { Append(other.m_str, other.Length()); }
    CComBSTR& operator+=(const CComBSTR& other)
    {
        Append(other);
        return *this;
    }

    BSTR m_str = nullptr;
};
