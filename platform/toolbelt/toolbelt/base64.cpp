#include "toolbelt/base64.h"

#include <cstdint>

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kBase64LineLength = 76;

// The characters of the encoding itself, line ends not counted.
std::int64_t Base64EncodedCharacters(std::int64_t bytes, std::uint32_t flags)
{
    if ((flags & TavikUtilities::kBase64FlagNoPad) != 0) {
        return bytes / 3 * 4 + (bytes % 3 == 0 ? 0 : bytes % 3 + 1);
    }
    return (bytes + 2) / 3 * 4;
}

std::int64_t Base64LineEnds(std::int64_t characters, std::uint32_t flags)
{
    if ((flags & TavikUtilities::kBase64FlagNoCrLf) != 0 || characters == 0) {
        return 0;
    }
    return 2 * ((characters - 1) / kBase64LineLength);
}

int Base64Sextet(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+')
        return 62;
    if (c == u'/')
        return 63;
    return -1;
}

bool IsBase64Blank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

}  // namespace

namespace TavikUtilities {

int Base64EncodeGetRequiredLength(int sourceLength, std::uint32_t flags)
{
    if (sourceLength < 0) {
        return 0;
    }
    const std::int64_t characters = Base64EncodedCharacters(sourceLength, flags);
    const std::int64_t total = characters + Base64LineEnds(characters, flags);
    return total > INT32_MAX ? INT32_MAX : static_cast<int>(total);
}

bool Base64Encode(const std::uint8_t* source, int sourceLength, char16_t* destination, int* destinationLength,
                  std::uint32_t flags)
{
    if (destinationLength == nullptr || sourceLength < 0 || (source == nullptr && sourceLength > 0)) {
        return false;
    }
    const std::int64_t characters = Base64EncodedCharacters(sourceLength, flags);
    const std::int64_t needed = characters + Base64LineEnds(characters, flags);
    if (needed > *destinationLength || (destination == nullptr && needed > 0)) {
        *destinationLength = 0;
        return false;
    }
    const bool pad = (flags & kBase64FlagNoPad) == 0;
    const bool lineEnds = (flags & kBase64FlagNoCrLf) == 0;
    int written = 0;
    int onLine = 0;
    auto put = [&](char16_t c) {
        if (lineEnds && onLine == kBase64LineLength) {
            destination[written++] = u'\r';
            destination[written++] = u'\n';
            onLine = 0;
        }
        destination[written++] = c;
        ++onLine;
    };
    for (int at = 0; at < sourceLength; at += 3) {
        const int left = sourceLength - at;
        const std::uint32_t group = std::uint32_t(source[at]) << 16 |
                                    (left > 1 ? std::uint32_t(source[at + 1]) << 8 : 0) |
                                    (left > 2 ? std::uint32_t(source[at + 2]) : 0);
        put(static_cast<char16_t>(kBase64Alphabet[(group >> 18) & 0x3F]));
        put(static_cast<char16_t>(kBase64Alphabet[(group >> 12) & 0x3F]));
        if (left > 1) {
            put(static_cast<char16_t>(kBase64Alphabet[(group >> 6) & 0x3F]));
        } else if (pad) {
            put(u'=');
        }
        if (left > 2) {
            put(static_cast<char16_t>(kBase64Alphabet[group & 0x3F]));
        } else if (pad) {
            put(u'=');
        }
    }
    *destinationLength = written;
    return true;
}

int Base64DecodeGetRequiredLength(int sourceLength)
{
    return sourceLength <= 0 ? 0 : static_cast<int>((static_cast<std::int64_t>(sourceLength) + 3) / 4 * 3);
}

bool Base64Decode(const char16_t* source, int sourceLength, std::uint8_t* destination, int* destinationLength)
{
    if (destinationLength == nullptr || sourceLength < 0 || (source == nullptr && sourceLength > 0)) {
        return false;
    }
    const int capacity = *destinationLength;
    int written = 0;
    std::uint32_t group = 0;
    int held = 0;
    bool fill = false;
    auto emit = [&](std::uint8_t byte) {
        if (written >= capacity || destination == nullptr) {
            return false;
        }
        destination[written++] = byte;
        return true;
    };
    for (int at = 0; at < sourceLength; ++at) {
        const char16_t c = source[at];
        if (IsBase64Blank(c)) {
            continue;
        }
        if (c == u'=') {
            // Fill ends a group of two or three characters.
            if (!fill && held < 2) {
                *destinationLength = written;
                return false;
            }
            fill = true;
            continue;
        }
        const int sextet = Base64Sextet(c);
        if (sextet < 0 || fill) {
            *destinationLength = written;
            return false;
        }
        group = group << 6 | static_cast<std::uint32_t>(sextet);
        if (++held == 4) {
            if (!emit(static_cast<std::uint8_t>(group >> 16)) || !emit(static_cast<std::uint8_t>(group >> 8)) ||
                !emit(static_cast<std::uint8_t>(group))) {
                *destinationLength = written;
                return false;
            }
            group = 0;
            held = 0;
        }
    }
    bool ok = held != 1;
    if (ok && held == 2) {
        ok = emit(static_cast<std::uint8_t>(group >> 4));
    } else if (ok && held == 3) {
        ok = emit(static_cast<std::uint8_t>(group >> 10)) && emit(static_cast<std::uint8_t>(group >> 2));
    }
    *destinationLength = written;
    return ok;
}

}  // namespace TavikUtilities
