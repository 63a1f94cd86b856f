// The cache blocks of the device sources that keep counts and texts: 32-bit
// little-endian numbers and texts as persisted byte buffers (the text's
// UTF-16 bytes behind their length). A block that ends early or names more
// than it holds throws ExceptionCorruptData when it is read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"

namespace CacheBlock {

void AppendNumber(ByteBuffer& block, std::uint32_t value);
void AppendText(ByteBuffer& block, const CXString& text);

class Reader {
public:
    explicit Reader(const ByteBuffer& block) : m_block(block) {}

    std::uint32_t NextNumber();
    CXString NextText();
    // A count of records that each take at least recordBytes of what is left.
    std::size_t NextCount(std::size_t recordBytes);
    std::size_t Remaining() const { return m_block.GetSize() - m_cursor; }

private:
    const ByteBuffer& m_block;
    std::size_t m_cursor = 0;
};

}  // namespace CacheBlock
