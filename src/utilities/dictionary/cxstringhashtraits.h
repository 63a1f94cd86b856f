// Hashing and equality of CXString keys for the dictionary indexes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "toolbelt/cxstring.h"

class CXStringHashTraits {
public:
    // hash = hash * 31 + code unit over the UTF-16 code units up to the first
    // zero, wrapping in unsigned 64-bit arithmetic.
    static std::uint64_t Hash(const CXString& key);

    std::size_t operator()(const CXString& key) const { return static_cast<std::size_t>(Hash(key)); }

    // Equal only when Compare gives 0 both ways round.
    bool operator()(const CXString& a, const CXString& b) const { return a.Compare(b) == 0 && b.Compare(a) == 0; }
};
