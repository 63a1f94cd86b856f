// The byte form of attribute-byte lists, shared by the lists, the name-space
// documents and the persistent attributes. Little-endian throughout:
//
//   state     magic (4 ASCII bytes), u16 format version, body
//   list      u32 entry count, then each entry: id, value
//   id        u8 kind (2..8), then by kind: 2, 4, 6 i32; 3, 5 string;
//             7 i32 feature, i16 capability type; 8 string, i16 type
//   value     u8 kind (2..12), u8 flags (bit 0: specified; other bits 0),
//             then by kind: 2 id; 3 i32; 4 string; 5 u8 0 or 1; 6 i32, i32;
//             7 dimension, dimension; 8 dimension; 9 i32, i32, i16;
//             10 u32 size, bytes; 11 u8 kind of list, list; 12 i16 year,
//             u8 month, day, hour, minute, second, u16 millisecond
//   string    u32 count of UTF-16 code units, then the units
//   dimension u8 unit, i64 length in nanometres
//
// Reading checks every count and length against the bytes left, nesting
// against kMaxListDepth and every kind and flag against the table above;
// anything else throws ExceptionCorruptData naming the reading operation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/bytebuffer.h"

class AttributeBytesEncoder {
public:
    // A state's head: the magic and the format version.
    void WriteHeader(const char magic[4], std::uint16_t version);
    void WriteU8(std::uint8_t value);
    void WriteU16(std::uint16_t value);
    void WriteU32(std::uint32_t value);
    void WriteI32(std::int32_t value) { WriteU32(static_cast<std::uint32_t>(value)); }
    void WriteI64(std::int64_t value);
    // Sizes beyond 32 bits throw ExceptionInvalidArgument.
    void WriteSize(std::size_t size);
    void WriteBytes(const void* data, std::size_t size);
    void WriteString(const CXString& text);
    void WriteId(const AttributeBytesId& id);
    void WriteValue(const AttributeBytesValue& value);
    void WriteList(const AttributeBytesList& list);

    const std::string& GetBytes() const { return m_bytes; }
    ByteBuffer GetByteBuffer() const { return ByteBuffer(m_bytes.data(), m_bytes.size()); }

private:
    std::string m_bytes;
};

class AttributeBytesDecoder {
public:
    // Lists may hold lists this deep, the outermost list counting as 1.
    static constexpr int kMaxListDepth = 64;

    // method names the reading operation in the exceptions.
    AttributeBytesDecoder(const std::uint8_t* data, std::size_t size, const char* method);

    // Reads the magic and the version; a different magic or an unknown version throws.
    void ReadHeader(const char magic[4], std::uint16_t version);
    std::uint8_t ReadU8();
    std::uint16_t ReadU16();
    std::uint32_t ReadU32();
    std::int32_t ReadI32() { return static_cast<std::int32_t>(ReadU32()); }
    std::int64_t ReadI64();
    // A count of items each at least minItemSize bytes long that must fit in what is left.
    std::size_t ReadCount(std::size_t minItemSize);
    CXString ReadString();
    ByteBuffer ReadBlob();
    std::unique_ptr<AttributeBytesId> ReadId();
    std::unique_ptr<AttributeBytesValue> ReadValue(int depth);
    // depth is the list's own nesting level, 1 for a top-level list.
    AttributeBytesRawList ReadList(int depth);

    std::size_t GetRemaining() const { return m_size - m_position; }
    // Throws unless every byte has been read.
    void ExpectEnd();
    [[noreturn]] void Fail(const char* what) const;

private:
    void Need(std::size_t count);

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
    const char* m_method;
};

namespace AttributeBytesCodec {

// The key under which an indexed list files an id: its byte form.
std::string GetIdKey(const AttributeBytesId& id);

// The state of a list (magic "TVAB") and its reading; an empty buffer reads
// as an empty list.
ByteBuffer WriteListState(const AttributeBytesList& list);
AttributeBytesRawList ReadListState(const ByteBuffer& state, const char* method);

}  // namespace AttributeBytesCodec
