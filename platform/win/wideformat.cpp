#include "win/wideformat.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "win/unicodetext.h"

namespace {

enum class WideFormatLength { None, Short, Long, LongLong, Size, Int64 };

std::u16string WideFormatAscii(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// Pads a converted text to the field width.
std::u16string WideFormatPad(std::u16string text, const std::string& flags, int width)
{
    if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
        const std::size_t fill = static_cast<std::size_t>(width) - text.size();
        if (flags.find('-') != std::string::npos) {
            text.append(fill, u' ');
        } else {
            text.insert(0, fill, u' ');
        }
    }
    return text;
}

}  // namespace

std::u16string WideVFormat(const WCHAR* format, va_list args)
{
    std::u16string out;
    if (format == nullptr) {
        return out;
    }
    va_list list;
    va_copy(list, args);
    for (const WCHAR* p = format; *p != 0; ++p) {
        if (*p != u'%') {
            out.push_back(*p);
            continue;
        }
        const WCHAR* start = p++;
        if (*p == u'%') {
            out.push_back(u'%');
            continue;
        }
        std::string flags;
        while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') {
            flags.push_back(static_cast<char>(*p++));
        }
        int width = -1;
        if (*p == u'*') {
            width = va_arg(list, int);
            ++p;
        } else if (*p >= u'0' && *p <= u'9') {
            width = 0;
            while (*p >= u'0' && *p <= u'9' && width < 100000) {
                width = width * 10 + (*p++ - u'0');
            }
        }
        int precision = -1;
        if (*p == u'.') {
            ++p;
            precision = 0;
            if (*p == u'*') {
                precision = va_arg(list, int);
                ++p;
            } else {
                while (*p >= u'0' && *p <= u'9' && precision < 100000) {
                    precision = precision * 10 + (*p++ - u'0');
                }
            }
        }
        WideFormatLength length = WideFormatLength::None;
        if (*p == u'h') {
            length = WideFormatLength::Short;
            ++p;
        } else if (*p == u'l') {
            length = WideFormatLength::Long;
            if (*++p == u'l') {
                length = WideFormatLength::LongLong;
                ++p;
            }
        } else if (*p == u'z') {
            length = WideFormatLength::Size;
            ++p;
        } else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
            length = WideFormatLength::Int64;
            p += 3;
        }
        const WCHAR conversion = *p;
        std::string spec = "%" + flags;
        if (width >= 0) {
            spec += std::to_string(width);
        }
        if (precision >= 0) {
            spec += "." + std::to_string(precision);
        }
        char number[512];
        switch (conversion) {
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o': {
            const char c = static_cast<char>(conversion);
            const bool isSigned = c == 'd' || c == 'i';
            // Windows' long is 32 bits wide.
            if (length == WideFormatLength::LongLong || length == WideFormatLength::Int64) {
                if (isSigned) {
                    std::snprintf(number, sizeof number, (spec + "lld").c_str(), va_arg(list, long long));
                } else {
                    std::snprintf(number, sizeof number, (spec + "ll" + c).c_str(), va_arg(list, unsigned long long));
                }
            } else if (length == WideFormatLength::Size) {
                std::snprintf(number, sizeof number, (spec + "z" + c).c_str(), va_arg(list, std::size_t));
            } else {
                const int value = va_arg(list, int);
                if (isSigned) {
                    std::snprintf(number, sizeof number, (spec + "d").c_str(),
                                  length == WideFormatLength::Short ? static_cast<short>(value) : value);
                } else {
                    const unsigned bits = static_cast<unsigned>(value);
                    std::snprintf(number, sizeof number, (spec + c).c_str(),
                                  length == WideFormatLength::Short ? bits & 0xFFFFu : bits);
                }
            }
            out += WideFormatAscii(number);
            break;
        }
        case u'e':
        case u'E':
        case u'f':
        case u'g':
        case u'G':
            std::snprintf(number, sizeof number, (spec + static_cast<char>(conversion)).c_str(), va_arg(list, double));
            out += WideFormatAscii(number);
            break;
        case u'p':
            std::snprintf(number, sizeof number, "%p", va_arg(list, void*));
            out += WideFormatAscii(number);
            break;
        case u'c':
        case u'C': {
            const int value = va_arg(list, int);
            const bool narrow = conversion == u'C' || length == WideFormatLength::Short;
            std::u16string text(1, narrow ? static_cast<char16_t>(static_cast<unsigned char>(value))
                                          : static_cast<char16_t>(value));
            out += WideFormatPad(text, flags, width);
            break;
        }
        case u's':
        case u'S': {
            const bool narrow = (conversion == u'S' && length != WideFormatLength::Long) ||
                                (conversion == u's' && length == WideFormatLength::Short);
            std::u16string text;
            if (narrow) {
                const char* value = va_arg(list, const char*);
                text = value == nullptr ? u"(null)" : Utf8ToUtf16(value);
            } else {
                const WCHAR* value = va_arg(list, const WCHAR*);
                text = value == nullptr ? u"(null)" : std::u16string(value);
            }
            if (precision >= 0 && text.size() > static_cast<std::size_t>(precision)) {
                text.resize(static_cast<std::size_t>(precision));
            }
            out += WideFormatPad(text, flags, width);
            break;
        }
        default:
            out.append(start);
            va_end(list);
            return out;
        }
    }
    va_end(list);
    return out;
}
