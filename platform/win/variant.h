// The automation VARIANT, with the value types the print pipeline's
// property bag hands out: 32-bit numbers, strings, object references and
// plain pointers (handles).
#pragma once

#include <cstdint>

#include "win/oleauto.h"
#include "win/unknwn.h"

using VARTYPE = std::uint16_t;

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_UNKNOWN = 13;
constexpr VARTYPE VT_UI4 = 19;
constexpr VARTYPE VT_BYREF = 0x4000;

struct VARIANT {
    VARTYPE vt;
    union {
        LONG lVal;
        ULONG ulVal;
        BSTR bstrVal;
        IUnknown* punkVal;
        void* byref;
    };
};

// Empty.
void VariantInit(VARIANT* value);
// Frees a string, releases an object, and leaves the VARIANT empty.
HRESULT VariantClear(VARIANT* value);
// A copy that owns its own string or reference.
HRESULT VariantCopy(VARIANT* target, const VARIANT* source);
