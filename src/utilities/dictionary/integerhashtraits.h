// Hashing and equality of integer and enumerator keys for the dictionary indexes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

template <class K>
    requires std::is_integral_v<K> || std::is_enum_v<K>
class IntegerHashTraits {
public:
    // Enumerators are dense small numbers; the mix spreads them over all bits.
    std::size_t operator()(K key) const
    {
        std::uint64_t x = static_cast<std::uint64_t>(ToInteger(key));
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ull;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebull;
        x ^= x >> 31;
        return static_cast<std::size_t>(x);
    }

    bool operator()(K a, K b) const { return a == b; }

private:
    static auto ToInteger(K key)
    {
        if constexpr (std::is_enum_v<K>) {
            return static_cast<std::underlying_type_t<K>>(key);
        } else {
            return key;
        }
    }
};
