// What the core PostScript driver does with the DEVMODE's options beyond
// the layout: the pages back to front, the scale, mirror and negative of the
// page, the language level its own code keeps to, the error handler, the
// output formats for no device, and the input slot and media type of the
// printer's stored bins and media types; each as Ghostscript, psselect or
// the device prelude see the job.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "pscore/pscorepageorder.h"
#include "pscoretestfixture.h"
#include "spooler/devicecapabilities.h"
#include "tavik/outsidetool.h"
#include "win/devicecapabilities.h"
#include "win/extescape.h"

namespace pscorejoboptions_test {

using pscoretest::PsCoreDriverTest;
using pscoretest::PublicPart;
using pscoretest::SetCoreFlag;
using pscoretest::SetCoreWord;

// The steps of the order as text: the pages from 1, "end" and "blank".
std::string OrderText(const std::vector<PsCorePageOrderStep>& steps)
{
    // Steps are joined with single spaces, so an empty order gives "" and the expectations below
    // can be written as plain strings.
    std::string text;
    for (const PsCorePageOrderStep& step : steps) {
        text += text.empty() ? "" : " ";
        switch (step.kind) {
        case PsCorePageOrderStep::KIND_PAGE:
            // The step counts pages from 0, the text from 1: page 4 of the step prints as "5".
            text += std::to_string(step.page + 1);
            break;
        case PsCorePageOrderStep::KIND_END_SHEET:
            text += "end";
            break;
        case PsCorePageOrderStep::KIND_BLANK_SIDE:
            text += "blank";
            break;
        }
    }
    return text;
}

// Works on the order alone, with no driver or printer. The cases cover full and short sheets, one-
// and two-sided, and the empty job.
TEST(PsCorePageOrderTest, SheetsComeLastToFirstEachKeepingItsPages)
{
    // For two-sided jobs perSheet is the pages on one side, so a physical sheet holds twice as
    // many: 9 pages at 2 a side fall into 1-4, 5-8 and 9. Page 9 leaves its front half empty
    // ("end") and its back unused ("blank"), hence "9 end blank 5 6 7 8 1 2 3 4". With 3 pages the
    // third stands on the back, so "end" is enough and no blank follows.
    struct Case {
        std::uint32_t pages;
        int perSheet;
        bool twoSided;
        const char* order;
    };
    const Case cases[] = {
        {0, 1, false, ""},
        {3, 1, false, "3 2 1"},
        {4, 2, false, "3 4 1 2"},
        // The short last sheet comes first and goes out on its own.
        {5, 2, false, "5 end 3 4 1 2"},
        {3, 4, false, "1 2 3 end"},
        {7, 4, false, "5 6 7 end 1 2 3 4"},
        // Two-sided: by physical sheet, front then back; a sheet with
        // nothing on its back gets a blank one.
        {4, 1, true, "3 4 1 2"},
        {3, 1, true, "3 blank 1 2"},
        {1, 1, true, "1 blank"},
        {5, 2, true, "5 end blank 1 2 3 4"},
        {3, 2, true, "1 2 3 end"},
        {7, 2, true, "5 6 7 end 1 2 3 4"},
        {9, 2, true, "9 end blank 5 6 7 8 1 2 3 4"},
    };
    for (const Case& c : cases) {
        // The whole order is compared as one string, so a missing, doubled or misplaced "end" or
        // "blank" fails just as a wrong page does.
        EXPECT_EQ(OrderText(PsCoreBackToFrontOrder(c.pages, c.perSheet, c.twoSided)), c.order)
            << c.pages << " pages, " << c.perSheet << " a sheet" << (c.twoSided ? ", two-sided" : "");
    }
}

// The stream's pages: each "%%Page:" line with what follows it up to the
// next one (or the trailer).
std::vector<std::string> DscPages(const std::string& stream)
{
    std::vector<std::string> pages;
    // The newline in front ties the match to the start of a line, and the colon and space after
    // "Page" keep "%%Pages:", "%%PageOrder:" and "%%PageTrailer" from being taken for a page.
    std::size_t at = stream.find("\n%%Page: ");
    while (at != std::string::npos) {
        const std::size_t next = stream.find("\n%%Page: ", at + 1);
        // The last page has no next one and ends at the trailer. Without a trailer the end is
        // npos, and substr then takes the rest of the stream.
        const std::size_t end = next != std::string::npos ? next : stream.find("\n%%Trailer", at);
        // Starting one past the newline while keeping the full length end - at makes the piece end
        // with the newline before the next comment, so its last line is whole.
        pages.push_back(stream.substr(at + 1, end - at));
        at = next;
    }
    return pages;
}

std::string FirstLine(const std::string& text)
{
    // The stream's lines end in CR LF, so cutting at the CR leaves the bare line. With no CR, find
    // gives npos and the whole text comes back.
    return text.substr(0, text.find('\r'));
}

// The texts of each page Ghostscript prints, in order, "" for a blank one.
std::vector<std::string> PrintedTexts(const std::string& path, const std::vector<std::string>& wanted)
{
    std::vector<std::string> sheets;
    // Counts what Ghostscript really prints, not the "%%Page:" comments: a 2-up sheet of two
    // logical pages is one entry here.
    const int count = tavik::test::GhostscriptPageCount(path);
    for (int page = 1; page <= count; ++page) {
        // One run for each page, since the text of a run over several pages would not tell on
        // which of them a text stands.
        const tavik::test::ToolResult result = tavik::test::Ghostscript(
            "-sDEVICE=txtwrite -dFirstPage=" + std::to_string(page) + " -dLastPage=" + std::to_string(page) +
            " -sOutputFile=- " + path);
        std::string shown;
        // The wanted texts in the order they stand on the sheet.
        std::vector<std::pair<std::size_t, std::string>> found;
        for (const std::string& text : wanted) {
            // The first occurrence alone counts, so a text printed twice on a sheet is still
            // listed once. Wanted texts must not contain one another, or both would be found.
            const std::size_t at = result.output.find(text);
            if (at != std::string::npos) {
                found.emplace_back(at, text);
            }
        }
        // Pairs sort by their offset first. The texts are searched in the order of the wanted
        // list, so without the sort the result would repeat that order and hide swapped halves of
        // a sheet.
        std::sort(found.begin(), found.end());
        for (const auto& [at, text] : found) {
            shown += (shown.empty() ? "" : ", ") + text;
        }
        // A page with none of the texts adds "" rather than being skipped, which keeps the index
        // equal to the sheet's place in the job.
        sheets.push_back(shown);
    }
    return sheets;
}

// The same words as in Pages() below, in the narrow form that Ghostscript's output is searched
// for. The two lists have to change together.
const std::vector<std::string> kPageTexts = {"first page", "second page", "third page", "fourth page", "fifth page"};

std::vector<std::u16string> Pages(std::size_t count)
{
    const std::vector<std::u16string> texts = {u"first page", u"second page", u"third page", u"fourth page",
                                               u"fifth page"};
    // The count must not be above 5; a larger one would run past the end of the list.
    return std::vector<std::u16string>(texts.begin(), texts.begin() + static_cast<long>(count));
}

std::vector<std::uint8_t> BackToFront(std::vector<std::uint8_t> devmode, std::uint16_t layout = 0,
                                      short duplex = 1)
{
    // The DEVMODE was passed by value, so the caller's stays as it was. The core's words have no
    // bit in dmFields and are simply written, while the public dmDuplex counts only with DM_DUPLEX
    // set. Duplex 1 is one-sided and 2 is two-sided along the long edge.
    SetCoreWord(devmode, PsCoreDevmode::kPageOrder, 1);
    SetCoreWord(devmode, PsCoreDevmode::kLayout, layout);
    PublicPart(devmode).dmDuplex = duplex;
    PublicPart(devmode).dmFields |= DM_DUPLEX;
    return devmode;
}

// Follows a three-page job from the comments through the injected code to the printed sheets. Code
// tied to a page has to move with it when the order is turned round.
TEST_F(PsCoreDriverTest, BackToFrontPagesComeLastToFirstWithTheirOwnCode)
{
    // The fixture's constructor only records a failed load and goes on; this stops the test before
    // PrintJob would use a null driver.
    ASSERT_NE(m_driver, nullptr);
    // The application's own injection for the second page.
    const auto inject = [](PsCoreDevice& device, int page) {
        // Page 2's code is handed over while page 1 is being drawn, so the device has to keep it
        // until page 2 is set up.
        if (page != 1) {
            return;
        }
        const std::string code = "%APPLICATION page 2\r\n";
        // One record is the header followed directly by the code. DataBytes counts the code alone,
        // here 21 bytes, while the size given to the escape covers both.
        std::vector<char> record(sizeof(PSINJECTDATA) + code.size());
        PSINJECTDATA header{};
        header.DataBytes = static_cast<DWORD>(code.size());
        header.InjectionPoint = PSINJECT_BEGINPAGESETUP;
        header.PageNumber = 2;
        // The bytes are copied in because a char buffer need not be aligned for the structure.
        std::memcpy(record.data(), &header, sizeof header);
        std::memcpy(record.data() + sizeof header, code.data(), code.size());
        EXPECT_EQ(device.DrvEscape(POSTSCRIPT_INJECTION, static_cast<ULONG>(record.size()), record.data(), 0, nullptr),
                  1);
    };
    const std::string path = PrintJob(Pages(3), u"reverse", BackToFront(DefaultDevmode()), inject);
    const std::string stream = tavik::test::ReadWholeFile(path);
    // "Descend" holds for one page a sheet on one side. The 2-up and two-sided tests below expect
    // "Special", as their pages do not simply count down.
    EXPECT_NE(stream.find("%%PageOrder: Descend\r\n"), std::string::npos);
    EXPECT_NE(stream.find("%%Pages: 3\r\n"), std::string::npos);
    // The ordinals count up through the file; the labels are the pages'.
    const std::vector<std::string> pages = DscPages(stream);
    ASSERT_EQ(pages.size(), 3u);
    // The label comes first and the ordinal second: "%%Page: 3 1" is the application's page 3
    // standing first in the file.
    const char* const lines[] = {"%%Page: 3 1", "%%Page: 2 2", "%%Page: 1 3"};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(FirstLine(pages[i]), lines[i]);
        // Every page point of the plug-in is there, on its own page.
        const std::string label = FirstLine(pages[i]).substr(8, 1);
        for (const char* point : {"101", "102", "105", "103"}) {
            // The plug-in writes the page number into its text, so code that came out at the right
            // point but on another page is caught too.
            EXPECT_NE(pages[i].find(std::string("%TVKINJECT ") + point + " page " + label + "\r\n"), std::string::npos)
                << point << " on page " << label;
        }
        // Both directions in one check: the code must be on the page labelled 2 and on no other.
        EXPECT_EQ(pages[i].find("%APPLICATION") != std::string::npos, label == "2") << pages[i];
    }
    EXPECT_EQ(PrintedTexts(path, kPageTexts), (std::vector<std::string>{"third page", "second page", "first page"}));
    // psselect takes the file apart by its comments.
    ASSERT_TRUE(tavik::test::RequireTool("psselect"));
    // psselect picks pages by their place in the file, so -p1 gives the sheet labelled 3. The
    // extracted page must also print by itself, which fails if it leans on code from another page.
    const std::string first = m_root + "/first.ps";
    ASSERT_EQ(tavik::test::RunTool("psselect -q -p1 " + path + " " + first).exitCode, 0);
    EXPECT_EQ(PrintedTexts(first, kPageTexts), (std::vector<std::string>{"third page"}));
}

