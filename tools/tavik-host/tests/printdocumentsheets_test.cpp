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
    sheet.heightPixels = static_cast<long>(heightPoints * 600 / 72);
    return sheet;
}

TEST(PrintDocumentSheetsTest, ADocumentReachingPastThePaperIsNamed)
{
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

TEST(PrintDocumentSheetsTest, EachSheetClosesTheDocumentOnALineOfItsOwn)
{
    PrintDocument document;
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
