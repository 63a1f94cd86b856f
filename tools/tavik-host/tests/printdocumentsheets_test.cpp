// The sheets tavik-host print lays a document on: which documents reach past
// the job's paper, and each sheet's document code closed on a line of its
// own even when the file does not end in a line end.
#include <gtest/gtest.h>

#include <string>

#include "printdocumentsheets.h"

namespace printdocumentsheets_test {

PrintDocumentSheet Sheet(double widthPoints, double heightPoints)
{
    PrintDocumentSheet sheet;
    sheet.widthPoints = widthPoints;
    sheet.heightPoints = heightPoints;
    sheet.resolution = 600;
    // There are 72 points to an inch, so 792 points at 600 dots per inch are 6600 pixels. The cast
    // drops fractions: 841.9 points give 7015.
    sheet.heightPixels = static_cast<long>(heightPoints * 600 / 72);
    return sheet;
}

TEST(PrintDocumentSheetsTest, ADocumentReachingPastThePaperIsNamed)
{
    // Only the right and top edges count: a box that starts at -40 passes, and an A4 document
    // drawn no higher than 718 fits Letter's 792. A small excess is let through, here 4.8 points
    // in width and 4.1 in height, while 16.8 points, Letter's width on A4, are not.
    const struct {
        const char* what;
        bool hasBox;
        double box[4];
        double width, height;
        bool fits;
    } cases[] = {
        {"A4 on A4", true, {0, 0, 595, 842}, 595.2, 841.9, true},
        {"A4 on Letter", true, {0, 0, 595, 842}, 612, 792, false},
        {"Letter on A4", true, {0, 0, 612, 792}, 595.2, 841.9, false},
        {"within the tolerance", true, {0, 0, 600, 846}, 595.2, 841.9, true},
        {"drawn low on A4, printed on Letter", true, {72, 242, 322, 718}, 612, 792, true},
        {"below and left of the origin", true, {-40, -40, 100, 100}, 612, 792, true},
        {"no bounding box", false, {0, 0, 0, 0}, 100, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrintDocument document;
        document.file = "doc.ps";
        document.hasBoundingBox = c.hasBox;
        for (int i = 0; i < 4; ++i) {
            document.boundingBox[i] = c.box[i];
        }
        const std::string reason = PrintDocumentOverhang(document, Sheet(c.width, c.height));
        // An empty reason means that the document fits; any text is the refusal.
        EXPECT_EQ(reason.empty(), c.fits) << reason;
    }
    PrintDocument a4;
    a4.file = "doc.ps";
    a4.hasBoundingBox = true;
    a4.boundingBox[2] = 595;
    a4.boundingBox[3] = 842;
    EXPECT_EQ(PrintDocumentOverhang(a4, Sheet(612, 792)),
              "doc.ps: its pages reach 595 by 842 points (%%BoundingBox), past the job's paper of 612 by 792 "
              "points; choose a paper that holds them");
}

TEST(PrintDocumentSheetsTest, EachPageMustFitThePaperAsItStands)
{
    PrintDocument document;
    document.file = "doc.ps";
    document.pages = {"1", "2", "3"};
    document.pageSizes.resize(3);
    // Page 2 is page 1 turned. It fits A4 only because the paper is turned with it; the boxes of
    // the pages decide here, not the document's, which would fit neither way.
    const double boxes[3][4] = {{0, 0, 595, 842}, {0, 0, 842, 595}, {0, 0, 420, 595}};
    for (std::size_t page = 0; page < 3; ++page) {
        document.pageSizes[page].hasBoundingBox = true;
        for (int i = 0; i < 4; ++i) {
            document.pageSizes[page].boundingBox[i] = boxes[page][i];
        }
    }
    // The union of their boxes reaches 842 by 842.
    document.hasBoundingBox = true;
    document.boundingBox[2] = document.boundingBox[3] = 842;
    EXPECT_EQ(PrintDocumentOverhang(document, Sheet(595.2, 841.9)), "");
    // On Letter the A4 page is too tall, the wide one too wide as it stands.
    EXPECT_EQ(PrintDocumentOverhang(document, Sheet(612, 792)),
              "doc.ps: page 1 reaches 595 by 842 points (%%PageBoundingBox), past the job's paper of 612 by 792 "
              "points; choose a paper that holds them");
    // At 700 high, page 1 fits Letter, so the message moves on to page 2. The paper is now named
    // as 792 by 612, turned to match the wide page, and 842 still reaches past it.
    document.pageSizes[0].boundingBox[3] = 700;
    EXPECT_EQ(PrintDocumentOverhang(document, Sheet(612, 792)),
              "doc.ps: page 2 reaches 842 by 595 points (%%PageBoundingBox), past the job's paper of 792 by 612 "
              "points; choose a paper that holds them");
}

TEST(PrintDocumentSheetsTest, TheLastSheetLeavesTheDocumentsDictionariesAsItFoundThem)
{
    PrintDocument document;
    // The prolog leaves a dictionary open with begin, and only the trailer's end closes it. The
    // trailer therefore has to run once, after the last page.
    document.prolog = "/grops 10 dict def grops begin\n";
    document.pages = {"(one) show\n", "(two) show\n"};
    document.trailer = "end\n";
    const PrintDocumentSheet sheet = Sheet(595.2, 841.9);
    const std::string first = PrintDocumentSheetCode(document, 0, sheet);
    const std::string last = PrintDocumentSheetCode(document, 1, sheet);
    // "tvkdoc$close\n" is 13 characters long, so this compares the very end of the code.
    EXPECT_EQ(first.substr(first.size() - 13), "tvkdoc$close\n") << first;
    // The trailer runs inside the embedded document, before %%EndDocument, and the last sheet then
    // ends with tvkdoc$leave where the first has tvkdoc$close.
    EXPECT_NE(last.find("(two) show\nend\n%%EndDocument\ntvkdoc$leave\n"), std::string::npos) << last;
    // A document with code before its first page defines there what its
    // pages share: a booklet does not run its first page ahead.
    EXPECT_EQ(PrintDocumentPrologCode(document, true), PrintDocumentPrologCode(document, false));
    // Comments and blank lines alone are no code, so this document may define what its pages share
    // on its first page. With the flag set, that page is run ahead in the prolog, closed and
    // followed by grestore.
    document.prolog = "%%BeginProlog\n%%EndProlog\n\n";
    const std::string ahead = PrintDocumentPrologCode(document, true);
    EXPECT_NE(ahead.find("%%BeginDocument: document\n(one) show\n%%EndDocument\ntvkdoc$close grestore\n"),
              std::string::npos)
        << ahead;
    // Without the flag the first page stays out of the prolog, even for such a document.
    EXPECT_EQ(PrintDocumentPrologCode(document, false).find("(one) show"), std::string::npos);
}

TEST(PrintDocumentSheetsTest, EachSheetClosesTheDocumentOnALineOfItsOwn)
{
    PrintDocument document;
    // The prolog ends in a carriage return, which already counts as a line end, so nothing is put
    // before %%EndDocument. The second page ends in none and gets a newline; otherwise
    // %%EndDocument would join the line of its last operator and no longer be a comment of its
    // own.
    document.prolog = "/F 1 def\r";
    document.pages = {"(one) show\n", "(two) show"};
    document.trailer = "";
    const PrintDocumentSheet sheet = Sheet(595.2, 841.9);
    const std::string prolog = PrintDocumentPrologCode(document);
    const std::string last = PrintDocumentSheetCode(document, 1, sheet);
    EXPECT_NE(prolog.find("%%BeginDocument: document\n/F 1 def\r%%EndDocument\n"), std::string::npos) << prolog;
    EXPECT_NE(last.find("%%BeginDocument: document\n(two) show\n%%EndDocument\n"), std::string::npos) << last;
}

}  // namespace printdocumentsheets_test
