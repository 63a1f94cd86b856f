// The platform's automation strings. A BSTR points at UTF-16 text that a
// 32-bit byte count precedes and a null follows; the count, not the null,
// gives its length, so a BSTR may hold nulls. A null BSTR counts as empty
// everywhere. Allocation failure answers null; tests can ask for it
// (BstrAllocationFaults).
#pragma once

#include <cstdint>

#include "win/windows.h"

using OLECHAR = WCHAR;
using BSTR = OLECHAR*;
using VARIANT_BOOL = std::int16_t;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// A copy of the null-terminated text; null for a null text.
BSTR SysAllocString(const OLECHAR* text);
// length characters copied from text, or zero characters when text is null.
// A length whose byte count does not fit in 32 bits answers null.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// Characters held; 0 for null.
UINT SysStringLen(BSTR text);
// Bytes held; 0 for null.
UINT SysStringByteLen(BSTR text);
// Null is allowed.
void SysFreeString(BSTR text);

// For tests: the next allocations on the calling thread succeed `succeeding`
// times and then fail `failing` times.
namespace BstrAllocationFaults {
void FailAfter(int succeeding, int failing = 1);
void Reset();
}  // namespace BstrAllocationFaults

// VarBstrCmp's results.
constexpr HRESULT VARCMP_LT = 0;
constexpr HRESULT VARCMP_EQ = 1;
constexpr HRESULT VARCMP_GT = 2;

// Compares two strings by their stored lengths, a null string as empty:
// case-sensitively, UTF-16 code unit by code unit, whatever locale is given
// (the texts compared are keywords, where the locale's collation and the
// code units agree on equality). No flags are known; others give E_INVALIDARG.
HRESULT VarBstrCmp(BSTR left, BSTR right, std::uint32_t locale, ULONG flags);
