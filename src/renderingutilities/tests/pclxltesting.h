// Helpers of the emitter's byte tests: bytes written as hexadecimal text
// and the bytes one call appends.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pclxlreader.h"
#include "renderingutilities/pclxlemitter.h"

namespace pclxltesting {

using Bytes = std::vector<std::uint8_t>;

// "C0 01 F8 46" -> the bytes; blanks and commas separate.
inline Bytes Hex(const std::string& text)
{
    Bytes bytes;
    std::string digits;
    for (const char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            digits += c;
            if (digits.size() == 2) {
                bytes.push_back(static_cast<std::uint8_t>(std::stoul(digits, nullptr, 16)));
                digits.clear();
            }
        }
    }
    EXPECT_TRUE(digits.empty()) << "odd hex digit in " << text;
    return bytes;
}

inline std::string Printable(const Bytes& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
        text += ' ';
    }
    return text;
}

// What a call appends, and what it returned.
struct Written {
    bool result = false;
    Bytes bytes;
};

inline Written Write(PCLXLEmitter& emitter, const std::function<bool(PCLXLEmitter&, ByteBuffer&)>& call)
{
    ByteBuffer out;
    Written written;
    written.result = call(emitter, out);
    written.bytes = pclxlreader::ToBytes(out);
    return written;
}

// One byte case: a call on an emitter prepared by setup, and the bytes it
// must append.
struct ByteCase {
    const char* name;
    std::function<bool(PCLXLEmitter&, ByteBuffer&)> call;
    std::string expected;
    bool result = true;
    std::function<void(PCLXLEmitter&)> setup = nullptr;
};

inline void ExpectByteCases(const std::vector<ByteCase>& cases)
{
    for (const ByteCase& c : cases) {
        PCLXLEmitter emitter;
        if (c.setup) {
            c.setup(emitter);
        }
        const Written written = Write(emitter, c.call);
        EXPECT_EQ(written.result, c.result) << c.name;
        EXPECT_EQ(Printable(written.bytes), Printable(Hex(c.expected))) << c.name;
    }
}

// Runs a setup call whose bytes do not matter.
inline void Discard(PCLXLEmitter& emitter, const std::function<bool(PCLXLEmitter&, ByteBuffer&)>& call)
{
    ByteBuffer out;
    EXPECT_TRUE(call(emitter, out));
}

}  // namespace pclxltesting
