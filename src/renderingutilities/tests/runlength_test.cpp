/*
 * Checks CWmUtil's run-length encoder and decoder by exact bytes, by their limits and by round
 * trips. Encode and Decode wrap one call each on a fresh CWmUtil, so no case depends on the one
 * before. The encoder's result is judged once by Ghostscript's filter and once by CWmUtil's own
 * decoder, over the same RoundTripInputs. The encoder writes no end mark, so the round trip
 * through CWmUtil appends 0x80 itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "outsidetools.h"
#include "renderingutilities/cwmutil.h"

namespace runlength_test {

using outsidetools::Bytes;
using outsidetools::Concatenated;

// PostscriptRLE with room for the worst case.
Bytes Encode(const Bytes& input)
{
    CWmUtil util;
    // Literals cost one length byte for up to 128 bytes, so 129 bytes without a run need 131, and
    // this gives 129 + 1 + 2 = 132. The 2 also covers short inputs, where the division gives 0.
    Bytes output(input.size() + input.size() / 128 + 2);
    const int length = util.PostscriptRLE(output.data(), input.data(), static_cast<int>(input.size()),
                                          static_cast<ULONG>(output.size()));
    EXPECT_GE(length, 0);
    // A negative length has been reported just above. Taking 0 instead keeps it from turning into
    // a huge size in the cast.
    output.resize(static_cast<std::size_t>(std::max(length, 0)));
    return output;
}

Bytes Repeated(std::size_t count, std::uint8_t value)
{
    return Bytes(count, value);
}

TEST(PostscriptRLE, WritesRepeatAndLiteralBlocks)
{
    constexpr std::uint8_t A = 'A';
    constexpr std::uint8_t B = 'B';
    struct Case {
        const char* name;
        Bytes input;
        Bytes output;
    };
    // A length byte n up to 127 is followed by n + 1 literals, and one above 128 by a single byte
    // repeated 257 - n times: 129 stands for 128 copies, 254 for 3. Two equal bytes make no repeat
    // block, as "A A B" shows, and a run of 3 ends the literals before it.
    const Case cases[] = {
        {"empty", {}, {}},
        {"one byte", {A}, {0, A}},
        // A run of 128 and a rest of 2, which is no repeat block: literals.
        {"130 equal", Repeated(130, A), {129, A, 1, A, A}},
        {"129 equal", Repeated(129, A), {129, A, 0, A}},
        {"131 equal", Repeated(131, A), {129, A, 254, A}},
        {"128 equal", Repeated(128, A), {129, A}},
        {"3 equal", Repeated(3, A), {254, A}},
        {"A A B", {A, A, B}, {2, A, A, B}},
        {"A B B B", {A, B, B, B}, {0, A, 254, B}},
        {"run at the end of literals", {B, A, A}, {2, B, A, A}},
        {"129 literals", [] {
             Bytes bytes;
             // Zeros and ones take turns, so there is no run anywhere and the literal block has to
             // split at its limit of 128.
             for (int i = 0; i < 129; ++i) {
                 bytes.push_back(static_cast<std::uint8_t>(i % 2));
             }
             return bytes;
         }(),
         [] {
             Bytes bytes{127};
             for (int i = 0; i < 128; ++i) {
                 bytes.push_back(static_cast<std::uint8_t>(i % 2));
             }
             // The 129th input byte, index 128 and so 0, gets a block of its own: length byte 0,
             // then the value 0.
             bytes.push_back(0);
             bytes.push_back(0);
             return bytes;
         }()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(c.input), c.output) << c.name << ": " << outsidetools::Printable(Encode(c.input));
    }
}

TEST(PostscriptRLE, NeverWritesPastItsCapacity)
{
    CWmUtil util;
    struct Case {
        const char* name;
        Bytes input;
        ULONG capacity;
        int result;
    };
    const Bytes incompressible{1, 2, 3, 4, 5, 6};
    // On failure the result is the negated input length, not the number of bytes written. The last
    // case needs 2 bytes for the run and 2 for the single literal, so a capacity of 3 gives -51.
    const Case cases[] = {
        {"literals in exactly their room", incompressible, 7, 7},
        {"the input length for incompressible data", incompressible, 6, -6},
        {"no room", incompressible, 0, -6},
        {"a repeat block in exactly its room", Repeated(50, 9), 2, 2},
        {"a repeat block without room", Repeated(50, 9), 1, -50},
        {"a second block without room", Concatenated({Repeated(50, 9), {1}}), 3, -51},
    };
    for (const Case& c : cases) {
        // A guard byte behind the capacity must stay untouched.
        Bytes output(c.capacity + 1, 0xEE);
        EXPECT_EQ(util.PostscriptRLE(output.data(), c.input.data(), static_cast<int>(c.input.size()), c.capacity),
                  c.result)
            << c.name;
        EXPECT_EQ(output.back(), 0xEE) << c.name;
    }
}

TEST(PostscriptRLE, GhostscriptsRunLengthDecodeGivesEveryInputBack)
{
    // An independent decoder is needed here: a misreading of the format shared by CWmUtil's
    // encoder and decoder would still pass their own round trip.
    for (const auto& input : outsidetools::RoundTripInputs()) {
        const std::optional<Bytes> decoded = outsidetools::GhostscriptDecode("RunLengthDecode", Encode(input.bytes));
        ASSERT_TRUE(decoded.has_value()) << input.name;
        EXPECT_EQ(*decoded, input.bytes) << input.name;
    }
}

struct Decoded {
    bool result;
    Bytes output;
    ULONG consumed;
};

Decoded Decode(const Bytes& data, UINT maximum = 0)
{
    CWmUtil util;
    ByteBuffer output(ByteBuffer(std::size_t{3}));  // a decode empties what was there
    // No case expects 99, so a decode that leaves the count unset shows up.
    ULONG consumed = 99;
    const bool result =
        util.RunLengthDecode(data.data(), static_cast<UINT>(data.size()), maximum, output, &consumed);
    return {result, Bytes(output.GetData(), output.GetData() + output.GetSize()), consumed};
}

TEST(RunLengthDecode, DecodesUpToTheEndOfData)
{
    const std::uint8_t a = 'a';
    const std::uint8_t b = 'b';
    const std::uint8_t c = 'c';
    const std::uint8_t x = 'x';
    struct Case {
        const char* name;
        Bytes data;
        UINT maximum;
        Decoded expected;
    };
    // A maximum of 0 sets no limit, as the repeat of 128 shows. With a maximum of 4 the second
    // block still starts, since 3 bytes are there, and is written whole, which gives 6. A literal
    // cut short fails and drops the good output before it, yet consumed still counts the 2 bytes
    // of the good block. A repeat without its byte just ends the data.
    const Case cases[] = {
        {"literal and repeat", {0x02, a, b, c, 0xFE, x}, 0, {true, {a, b, c, x, x, x}, 6}},
        // 128 ends the data; what follows belongs to someone else.
        {"end of data", {0x02, a, b, c, 0x80, 0xFE, x}, 0, {true, {a, b, c}, 5}},
        {"end of data first", {0x80, 0x00, a}, 0, {false, {}, 1}},
        {"literal cut short", {0x05, a}, 0, {false, {}, 0}},
        {"literal cut short after good data", {0x00, a, 0x05, a}, 0, {false, {}, 2}},
        {"repeat without its byte", {0x00, a, 0xFE}, 0, {true, {a}, 2}},
        {"longest repeat", {0x81, b}, 0, {true, Bytes(128, b), 2}},
        {"empty", {}, 0, {false, {}, 0}},
        // The maximum is checked before each block, not inside one.
        {"maximum reached", {0xFE, a, 0xFE, b}, 3, {true, {a, a, a}, 2}},
        {"maximum inside a block", {0xFE, a, 0xFE, b}, 4, {true, {a, a, a, b, b, b}, 4}},
    };
    for (const Case& test : cases) {
        const Decoded decoded = Decode(test.data, test.maximum);
        EXPECT_EQ(decoded.result, test.expected.result) << test.name;
        EXPECT_EQ(decoded.output, test.expected.output) << test.name;
        EXPECT_EQ(decoded.consumed, test.expected.consumed) << test.name;
    }
}

TEST(RunLengthDecode, GivesBackWhatPostscriptRLEWrote)
{
    CWmUtil util;
    for (const auto& input : outsidetools::RoundTripInputs()) {
        // Decoding to nothing returns false, as the "end of data first" case shows, so the
        // assertion below cannot hold for an empty input.
        if (input.bytes.empty()) {
            continue;
        }
        Bytes encoded = Encode(input.bytes);
        encoded.push_back(0x80);
        encoded.push_back(0x55);  // after the end of data: never read
        ByteBuffer output;
        ULONG consumed = 0;
        ASSERT_TRUE(util.RunLengthDecode(ByteBuffer(encoded.data(), encoded.size()), output, &consumed)) << input.name;
        EXPECT_EQ(Bytes(output.GetData(), output.GetData() + output.GetSize()), input.bytes) << input.name;
        // The count takes in the end mark but not the byte after it, hence one less than the size.
        EXPECT_EQ(consumed, encoded.size() - 1) << input.name;
    }
}

}  // namespace runlength_test