// Five pages at 2 a sheet make the sheets 1-2, 3-4 and 5. Page 5 therefore opens the stream, and
// what the layout needs has to be defined there rather than on page 1.
TEST_F(PsCoreDriverTest, BackToFrontTwoUpStartsWithTheShortSheetDefinedOnItsFirstPage)
{
    ASSERT_NE(m_driver, nullptr);
    const std::string path = PrintJob(Pages(5), u"reverse 2-up", BackToFront(DefaultDevmode(), 1));
    const std::string stream = tavik::test::ReadWholeFile(path);
    EXPECT_NE(stream.find("%%PageOrder: Special\r\n"), std::string::npos);
    // "%%Pages:" counts the 3 sheets, while the "%%Page:" comments below number the 5 logical
    // pages.
    EXPECT_NE(stream.find("%%Pages: 3\r\n"), std::string::npos);
    const std::vector<std::string> pages = DscPages(stream);
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(FirstLine(pages[0]), "%%Page: 5 1");
    EXPECT_NE(pages[0].find("definenup"), std::string::npos);
    // The definition has to stand before its first use, or the interpreter meets an unknown name
    // on the very first page.
    EXPECT_LT(pages[0].find("definenup"), pages[0].find("startnup"));
    // The second search starts one character after the first hit; npos means that the layout is
    // defined a single time in the stream.
    EXPECT_EQ(stream.find("definenup\r\n", stream.find("definenup\r\n") + 1), std::string::npos);
    EXPECT_NE(pages[0].find("%%PageTrailer"), std::string::npos);
    // The half-filled sheet is put out after page 5's own trailer. Otherwise page 3 would land on
    // its free half.
    EXPECT_LT(pages[0].find("%%PageTrailer"), pages[0].find("\nfinalpage"));
    EXPECT_EQ(PrintedTexts(path, kPageTexts),
              (std::vector<std::string>{"fifth page", "third page, fourth page", "first page, second page"}));
}

