#include "deviceinterface/cacheblock.h"

#include "toolbelt/exceptions.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kCacheBlockSource = "deviceinterface/cacheblock";

}  // namespace

namespace CacheBlock {

void AppendNumber(ByteBuffer& block, std::uint32_t value)
{
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    block.Append(bytes, sizeof bytes);
}

void AppendText(ByteBuffer& block, const CXString& text)
{
    ByteBuffer(text).persistToByteStream(block);
}

std::uint32_t Reader::NextNumber()
{
    if (Remaining() < 4) {
        ThrowTavikException<ExceptionCorruptData>(kCacheBlockSource, __LINE__, "CacheBlock::Reader::NextNumber",
                                                  "no number at %zu of %zu", m_cursor, m_block.GetSize());
    }
    const std::uint8_t* at = m_block.GetData() + m_cursor;
    m_cursor += 4;
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

CXString Reader::NextText()
{
    ByteBuffer item;
    item.initializeFromByteStream(m_block, m_cursor);
    return item.getAsStringValue();
}

std::size_t Reader::NextCount(std::size_t recordBytes)
{
    const std::uint32_t count = NextNumber();
    if (count > Remaining() / recordBytes) {
        ThrowTavikException<ExceptionCorruptData>(kCacheBlockSource, __LINE__, "CacheBlock::Reader::NextCount",
                                                  "%u records in %zu bytes", count, Remaining());
    }
    return count;
}

}  // namespace CacheBlock
