// The job identification stamp: which pages get it, where it stands and
// the one fragment that draws it, and the client's metrics it trusts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "complugins/renps/features/jobidentificationstamp.h"

namespace jobidentificationstamp_test {

using namespace jobidentificationstamp;

// Checks the stamp in three steps that follow its path to the page: IsStampForPage decides whether
// a page gets one, ReadMetrics turns the client's raw bytes into Metrics, and BuildFragment turns
// Metrics, GeometryFacts and the text into PostScript. The steps share no state, so each case
// builds its own facts. The first three tests run tables of named cases, and the last one pins a
// complete fragment and the rounding that its numbers rest on.
TEST(JobIdentificationStamp, ThePagesThatGetTheStamp)
{
    const std::int32_t every = 10186;  // any mode but the three named
    struct Case {
        const char* name;
        std::int32_t mode;
        std::int32_t layout;
        bool booklet;
        bool spooler;
        std::uint32_t total;
        std::uint32_t totalPages;
        std::vector<std::uint32_t> stamped;  // of the job's pages
    };
    // Through the spooler an N-up sheet is stamped on the page that completes it: 4-up of 8 gives
    // pages 4 and 8, while 4-up of 3 gives none because page 4 does not come. A job of one page is
    // the exception and is stamped on page 1. Outside the spooler the first-page mode takes the
    // first four pages instead. A booklet of 8 has two pages on a side, so sides 1 to 4 are
    // stamped.
    const std::vector<Case> cases = {
        {"no mode", kModeUnspecified, 7240, false, true, 8, 8, {}},
        {"banner sheet", kModeBannerSheet, 7240, false, true, 8, 8, {}},
        {"1-up, every sheet", every, 7240, false, true, 8, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"layout unspecified, first page", kModeFirstPage, 5001, false, true, 8, 8, {1}},
        {"4-up of 8 through the spooler", every, 7242, false, true, 8, 8, {4, 8}},
        {"4-up of 8, first page", kModeFirstPage, 7242, false, true, 8, 8, {4}},
        {"4-up of 3 through the spooler", every, 7242, false, true, 3, 3, {}},
        {"4-up of one page", every, 7242, false, true, 1, 1, {1}},
        {"4-up outside the spooler, first page", kModeFirstPage, 7242, false, false, 8, 8, {1, 2, 3, 4}},
        {"4-up outside the spooler, every sheet", every, 7242, false, false, 8, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"an unknown layout", kModeFirstPage, 1234, false, true, 8, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"a booklet of 8, every sheet side", every, 7240, true, true, 8, 8, {1, 2, 3, 4}},
        {"a booklet of 8, first page", kModeFirstPage, 7240, true, true, 8, 8, {1}},
        {"a booklet outside the spooler", kModeFirstPage, 7240, true, false, 8, 8, {1}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> stamped;
        // Pages count from 1, and each page gets fresh facts, so the answer cannot depend on an
        // earlier page.
        for (std::uint32_t page = 1; page <= c.total; ++page) {
            PageFacts facts;
            facts.mode = c.mode;
            facts.layout = c.layout;
            facts.booklet = c.booklet;
            facts.spoolerContext = c.spooler;
            facts.total = c.total;
            facts.totalPages = c.totalPages;
            facts.jobPageCount = page;
            if (IsStampForPage(facts)) {
                stamped.push_back(page);
            }
        }
        // Comparing the whole list makes a stamp too many fail just as a missing one does.
        EXPECT_EQ(stamped, c.stamped) << c.name;
    }
}

std::vector<std::uint8_t> MetricBytes(std::int32_t width, std::int32_t height, std::int32_t descent,
                                      std::int32_t horizontal, std::int32_t vertical)
{
    // The block is five 32-bit integers in this order, 20 bytes in the machine's own byte order;
    // ReadMetrics must read them in the same order.
    const std::int32_t values[5] = {width, height, descent, horizontal, vertical};
    std::vector<std::uint8_t> bytes(sizeof values);
    std::memcpy(bytes.data(), values, sizeof values);
    return bytes;
}

TEST(JobIdentificationStamp, OnlyMetricsThatMakeSenseAreTaken)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool taken;
    };
    // 19 bytes: the last value lacks one byte, so the block is refused as a whole.
    std::vector<std::uint8_t> shortBytes = MetricBytes(720, 144, 36, 720, 720);
    shortBytes.pop_back();
    // 21 bytes: what follows the fifth value is ignored.
    std::vector<std::uint8_t> longer = MetricBytes(720, 144, 36, 720, 720);
    longer.push_back(9);
    // Resolutions must be positive because lengths are divided by them. A width of 720 * 200 units
    // at 720 per inch is 200 inches and too wide, and a descent of 145 exceeds the height of 144.
    const std::vector<Case> cases = {
        {"good", MetricBytes(720, 144, 36, 720, 720), true},
        {"more than five values", longer, true},
        {"fewer than 20 bytes", shortBytes, false},
        {"horizontal resolution 0", MetricBytes(720, 144, 36, 0, 720), false},
        {"vertical resolution 0", MetricBytes(720, 144, 36, 720, 0), false},
        {"a negative resolution", MetricBytes(720, 144, 36, -720, 720), false},
        {"a negative width", MetricBytes(-1, 144, 36, 720, 720), false},
        {"a width of 200 inches", MetricBytes(720 * 200, 144, 36, 720, 720), false},
        {"a descent below the height", MetricBytes(720, 144, 145, 720, 720), false},
        {"the largest values", MetricBytes(0x7FFFFFFF, 0x7FFFFFFF, 0, 720, 720), false},
    };
    for (const Case& c : cases) {
        Metrics metrics;
        EXPECT_EQ(ReadMetrics(ByteBuffer(c.bytes.data(), c.bytes.size()), metrics), c.taken) << c.name;
    }
}

