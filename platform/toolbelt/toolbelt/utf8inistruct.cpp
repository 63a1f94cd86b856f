#include <cstring>
#include <string>
#include <vector>

#include "toolbelt/hexdigit.h"
#include "toolbelt/utf8ini.h"

BOOL UTF8Ini::GetPrivateProfileStructW(LPCWSTR section, LPCWSTR key, void* data, UINT size) const
{
    if (section == nullptr || key == nullptr || data == nullptr || size > 0x3FFFFFFEu) {
        return FALSE;
    }
    // Room for one more digit than a right value has, so that a longer value shows.
    const DWORD capacity = (size + 1) * 2 + 2;
    std::u16string text(capacity, u'\0');
    const DWORD length = CustomGetPrivateProfileString(section, key, u"", text.data(), capacity);
    if (length != (size + 1) * 2) {
        return FALSE;
    }
    std::vector<std::uint8_t> bytes(size + 1);
    for (UINT i = 0; i <= size; ++i) {
        const int high = TavikUtilities::HexDigitValue(text[2 * i]);
        const int low = TavikUtilities::HexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return FALSE;
        }
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    std::uint8_t sum = 0;
    for (UINT i = 0; i < size; ++i) {
        sum = static_cast<std::uint8_t>(sum + bytes[i]);
    }
    if (sum != bytes[size]) {
        return FALSE;
    }
    std::memcpy(data, bytes.data(), size);
    return TRUE;
}

BOOL UTF8Ini::WritePrivateProfileStructW(LPCWSTR section, LPCWSTR key, const void* data, UINT size) const
{
    if (section == nullptr || key == nullptr || (data == nullptr && size > 0)) {
        return FALSE;
    }
    static const char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string text;
    text.reserve((static_cast<std::size_t>(size) + 1) * 2);
    std::uint8_t sum = 0;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (UINT i = 0; i < size; ++i) {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0xF]);
        sum = static_cast<std::uint8_t>(sum + bytes[i]);
    }
    text.push_back(kDigits[sum >> 4]);
    text.push_back(kDigits[sum & 0xF]);
    return CustomWritePrivateProfileString(section, key, text.c_str());
}
