// The value of one hexadecimal digit of either case, as the library's text
// forms of bytes read it.
#pragma once

namespace TavikUtilities {

// 0 to 15; -1 for a character that is no hexadecimal digit.
constexpr int HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return -1;
}

}  // namespace TavikUtilities