// Pages 1 and 2 share a sheet and page 3 has one to itself. Sent first without a back, it would
// take page 1 on its reverse and shift the remaining sides by one.
TEST_F(PsCoreDriverTest, BackToFrontTwoSidedGivesTheShortSheetABlankBack)
{
    ASSERT_NE(m_driver, nullptr);
    const std::string path = PrintJob(Pages(3), u"reverse two-sided", BackToFront(DefaultDevmode(), 0, 2));
    const std::string stream = tavik::test::ReadWholeFile(path);
    EXPECT_NE(stream.find("%%PageOrder: Special\r\n"), std::string::npos);
    // The blank side counts as a page: 3 pages and 1 blank make 4.
    EXPECT_NE(stream.find("%%Pages: 4\r\n"), std::string::npos);
    EXPECT_EQ(PrintedTexts(path, kPageTexts),
              (std::vector<std::string>{"third page", "", "first page", "second page"}));
    const std::vector<std::string> pages = DscPages(stream);
    ASSERT_EQ(pages.size(), 4u);
    // The blank side has a "%%Page:" comment of its own, with a word for its label, and takes
    // ordinal 2, so the ordinals have no gap.
    EXPECT_EQ(FirstLine(pages[1]), "%%Page: blank 2");
}

// Layout 6 is the booklet. The back-to-front word is set in this DEVMODE as well, and the job must
// still come out ascending, one page a sheet.
TEST_F(PsCoreDriverTest, ABookletKeepsItsPagesOrder)
{
    ASSERT_NE(m_driver, nullptr);
    const std::string path = PrintJob(Pages(3), u"booklet", BackToFront(DefaultDevmode(), 6));
    const std::string stream = tavik::test::ReadWholeFile(path);
    EXPECT_NE(stream.find("%%PageOrder: Ascend\r\n"), std::string::npos);
    EXPECT_EQ(PrintedTexts(path, kPageTexts), (std::vector<std::string>{"first page", "second page", "third page"}));
}

