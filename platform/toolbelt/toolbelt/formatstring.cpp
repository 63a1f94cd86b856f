/*
 * Expands a UTF-16 printf-style format against an array of typed arguments. FormatArgs walks the
 * format once, copies literal text, parses each conversion into a Spec and pulls arguments in
 * order through one ArgReader, so a star width or precision takes its argument before the value
 * does. Numbers go through snprintf with a spec rebuilt from the parsed fields, while strings and
 * characters are padded directly in UTF-16. A wrong kind, a missing or surplus argument or an
 * unknown conversion ends in Mismatch, which throws, and the output built so far is dropped.
 */
#include "toolbelt/formatstring.h"

#include <cstdio>
#include <string>

#include "toolbelt/throwexception.h"

namespace TavikUtilities {
namespace FormatDetail {

namespace {

using Kind = FormatArg::Kind;

[[noreturn]] void Mismatch()
{
    ThrowTavikException<ExceptionInvalidFormatArguments>("toolbelt/formatstring", __LINE__,
                                                        "TavikUtilities::formatString");
}

// One parsed conversion. A width or precision of -1 means none was given, which is not the same as
// 0: "%.0f" prints no decimals, while "%f" leaves the C default of six.
struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    int width = -1;
    int precision = -1;
    int bits = 32;  // integer width the conversion reads
};

// Hands out the arguments strictly in order, each once. It borrows the array, which must outlive
// it. The count leaves out the empty element that formatString appends so that its array is never
// of size zero.
class ArgReader {
public:
    ArgReader(const FormatArg* args, std::size_t count) : m_args(args), m_count(count) {}
    const FormatArg& Next()
    {
        if (m_next >= m_count) {
            Mismatch();
        }
        return m_args[m_next++];
    }
    bool AllUsed() const { return m_next == m_count; }

private:
    const FormatArg* m_args;
    std::size_t m_count;
    std::size_t m_next = 0;
};

// Takes the argument behind a '*'. Only the Signed and Unsigned kinds qualify; a char16_t is
// refused here, although FormatInteger accepts one.
int ReadStarInt(ArgReader& reader)
{
    const FormatArg& a = reader.Next();
    if (a.kind == Kind::Signed) {
        return static_cast<int>(a.i);
    }
    if (a.kind == Kind::Unsigned) {
        return static_cast<int>(a.u);
    }
    Mismatch();
}

// Builds a narrow printf spec from parsed flags; only we write it, never the caller.
std::string NarrowSpec(const Spec& s, const char* length, char conversion)
{
    // printf fixes this order: flags, width, precision, length, conversion. The left flag, width 8
    // and precision 2 with 'f' give "%-8.2f".
    std::string f = "%";
    if (s.left) f += '-';
    if (s.plus) f += '+';
    if (s.space) f += ' ';
    if (s.alt) f += '#';
    if (s.zero) f += '0';
    if (s.width >= 0) f += std::to_string(s.width);
    if (s.precision >= 0) f += '.' + std::to_string(s.precision);
    f += length;
    f += conversion;
    return f;
}

// The value's type must fit the length and conversion in the spec, since snprintf cannot check it:
// long long or unsigned long long goes with "ll", a double with an empty length. Each output byte
// becomes one UTF-16 unit.
void AppendNarrow(std::u16string& out, const std::string& spec, auto value)
{
    char buffer[512];
    int n = std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
    if (n < 0) {
        Mismatch();
    }
    // snprintf returns the full length without the terminator, so 511 characters just fit the
    // buffer and 512 take the second pass below.
    if (static_cast<std::size_t>(n) < sizeof buffer) {
        out.append(buffer, buffer + n);
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec.c_str(), value);
    out.append(big.begin(), big.begin() + n);
}

// The width is a minimum, counted in UTF-16 units: "ab" with width 5 gets three blanks before it,
// or after it with the left flag. Longer text is not cut, and the zero flag has no effect here.
void AppendPadded(std::u16string& out, std::u16string_view text, const Spec& s)
{
    const std::size_t width = s.width > 0 ? static_cast<std::size_t>(s.width) : 0;
    const std::size_t pad = width > text.size() ? width - text.size() : 0;
    if (!s.left) out.append(pad, u' ');
    out.append(text);
    if (s.left) out.append(pad, u' ');
}

void FormatInteger(std::u16string& out, const Spec& s, char conversion, const FormatArg& a)
{
    if (a.kind != Kind::Signed && a.kind != Kind::Unsigned && a.kind != Kind::Char) {
        Mismatch();
    }
    // The value is first brought to 64 raw bits and then cut to the width the format names, so the
    // argument's own size does not matter. For example, -1 prints as -1 under "%d", as 4294967295
    // under "%u" and as 255 under "%hhu".
    const std::uint64_t raw = a.kind == Kind::Signed ? static_cast<std::uint64_t>(a.i)
                              : a.kind == Kind::Unsigned ? a.u
                                                         : static_cast<std::uint64_t>(a.c);
    const bool isSigned = conversion == 'd' || conversion == 'i';
    long long sv = 0;
    unsigned long long uv = 0;
    switch (s.bits) {
    case 8:
        sv = static_cast<std::int8_t>(raw);
        uv = static_cast<std::uint8_t>(raw);
        break;
    case 16:
        sv = static_cast<std::int16_t>(raw);
        uv = static_cast<std::uint16_t>(raw);
        break;
    case 32:
        sv = static_cast<std::int32_t>(raw);
        uv = static_cast<std::uint32_t>(raw);
        break;
    default:
        sv = static_cast<std::int64_t>(raw);
        uv = raw;
        break;
    }
    // The value is already narrowed, so "ll" prints it exactly for every width and does not depend
    // on the platform's size of long.
    const std::string spec = NarrowSpec(s, "ll", conversion);
    if (isSigned) {
        AppendNarrow(out, spec, sv);
    } else {
        AppendNarrow(out, spec, uv);
    }
}

}  // namespace

// A null pointer prints as "(null)"; a string_view must not be built from null.
FormatArg MakeStringArg(const char* utf8)
{
    return MakeStringArg(std::string_view(utf8 != nullptr ? utf8 : "(null)"));
}

FormatArg MakeStringArg(std::string_view utf8)
{
    FormatArg a;
    a.kind = Kind::String;
    // The converted text has no other owner, so the argument keeps it and leaves `text` null,
    // which is how Text() tells owned from borrowed.
    a.owned = Utf8ToUtf16(utf8);
    return a;
}

FormatArg MakeStringArg(const char16_t* text)
{
    return MakeStringArg(std::u16string_view(text != nullptr ? text : u"(null)"));
}

// UTF-16 text is borrowed, not copied, so the characters must stay alive until FormatArgs has
// returned.
FormatArg MakeStringArg(std::u16string_view text)
{
    FormatArg a;
    a.kind = Kind::String;
    // An empty view may carry a null pointer; the literal keeps `text` non-null, as Text() expects
    // of borrowed text.
    a.text = text.data() != nullptr ? text.data() : u"";
    a.textLength = text.size();
    return a;
}

CXString FormatArgs(const CXString& format, const FormatArg* args, std::size_t count)
{
    const std::u16string& f = format.Str();
    std::u16string out;
    out.reserve(f.size() + 16 * count);
    ArgReader reader(args, count);

    std::size_t i = 0;
    const std::size_t n = f.size();
    while (i < n) {
        const char16_t ch = f[i++];
        if (ch != u'%') {
            out.push_back(ch);
            continue;
        }
        if (i >= n) {
            Mismatch();  // a lone '%' at the end
        }
        // Only a directly doubled '%' is a literal one. "%5%" gets as far as the conversion switch
        // and is refused there.
        if (f[i] == u'%') {
            out.push_back(u'%');
            ++i;
            continue;
        }
        Spec s;
        // Flags may come in any order and may repeat. A leading 0 is taken here, so "%08x" gives
        // the zero flag and width 8, not width 08.
        for (; i < n; ++i) {
            const char16_t c = f[i];
            if (c == u'-') s.left = true;
            else if (c == u'+') s.plus = true;
            else if (c == u' ') s.space = true;
            else if (c == u'#') s.alt = true;
            else if (c == u'0') s.zero = true;
            else break;
        }
        if (i < n && f[i] == u'*') {
            ++i;
            s.width = ReadStarInt(reader);
            // As in C, a negative star width means left alignment: -6 acts like "%-6".
            if (s.width < 0) {
                s.left = true;
                s.width = -s.width;
            }
        } else {
            while (i < n && f[i] >= u'0' && f[i] <= u'9') {
                // The first digit replaces the unset -1, so "12" runs -1, 1, 12. Checking after
                // each digit refuses a written width above 4096 long before the int could
                // overflow.
                s.width = (s.width < 0 ? 0 : s.width) * 10 + (f[i++] - u'0');
                if (s.width > 4096) Mismatch();
            }
        }
        if (i < n && f[i] == u'.') {
            ++i;
            // A dot with no digits after it means precision 0, as in C.
            s.precision = 0;
            if (i < n && f[i] == u'*') {
                ++i;
                s.precision = ReadStarInt(reader);
                // A negative star precision counts as none given.
                if (s.precision < 0) s.precision = -1;
            } else {
                while (i < n && f[i] >= u'0' && f[i] <= u'9') {
                    s.precision = s.precision * 10 + (f[i++] - u'0');
                    if (s.precision > 4096) Mismatch();
                }
            }
        }
        // Length modifiers. Windows widths: l is 32-bit, ll / I64 / j / z / t are 64-bit.
        if (i < n && f[i] == u'h') {
            ++i;
            s.bits = 16;
            if (i < n && f[i] == u'h') {
                ++i;
                s.bits = 8;
            }
        } else if (i < n && f[i] == u'l') {
            ++i;
            if (i < n && f[i] == u'l') {
                ++i;
                s.bits = 64;
            }
        } else if (i + 2 < n && f[i] == u'I' && f[i + 1] == u'6' && f[i + 2] == u'4') {
            i += 3;
            s.bits = 64;
        } else if (i + 2 < n && f[i] == u'I' && f[i + 1] == u'3' && f[i + 2] == u'2') {
            i += 3;
        } else if (i < n && (f[i] == u'j' || f[i] == u'z' || f[i] == u't' || f[i] == u'I' || f[i] == u'q')) {
            ++i;
            s.bits = 64;
        } else if (i < n && f[i] == u'L') {
            // L changes nothing for floating-point values, as MakeArg has already stored them as
            // double.
            ++i;
        }
        // The format ended inside a conversion, as in "%5" or "%ll".
        if (i >= n) {
            Mismatch();
        }
        const char16_t conv = f[i++];
        switch (conv) {
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o':
            FormatInteger(out, s, static_cast<char>(conv), reader.Next());
            break;
        case u'c':
        case u'C': {
            const FormatArg& a = reader.Next();
            // An integer argument is cut to one UTF-16 unit. The view below points at this local,
            // which lives until the text is appended.
            char16_t c = 0;
            if (a.kind == Kind::Char) c = a.c;
            else if (a.kind == Kind::Signed) c = static_cast<char16_t>(a.i);
            else if (a.kind == Kind::Unsigned) c = static_cast<char16_t>(a.u);
            else Mismatch();
            AppendPadded(out, std::u16string_view(&c, 1), s);
            break;
        }
        case u's':
        case u'S': {
            const FormatArg& a = reader.Next();
            if (a.kind != Kind::String) {
                Mismatch();
            }
            std::u16string_view text = a.Text();
            // Precision cuts the text before the width pads it: "abcdef" under "%5.3s" becomes two
            // blanks and "abc".
            if (s.precision >= 0 && static_cast<std::size_t>(s.precision) < text.size()) {
                text = text.substr(0, static_cast<std::size_t>(s.precision));
            }
            AppendPadded(out, text, s);
            break;
        }
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
        case u'a':
        case u'A': {
            const FormatArg& a = reader.Next();
            if (a.kind != Kind::Double) {
                Mismatch();
            }
            AppendNarrow(out, NarrowSpec(s, "", static_cast<char>(conv)), a.d);
            break;
        }
        case u'p': {
            const FormatArg& a = reader.Next();
            if (a.kind != Kind::Pointer) {
                Mismatch();
            }
            // A pointer prints as 16 upper-case digits without a prefix, whatever the platform's
            // pointer size. Of the parsed fields only width and the left flag apply.
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%016llX",
                          static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(a.p)));
            const std::u16string text(buffer, buffer + 16);
            AppendPadded(out, text, s);
            break;
        }
        default:
            Mismatch();  // unknown conversion, and %n which is never honoured
        }
    }
    // Surplus arguments are a mismatch too, but this is known only once the whole format has been
    // read.
    if (!reader.AllUsed()) {
        Mismatch();
    }
    return CXString(std::move(out));
}

}  // namespace FormatDetail
}  // namespace TavikUtilities
