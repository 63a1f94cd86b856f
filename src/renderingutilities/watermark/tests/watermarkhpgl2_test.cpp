/*
 * Captures the HP-GL/2 programs that CTxtWaterMark writes for the outline of a text and checks
 * them by reading them back. Emit puts the text's path into the DC and collects the program;
 * FillCells then takes the raster fill out of it and DecodeOutline the points of the
 * polyline-encoded outline. The tests cover the opening and closing commands, the fill matrix, the
 * number encoding and the division into figures. One whole program is also compared with a golden
 * file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "wmwriters.h"

namespace watermarkhpgl2_test {

using wmwriters::Count;

class Hpgl2WriterTest : public wmwriters::WriterTest {
protected:
    // Without the optional arguments the program is written for 600 dpi, with the built-in fill
    // matrix, no transfer table and merge 0. 2550 and 3300 are added to the path's points, whose
    // origin is the middle of the page.
    std::string Emit(const std::u16string& text, int colorValue, COLORREF color, int resolution = 600,
                     SIZE ditherSize = SIZE{0, 0}, const ByteBuffer& dither = ByteBuffer(),
                     const ByteBuffer& transfer = ByteBuffer(), int merge = 0)
    {
        Outline(text);
        return Capture([&](CTxtWaterMark& w) {
            w.EmitHpgl2(m_dc, text, colorValue, resolution, color, merge, 2550, 3300, 0, ditherSize, dither,
                        transfer);
        });
    }
    // The cell digits of the raster fill definition.
    static std::string FillCells(const std::string& program, std::string& header)
    {
        const std::size_t start = program.find("IW;RF1,");
        // Without a raster fill the result is empty and header keeps its earlier value.
        if (start == std::string::npos) {
            return {};
        }
        // Skips the 7 characters of the command and then two numbers with their commas. From
        // "IW;RF1,16,16,1,0" the header is "IW;RF1,16,16," and the cells start at the 1.
        std::size_t at = start + 7;
        at = program.find(',', program.find(',', at) + 1) + 1;
        header = program.substr(start, at - start);
        std::string digits;
        for (; at < program.size() && program[at] != ';'; ++at) {
            if (program[at] != ',') {
                digits += program[at];
            }
        }
        return digits;
    }
};

TEST(WritePeNumber, Base64DigitsLeastSignificantFirst)
{
    // The number is doubled and its low bit holds the sign, then it is split into base 64 digits.
    // A digit with more to follow is offset by 63, the last one by 191. So -100 becomes 201, which
    // is 9 + 3 * 64, written as 72 (0x48) and 194 (0xC2).
    const std::pair<int, std::string> cases[] = {
        {0, "\xBF"},     {1, "\xC1"},        {-1, "\xC2"},       {30, "\xFB"},
        {32, "\x3F\xC0"}, {-100, "\x48\xC2"}, {2047, "\x7D\xFE"}, {-2048, "\x40\x3F\xC0"},
    };
    tavik::test::TemporaryFolder folder("pe");
    for (const auto& [value, bytes] : cases) {
        const std::string path = folder.Path() + "/pe";
        HANDLE handle = CreateFileW(CXString::FromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        {
            // The inner block ends the life of the watermark and its m_output before the file is
            // read back.
            CTxtWaterMark watermark(-1, u"", nullptr);
            watermark.m_output.Reset(handle);
            watermark.WritePeNumber(value);
        }
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), bytes) << value;
    }
}

TEST_F(Hpgl2WriterTest, FramedFromTheResetToTheReturnToPcl)
{
    const std::string program = Emit(u"L", 1, RGB(0, 0, 0));
    // SC maps dots to plotter units of 1/1016 inch: 1016 / 600 is 1.693333, and 1016 / 300 gives
    // the 3.386667 of the second program. The y factor is negative because the path's y grows
    // downwards.
    EXPECT_EQ(program.rfind("\33%1BIN;TR0SC0,1.693333,0,-1.693333,2;RO0IR0,100,100,0;WU0;PW0.000000;LT;LA2,1;LA1,1;"
                            "LA3,0.000000;SP1PP1;FT1;AC0,0;MC1,240;IW;RF1,16,16,",
                            0),
              0u);
    const std::string trailer = ";PM2;FT11,1;FP0;SV0;\33%0A";
    // A shorter program would make the subtraction below wrap around and substr throw.
    ASSERT_GE(program.size(), trailer.size());
    EXPECT_EQ(program.substr(program.size() - trailer.size()), trailer);
    // Colour value 2 selects pen 7 with the colour itself instead of a raster fill, and merge 2
    // changes the MC operation from 240 to 160.
    const std::string colour = Emit(u"L", 2, RGB(10, 20, 30), 300, SIZE{0, 0}, ByteBuffer(), ByteBuffer(), 2);
    EXPECT_EQ(colour.rfind("\33%1BIN;TR0SC0,3.386667,0,-3.386667,2;", 0), 0u);
    EXPECT_NE(colour.find(",0.000000;NP12;PC0,255,255,255;PC1,0,0,0;MC1,160;IW;PC7,10,20,30;"), std::string::npos);
    EXPECT_NE(colour.find(";PM2;SP7FP0;SV0;\33%0A"), std::string::npos);
    EXPECT_EQ(Emit(u"   ", 1, RGB(0, 0, 0)), "\33%1BIN;TR0SC0,1.693333,0,-1.693333,2;RO0IR0,100,100,0;WU0;PW0.000000;"
                                              "LT;LA2,1;LA1,1;LA3,0.000000;SP1PP1;FT1;AC0,0;MC1,240;")
        << "a text of spaces has no path";
}

TEST_F(Hpgl2WriterTest, RasterFillsOfTheBuiltInAndTheCallersMatrix)
{
    std::string header;
    // A cell is set when it is greater than the grey level. Black is level 0, below every cell,
    // and white is 255, which no cell exceeds.
    EXPECT_EQ(FillCells(Emit(u"L", 1, RGB(0, 0, 0)), header), std::string(256, '1'));
    EXPECT_EQ(header, "IW;RF1,16,16,");
    EXPECT_EQ(FillCells(Emit(u"L", 1, RGB(255, 255, 255)), header), std::string(256, '0'));
    // A transfer table that gives every grey the level t shows the cells
    // above t: sweeping t gives every cell's value back.
    std::vector<int> cells(256, 0);
    for (int t = 0; t < 256; ++t) {
        const std::vector<BYTE> table(256, static_cast<BYTE>(t));
        const std::string digits = FillCells(Emit(u"L", 1, RGB(0, 0, 0), 600, SIZE{0, 0}, ByteBuffer(),
                                                  ByteBuffer(table.data(), table.size())),
                                             header);
        ASSERT_EQ(digits.size(), 256u);
        // A cell of value 129 is set for the levels 0 to 128, which are 129 of the 256 programs,
        // so the count is the value itself.
        for (std::size_t i = 0; i < 256; ++i) {
            cells[i] += digits[i] == '1' ? 1 : 0;
        }
    }
    const std::vector<int> first(cells.begin(), cells.begin() + 16);
    const std::vector<int> second(cells.begin() + 16, cells.begin() + 32);
    // Cells 240 to 255 are the last of the 16 rows.
    const std::vector<int> last(cells.begin() + 240, cells.end());
    EXPECT_EQ(first, (std::vector<int>{1, 129, 33, 161, 9, 137, 41, 169, 3, 131, 35, 163, 11, 139, 43, 171}));
    EXPECT_EQ(second, (std::vector<int>{193, 65, 225, 97, 201, 73, 233, 105, 195, 67, 227, 99, 203, 75, 235, 107}));
    EXPECT_EQ(last, (std::vector<int>{255, 128, 224, 96, 248, 120, 216, 88, 254, 126, 222, 94, 246, 118, 214, 86}));
    // A caller's matrix replaces the built-in one, and its size goes into the command. Level 128
    // is not below 100, so no cell is set.
    const std::vector<BYTE> eight(64, 100);
    const std::string digits =
        FillCells(Emit(u"L", 1, RGB(128, 128, 128), 600, SIZE{8, 8}, ByteBuffer(eight.data(), eight.size())), header);
    EXPECT_EQ(header, "IW;RF1,8,8,");
    EXPECT_EQ(digits, std::string(64, '0'));
}

// The test's own reading of polyline-encoded numbers: the points of the
// program's outline, absolute.
std::vector<POINT> DecodeOutline(const std::string& program, int& moves)
{
    std::vector<POINT> points;
    moves = 0;
    // The first move is the only one with '=', for absolute coordinates. Reading starts after its
    // '<', so moves counts only the later pen-up moves.
    std::size_t at = program.find("PE<=");
    if (at == std::string::npos) {
        return points;
    }
    at += 4;
    std::vector<long> numbers;
    long value = 0;
    long weight = 1;
    bool absolute = true;
    POINT current{0, 0};
    for (; at < program.size(); ++at) {
        const auto byte = static_cast<unsigned char>(program[at]);
        // The two digit ranges do not overlap, and ';', '<' and '=' lie below both, so each byte
        // can be told apart by its value alone.
        if (byte >= 63 && byte <= 126) {
            value += (byte - 63) * weight;
            weight *= 64;
        } else if (byte >= 191 && byte <= 254) {
            value += (byte - 191) * weight;
            // Undoes the doubling: the bytes 72 and 194 add up to 9 + 3 * 64 = 201, whose low bit
            // is set, so the number is -(201 >> 1) = -100.
            numbers.push_back((value & 1) != 0 ? -(value >> 1) : value >> 1);
            value = 0;
            weight = 1;
            if (numbers.size() == 2) {
                // Two numbers make a point. Only the first pair is absolute; each later one is
                // added to the point before it.
                current = absolute ? POINT{static_cast<LONG>(numbers[0]), static_cast<LONG>(numbers[1])}
                                   : POINT{current.x + static_cast<LONG>(numbers[0]),
                                           current.y + static_cast<LONG>(numbers[1])};
                points.push_back(current);
                numbers.clear();
                absolute = false;
            }
        } else if (byte == '<') {
            ++moves;
        } else if (byte == ';') {
            // The PE command ends; the next one starts after its name.
            if (program.compare(at, 5, ";PM2;") == 0) {
                break;
            }
            const std::size_t next = program.find("PE", at);
            if (next == std::string::npos) {
                break;
            }
            // This is the position of the E, which the loop's own step then passes. Both letters
            // lie in the range of the digits and would otherwise be read as part of a number.
            at = next + 1;
        }
    }
    return points;
}

TEST_F(Hpgl2WriterTest, OneGlyphMatchesItsGoldenFileAndDecodesToTheFlattenedPath)
{
    const std::string program = Emit(u"e", 1, RGB(0, 0, 0));
    const std::string golden = std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/')) + "/golden/hpgl2-e.bin";
    // TAVIK_WRITE_GOLDEN=1 writes the file anew (after a change of the
    // writer or of the pinned faces' package).
    if (std::getenv("TAVIK_WRITE_GOLDEN") != nullptr) {
        // In such a run the comparison below reads back what was just written, so it checks
        // nothing.
        std::ofstream(golden, std::ios::binary) << program;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    EXPECT_EQ(program, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));

    // The path is laid into the DC again and flattened, since the program holds straight lines
    // only and its points are compared one by one.
    Outline(u"e");
    FlattenPath(m_dc);
    const WmPath path = WmReadPath(m_dc);
    int moves = 0;
    const std::vector<POINT> decoded = DecodeOutline(program, moves);
    // The absolute pen-up move is the first point; each later point is
    // written once, relative to the one before.
    ASSERT_EQ(decoded.size(), path.points.size());
    for (std::size_t i = 0; i < path.points.size(); ++i) {
        EXPECT_EQ(decoded[i].x, path.points[i].x + 2550) << i;
        EXPECT_EQ(decoded[i].y, path.points[i].y + 3300) << i;
    }
    EXPECT_EQ(Count(program, "PE<="), 1u);
    EXPECT_EQ(Count(program, ";PM;PE"), 1u);
}

TEST_F(Hpgl2WriterTest, GlyphsAfterAClosedFigureStartWithAPenUpMove)
{
    const std::string program = Emit(u"LI", 1, RGB(0, 0, 0));
    const std::size_t first = program.find("PE<=");
    const std::size_t polygon = program.find(";PM;PE");
    const std::size_t between = program.find(";PM1;PE<", polygon);
    const std::size_t end = program.rfind(";PM1;PE<");
    // A match here also means that the search from the end found one, so end is a valid position
    // for substr.
    ASSERT_NE(between, std::string::npos);
    EXPECT_LT(first, polygon);
    EXPECT_LT(between, end) << "one after the first glyph, one at the end of the path";
    // After the last figure the pen-up move has no coordinates; the polygon ends straight after
    // it.
    EXPECT_EQ(program.substr(end, std::string(";PM1;PE<;PM2;").size()), ";PM1;PE<;PM2;");
}

}  // namespace watermarkhpgl2_test
