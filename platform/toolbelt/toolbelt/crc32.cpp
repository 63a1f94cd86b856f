#include "toolbelt/crc32.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

std::uint32_t Crc32::GetCrc(const void* bytes, std::size_t length, std::uint32_t seed)
{
    uLong crc = seed;
    const auto* at = static_cast<const Bytef*>(bytes);
    if (at == nullptr) {
        return seed;
    }
    // zlib takes at most uInt bytes a call.
    while (length > 0) {
        const std::size_t piece = std::min<std::size_t>(length, std::numeric_limits<uInt>::max());
        crc = ::crc32(crc, at, static_cast<uInt>(piece));
        at += piece;
        length -= piece;
    }
    return static_cast<std::uint32_t>(crc);
}
