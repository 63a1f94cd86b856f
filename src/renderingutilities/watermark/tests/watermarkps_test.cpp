#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "pscore/pscoreprolog.h"
#include "tavik/ghostscript.h"
#include "tavik/outsidetool.h"
#include "wmwriters.h"

namespace watermarkps_test {

using wmwriters::Count;

class PostScriptWriterTest : public wmwriters::WriterTest {
protected:
    std::string Emit(const std::u16string& text, DWORD flags, int paintCode = 0, int colorValue = 1,
                     COLORREF color = RGB(223, 223, 223))
    {
        Outline(text);
        return Capture([&](CTxtWaterMark& w) {
            w.EmitPostScript(m_dc, text, colorValue, 600, color, paintCode, 2550, 3300, flags);
        });
    }
    // Runs the program after a prologue that pushes its one operand.
    void ExpectGhostscriptRuns(const std::string& program, const char* what)
    {
        const std::string job = WriteFile("job.ps", "0\n" + program + "showpage\n");
        const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -sPAPERSIZE=letter -r20 "
                                    "-sOutputFile=" + m_root + "/page.ppm " + job + " >" + m_root + "/gs.log 2>&1";
        ASSERT_EQ(std::system("command -v gs >/dev/null"), 0) << "gs is missing: scripts/bootstrap installs ghostscript";
        EXPECT_EQ(std::system(command.c_str()), 0) << what;
    }
};

// The points the program writes: one for each moveto and lineto, three for
// each curveto.
std::size_t WrittenPoints(const std::string& program)
{
    return Count(program, " xM") + Count(program, " xL") + 3 * Count(program, " -xc");
}

TEST_F(PostScriptWriterTest, OneLetterOnALetterPageInItsOwnPortraitMatrix)
{
    const std::string program = Emit(u"T", 0x904);
    const char* const expected[] = {
        "/WMmatrix [72 600 xV 0 0 -72 600 xV 0.00 792.00] d\ninitgraphics WMmatrix concat\n",
        "/TvkNgFtpPage where {pop TvkNgFtpPage} if\n",
        "pop 0 0 5100 6600 rectclip\n2550 3300 translate\n",
        "userdict/TvkRotate180 where{pop TvkRotate180 {180 rotate begin /TvkRotate180 false def end}{pop} ifelse} if\n",
        "{< FF FF FF FF FF FF FF FF >}",
        "[/Pattern /DeviceGray] setcolorspace\n223 255 xV mypattern setcolor\n",
        "xN ",
        " xF\n",
        " XWMgstate setgstate\n XWMStateFlag {gsave}if\n",
    };
    std::size_t at = 0;
    for (const char* piece : expected) {
        const std::size_t found = program.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece;
        at = found + std::strlen(piece);
    }
    EXPECT_EQ(program.size(), at) << "the closing lines end the program";
    EXPECT_EQ(Count(program, " xF\n"), 1u);
    std::istringstream lines(program);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(Count(line, " xM") + Count(line, " xL") + Count(line, " -xc"), 10u) << line;
    }
    const auto counts = GlyphCounts(u"T", false);
    EXPECT_EQ(WrittenPoints(program), static_cast<std::size_t>(counts[0]));
    ExpectGhostscriptRuns(program, "one letter");
}

TEST_F(PostScriptWriterTest, PatternBitsAndPaintFollowThePaintCode)
{
    EXPECT_NE(Emit(u"T", 0x904 | 0x8000, 0x80).find("{< B6 6D DA B5 6B D6 AD 5B >}"), std::string::npos);
    EXPECT_NE(Emit(u"T", 0x904, 0x80).find("{< AA 55 AA 55 AA 55 AA 55 >}"), std::string::npos);
    const std::string eoFill = Emit(u"T", 0x904, 0x81);
    EXPECT_NE(eoFill.find(" xEO\n"), std::string::npos);
    const std::string stroke = Emit(u"T", 0x904, 2, 2, RGB(10, 20, 30));
    EXPECT_NE(stroke.find(" 2 setlinewidth stroke\n"), std::string::npos);
    EXPECT_NE(stroke.find("[/Pattern /DeviceRGB] setcolorspace\n10 255 xV 20 255 xV 30 255 xV mypattern setcolor\n"),
              std::string::npos);
    ExpectGhostscriptRuns(stroke, "stroked in colour");
}

TEST_F(PostScriptWriterTest, AtMost7100PointsInWholeGlyphs)
{
    const std::u16string text(60, u'@');
    const auto counts = GlyphCounts(text, false);
    std::size_t kept = 0;
    int total = 0;
    for (int n : counts) {
        if (total + n > 7100) {
            break;
        }
        total += n;
        ++kept;
    }
    ASSERT_LT(kept, text.size()) << "the text must be long enough to be cut";
    UseFont(-60, 0);
    const std::string program = Emit(text, 0x904);
    EXPECT_EQ(WrittenPoints(program), static_cast<std::size_t>(total));
    EXPECT_EQ(Count(program, " xF\n"), kept);
}

