// The utility library's compression of stored blocks: the original size
// (32-bit, little-endian) followed by the bytes deflated with zlib.
#pragma once

#include <cstddef>

#include "toolbelt/bytebuffer.h"

class CabCompressedBuffer {
public:
    // Blocks that uncompress to more than this are refused as damaged.
    static constexpr std::size_t kMaxUncompressedBytes = 16u * 1024u * 1024u;

    // level: zlib's 0 to 9, -1 its default. False (out empty) on failure.
    static bool CompressBuffer(const ByteBuffer& in, ByteBuffer& out, int level);
    // False (out empty) for a block this class did not write or that is damaged.
    static bool UncompressBuffer(const ByteBuffer& in, ByteBuffer& out);
};