// A red square of the side's samples two inches wide, one inch in from the
// page's top left corner.
void DrawRedSquare(PsCoreDevice& device, LONG side)
{
    // Rows follow each other without padding. GDI wants rows of a multiple of 4 bytes, which the
    // sides in use meet: 4 samples give 12 bytes and 64 give 192. Another side may need padding.
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(side * side * 3));
    for (std::size_t i = 0; i < bits.size(); i += 3) {
        // A 24-bit sample is stored blue, green, red, so the third byte alone makes red; the
        // vector starts out as zeros.
        bits[i + 2] = 255;
    }
    SURFOBJ source{};
    source.sizlBitmap = {side, side};
    source.cjBits = static_cast<ULONG>(bits.size());
    source.pvBits = bits.data();
    source.pvScan0 = bits.data();
    // A positive step with pvScan0 at the start of the buffer makes the bitmap top-down.
    source.lDelta = side * 3;
    source.iBitmapFormat = BMF_24BPP;
    source.iType = STYPE_BITMAP;
    // At the device's resolution the square runs from 1 to 3 inches, which is 72 to 216 on both
    // axes of a page rendered at 72 dpi. The points checked in the tests rest on these numbers.
    const LONG dpi = static_cast<LONG>(device.GdiInfo().ulLogPixelsX);
    EXPECT_TRUE(device.StretchBlt(source, RECTL{dpi, dpi, 3 * dpi, 3 * dpi}, RECTL{0, 0, side, side}));
}

// Each case looks at one point in the square and one outside it. Plain, the square covers 72 to
// 216, so 144 is its middle and 250 is clear of it. At half scale it covers 36 to 108, so 72 is
// the middle and 144 is already white.
TEST_F(PsCoreDriverTest, ScaleMirrorAndNegativeChangeThePageOnItsPaper)
{
    ASSERT_NE(m_driver, nullptr);
    const std::vector<std::uint8_t> plain = DefaultDevmode();
    std::vector<std::uint8_t> half = plain;
    PublicPart(half).dmScale = 50;
    // As with the duplex field, the public scale counts only with its bit set in dmFields.
    PublicPart(half).dmFields |= DM_SCALE;
    std::vector<std::uint8_t> mirrored = plain;
    SetCoreFlag(mirrored, PsCoreDevmode::kFlagMirror, true);
    std::vector<std::uint8_t> negative = plain;
    SetCoreFlag(negative, PsCoreDevmode::kFlagNegative, true);
    struct Case {
        const char* name;
        // A reference to one of the DEVMODEs above, which have to outlive the table.
        const std::vector<std::uint8_t>& devmode;
        // Points from the left edge (negative: from the right) and the top,
        // and the colour there; then a point the square leaves white.
        int x, y;
        std::uint32_t colour;
        int whiteX, whiteY;
    };
    const Case cases[] = {
        {"plain", plain, 144, 144, 0xFF0000u, 250, 250},
        // Half the size, from the same corner.
        {"half", half, 72, 72, 0xFF0000u, 144, 144},
        // On the other side of the sheet.
        {"mirrored", mirrored, -144, 144, 0xFF0000u, 144, 144},
        // Red becomes cyan; the paper the page leaves bare stays bare.
        {"negative", negative, 144, 144, 0x00FFFFu, 250, 250},
    };
    for (const Case& c : cases) {
        const std::string path = PrintJob({u"x"}, u"page", c.devmode, [](PsCoreDevice& device, int) {
            DrawRedSquare(device, 4);
        });
        tavik::test::PpmPage pixels;
        ASSERT_TRUE(tavik::test::GhostscriptRenderPage(path, 1, pixels)) << c.name;
        // A negative x counts from the right edge, so the mirrored case does not depend on the
        // paper's width: -144 is the middle of a square lying 72 to 216 from that edge.
        const int x = c.x >= 0 ? c.x : pixels.width + c.x;
        EXPECT_EQ(pixels.Pixel(x, c.y), c.colour) << c.name;
        EXPECT_EQ(pixels.Pixel(c.whiteX, c.whiteY), 0xFFFFFFu) << c.name;
    }
}

