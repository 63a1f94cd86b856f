// The DOM parser over libxml2: finding elements and their texts, and what
// it refuses to do with outside documents.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tavik/testsupport.h"
#include "xml/microsoftxmlparser.h"

namespace microsoftxmlparser_test {

// Short documents held in memory go through the parser, and the tests check the nodes that come
// back. Parse hands over the bytes with their length and returns the root element, so a test gets
// from text to node in one step. A refused document leaves Parse as an exception from parse,
// before getDocument is reached. One parser may take several documents in turn, even after a
// refusal.
XmlDomNode Parse(MicrosoftXmlParser& parser, const std::string& text)
{
    parser.parse(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return parser.getDocument().GetDocumentElement();
}

TEST(MicrosoftXmlParserTest, ElementsAreFoundDirectlyOrAtAnyDepthInDocumentOrder)
{
    MicrosoftXmlParser parser("Don't know", false);
    const XmlDomNode root = Parse(parser,
                                  "<a>\n  <b><c>first</c></b>\n  <c>second</c>\n  <d n=\"7\"> 42 </d>"
                                  "<e>x<![CDATA[<y>]]>&amp;z</e></a>");
    EXPECT_EQ(root.GetNodeName(), CXString("a"));
    // The name c occurs twice: inside b, which comes first in the document, and directly under a.
    // The child search passes over the nested one; the recursive search meets it first.
    EXPECT_EQ(root.FindNamedChildElementNode("c").GetTextValue(), CXString("second"));
    EXPECT_EQ(root.FindNamedChildElementNodeRecursive("c").GetTextValue(), CXString("first"));
    EXPECT_TRUE(root.FindNamedChildElementNodeRecursive("missing").IsNull());
    EXPECT_EQ(root.FindNamedChildElementNode("d").GetLongValue(), 42);
    EXPECT_EQ(root.FindNamedChildElementNode("d").GetAttribute("n"), CXString("7"));
    EXPECT_EQ(root.FindNamedChildElementNode("e").GetTextValue(), CXString("x<y>&z"));
    // Whitespace between elements is no child.
    const std::vector<XmlDomNode> children = root.GetChildNodes();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_TRUE(children[0].IsElement());
    // A null node answers with nothing.
    const XmlDomNode none;
    EXPECT_EQ(none.GetTextValue(), CXString());
    EXPECT_TRUE(none.FindNamedChildElementNodeRecursive("a").IsNull());
    EXPECT_TRUE(none.GetChildNodes().empty());
}

TEST(MicrosoftXmlParserTest, NodesOutliveTheirParser)
{
    XmlDomNode kept;
    {
        MicrosoftXmlParser parser("Don't know", false);
        // The parser is destroyed at the closing brace, so the node itself must keep the tree
        // alive for the read that follows.
        kept = Parse(parser, "<a><b>kept</b></a>").FindNamedChildElementNode("b");
    }
    EXPECT_EQ(kept.GetTextValue(), CXString("kept"));
}

TEST(MicrosoftXmlParserTest, BrokenDocumentsAndNonNumbersThrow)
{
    MicrosoftXmlParser parser("Don't know", false);
    for (const std::string text : {"", "<a>", "<a></b>", "plain text", "<a/><b/>"}) {
        EXPECT_THROW(Parse(parser, text), ExceptionXmlParseFailure) << text;
        EXPECT_TRUE(parser.getDocument().IsNull()) << text;
    }
    const XmlDomNode root = Parse(parser, "<a><n>12x</n><m></m></a>");
    EXPECT_THROW(root.FindNamedChildElementNode("n").GetLongValue(), ExceptionXmlParseFailure);
    EXPECT_THROW(root.FindNamedChildElementNode("m").GetLongValue(), ExceptionXmlParseFailure);
}

TEST(MicrosoftXmlParserTest, EntitiesAreNotExpandedAndNoExternalFileIsRead)
{
    tavik::test::TemporaryFolder folder("tavik-xml");
    const std::string secret = folder.Path() + "/secret.txt";
    std::ofstream(secret) << "secret";
    MicrosoftXmlParser parser("Don't know", false);
    // The brackets mark where the references stood. An empty first pair shows the file was not
    // read, an empty second pair that even an entity defined inside the document is not expanded.
    const XmlDomNode root = Parse(parser, "<?xml version=\"1.0\"?>\n<!DOCTYPE a [\n<!ENTITY file SYSTEM \"file://" +
                                              secret + "\">\n<!ENTITY word \"inner\">\n]>\n<a>[&file;][&word;]</a>");
    EXPECT_EQ(root.GetTextValue(), CXString("[][]"));
}

}  // namespace microsoftxmlparser_test
