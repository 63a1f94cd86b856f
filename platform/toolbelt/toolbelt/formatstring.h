// The one printf-style formatter of the code base. It is type-safe: every
// conversion is checked against the argument actually passed, and a format
// that does not match its arguments throws ExceptionInvalidFormatArguments
// instead of reading garbage. "%ld" and "%lx" are 32-bit, as on Windows;
// "%lld" and "%I64d" are 64-bit. "%n" is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "toolbelt/cxstring.h"

namespace TavikUtilities {
namespace FormatDetail {

struct FormatArg {
    enum class Kind { None, Signed, Unsigned, Double, String, Char, Pointer };
    Kind kind = Kind::None;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0.0;
    const void* p = nullptr;
    char16_t c = 0;
    const char16_t* text = nullptr;  // borrowed text, or null when `owned` holds it
    std::size_t textLength = 0;
    std::u16string owned;

    std::u16string_view Text() const
    {
        return text != nullptr ? std::u16string_view(text, textLength) : std::u16string_view(owned);
    }
};

FormatArg MakeStringArg(const char* utf8);
FormatArg MakeStringArg(std::string_view utf8);
FormatArg MakeStringArg(const char16_t* text);
FormatArg MakeStringArg(std::u16string_view text);

template <class T>
FormatArg MakeArg(const T& value)
{
    using D = std::decay_t<T>;
    FormatArg a;
    if constexpr (std::is_same_v<D, bool>) {
        a.kind = FormatArg::Kind::Signed;
        a.i = value ? 1 : 0;
    } else if constexpr (std::is_same_v<D, char16_t>) {
        a.kind = FormatArg::Kind::Char;
        a.c = value;
    } else if constexpr (std::is_enum_v<D>) {
        return MakeArg(static_cast<std::underlying_type_t<D>>(value));
    } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
        a.kind = FormatArg::Kind::Signed;
        a.i = static_cast<std::int64_t>(value);
    } else if constexpr (std::is_integral_v<D>) {
        a.kind = FormatArg::Kind::Unsigned;
        a.u = static_cast<std::uint64_t>(value);
    } else if constexpr (std::is_floating_point_v<D>) {
        a.kind = FormatArg::Kind::Double;
        a.d = static_cast<double>(value);
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        return MakeStringArg(static_cast<const char*>(value));
    } else if constexpr (std::is_same_v<D, const char16_t*> || std::is_same_v<D, char16_t*>) {
        return MakeStringArg(static_cast<const char16_t*>(value));
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        return MakeStringArg(std::string_view(value));
    } else if constexpr (std::is_same_v<D, std::u16string> || std::is_same_v<D, std::u16string_view>) {
        return MakeStringArg(std::u16string_view(value));
    } else if constexpr (std::is_same_v<D, CXString>) {
        return MakeStringArg(std::u16string_view(value.Str()));
    } else if constexpr (std::is_pointer_v<D> || std::is_null_pointer_v<D>) {
        a.kind = FormatArg::Kind::Pointer;
        a.p = static_cast<const void*>(value);
    } else {
        static_assert(sizeof(D) == 0, "type cannot be formatted");
    }
    return a;
}

CXString FormatArgs(const CXString& format, const FormatArg* args, std::size_t count);

}  // namespace FormatDetail

// printf-style formatting; throws ExceptionInvalidFormatArguments on a mismatch.
template <class... Args>
CXString formatString(const CXString& format, const Args&... args)
{
    const FormatDetail::FormatArg list[] = {FormatDetail::MakeArg(args)..., FormatDetail::FormatArg{}};
    return FormatDetail::FormatArgs(format, list, sizeof...(Args));
}

// The formatter used for exception messages; it throws like formatString, and
// the throwing helper turns that into its fixed fallback text.
template <class... Args>
CXString SafeFormatString(const CXString& format, const Args&... args)
{
    return formatString(format, args...);
}

}  // namespace TavikUtilities

template <class... Args>
void CXString::Format(const CXString& format, const Args&... args)
{
    *this = TavikUtilities::formatString(format, args...);
}