TEST_F(PostScriptWriterTest, GlyphsStartingOffThePageAreLeftOut)
{
    // A half page of 600 by 600 pixels: its circumscribed square reaches
    // 848 pixels; the first of five wide letters starts beyond it.
    UseFont(-600, 0);
    const std::u16string text = u"WWWWW";
    Outline(text);
    const WmPath path = WmReadPath(m_dc);
    const auto counts = GlyphCounts(text, false);
    std::size_t at = 0;
    std::size_t inside = 0;
    for (int n : counts) {
        const POINT& first = path.points[at];
        inside += (first.x >= -848 && first.x <= 848 && first.y >= -848 && first.y <= 848) ? 1 : 0;
        at += static_cast<std::size_t>(n);
    }
    ASSERT_GT(inside, 0u);
    ASSERT_LT(inside, text.size());
    Outline(text);
    const std::string program = Capture([&](CTxtWaterMark& w) {
        w.EmitPostScript(m_dc, text, 1, 600, RGB(0, 0, 0), 0, 600, 600, 0x904);
    });
    EXPECT_EQ(Count(program, " xF\n"), inside);
}

TEST_F(PostScriptWriterTest, NothingForATextOfSpaces)
{
    EXPECT_EQ(Emit(u"   ", 0x904), "");
    EXPECT_EQ(Emit(u"", 0x904), "");
}

TEST_F(PostScriptWriterTest, NupScalesEveryCoordinateAndWritesNoMatrix)
{
    const std::string program = Emit(u"T", 0x4 | 0x40);
    EXPECT_EQ(program.find("WMmatrix ["), std::string::npos);
    EXPECT_NE(program.find("/xSX 0.125000 d/xSY xSX neg d /xX/mul , d\npop\n"), std::string::npos);
    std::istringstream words(program.substr(program.find("xN ")));
    std::vector<std::string> tokens{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const bool number = !tokens[i].empty() && (std::isdigit(static_cast<unsigned char>(tokens[i][0])) ||
                                                   tokens[i][0] == '-') && tokens[i] != "-xc";
        if (number) {
            ASSERT_LT(i + 2, tokens.size());
            EXPECT_TRUE(tokens[i + 1] == "xSX" || tokens[i + 1] == "xSY") << tokens[i];
        }
    }
}

// The N-up form in the core driver's layout of four Letter pages a sheet
// (no borders, as the rendering side asks with the outlines off), run on
// every page as the rendering side runs it (the macro's header tells it an
// N-up job), foreground and behind the page (with its own copy of the
// layout's start): it draws at the middle of every page, in its cell, and
// leaves nothing on the operand stack.
TEST_F(PostScriptWriterTest, TheNupFormDrawsInTheCellOfEveryPage)
{
    UseFont(-1200, 0);
    for (const DWORD behind : {0x0u, 0x10u}) {
        const std::string program = Emit(u"XX", 0x4 | 0x40 | 0x100 | 0x800 | behind);
        std::string job = "%!PS\n<< /PageSize [612 792] >> setpagedevice\n" + PsCoreProlog::ProcedureSets() +
                          PsCoreProlog::SetupOpening(600, true) +
                          "0 1 612 792 2 2 definenup /framenup false def\n"
                          "globaldict /XWMNupFlag true put globaldict /XWMStateFlag true put\n";
        for (int page = 0; page < 4; ++page) {
            job += "/tvk$res 600 d /tvk$pageturn 0 d pgx_nup pgy_nup startnup tvk$startpage\n0\n" + program +
                   "count 0 ne {(operands left) print} if LH\n";
        }
        job += "finalpage\n";
        const std::string path = WriteFile("nup.ps", job);
        const tavik::test::ToolResult gs = tavik::test::Ghostscript("-sDEVICE=nullpage " + path);
        EXPECT_EQ(gs.exitCode, 0) << gs.output;
        EXPECT_EQ(gs.output.find("operands left"), std::string::npos) << behind;
        tavik::test::PpmPage sheet;
        ASSERT_TRUE(tavik::test::GhostscriptRenderPage(path, 1, sheet));
        EXPECT_EQ(tavik::test::GhostscriptPageCount(path), 1) << behind;
        // Around the middle of each quarter of the sheet there are marks,
        // around the sheet's own middle and its corner none.
        const auto marked = [&sheet](int x, int y) {
            int dark = 0;
            for (int dy = -30; dy <= 30; ++dy) {
                for (int dx = -30; dx <= 30; ++dx) {
                    dark += sheet.Pixel(x + dx, y + dy) != 0xFFFFFFu ? 1 : 0;
                }
            }
            return dark > 20;
        };
        for (const int x : {153, 459}) {
            for (const int y : {198, 594}) {
                EXPECT_TRUE(marked(x, y)) << "the cell at " << x << ", " << y << " (" << behind << ")";
            }
        }
        EXPECT_FALSE(marked(306, 396)) << behind;
        EXPECT_FALSE(marked(30, 30)) << behind;
    }
}

