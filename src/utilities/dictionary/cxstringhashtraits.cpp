#include "utilities/dictionary/cxstringhashtraits.h"

static_assert(sizeof(std::size_t) == sizeof(std::uint64_t), "bucket hashes are 64-bit");

std::uint64_t CXStringHashTraits::Hash(const CXString& key)
{
    std::uint64_t hash = 0;
    for (const char16_t* unit = key.GetString(); *unit != 0; ++unit) {
        hash = hash * 31u + static_cast<std::uint64_t>(*unit);
    }
    return hash;
}
