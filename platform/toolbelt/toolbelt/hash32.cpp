/*
 * Folds bytes into a running hash; GetHash32 only supplies the starting value, so hashing pieces
 * in order equals hashing them joined.
 */
#include "toolbelt/hash32.h"

std::uint32_t Hash32::GetHash32(const void* bytes, std::size_t length)
{
    return AddToHash32(2166136261u, bytes, length);
}

std::uint32_t Hash32::AddToHash32(std::uint32_t hash, const void* bytes, std::size_t length)
{
    const auto* at = static_cast<const std::uint8_t*>(bytes);
    if (at == nullptr) {
        return hash;
    }
    for (std::size_t i = 0; i < length; ++i) {
        hash ^= at[i];
        hash *= 16777619u;
    }
    return hash;
}