TEST(JobIdentificationStamp, TheBoxStandsAtTheCornerTheOrientationAndMarginsGive)
{
    // One inch of text, 0.2 inch high with 0.05 inch below the baseline.
    const Metrics metrics{720, 144, 36, 720, 720};
    struct Case {
        const char* name;
        bool portrait;
        bool allColorAdjustments;
        bool marginsNone;
        bool oneUp;
        bool turned;
        std::string place;  // translate line and turn
        std::string box;    // the rectfill line
        std::string text;   // where the text starts
    };
    // At 720 units per inch the text is 72 points wide and 14.4 high, with 3.6 below the baseline.
    // The baseline lies offset + 14.4 - 3.6 under the corner, and the sum is rounded last: for 2
    // mm, 5.67 + 10.8 = 16.47 gives 16, where rounded parts would give 6 + 11 = 17. The corner
    // itself is 841.89 - 14 = 828 from the top margin, or 595.276 - 12 = 583 at the far side.
    const std::vector<Case> cases = {
        {"portrait, within the margins", true, false, false, true, false, "12 828 translate\n\t \n",
         "3 -3 72 -14 rectfill\n", "3 -14 moveto"},
        {"landscape 1-up: the far corner turned", false, false, false, true, false,
         "583 14 translate\n\t 180 rotate\n", "3 -3 72 -14 rectfill\n", "3 -14 moveto"},
        {"landscape 4-up: the near corner", false, false, false, false, false, "12 828 translate\n\t \n",
         "3 -3 72 -14 rectfill\n", "3 -14 moveto"},
        {"no margins: 2 mm from the edge", true, false, true, true, false, "0 842 translate\n\t \n",
         "6 -6 72 -14 rectfill\n", "6 -16 moveto"},
        {"no margins, landscape, all colour adjustments: 4 mm", false, true, true, true, false,
         "595 0 translate\n\t 180 rotate\n", "11 -11 72 -14 rectfill\n", "11 -22 moveto"},
    };
    for (const Case& c : cases) {
        GeometryFacts geometry;
        geometry.paperWidth = 595.276;
        geometry.paperLength = 841.89;
        geometry.portrait = c.portrait;
        geometry.allColorAdjustments = c.allColorAdjustments;
        geometry.marginsNone = c.marginsNone;
        geometry.marginLeft = 12;
        geometry.marginTop = 14;
        geometry.oneUpOrBooklet = c.oneUp;
        geometry.turned180 = c.turned;
        const std::string fragment = BuildFragment(geometry, metrics, CXString("Job 7"));
        // The leading tab and blank tie each match to the start of a line of the fragment, so that
        // "3 -3 72" cannot match inside a longer number.
        EXPECT_NE(fragment.find("\t " + c.place), std::string::npos) << c.name << "\n" << fragment;
        EXPECT_NE(fragment.find("\t " + c.box), std::string::npos) << c.name << "\n" << fragment;
        EXPECT_NE(fragment.find("\t " + c.text), std::string::npos) << c.name << "\n" << fragment;
    }
}

TEST(JobIdentificationStamp, TheFragmentDrawsTheEscapedTextOnTopOfTheTurnedSheet)
{
    GeometryFacts geometry;
    geometry.paperWidth = 595;
    geometry.paperLength = 842;
    geometry.marginLeft = 12;
    geometry.marginTop = 14;
    geometry.turned180 = true;
    const std::string fragment = BuildFragment(geometry, Metrics{720, 144, 36, 720, 720}, CXString("a) (b\\c"));
    // initgraphics drops any earlier turn, so the fragment makes the half turn again unless
    // tavik$GreenNupUndone is defined and true. The turn maps x to 594 - x and y to 842 - y, about
    // the centre 297 421; 595 / 2 = 297.5 rounds to 297. The white box must come before the text
    // or it would cover it. Parentheses and the backslash are escaped, since a bare closing
    // parenthesis would end the string early.
    EXPECT_EQ(fragment,
              "gsave\n\t initgraphics\n\t /tavik$GreenNupUndone where {pop tavik$GreenNupUndone} {false} ifelse {} "
              "{297 421 translate -1 -1 scale -297 -421 translate} ifelse\n\t 12 828 translate\n\t \n\t 255 255 255 "
              "setrgbcolor\n\t 3 -3 72 -14 rectfill\n\t 0 0 0 setrgbcolor\n\t /Helvetica findfont\n\t 9 scalefont\n\t "
              "setfont\n\t 3 -14 moveto\n\t(a\\) \\(b\\\\c)show\n\tgrestore\n");
    // A half goes down, towards minus infinity, for negative values too; the centre 297 above
    // depends on this.
    EXPECT_EQ(RoundPoints(2.5), 2);
    EXPECT_EQ(RoundPoints(2.51), 3);
    EXPECT_EQ(RoundPoints(-2.5), -3);
}

}  // namespace jobidentificationstamp_test
