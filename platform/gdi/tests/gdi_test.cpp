/*
 * Checks the calls of gdi/wingdi.h against a printer DC, for page sizes, font metrics and text
 * outlines, and against a small memory DC, for painted pixels. The outline tests select a font,
 * record text between BeginPath and EndPath, and compare the points and types that GetPath hands
 * back. The painting tests record a rectangle the same way, fill it and read single pixels.
 * FreeType is opened directly in one test, so that the expected metrics come from the font file
 * and not from the code being tested.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/wingdi.h"

namespace gdi_test {

// The two vectors run in parallel: types[i] says how points[i] is reached. Both are empty when
// there is no path to read.
struct PathCopy {
    std::vector<POINT> points;
    std::vector<BYTE> types;
};

// Fields not set here stay zero. At most 31 characters of the name are copied, so the last element
// of lfFaceName keeps its zero and ends the string.
LOGFONTW Font(const char16_t* face, LONG height, LONG escapement = 0)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfEscapement = escapement;
    font.lfOrientation = escapement;
    std::u16string name(face);
    name.copy(font.lfFaceName, std::min<std::size_t>(name.size(), LF_FACESIZE - 1));
    return font;
}

// Asks GetPath for the count first, then for exactly that many points. A count of 0 or -1 gives an
// empty copy, so callers check for that before they index into it.
PathCopy TextPath(HDC dc, int x, int y, const std::u16string& text)
{
    BeginPath(dc);
    TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
    EndPath(dc);
    PathCopy path;
    const int count = GetPath(dc, nullptr, nullptr, 0);
    if (count > 0) {
        path.points.resize(count);
        path.types.resize(count);
        EXPECT_EQ(GetPath(dc, path.points.data(), path.types.data(), count), count);
    }
    return path;
}

// dmFields stays 0, so the paper follows from dmPaperSize: Letter, 8.5 by 11 inches, is 5100 by
// 6600 pixels at 600 dpi.
DEVMODEW Letter600()
{
    DEVMODEW devmode{};
    devmode.dmSize = sizeof(DEVMODEW);
    devmode.dmPaperSize = 1;
    devmode.dmPrintQuality = 600;
    devmode.dmYResolution = 600;
    devmode.dmOrientation = 1;
    return devmode;
}

// Fonts made by Use are kept until the end of the test, because each stays selected until the next
// one replaces it.
class GdiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const DEVMODEW devmode = Letter600();
        m_dc = CreateDCW(u"tavik", nullptr, nullptr, &devmode);
        ASSERT_NE(m_dc, nullptr);
    }
    void TearDown() override
    {
        // The DC's first font goes back before the loop, since DeleteObject refuses a font that is
        // still selected.
        SelectObject(m_dc, m_previous);
        for (HFONT font : m_fonts) {
            EXPECT_TRUE(DeleteObject(font));
        }
        DeleteDC(m_dc);
    }
    // A failed ASSERT in here leaves only this helper; the test that called it goes on.
    void Use(const LOGFONTW& font)
    {
        HFONT made = CreateFontIndirectW(&font);
        ASSERT_NE(made, nullptr);
        m_fonts.push_back(made);
        HGDIOBJ previous = SelectObject(m_dc, made);
        // Only the first replaced font is the DC's own. Later calls replace a font from m_fonts,
        // which must not be put back at the end.
        if (m_previous == nullptr) {
            m_previous = previous;
        }
    }
    HDC m_dc = nullptr;
    HGDIOBJ m_previous = nullptr;
    std::vector<HFONT> m_fonts;
};

TEST_F(GdiTest, PrinterDcTakesResolutionAndPageFromTheDevmode)
{
    EXPECT_EQ(GetDeviceCaps(m_dc, LOGPIXELSX), 600);
    EXPECT_EQ(GetDeviceCaps(m_dc, PHYSICALWIDTH), 5100);
    EXPECT_EQ(GetDeviceCaps(m_dc, PHYSICALHEIGHT), 6600);
    // The margin is 1/6 inch, 100 pixels at 600 dpi. Taken off both sides it leaves 5100 - 200 =
    // 4900 printable pixels.
    EXPECT_EQ(GetDeviceCaps(m_dc, PHYSICALOFFSETX), 100);
    EXPECT_EQ(GetDeviceCaps(m_dc, HORZRES), 4900);
    DEVMODEW a4 = Letter600();
    a4.dmPaperSize = 9;
    a4.dmOrientation = 2;
    a4.dmPrintQuality = 300;
    // With no vertical resolution given, dmPrintQuality serves for both axes, hence the 300
    // expected from LOGPIXELSY.
    a4.dmYResolution = 0;
    HDC landscape = CreateICW(nullptr, nullptr, nullptr, &a4);
    EXPECT_EQ(GetDeviceCaps(landscape, LOGPIXELSY), 300);
    // A4 is 210 by 297 mm and landscape swaps the sides: 297 / 25.4 * 300 = 3507.9 gives the width
    // 3508, and 210 / 25.4 * 300 = 2480.3 the height 2480.
    EXPECT_EQ(GetDeviceCaps(landscape, PHYSICALWIDTH), 3508);
    EXPECT_EQ(GetDeviceCaps(landscape, PHYSICALHEIGHT), 2480);
    DeleteDC(landscape);
}

TEST_F(GdiTest, AGlyphDrawnAloneHasThePointsOfItsShareOfTheWholePath)
{
    // Both modes are tried because OPAQUE puts a cell box before each outline, and that box has to
    // count towards the same character's share.
    for (int bkMode : {TRANSPARENT, OPAQUE}) {
        Use(Font(u"Arial", -600, 450));
        SetBkMode(m_dc, bkMode);
        SetTextAlign(m_dc, TA_BASELINE | TA_CENTER);
        const std::u16string text = u"DRAFT go!";
        const PathCopy whole = TextPath(m_dc, 10, 20, text);
        ASSERT_GT(whole.points.size(), 0u);
        std::size_t at = 0;
        for (char16_t c : text) {
            // The lone glyph is drawn at another place than the text, so the types are compared
            // and the coordinates are not.
            const PathCopy glyph = TextPath(m_dc, 2550, 3300, std::u16string(1, c));
            // This has to stop the test before std::equal, which would otherwise read past the end
            // of whole.types.
            ASSERT_LE(at + glyph.types.size(), whole.types.size()) << static_cast<char>(c);
            EXPECT_TRUE(std::equal(glyph.types.begin(), glyph.types.end(), whole.types.begin() + at))
                << static_cast<char>(c);
            at += glyph.types.size();
        }
        // The shares must use up the whole path, with no points left over between or after the
        // characters.
        EXPECT_EQ(at, whole.types.size()) << "background mode " << bkMode;
    }
}

TEST_F(GdiTest, PathTypesAreMoveLineCurveWithTheCloseBitOnAFiguresLastPoint)
{
    Use(Font(u"Arial", -600));
    SetBkMode(m_dc, TRANSPARENT);
    const PathCopy path = TextPath(m_dc, 0, 0, u"Og");
    ASSERT_FALSE(path.types.empty());
    EXPECT_EQ(path.types.front(), PT_MOVETO);
    EXPECT_EQ(path.types.back() & PT_CLOSEFIGURE, PT_CLOSEFIGURE);
    bool curves = false;
    for (std::size_t i = 0; i < path.types.size(); ++i) {
        // The close bit is masked off because a figure may end on a line as well as on a curve.
        const BYTE kind = path.types[i] & ~PT_CLOSEFIGURE;
        ASSERT_TRUE(kind == PT_MOVETO || kind == PT_LINETO || kind == PT_BEZIERTO) << i;
        // A curve takes three entries, two control points and the end point, and only the third
        // may carry the close bit. Skipping two here, with the loop's own step, lands on the next
        // segment.
        if (kind == PT_BEZIERTO) {
            curves = true;
            ASSERT_LT(i + 2, path.types.size());
            EXPECT_EQ(path.types[i + 1], PT_BEZIERTO);
            EXPECT_EQ(path.types[i + 2] & ~PT_CLOSEFIGURE, PT_BEZIERTO);
            i += 2;
        }
        // After the skip above, i is the last point of its segment, so a move that follows means
        // the figure ended at i.
        if (i + 1 < path.types.size() && path.types[i + 1] == PT_MOVETO) {
            EXPECT_EQ(path.types[i] & PT_CLOSEFIGURE, PT_CLOSEFIGURE) << "figure before point " << i + 1;
        }
    }
    EXPECT_TRUE(curves);
    // FlattenPath changes the path held by the DC, not the copy in path, so the text is recorded
    // again and the copy serves as the count before flattening.
    BeginPath(m_dc);
    TextOutW(m_dc, 0, 0, u"Og", 2);
    EndPath(m_dc);
    ASSERT_TRUE(FlattenPath(m_dc));
    const int count = GetPath(m_dc, nullptr, nullptr, 0);
    std::vector<POINT> points(count);
    std::vector<BYTE> types(count);
    ASSERT_EQ(GetPath(m_dc, points.data(), types.data(), count), count);
    EXPECT_GT(count, static_cast<int>(path.types.size()));
    for (BYTE type : types) {
        EXPECT_TRUE((type & ~PT_CLOSEFIGURE) == PT_MOVETO || (type & ~PT_CLOSEFIGURE) == PT_LINETO);
    }
    // A buffer one entry too small gets -1, not a shortened path.
    EXPECT_EQ(GetPath(m_dc, points.data(), types.data(), count - 1), -1);
}

TEST_F(GdiTest, Escapement450TurnsTheOutline45DegreesCounterClockwise)
{
    SetBkMode(m_dc, TRANSPARENT);
    SetTextAlign(m_dc, TA_BASELINE | TA_CENTER);
    Use(Font(u"Arial", -600, 0));
    const PathCopy flat = TextPath(m_dc, 1000, 2000, u"TW");
    Use(Font(u"Arial", -600, 450));
    const PathCopy turned = TextPath(m_dc, 1000, 2000, u"TW");
    ASSERT_EQ(flat.points.size(), turned.points.size());
    ASSERT_FALSE(flat.points.empty());
    const double c = std::cos(M_PI / 4);
    // Points are paired by index, and c is both the sine and the cosine of 45 degrees. A flat
    // point (1100, 2000) should turn to about (1070.7, 1929.3), up and to the right. The points
    // are whole numbers, so the tolerance leaves room for rounding in both paths.
    for (std::size_t i = 0; i < flat.points.size(); ++i) {
        const double dx = flat.points[i].x - 1000;
        const double dy = flat.points[i].y - 2000;
        // Counter-clockwise on the page, whose y axis points down.
        EXPECT_NEAR(turned.points[i].x, 1000 + dx * c + dy * c, 1.5) << i;
        EXPECT_NEAR(turned.points[i].y, 2000 - dx * c + dy * c, 1.5) << i;
    }
}

TEST_F(GdiTest, BaselineCentreAlignmentPutsTheBaseLinesMiddleOnTheReference)
{
    Use(Font(u"Arial", -600));
    SetBkMode(m_dc, TRANSPARENT);
    SetTextAlign(m_dc, TA_BASELINE | TA_CENTER);
    // H sits on the base line with equal side bearings: the outline's box is
    // centred on the reference and ends on its line.
    const PathCopy path = TextPath(m_dc, 1000, 2000, u"HH");
    ASSERT_FALSE(path.points.empty());
    // The limits start at the opposite extremes, so the first point sets all three. As y grows
    // downwards, the greatest y is the bottom.
    LONG left = INT_MAX;
    LONG right = INT_MIN;
    LONG bottom = INT_MIN;
    for (const POINT& p : path.points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    EXPECT_NEAR((left + right) / 2.0, 1000, 1.0);
    EXPECT_EQ(bottom, 2000);
    // With TA_TOP the y given is the top of the cell, so the base line, where H ends, lies
    // tmAscent below it.
    SetTextAlign(m_dc, TA_TOP | TA_LEFT);
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(m_dc, &metrics));
    const PathCopy top = TextPath(m_dc, 1000, 2000, u"HH");
    LONG lowest = INT_MIN;
    for (const POINT& p : top.points) {
        lowest = std::max(lowest, p.y);
    }
    EXPECT_EQ(lowest, 2000 + metrics.tmAscent);
}

TEST_F(GdiTest, AnOpaqueBackgroundAddsEachCharactersCellBox)
{
    Use(Font(u"Arial", -600));
    SetBkMode(m_dc, TRANSPARENT);
    const PathCopy plain = TextPath(m_dc, 0, 0, u" I ");
    SetBkMode(m_dc, OPAQUE);
    const PathCopy boxed = TextPath(m_dc, 0, 0, u" I ");
    EXPECT_EQ(boxed.points.size(), plain.points.size() + 12);
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(m_dc, &metrics));
    SIZE space{};
    ASSERT_TRUE(GetTextExtentPoint32W(m_dc, u" ", 1, &space));
    // TA_TOP: the first box spans the space's advance and the cell height.
    ASSERT_GE(boxed.points.size(), 4u);
    // A box is a move and three lines, the last with the close bit, so its first corner is not
    // repeated. Index 2 is the corner opposite the start.
    EXPECT_EQ(boxed.types[0], PT_MOVETO);
    EXPECT_EQ(boxed.types[3], PT_LINETO | PT_CLOSEFIGURE);
    EXPECT_EQ(boxed.points[0].x, 0);
    EXPECT_EQ(boxed.points[0].y, 0);
    EXPECT_NEAR(boxed.points[2].x, space.cx, 1);
    EXPECT_NEAR(boxed.points[2].y, metrics.tmHeight, 1);
}

// A face name to ask for and the file name that the selected font's path must end with.
struct FaceCase {
    const char16_t* face;
    const char* file;
};

TEST_F(GdiTest, PinnedFacesHaveTheirFilesMetricsAt72Points)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    const FaceCase cases[] = {
        {u"Arial", "LiberationSans-Regular.ttf"},
        {u"Liberation Sans", "LiberationSans-Regular.ttf"},
        {u"Helvetica", "NimbusSans-Regular.otf"},
        {u"Nimbus Sans", "NimbusSans-Regular.otf"},
        {u"No Such Face On Any Machine", "LiberationSans-Regular.ttf"},
        {u"!@*^%&$#", "LiberationSans-Regular.ttf"},
    };
    for (const FaceCase& c : cases) {
        // 72 points at 600 dpi: an em of 600 pixels.
        Use(Font(c.face, -600));
        const std::string file = GetSelectedFontFile(m_dc);
        // Guards the subtraction below, which would wrap round for a shorter path. Only the end is
        // compared, as the font directory differs between machines.
        ASSERT_GE(file.size(), std::strlen(c.file));
        EXPECT_EQ(file.substr(file.size() - std::strlen(c.file)), c.file);
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0) << file;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        ASSERT_NE(os2, nullptr);
        // Turns font units into pixels for an em of 600; in a face of 2048 units per em, one unit
        // is about 0.293 pixels.
        const double scale = 600.0 / face->units_per_EM;
        TEXTMETRICW metrics{};
        ASSERT_TRUE(GetTextMetricsW(m_dc, &metrics));
        EXPECT_EQ(metrics.tmAscent, std::lround(os2->usWinAscent * scale)) << file;
        EXPECT_EQ(metrics.tmDescent, std::lround(os2->usWinDescent * scale)) << file;
        EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
        EXPECT_EQ(metrics.tmInternalLeading, metrics.tmHeight - 600);
        EXPECT_EQ(metrics.tmAveCharWidth, std::lround(os2->xAvgCharWidth * scale)) << file;
        // FT_LOAD_NO_SCALE leaves the advance in font units, so the same scale applies to it.
        ASSERT_EQ(FT_Load_Char(face, 'W', FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32W(m_dc, u"WW", 2, &size));
        // The advances are summed before rounding: two of 566.3 pixels make 1133, where rounding
        // each one first would give 1132.
        EXPECT_EQ(size.cx, std::lround(2 * face->glyph->metrics.horiAdvance * scale)) << file;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

// Gives each test a white 64 by 32 colour raster to paint on, in place of the 1 by 1 bitmap a new
// memory DC holds.
class MemoryDcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateCompatibleBitmap(m_dc, 64, 32);
        m_old = SelectObject(m_dc, m_bitmap);
        ASSERT_NE(m_old, nullptr);
    }
    void TearDown() override
    {
        // The bitmap must leave the DC first, or DeleteObject would fail.
        SelectObject(m_dc, m_old);
        EXPECT_TRUE(DeleteObject(m_bitmap));
        DeleteDC(m_dc);
    }
    // Only records the path; nothing is painted until the caller fills it. CloseFigure supplies
    // the left side.
    void Rectangle(int left, int top, int right, int bottom)
    {
        BeginPath(m_dc);
        MoveToEx(m_dc, left, top, nullptr);
        LineTo(m_dc, right, top);
        LineTo(m_dc, right, bottom);
        LineTo(m_dc, left, bottom);
        CloseFigure(m_dc);
        EndPath(m_dc);
    }
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

TEST_F(MemoryDcTest, FillPathCopiesOrMasksWithinTheClip)
{
    EXPECT_EQ(GetPixel(m_dc, 0, 0), RGB(255, 255, 255));
    HBRUSH grey = CreateSolidBrush(RGB(128, 64, 32));
    HGDIOBJ oldBrush = SelectObject(m_dc, grey);
    HRGN clip = CreateRectRgn(0, 0, 32, 32);
    SelectClipRgn(m_dc, clip);
    // The clip keeps working after its region is deleted, as the fill below shows.
    DeleteObject(clip);
    Rectangle(2, 2, 60, 30);
    SetROP2(m_dc, R2_COPYPEN);
    ASSERT_TRUE(FillPath(m_dc));
    EXPECT_EQ(GetPixel(m_dc, 10, 10), RGB(128, 64, 32));
    EXPECT_EQ(GetPixel(m_dc, 40, 10), RGB(255, 255, 255)) << "outside the clip";
    EXPECT_EQ(GetPixel(m_dc, 0, 0), RGB(255, 255, 255));
    SelectClipRgn(m_dc, nullptr);
    HBRUSH second = CreateSolidBrush(RGB(0x0F, 0xF0, 0xFF));
    SelectObject(m_dc, second);
    // The first FillPath consumed the path, so the same rectangle is recorded again.
    Rectangle(2, 2, 60, 30);
    SetROP2(m_dc, R2_MASKPEN);
    ASSERT_TRUE(FillPath(m_dc));
    // R2_MASKPEN ANDs brush and pixel channel by channel: (128, 64, 32) with (0x0F, 0xF0, 0xFF)
    // gives (0, 64, 32). The white pixel checked next simply takes the brush's colour, and shows
    // that the clip is gone.
    EXPECT_EQ(GetPixel(m_dc, 10, 10), RGB(128 & 0x0F, 64 & 0xF0, 32 & 0xFF));
    EXPECT_EQ(GetPixel(m_dc, 40, 10), RGB(0x0F, 0xF0, 0xFF));
    EXPECT_EQ(GetPath(m_dc, nullptr, nullptr, 0), -1) << "painting uses the path up";
    SelectObject(m_dc, oldBrush);
    EXPECT_TRUE(DeleteObject(grey));
    EXPECT_TRUE(DeleteObject(second));
}

TEST_F(MemoryDcTest, PatternBrushPaintsTextColourForZeroBitsAndBackgroundForOnes)
{
    // Each row is a 16-bit word with its pattern in the low byte, which comes first in memory on a
    // little-endian machine and holds the eight pixels.
    const WORD rows[8] = {0xAA, 0x55, 0x55, 0xAA, 0xAA, 0x55, 0x55, 0xAA};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(pattern);
    ASSERT_NE(brush, nullptr);
    HGDIOBJ oldBrush = SelectObject(m_dc, brush);
    SetTextColor(m_dc, RGB(10, 20, 30));
    SetBkColor(m_dc, RGB(200, 210, 220));
    Rectangle(0, 0, 64, 32);
    ASSERT_TRUE(FillPath(m_dc));
    // Row 0 is 0xAA: bit 7 (x 0) set, bit 6 (x 1) clear.
    EXPECT_EQ(GetPixel(m_dc, 8, 8), RGB(200, 210, 220));
    EXPECT_EQ(GetPixel(m_dc, 9, 8), RGB(10, 20, 30));
    // The pattern repeats every 8 pixels, so (8, 9) is column 0 of row 1; 0x55 has bit 7 clear and
    // paints the text colour.
    EXPECT_EQ(GetPixel(m_dc, 8, 9), RGB(10, 20, 30));
    SelectObject(m_dc, oldBrush);
    EXPECT_FALSE(DeleteObject(m_bitmap)) << "still selected";
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(pattern));
}

TEST_F(MemoryDcTest, WorldTransformAndSavedStatesPlaceThePainting)
{
    const int saved = SaveDC(m_dc);
    ASSERT_EQ(SetGraphicsMode(m_dc, GM_ADVANCED), GM_COMPATIBLE);
    // Maps x to x / 2 + 32 and y to y / 2, so the 40 by 40 rectangle below covers x 32 to 52 and y
    // 0 to 20. Pixel (2, 2) would be black only if the transform were ignored.
    const XFORM half{0.5f, 0, 0, 0.5f, 32, 0};
    ASSERT_TRUE(ModifyWorldTransform(m_dc, &half, MWT_RIGHTMULTIPLY));
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    HGDIOBJ oldBrush = SelectObject(m_dc, black);
    Rectangle(0, 0, 40, 40);
    ASSERT_TRUE(FillPath(m_dc));
    EXPECT_EQ(GetPixel(m_dc, 34, 2), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(m_dc, 2, 2), RGB(255, 255, 255));
    ASSERT_TRUE(RestoreDC(m_dc, saved));
    XFORM now{};
    GetWorldTransform(m_dc, &now);
    EXPECT_EQ(now.eDx, 0.0f);
    EXPECT_EQ(GetBkMode(m_dc), OPAQUE);
    // The black brush was selected after SaveDC, so RestoreDC already put the old one back, and
    // selecting that again returns itself. This also leaves black free to be deleted.
    EXPECT_EQ(SelectObject(m_dc, oldBrush), oldBrush) << "the brush went with the restored state";
    EXPECT_TRUE(DeleteObject(black));
}

TEST(GdiHandles, BadHandlesFailAndChangeNothing)
{
    // The address of a local is a non-null pointer that no GDI call handed out, so it tests the
    // handle check apart from the null case.
    int local = 0;
    EXPECT_EQ(GetDeviceCaps(&local, LOGPIXELSX), 0);
    EXPECT_EQ(SelectObject(&local, nullptr), nullptr);
    EXPECT_FALSE(DeleteObject(&local));
    EXPECT_EQ(GetPath(nullptr, nullptr, nullptr, 0), -1);
    EXPECT_FALSE(RestoreDC(nullptr, -1));
}

}  // namespace gdi_test
