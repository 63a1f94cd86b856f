/*
 * Compresses byte strings with LZWEncoder and checks the stream at three levels: exact bytes for
 * tiny inputs, single codes through ReadCodes, and whole round trips through Ghostscript.
 * ReadCodes keeps its own count of table entries to know each code's width, so it stays in step
 * only while the encoder widens its codes at the same points. The last test covers
 * CWmUtil::PostscriptLZW, the variant that writes into a caller's buffer of limited size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "renderingutilities/cwmutil.h"
#include "renderingutilities/lzwencoder.h"
#include "outsidetools.h"

namespace lzwencoder_test {

using outsidetools::Bytes;

Bytes Encode(const Bytes& input)
{
    ByteBuffer output;
    LZWEncoder encoder(output);
    const ULONG length = encoder.lzw_compress(input.data(), static_cast<ULONG>(input.size()));
    EXPECT_EQ(length, output.GetSize());
    return Bytes(output.GetData(), output.GetData() + output.GetSize());
}

// The codes of a stream, read with the widths the encoder uses: 9 bits
// after a clear code, one more once entries 511, 1023 and 2047 are made.
struct Code {
    unsigned value;
    int width;
};

// Reads up to and including the end code 257, or until too few bits remain for another code. The
// padding behind 257 is not looked at.
std::vector<Code> ReadCodes(const Bytes& stream)
{
    std::vector<Code> codes;
    std::size_t bit = 0;
    int entriesMade = 0;
    bool afterClear = false;
    for (;;) {
        // Table entries start at 258, so entry 511 is the 254th made. Up to 253 entries the codes
        // have 9 bits, and from 254 on they have 10. The other limits follow in the same way: 1023
        // is the 766th entry and 2047 the 1790th.
        const int width = !afterClear ? 9 : entriesMade <= 253 ? 9 : entriesMade <= 765 ? 10 : entriesMade <= 1789 ? 11 : 12;
        if (bit + width > stream.size() * 8) {
            break;
        }
        unsigned value = 0;
        for (int i = 0; i < width; ++i, ++bit) {
            // Codes are packed with the highest bit first, so each byte is read from bit 7 down.
            value = (value << 1) | ((stream[bit / 8] >> (7 - bit % 8)) & 1u);
        }
        codes.push_back({value, width});
        if (value == 257) {
            break;
        }
        if (value == 256) {
            afterClear = true;
            entriesMade = 0;
        } else if (afterClear) {
            // Each code after a clear makes one entry. Codes before the first clear make none and
            // stay at 9 bits.
            ++entriesMade;
        }
    }
    return codes;
}

TEST(LZWEncoder, ShortInputsGiveTheirCodesAndEndOfData)
{
    // The one-byte row traced: 0x41 is 001000001 and 257 is 100000001. Joined and cut into bytes
    // they give 00100000 11000000 01, and six padding bits complete 20 C0 40.
    struct Case {
        const char* name;
        Bytes input;
        Bytes stream;
    };
    const Case cases[] = {
        // 257 in 9 bits, then the rest of its byte padded: nothing else.
        {"empty", {}, {0x80, 0x80}},
        // 0x41 and 257, 9 bits each, no clear code.
        {"one byte", {0x41}, {0x20, 0xC0, 0x40}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(c.input), c.stream) << c.name;
    }
}

TEST(LZWEncoder, AStreamEndingOnAByteBoundaryGetsAZeroByte)
{
    // Clear, A to E, F and end of data: eight 9-bit codes, 72 bits.
    const Bytes stream = Encode(Bytes{'A', 'B', 'C', 'D', 'E', 'F'});
    std::vector<unsigned> values;
    for (const Code& code : ReadCodes(stream)) {
        values.push_back(code.value);
    }
    EXPECT_EQ(values, (std::vector<unsigned>{256, 'A', 'B', 'C', 'D', 'E', 'F', 257}));
    // The 72 bits fill nine bytes exactly, and the tenth is the extra zero byte.
    ASSERT_EQ(stream.size(), 10u);
    EXPECT_EQ(stream.back(), 0);
}

TEST(LZWEncoder, ARunStartsWithAClearCodeAndCodesGrowingRuns)
{
    // Code i stands for a run of i bytes. Runs of 1 to 34 use up 595 of the 600 bytes, and the 5
    // left over take an older code. That one and the end code are why the loop below stops two
    // short.
    const std::vector<Code> codes = ReadCodes(Encode(Bytes(600, 0x33)));
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.front().value, 256u);
    EXPECT_EQ(codes.front().width, 9);
    EXPECT_EQ(codes[1].value, 0x33u);
    // Each later code names the longest run so far: 258, 259, ...
    for (std::size_t i = 2; i + 2 < codes.size(); ++i) {
        EXPECT_EQ(codes[i].value, 256 + i) << i;
    }
    EXPECT_EQ(codes.back().value, 257u);
}

TEST(LZWEncoder, AFullTableIsClearedWithATwelveBitCodeAndStartsAgainAtNineBits)
{
    // Every two-byte pair once, 131072 bytes in all, which is enough to fill the table.
    Bytes pairs;
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            pairs.push_back(static_cast<std::uint8_t>(a));
            pairs.push_back(static_cast<std::uint8_t>(b));
        }
    }
    const std::vector<Code> codes = ReadCodes(Encode(pairs));
    ASSERT_EQ(codes.front().value, 256u);
    // The second clear code follows exactly 3837 codes (entries 258 to 4094).
    std::size_t second = 1;
    while (second < codes.size() && codes[second].value != 256) {
        ++second;
    }
    ASSERT_LT(second, codes.size());
    EXPECT_EQ(second - 1, 3837u);
    EXPECT_EQ(codes[second].width, 12);
    EXPECT_EQ(codes[second + 1].width, 9);
    // The widths checked above are the reader's own. That the stream still ends in 257 shows the
    // encoder used the same ones, since a single wrong width would shift all later codes.
    EXPECT_EQ(codes.back().value, 257u);
}

TEST(LZWEncoder, GhostscriptsLZWDecodeGivesEveryInputBack)
{
    for (const auto& input : outsidetools::RoundTripInputs()) {
        const std::optional<Bytes> decoded = outsidetools::GhostscriptDecode("LZWDecode", Encode(input.bytes));
        ASSERT_TRUE(decoded.has_value()) << input.name;
        EXPECT_EQ(*decoded, input.bytes) << input.name;
    }
}

TEST(LZWEncoder, PostscriptLZWIntoABufferIsBoundByItsCapacity)
{
    CWmUtil util;
    const Bytes input(600, 0x33);
    ByteBuffer encoded;
    // This overload grows its buffer as needed and so supplies the exact length and bytes for the
    // bounded calls below.
    const int length = util.PostscriptLZW(input.data(), static_cast<ULONG>(input.size()), encoded);
    ASSERT_GT(length, 0);
    ASSERT_EQ(static_cast<std::size_t>(length), encoded.GetSize());

    // Exactly the room it needs, with a guard byte behind it.
    Bytes output(static_cast<std::size_t>(length) + 1, 0xEE);
    EXPECT_EQ(util.PostscriptLZW(output.data(), input.data(), static_cast<ULONG>(input.size()),
                                 static_cast<ULONG>(length)),
              length);
    EXPECT_TRUE(std::equal(output.begin(), output.end() - 1, encoded.GetData()));
    EXPECT_EQ(output.back(), 0xEE);

    // The array has the full length but the call is told one byte less, so a write past the stated
    // capacity would show without leaving the array.
    Bytes tooSmall(static_cast<std::size_t>(length), 0xEE);
    EXPECT_EQ(util.PostscriptLZW(tooSmall.data(), input.data(), static_cast<ULONG>(input.size()),
                                 static_cast<ULONG>(length - 1)),
              -1);
    // A refused call must leave the caller's buffer untouched, with no partial stream in it.
    EXPECT_EQ(tooSmall, Bytes(static_cast<std::size_t>(length), 0xEE));
}

}  // namespace lzwencoder_test
