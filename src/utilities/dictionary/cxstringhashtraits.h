// Hashing and equality of CXString keys for the dictionary indexes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "toolbelt/cxstring.h"

class CXStringHashTraits {
public:
    // hash = hash * 31 + code unit over the UTF-16 code units up to the first
    // zero, wrapping in unsigned 64-bit arithmetic.
    static std::uint64_t Hash(const CXString& key);
    // Carries `hash` on over the units up to the first zero, so that a key
    // told in parts hashes as a whole: Hash(key) is HashOn(0, key's units).
    static std::uint64_t HashOn(std::uint64_t hash, std::u16string_view units);

    std::size_t operator()(const CXString& key) const { return static_cast<std::size_t>(Hash(key)); }

    // Equal only when Compare gives 0 both ways round, which is when both
    // hold the same code units: told by their count and their bytes.
    bool operator()(const CXString& a, const CXString& b) const
    {
        const std::u16string& first = a.Str();
        const std::u16string& second = b.Str();
        return first.size() == second.size() &&
               std::memcmp(first.data(), second.data(), first.size() * sizeof(char16_t)) == 0;
    }
};
