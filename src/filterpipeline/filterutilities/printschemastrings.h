// The string work the print-schema documents share: BSTRs tested by their
// stored length, joined into names, and read as CXString. A string that
// cannot be allocated throws ATL::CAtlException with E_OUTOFMEMORY.
#pragma once

#include "toolbelt/cxstring.h"
#include "win/combstr.h"

namespace PrintSchemaStrings {

// Null and zero length are both empty.
inline bool IsEmpty(BSTR text)
{
    return SysStringLen(text) == 0;
}

inline CXString Text(BSTR text)
{
    return text == nullptr ? CXString() : CXString(text, SysStringLen(text));
}

inline CComBSTR Bstr(const CXString& text)
{
    return CComBSTR(static_cast<UINT>(text.GetLength()), text.GetString());
}

// prefix (by its stored length; null adds nothing) + name (up to its null;
// null adds nothing); never a null string.
inline CComBSTR Join(BSTR prefix, const WCHAR* name)
{
    CComBSTR joined(u"");
    joined.Append(prefix, SysStringLen(prefix));
    joined.Append(name);
    return joined;
}

inline CComBSTR Join(BSTR prefix, BSTR name)
{
    CComBSTR joined(u"");
    joined.Append(prefix, SysStringLen(prefix));
    joined.Append(name, SysStringLen(name));
    return joined;
}

}  // namespace PrintSchemaStrings
