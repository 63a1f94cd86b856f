// The driver's English user-interface texts, looked up by resource id.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class TextResourceLoader {
public:
    // The text with this id; empty when there is none.
    static CXString LoadStringW(std::uint32_t id);
};