// A landscape page lies on the sheet turned a quarter counter-clockwise,
// a rotated landscape one a quarter clockwise; the job may turn either a
// half turn more (TvkRotate180), and the watermark turns with it.
TEST_F(PostScriptWriterTest, ATurnedPageTurnsAsTheJobTurnsIt)
{
    const char* const halfTurn = "180 rotate\n";
    const char* const jobsTurn =
        "userdict/TvkRotate180 where{pop TvkRotate180 {180 rotate begin /TvkRotate180 false def end}{pop} ifelse} if\n";
    const struct {
        DWORD flags;
        bool ownHalfTurn;
    } cases[] = {
        {0x904, false},
        {0x1104, false},
        {0x2104, true},
        // The device's own rotations turn the page by TvkRotate180.
        {0x2104 | 0x4000000, true},
        {0x2104 | 0x4000000 | 0x2000000, true},
    };
    for (const auto& c : cases) {
        const std::string program = Emit(u"T", c.flags);
        const std::size_t clip = program.find(" rectclip\n");
        const std::size_t turn = program.find(jobsTurn);
        ASSERT_NE(clip, std::string::npos) << std::hex << c.flags;
        ASSERT_NE(turn, std::string::npos) << std::hex << c.flags;
        const std::string between = program.substr(clip, turn - clip);
        EXPECT_EQ(between.find(halfTurn) != std::string::npos, c.ownHalfTurn) << std::hex << c.flags;
    }
}

// Under a page turned a quarter the watermark's halftone still shows when
// the page is rendered below its resolution (a screen's or a proof's 20 to
// 300 dpi): the pattern's bits are laid as on an upright page.
TEST_F(PostScriptWriterTest, AHalftoneOnATurnedPageShowsAtEveryResolution)
{
    UseFont(-1200, 0);
    for (const DWORD orientation : {0x800u, 0x1000u, 0x2000u}) {
        const bool turned = orientation != 0x800;
        Outline(u"XX");
        const std::string program = Capture([&](CTxtWaterMark& w) {
            // A landscape page's sides are the sheet's, crosswise.
            w.EmitPostScript(m_dc, u"XX", 1, 600, RGB(128, 128, 128), 0x80, turned ? 3300 : 2550,
                             turned ? 2550 : 3300, 0x4 | 0x100 | orientation);
        });
        const std::string job = WriteFile("turned.ps", "%!PS\n<< /PageSize [612 792] >> setpagedevice\n0\n" +
                                                           program + "showpage\n");
        for (const int dpi : {20, 36, 72, 300}) {
            tavik::test::PpmPage sheet;
            ASSERT_TRUE(tavik::test::GhostscriptRenderPage(job, 1, sheet, dpi));
            int marked = 0;
            for (int y = 0; y < sheet.height; ++y) {
                for (int x = 0; x < sheet.width; ++x) {
                    marked += sheet.Pixel(x, y) != 0xFFFFFFu ? 1 : 0;
                }
            }
            // Two letters two inches high ink well over half a square inch.
            EXPECT_GT(marked, dpi * dpi / 2) << "orientation 0x" << std::hex << orientation << std::dec << " at "
                                             << dpi << " dpi";
        }
    }
}

TEST_F(PostScriptWriterTest, TheLanFaxColourLineFollowsThePatternItUses)
{
    const std::string program = Emit(u"T", 0x4 | 0x4000, 0, 2);
    const std::size_t pattern = program.find("/mypattern exch d");
    const std::size_t colour = program.find("mypattern setcolor");
    ASSERT_NE(pattern, std::string::npos);
    ASSERT_NE(colour, std::string::npos);
    EXPECT_LT(pattern, colour);
    EXPECT_EQ(Count(program, "setcolorspace"), 1u);
    EXPECT_NE(program.find("[/Pattern /DeviceGray]"), std::string::npos) << "the LAN fax is grey";
    EXPECT_NE(program.find("/WMmatrix [0 72 600 xV 72 600 xV 0 0.00 0.00] d\ninitgraphics WMmatrix concat\n"),
              std::string::npos);
    // Without the page's procedure set the program still runs on a clean page.
    const std::string job = WriteFile("fax.ps", program + "showpage\n");
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r20 -sOutputFile=/dev/null " + job +
                                " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace watermarkps_test
