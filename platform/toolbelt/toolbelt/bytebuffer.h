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

    // ExceptionIndexOutOfBounds past the end.
    std::uint8_t operator[](std::size_t index) const;
    std::uint8_t& operator[](std::size_t index);

    friend bool operator==(const ByteBuffer& a, const ByteBuffer& b) { return a.m_bytes == b.m_bytes; }
    friend bool operator!=(const ByteBuffer& a, const ByteBuffer& b) { return a.m_bytes != b.m_bytes; }

    // XML Schema hexBinary: two upper-case hex digits a byte.
    CXString ConvertByteBufferToHexBinaryString() const;
    // Accepts either letter case; false on odd length or a non-hex character, `out` unchanged.
    static bool ConvertHexBinaryStringToByteBuffer(const CXString& text, ByteBuffer& out);

private:
    void CheckIndex(std::size_t index) const;

    std::vector<std::uint8_t> m_bytes;
};
