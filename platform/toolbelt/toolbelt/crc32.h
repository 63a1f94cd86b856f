// The one 32-bit CRC of every module: the standard CRC-32 (zlib's, the one
// of PNG and ZIP), with the seed as the initial value, so that a CRC can be
// continued over a further piece of bytes.
#pragma once

#include <cstddef>
#include <cstdint>

class Crc32 {
public:
    // Null bytes count as none.
    static std::uint32_t GetCrc(const void* bytes, std::size_t length, std::uint32_t seed = 0);
};
