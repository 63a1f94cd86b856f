// A reader of PCL XL's binary binding with the low byte first, for the
// emitter's tests: it turns a stream into whole operators, each with its
// attributes (id and typed value) and the embedded data that followed it.
// It knows the binding's syntax, not the operators' meaning: any tag from
// 0x41 to 0xBF is an operator. A PJL prelude and the binding's header line
// (")") are passed over; a UEL (ESC) ends the stream.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "toolbelt/bytebuffer.h"

namespace pclxlreader {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(const ByteBuffer& buffer)
{
    return Bytes(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

enum class Shape { kSingle, kArray, kPair, kBox };

// One data value: its tag and its elements as numbers (reals as read).
struct Value {
    std::uint8_t tag = 0;
    Shape shape = Shape::kSingle;
    int type = 0;  // 0 ubyte, 1 uint16, 2 uint32, 3 sint16, 4 sint32, 5 real32
    std::uint8_t countTag = 0;  // arrays: the tag the count was written with
    std::vector<double> numbers;

    // A ubyte array's elements as bytes (names, text).
    std::string Text() const
    {
        std::string text;
        for (const double n : numbers) {
            text.push_back(static_cast<char>(static_cast<std::uint8_t>(n)));
        }
        return text;
    }
};

struct Attribute {
    std::uint16_t id = 0;
    Value value;
};

struct Operator {
    std::uint8_t tag = 0;
    std::size_t offset = 0;  // of the operator's tag byte
    std::vector<Attribute> attributes;
    std::optional<Bytes> data;  // embedded data after the operator
    std::uint8_t dataTag = 0;   // 0xFA or 0xFB

    const Attribute* Find(std::uint16_t id) const
    {
        for (const Attribute& attribute : attributes) {
            if (attribute.id == id) {
                return &attribute;
            }
        }
        return nullptr;
    }
    // The attribute's first number; fails the caller's expectation when it is absent.
    double Number(std::uint16_t id, std::size_t index = 0) const
    {
        const Attribute* attribute = Find(id);
        return attribute != nullptr && index < attribute->value.numbers.size() ? attribute->value.numbers[index]
                                                                              : -1e300;
    }
};

struct Stream {
    bool ok = false;
    std::string error;  // with the offset where reading stopped
    std::vector<Operator> operators;
    std::size_t bodyStart = 0;  // where the binary binding starts
    std::size_t bodyEnd = 0;    // where it ended (the end, or a UEL)
};

namespace detail {

constexpr int kElementSize[6] = {1, 2, 4, 2, 4, 4};

class Cursor {
public:
    Cursor(const Bytes& bytes, std::size_t at) : m_bytes(bytes), m_at(at) {}

    bool Has(std::size_t count) const { return m_bytes.size() - m_at >= count; }
    std::size_t At() const { return m_at; }
    std::uint8_t Byte() { return m_bytes[m_at++]; }
    std::uint32_t Unsigned(int size)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) {
            value |= std::uint32_t(m_bytes[m_at++]) << (8 * i);
        }
        return value;
    }
    double Element(int type)
    {
        const std::uint32_t raw = Unsigned(kElementSize[type]);
        switch (type) {
        case 3:
            return static_cast<std::int16_t>(raw);
        case 4:
            return static_cast<std::int32_t>(raw);
        case 5: {
            float real = 0;
            std::memcpy(&real, &raw, sizeof real);
            return real;
        }
        default:
            return raw;
        }
    }
    void Skip(std::size_t count) { m_at += count; }

private:
    const Bytes& m_bytes;
    std::size_t m_at;
};

inline bool IsWhiteSpace(std::uint8_t b)
{
    return b == 0x00 || (b >= 0x09 && b <= 0x0D) || b == 0x20;
}

// Where the binary binding starts: after a PJL prelude and the ")" header
// line when there are any.
inline std::optional<std::size_t> BodyStart(const Bytes& bytes, std::string& error)
{
    static const char kUel[] = "\x1b%-12345X";
    std::size_t at = 0;
    const bool prelude = bytes.size() >= 9 && std::memcmp(bytes.data(), kUel, 9) == 0;
    if (prelude) {
        at = 9;
    }
    if (!prelude && (bytes.empty() || bytes[0] != ')')) {
        return 0;
    }
    while (at < bytes.size()) {
        const std::uint8_t first = bytes[at];
        std::size_t end = at;
        while (end < bytes.size() && bytes[end] != '\n') {
            ++end;
        }
        if (first == '(' || first == '`') {
            error = "not the low-byte-first binary binding";
            return std::nullopt;
        }
        at = end + 1;
        if (first == ')') {
            return at;
        }
    }
    error = "no binding header line after the prelude";
    return std::nullopt;
}

}  // namespace detail

inline Stream Read(const Bytes& bytes)
{
    Stream stream;
    const std::optional<std::size_t> start = detail::BodyStart(bytes, stream.error);
    if (!start) {
        return stream;
    }
    stream.bodyStart = *start;
    detail::Cursor in(bytes, *start);
    std::vector<Value> pending;
    std::vector<Attribute> attributes;
    auto fail = [&](const std::string& what) {
        stream.error = what + " at offset " + std::to_string(in.At());
        return stream;
    };
    while (in.Has(1)) {
        const std::size_t offset = in.At();
        const std::uint8_t tag = in.Byte();
        if (detail::IsWhiteSpace(tag)) {
            continue;
        }
        if (tag == 0x1B) {
            stream.bodyEnd = offset;
            break;
        }
        const bool single = tag >= 0xC0 && tag <= 0xC5;
        const bool array = tag >= 0xC8 && tag <= 0xCD;
        const bool pair = tag >= 0xD0 && tag <= 0xD5;
        const bool box = tag >= 0xE0 && tag <= 0xE5;
        if (single || array || pair || box) {
            Value value;
            value.tag = tag;
            value.type = tag & 0x07;
            std::size_t count = 1;
            if (array) {
                value.shape = Shape::kArray;
                value.type = tag - 0xC8;
                if (!in.Has(1)) {
                    return fail("array without a count");
                }
                value.countTag = in.Byte();
                if ((value.countTag != 0xC0 && value.countTag != 0xC1) || !in.Has(value.countTag == 0xC0 ? 1 : 2)) {
                    return fail("array count not a ubyte or uint16 value");
                }
                count = in.Unsigned(value.countTag == 0xC0 ? 1 : 2);
            } else if (pair) {
                value.shape = Shape::kPair;
                count = 2;
            } else if (box) {
                value.shape = Shape::kBox;
                count = 4;
            }
            if (!in.Has(count * detail::kElementSize[value.type])) {
                return fail("value cut short");
            }
            for (std::size_t i = 0; i < count; ++i) {
                value.numbers.push_back(in.Element(value.type));
            }
            pending.push_back(std::move(value));
            continue;
        }
        if (tag == 0xF8 || tag == 0xF9) {
            if (!in.Has(tag == 0xF8 ? 1 : 2)) {
                return fail("attribute id cut short");
            }
            Attribute attribute;
            attribute.id = static_cast<std::uint16_t>(in.Unsigned(tag == 0xF8 ? 1 : 2));
            if (pending.size() != 1) {
                return fail("attribute " + std::to_string(attribute.id) + " after " + std::to_string(pending.size()) +
                            " values");
            }
            attribute.value = std::move(pending.back());
            pending.clear();
            attributes.push_back(std::move(attribute));
            continue;
        }
        if (tag == 0xFA || tag == 0xFB) {
            if (stream.operators.empty() || stream.operators.back().data || !pending.empty() || !attributes.empty()) {
                return fail("embedded data not right after an operator");
            }
            if (!in.Has(tag == 0xFB ? 1 : 4)) {
                return fail("embedded data length cut short");
            }
            const std::size_t length = in.Unsigned(tag == 0xFB ? 1 : 4);
            if (!in.Has(length)) {
                return fail("embedded data cut short");
            }
            Bytes data(bytes.begin() + static_cast<std::ptrdiff_t>(in.At()),
                       bytes.begin() + static_cast<std::ptrdiff_t>(in.At() + length));
            in.Skip(length);
            stream.operators.back().data = std::move(data);
            stream.operators.back().dataTag = tag;
            continue;
        }
        if (tag >= 0x41 && tag <= 0xBF) {
            if (!pending.empty()) {
                return fail("value without an attribute id before operator " + std::to_string(tag));
            }
            Operator op;
            op.tag = tag;
            op.offset = offset;
            op.attributes = std::move(attributes);
            attributes.clear();
            stream.operators.push_back(std::move(op));
            continue;
        }
        return fail("unknown tag " + std::to_string(tag));
    }
    if (stream.bodyEnd == 0) {
        stream.bodyEnd = in.At();
    }
    if (!pending.empty() || !attributes.empty()) {
        return fail("attributes without an operator at the end");
    }
    stream.ok = true;
    return stream;
}

inline Stream Read(const ByteBuffer& buffer)
{
    return Read(ToBytes(buffer));
}

}  // namespace pclxlreader
