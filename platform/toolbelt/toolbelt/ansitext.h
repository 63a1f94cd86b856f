// The system ANSI code page of this build: ISO-8859-1. Each UTF-16 unit up to
// U+00FF is one byte; any other unit narrows to '?'. Widening is exact.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "toolbelt/cxstring.h"

namespace TavikUtilities {

// At most maxBytes bytes (the rest is cut).
std::string ConvertToAnsi(const CXString& text, std::size_t maxBytes = std::string::npos);
CXString ConvertFromAnsi(std::string_view bytes);

}  // namespace TavikUtilities
