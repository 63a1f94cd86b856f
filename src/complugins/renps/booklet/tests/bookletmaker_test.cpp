// The booklet maker over small fixture spool files: the page scan (what
// counts as a page, page sizes, the separator line, the growing tables, an
// imposed file refused) and the imposed document (page orders, copies of a
// driver-collated job, the creep geometry, smart 2-up undone or kept).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "complugins/renps/booklet/bookletmaker.h"
#include "complugins/renps/booklet/tavikpsbookletverticalfeature.h"
#include "complugins/renps/xoempdevps.h"
#include "tavik/ghostscript.h"
#include "tavik/testsupport.h"

namespace bookletmaker_test {

// A document of the core driver's shape: header, prolog, setup and pages
// that show "Page <n>".
std::string Document(int pages, const std::string& setup = std::string(), const std::string& header = std::string())
{
    // The header leaves its page count to the end and the trailer gives it, so both kinds of
    // %%Pages: line are present. Several tests cut or insert text by fixed lengths, so changing a
    // line or its CR LF ending here shifts their edits.
    std::string text = "%!PS-Adobe-3.0\r\n" + header + "%%Pages: (atend)\r\n%%EndComments\r\n%%BeginProlog\r\n"
                       "/LH {showpage} bind def\r\n%%EndProlog\r\n%%BeginSetup\r\n" + setup + "%%EndSetup\r\n";
    for (int page = 1; page <= pages; ++page) {
        const std::string n = std::to_string(page);
        text += "%%Page: " + n + " " + n + "\r\n%%BeginPageSetup\r\n%%EndPageSetup\r\n(Page " + n + ") show\r\nLH\r\n"
                "%%PageTrailer\r\n";
    }
    return text + "%%Trailer\r\n%%Pages: " + std::to_string(pages) + "\r\n%%EOF\r\n";
}

// The source pages in the order the output shows them; 0 for a blank pagelet.
std::vector<int> PageletOrder(const std::string& output)
{
    std::vector<int> order;
    // A pagelet with a page is found by the page's own text, a blank one by its Q7DBMps call with
    // false. Calls with true match neither branch, so no page is counted twice. Group 2 takes part
    // only in the first branch, which tells the two apart.
    const std::regex pagelet("(\\(Page ([0-9]+)\\) show)|(false [0-9]+ Q7DBMps)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), pagelet); it != std::sregex_iterator(); ++it) {
        order.push_back((*it)[2].matched ? std::stoi((*it)[2].str()) : 0);
    }
    return order;
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    // The search resumes behind each hit, so overlapping hits count once. what must not be empty:
    // find would return the same position again and the loop would not end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

// The same document, its page texts shown where Ghostscript can render them.
std::string RenderableDocument(int pages)
{
    // PostScript's show needs a font and a current point, which Document's bare pages lack. The
    // setup supplies the font, and each page text gets its own moveto.
    std::string text = Document(pages, "/Helvetica findfont 24 scalefont setfont\r\n");
    // The inserted text is 15 characters long, so the hit moves to at + 15. Resuming at at + 20
    // passes it; a step such as at + 1 would find the same text again and insert forever.
    for (std::size_t at = text.find("(Page "); at != std::string::npos; at = text.find("(Page ", at + 20)) {
        text.insert(at, "100 100 moveto ");
    }
    return text;
}

// Gives the tests one spool file and one output path under m_root. The cases of a test share both
// names, so a later Params call overwrites the earlier input and Output returns what the last
// successful run wrote.
class BookletMakerTest : public tavik::test::StateRootTest {
protected:
    std::string Input(const std::string& text)
    {
        const std::string path = m_root + "/spool.prn";
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the path is used. Binary mode keeps CR LF pairs and control characters unchanged.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    BookletMakerParams Params(const std::string& text, bool booklet = true)
    {
        BookletMakerParams params;
        params.procsetResourceId = 106;
        params.inputPath = CXString::FromUtf8(Input(text));
        params.outputPath = CXString::FromUtf8(m_root + "/imposed.prn");
        params.booklet = booklet ? 1 : 0;
        params.copies = 1;
        // 612 by 792 points is a Letter sheet. Fields not set here keep the record's defaults, so
        // a test that needs duplex, collation, creep or smart 2-up sets them itself.
        params.sheetWidth = 612;
        params.sheetLength = 792;
        params.sheetTurn = 1;
        return params;
    }

    std::string Output() { return tavik::test::ReadWholeFile(m_root + "/imposed.prn"); }

    // Prepares the tables as RunBookletMaker does and scans.
    static std::int32_t Scan(BookletMakerParams& params)
    {
        params.capacity = kBookletTableGrowth;
        // The entry beyond the capacity leaves room for the position that ends the last page, even
        // when the pages use up the capacity.
        params.pagePositions.assign(params.capacity + 1, 0);
        params.pageSizes.assign(params.capacity + 1, 0);
        params.copier.block.assign(kBookletBlockBytes, 0);
        return ScanDscPages(params);
    }
};

TEST_F(BookletMakerTest, TheScanCountsThePagesItShould)
{
    const std::string separator = "%!PS-Adobe-3.0 TVK Separator File End Job Begin\r\n";
    const std::string two = Document(2);
    std::string lower = two;
    lower.replace(lower.find("%%Page: 2 2"), 7, "%%page:");
    std::string indented = two;
    // Replacing 0 characters inserts: the comment now follows two spaces and a control character
    // and must still count as a page.
    indented.replace(indented.find("%%Page: 2 2"), 0, "  \x04");
    std::string noPageSetup = Document(3);
    // 34 is the length of the two lines with their line ends, 18 + 16. find returns the first
    // pair, so page 1 loses its setup while pages 2 and 3 keep theirs.
    noPageSetup.erase(noPageSetup.find("%%BeginPageSetup\r\n%%EndPageSetup\r\n"), 34);
    // Unlike %%Page:, %%BeginProlog has to match in case: in lower case it goes unseen, and
    // without a prolog line no page is counted.
    std::string lowerProlog = two;
    lowerProlog.replace(lowerProlog.find("%%BeginProlog"), 13, "%%beginprolog");
    const struct {
        const char* what;
        std::string text;
        std::int32_t pages;
        std::int32_t separatorLine;
    } cases[] = {
        {"two pages", two, 2, 0},
        {"a lower-case %%Page: line", lower, 2, 0},
        {"an indented %%Page: line", indented, 2, 0},
        {"a first page without a page setup", noPageSetup, 3, 0},
        {"no %%BeginProlog", "%!PS-Adobe-3.0\r\n%%Page: 1 1\r\nshowpage\r\n", 0, 0},
        {"a lower-case %%BeginProlog", lowerProlog, 0, 0},
        {"a separator page first", Document(1) + separator + Document(3),
         3, static_cast<std::int32_t>(Count(Document(1), "\n")) + 1},
        {"a second separator is text", separator + Document(2) + separator + Document(1), 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BookletMakerParams params = Params(c.text);
        EXPECT_EQ(Scan(params), c.pages);
        EXPECT_EQ(params.separatorLine, c.separatorLine);
    }
}

TEST_F(BookletMakerTest, TheScanTakesPageSizesFromTheSetups)
{
    const std::string slot = "%%BeginFeature: *XInputSlot Tray2\r\n<< /PageSize [100 200] >> setpagedevice\r\n"
                             "%%EndFeature\r\n";
    std::string text = Document(3, "<< /PageSize [595 842] >> setpagedevice\r\n");
    // Page 2 sets its own size, page 3 inherits it; page 2's tray feature's size does not count.
    const std::size_t page2 = text.find("%%BeginPageSetup", text.find("%%Page: 2 2"));
    // %%BeginPageSetup and its line end take 18 characters, so the text lands right behind that
    // line. The real size stands between two tray features, which shows that neither an earlier
    // nor a later one overrides it; its extra blanks try out the number parsing.
    text.insert(page2 + 18, slot + "<< /PageSize [ 612  792] >> setpagedevice\r\n" + slot);
    std::string zero = Document(1, "<< /PageSize [0 842] >> setpagedevice\r\n");
    // An entry holds the width in its upper 16 bits and the length in the lower ones: 595 by 842
    // is 595 * 65536 + 842 = 38994762. Page 3 takes the last size read, which is page 2's, not the
    // setup's. A width of 0 makes the whole entry 0, although the length is 842.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::uint32_t> sizes;
    } cases[] = {
        {"setup, own and inherited sizes", text, {(595u << 16) | 842, (612u << 16) | 792, (612u << 16) | 792}},
        {"a size in a tray feature alone", Document(1, slot), {0}},
        {"a width of 0", zero, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BookletMakerParams params = Params(c.text);
        ASSERT_EQ(Scan(params), static_cast<std::int32_t>(c.sizes.size()));
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            EXPECT_EQ(params.pageSizes[i], c.sizes[i]) << "page " << i + 1;
        }
    }
}

TEST_F(BookletMakerTest, TwoHundredAndFiftyPagesGrowTheTablesTwice)
{
    BookletMakerParams params = Params(Document(250));
    ASSERT_EQ(Scan(params), 250);
    // The capacity goes from 100 to 200 to 300, the first step that holds 250 pages, and both
    // vectors keep their one extra entry.
    EXPECT_EQ(params.capacity, 300u);
    EXPECT_EQ(params.pagePositions.size(), 301u);
    EXPECT_EQ(params.pageSizes.size(), 301u);
    // The entry after the last page: after the trailer line.
    EXPECT_NE(params.pagePositions[250], 0);
    ASSERT_EQ(RunBookletMaker(params), 250);
    const std::vector<int> order = PageletOrder(Output());
    // A booklet needs a multiple of 4 pages, so 250 becomes 252, or 63 sheets, with sources 251
    // and 252 blank.
    ASSERT_EQ(order.size(), 252u);
    EXPECT_EQ(order[0], 0);  // position 1 of 252: source 252, blank
    EXPECT_EQ(order[1], 1);
}

TEST_F(BookletMakerTest, FailuresLeaveTheSpoolFileAsItWas)
{
    std::string imposed = Document(2);
    // This is the marker that the maker itself writes into the prolog, so a document carrying it
    // counts as imposed already and is refused.
    imposed.insert(imposed.find("/LH"), "%%TVK Q7DBMIncluded\r\n");
    // Both truncated inputs run out while the scan looks for an end line. They give different
    // codes, so the number in the front end's trace tells which setup was left open.
    const struct {
        const char* what;
        std::string text;
        std::int32_t result;
    } cases[] = {
        {"an imposed file", imposed, BM_ALREADY_IMPOSED},
        {"a setup without its end", "%!PS-Adobe-3.0\r\n%%BeginProlog\r\n%%BeginSetup\r\n", BM_SCAN_SETUP_EOF},
        {"a page setup without its end", "%!PS\r\n%%BeginProlog\r\n%%Page: 1 1\r\n%%BeginPageSetup\r\n",
         BM_SCAN_PAGE_SETUP_EOF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BookletMakerParams params = Params(c.text);
        EXPECT_EQ(RunBookletMaker(params), c.result);
        // Compared byte for byte, because this is the file that prints when imposing fails.
        EXPECT_EQ(tavik::test::ReadWholeFile(params.inputPath.ToUtf8()), c.text);
    }
    // Params still writes spool.prn; only the path in the record is turned to a file that does not
    // exist.
    BookletMakerParams missing = Params(Document(1));
    missing.inputPath = CXString::FromUtf8(m_root + "/none.prn");
    EXPECT_EQ(RunBookletMaker(missing), BM_SCAN_CANNOT_OPEN);
}

TEST_F(BookletMakerTest, SourcePagesForPositions)
{
    // Read the sources in pairs, one pair for each sheet side. With 8 positions, sheet 1 has 8 and
    // 1 on its front, 2 and 7 on its back; sheet 2 has 6 and 3, then 4 and 5; each pair adds up to
    // 9. Subsequent rotation swaps the two halves of a side, so 8, 1 becomes 1, 8. Smart 2-up
    // keeps the document's order and needs no multiple of 4.
    const struct {
        const char* what;
        bool booklet;
        bool rotation;
        std::int32_t positions;
        std::vector<std::int32_t> sources;
    } cases[] = {
        {"booklet", true, false, 8, {8, 1, 2, 7, 6, 3, 4, 5}},
        {"booklet, subsequent rotation", true, true, 8, {1, 8, 7, 2, 3, 6, 5, 4}},
        {"booklet of one sheet", true, false, 4, {4, 1, 2, 3}},
        {"smart 2-up", false, false, 3, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BookletMakerParams params;
        params.booklet = c.booklet ? 1 : 0;
        params.subsequentRotation = c.rotation ? 1 : 0;
        for (std::int32_t k = 1; k <= c.positions; ++k) {
            EXPECT_EQ(GetSourcePageForPosition(params, c.positions, k), c.sources[static_cast<std::size_t>(k - 1)])
                << "position " << k;
        }
    }
}

TEST_F(BookletMakerTest, BookletOrdersBlanksAndMediaSelections)
{
    // Five pages are padded to 8 positions, so in the order 8 1 2 7 6 3 4 5 the sources 8, 7 and 6
    // turn blank: 0 1 2 0 0 3 4 5. One page makes a single sheet, which is the cover, so no body
    // media is selected.
    const struct {
        const char* what;
        int pages;
        bool rotation;
        std::vector<int> order;
        std::size_t bodySelections;
    } cases[] = {
        {"8 pages", 8, false, {8, 1, 2, 7, 6, 3, 4, 5}, 1},
        {"8 pages, subsequent rotation", 8, true, {1, 8, 7, 2, 3, 6, 5, 4}, 1},
        {"5 pages", 5, false, {0, 1, 2, 0, 0, 3, 4, 5}, 1},
        {"1 page", 1, false, {0, 1, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BookletMakerParams params = Params(Document(c.pages));
        params.subsequentRotation = c.rotation ? 1 : 0;
        ASSERT_EQ(RunBookletMaker(params), c.pages);
        const std::string out = Output();
        EXPECT_EQ(PageletOrder(out), c.order);
        EXPECT_EQ(Count(out, "%%TVK Q7DBMIncluded"), 1u);
        EXPECT_GT(out.find("%%TVK Q7DBMIncluded"), out.find("%%BeginProlog"));
        EXPECT_EQ(Count(out, "%%BeginResource: procset TVK_NG_PSBookletMaker 3.10"), 1u);
        EXPECT_EQ(Count(out, "% Optional booklet cover media\r\n"), 1u);
        EXPECT_EQ(Count(out, "% Optional booklet body media\r\n"), c.bodySelections);
        // The fixture's lines end in CR LF, so a pattern with a bare LF after the text matches
        // only lines that the maker wrote: the document's own %%Trailer line cannot satisfy the
        // count below.
        EXPECT_EQ(Count(out, "Q7DBMi\n"), 1u);
        EXPECT_EQ(Count(out, "%%Trailer\n"), 1u);
        EXPECT_EQ(Count(out, "%TvkGreenNup\r\n/tavik$GreenNupUndone false def\r\n"), 1u);
        EXPECT_LT(out.find("% Optional booklet cover media"), out.find("%%TVKPagelet: 2 of 2"));
        // Sheet sides: one %%Page: line for every two pagelets.
        EXPECT_EQ(Count(out, "\n%%Page: "), c.order.size() / 2);
    }
}

// The %%Pages: lines count the sheet sides the imposed document prints on,
// in the header and in the trailer ("(atend)" stays): a booklet's, one
// %%Page: comment each; smart 2-up's, two pages a side in the core
// driver's layout (a %%Page: comment a page), one when the 2-up is undone.
TEST_F(BookletMakerTest, ThePagesCommentsCountTheImposedPages)
{
    // 12 pages make 3 sheets, so 6 sides, and three copies make 18. Smart 2-up leaves the page
    // comments alone: 3 pages keep 3 comments but fill only (3 + 1) / 2 = 2 sides.
    const struct {
        const char* what;
        int pages;
        bool booklet;
        std::int32_t copies;
        bool countInHeader;
        std::size_t imposed;
        std::size_t sides;
    } cases[] = {
        {"8 pages", 8, true, 1, false, 4, 4},
        {"5 pages", 5, true, 1, false, 4, 4},
        {"1 page", 1, true, 1, false, 2, 2},
        {"12 pages, three collated copies", 12, true, 3, false, 18, 18},
        {"8 pages, counted in the header", 8, true, 1, true, 4, 4},
        {"smart 2-up keeps its pages, two a sheet side", 3, false, 1, false, 3, 2},
        {"smart 2-up undone, a page a sheet side", 1, false, 1, false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This line ends in a bare LF and stands ahead of the document's own (atend) line, so the
        // test sees the number change while the line end and the (atend) line stay.
        const std::string header = c.countInHeader ? "%%Pages: " + std::to_string(c.pages) + "\n" : std::string();
        BookletMakerParams params = Params(Document(c.pages, std::string(), header), c.booklet);
        params.smart2Up = c.booklet ? 0 : 1;
        params.duplex = 2;
        params.copies = c.copies;
        params.driverCollation = c.copies > 1 ? 1 : 0;
        ASSERT_EQ(RunBookletMaker(params), c.pages);
        const std::string out = Output();
        std::string pagesLines;
        std::istringstream lines(out);
        // getline removes only the LF, so a CR stays in line and the comparison below checks the
        // line endings too.
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("%%Pages:", 0) == 0) {
                pagesLines += line + "\n";
            }
        }
        const std::string count = std::to_string(c.sides);
        EXPECT_EQ(pagesLines, (c.countInHeader ? "%%Pages: " + count + "\n" : std::string()) +
                                  "%%Pages: (atend)\r\n%%Pages: " + count + "\r\n");
        EXPECT_EQ(Count(out, "\n%%Page: "), c.imposed);
    }
}

TEST_F(BookletMakerTest, CreepShiftsTheInnerSheets)
{
    BookletMakerParams params = Params(Document(12));
    params.creepPerSheet = 40;  // 4 points a sheet
    params.gutter = 10;
    ASSERT_EQ(RunBookletMaker(params), 12);
    // Three sheets: total creep (2 x 40) / 10 = 8, shifts 0, 2 and 4.
    EXPECT_EQ(BookletTotalCreep(params), 8);
    EXPECT_EQ(BookletSheetShift(params, 1), 0);
    EXPECT_EQ(BookletSheetShift(params, 2), 2);
    EXPECT_EQ(BookletSheetShift(params, 3), 4);
    const std::string out = Output();
    // The 18 in this call equals the gutter of 10 plus the total creep of 8.
    EXPECT_NE(out.find("1 0 0 612 792 0 0 0 18 0 true false 2 Q7DBMi\n"), std::string::npos) << out;
    // A sheet holds four pagelets, and 12 pages fill all three sheets, so each shift appears four
    // times with true and no pagelet is blank.
    EXPECT_EQ(Count(out, "true 0 Q7DBMps"), 4u);
    EXPECT_EQ(Count(out, "true 2 Q7DBMps"), 4u);
    EXPECT_EQ(Count(out, "true 4 Q7DBMps"), 4u);
}

TEST_F(BookletMakerTest, DriverCollationRepeatsThePagesNotTheHeader)
{
    BookletMakerParams params = Params(Document(8));
    params.copies = 3;
    params.driverCollation = 1;
    ASSERT_EQ(RunBookletMaker(params), 8);
    const std::string out = Output();
    // Each copy is a complete run of the sheets with its own initialisation and media selections,
    // while header, prolog and setup stay single.
    EXPECT_EQ(Count(out, "Q7DBMi\n"), 3u);
    EXPECT_EQ(Count(out, "% Optional booklet cover media"), 3u);
    EXPECT_EQ(Count(out, "% Optional booklet body media"), 3u);
    EXPECT_EQ(Count(out, "%!PS-Adobe-3.0"), 1u);
    EXPECT_EQ(Count(out, "%%BeginProlog"), 1u);
    EXPECT_EQ(Count(out, "%%BeginSetup"), 1u);
    std::vector<int> three;
    for (int copy = 0; copy < 3; ++copy) {
        three.insert(three.end(), {8, 1, 2, 7, 6, 3, 4, 5});
    }
    EXPECT_EQ(PageletOrder(out), three);
    // Without driver collation the device makes the copies.
    BookletMakerParams single = Params(Document(8));
    // The copy count alone must leave one run in the file; repeating it as well would print 3 x 3
    // = 9 booklets.
    single.copies = 3;
    ASSERT_EQ(RunBookletMaker(single), 8);
    EXPECT_EQ(Count(Output(), "Q7DBMi\n"), 1u);
}

TEST_F(BookletMakerTest, SmartTwoUpIsUndoneForShortDocuments)
{
    const std::string header = "%%OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_PORTRAIT;\r\n"
                               "%%ViewingOrientation: 0 -1 1 0\r\n";
    // The redefinitions keep the operand stack balanced: definenup drops six operands and startnup
    // two, so page code can go on calling them without any 2-up layout taking place.
    const std::string undo =
        "%TvkGreenNup\r\n/definenup{pop pop pop pop pop pop}def\r\n/startnup{pop pop}def\r\n/finalpage{}def\r\n"
        "/tavik$GreenNupUndone true def\r\n";
    // Checking the length pins the expected text to the byte, line ends included.
    ASSERT_EQ(undo.size(), 126u);
    const std::string kept = "%TvkGreenNup\r\n/tavik$GreenNupUndone false def\r\n";
    ASSERT_EQ(kept.size(), 47u);
    const struct {
        const char* what;
        int pages;
        std::int32_t duplex;
        bool undone;
    } cases[] = {
        {"1 page simplex", 1, 1, true},
        {"2 pages duplex", 2, 2, true},
        {"2 pages simplex", 2, 1, false},
        {"3 pages duplex", 3, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BookletMakerParams params = Params(Document(c.pages, std::string(), header), false);
        params.smart2Up = 1;
        params.duplex = c.duplex;
        // A document is undone when it has fewer pages than the threshold: simplex 1 < 2 but not 2
        // < 2, duplex 2 < 3 but not 3 < 3. The value follows the rule in FillBookletMakerParams,
        // which these cases bypass.
        params.smartUndoThreshold = c.duplex == 1 ? 2 : 3;
        ASSERT_EQ(RunBookletMaker(params), c.pages);
        const std::string out = Output();
        const std::string& text = c.undone ? undo : kept;
        ASSERT_EQ(Count(out, text), 1u);
        // The definitions have to be in place before the first page runs, or that page would still
        // use the old ones.
        EXPECT_LT(out.find(text), out.find("%%Page: 1 1\r\n"));
        // Undoing the layout also rewrites both orientation comments of the header; a kept 2-up
        // leaves the two lines as they were.
        if (c.undone) {
            EXPECT_NE(out.find("%%OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_LANDSCAPE;\r\n"),
                      std::string::npos);
            EXPECT_NE(out.find("%%ViewingOrientation: 1 0 0 1\r\n"), std::string::npos);
        } else {
            EXPECT_NE(out.find(header), std::string::npos);
        }
        // Every page once, in its own order, and no blank ones.
        std::vector<int> own;
        for (int page = 1; page <= c.pages; ++page) {
            own.push_back(page);
            EXPECT_EQ(Count(out, "%%Page: " + std::to_string(page) + " " + std::to_string(page) + "\r\n"), 1u);
        }
        EXPECT_EQ(PageletOrder(out), own);
    }
}

TEST_F(BookletMakerTest, CopyingKeepsTheTextAndDropsWhatItShould)
{
    const std::string separator = "%!PS-Adobe-3.0 TVK Separator File End Job Begin\r\n";
    std::string longComment = Document(1);
    const std::string comment = "%%" + std::string(300, 'x') + "\r\n";
    // The comment takes 304 characters with its line end and must come through whole. The line
    // behind it has a percent sign in the middle and must not be cut there.
    longComment.insert(longComment.find("(Page 1)"), comment + "a % b\r\n");
    std::string twoTrailers = Document(2);
    // %%Pages: 2 occurs only in the trailer, since the header says (atend), so the second
    // %%Trailer directly follows the first. The output then ends with the pages and carries
    // neither trailer line nor %%EOF.
    twoTrailers.insert(twoTrailers.find("%%Pages: 2"), "%%Trailer\r\n");
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {"content before the separator", "%!PS\r\n(SEPARATOR PAGE) show\r\n" + separator + Document(1),
         {"(Page 1) show"},
         {"SEPARATOR", "TVK Separator"}},
        {"a long comment line is text", longComment, {comment, "a % b\r\n"}, {}},
        {"two trailer lines end after the pages", twoTrailers, {"(Page 2) show"}, {"%%Trailer", "%%EOF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BookletMakerParams params = Params(c.text);
        ASSERT_GT(RunBookletMaker(params), 0);
        const std::string out = Output();
        for (const std::string& text : c.present) {
            EXPECT_NE(out.find(text), std::string::npos) << text;
        }
        for (const std::string& text : c.absent) {
            EXPECT_EQ(out.find(text), std::string::npos) << text;
        }
    }
}

// A document whose only page wraps an embedded document: the scan counts
// the embedded pages, and the booklet leaves the wrapper out up to the
// embedded document's own prolog, which then carries the procedure set.
TEST_F(BookletMakerTest, AWrapperPageOfAnEmbeddedDocumentIsLeftOut)
{
    // The wrapper defines WrapperProlog and shows its own text, so anything left over from it can
    // be found in the output.
    const auto wrapper = [](const std::string& inner) {
        return "%!PS-Adobe-3.0\r\n%%Pages: 1\r\n%%EndComments\r\n%%BeginProlog\r\n/WrapperProlog true def\r\n"
               "%%EndProlog\r\n%%BeginSetup\r\n%%EndSetup\r\n%%Page: 1 1\r\n%%BeginPageSetup\r\n%%EndPageSetup\r\n"
               "(Wrapper) show\r\n%%BeginDocument: inner.ps\r\n" +
               inner + "%%EndDocument\r\nshowpage\r\n%%PageTrailer\r\n%%Trailer\r\n%%EOF\r\n";
    };
    BookletMakerParams scanned = Params(wrapper(RenderableDocument(3)));
    // The result covers the 3 embedded pages without the wrapper's own, which would make 4.
    ASSERT_EQ(Scan(scanned), 3);
    EXPECT_EQ(scanned.embeddedHeader, 1);

    BookletMakerParams params = Params(wrapper(RenderableDocument(3)));
    ASSERT_EQ(RunBookletMaker(params), 3);
    const std::string out = Output();
    // Three pages are padded to 4 positions in the order 4 1 2 3, and source 4 is blank.
    EXPECT_EQ(PageletOrder(out), (std::vector<int>{0, 1, 2, 3}));
    for (const char* gone : {"WrapperProlog", "(Wrapper) show", "%%BeginDocument", "%%Page: 1 1\r\n"}) {
        EXPECT_EQ(out.find(gone), std::string::npos) << gone;
    }
    // The document's own prolog line, then the procedure set, then its prolog.
    const std::size_t outer = out.find("%%BeginProlog\r\n");
    const std::size_t inner = out.find("%%BeginProlog\r\n", outer + 1);
    ASSERT_NE(inner, std::string::npos);
    EXPECT_EQ(Count(out, "%%BeginProlog"), 2u);
    EXPECT_LT(inner, out.find("%%TVK Q7DBMIncluded"));
    EXPECT_LT(out.find("%%TVK Q7DBMIncluded"), out.find("/LH {showpage} bind def"));
    EXPECT_EQ(Count(out, "%%TVK Q7DBMIncluded"), 1u);
    const std::string path = m_root + "/imposed.prn";
    // One sheet has two sides. Rendering also shows that the output still runs as PostScript once
    // the wrapper is gone.
    EXPECT_EQ(tavik::test::GhostscriptPageCount(path), 2);
    const std::string texts = tavik::test::GhostscriptPageTexts(path);
    for (const char* text : {"Page 1", "Page 2", "Page 3"}) {
        EXPECT_NE(texts.find(text), std::string::npos) << text;
    }

    // An embedded document without a prolog of its own: the writer fails
    // and the spool file stays as it was.
    const std::string noProlog =
        wrapper("%!PS-Adobe-3.0\r\n%%Page: 1 1\r\n(Inner) show showpage\r\n%%Page: 2 2\r\nshowpage\r\n");
    BookletMakerParams failing = Params(noProlog);
    EXPECT_EQ(RunBookletMaker(failing), BM_WRITER_EMBEDDED_PROLOG);
    EXPECT_EQ(tavik::test::ReadWholeFile(failing.inputPath.ToUtf8()), noProlog);
}

// The front end over a device object of the tests' own: a job started
// without a spooler job id ends its imposed spool file with the PJL end of
// job exactly once; a failed imposition appends nothing.
TEST_F(BookletMakerTest, AJobWithoutAJobIdEndsItsImposedFileWithTheEndOfJobOnce)
{
    // Spelled out again because the front end keeps its string in an unnamed namespace; a byte
    // changed there makes this test fail.
    static const std::string kEndOfJob = "\x1b%-12345X@PJL EOJ\r\x1b%-12345X";
    std::string imposed = Document(2);
    imposed.insert(imposed.find("/LH"), "%%TVK Q7DBMIncluded\r\n");
    const struct {
        const char* what;
        bool restart;
        std::string text;
        HRESULT result;
        std::size_t endsOfJob;
    } cases[] = {
        {"started without a job id", true, RenderableDocument(3), S_OK, 1},
        {"started with a job id", false, RenderableDocument(3), S_OK, 0},
        {"an imposition that fails", true, imposed, E_FAIL, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string spool = Input(c.text);
        XOemPdevPs pdev;
        // Item 8 alone selects a booklet. Items 20 and 32 are not set and read as 0, so smart 2-up
        // is off.
        pdev.SetLong(8, 1);
        pdev.m_bRestart = c.restart;
        DEVMODEW devmode{};
        devmode.dmSize = sizeof devmode;
        devmode.dmCopies = 1;
        devmode.dmDuplex = 1;
        // In tenths of a millimetre, from which the front end works out 612 by 792 points. With no
        // product and a null printer handle, the margin and driver collation steps are skipped.
        devmode.dmPaperWidth = 2159;
        devmode.dmPaperLength = 2794;
        DEVOBJ devobj{};
        devobj.dwSize = sizeof devobj;
        devobj.pdevOEM = &pdev;
        devobj.pPublicDM = &devmode;
        const TavikPsBookletVerticalFeature booklet;
        ASSERT_EQ(booklet.ImposeSpooledFile(nullptr, &devobj, CXString::FromUtf8(spool)), c.result);
        std::string out = tavik::test::ReadWholeFile(spool);
        EXPECT_EQ(Count(out, kEndOfJob), c.endsOfJob);
        // After a failure the file is unchanged and the flag still set. The checks further down
        // need an imposed file, so the case ends here.
        if (c.result != S_OK) {
            EXPECT_EQ(out, c.text);
            EXPECT_TRUE(pdev.m_bRestart);
            continue;
        }
        EXPECT_FALSE(pdev.m_bRestart);
        if (c.endsOfJob != 0) {
            EXPECT_EQ(out.compare(out.size() - kEndOfJob.size(), kEndOfJob.size(), kEndOfJob), 0);
        }
        // Ghostscript ends the job at the end-of-job sequence: one sheet.
        EXPECT_EQ(tavik::test::GhostscriptPageCount(spool), 2);
        // Imposed once: a second pass refuses the file and adds nothing.
        pdev.m_bRestart = c.restart;
        EXPECT_EQ(booklet.ImposeSpooledFile(nullptr, &devobj, CXString::FromUtf8(spool)), E_FAIL);
        EXPECT_EQ(tavik::test::ReadWholeFile(spool), out);
    }
}

}  // namespace bookletmaker_test
