/*
 * Hashes a key unit by unit from a running value: "ab" gives 97 * 31 + 98 = 3105, whether told
 * whole or in parts.
 */
#include "utilities/dictionary/cxstringhashtraits.h"

static_assert(sizeof(std::size_t) == sizeof(std::uint64_t), "bucket hashes are 64-bit");

std::uint64_t CXStringHashTraits::Hash(const CXString& key)
{
    return HashOn(0, key.Str());
}

std::uint64_t CXStringHashTraits::HashOn(std::uint64_t hash, std::u16string_view units)
{
    for (const char16_t unit : units) {
        if (unit == 0) {
            break;
        }
        hash = hash * 31u + static_cast<std::uint64_t>(unit);
    }
    return hash;
}
