// The layout of exported documents (levels, group elements, prepared
// elements, deepened indentation) and the two output callbacks.
#include <gtest/gtest.h>

#include <string>

#include "datamodel/translators/tavikdomdocument.h"
#include "datamodel/translators/xmloutputbuffercallback.h"
#include "datamodel/translators/tests/xmltesting.h"
#include "toolbelt/bytebuffer.h"
#include "xml/microsoftxmlparser.h"

namespace tavikdomdocument_test {

using namespace xmltesting;

// The tests build a tree through the wrapper on a document parsed from "<r/>" and compare the
// serialized text exactly, so each tab and CR-LF between the elements counts. Depth is state kept
// in the wrapper: a level is opened before the children of an element are appended, and closed
// with the element whose end tag goes on its own line. The fixture lends its parser and root to
// the tests that need one document, while the group test parses a fresh one for each layout mode.
// The last two tests leave the tree out and feed pieces of text straight to the output callbacks.
class TavikDomDocumentTest : public ::testing::Test {
protected:
    TavikDomDocumentTest()
    {
        const std::string text = "<r/>";
        parser.parse(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        root = parser.getDocument().GetDocumentElement();
    }

    // The document without its declaration line.
    std::string Body()
    {
        ByteBuffer out;
        XmlOutputBufferCallback callback(out);
        parser.convertToXmlStream(callback);
        const std::string text = Text(out);
        // The first CR-LF ends the declaration line, and the 2 steps over those two characters, so
        // the returned text starts at "<r".
        return text.substr(text.find("\r\n") + 2);
    }

    // The element comes back unattached; the caller appends it through the wrapper, which is what
    // places it on its line. The text node goes in directly, so no white space comes between the
    // tags and the text.
    XmlDomElement Leaf(TavikDomDocument& wrapper, const char* name, const char* text)
    {
        XmlDomElement element = wrapper.CreateElement(name);
        element.AppendChild(wrapper.GetXmlDomDocument().CreateTextNode(text));
        return element;
    }

    // Declared before root, so it is constructed first and destroyed last, and the root handle is
    // released while the parser still exists.
    MicrosoftXmlParser parser{CXString(), false};
    XmlDomElement root;
};

TEST_F(TavikDomDocumentTest, ElementsStartOnNewLinesOneUnitPerLevelAndCloseOnTheirOwnLine)
{
    TkifDomDocument wrapper(parser.getDocument(), true);
    wrapper.OpenIndentLevel();
    XmlDomElement range = wrapper.CreateElement("range");
    wrapper.AppendChildElement(root, range);
    wrapper.OpenIndentLevel();
    XmlDomElement lower = Leaf(wrapper, "lower-bound", "1");
    wrapper.AppendChildElement(range, lower);
    XmlDomElement upper = Leaf(wrapper, "upper-bound", "2");
    wrapper.AppendChildElement(range, upper);
    // Closing needs the element itself, because the white space before its end tag belongs inside
    // it. Here the depth goes from 2 to 1, so "</range>" stands behind one tab, and copies then
    // starts at one tab as well.
    wrapper.CloseIndentLevel(range, false);
    XmlDomElement copies = Leaf(wrapper, "copies", "3");
    wrapper.AppendChildElement(root, copies);
    wrapper.CloseIndentLevel(root, false);
    EXPECT_EQ(wrapper.GetDepth(), 0u);
    EXPECT_EQ(Body(), "<r>\r\n\t<range>\r\n\t\t<lower-bound>1</lower-bound>\r\n\t\t<upper-bound>2</upper-bound>\r\n\t"
                      "</range>\r\n\t<copies>3</copies>\r\n</r>");
    // Closing at depth 0 does nothing.
    wrapper.CloseIndentLevel(root, false);
    EXPECT_EQ(wrapper.GetDepth(), 0u);
}

TEST_F(TavikDomDocumentTest, GroupsShareOneLevelAndASecondLevelGroupIsDeepened)
{
    // The same calls run with and without layout. Only the white space may differ, so callers need
    // no second code path for compact output.
    for (const bool layout : {true, false}) {
        SCOPED_TRACE(layout);
        MicrosoftXmlParser fresh(CXString(), false);
        const std::string text = "<r/>";
        fresh.parse(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        XmlDomElement top = fresh.getDocument().GetDocumentElement();
        TkifDomDocument wrapper(fresh.getDocument(), layout);
        XmlDomElement prepared = fresh.getDocument().CreateElement("client-default-attributes-col");
        prepared.SetAttribute("syntax", "collection");
        // Registered under its name before any group is requested. The later request for that name
        // must return this node, with the syntax attribute it already carries, instead of making a
        // new element.
        wrapper.AddPreparedElement("client-default-attributes-col", prepared);

        // The only level opened by hand. In the expected text both groups stand at one tab and
        // their members at two, so the group calls take care of the deeper levels themselves.
        wrapper.OpenIndentLevel();
        XmlDomElement jobs = wrapper.GetGroupElement(top, "job-template-attributes", 1);
        XmlDomElement sides = Leaf(wrapper, "sides", "one-sided");
        wrapper.AppendChildElement(jobs, sides);
        XmlDomElement operation = wrapper.GetGroupElement(top, "tkif-operation-attributes", 1);
        XmlDomElement name = Leaf(wrapper, "job-name", "x");
        wrapper.AppendChildElement(operation, name);
        // A group inside a group, asked for with level 2: its tags stand at two tabs and its
        // member copies at three.
        XmlDomElement defaults = wrapper.GetGroupElement(jobs, "client-default-attributes-col", 2);
        EXPECT_TRUE(defaults.IsSameNode(prepared));
        XmlDomElement copies = Leaf(wrapper, "copies", "2");
        wrapper.AppendChildElement(defaults, copies);
        // Asked again, a group is the same element and adds nothing.
        EXPECT_TRUE(wrapper.GetGroupElement(top, "job-template-attributes", 1).IsSameNode(jobs));
        // With true, this one call also finishes the groups. None of them is closed separately,
        // yet each end tag has its own line in the expected text.
        wrapper.CloseIndentLevel(top, true);

        ByteBuffer out;
        XmlOutputBufferCallback callback(out);
        fresh.convertToXmlStream(callback);
        const std::string body = Text(out).substr(Text(out).find("\r\n") + 2);
        if (layout) {
            EXPECT_EQ(body, "<r>\r\n\t<job-template-attributes>\r\n\t\t<sides>one-sided</sides>\r\n\t\t"
                            "<client-default-attributes-col syntax=\"collection\">\r\n\t\t\t<copies>2</copies>\r\n\t\t"
                            "</client-default-attributes-col>\r\n\t</job-template-attributes>\r\n\t"
                            "<tkif-operation-attributes>\r\n\t\t<job-name>x</job-name>\r\n\t"
                            "</tkif-operation-attributes>\r\n</r>");
        } else {
            EXPECT_EQ(body, "<r><job-template-attributes><sides>one-sided</sides>"
                            "<client-default-attributes-col syntax=\"collection\"><copies>2</copies>"
                            "</client-default-attributes-col></job-template-attributes>"
                            "<tkif-operation-attributes><job-name>x</job-name></tkif-operation-attributes></r>");
        }
        EXPECT_EQ(wrapper.GetDepth(), 0u);
    }
}

TEST_F(TavikDomDocumentTest, PreparedElementsAreHandedOutOnceAndDeepeningSkipsUnindentedText)
{
    TkifDomDocument wrapper(parser.getDocument(), true);
    XmlDomElement prepared = parser.getDocument().CreateElement("p");
    wrapper.AddPreparedElement("p", prepared);
    EXPECT_TRUE(wrapper.CreateElement("p").IsSameNode(prepared));
    // A prepared element is used up by the first request. Handing out the same node twice would be
    // harmful, since appending a node that is already in the tree moves it from its old place.
    EXPECT_FALSE(wrapper.CreateElement("p").IsSameNode(prepared));

    const XmlDomDocument& document = wrapper.GetXmlDomDocument();
    // Only text that begins with a line end followed directly by a tab counts as indentation.
    // Deepening by 2 turns "\r\n\t" into a line end and three tabs; " \r\n\t" starts with a space
    // and "\r\n" has no tab, so both stay.
    for (const char* text : {"\r\n", " \r\n\t", "\r\n\t", "\n\t"}) {
        root.AppendChild(document.CreateTextNode(text));
    }
    wrapper.DeepenIndentation(root, 2);
    std::vector<std::string> texts;
    for (XmlDomNode child = root.GetFirstChild(); child.IsValid(); child = child.GetNextSibling()) {
        texts.push_back(child.GetNodeText().ToUtf8());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"\r\n", " \r\n\t", "\r\n\t\t\t", "\n\t\t\t"}));
}

TEST(XmlOutputCallbackTest, ThePlainCallbackAppendsAfterWhatTheBufferHolds)
{
    ByteBuffer out("x", 1);
    XmlOutputBufferCallback callback(out);
    callback.ReceiveXmlOutput(reinterpret_cast<const std::uint8_t*>("ab"), 2);
    // An empty piece may come with a null pointer and must add nothing.
    callback.ReceiveXmlOutput(nullptr, 0);
    callback.DoProcessingAtEndOfXmlOutput();
    EXPECT_EQ(Text(out), "xab");
}

TEST(XmlOutputCallbackTest, EveryPjlLineHasItsPrefixAndEndsInCrLfHoweverThePiecesFall)
{
    struct Case {
        const char* name;
        std::string before;
        std::vector<std::string> pieces;
        std::string expected;
    };
    // In the split case the CR ends one piece and the LF starts the next, and still only one line
    // end comes out. A bare line feed also starts a prefixed line, so "@PJL ENTER LANGUAGE=X"
    // inside the text stays behind the prefix and does not become a command line of its own.
    const std::string p = "@PJL TKPT ";
    const std::vector<Case> cases = {
        {"pieces", "", {"a\r\nb", "\r\nc"}, p + "a\r\n" + p + "b\r\n" + p + "c\r\n"},
        {"split CR-LF", "", {"a\r", "\nb"}, p + "a\r\n" + p + "b\r\n"},
        {"buffer holds data", "@PJL SET X=1\r\n", {"a\r\nb"}, "@PJL SET X=1\r\n" + p + "a\r\n" + p + "b\r\n"},
        {"zero-length pieces", "", {"", "a", ""}, p + "a\r\n"},
        {"nothing at all", "", {}, ""},
        {"a line feed alone", "", {"a\n@PJL ENTER LANGUAGE=X\nb"},
         p + "a\r\n" + p + "@PJL ENTER LANGUAGE=X\r\n" + p + "b\r\n"},
        {"ends with its line end", "", {"a\r\n"}, p + "a\r\n"},
    };
    for (const Case& c : cases) {
        ByteBuffer out(c.before.data(), c.before.size());
        XmlOutputEscapedTkptBufferCallback callback(out);
        for (const std::string& piece : c.pieces) {
            callback.ReceiveXmlOutput(reinterpret_cast<const std::uint8_t*>(piece.data()),
                                      static_cast<std::uint32_t>(piece.size()));
        }
        // This call ends a last line that has no line end yet, such as "c" in the first case. It
        // adds nothing after "a\r\n" or when no piece arrived.
        callback.DoProcessingAtEndOfXmlOutput();
        EXPECT_EQ(Text(out), c.expected) << c.name;
    }
}

}  // namespace tavikdomdocument_test
