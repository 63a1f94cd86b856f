/*
 * Draws watermarks from definitions in an INI file through xWmDrawPreview and xWmDraw and checks
 * what comes out. The preview tests draw into a memory bitmap; each drawing needs a fresh Fill
 * first, because MarksOn takes every pixel that differs from the given background for a mark. The
 * print tests hand a file handle to xWmDraw and read the written program back by file name. They
 * also check who owns that handle: a drawing that starts takes it over and closes it, while a
 * refused call leaves it to the caller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "renderingutilities/watermark/watermarkdraw.h"
#include "win/fileapi.h"
#include "win/filehandleio.h"
#include "wmtesting.h"

namespace watermarkdraw_test {

using wmtesting::TextSection;

// The bitmap is larger than the page on every side, by 50 columns left and right, 20 rows above
// and 41 below, so that a mark outside the page has pixels to land on and is found.
constexpr int kWidth = 300;
constexpr int kHeight = 320;
// A Letter page in the middle of the bitmap.
constexpr RECT kPage{50, 20, 250, 279};

class WatermarkDrawTest : public wmtesting::WatermarkFileTest {
protected:
    void SetUp() override
    {
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateCompatibleBitmap(m_dc, kWidth, kHeight);
        m_old = SelectObject(m_dc, m_bitmap);
    }
    void TearDown() override
    {
        // The old bitmap goes back first, because GDI does not delete a bitmap that is still
        // selected into a DC.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    void Fill(COLORREF color)
    {
        HBRUSH brush = CreateSolidBrush(color);
        // FillRect leaves out the right and bottom edges, so this rectangle covers exactly the
        // whole bitmap.
        const RECT all{0, 0, kWidth, kHeight};
        FillRect(m_dc, &all, brush);
        DeleteObject(brush);
    }
    // During the scan x and y are sums of coordinates, afterwards their mean, the centre of the
    // marks. With a count of 0 they stay 0.
    struct Marks {
        int count = 0;
        double x = 0;
        double y = 0;
        bool outside = false;
        std::vector<COLORREF> colours;
    };
    Marks MarksOn(COLORREF background)
    {
        Marks marks;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const COLORREF pixel = GetPixel(m_dc, x, y);
                if (pixel == background) {
                    continue;
                }
                ++marks.count;
                marks.x += x;
                marks.y += y;
                // The right and bottom edges are exclusive: column 249 is still on the page,
                // column 250 is outside.
                marks.outside |= x < kPage.left || x >= kPage.right || y < kPage.top || y >= kPage.bottom;
                // Each colour is kept once, so a list of one entry shows that the drawing has no
                // blended edge pixels.
                if (std::find(marks.colours.begin(), marks.colours.end(), pixel) == marks.colours.end()) {
                    marks.colours.push_back(pixel);
                }
            }
        }
        if (marks.count > 0) {
            marks.x /= marks.count;
            marks.y /= marks.count;
        }
        return marks;
    }
    // The paper is Letter in tenths of a millimetre, and margins use the same unit, with null for
    // none. The result is 1 for a drawn watermark.
    int Preview(DWORD flags, int id = 1, const RECT* margins = nullptr)
    {
        return xWmDrawPreview(m_dc, nullptr, kPage, SIZE{2159, 2794}, margins, id, flags, Ini());
    }

    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

TEST_F(WatermarkDrawTest, PreviewMarksOnlyThePageAroundItsCentre)
{
    WriteIni(TextSection(1, "DRAFT", "", 100));
    Fill(RGB(255, 255, 255));
    ASSERT_EQ(Preview(0), 1);
    const Marks marks = MarksOn(RGB(255, 255, 255));
    EXPECT_GT(marks.count, 200);
    EXPECT_FALSE(marks.outside);
    // The middle of kPage is (150, 149.5). The tolerance of 12 pixels allows for letters that do
    // not ink evenly around the centre of their text.
    EXPECT_NEAR(marks.x, (kPage.left + kPage.right) / 2.0, 12);
    EXPECT_NEAR(marks.y, (kPage.top + kPage.bottom) / 2.0, 12);
    ASSERT_EQ(marks.colours.size(), 1u);
    EXPECT_EQ(marks.colours[0], RGB(128, 128, 128));
    // Margins of an inch on each side clip the drawing further.
    Fill(RGB(255, 255, 255));
    // The rectangle holds the edges of the printable area, not widths: 254 to 1905 across and 254
    // to 2540 down. On the 200 pixel wide page an inch is about 23.5 pixels.
    const RECT margins{254, 254, 2159 - 254, 2794 - 254};
    ASSERT_EQ(Preview(0, 1, &margins), 1);
    const Marks clipped = MarksOn(RGB(255, 255, 255));
    EXPECT_GT(clipped.count, 0);
    // Equal counts are allowed, as a text that already lies within the margins loses nothing.
    EXPECT_LE(clipped.count, marks.count);
    XFORM after{};
    // A rotation left in the DC would make eM11 the cosine of its angle, so 1 rules that out.
    GetWorldTransform(m_dc, &after);
    EXPECT_EQ(after.eM11, 1.0f) << "the DC is restored";
}

TEST_F(WatermarkDrawTest, MergeMasksAndTheLanFaxFlagDrawsGrey)
{
    WriteIni(TextSection(1, "DRAFT", "", 100) + "[2]\nName=red\nText=RED\nRed=255\nGreen=0\nBlue=0\n"
                                                        "Density=100\nFontHeight=72\nFontEscapement=450\n");
    // Flag 0x2 combines the grey 128 with the page bit by bit. This background has a channel
    // without bit 128, so (200, 100, 255) becomes (128, 0, 128), which neither plain grey nor an
    // untouched page would give.
    const COLORREF background = RGB(200, 100, 255);
    Fill(background);
    ASSERT_EQ(Preview(0x2), 1);
    Marks marks = MarksOn(background);
    ASSERT_EQ(marks.colours.size(), 1u);
    EXPECT_EQ(marks.colours[0], RGB(200 & 128, 100 & 128, 255 & 128));
    Fill(RGB(255, 255, 255));
    ASSERT_EQ(Preview(0, 2), 1);
    marks = MarksOn(RGB(255, 255, 255));
    ASSERT_EQ(marks.colours.size(), 1u);
    EXPECT_EQ(marks.colours[0], RGB(255, 0, 0));
    Fill(RGB(255, 255, 255));
    ASSERT_EQ(Preview(0x4000, 2), 1);
    marks = MarksOn(RGB(255, 255, 255));
    ASSERT_EQ(marks.colours.size(), 1u);
    // Red weighs 5 of 16 in the grey, so pure red gives 1275 >> 4 = 79. The same definition
    // without flag 0x4000 was drawn in full red just above.
    const BYTE grey = (5 * 255) >> 4;
    EXPECT_EQ(marks.colours[0], RGB(grey, grey, grey));
}

TEST_F(WatermarkDrawTest, PassesPaintOutlinePatternAndOpaqueForms)
{
    WriteIni(TextSection(1, "DRAFT", "", 100));
    // The ground is filled anew for each flag, or the marks of one form would count for the next.
    // Only the amount and place of the marks are checked here, not their colour.
    for (DWORD flags : {0x10000000u, 0x20000000u, 0x40000000u}) {
        Fill(RGB(255, 255, 255));
        ASSERT_EQ(Preview(flags), 1) << flags;
        const Marks marks = MarksOn(RGB(255, 255, 255));
        EXPECT_GT(marks.count, 100) << flags;
        EXPECT_FALSE(marks.outside) << flags;
    }
}

class WatermarkPrintTest : public wmtesting::WatermarkFileTest {
protected:
    // CREATE_ALWAYS empties a file of the same name. The caller still owns the handle until a
    // drawing takes it over.
    HANDLE OpenOutput(const std::string& name)
    {
        return CreateFileW(CXString::FromUtf8(m_root + "/" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    std::string Output(const std::string& name)
    {
        std::ifstream in(m_root + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Returns what xWmDraw returns and never closes the output itself, so that the tests can probe
    // the handle afterwards. In these tests the kinds 0x200, 0x80 and 0x40 give PostScript,
    // HP-GL/2 and PCL XL.
    int Draw(HANDLE output, DWORD flags, int pdlKind, int scale = 100, int id = 1)
    {
        DEVMODEW devmode = wmtesting::Letter600();
        HDC dc = CreateDCW(nullptr, nullptr, nullptr, &devmode);
        ByteBuffer none;
        const int drawn =
            xWmDraw(nullptr, dc, id, flags, FILETIME{}, &devmode, scale, Ini(), output, pdlKind, SIZE{}, none, none, 0);
        DeleteDC(dc);
        return drawn;
    }
};

TEST_F(WatermarkPrintTest, TheDrawingClosesTheOutputOnceAndChoosesTheWriterByKind)
{
    WriteIni(TextSection(1, "DRAFT"));
    HANDLE ps = OpenOutput("ps");
    ASSERT_EQ(Draw(ps, 0x904, 0x200), 1);
    // CloseHandle fails on a handle that is already closed. The probe comes before the next file
    // is opened, because a new handle could reuse the value and be closed in its place.
    EXPECT_FALSE(CloseHandle(ps)) << "the drawing closed it";
    EXPECT_NE(Output("ps").find("XWMgstate setgstate"), std::string::npos);
    HANDLE pcl = OpenOutput("pcl");
    ASSERT_EQ(Draw(pcl, 0x100, 0x80), 1);
    EXPECT_FALSE(CloseHandle(pcl));
    // rfind with position 0 can match only at the start, so a result of 0 means that the program
    // begins with this text.
    EXPECT_EQ(Output("pcl").rfind("\33%1BIN;", 0), 0u);
    HANDLE xl = OpenOutput("xl");
    ASSERT_EQ(Draw(xl, 0x100, 0x40), 1);
    EXPECT_FALSE(CloseHandle(xl));
    // The cast is needed where char is signed: the byte 0x86 would read as -122 and never equal
    // 0x86u.
    EXPECT_EQ(static_cast<unsigned char>(Output("xl").back()), 0x86u) << "PaintPath ends the stream";
    // With the padded pass the text is drawn twice, first as an outline.
    HANDLE padded = OpenOutput("padded");
    ASSERT_EQ(Draw(padded, 0x904 | 0x10000000, 0x200), 1);
    const std::string twice = Output("padded");
    EXPECT_NE(twice.find(" 2 setlinewidth stroke\n"), std::string::npos);
    // The outline has to come before the last fill, so that the fill lies on top of it.
    EXPECT_LT(twice.find(" 2 setlinewidth stroke\n"), twice.rfind(" xF\n"));
}

TEST_F(WatermarkPrintTest, AnAutomaticStampReplacesTheText)
{
    // The stamp depends on the time zone and the clock form, so both are fixed before the drawing.
    tavik::test::ScopedEnvironment zone("TZ", "UTC");
    tavik::test::ScopedEnvironment clock("TAVIK_CLOCK", "12");
    WriteIni(TextSection(1, "DRAFT", "DateTimeAutoUpdate=1\nTimeStampFormat=3\n"));
    HANDLE output = OpenOutput("stamp");
    ASSERT_EQ(Draw(output, 0x904, 0x200), 1);
    // "Mon 1/1/1601 12:00:00 AM": one fill for each of its 21 glyphs that
    // are not spaces, as the stamp time 0 is 1 January 1601.
    const std::string program = Output("stamp");
    std::size_t fills = 0;
    for (std::size_t at = program.find(" xF\n"); at != std::string::npos; at = program.find(" xF\n", at + 1)) {
        ++fills;
    }
    // Mon gives 3 glyphs, the date 8, the time 8 and AM 2. The section's own text DRAFT would give
    // only 5.
    EXPECT_EQ(fills, 21u);
}

TEST_F(WatermarkPrintTest, AScaleOfZeroDrawsNothingAndRefusalsLeaveTheHandle)
{
    WriteIni(TextSection(1, "DRAFT") + "[2]\nName=picture\nBmpFile=x.bmp\nVersion=4\n");
    HANDLE zero = OpenOutput("zero");
    // The result is 0 here and for the refused call below, so only the state of the handle tells
    // the two apart.
    EXPECT_EQ(Draw(zero, 0x904, 0x200, 0), 0);
    EXPECT_FALSE(CloseHandle(zero)) << "taken over and closed once";
    EXPECT_EQ(Output("zero"), "");
    HANDLE refused = OpenOutput("refused");
    // Id 0 is refused before the handle changes owner, so the caller has to close it.
    EXPECT_EQ(Draw(refused, 0x904, 0x200, 100, 0), 0);
    EXPECT_TRUE(CloseHandle(refused)) << "a refused call leaves the handle to its caller";
    // A bitmap definition: the orientation override changes the caller's DEVMODE.
    DEVMODEW devmode = wmtesting::Letter600();
    // The DEVMODE starts as landscape (2), so the 1 after flags 0x180 is a change made by the
    // call. The second call adds 0x800 and turns it back to 2; in the other order the first check
    // would prove nothing.
    devmode.dmOrientation = 2;
    HDC dc = CreateDCW(nullptr, nullptr, nullptr, &devmode);
    ByteBuffer none;
    // Every drawing that starts takes its handle over, a bitmap one too.
    HANDLE portrait = OpenOutput("portrait");
    EXPECT_EQ(xWmDraw(nullptr, dc, 2, 0x180, FILETIME{}, &devmode, 100, Ini(), portrait, 0x200, SIZE{}, none, none,
                      0),
              0);
    EXPECT_EQ(devmode.dmOrientation, 1);
    EXPECT_FALSE(CloseHandle(portrait)) << "taken over and closed once";
    HANDLE landscape = OpenOutput("landscape");
    EXPECT_EQ(xWmDraw(nullptr, dc, 2, 0x980, FILETIME{}, &devmode, 100, Ini(), landscape, 0x200, SIZE{}, none, none,
                      0),
              0);
    EXPECT_EQ(devmode.dmOrientation, 2);
    EXPECT_FALSE(CloseHandle(landscape)) << "taken over and closed once";
    DeleteDC(dc);
}

}  // namespace watermarkdraw_test
