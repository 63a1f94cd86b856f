#include "toolbelt/bytebuffer.h"

#include <cstdint>
#include <cstring>
#include <functional>

#include "toolbelt/throwexception.h"

namespace {

const char* const kByteBufferSource = "toolbelt/bytebuffer";

int HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

}  // namespace

ByteBuffer::ByteBuffer(const void* data, std::size_t size) { Append(data, size); }

ByteBuffer::ByteBuffer(std::size_t size) : m_bytes(size) {}

void ByteBuffer::Append(const void* data, std::size_t size)
{
    if (size == 0) {
        return;
    }
    if (data == nullptr) {
        ThrowTavikException<ExceptionInvalidArgument>(kByteBufferSource, __LINE__, "ByteBuffer::Append", "null data");
    }
    // Growing may move our storage, so a source inside it is kept as an offset.
    const auto* source = static_cast<const std::uint8_t*>(data);
    const std::uint8_t* begin = m_bytes.data();
    const std::size_t oldSize = m_bytes.size();
    const bool inside = std::greater_equal<>()(source, begin) && std::less<>()(source, begin + oldSize);
    const std::size_t offset = inside ? static_cast<std::size_t>(source - begin) : 0;
    m_bytes.resize(oldSize + size);
    std::memmove(m_bytes.data() + oldSize, inside ? m_bytes.data() + offset : source, size);
}

std::uint32_t ByteBuffer::getDword() const
{
    return m_bytes.size() > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(m_bytes.size());
}

void ByteBuffer::CheckIndex(std::size_t index) const
{
    if (index >= m_bytes.size()) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kByteBufferSource, __LINE__, "ByteBuffer::operator[]",
                                                       "index %zu, size %zu", index, m_bytes.size());
    }
}

std::uint8_t ByteBuffer::operator[](std::size_t index) const
{
    CheckIndex(index);
    return m_bytes[index];
}

std::uint8_t& ByteBuffer::operator[](std::size_t index)
{
    CheckIndex(index);
    return m_bytes[index];
}

CXString ByteBuffer::ConvertByteBufferToHexBinaryString() const
{
    static const char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string text;
    text.reserve(m_bytes.size() * 2);
    for (const std::uint8_t b : m_bytes) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0F]);
    }
    return CXString(std::move(text));
}

bool ByteBuffer::ConvertHexBinaryStringToByteBuffer(const CXString& text, ByteBuffer& out)
{
    const std::u16string& s = text.Str();
    if (s.size() % 2 != 0) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(s.size() / 2);
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const int high = HexValue(s[i]);
        const int low = HexValue(s[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    out.m_bytes = std::move(bytes);
    return true;
}
