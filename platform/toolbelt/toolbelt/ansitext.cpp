#include "toolbelt/ansitext.h"

#include <algorithm>

namespace TavikUtilities {

std::string ConvertToAnsi(const CXString& text, std::size_t maxBytes)
{
    const std::size_t count = std::min<std::size_t>(text.Str().size(), maxBytes);
    std::string bytes;
    bytes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t unit = text.Str()[i];
        bytes.push_back(unit <= 0xFF ? static_cast<char>(unit) : '?');
    }
    return bytes;
}

CXString ConvertFromAnsi(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(byte)));
    }
    return CXString(std::move(text));
}

}  // namespace TavikUtilities
