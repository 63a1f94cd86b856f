// The document tavik-host print --document takes: its prolog, pages and
// trailer as the file's own bytes, cut only at its own structure comments
// (not at those of an embedded document or inside counted data), its title
// and bounding box from the header, and the files it refuses with a message
// rather than a crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "printdocument.h"
#include "tavik/testsupport.h"

namespace printdocument_test {

class PrintDocumentTest : public tavik::test::StateRootTest {
protected:
    // Each call overwrites the same file, so a test reads a document before it writes the next.
    // The name matters: the expected messages start with "document.ps".
    std::string File(const std::string& text)
    {
        const std::string path = m_root + "/document.ps";
        // Binary mode keeps line ends and control bytes as given, and the temporary stream closes
        // here, before the path is handed to the reader.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(PrintDocumentTest, CutsTheDocumentAtItsPagesKeepingTheirBytes)
{
    // The comments that cut, %%Page: and %%Trailer, belong to no part, while %%BeginProlog and
    // %%BeginPageSetup stay with the bytes around them. The blank lines in the first page check
    // that runs of line ends are not folded. The trailer stops before %%EOF, so the final \x04 is
    // not in it.
    const PrintDocument document = ReadPrintDocument(
        File("%!PS-Adobe-3.0\r\n%%Title: Two pages\r\n%%Pages: 2\r\n%%EndComments\r\n%%BeginProlog\r\n/F 1 def\r\n"
             "%%EndProlog\r\n%%Page: 1 1\r\n%%BeginPageSetup\r\n%%EndPageSetup\r\n(one) show\r\n\r\n\r\nshowpage\r\n"
             "%%Page: 2 2\r\n(two) show showpage\r\n%%Trailer\r\nend\r\n%%EOF\r\n\x04"));
    EXPECT_EQ(document.title, "Two pages");
    EXPECT_EQ(document.prolog, "%%BeginProlog\r\n/F 1 def\r\n%%EndProlog\r\n");
    ASSERT_EQ(document.pages.size(), 2u);
    EXPECT_EQ(document.pages[0], "%%BeginPageSetup\r\n%%EndPageSetup\r\n(one) show\r\n\r\n\r\nshowpage\r\n");
    EXPECT_EQ(document.pages[1], "(two) show showpage\r\n");
    EXPECT_EQ(document.trailer, "end\r\n");
    EXPECT_FALSE(document.hasBoundingBox);
}

TEST_F(PrintDocumentTest, LinesMayEndInCarriageReturnsAlone)
{
    // The file ends without a line end, and its last page must still come out whole, with none
    // added.
    const PrintDocument document =
        ReadPrintDocument(File("%!PS-Adobe-3.0\r%%Title: Old\r/F 1 def\r%%Page: 1 1\r(one) show\r%%Page: 2 2\r(two)"));
    EXPECT_EQ(document.title, "Old");
    EXPECT_EQ(document.prolog, "/F 1 def\r");
    ASSERT_EQ(document.pages.size(), 2u);
    EXPECT_EQ(document.pages[0], "(one) show\r");
    EXPECT_EQ(document.pages[1], "(two)");
}

TEST_F(PrintDocumentTest, OnlyItsOwnStructureCommentsCutTheDocument)
{
    // In each case the page holds comments that would cut the document if they were taken as its
    // own. The first nests two documents, so the first %%EndDocument closes only the deeper one,
    // and the %%Trailer after it still belongs to inner.ps. The 13 bytes are %%Trailer with its
    // line end (10), two data bytes and a line end. In the two counted lines, the CR LF after
    // %%Page: 9 9 is one line end; counted as two, it would leave %%EOF outside the data.
    const struct {
        const char* what;
        std::string page;
    } cases[] = {
        {"an embedded document's pages",
         "%%BeginDocument: inner.ps\n%!PS-Adobe-3.0\n%%Page: 1 1\n%%BeginDocument: deeper.ps\n%%Page: 1 1\n"
         "%%EndDocument\n%%Trailer\n%%EOF\n%%EndDocument\n(after) show\n"},
        {"binary data counted in bytes", "%%BeginBinary: 15\n\n%%Page: 9 9\n\n%%EndBinary\n"},
        {"data counted in bytes", "%%BeginData: 13 Binary Bytes\n%%Trailer\n\x01\x02\n%%EndData\n"},
        {"data counted in lines", "%%BeginData: 2 ASCII Lines\n%%Page: 9 9\r\n%%EOF\n%%EndData\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A second page and a trailer follow the case's page, so a cut made too early, or data
        // read too far, shows in the number of pages or in their text.
        const PrintDocument document = ReadPrintDocument(
            File("%!PS-Adobe-3.0\n%%Page: 1 1\n" + c.page + "%%Page: 2 2\n(two) show\n%%Trailer\n%%EOF\n"));
        ASSERT_EQ(document.pages.size(), 2u);
        EXPECT_EQ(document.pages[0], c.page);
        EXPECT_EQ(document.pages[1], "(two) show\n");
    }
}

TEST_F(PrintDocumentTest, ATitleCommentWithNothingAfterItNamesNothing)
{
    // The first two texts end right after the comment, with no line end to stop at. In the third a
    // CR LF follows at once, and the next line must not be taken as the title.
    for (const std::string& text : {std::string("%!PS\n%%Page: 1 1\nshowpage\n%%Title:"),
                                    std::string("%!PS\n%%Page: 1 1\nshowpage\n%%Title:   "),
                                    std::string("%!PS\n%%Title:\r\n%%Page: 1 1\nshowpage\n")}) {
        SCOPED_TRACE(text);
        const PrintDocument document = ReadPrintDocument(File(text));
        EXPECT_EQ(document.title, "");
        EXPECT_EQ(document.pages.size(), 1u);
    }
}

TEST_F(PrintDocumentTest, TheBoundingBoxComesFromTheHeaderOrTheTrailer)
{
    // The document's box needs exactly four numbers, which may have fractions. With (atend) the
    // header only points to the trailer, and when the trailer has no box either, the document has
    // none.
    const struct {
        const char* what;
        std::string header;
        std::string trailer;
        bool has;
        double box[4];
    } cases[] = {
        {"header", "%%BoundingBox: 0 0 595 842\n", "", true, {0, 0, 595, 842}},
        {"at the end", "%%BoundingBox: (atend)\n", "%%BoundingBox: 72 242.5 322 718\n", true, {72, 242.5, 322, 718}},
        {"at the end, none there", "%%BoundingBox: (atend)\n", "", false, {0, 0, 0, 0}},
        {"three numbers", "%%BoundingBox: 0 0 595\n", "", false, {0, 0, 0, 0}},
        {"more than four", "%%BoundingBox: 0 0 595 842 1\n", "", false, {0, 0, 0, 0}},
        {"a page's, not the document's", "", "", false, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case has a page with a %%BoundingBox: of its own, 1 1 2 2. It stands after
        // %%Page:, so it must never become the document's, even when the header gives none.
        const PrintDocument document =
            ReadPrintDocument(File("%!PS-Adobe-3.0\n" + c.header + "%%EndComments\n%%Page: 1 1\n"
                                   "%%PageBoundingBox: 1 1 2 2\n%%BoundingBox: 1 1 2 2\n%%Trailer\n" + c.trailer));
        EXPECT_EQ(document.hasBoundingBox, c.has);
        if (c.has) {
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(document.boundingBox[i], c.box[i]) << i;
            }
        }
    }
}

// Its pages are wide by its first medium, else by its bounding box.
TEST_F(PrintDocumentTest, TheMediumOrElseTheBoundingBoxTellsWidePages)
{
    // A medium decides even against the box: the second case has a box of 842 by 100 but a medium
    // of 595 by 842, so it is not wide. A %%+ line continues the list, and its wide entry does not
    // count since the first one is upright. A medium that is (atend), or whose name never closes
    // its parenthesis, counts as none, which leaves the choice to the box if there is one.
    const struct {
        const char* header;
        bool hasMedia;
        bool wide;
    } cases[] = {
        {"%%DocumentMedia: 297x210mm 842 595 0 () ()\n%%BoundingBox: 75 466 767 504\n", true, true},
        {"%%DocumentMedia: (A4 paper) 595 842 0 () ()\n%%BoundingBox: 0 0 842 100\n", true, false},
        {"%%DocumentMedia: Default 595 842 0 () ()\n%%+ Wide 842 595 0 () ()\n", true, false},
        {"%%BoundingBox: 0 0 842 595\n", false, true},
        {"%%BoundingBox: 0 0 595 842\n", false, false},
        {"%%DocumentMedia: (atend)\n%%BoundingBox: 0 0 842 595\n", false, true},
        {"%%DocumentMedia: (unclosed 842 595\n", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        const PrintDocument document =
            ReadPrintDocument(File(std::string("%!PS-Adobe-3.0\n") + c.header + "%%EndComments\n%%Page: 1 1\n"));
        EXPECT_EQ(document.hasMedia, c.hasMedia) << c.header;
        EXPECT_EQ(IsWidePrintDocument(document), c.wide) << c.header;
    }
}

TEST_F(PrintDocumentTest, EachPageTellsItsOwnShape)
{
    // Cairo names each page's medium from the header's list; ps2write gives
    // each page's box; a page with neither takes the document's.
    const PrintDocument document = ReadPrintDocument(
        File("%!PS-Adobe-3.0\n%%DocumentMedia: A4 595 842 0 () ()\n%%+ (Wide A4) 842 595 0 () ()\n"
             "%%+ A5 420 595 0 () ()\n%%BoundingBox: 0 0 842 842\n%%EndComments\n"
             "%%Page: 1 1\n%%BeginPageSetup\n%%PageMedia: (Wide A4)\n%%PageBoundingBox: 8 8 300 500\n"
             "%%EndPageSetup\n(one) show\n"
             "%%Page: 2 2\n%%PageBoundingBox: 0 0 595 842\n(two) show\n"
             "%%Page: 3 3\n%%PageBoundingBox: 0 0 842 595\n(three) show\n"
             "%%Page: 4 4\n(four) show\n%%PageBoundingBox: 0 0 842 595\n"
             "%%Page: 5 5\n%%PageMedia: Unlisted\n%%PageBoundingBox: (atend)\n(five) show\n"));
    // There is one entry for each page, in page order, also for pages that give no size of their
    // own.
    ASSERT_EQ(document.pageSizes.size(), 5u);
    EXPECT_TRUE(document.pageSizes[0].hasMedia);
    // The page gives only the name (Wide A4); its width comes from the entry of that name in the
    // header's list, on a %%+ line.
    EXPECT_EQ(document.pageSizes[0].mediaWidth, 842);
    EXPECT_TRUE(document.pageSizes[0].hasBoundingBox);
    EXPECT_EQ(document.pageSizes[0].boundingBox[3], 500);
    EXPECT_FALSE(document.pageSizes[1].hasMedia);
    EXPECT_TRUE(document.pageSizes[1].hasBoundingBox);
    // A size comment after the page's code has started is the code's.
    EXPECT_FALSE(document.pageSizes[3].hasBoundingBox);
    // A medium the header does not list has no size, and an (atend) box has no numbers, so page 5
    // is left with neither.
    EXPECT_FALSE(document.pageSizes[4].hasMedia);
    EXPECT_FALSE(document.pageSizes[4].hasBoundingBox);
    // Page 1 is wide by its medium, though its box is 292 wide and 492 high. Pages 2 and 3 go by
    // their boxes. Pages 4 and 5 fall back to the document, whose first medium is 595 by 842, so
    // they are not wide.
    const bool wide[] = {true, false, true, false, false};
    for (std::size_t page = 0; page < 5; ++page) {
        EXPECT_EQ(IsWidePrintDocumentPage(document, page), wide[page]) << "page " << page + 1;
    }
    // The job starts as its first page stands, its medium deciding over its box.
    EXPECT_TRUE(IsWidePrintDocument(document));
}

// A DOS EPS header: the magic, the PostScript section's offset and
// length, the metafile's and the TIFF preview's, and a checksum.
std::string DosEpsHeader(std::uint32_t offset, std::uint32_t length, std::uint32_t tiffOffset,
                         std::uint32_t tiffLength)
{
    std::string header = "\xC5\xD0\xD3\xC6";
    for (const std::uint32_t word : {offset, length, 0u, 0u, tiffOffset, tiffLength}) {
        // The words are stored lowest byte first: 30 becomes 1E 00 00 00.
        for (int i = 0; i < 4; ++i) {
            header += static_cast<char>((word >> (8 * i)) & 0xFF);
        }
    }
    // Four bytes of magic, six words of four bytes and these two make 30, so a section that
    // follows the header directly has offset 30. FF FF in the checksum's place means that none is
    // given.
    return header + "\xFF\xFF";
}

TEST_F(PrintDocumentTest, ReadsThePostScriptSectionOfAnEpsFileWithAPreview)
{
    const std::string section = "%!PS-Adobe-3.0 EPSF-3.0\n%%Title: Picture\n%%EndComments\n/P 1 def\n"
                                "%%Page: 1 1\n(picture) show\n%%EOF\n";
    // A preview whose bytes hold what would cut a document.
    const std::string preview = std::string("II*") + '\0' + "\n%%Page: 2 2\n" + std::string(100, '\0');
    // The preview starts where the section ends, at 30 + length. Reading must stop there, or the
    // %%Page: inside the preview would add a second page.
    const auto length = static_cast<std::uint32_t>(section.size());
    const PrintDocument document = ReadPrintDocument(
        File(DosEpsHeader(30, length, 30 + length, static_cast<std::uint32_t>(preview.size())) + section + preview));
    EXPECT_EQ(document.title, "Picture");
    EXPECT_EQ(document.prolog, "/P 1 def\n");
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(document.pages[0], "(picture) show\n");
}

TEST_F(PrintDocumentTest, RefusesWhatItCannotCutIntoPages)
{
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"no PostScript", "%%Page: 1 1\nshowpage\n", "document.ps: not a PostScript document"},
        {"no page", "%!PS-Adobe-3.0\n%%Title: x\nshowpage\n",
         "document.ps: not a DSC document (no %%Page: comment); make it one first: gs -sDEVICE=ps2write -o "},
        {"a DOS EPS header cut short", DosEpsHeader(30, 10, 0, 0).substr(0, 20),
         "document.ps: its DOS EPS header is cut short"},
        {"a DOS EPS section past the end", DosEpsHeader(30, 40, 0, 0) + "%!PS-Adobe-3.0\n%%Page: 1 1\n",
         "document.ps: its DOS EPS header's PostScript section (bytes 30 to 70) reaches past the end of the file (57 "
         "bytes)"},
        {"a DOS EPS section whose end wraps round", DosEpsHeader(30, 0xFFFFFFFFu, 0, 0) + "%!PS-Adobe-3.0\n",
         "reaches past the end of the file"},
        {"a DOS EPS section inside its header", DosEpsHeader(4, 20, 0, 0) + "%!PS-Adobe-3.0\n%%Page: 1 1\n",
         "document.ps: its DOS EPS header's PostScript section (bytes 4 to 24)"},
        {"a DOS EPS section without PostScript", DosEpsHeader(30, 5, 0, 0) + "%%Page: 1 1\n",
         "document.ps: not a PostScript document"},
        {"empty", "", "document.ps: not a PostScript document"},
        {"pages only inside an embedded document",
         "%!PS-Adobe-3.0\n%%BeginDocument: a.ps\n%%Page: 1 1\n%%EndDocument\n", "not a DSC document"},
        {"an embedded document never closed",
         "%!PS-Adobe-3.0\n%%Page: 1 1\n%%BeginDocument: a.ps\n%%Page: 2 2\n",
         "document.ps:3: %%BeginDocument without its %%EndDocument"},
        {"bytes counted past the end", "%!PS-Adobe-3.0\n%%Page: 1 1\n%%BeginBinary: 100\nshort\n",
         "document.ps:3: the data %%BeginBinary: counts runs past the end of the file"},
        {"lines counted past the end", "%!PS-Adobe-3.0\n%%Page: 1 1\n%%BeginData: 3 Hex Lines\n00\n",
         "document.ps:3: the data %%BeginData: counts runs past the end"},
        {"data without a count", "%!PS-Adobe-3.0\n%%Page: 1 1\n%%BeginData: Hex\n",
         "document.ps:3: %%BeginData: without its count"},
        {"a page after the trailer", "%!PS-Adobe-3.0\n%%Page: 1 1\n%%Trailer\n%%Page: 2 2\n",
         "document.ps:4: a page after the document's end"},
        {"a second document after the first's end",
         "%!PS-Adobe-3.0\n%%Page: 1 1\n%%EOF\n%!PS-Adobe-3.0\n%%BeginBinary: 1\n\n%%Page: 1 1\n",
         "document.ps:7: a page after the document's end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ReadPrintDocument(File(c.text));
            // Reached only when the document is accepted. The failure does not end the test, so
            // the remaining cases still run.
            ADD_FAILURE() << "taken";
        } catch (const PrintDocumentError& e) {
            EXPECT_NE(e.What().find(c.message), std::string::npos) << e.What();
            // A message must stay on one line, whatever the refused file holds.
            EXPECT_EQ(e.What().find('\n'), std::string::npos) << e.What();
        }
    }
    // A file that is not there is refused with the same exception as one that cannot be cut.
    EXPECT_THROW(ReadPrintDocument(m_root + "/absent.ps"), PrintDocumentError);
}

}  // namespace printdocument_test
