/*
 * Makes random GUIDs and formats them as text. Both work on the GUID's fields rather than its raw
 * bytes where digit positions matter, so the version digit set in one appears first in the third
 * group written by the other.
 */
#include "win/combaseapi.h"

#include <cstring>
#include <string>

#include "win/cryptoentries.h"

HRESULT CoCreateGuid(GUID* guid)
{
    if (guid == nullptr) {
        return E_POINTER;
    }
    unsigned char bytes[sizeof(GUID)];
    // Load must succeed before RAND_bytes may be called; the || keeps that order.
    if (std::string why; !libcrypto::Load(why) || libcrypto::RAND_bytes(bytes, sizeof bytes) != 1) {
        std::memset(guid, 0, sizeof(GUID));
        return E_FAIL;
    }
    std::memcpy(guid, bytes, sizeof(GUID));
    // For example 0xABCD becomes 0x4BCD, and below 0xFF becomes 0xBF.
    guid->Data3 = static_cast<std::uint16_t>((guid->Data3 & 0x0FFF) | 0x4000);
    guid->Data4[0] = static_cast<std::uint8_t>((guid->Data4[0] & 0x3F) | 0x80);
    return S_OK;
}

int StringFromGUID2(const GUID& guid, LPWSTR buffer, int size)
{
    // 32 digits, four hyphens and two braces.
    constexpr int kCharacters = 38;
    if (buffer == nullptr || size < kCharacters + 1) {
        return 0;
    }
    static const char digits[] = "0123456789ABCDEF";
    int at = 0;
    // Writes the highest digit first: 0x1A2B with count 4 shifts by 12, 8, 4 and 0.
    const auto put = [&](std::uint64_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            buffer[at++] = static_cast<WCHAR>(digits[(value >> (4 * i)) & 15]);
        }
    };
    buffer[at++] = u'{';
    put(guid.Data1, 8);
    buffer[at++] = u'-';
    put(guid.Data2, 4);
    buffer[at++] = u'-';
    put(guid.Data3, 4);
    buffer[at++] = u'-';
    put(guid.Data4[0], 2);
    put(guid.Data4[1], 2);
    buffer[at++] = u'-';
    for (int i = 2; i < 8; ++i) {
        put(guid.Data4[i], 2);
    }
    buffer[at++] = u'}';
    buffer[at++] = u'\0';
    return at;
}
