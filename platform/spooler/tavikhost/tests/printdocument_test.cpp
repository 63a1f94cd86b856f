// The document tavik-host print --document takes: its prolog and pages
// without structure comments or the last showpage, its title, and the files
// it refuses with a message rather than a crash.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "printdocument.h"
#include "tavik/testsupport.h"

namespace printdocument_test {

class PrintDocumentTest : public tavik::test::StateRootTest {
protected:
    std::string File(const std::string& text)
    {
        const std::string path = m_root + "/document.ps";
        // The unnamed stream is destroyed at the end of this statement, so the text is on disk
        // before the path is returned. The name is fixed: a second call in a test replaces the
        // first document.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(PrintDocumentTest, SplitsTheDocumentIntoItsPagesWithoutComments)
{
    const PrintDocument document = ReadPrintDocument(
        File("%!PS-Adobe-3.0\n%%Title: Two pages\n/F 1 def\n%%Page: 1 1\n(one) show\nshowpage\n"
             "%%Page: 2 2\n(two) show showpage\n%%Trailer\n%%EOF\n"));
    EXPECT_EQ(document.title, "Two pages");
    EXPECT_EQ(document.prolog, "/F 1 def\n");
    ASSERT_EQ(document.pages.size(), 2u);
    // Only the eight letters of showpage go. Its own line end stays here as an empty line, and on
    // the second page the space before it stays.
    EXPECT_EQ(document.pages[0], "(one) show\n\n");
    EXPECT_EQ(document.pages[1], "(two) show \n");
}

TEST_F(PrintDocumentTest, ATitleCommentWithNothingAfterItNamesNothing)
{
    // The first two texts have nothing but blanks up to the end of the file. In the third the
    // value would start at the "\r" that also ends it, which gives a title of length zero.
    for (const std::string& text : {std::string("%!PS\n%%Page: 1 1\nshowpage\n%%Title:"),
                                    std::string("%!PS\n%%Page: 1 1\nshowpage\n%%Title:   "),
                                    std::string("%!PS\n%%Title:\r\n%%Page: 1 1\nshowpage\n")}) {
        SCOPED_TRACE(text);
        const PrintDocument document = ReadPrintDocument(File(text));
        EXPECT_EQ(document.title, "");
        EXPECT_EQ(document.pages.size(), 1u);
    }
}

TEST_F(PrintDocumentTest, RefusesWhatIsNoDscDocument)
{
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"no PostScript", "%%Page: 1 1\nshowpage\n", "not a PostScript document"},
        {"no page", "%!PS-Adobe-3.0\n%%Title: x\nshowpage\n", "not a DSC document"},
        {"empty", "", "not a PostScript document"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ReadPrintDocument(File(c.text));
            // Reached only when nothing was thrown; it records a failure without throwing, so the
            // remaining cases still run.
            ADD_FAILURE() << "taken";
        } catch (const PrintDocumentError& e) {
            EXPECT_NE(e.What().find(c.message), std::string::npos) << e.What();
        }
    }
    EXPECT_THROW(ReadPrintDocument(m_root + "/absent.ps"), PrintDocumentError);
}

}  // namespace printdocument_test
