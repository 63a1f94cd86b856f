/*
 * Compares the glyph indices and ABC widths that GDI reports with those FreeType reads from the
 * same font file, and checks the injected failures of printer DC creation. The fixture selects a
 * font with an em of 600 pixels, which the test opens a second time through the path of the
 * selected font. Expected widths are font units scaled to that em and rounded.
 */
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gdi/wingdi.h"

namespace gdiglyphs_test {

class GdiGlyphsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DEVMODEW devmode{};
        devmode.dmSize = sizeof(DEVMODEW);
        devmode.dmPrintQuality = 600;
        m_dc = CreateDCW(nullptr, nullptr, nullptr, &devmode);
        ASSERT_NE(m_dc, nullptr);
        LOGFONTW font{};
        // The 600 here must agree with the numerator of the scale used for the expected widths.
        font.lfHeight = -600;
        std::u16string(u"Arial").copy(font.lfFaceName, 5);
        m_font = CreateFontIndirectW(&font);
        m_previous = SelectObject(m_dc, m_font);
        ASSERT_NE(m_previous, nullptr);
    }
    void TearDown() override
    {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_font);
        DeleteDC(m_dc);
    }
    HDC m_dc = nullptr;
    HFONT m_font = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// The indices are the face's own, a character it lacks is marked only when
// asked, and each glyph's A + B + C is its advance as FreeType gives it.
TEST_F(GdiGlyphsTest, IndicesAndWidthsAreTheSelectedFacesOwn)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, GetSelectedFontFile(m_dc), 0, &face), 0);
    // Converts font units to pixels: in a face of 2048 units per em, 1024 units become 300 pixels.
    const double scale = 600.0 / face->units_per_EM;

    const std::u16string text = u"Wi\u4E00";
    std::vector<WORD> marked(text.size());
    std::vector<WORD> plain(text.size());
    EXPECT_EQ(GetGlyphIndicesW(m_dc, text.c_str(), 3, marked.data(), GGI_MARK_NONEXISTING_GLYPHS), 3u);
    EXPECT_EQ(GetGlyphIndicesW(m_dc, text.c_str(), 3, plain.data(), 0), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(marked[i], FT_Get_Char_Index(face, text[i]));
        EXPECT_NE(marked[i], 0);
        EXPECT_EQ(plain[i], marked[i]);
    }
    EXPECT_EQ(marked[2], 0xFFFF) << "the face has no CJK glyph";
    EXPECT_EQ(plain[2], 0);

    ABC widths[2] = {};
    // Since an index array is passed, the glyphs come from it and the first-glyph argument of 0 is
    // not used.
    ASSERT_TRUE(GetCharABCWidthsI(m_dc, 0, 2, marked.data(), widths));
    for (int i = 0; i < 2; ++i) {
        // Loading without scaling or hinting keeps the metrics in font units.
        ASSERT_EQ(FT_Load_Glyph(face, marked[i], FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
        const FT_Glyph_Metrics& metrics = face->glyph->metrics;
        EXPECT_EQ(widths[i].abcA, std::lround(metrics.horiBearingX * scale));
        EXPECT_EQ(static_cast<long>(widths[i].abcB), std::lround(metrics.width * scale));
        // C is checked through the sum, because parts rounded separately can miss the advance: 1.4
        // + 2.4 + 1.4 is 5.2, which rounds to 5, while the rounded parts add up to 4.
        EXPECT_EQ(widths[i].abcA + static_cast<long>(widths[i].abcB) + widths[i].abcC,
                  std::lround(metrics.horiAdvance * scale));
    }
    // The marked index of a missing glyph has no widths.
    EXPECT_FALSE(GetCharABCWidthsI(m_dc, 0, 1, &marked[2], widths));
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    EXPECT_EQ(GetGlyphIndicesW(nullptr, text.c_str(), 3, marked.data(), 0), GDI_ERROR);
    EXPECT_FALSE(GetCharABCWidthsI(nullptr, 0, 1, marked.data(), widths));
}

TEST(GdiPrinterDcFaults, TheAskedNumberOfPrinterDcsIsNotMade)
{
    // One creation succeeds, the next two fail, and the fourth works again.
    PrinterDcCreationFaults::FailAfter(1, 2);
    std::vector<HDC> made;
    for (int i = 0; i < 4; ++i) {
        made.push_back(CreateDCW(nullptr, nullptr, nullptr, nullptr));
    }
    EXPECT_NE(made[0], nullptr);
    EXPECT_EQ(made[1], nullptr);
    EXPECT_EQ(made[2], nullptr);
    EXPECT_NE(made[3], nullptr);
    // The very next printer DC is to fail. The information context made in between neither fails
    // nor uses up that failure.
    PrinterDcCreationFaults::FailAfter(0, 1);
    // Information contexts are not printer DCs of a job.
    HDC information = CreateICW(nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(information, nullptr);
    EXPECT_EQ(CreateDCW(nullptr, nullptr, nullptr, nullptr), nullptr);
    PrinterDcCreationFaults::FailAfter(0, 5);
    // Five failures are still pending here; the reset has to drop them all for the next creation
    // to succeed.
    PrinterDcCreationFaults::Reset();
    HDC after = CreateDCW(nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(after, nullptr);
    for (HDC dc : {made[0], made[3], information, after}) {
        DeleteDC(dc);
    }
}

}  // namespace gdiglyphs_test
