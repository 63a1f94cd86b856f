// The driver's English user-interface texts, looked up by resource id.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class TextResourceLoader {
public:
    // Chooses the language of the printer's user; there is one language
    // here, so this only answers true.
    static bool Initialize(HANDLE printer, bool flag);

    // The text with this id; empty when there is none.
    static CXString LoadStringW(std::uint32_t id);
};
