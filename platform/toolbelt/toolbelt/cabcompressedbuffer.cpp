#include "toolbelt/cabcompressedbuffer.h"

#include <zlib.h>

#include <cstdint>

namespace {

constexpr std::size_t kCabSizeFieldBytes = 4;

}  // namespace

bool CabCompressedBuffer::CompressBuffer(const ByteBuffer& in, ByteBuffer& out, int level)
{
    out.Clear();
    if (in.GetSize() > kMaxUncompressedBytes) {
        return false;
    }
    uLongf packed = compressBound(static_cast<uLong>(in.GetSize()));
    ByteBuffer result(kCabSizeFieldBytes + packed);
    const auto size = static_cast<std::uint32_t>(in.GetSize());
    for (std::size_t i = 0; i < kCabSizeFieldBytes; ++i) {
        result[i] = static_cast<std::uint8_t>(size >> (8 * i));
    }
    const Bytef* source = in.GetSize() == 0 ? reinterpret_cast<const Bytef*>("") : in.GetData();
    if (compress2(result.GetData() + kCabSizeFieldBytes, &packed, source, static_cast<uLong>(in.GetSize()), level) !=
        Z_OK) {
        return false;
    }
    result.SetSize(kCabSizeFieldBytes + packed);
    out = result;
    return true;
}

bool CabCompressedBuffer::UncompressBuffer(const ByteBuffer& in, ByteBuffer& out)
{
    out.Clear();
    if (in.GetSize() < kCabSizeFieldBytes) {
        return false;
    }
    std::uint32_t size = 0;
    for (std::size_t i = 0; i < kCabSizeFieldBytes; ++i) {
        size |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    }
    if (size > kMaxUncompressedBytes) {
        return false;
    }
    ByteBuffer result(static_cast<std::size_t>(size) + 1);  // never zero bytes for zlib
    uLongf unpacked = size;
    if (uncompress(result.GetData(), &unpacked, in.GetData() + kCabSizeFieldBytes,
                   static_cast<uLong>(in.GetSize() - kCabSizeFieldBytes)) != Z_OK ||
        unpacked != size) {
        return false;
    }
    result.SetSize(size);
    out = result;
    return true;
}
