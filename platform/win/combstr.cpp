/*
 * Implements the owning string's copies, assignments and appends on top of the BSTR allocator.
 * Copies go through one helper that throws when allocation fails, except CopyTo, which reports by
 * HRESULT. Changes that allocate build the new string before the old one is freed, so a throw
 * leaves the holder as it was.
 */
#include "win/combstr.h"

#include <cassert>
#include <cstring>
#include <memory>

namespace {

BSTR CopyBstrOrThrow(const OLECHAR* text, UINT length)
{
    BSTR copy = SysAllocStringLen(text, length);
    if (copy == nullptr) {
        ATL::AtlThrow(E_OUTOFMEMORY);
    }
    return copy;
}

UINT CountUntilNull(const OLECHAR* text)
{
    UINT length = 0;
    while (text[length] != 0) {
        ++length;
    }
    return length;
}

}  // namespace

CComBSTR::CComBSTR(const OLECHAR* text)
{
    if (text != nullptr) {
        m_str = CopyBstrOrThrow(text, CountUntilNull(text));
    }
}

CComBSTR::CComBSTR(UINT length, const OLECHAR* text) : m_str(CopyBstrOrThrow(text, length)) {}

// Copies by stored length, so null characters inside the text survive.
CComBSTR::CComBSTR(const CComBSTR& other)
{
    if (other.m_str != nullptr) {
        m_str = CopyBstrOrThrow(other.m_str, other.Length());
    }
}

CComBSTR& CComBSTR::operator=(const CComBSTR& other)
{
    // Equal pointers mean self-assignment or two null strings. After the swap, the local copy
    // frees the old text.
    if (other.m_str != m_str) {
        CComBSTR copy(other);
        std::swap(m_str, copy.m_str);
    }
    return *this;
}

CComBSTR& CComBSTR::operator=(CComBSTR&& other) noexcept
{
    // A plain & would call the overloaded operator, which asserts an empty slot.
    if (this != std::addressof(other)) {
        SysFreeString(m_str);
        m_str = std::exchange(other.m_str, nullptr);
    }
    return *this;
}

CComBSTR& CComBSTR::operator=(const OLECHAR* text)
{
    // The copy comes first, so text may even point inside the string held here.
    if (text != m_str) {
        CComBSTR copy(text);
        std::swap(m_str, copy.m_str);
    }
    return *this;
}

BSTR* CComBSTR::operator&()
{
    assert(m_str == nullptr);
    return &m_str;
}

BSTR CComBSTR::Copy() const
{
    return m_str == nullptr ? nullptr : CopyBstrOrThrow(m_str, Length());
}

HRESULT CComBSTR::CopyTo(BSTR* out) const
{
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (m_str != nullptr) {
        *out = SysAllocStringLen(m_str, Length());
        if (*out == nullptr) {
            return E_OUTOFMEMORY;
        }
    }
    return S_OK;
}

void CComBSTR::Empty()
{
    SysFreeString(m_str);
    m_str = nullptr;
}

void CComBSTR::Attach(BSTR text)
{
    // Attaching the string already held must not free it.
    if (text != m_str) {
        SysFreeString(m_str);
        m_str = text;
    }
}

void CComBSTR::Append(const OLECHAR* text, UINT length)
{
    if (text == nullptr || length == 0) {
        // Appending zero characters of non-null text turns a null string into an empty one.
        if (m_str == nullptr && text != nullptr) {
            m_str = CopyBstrOrThrow(text, 0);
        }
        return;
    }
    const UINT held = Length();
    // Keeps the joined size in bytes within 32 bits; the subtraction avoids overflowing held +
    // length.
    if (length > UINT32_MAX / sizeof(OLECHAR) - held) {
        ATL::AtlThrow(E_OUTOFMEMORY);
    }
    BSTR joined = CopyBstrOrThrow(nullptr, held + length);
    if (held > 0) {
        std::memcpy(joined, m_str, held * sizeof(OLECHAR));
    }
    std::memcpy(joined + held, text, length * sizeof(OLECHAR));
    // Freed last because text may point into the old string.
    SysFreeString(m_str);
    m_str = joined;
}

void CComBSTR::Append(const OLECHAR* text)
{
    if (text != nullptr) {
        Append(text, CountUntilNull(text));
    }
}
