/*
 * Rewrites text one UTF-16 unit at a time, turning control characters and bidirectional controls
 * into ASCII escapes and copying the rest unchanged. The public functions share this one loop and
 * differ in whether a backslash is doubled. UTF-8 input is converted to UTF-16 first, and the
 * result goes back to UTF-8.
 */
#include "toolbelt/printabletext.h"

#include <utility>

namespace {

bool IsControlCharacter(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The embeddings and overrides (U+202A to U+202E) and the isolates (U+2066
// to U+2069): they reorder the text shown after them.
bool IsBidirectionalControl(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The escaped form; a backslash doubled only where asked.
std::string EscapedText(const CXString& text, bool doubleBackslashes)
{
    static constexpr char16_t kHexDigits[] = u"0123456789abcdef";
    std::u16string shown;
    shown.reserve(text.Str().size());
    for (const char16_t c : text.Str()) {
        if (c == u'\\' && doubleBackslashes) {
            shown += u"\\\\";
        } else if (IsBidirectionalControl(c)) {
            shown += u"\\u";
            // Highest four bits first: U+202E gives 2, 0, 2, e.
            for (int shift = 12; shift >= 0; shift -= 4) {
                shown.push_back(kHexDigits[(c >> shift) & 0xF]);
            }
        } else if (!IsControlCharacter(c)) {
            shown.push_back(c);
        } else if (c == u'\n') {
            shown += u"\\n";
        } else if (c == u'\r') {
            shown += u"\\r";
        } else if (c == u'\t') {
            shown += u"\\t";
        } else {
            shown += u"\\x";
            // Only units up to 0x9F get here, so two digits suffice: 0x1B gives "1b".
            shown.push_back(kHexDigits[c >> 4]);
            shown.push_back(kHexDigits[c & 0xF]);
        }
    }
    return CXString(std::move(shown)).ToUtf8();
}

}  // namespace

std::string PrintableText(const CXString& text)
{
    return EscapedText(text, true);
}

std::string PrintableText(const std::string& utf8)
{
    return PrintableText(CXString::FromUtf8(utf8));
}

std::string TerminalSafeText(const std::string& utf8)
{
    return EscapedText(CXString::FromUtf8(utf8), false);
}
