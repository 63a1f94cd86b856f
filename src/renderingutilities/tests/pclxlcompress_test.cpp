// The emitter's row compressor, judged by the toolbox's decoders: PCL XL
// delta-row data (each row's byte count and method-3 data) and run-length
// data must give the rows back.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pclxlreader.h"
#include "renderingutilities/cwmutil.h"
#include "renderingutilities/pclxlemitter.h"

namespace pclxlcompress_test {

using Bytes = std::vector<std::uint8_t>;

struct RowSet {
    std::string name;
    LONG width;  // pixels: a row is 3 x width bytes in delta-row mode, width bytes otherwise
    LONG rows;
    std::uint32_t seed;  // 0: every row the same
};

// Packs set.rows rows of rowLength bytes with no gap between them. std::mt19937 yields the same
// sequence for a given seed everywhere, so a failing set can be reproduced from its seed; seed 0
// still gives a varied first row, which is then repeated.
Bytes Rows(const RowSet& set, std::size_t rowLength)
{
    Bytes bytes(rowLength * static_cast<std::size_t>(set.rows));
    std::mt19937 random(set.seed);
    Bytes first(rowLength);
    for (auto& b : first) {
        b = static_cast<std::uint8_t>(random());
    }
    for (LONG row = 0; row < set.rows; ++row) {
        for (std::size_t i = 0; i < rowLength; ++i) {
            std::uint8_t value = first[i];
            if (set.seed != 0) {
                // Rows that differ from the one before in runs and in single bytes.
                const std::uint32_t r = random();
                // The low two bits of r choose the kind of byte and the next eight give its value,
                // so the two don't interfere: r = 0x1204 leaves remainder 0 and yields 0x12.
                // Remainder 1 yields zero, and 2 and 3 keep the first row's byte, so about half of
                // a row repeats the first one.
                value = (r % 4 == 0) ? static_cast<std::uint8_t>(r >> 8) : (r % 4 == 1 ? 0 : first[i]);
            }
            bytes[static_cast<std::size_t>(row) * rowLength + i] = value;
        }
    }
    return bytes;
}

std::vector<RowSet> RowSets()
{
    std::vector<RowSet> sets;
    for (const LONG width : {1, 2, 3, 4, 5, 7, 8, 13, 100, 333, 1021}) {
        sets.push_back({"equal rows, width " + std::to_string(width), width, 6, 0});
        // The width doubles as the seed. It is at least 1 here, so these sets take the varying
        // branch of Rows.
        sets.push_back({"random rows, width " + std::to_string(width), width, 9, static_cast<std::uint32_t>(width)});
    }
    sets.push_back({"one row", 50, 1, 7});
    sets.push_back({"many rows", 64, 300, 11});
    return sets;
}

TEST(PclXlCompress, DeltaRowDataDecodesToTheRows)
{
    for (const RowSet& set : RowSets()) {
        SCOPED_TRACE(set.name);
        const std::size_t rowLength = static_cast<std::size_t>(set.width) * 3;
        const Bytes rows = Rows(set, rowLength);
        PCLXLEmitter emitter;
        ByteBuffer out;
        ASSERT_TRUE(emitter.Compress(true, true, set.width, set.rows, rows.data(), out));
        CWmUtil util;
        util.InitializeDecodeDeltaRowXL();
        // The delta-row decoder is given the full decoded size and the row length, so the buffer
        // is sized beforehand; the run-length test starts from an empty one.
        ByteBuffer decoded(rows.size());
        ASSERT_TRUE(util.DecodeDeltaRowXL(out, decoded, static_cast<int>(rows.size()), static_cast<int>(rowLength)));
        EXPECT_EQ(pclxlreader::ToBytes(decoded), rows);
        // Equal rows cost their first row and two zero bytes each after it.
        if (set.seed == 0) {
            // With six equal rows the last 2 x 5 = 10 bytes have to be zero: a byte count of 0 for
            // each repeated row and no data behind it.
            const std::size_t first = out.GetSize() - 2 * static_cast<std::size_t>(set.rows - 1);
            for (std::size_t i = first; i < out.GetSize(); ++i) {
                EXPECT_EQ(out[i], 0) << i;
            }
        }
    }
}

TEST(PclXlCompress, RunLengthDataDecodesToTheRowsPaddedToFourBytes)
{
    for (const RowSet& set : RowSets()) {
        SCOPED_TRACE(set.name);
        const auto width = static_cast<std::size_t>(set.width);
        const Bytes rows = Rows(set, width);
        // Rounds up to a multiple of four: width 5 gives (5 + 3) / 4 * 4 = 8, while width 4 stays
        // 4.
        const std::size_t padded = (width + 3) / 4 * 4;
        Bytes expected;
        for (LONG row = 0; row < set.rows; ++row) {
            const auto* start = rows.data() + static_cast<std::size_t>(row) * width;
            expected.insert(expected.end(), start, start + width);
            expected.insert(expected.end(), padded - width, 0);
        }
        // Any flag off is run-length mode.
        for (const auto& [color, deltaRow] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
            PCLXLEmitter emitter;
            ByteBuffer out;
            ASSERT_TRUE(emitter.Compress(color, deltaRow, set.width, set.rows, rows.data(), out));
            CWmUtil util;
            ByteBuffer decoded;
            ULONG consumed = 0;
            ASSERT_TRUE(util.RunLengthDecode(out, decoded, &consumed));
            // The decoder has to use up the whole output; a smaller count would mean stray bytes
            // after the encoded rows.
            EXPECT_EQ(consumed, out.GetSize());
            EXPECT_EQ(pclxlreader::ToBytes(decoded), expected);
        }
    }
}

TEST(PclXlCompress, AppendsToTheOutputAndRefusesWhatItCannotRead)
{
    const Bytes rows(12, 0x42);
    PCLXLEmitter emitter;
    ByteBuffer out(Bytes{9, 9}.data(), 2);
    ASSERT_TRUE(emitter.Compress(false, false, 4, 3, rows.data(), out));
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(out[1], 9);
    EXPECT_GT(out.GetSize(), 2u);

    struct Case {
        const char* name;
        LONG width;
        LONG rows;
        const BYTE* data;
        bool result;
    };
    // Zero dimensions succeed and write nothing, negative ones are refused. 0x30000000 pixels at
    // three bytes make 2415919104, above the int limit of 2147483647. The buffer holds 12 bytes,
    // so a new case with real rows needs a larger one: 4 by 3 takes 36 in delta-row mode.
    const Case cases[] = {
        {"no rows", 4, 0, rows.data(), true},
        {"no width", 0, 3, rows.data(), true},
        {"negative width", -4, 3, rows.data(), false},
        {"negative rows", 4, -1, rows.data(), false},
        {"null data", 4, 3, nullptr, false},
        {"a delta row too wide for int", 0x30000000, 1, rows.data(), false},
    };
    for (const Case& c : cases) {
        // One byte is there beforehand, so a size of 1 afterwards shows that nothing was appended
        // and nothing cleared.
        ByteBuffer untouched(Bytes{1}.data(), 1);
        EXPECT_EQ(emitter.Compress(true, true, c.width, c.rows, c.data, untouched), c.result) << c.name;
        EXPECT_EQ(untouched.GetSize(), 1u) << c.name;
    }
}

}  // namespace pclxlcompress_test
