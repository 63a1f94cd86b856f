// The one 32-bit hash of every module: FNV-1a over the bytes (offset basis
// 2166136261, prime 16777619). Whatever two modules compare by hash, both
// computed here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "toolbelt/bytebuffer.h"

class Hash32 {
public:
    // Null bytes count as none (the offset basis).
    static std::uint32_t GetHash32(const void* bytes, std::size_t length);
    static std::uint32_t GetHash32(const ByteBuffer& bytes) { return GetHash32(bytes.GetData(), bytes.GetSize()); }
    // The same hash carried on from a hash so far (or any seed) over more
    // bytes; null bytes add nothing.
    static std::uint32_t AddToHash32(std::uint32_t hash, const void* bytes, std::size_t length);
};
