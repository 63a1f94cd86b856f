// The streaming reader takes a file whole up to its size limit, however many
// pieces it is read in, and refuses a larger one before parsing. It reports
// nodes, names, values and lines, refuses what the parser's own reader
// refuses, and reports a parse error where that reader reports it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tavik/temporaryfolder.h"
#include "xml/xmlstreamreader.h"

namespace xmlstreamreader_test {

// The names of the elements read up to the end; "refused: <reason>" when
// the file is not opened.
std::string ReadElements(const std::string& path)
{
    XmlStreamReader reader;
    if (!reader.Open(CXString::FromUtf8(path))) {
        return "refused: " + reader.GetErrorReason().ToUtf8();
    }
    std::string names;
    XmlStreamReader::XmlNodeType type = XmlStreamReader::XmlNodeType_None;
    int status = 0;
    while ((status = reader.Read(type)) == 0) {
        if (type == XmlStreamReader::XmlNodeType_Element) {
            names += reader.GetLocalName().ToUtf8() + " ";
        }
    }
    return status == 1 ? names : "failed: " + reader.GetErrorReason().ToUtf8();
}

TEST(XmlStreamReaderTest, FilesUpToTheLimitAreReadWholeAndLargerOnesRefused)
{
    const tavik::test::TemporaryFolder folder("tavik-xmlstream");
    const std::string document = "<a><b/></a>";
    struct Case {
        const char* name;
        std::size_t size;  // the document padded with trailing white space
        std::string expected;
    };
    const Case cases[] = {
        {"small", document.size(), "a b "},
        {"over several pieces", 1000 * 1000, "a b "},
        {"at the limit", XmlStreamReader::kMaxDocumentBytes, "a b "},
        {"one byte over", XmlStreamReader::kMaxDocumentBytes + 1,
         "refused: the file is larger than " + std::to_string(XmlStreamReader::kMaxDocumentBytes) + " bytes"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.Path() + "/document.xml";
        std::string bytes = document;
        bytes.resize(c.size, '\n');
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(ReadElements(path), c.expected) << c.name;
    }
}

std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// Every node read as "kind:name|prefix{value}@line", with its attributes
// as " name|prefix=value@line" and "/" for an empty-element tag; then
// "end" or "failed@line: reason".
std::string ReadNodes(const std::string& document, int* nodeCount = nullptr)
{
    const tavik::test::TemporaryFolder folder("tavik-xmlstream");
    const std::string path = folder.Path() + "/document.xml";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << document;
    XmlStreamReader reader;
    if (!reader.Open(CXString::FromUtf8(path))) {
        return "refused: " + reader.GetErrorReason().ToUtf8();
    }
    std::string nodes;
    int count = 0;
    XmlStreamReader::XmlNodeType type = XmlStreamReader::XmlNodeType_None;
    int status = 0;
    while ((status = reader.Read(type)) == 0) {
        ++count;
        nodes += std::to_string(type) + ":" + reader.GetLocalName().ToUtf8() + "|" + reader.GetPrefix().ToUtf8() + "{" +
                 reader.GetValue().ToUtf8() + "}@" + std::to_string(reader.GetLineNumber()) +
                 (reader.IsEmptyElement() ? "/" : "");
        for (int moved = reader.MoveToFirstAttribute(); moved == 0; moved = reader.MoveToNextAttribute()) {
            nodes += " " + reader.GetLocalName().ToUtf8() + "|" + reader.GetPrefix().ToUtf8() + "=" +
                     reader.GetValue().ToUtf8() + "@" + std::to_string(reader.GetLineNumber());
        }
        nodes += "\n";
    }
    if (nodeCount != nullptr) {
        *nodeCount = count;
    }
    return nodes + (status == 1 ? "end"
                                : "failed@" + std::to_string(reader.GetErrorLine()) + ": " +
                                      reader.GetErrorReason().ToUtf8());
}

TEST(XmlStreamReaderTest, NodesComeWithNamesValuesAndLines)
{
    const std::string document =
        "<?xml version=\"1.0\"?>\n<!-- c -->\n<r xmlns=\"urn:r\" xmlns:p=\"urn:p\">\n <p:a p:x=\"1\" y=\"a&amp;b\"/>\n"
        " <b>t &lt; u<![CDATA[ c ]]><?pi d?></b>\n <e></e>\n</r>\n";
    EXPECT_EQ(ReadNodes(document),
              "8:#comment|{ c }@2\n"
              "1:r|{}@3\n"
              "1:a|p{}@4/ x|p=1@4 y|=a&b@4\n"
              "1:b|{}@5\n"
              "3:#text|{t < u}@5\n"
              "4:#cdata-section|{ c }@5\n"
              "7:pi|{d}@5\n"
              "15:b|{}@5\n"
              "1:e|{}@6\n"
              "15:e|{}@6\n"
              "15:r|{}@3\n"
              "end");
}

TEST(XmlStreamReaderTest, TheRulesOfTheParsersOwnReaderHold)
{
    struct Case {
        const char* name;
        std::string document;
        const char* failure;
    };
    const Case cases[] = {
        {"two elements of one xml:id", "<r>\n<a xml:id=\"k\"/>\n<b\n xml:id=\"k\"/></r>",
         "failed@4: ID k already defined"},
        {"an xml:id that is no name", "<r>\n<a xml:id=\"1k\"/></r>",
         "failed@2: xml:id : attribute value 1k is not an NCName"},
        {"elements nested too deep", "<r>" + Repeated("<d>", 300) + Repeated("</d>", 300) + "</r>",
         "failed@1: Excessive depth in document"},
        {"a broken document type", "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY e \"v>\n]>\n<r/>",
         "failed@2: Extra content at the end of the document"},
    };
    for (const Case& c : cases) {
        const std::string read = ReadNodes(c.document);
        EXPECT_NE(read.find(c.failure), std::string::npos) << c.name << ": " << read;
    }
}

// The nodes before a parse error are given out only as far as the
// parser's own reader gives them out: it reads ahead by rounds of pieces.
TEST(XmlStreamReaderTest, AParseErrorComesWhereTheParsersOwnReaderReportsIt)
{
    struct Case {
        std::size_t padding;
        int nodes;
    };
    for (const Case& c : {Case{0, 103}, Case{37, 201}}) {
        const std::string document =
            "<r>\n" + Repeated("<a/>\n", 200) + std::string(c.padding, ' ') + "<v>x</v>\n<w/>\n<a></b>\n</r>";
        int nodes = 0;
        const std::string read = ReadNodes(document, &nodes);
        EXPECT_EQ(nodes, c.nodes) << c.padding;
        EXPECT_NE(read.find("failed@204: Opening and ending tag mismatch"), std::string::npos) << read;
    }
}

// IsLocalName answers as GetLocalName wherever the reader stands: before
// the first node, on nodes of every kind, on attributes and on the
// namespace declaration a failed move to an attribute leaves it on, and
// after the end or a failure. The words share first letters and prefixes
// with the names, so a test of the first letter alone would not do.
TEST(XmlStreamReaderTest, IsLocalNameAnswersAsGetLocalNameWhereverTheReaderStands)
{
    const char* const words[] = {"", "r", "rr", "a", "ab", "x", "xmlns", "y", "p", "q", "b", "#text", "#comment",
                                 "#cdata-section", "pi", "c", "r ", "R"};
    const auto check = [&](const XmlStreamReader& reader, const std::string& where) {
        const std::string name = reader.GetLocalName().ToUtf8();
        for (const char* word : words) {
            EXPECT_EQ(reader.IsLocalName(word), name == word) << where << " on \"" << name << "\": " << word;
        }
    };
    const struct {
        const char* name;
        std::string document;
        int status;  // of the last Read
        std::string visited;
    } cases[] = {
        {"names, attributes and declarations",
         "<r xmlns=\"urn:r\" xmlns:p=\"urn:p\"><p:a p:x=\"1\" y=\"2\" xmlns:q=\"urn:q\"/><b>t</b><!--c-->"
         "<?pi d?><![CDATA[x]]><rr/><c xmlns:q=\"urn:q\"></c></r>",
         1,
         "r [p] | a x y [y] | b [b] | #text [#text] | b [b] | #comment [#comment] | pi [pi] | "
         "#cdata-section [#cdata-section] | rr [rr] | c [q] | c [c] | r [r] | "},
        {"a failure before any node", "<r><ab></r>", -1, ""},
        {"a failure after nodes", "<r><ab>" + std::string(2000, ' ') + "<c></r>", -1, "r [r] | ab [ab] | "},
    };
    for (const auto& c : cases) {
        const tavik::test::TemporaryFolder folder("tavik-xmlstream");
        const std::string path = folder.Path() + "/document.xml";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.document;
        XmlStreamReader reader;
        check(reader, std::string(c.name) + ", unopened");
        ASSERT_TRUE(reader.Open(CXString::FromUtf8(path)));
        check(reader, std::string(c.name) + ", opened");
        std::string visited;
        XmlStreamReader::XmlNodeType type = XmlStreamReader::XmlNodeType_None;
        int status = 0;
        while ((status = reader.Read(type)) == 0) {
            check(reader, c.name);
            visited += reader.GetLocalName().ToUtf8();
            int moved = reader.MoveToFirstAttribute();
            for (; moved == 0; moved = reader.MoveToNextAttribute()) {
                check(reader, std::string(c.name) + ", attribute");
                visited += " " + reader.GetLocalName().ToUtf8();
            }
            // Where a move that found nothing (more) leaves the reader.
            check(reader, std::string(c.name) + ", after the attributes");
            visited += " [" + reader.GetLocalName().ToUtf8() + "] | ";
        }
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_EQ(visited, c.visited) << c.name;
        check(reader, std::string(c.name) + ", at the end");
        EXPECT_TRUE(reader.IsLocalName("")) << c.name;
    }
}

}  // namespace xmlstreamreader_test
