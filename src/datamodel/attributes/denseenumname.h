// Debug names of the data model's numbering vocabularies. Each vocabulary is
// dense from its base, so its names are one array.
#pragma once

#include <cstddef>
#include <cstdint>

#include "toolbelt/cxstring.h"

// The name of value in names, which starts at base; "UNKNOWN!" outside it.
template <std::size_t N>
CXString DenseEnumName(std::int32_t value, std::int32_t base, const char* const (&names)[N])
{
    const std::int64_t offset = static_cast<std::int64_t>(value) - base;
    if (offset < 0 || offset >= static_cast<std::int64_t>(N)) {
        return CXString("UNKNOWN!");
    }
    return CXString(names[offset]);
}
