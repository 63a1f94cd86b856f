// UTF-8 <-> UTF-16 for the stand-in layer, where Linux calls take UTF-8.
// Invalid sequences (and lone surrogates) become U+FFFD.
#pragma once

#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
