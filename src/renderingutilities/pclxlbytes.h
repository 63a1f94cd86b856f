// Raw little-endian values appended to a ByteBuffer, the bottom layer of the
// PCL XL emitter.
#pragma once

#include <cstdint>
#include <cstring>

#include "toolbelt/bytebuffer.h"

namespace PclXlBytes {

inline void PutByte(ByteBuffer& out, std::uint32_t value)
{
    const auto byte = static_cast<std::uint8_t>(value);
    out.Append(&byte, 1);
}

inline void PutUint16(ByteBuffer& out, std::uint32_t value)
{
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    out.Append(bytes, sizeof bytes);
}

inline void PutUint32(ByteBuffer& out, std::uint32_t value)
{
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    out.Append(bytes, sizeof bytes);
}

// IEEE 754 single precision, low byte first.
inline void PutReal32(ByteBuffer& out, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutUint32(out, bits);
}

}  // namespace PclXlBytes
