#include "toolbelt/bytebuffer.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "toolbelt/ansitext.h"
#include "toolbelt/hexdigit.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kByteBufferSource = "toolbelt/bytebuffer";

}  // namespace

ByteBuffer::ByteBuffer(const void* data, std::size_t size) { Append(data, size); }

ByteBuffer::ByteBuffer(std::size_t size) : m_bytes(size) {}

ByteBuffer::ByteBuffer(const CXString& text)
{
    m_bytes.reserve(text.Str().size() * 2);
    for (const char16_t unit : text.Str()) {
        m_bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        m_bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
}

void ByteBuffer::appendAscii(const CXString& text)
{
    const std::u16string& units = text.Str();
    m_bytes.reserve(m_bytes.size() + units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            m_bytes.push_back(static_cast<std::uint8_t>(unit));
            continue;
        }
        m_bytes.push_back('?');
        // A high surrogate followed by a low one is one character.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            ++i;
        }
    }
}

ByteBuffer ByteBuffer::createFromIntValue(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                   static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    return ByteBuffer(bytes, sizeof bytes);
}

std::int32_t ByteBuffer::getAsIntValue() const
{
    if (m_bytes.size() != 4) {
        ThrowTavikException<ExceptionCorruptData>(kByteBufferSource, __LINE__, "ByteBuffer::getAsIntValue",
                                                  "%zu bytes, not 4", m_bytes.size());
    }
    const std::uint32_t bits = std::uint32_t(m_bytes[0]) | std::uint32_t(m_bytes[1]) << 8 |
                               std::uint32_t(m_bytes[2]) << 16 | std::uint32_t(m_bytes[3]) << 24;
    return static_cast<std::int32_t>(bits);
}

CXString ByteBuffer::getAsStringValue() const
{
    if (m_bytes.size() % 2 != 0) {
        ThrowTavikException<ExceptionCorruptData>(kByteBufferSource, __LINE__, "ByteBuffer::getAsStringValue",
                                                  "odd byte count %zu", m_bytes.size());
    }
    std::u16string text;
    text.reserve(m_bytes.size() / 2);
    for (std::size_t i = 0; i < m_bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(m_bytes[i] | m_bytes[i + 1] << 8));
    }
    return CXString(std::move(text));
}

CXString ByteBuffer::getAsStringValueFromAnsiBuffer() const
{
    return TavikUtilities::ConvertFromAnsi(
        std::string_view(reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size()));
}

void ByteBuffer::persistToByteStream(ByteBuffer& stream) const
{
    if (m_bytes.size() > UINT32_MAX) {
        ThrowTavikException<ExceptionInvalidArgument>(kByteBufferSource, __LINE__, "ByteBuffer::persistToByteStream",
                                                      "item of %zu bytes", m_bytes.size());
    }
    // Copied first: this buffer may be the stream itself.
    const ByteBuffer item(*this);
    stream.Append(createFromIntValue(static_cast<std::int32_t>(item.m_bytes.size())));
    stream.Append(item);
}

void ByteBuffer::initializeFromByteStream(const ByteBuffer& stream, std::size_t& cursor)
{
    const std::size_t size = stream.GetSize();
    if (cursor > size || size - cursor < 4) {
        ThrowTavikException<ExceptionCorruptData>(kByteBufferSource, __LINE__, "ByteBuffer::initializeFromByteStream",
                                                  "no item length at %zu of %zu", cursor, size);
    }
    const std::uint8_t* at = stream.GetData() + cursor;
    const std::size_t length = std::size_t(at[0]) | std::size_t(at[1]) << 8 | std::size_t(at[2]) << 16 |
                               std::size_t(at[3]) << 24;
    if (length > size - cursor - 4) {
        ThrowTavikException<ExceptionCorruptData>(kByteBufferSource, __LINE__, "ByteBuffer::initializeFromByteStream",
                                                  "item of %zu bytes at %zu of %zu", length, cursor, size);
    }
    // Built aside first: the stream may be this buffer.
    std::vector<std::uint8_t> item(at + 4, at + 4 + length);
    m_bytes = std::move(item);
    cursor += 4 + length;
}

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
        const int high = TavikUtilities::HexDigitValue(s[i]);
        const int low = TavikUtilities::HexDigitValue(s[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    out.m_bytes = std::move(bytes);
    return true;
}

void ByteBuffer::setWithLpbyte(const std::uint8_t* data, std::uint32_t size)
{
    ByteBuffer copy(data, size);
    m_bytes.swap(copy.m_bytes);
}
