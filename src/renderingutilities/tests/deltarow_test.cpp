/*
 * Checks CWmUtil's delta row coding, in which a row is stored as its differences from a seed row.
 * Fixed cases pin down the bytes the encoder writes and how the decoder treats data that is cut
 * short or runs past the row, and random pairs then go through both. The XL decoder adds a byte
 * count in front of each row and uses the row before as the seed. That seed lives in the CWmUtil
 * object, so it carries over between calls until InitializeDecodeDeltaRowXL resets it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "outsidetools.h"
#include "renderingutilities/cwmutil.h"

namespace deltarow_test {

using outsidetools::Bytes;
using outsidetools::Concatenated;

// DeltaRowEncoder with the room callers give it: len + len / 8 + 1.
Bytes Encode(const Bytes& row, const Bytes& seed)
{
    CWmUtil util;
    // One command byte covers at most eight replaced bytes, which is where the eighth comes from.
    // A row of 400 bytes gets 400 + 50 + 1 = 451.
    Bytes output(row.size() + row.size() / 8 + 1);
    const LONG length = util.DeltaRowEncoder(output.data(), row.data(), seed.data(), static_cast<LONG>(row.size()),
                                             static_cast<ULONG>(output.size()), 0);
    EXPECT_GE(length, 0);
    // A failed encode returns a negative length. It is reported above and taken as 0 here, since
    // converting it to size_t would ask for an enormous vector.
    output.resize(static_cast<std::size_t>(std::max<LONG>(length, 0)));
    return output;
}

Bytes Changed(const Bytes& seed, std::size_t at, std::size_t count)
{
    Bytes row = seed;
    for (std::size_t i = at; i < at + count; ++i) {
        // Flipping all the bits makes a byte differ from the seed whatever its value, so exactly
        // count bytes change. The range must lie inside the row.
        row[i] = static_cast<std::uint8_t>(row[i] ^ 0xFF);
    }
    return row;
}

TEST(DeltaRowEncoder, WritesCommandsOffsetsAndReplacements)
{
    const Bytes seed(400, 0x11);
    // This is what Changed makes of the seed: 0x11 ^ 0xFF = 0xEE.
    constexpr std::uint8_t X = 0xEE;  // a changed byte of the seed
    struct Case {
        const char* name;
        Bytes row;
        Bytes output;
    };
    // The upper three bits of a command hold the count less one and the lower five the offset:
    // eight bytes at offset 5 give 7 * 32 + 5 = 0xE5. An offset field of 31 means more offset
    // bytes follow, up to and including the first that is not 255, so 286 is 31 + 255 + 0 and 399
    // is 31 + 255 + 113. Later offsets count from the end of the previous replacement: after bytes
    // 2 and 3, byte 10 is at offset 6.
    const Case cases[] = {
        {"unchanged row", seed, {}},
        {"offset 0", Changed(seed, 0, 1), {0x00, X}},
        {"offset 30", Changed(seed, 30, 1), {0x1E, X}},
        {"offset 31", Changed(seed, 31, 1), {0x1F, 0, X}},
        {"offset 40", Changed(seed, 40, 1), {0x1F, 9, X}},
        {"offset 285", Changed(seed, 285, 1), {0x1F, 254, X}},
        {"offset 286", Changed(seed, 286, 1), {0x1F, 255, 0, X}},
        {"eight bytes", Changed(seed, 5, 8), {0xE5, X, X, X, X, X, X, X, X}},
        // 8 and 1 bytes, the second right behind the first: offset 0.
        {"nine bytes", Changed(seed, 5, 9), {0xE5, X, X, X, X, X, X, X, X, 0x00, X}},
        {"last byte", Changed(seed, 399, 1), {0x1F, 255, 113, X}},
        {"two stretches", Changed(Changed(seed, 2, 2), 10, 1), {0x22, X, X, 0x06, X}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(c.row, seed), c.output)
            << c.name << ": " << outsidetools::Printable(Encode(c.row, seed));
    }
}

TEST(DeltaRowEncoder, NeverWritesPastItsCapacity)
{
    CWmUtil util;
    const Bytes seed(64, 0);
    const Bytes row = Changed(seed, 40, 3);  // 0x1F, 9, then 3 bytes: 5 bytes in all
    for (ULONG capacity = 0; capacity <= 5; ++capacity) {
        // One byte more than the stated capacity is allocated, and its 0xAB must survive. When the
        // five bytes do not fit, the result is the negated row length, -64.
        Bytes output(capacity + 1, 0xAB);
        const LONG result = util.DeltaRowEncoder(output.data(), row.data(), seed.data(), 64, capacity, 0);
        EXPECT_EQ(result, capacity == 5 ? 5 : -64) << capacity;
        EXPECT_EQ(output.back(), 0xAB) << capacity;
    }
}

// The row is changed in place: it holds the seed on entry and the decoded row afterwards.
bool Decode(const Bytes& data, Bytes& row)
{
    CWmUtil util;
    return util.DecodeDeltaRow(data.data(), static_cast<int>(data.size()), row.data(), static_cast<int>(row.size()));
}

TEST(DecodeDeltaRow, AppliesCommandsToTheSeedRow)
{
    const Bytes seed(16, 0x00);
    struct Case {
        const char* name;
        Bytes data;
        bool result;
        Bytes row;
    };
    // Data or replacements that stop early are accepted, but an offset beyond the row with data
    // still to come is an error. 0x4E asks for three bytes at offset 14, and two of them fit in
    // 16. 0x10 lands exactly on the row end with nothing left, which is valid. Changes made before
    // an error stay in the row, as the 5 in the sixth case shows.
    const Case cases[] = {
        {"one replacement", {0x22, 1, 2}, true, {0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"offset from the previous replacement", {0x01, 7, 0x02, 8}, true,
         {0, 7, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"offset chain", {0x1F, 255, 0, 9}, false, seed},  // 286 lies past the row
        {"chain cut by the end of the data", {0x1F, 255}, true, seed},
        {"replacement cut at the row end", {0x4E, 1, 2, 3}, true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
        {"offset past the row end with data left", {0x00, 5, 0x1F, 0, 6}, false,
         {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"offset to the row end, nothing left", {0x10}, true, seed},
        {"replacement cut by the end of the data", {0xE0, 4, 4}, true, {4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Bytes row = seed;
        EXPECT_EQ(Decode(c.data, row), c.result) << c.name;
        EXPECT_EQ(row, c.row) << c.name;
    }
    CWmUtil util;
    Bytes row = seed;
    // Null data and a length of zero are refused. The buffer form further down also refuses a row
    // buffer shorter than the stated row length.
    EXPECT_FALSE(util.DecodeDeltaRow(nullptr, 3, row.data(), 16));
    EXPECT_FALSE(util.DecodeDeltaRow(cases[0].data.data(), 0, row.data(), 16));
    ByteBuffer shortRow(std::size_t{4});
    EXPECT_FALSE(util.DecodeDeltaRow(ByteBuffer(cases[0].data.data(), 3), shortRow, 16));
    EXPECT_FALSE(util.DecodeDeltaRow(ByteBuffer(), shortRow, 4));
}

TEST(DecodeDeltaRow, GivesBackTheRowsDeltaRowEncoderWrote)
{
    // The fixed seed produces the same 300 pairs in every run, so a pair number in a failure
    // message can be reproduced.
    std::mt19937 random(60);
    for (int pair = 0; pair < 300; ++pair) {
        const std::size_t length = 1 + random() % 700;
        Bytes seed(length);
        for (auto& byte : seed) {
            byte = static_cast<std::uint8_t>(random() % 4);
        }
        // Rows from nearly equal to the seed to nearly unrelated.
        Bytes row = seed;
        // This is a percentage from 0 to 99, drawn once per pair. A new byte can happen to equal
        // the old one, which is harmless because the encoder compares values.
        const unsigned changes = random() % 100;
        for (auto& byte : row) {
            if (random() % 100 < changes) {
                byte = static_cast<std::uint8_t>(random());
            }
        }
        const Bytes data = Encode(row, seed);
        Bytes decoded = seed;
        // No data means the row equals the seed. DecodeDeltaRow returns false for a length of
        // zero, so it is not called, and decoded already holds the right row.
        if (!data.empty()) {
            EXPECT_TRUE(Decode(data, decoded)) << pair;
        }
        ASSERT_EQ(decoded, row) << "pair " << pair << ", length " << length;
    }
}

// One PCL XL row: its byte count, little-endian, and its method-3 data.
Bytes XlRow(const Bytes& data)
{
    // Three data bytes get the count 3, 0 in front; an unchanged row is just 0, 0.
    Bytes row{static_cast<std::uint8_t>(data.size() & 0xFF), static_cast<std::uint8_t>(data.size() >> 8)};
    row.insert(row.end(), data.begin(), data.end());
    return row;
}

TEST(DecodeDeltaRowXL, DecodesRowsAgainstThePreviousRowAcrossCalls)
{
    CWmUtil util;
    util.InitializeDecodeDeltaRowXL();
    // First block: a row against the zero seed, then a repeat (count 0).
    const Bytes first = Concatenated({XlRow({0x21, 7, 8}), XlRow({})});
    ByteBuffer output(std::size_t{8});
    ASSERT_TRUE(util.DecodeDeltaRowXL(ByteBuffer(first.data(), first.size()), output, 8, 4));
    EXPECT_EQ(Bytes(output.GetData(), output.GetData() + 8), (Bytes{0, 7, 8, 0, 0, 7, 8, 0}));

    // The second call starts from the first call's last row.
    const Bytes second = Concatenated({XlRow({0x03, 9}), XlRow({0x00, 1})});
    // The filler 0xCC would show through if unchanged bytes were left alone in the output instead
    // of being taken from the seed. 0x03 puts the 9 at offset 3 of the carried-over row, and 0x00
    // then puts the 1 at offset 0 of the result.
    Bytes rows(8, 0xCC);
    ASSERT_TRUE(util.DecodeDeltaRowXL(second.data(), static_cast<int>(second.size()), rows.data(), 8, 4));
    EXPECT_EQ(rows, (Bytes{0, 7, 8, 9, 1, 7, 8, 9}));

    // After the reset the seed is zeros again.
    util.InitializeDecodeDeltaRowXL();
    const Bytes third = XlRow({});
    Bytes row(4, 0xCC);
    ASSERT_TRUE(util.DecodeDeltaRowXL(third.data(), static_cast<int>(third.size()), row.data(), 4, 4));
    EXPECT_EQ(row, (Bytes{0, 0, 0, 0}));
}

TEST(DecodeDeltaRowXL, FailsUnlessDataAndOutputAreUsedUpExactly)
{
    struct Case {
        const char* name;
        Bytes data;
        int outputLength;
        bool result;
    };
    // Counts are read as signed 16-bit values, so 0x00, 0x80 is negative. A count of 9 with two
    // bytes behind it runs past the data. The bad row jumps to offset 31 in a row of 4 with data
    // remaining.
    const Case cases[] = {
        {"exact", Concatenated({XlRow({0x00, 1}), XlRow({})}), 8, true},
        {"output left over", XlRow({0x00, 1}), 8, false},
        {"data left over", Concatenated({XlRow({0x00, 1}), XlRow({})}), 4, false},
        {"count past the data", {0x09, 0x00, 0x00, 1}, 4, false},
        {"negative count", {0x00, 0x80, 0x00, 1}, 4, false},
        {"half a count", {0x01}, 4, false},
        {"bad row data", XlRow({0x1F, 0, 1, 2}), 4, false},
        {"output shorter than a row", XlRow({}), 3, false},
    };
    for (const Case& c : cases) {
        CWmUtil util;
        // The vector has 8 bytes in all cases; what varies is the length the decoder is told.
        Bytes output(8, 0);
        EXPECT_EQ(util.DecodeDeltaRowXL(c.data.data(), static_cast<int>(c.data.size()), output.data(), c.outputLength, 4),
                  c.result)
            << c.name;
    }
    CWmUtil util;
    // The buffer form checks the stated output length against the buffer's real size, so 8 is
    // refused for 4 bytes. A row length of 0 is refused as well.
    ByteBuffer small(std::size_t{4});
    const Bytes data = XlRow({});
    EXPECT_FALSE(util.DecodeDeltaRowXL(data.data(), static_cast<int>(data.size()), small, 8, 4));
    EXPECT_FALSE(util.DecodeDeltaRowXL(data.data(), static_cast<int>(data.size()), small, 4, 0));
}

}  // namespace deltarow_test
