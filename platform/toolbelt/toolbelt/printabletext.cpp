#include "toolbelt/printabletext.h"

#include <utility>

namespace {

bool IsControlCharacter(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

std::string PrintableText(const CXString& text)
{
    static constexpr char16_t kHexDigits[] = u"0123456789abcdef";
    std::u16string shown;
    shown.reserve(text.Str().size());
    for (const char16_t c : text.Str()) {
        if (!IsControlCharacter(c)) {
            shown.push_back(c);
        } else if (c == u'\n') {
            shown += u"\\n";
        } else if (c == u'\r') {
            shown += u"\\r";
        } else if (c == u'\t') {
            shown += u"\\t";
        } else {
            shown += u"\\x";
            shown.push_back(kHexDigits[c >> 4]);
            shown.push_back(kHexDigits[c & 0xF]);
        }
    }
    return CXString(std::move(shown)).ToUtf8();
}

std::string PrintableText(const std::string& utf8)
{
    return PrintableText(CXString::FromUtf8(utf8));
}
