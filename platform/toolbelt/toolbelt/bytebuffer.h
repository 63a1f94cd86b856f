// A growable run of bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolbelt/cxstring.h"

class ByteBuffer {
public:
    ByteBuffer() = default;
    // data may be null only when size is 0 (else ExceptionInvalidArgument).
    ByteBuffer(const void* data, std::size_t size);
    explicit ByteBuffer(std::size_t size);  // size zero bytes
    // The text's UTF-16 code units, little-endian, without a terminator.
    explicit ByteBuffer(const CXString& text);

    std::size_t GetSize() const { return m_bytes.size(); }
    const std::uint8_t* GetData() const { return m_bytes.data(); }
    std::uint8_t* GetData() { return m_bytes.data(); }
    // The byte count as a 32-bit number (saturating, so that a huge buffer never reads as empty).
    std::uint32_t getDword() const;
    // The bytes; null for an empty buffer.
    const std::uint8_t* getLpbyte() const { return m_bytes.empty() ? nullptr : m_bytes.data(); }

    // Keeps the leading bytes; new bytes are zero.
    void SetSize(std::size_t size) { m_bytes.resize(size); }
    // data may point into this buffer.
    void Append(const void* data, std::size_t size);
    void Append(const ByteBuffer& other) { Append(other.GetData(), other.GetSize()); }
    void Clear() { m_bytes.clear(); }
    // The library's names for the same: bytes appended, or the buffer made
    // to hold exactly these bytes (data may point into this buffer).
    void appendLpbyte(const std::uint8_t* data, std::uint32_t size) { Append(data, size); }
    void append(const ByteBuffer& other) { Append(other); }
    void setWithLpbyte(const std::uint8_t* data, std::uint32_t size);
    // The text as ASCII bytes: a character of ASCII as itself, any other
    // character (a surrogate pair counting as one) as '?'.
    void appendAscii(const CXString& text);

    // ExceptionIndexOutOfBounds past the end.
    std::uint8_t operator[](std::size_t index) const;
    std::uint8_t& operator[](std::size_t index);

    friend bool operator==(const ByteBuffer& a, const ByteBuffer& b) { return a.m_bytes == b.m_bytes; }
    friend bool operator!=(const ByteBuffer& a, const ByteBuffer& b) { return a.m_bytes != b.m_bytes; }

    // ---- Items ----
    // A run of items is what caches and persisted lists are made of: each
    // item is its byte count (32-bit, little-endian) followed by its bytes.

    // Four bytes, little-endian.
    static ByteBuffer createFromIntValue(std::int32_t value);
    // ExceptionCorruptData unless the buffer holds exactly four bytes.
    std::int32_t getAsIntValue() const;
    // The text of a buffer made from one; ExceptionCorruptData for an odd byte count.
    CXString getAsStringValue() const;
    // The bytes read as text of the ANSI code page (toolbelt/ansitext.h), one unit a byte.
    CXString getAsStringValueFromAnsiBuffer() const;
    // Appends this buffer to the stream as one item.
    void persistToByteStream(ByteBuffer& stream) const;
    // Replaces this buffer by the item at the cursor and moves the cursor
    // past it. An item that does not fit in what is left of the stream
    // throws ExceptionCorruptData and leaves buffer and cursor unchanged.
    void initializeFromByteStream(const ByteBuffer& stream, std::size_t& cursor);

    // XML Schema hexBinary: two upper-case hex digits a byte.
    CXString ConvertByteBufferToHexBinaryString() const;
    // Accepts either letter case; false on odd length or a non-hex character, `out` unchanged.
    static bool ConvertHexBinaryStringToByteBuffer(const CXString& text, ByteBuffer& out);

private:
    void CheckIndex(std::size_t index) const;

    std::vector<std::uint8_t> m_bytes;
};
