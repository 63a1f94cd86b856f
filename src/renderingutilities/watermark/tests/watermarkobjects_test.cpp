/*
 * Checks the arithmetic and the fields of watermark definitions without drawing: lightened
 * colours, offsets carried from one paper size to another, defaults, limits on set values, and
 * time stamps. Tests whose results depend on the surroundings fix the paper convention, time zone
 * or clock form with ScopedEnvironment objects, which have to exist before the code under test
 * runs.
 */
#include <gtest/gtest.h>

#include "renderingutilities/watermark/txtwatermark.h"
#include "renderingutilities/watermark/watermark.h"
#include "tavik/testsupport.h"

namespace watermarkobjects_test {

TEST(WatermarkColour, DensityLightensTowardsWhite)
{
    // Each channel is mixed with white and cut to a whole number: (128 * 25 + 255 * 75) / 100 =
    // 223.25 gives 223, and 0 at 50 percent is 127.5 and gives 127.
    EXPECT_EQ(WmDensityColor(128, 128, 128, 25), RGB(223, 223, 223));
    EXPECT_EQ(WmDensityColor(10, 200, 0, 100), RGB(10, 200, 0));
    EXPECT_EQ(WmDensityColor(10, 200, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(WmDensityColor(0, 0, 0, 50), RGB(127, 127, 127));
}

// Sizes are in tenths of a millimetre, first the paper of the definition, then the page it is
// drawn on.
struct OffsetCase {
    int width;
    int height;
    int pageWidth;
    int pageHeight;
    int x;
    int y;
    int expectedX;
    int expectedY;
};

TEST(WatermarkPlacement, OffsetsScaleByTheQuantisedHalfPages)
{
    // An offset becomes a whole percentage of the definition's half page and is then applied to
    // the page's. In the second case 100 of 417 is 23.98 percent, taken as 24, which gives 100
    // again, while 9 percent of 547 is 49.23 and gives 49.
    const OffsetCase cases[] = {
        // Letter quantises to 417 by 547, A4 to 409 by 578: a full half
        // page reaches the other's half page.
        {2159, 2794, 2100, 2970, 417, -547, 409, -578},
        // Percent of the half page are whole: 50 of 547 is 9 percent.
        {2159, 2794, 2159, 2794, 100, 50, 100, 49},
        // A length of 50 gives 7: 7 of 7 is the whole half of the page.
        {50, 50, 2159, 2794, 7, 7, 417, 547},
        // Below 50 the definition's half page is 0: the offset is 0.
        {49, 49, 2159, 2794, 100, 100, 0, 0},
    };
    for (const OffsetCase& c : cases) {
        int x = c.x;
        int y = c.y;
        ScaleWmOffsets(c.width, c.height, c.pageWidth, c.pageHeight, 0, 0, &x, &y);
        EXPECT_EQ(x, c.expectedX) << c.width;
        EXPECT_EQ(y, c.expectedY) << c.width;
    }
    int x = 417;
    int y = 547;
    // At a full half page the fifth and sixth arguments come straight off the result: 417 - 17 and
    // 547 - 47.
    ScaleWmOffsets(2159, 2794, 2159, 2794, 17, 47, &x, &y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 500);
    // Scaling would have turned 500 into 91 percent of 547, about 498. The unchanged value shows
    // that one null pointer stops the whole call.
    ScaleWmOffsets(2159, 2794, 2159, 2794, 0, 0, nullptr, &y);
    EXPECT_EQ(y, 500);
}

class TextWatermarkTest : public tavik::test::StateRootTest {};

TEST_F(TextWatermarkTest, NewDefinitionsTakeThePaperConventionAndClampTheirFields)
{
    {
        // The convention is read when the watermark is constructed. The block ends this setting
        // before the English one begins.
        tavik::test::ScopedEnvironment metric("TAVIK_PAPER_SIZES", "metric");
        CTxtWaterMark watermark(-1, u"", nullptr);
        EXPECT_EQ(watermark.m_paperId, 9);
        EXPECT_EQ(watermark.m_paperWidth, 2100);
        EXPECT_EQ(watermark.m_density, 100);
        EXPECT_EQ(watermark.m_kind, 1u);
        EXPECT_EQ(watermark.GetRed(), 128);
    }
    tavik::test::ScopedEnvironment english("TAVIK_PAPER_SIZES", "english");
    CTxtWaterMark watermark(-1, u"", nullptr);
    EXPECT_EQ(watermark.m_paperHeight, 2794);
    LOGFONTW font{};
    // Angles are in tenths of a degree and lose whole turns but keep their sign: -4050 + 3600 =
    // -450.
    font.lfEscapement = -4050;
    watermark.SetFont(font);
    EXPECT_EQ(watermark.GetFont().lfEscapement, -450);
    // A value other than 0 and 1 is stored as 0.
    watermark.SetDateTimeAutoUpdate(2);
    EXPECT_EQ(watermark.GetDateTimeAutoUpdate(), 0);
    watermark.SetDateTimeAutoUpdate(1);
    EXPECT_EQ(watermark.GetDateTimeAutoUpdate(), 1);
    watermark.SetXOffset(-1);
    EXPECT_EQ(watermark.GetXOffset(), 0xFFFF) << "zero-extended as stored";
    EXPECT_EQ(watermark.Reset(-1), 0);
    EXPECT_EQ(watermark.GetXOffset(), 0);
    EXPECT_FALSE(watermark.Load());
}

TEST_F(TextWatermarkTest, TimeStampsJoinTheirPartsByFormat)
{
    tavik::test::ScopedEnvironment zone("TZ", "UTC");
    tavik::test::ScopedEnvironment clock("TAVIK_CLOCK", "12");
    const FILETIME start{0, 0};
    // 1 January 1601 was a Monday.
    EXPECT_EQ(CTxtWaterMark::FormatTimeStamp(3, &start), CXString(u"Mon 1/1/1601 12:00:00 AM"));
    EXPECT_EQ(CTxtWaterMark::FormatTimeStamp(1, &start), CXString(u"1/1/1601"));
    EXPECT_EQ(CTxtWaterMark::FormatTimeStamp(2, &start), CXString(u"12:00:00 AM"));
    EXPECT_EQ(CTxtWaterMark::FormatTimeStamp(4, &start), CXString(u"Mon 1/1/1601"));
    EXPECT_EQ(CTxtWaterMark::FormatTimeStamp(0, &start), CXString(u"1/1/1601 12:00:00 AM"));
    // An unknown format falls back to that of format 0, date and time.
    EXPECT_EQ(CTxtWaterMark::FormatTimeStamp(9, &start), CXString(u"1/1/1601 12:00:00 AM"));
    EXPECT_EQ(CTxtWaterMark::FormatTimeStamp(6, &start), CXString(u"12:00:00 AM UTC"));
    EXPECT_EQ(CTxtWaterMark::FormatTimeStamp(7, &start), CXString(u"Mon 1/1/1601 12:00:00 AM UTC"));
    // 2026-12-16 14:30:05 UTC, a Wednesday.
    const unsigned long long ticks = (1797431405ULL + 11644473600ULL) * 10000000ULL;
    const FILETIME later{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    EXPECT_EQ(CTxtWaterMark::FormatTimeStamp(3, &later), CXString(u"Wed 12/16/2026 2:30:05 PM"));
    const FILETIME invalid{0xFFFFFFFF, 0xFFFFFFFF};
    EXPECT_FALSE(CTxtWaterMark::FormatTimeStamp(1, &invalid).IsEmpty()) << "the current time stands in";
}

}  // namespace watermarkobjects_test