// A P6 picture as Ghostscript writes it.
bool ReadPpm(const std::string& path, tavik::test::PpmPage& out)
{
    std::istringstream in(tavik::test::ReadWholeFile(path));
    std::string magic;
    int maximum = 0;
    in >> magic;
    // The comment lines Ghostscript writes after the magic number.
    while (in >> std::ws && in.peek() == '#') {
        std::string comment;
        // Drops the rest of the comment line; the loop then skips white space and looks for
        // another.
        std::getline(in, comment);
    }
    in >> out.width >> out.height >> maximum;
    // Exactly one white-space byte parts the header from the samples. Skipping more would swallow
    // leading samples whose values happen to be white space.
    in.get();
    // A maximum of 255 means one byte for each sample, which the buffer size below relies on.
    if (magic != "P6" || maximum != 255 || out.width <= 0 || out.height <= 0) {
        ADD_FAILURE() << path << " is no picture";
        return false;
    }
    out.rgb.assign(static_cast<std::size_t>(out.width) * out.height * 3, 0);
    in.read(reinterpret_cast<char*>(out.rgb.data()), static_cast<std::streamsize>(out.rgb.size()));
    // A file cut short reads fewer bytes than the header promises and gives false.
    return static_cast<std::size_t>(in.gcount()) == out.rgb.size();
}

// Ghostscript as an interpreter of language level 1: its level 2 operators
// and dictionary syntax undefined, the fonts the job asks for loaded first,
// as a level 1 printer holds them. Two of its own level 1 operators,
// showpage and colorimage, are made of level 2 code and fail at level 1:
// they run at level 2. Its first page, or the exit status and output when
// it refuses the job.
tavik::test::ToolResult RenderAtLevelOne(const std::string& jobPath, const std::string& ppmPath)
{
    if (!tavik::test::RequireTool("gs")) {
        return tavik::test::ToolResult();
    }
    // The order matters: the fonts load while the interpreter is still at level 2, the two
    // replacements go into userdict, which is searched before systemdict, and only then does the
    // level drop. The text stands between single quotes on the command line, so it must hold none
    // itself.
    const std::string levelOne =
        "/Helvetica findfont pop /Courier findfont pop "
        "userdict /showpage {2 .setlanguagelevel systemdict /showpage get exec 1 .setlanguagelevel} bind put "
        "userdict /colorimage {2 .setlanguagelevel systemdict /colorimage get exec 1 .setlanguagelevel} bind put "
        "1 .setlanguagelevel .setsafe";
    // At 72 dpi a pixel is a point, so the tests read positions straight off the picture. The last
    // -c raises the level again after the job, for Ghostscript's own closing code.
    return tavik::test::RunTool("gs -q -dNOSAFER -dDELAYBIND -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r72 -dLastPage=1 "
                                "-sOutputFile=" +
                                ppmPath + " -c '" + levelOne + "' -f " + jobPath + " -c '2 .setlanguagelevel'");
}

