// Building, changing and serialising documents through the DOM, and what
// the parser makes of outside documents that are deep, large or hostile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolbelt/exceptions.h"
#include "xml/microsoftxmlparser.h"
#include "xml/xmloutputcallback.h"

namespace xmldom_test {

// Trees are built and changed through the DOM, written out and read back, and the parser is given
// input it has to refuse. Collect receives the serialised bytes, keeps each delivery as a piece of
// its own and also joins them into one text, and counts the end calls. Serialise runs a parser's
// document through a fresh Collect and expects exactly one end call. Node handles refer to the
// parser's own tree, so a change made through them shows in that parser's next output.
class Collect : public XmlOutputCallback {
public:
    void ReceiveXmlOutput(const std::uint8_t* bytes, std::uint32_t length) override
    {
        pieces.emplace_back(reinterpret_cast<const char*>(bytes), length);
        text.append(reinterpret_cast<const char*>(bytes), length);
    }
    void DoProcessingAtEndOfXmlOutput() override { ++ends; }

    std::vector<std::string> pieces;
    std::string text;
    int ends = 0;
};

void Parse(MicrosoftXmlParser& parser, const std::string& text)
{
    parser.parse(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::string Serialise(const MicrosoftXmlParser& parser)
{
    Collect out;
    parser.convertToXmlStream(out);
    EXPECT_EQ(out.ends, 1);
    return out.text;
}

const char* const kTicketTemplate =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE tkif SYSTEM \"tkif-v02082.dtd\">\r\n"
    "<tkif version=\"1.0\" cpss-version=\"2.07\" xml:lang=\"en-US\"></tkif>";

TEST(XmlDomTest, ABuiltDocumentSerialisesWithCrLfPrologLinesAndRawCarriageReturns)
{
    MicrosoftXmlParser parser(CXString(), false);
    Parse(parser, kTicketTemplate);
    const XmlDomDocument document = parser.getDocument();
    XmlDomElement root = document.GetDocumentElement();
    ASSERT_TRUE(root.IsValid());
    EXPECT_EQ(root.GetNodeName(), CXString("tkif"));
    // The attribute is found only under its full name with the prefix; the local name alone finds
    // nothing.
    EXPECT_EQ(root.GetAttributes().GetNamedItem("xml:lang").GetNodeText(), CXString("en-US"));
    EXPECT_FALSE(root.GetAttributes().GetNamedItem("lang").IsValid());

    // Line breaks and tabs between elements are added as text nodes, because the serialiser puts
    // in no indentation of its own.
    root.AppendChild(document.CreateTextNode("\r\n\t"));
    XmlDomElement copies = root.AppendChild(document.CreateElement("copies"));
    copies.SetAttribute("syntax", "integer");
    copies.AppendChild(document.CreateTextNode("3"));
    root.AppendChild(document.CreateTextNode("\r\n\t"));
    XmlDomElement name = root.AppendChild(document.CreateElement("job-name"));
    name.SetAttribute("syntax", "name");
    name.SetAttribute("xml:space", "preserve");
    name.AppendChild(document.CreateTextNode(" a<b & \"c\" "));
    root.AppendChild(document.CreateTextNode("\r\n"));
    XmlDomElement empty = root.AppendChild(document.CreateElement("empty"));
    empty.SetAttribute("note", "x\"y\r\n");

    // In text, the less-than sign and the ampersand are escaped while quotes and carriage returns
    // go out as they are. In an attribute the quote is escaped too, and CR and LF become character
    // references, since a reader turns raw ones into blanks.
    EXPECT_EQ(Serialise(parser),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE tkif SYSTEM \"tkif-v02082.dtd\">\r\n"
              "<tkif version=\"1.0\" cpss-version=\"2.07\" xml:lang=\"en-US\">\r\n\t"
              "<copies syntax=\"integer\">3</copies>\r\n\t"
              "<job-name syntax=\"name\" xml:space=\"preserve\"> a&lt;b &amp; \"c\" </job-name>\r\n"
              "<empty note=\"x&quot;y&#13;&#10;\"/></tkif>");

    // What was written reads back the same; the preserved blanks stay.
    MicrosoftXmlParser again(CXString(), false);
    Parse(again, Serialise(parser));
    const XmlDomElement back = again.getDocument().GetDocumentElement();
    // The built root has six children, three of them white space only. Reading drops those and
    // leaves copies, job-name and empty.
    EXPECT_EQ(back.GetChildCount(), 3u);
    EXPECT_EQ(back.FindNamedChildElementNode("job-name").GetFirstChild().GetNodeText(), CXString(" a<b & \"c\" "));
    EXPECT_EQ(back.FindNamedChildElementNode("empty").GetAttribute("note"), CXString("x\"y\r\n"));
}

TEST(XmlDomTest, CharactersXmlCannotHoldAreWrittenAsReplacementCharacters)
{
    MicrosoftXmlParser parser(CXString(), false);
    Parse(parser, "<a/>");
    const XmlDomDocument document = parser.getDocument();
    // XML 1.0 allows neither the two control characters nor U+FFFF. Each comes out as U+FFFD, the
    // bytes EF BF BD, while the printable characters between them stay. Written raw, they would
    // make the output unreadable for the second parser below.
    document.GetDocumentElement().AppendChild(document.CreateTextNode(CXString(u"x\x1b%-12345X\x01y\xFFFF")));
    const std::string text = Serialise(parser);
    EXPECT_NE(text.find("<a>x\xEF\xBF\xBD%-12345X\xEF\xBF\xBDy\xEF\xBF\xBD</a>"), std::string::npos) << text;
    MicrosoftXmlParser again(CXString(), false);
    EXPECT_NO_THROW(Parse(again, text));
}

TEST(XmlDomTest, LargeDocumentsArriveInPiecesAndEndOnce)
{
    MicrosoftXmlParser parser(CXString(), false);
    Parse(parser, "<a/>");
    const XmlDomDocument document = parser.getDocument();
    XmlDomElement root = document.GetDocumentElement();
    // The 2000 rounds give about 27,000 bytes: 6,000 of white space, 14,000 of tags and 6,890
    // digits. That is enough to show that the output is not handed over in one block.
    for (int i = 0; i < 2000; ++i) {
        root.AppendChild(document.CreateTextNode("\r\n\t"));
        root.AppendChild(document.CreateElement("b")).AppendChild(document.CreateTextNode(std::to_string(i).c_str()));
    }
    Collect out;
    parser.convertToXmlStream(out);
    EXPECT_GT(out.pieces.size(), 3u);
    EXPECT_EQ(out.ends, 1);
    // Finding the last element with the root's end tag shows that the final, partly filled piece
    // is delivered as well.
    EXPECT_NE(out.text.find("<b>1999</b></a>"), std::string::npos);
}

TEST(XmlDomTest, NodesMoveCloneAndTakeOverChildren)
{
    MicrosoftXmlParser parser(CXString(), false);
    Parse(parser, "<r><p><x>1</x><y>2</y></p><q/></r>");
    const XmlDomDocument document = parser.getDocument();
    XmlDomElement root = document.GetDocumentElement();
    XmlDomNode p = root.FindNamedChildElementNode("p");

    // A deep clone hangs nowhere until appended; a shallow one has no children.
    XmlDomNode deep = p.CloneNode(true);
    EXPECT_FALSE(deep.GetParentNode().IsValid());
    EXPECT_EQ(deep.GetChildCount(), 2u);
    EXPECT_EQ(p.CloneNode(false).GetChildCount(), 0u);

    // The inserted node takes p's children, in order, and is p's only child.
    XmlDomElement value = document.CreateElement("value");
    value.SetAttribute("syntax", "collection");
    p.insertNodeBetweenThisAndItsChildren(value);
    EXPECT_EQ(p.GetChildCount(), 1u);
    EXPECT_TRUE(p.GetFirstChild().IsSameNode(value));
    EXPECT_EQ(value.GetChildCount(), 2u);
    EXPECT_EQ(value.GetFirstChild().GetNodeName(), CXString("x"));
    EXPECT_EQ(value.GetFirstChild().GetNextSibling().GetNodeName(), CXString("y"));

    // Appending moves; two text nodes next to each other stay two nodes.
    XmlDomNode q = root.FindNamedChildElementNode("q");
    // The clone was taken before value was inserted, so the p that lands under q holds x and y
    // directly, as the output below shows.
    q.AppendChild(deep);
    XmlDomNode first = q.AppendChild(document.CreateTextNode("a"));
    q.AppendChild(document.CreateTextNode("b"));
    // Only the first text node changes. Had the two been merged, q would have two children instead
    // of three, and the b would be lost here.
    first.SetNodeText("A");
    EXPECT_EQ(q.GetChildCount(), 3u);
    EXPECT_EQ(q.GetTextValue(), CXString("12Ab"));
    // The source had no XML declaration, yet one is written, without an encoding because none was
    // given.
    EXPECT_EQ(Serialise(parser), "<?xml version=\"1.0\"?>\r\n"
                                 "<r><p><value syntax=\"collection\"><x>1</x><y>2</y></value></p>"
                                 "<q><p><x>1</x><y>2</y></p>Ab</q></r>");
    // Nothing goes below itself or into another document.
    EXPECT_THROW(value.AppendChild(p), ExceptionInvalidArgument);
    // The root is an ancestor of p, as p is the parent of value in the check before; either move
    // would close the tree into a loop.
    EXPECT_THROW(p.insertNodeBetweenThisAndItsChildren(root), ExceptionInvalidArgument);
    MicrosoftXmlParser other(CXString(), false);
    Parse(other, "<o/>");
    EXPECT_THROW(root.AppendChild(other.getDocument().GetDocumentElement()), ExceptionInvalidArgument);
    EXPECT_THROW(document.CreateElement("no name"), ExceptionInvalidArgument);
    // Made and never used: freed with the document (the leak check sees it).
    document.CreateElement("loose").AppendChild(document.CreateTextNode("t"));
}

TEST(XmlDomTest, WhiteSpaceOnlyTextIsDroppedUnlessPreserved)
{
    MicrosoftXmlParser parser(CXString(), false);
    Parse(parser, "<r>\n  <a> </a>\n  <b xml:space=\"preserve\"> <c>\t</c> </b>\n  <d> x </d>\n</r>");
    const XmlDomElement root = parser.getDocument().GetDocumentElement();
    EXPECT_EQ(root.GetChildCount(), 3u);
    EXPECT_EQ(root.FindNamedChildElementNode("a").GetChildCount(), 0u);
    const XmlDomNode b = root.FindNamedChildElementNode("b");
    // The three are the blank, c and the blank after it. The tab inside c stays too, because
    // xml:space is inherited from b.
    EXPECT_EQ(b.GetChildCount(), 3u);
    EXPECT_EQ(b.FindNamedChildElementNode("c").GetTextValue(), CXString("\t"));
    // Text with other characters keeps its blanks at both ends; only text that is nothing but
    // white space is dropped.
    EXPECT_EQ(root.FindNamedChildElementNode("d").GetTextValue(), CXString(" x "));
}

TEST(XmlDomTest, DeepLargeAndHostileDocumentsAreRefusedWithoutHarm)
{
    MicrosoftXmlParser parser(CXString("answer.xml"), false);
    std::string deep;
    for (int i = 0; i < 5000; ++i) {
        deep += "<a>";
    }
    EXPECT_THROW(Parse(parser, deep), ExceptionXmlParseFailure);
    EXPECT_FALSE(parser.getDocument().IsValid());

    std::string large = "<a>";
    // The filling alone has the permitted size, so the start and end tags put the document seven
    // bytes over the limit.
    large.append(MicrosoftXmlParser::kMaxDocumentBytes, 'x');
    large += "</a>";
    EXPECT_THROW(Parse(parser, large), ExceptionXmlParseFailure);

    // Entities that would grow without bound.
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE l [\n<!ENTITY l0 \"lol\">\n";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        // Each entity refers ten times to the one before it. Fully expanded, l9 would be ten to
        // the ninth copies of a three-letter word, about three billion characters from a document
        // of under a kilobyte.
        for (int j = 0; j < 10; ++j) {
            laughs += "&l" + std::to_string(i - 1) + ";";
        }
        laughs += "\">\n";
    }
    laughs += "]>\n<l>&l9;</l>";
    EXPECT_THROW(Parse(parser, laughs), ExceptionXmlParseFailure);

    // External DTDs and entities on the network are never fetched: the
    // document is read without them.
    Parse(parser, "<?xml version=\"1.0\"?>\n<!DOCTYPE a SYSTEM \"http://127.0.0.1:9/x.dtd\" [\n"
                  "<!ENTITY e SYSTEM \"http://127.0.0.1:9/e\">\n]>\n<a>[&e;]</a>");
    // The brackets survive with nothing between them: the reference is left out without failing
    // the parse, and the parser still works after the refusals above.
    EXPECT_EQ(parser.getDocument().GetDocumentElement().GetTextValue(), CXString("[]"));

    // Damaged documents are refused.
    for (const std::string text : {"\xff\xfe<", "<a b='1' b='2'/>", "<?xml version=\"9\"?><a"}) {
        // The inputs are a byte order mark with half a character after it, an attribute given
        // twice, and a tag that breaks off.
        EXPECT_THROW(Parse(parser, text), ExceptionXmlParseFailure) << text;
    }
}

}  // namespace xmldom_test
