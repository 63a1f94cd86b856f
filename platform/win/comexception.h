// The platform's COM exception object: what the string and pointer holders
// throw when they cannot do their work, most often E_OUTOFMEMORY for a
// string that cannot be allocated. It carries only its HRESULT and, like the
// code base's own exceptions, does not derive from std::exception.
#pragma once

#include "win/hresult.h"

namespace ATL {

class CAtlException {
public:
    explicit CAtlException(HRESULT hr = E_FAIL) : m_hr(hr) {}
    operator HRESULT() const { return m_hr; }  // NOLINT: the platform's object converts implicitly

    HRESULT m_hr;
};

// Throws CAtlException carrying hr.
[[noreturn]] void AtlThrow(HRESULT hr);

}  // namespace ATL