// Levels 2 and 3 are checked for their header and for ASCII85 data. Level 1 is searched for newer
// syntax and then really run, since a text search alone would miss an operator that level 1 lacks.
TEST_F(PsCoreDriverTest, TheLanguageLevelIsTheHeadersAndLevelOneCodeRunsOnALevelOneInterpreter)
{
    ASSERT_NE(m_driver, nullptr);
    for (const std::uint16_t level : {1, 2, 3}) {
        std::vector<std::uint8_t> devmode = DefaultDevmode();
        SetCoreWord(devmode, PsCoreDevmode::kLanguageLevel, level);
        // Two copies give the job a device request, so there is level 2 code whose guard can be
        // checked.
        PublicPart(devmode).dmCopies = 2;
        PublicPart(devmode).dmFields |= DM_COPIES;
        // A large image: run-length encoded in ASCII85 where the level has
        // filters.
        const std::string path = PrintJob({u"level page"}, u"level", devmode, [](PsCoreDevice& device, int) {
            DrawRedSquare(device, 64);
        });
        const std::string stream = tavik::test::ReadWholeFile(path);
        EXPECT_NE(stream.find("%%LanguageLevel: " + std::to_string(level) + "\r\n"), std::string::npos) << level;
        if (level != 1) {
            // "~>" ends ASCII85 data, so finding it shows that the image went through the filter.
            EXPECT_NE(stream.find("~>"), std::string::npos) << level;
            continue;
        }
        // No dictionary syntax, filter or binary token a level 1 scanner
        // does not read; the device's level 2 requests kept in their guard.
        std::size_t at = 0;
        while ((at = stream.find("<<", at)) != std::string::npos) {
            // A level 1 scanner reads "(<<)" as a harmless string, which becomes an operator only
            // when cvx exec runs it inside the guard. A bare "<<" would already fail in the
            // scanner, before a guard could help.
            EXPECT_EQ(stream.compare(at - 1, 4, "(<<)"), 0) << stream.substr(at - 40, 80);
            // Moves past this match; without it the loop would find the same one again for ever.
            at += 2;
        }
        EXPECT_EQ(stream.find("filter"), std::string::npos);
        EXPECT_EQ(stream.find("~>"), std::string::npos);
        EXPECT_NE(stream.find("featurebegin{(<<) cvx exec /NumCopies 2 (>>) cvx exec setpagedevice}featurecleanup"),
                  std::string::npos);
        const std::string ppm = m_root + "/level1.ppm";
        const tavik::test::ToolResult run = RenderAtLevelOne(path, ppm);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // Exit status 0 is not enough: a quiet run that prints nothing shows that no message came
        // out either.
        EXPECT_EQ(run.output, "");
        // The image is on the page.
        tavik::test::PpmPage pixels;
        ASSERT_TRUE(ReadPpm(ppm, pixels));
        EXPECT_EQ(pixels.Pixel(144, 144), 0xFF0000u);
        EXPECT_EQ(pixels.Pixel(250, 250), 0xFFFFFFu);
    }
    // The binary protocol has binary tokens, which level 1 lacks.
    m_driver->SettingsHelper().SetBinaryProtocol(true);
    std::vector<std::uint8_t> devmode = DefaultDevmode();
    // The binary setting and level 1 contradict each other; the level must win.
    SetCoreWord(devmode, PsCoreDevmode::kLanguageLevel, 1);
    const std::string path = PrintJob({u"binary"}, u"binary", devmode, [](PsCoreDevice& device, int) {
        DrawRedSquare(device, 64);
    });
    const std::string stream = tavik::test::ReadWholeFile(path);
    // From level 2 on, the byte values 128 to 159 start binary tokens, and 0x92 is one of them.
    EXPECT_EQ(stream.find('\x92'), std::string::npos);
    const tavik::test::ToolResult run = RenderAtLevelOne(path, m_root + "/binary.ppm");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// The same broken job is printed with the handler on and off, so the handler's report can be told
// from Ghostscript's own message.
TEST_F(PsCoreDriverTest, TheErrorHandlerPrintsAPostScriptErrorOnAPage)
{
    ASSERT_NE(m_driver, nullptr);
    const auto broken = [](PsCoreDevice& device, int) {
        // The two operands stay on the stack when the unknown name fails, which gives the
        // handler's stack listing something to show.
        const std::string code = "1 (two) tvk$nosuchoperator\r\n";
        std::string record(2, '\0');
        // The escape's data starts with a 16-bit byte count, low byte first. The code has 28
        // bytes, so the low byte is enough and the high one stays 0.
        record[0] = static_cast<char>(code.size());
        record += code;
        // The result counts the code without the two count bytes.
        EXPECT_EQ(device.DrvEscape(POSTSCRIPT_PASSTHROUGH, static_cast<ULONG>(record.size()), record.data(), 0, nullptr),
                  static_cast<int>(code.size()));
    };
    for (const bool on : {true, false}) {
        std::vector<std::uint8_t> devmode = DefaultDevmode();
        SetCoreFlag(devmode, PsCoreDevmode::kFlagErrorHandler, on);
        const std::string path = PrintJob({u"before the error"}, u"error", devmode, broken);
        const std::string stream = tavik::test::ReadWholeFile(path);
        EXPECT_EQ(stream.find("%%BeginResource: procset TvkErrorHandler") != std::string::npos, on);
        const tavik::test::ToolResult result = tavik::test::Ghostscript("-sDEVICE=txtwrite -sOutputFile=- " + path);
        // Ghostscript stops at the error either way.
        EXPECT_NE(result.exitCode, 0);
        for (const char* text : {"ERROR: undefined", "OFFENDING COMMAND: tvk$nosuchoperator", "STACK:", "two"}) {
            // Being found is not enough: Ghostscript's own report also lists the operand stack, so
            // "two" appears even with the handler off. Only text ahead of "Error: /undefined"
            // counts as the handler's.
            EXPECT_EQ(result.output.find(text) != std::string::npos &&
                          result.output.find(text) < result.output.find("Error: /undefined"),
                      on)
                << text << ": " << result.output;
        }
    }
}

// Formats 0 and 1 are for a device, 2 is EPS and 3 the archive. The error handler and two copies
// are switched on for all four, so their absence from the last two is due to the format.
TEST_F(PsCoreDriverTest, EpsAndArchiveAskTheDeviceNothing)
{
    ASSERT_NE(m_driver, nullptr);
    for (const std::uint16_t format : {0, 1, 2, 3}) {
        std::vector<std::uint8_t> devmode = DefaultDevmode();
        SetCoreWord(devmode, PsCoreDevmode::kOutputFormat, format);
        SetCoreFlag(devmode, PsCoreDevmode::kFlagErrorHandler, true);
        PublicPart(devmode).dmCopies = 2;
        PublicPart(devmode).dmFields |= DM_COPIES;
        const std::string stream = tavik::test::ReadWholeFile(PrintJob({u"format"}, u"format", devmode));
        const bool forDevice = format < 2;
        EXPECT_EQ(stream.find("setpagedevice") != std::string::npos, forDevice) << format;
        EXPECT_EQ(stream.find("TvkErrorHandler") != std::string::npos, forDevice) << format;
        // The newline in front is matched too, so the header is expected on a later line than the
        // stream's first.
        EXPECT_EQ(stream.find("\n%!PS-Adobe-3.0 EPSF-3.0\r\n") != std::string::npos, format == 2) << format;
        // The line end straight after "3.0" keeps the EPS header from matching here.
        EXPECT_EQ(stream.find("\n%!PS-Adobe-3.0\r\n") != std::string::npos, format != 2) << format;
    }
}

// The printer's stored bins and media types, as its driver answers them.
int StoredMediaAnswer(WORD capability, LPWSTR output)
{
    struct Entry {
        std::uint32_t value;
        const char16_t* name;
    };
    static const Entry bins[] = {{15, u"automatic"}, {1, u"top"}, {4, u"bypass tray (manual)"}};
    static const Entry types[] = {{6800, u"stationery"}, {6805, u"labels (heavy)"}};
    const bool binList = capability == DC_BINS || capability == DC_BINNAMES;
    const bool typeList = capability == DC_MEDIATYPES || capability == DC_MEDIATYPENAMES;
    // A capability other than the four lists gives -1, the answer of DeviceCapabilities for
    // failure.
    if (!binList && !typeList) {
        return -1;
    }
    const Entry* entries = binList ? bins : types;
    const int count = binList ? 3 : 2;
    // Callers ask twice: with no buffer for the number of entries, then with one large enough for
    // that many.
    if (output == nullptr) {
        return count;
    }
    for (int i = 0; i < count; ++i) {
        switch (capability) {
        case DC_BINS:
            // The buffer's type is only nominal. Bins go out as 16-bit numbers and media types as
            // 32-bit ones, so the same index lies at different byte offsets.
            reinterpret_cast<WORD*>(output)[i] = static_cast<WORD>(entries[i].value);
            break;
        case DC_MEDIATYPES:
            reinterpret_cast<DWORD*>(output)[i] = entries[i].value;
            break;
        default: {
            // Names fill fixed slots, 24 characters for a bin and 64 for a media type.
            const std::size_t length = capability == DC_BINNAMES ? 24 : 64;
            std::u16string name(entries[i].name);
            // Pads the name with zeros to the full slot, which also ends it. The longest bin name
            // has 20 characters; one of 24 or more would leave no room for the zero.
            name.resize(length, u'\0');
            std::copy(name.begin(), name.end(), output + i * length);
        }
        }
    }
    return count;
}

// The DEVMODE holds bare numbers, and the device must be asked by what the printer lists under
// them. Numbers missing from the lists, and the automatic tray, must lead to no request.
TEST_F(PsCoreDriverTest, TheDevmodesTrayAndMediaTypeAreAskedAsThePrinterListsThem)
{
    ASSERT_NE(m_driver, nullptr);
    // The answer replaces the printer's for as long as this object lives, so it has to stand
    // before the jobs are printed.
    const ScopedDeviceCapabilitiesAnswer answer(
        u"Tavik PostScript Colour", [](WORD capability, LPWSTR output, const DEVMODEW*) {
            return StoredMediaAnswer(capability, output);
        });
    struct Case {
        short source;
        DWORD mediaType;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {4, 6805, {"MediaPosition 4", "ManualFeed true", "MediaType (labels (heavy))"}},
        {1, 6800, {"MediaPosition 1", "ManualFeed false", "MediaType (stationery)"}},
        // The automatic tray, a tray and a type the printer does not list.
        {15, 0, {}},
        {7, 6801, {}},
        {3, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> devmode = DefaultDevmode();
        PublicPart(devmode).dmDefaultSource = c.source;
        PublicPart(devmode).dmMediaType = c.mediaType;
        PublicPart(devmode).dmFields |= DM_DEFAULTSOURCE | DM_MEDIATYPE;
        const std::string path = PrintJob({u"tray"}, u"tray", devmode);
        std::vector<std::string> asked;
        for (const std::string& line : tavik::test::DevicePreludeLog(TAVIK_DEVICE_PRELUDE, path)) {
            for (const char* key : {"setpagedevice MediaPosition ", "setpagedevice ManualFeed ",
                                    "setpagedevice MediaType "}) {
                // rfind from position 0 tests for the start of the line, so a key further along in
                // a line does not count.
                if (line.rfind(key, 0) == 0) {
                    asked.push_back(line.substr(std::strlen("setpagedevice ")));
                }
            }
        }
        // Compares the order as well as the contents: position, manual feed, then media type.
        EXPECT_EQ(asked, c.asked) << c.source << " " << c.mediaType;
        const std::string stream = tavik::test::ReadWholeFile(path);
        if (!c.asked.empty()) {
            // The stream's option name is the bin's name with blanks and brackets turned into
            // underscores: "bypass tray (manual)" becomes "bypass_tray__manual_". Sources 4 and 1
            // are the two cases that get here.
            const std::string slot = c.source == 4 ? "bypass_tray__manual_" : "top";
            EXPECT_NE(stream.find("featurebegin{\r\n%%BeginFeature: *InputSlot " + slot + "\r\n"), std::string::npos);
            EXPECT_NE(stream.find("%%BeginFeature: *MediaType "), std::string::npos);
        }
    }
}

// The intent is the device's business only when the method is 4, matching by the device, and the
// level is 3. Each of the last four cases breaks one of these conditions and expects no request.
TEST_F(PsCoreDriverTest, ColourMatchedByTheDeviceAsksForTheIntentsRendering)
{
    ASSERT_NE(m_driver, nullptr);
    struct Case {
        DWORD method;
        DWORD intent;
        std::uint16_t level;
        const char* asked;
    };
    const Case cases[] = {
        {4, 1, 3, "/Saturation"},
        {4, 2, 3, "/Perceptual"},
        {4, 3, 3, "/RelativeColorimetric"},
        {4, 4, 3, "/AbsoluteColorimetric"},
        // Matched by the host or the driver, or not at all: the colours
        // arrive matched; level 2 has no findcolorrendering.
        {2, 1, 3, ""},
        {3, 1, 3, ""},
        {1, 1, 3, ""},
        {4, 1, 2, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> devmode = DefaultDevmode();
        PublicPart(devmode).dmICMMethod = c.method;
        PublicPart(devmode).dmICMIntent = c.intent;
        PublicPart(devmode).dmFields |= DM_ICMMETHOD | DM_ICMINTENT;
        SetCoreWord(devmode, PsCoreDevmode::kLanguageLevel, c.level);
        const std::string path = PrintJob({u"colour"}, u"colour", devmode);
        // The intents Ghostscript is asked for, as the job asks them.
        const tavik::test::ToolResult result = tavik::test::Ghostscript(
            "-sDEVICE=nullpage -c '/findcolorrendering {dup (INTENT ) print == systemdict /findcolorrendering get "
            "exec} bind def' -f " +
            path);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        const std::size_t at = result.output.find("INTENT ");
        // "INTENT " is 7 characters and == ends its output with a newline, so the text between is
        // the name, as in "/Saturation". With no request the result is "", which the last cases
        // expect.
        const std::string asked =
            at == std::string::npos ? "" : result.output.substr(at + 7, result.output.find('\n', at) - at - 7);
        EXPECT_EQ(asked, c.asked) << c.method << " " << c.intent << " level " << c.level;
    }
}

// Option 2 downloads the TrueType font and option 3 takes the device's. The downloaded font must
// be complete on each page, so that pages can be taken out or reordered.
TEST_F(PsCoreDriverTest, DownloadedTrueTypeTextTakesTheFaceSentWithEachPage)
{
    ASSERT_NE(m_driver, nullptr);
    // A null font stands for the substituted case. The "-B100" name carries the pixel size: 12
    // points * 600 / 72 = 100.
    struct Case {
        short option;
        std::uint16_t format;
        const char* font;
    };
    const Case cases[] = {
        {2, 1, "/TvkLiberationSans-Regular"},
        {2, 0, "/TvkLiberationSans-Regular"},
        // 12 points at 600 dpi.
        {2, 2, "/TvkLiberationSans-Regular-B100"},
        // Substituted: the device's font.
        {3, 1, nullptr},
    };
    for (const Case& c : cases) {
        for (const std::uint16_t level : {1, 3}) {
            std::vector<std::uint8_t> devmode = DefaultDevmode();
            PublicPart(devmode).dmTTOption = c.option;
            PublicPart(devmode).dmFields |= DM_TTOPTION;
            SetCoreWord(devmode, PsCoreDevmode::kTrueTypeDownload, c.format);
            SetCoreWord(devmode, PsCoreDevmode::kLanguageLevel, level);
            const std::string path = PrintJob({u"first page", u"second page"}, u"fonts", devmode);
            const std::string stream = tavik::test::ReadWholeFile(path);
            const std::string what = std::to_string(c.option) + " " + std::to_string(c.format) + " level " +
                                     std::to_string(level);
            // Two-way check: the device-font call must be missing when a font is downloaded and
            // present when it is substituted.
            EXPECT_EQ(stream.find(" tvk$font\r\n") == std::string::npos, c.font != nullptr) << what;
            if (c.font == nullptr) {
                continue;
            }
            // Each page defines the font and its glyphs where it draws.
            const std::vector<std::string> pages = DscPages(stream);
            ASSERT_EQ(pages.size(), 2u) << what;
            for (const std::string& page : pages) {
                // The guard defines the font only if it is not known yet. It stands on both pages,
                // so the second works whether or not the first was run.
                EXPECT_NE(page.find("FontDirectory " + std::string(c.font) + " known not"), std::string::npos) << what;
                EXPECT_NE(page.find(std::string(c.font) + " tvk$ttfont"), std::string::npos) << what;
            }
            EXPECT_EQ(PrintedTexts(path, kPageTexts), (std::vector<std::string>{"first page", "second page"}))
                << what;
            // The second page alone still has its glyphs.
            const std::string second = m_root + "/second.ps";
            // Takes page 2 out by itself: glyphs sent with page 1 alone would now be missing from
            // the print.
            ASSERT_EQ(tavik::test::RunTool("psselect -q -p2 " + path + " " + second).exitCode, 0);
            EXPECT_EQ(PrintedTexts(second, kPageTexts), (std::vector<std::string>{"second page"})) << what;
            if (level == 1) {
                // The level 1 form of the download must also run where the newer operators are
                // undefined, which the runs above do not show.
                const tavik::test::ToolResult run = RenderAtLevelOne(path, m_root + "/fonts.ppm");
                EXPECT_EQ(run.exitCode, 0) << what << run.output;
            }
        }
    }
}

}  // namespace pscorejoboptions_test
