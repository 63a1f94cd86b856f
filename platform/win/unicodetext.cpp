#include "win/unicodetext.h"

#include <cstdint>
#include <cstring>

namespace {

// The length of the text's leading run of ASCII bytes, eight at a time.
std::size_t AsciiPrefixLength(std::string_view in)
{
    std::size_t i = 0;
    for (; i + 8 <= in.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, in.data() + i, sizeof word);
        if ((word & 0x8080808080808080ull) != 0) {
            break;
        }
    }
    while (i < in.size() && static_cast<unsigned char>(in[i]) < 0x80) {
        ++i;
    }
    return i;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view in)
{
    // Never more code units than bytes: sized once, written in place and
    // cut to length at the end. Most texts are ASCII keywords: their leading
    // ASCII run is widened in one loop without decoding (which the compiler
    // vectorises), the rest byte by byte.
    std::u16string out(in.size(), u'\0');
    char16_t* const begin = out.data();
    const std::size_t ascii = AsciiPrefixLength(in);
    for (std::size_t k = 0; k < ascii; ++k) {
        begin[k] = static_cast<unsigned char>(in[k]);
    }
    if (ascii == in.size()) {
        return out;
    }
    char16_t* next = begin + ascii;
    std::size_t i = ascii;
    while (i < in.size()) {
        const auto b0 = static_cast<unsigned char>(in[i]);
        if (b0 < 0x80) {
            *next++ = static_cast<char16_t>(b0);
            ++i;
            continue;
        }
        char32_t cp = 0;
        std::size_t extra = 0;
        if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1F;
            extra = 1;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0F;
            extra = 2;
        } else if ((b0 & 0xF8) == 0xF0) {
            cp = b0 & 0x07;
            extra = 3;
        } else {
            *next++ = u'\uFFFD';
            ++i;
            continue;
        }
        bool ok = i + extra < in.size();
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(in[i + k]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
            } else {
                cp = (cp << 6) | (b & 0x3F);
            }
        }
        const bool overlong = (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            *next++ = u'\uFFFD';
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *next++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *next++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *next++ = static_cast<char16_t>(cp);
        }
        i += extra + 1;
    }
    out.resize(static_cast<std::size_t>(next - begin));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view in)
{
    // Sized once from the exact length and written in place, with plain
    // ASCII copied without encoding. A lone surrogate becomes U+FFFD.
    const auto pairAt = [&](std::size_t i) {
        return in[i] >= 0xD800 && in[i] <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF;
    };
    std::size_t length = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            length += 1;
        } else if (c < 0x800) {
            length += 2;
        } else if (pairAt(i)) {
            length += 4;
            ++i;
        } else {
            length += 3;
        }
    }
    std::string out(length, '\0');
    char* next = out.data();
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (c < 0x80) {
            *next++ = static_cast<char>(c);
            continue;
        }
        if (pairAt(i)) {
            c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x800) {
            *next++ = static_cast<char>(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *next++ = static_cast<char>(0xE0 | (c >> 12));
            *next++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        } else {
            *next++ = static_cast<char>(0xF0 | (c >> 18));
            *next++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *next++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        *next++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}
