/*
 * Runs the operations that create, append, read, write and delete elements of a print schema
 * document, and compares the outcome as text. The fixture loads one ticket into a DOM document and
 * wraps it in a Testable, so a change made through the wrapper shows at once in the document that
 * the checks query. Built elements are turned into one line by Shape and compared with an expected
 * line. Refused calls are judged by their HRESULT, by the method that reports it and by the
 * document's saved text, which must stay the same. The last two tests load their own documents,
 * one with fewer declarations on its root and one anew for each failing allocation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "printschematesting.h"

namespace printschemabuilders_test {

using namespace printschematesting;

// The scored properties cover the ways a value can be held: by reference to a ParameterInit, or
// directly as a text with trailing letters, an empty text or a decimal. Only the width's reference
// has its ParameterInit; the height's has none. A ParameterInit without a name stands before the
// width's, so a look-up has to match by name and cannot just take the first.
const std::string kParameterTicket =
    "<psf:Feature name=\"psk:PageMediaSize\"><psf:Option name=\"psk:CustomMediaSize\">"
    "<psf:ScoredProperty name=\"psk:MediaSizeWidth\"><psf:ParameterRef name=\"psk:PageMediaSizeMediaSizeWidth\"/>"
    "</psf:ScoredProperty>"
    "<psf:ScoredProperty name=\"psk:MediaSizeHeight\"><psf:ParameterRef name=\"psk:PageMediaSizeMediaSizeHeight\"/>"
    "</psf:ScoredProperty>"
    "<psf:ScoredProperty name=\"psk:Plain\"><psf:Value xsi:type=\"xsd:string\">12abc</psf:Value></psf:ScoredProperty>"
    "<psf:ScoredProperty name=\"psk:Empty\"><psf:Value xsi:type=\"xsd:string\"></psf:Value></psf:ScoredProperty>"
    "<psf:ScoredProperty name=\"psk:Real\"><psf:Value xsi:type=\"xsd:decimal\">0.5</psf:Value></psf:ScoredProperty>"
    "</psf:Option></psf:Feature>"
    "<psf:ParameterInit><psf:Value xsi:type=\"xsd:integer\">1</psf:Value></psf:ParameterInit>"
    "<psf:ParameterInit name=\"psk:PageMediaSizeMediaSizeWidth\"><psf:Value xsi:type=\"xsd:integer\">215900"
    "</psf:Value></psf:ParameterInit>";

// The name goes in without its prefix, and the query searches at any depth: ScoredQuery("Plain")
// selects the property named psk:Plain.
std::string ScoredQuery(const std::string& name)
{
    return "//psf:ScoredProperty[@name = \"psk:" + name + "\"]";
}

// gtest makes a new fixture object for each test, so what one test does to the ticket is not seen
// by the next.
class PrintSchemaBuilders : public ::testing::Test {
protected:
    // Declares the private namespace as tk on top of the usual four, so that names built with the
    // user keywords have a declared prefix and pass Faults.
    PrintSchemaBuilders()
        : m_document(Load(Document(UsualDeclarations() + " xmlns:tk=\"" + kPrivate + "\"", kParameterTicket))),
          m_ticket(u"PrintTicket", m_document)
    {
    }

    IXMLDOMNode* Root() { return m_ticket.GetRootNode(); }

    // Must stay declared before m_ticket: members are initialised in the order of declaration, and
    // the ticket is constructed from this pointer.
    CComPtr<IXMLDOMDocument2> m_document;
    Testable m_ticket;
};

TEST_F(PrintSchemaBuilders, ElementsHaveTheShapesAndTextsOfTheSchema)
{
    Testable& t = m_ticket;
    // Prefixes are handed over with their colon, the same form in which the document's prefix
    // getters return them.
    const CComBSTR psk(u"psk:");
    // The cases run in order on one document and do not clear up after themselves. Each has to
    // leave its element as the root's last child, since that is the node compared.
    const struct {
        const char* what;
        std::function<void()> build;
        std::string shape;
    } cases[] = {
        {"integer property",
         [&] {
             t.AppendChildIntegerProperty(Root(), PrintSchema::MSPTNS_KEYWORDS, Bstr("ImageableSizeWidth"), 215900);
         },
         "psf:Property name=psk:ImageableSizeWidth [psf:Value xsi:type=xsd:integer [\"215900\"]]"},
        {"negative integer",
         [&] { t.AppendChildIntegerProperty(Root(), PrintSchema::MSPTNS_FRAMEWORK, Bstr("Level"), -1); },
         "psf:Property name=psf:Level [psf:Value xsi:type=xsd:integer [\"-1\"]]"},
        {"string property",
         [&] { t.AppendChildStringProperty(Root(), PrintSchema::MSPTNS_USER_KEYWORDS, Bstr("Alpha"), Bstr("text")); },
         "psf:Property name=tk:Alpha [psf:Value xsi:type=xsd:string [\"text\"]]"},
        {"empty string property",
         [&] { t.AppendChildStringProperty(Root(), PrintSchema::MSPTNS_KEYWORDS, Bstr("Alpha"), Bstr("")); },
         "psf:Property name=psk:Alpha [psf:Value xsi:type=xsd:string]"},
        {"integer scored property", [&] { t.AppendChildIntegerScoredProperty(Root(), u"Copies", 3); },
         "psf:ScoredProperty name=psk:Copies [psf:Value xsi:type=xsd:integer [\"3\"]]"},
        {"string scored property", [&] { t.AppendChildStringScoredProperty(Root(), u"Label", Bstr("a & b")); },
         "psf:ScoredProperty name=psk:Label [psf:Value xsi:type=xsd:string [\"a & b\"]]"},
        {"QName scored property", [&] { t.AppendChildQNameScoredProperty(Root(), u"Alpha", u"Beta"); },
         "psf:ScoredProperty name=psk:Alpha [psf:Value xsi:type=xsd:QName [\"psk:Beta\"]]"},
        {"parameter reference",
         [&] {
             // A ParameterRef takes the place of the Value, so the expected shape has neither a
             // Value nor a type. The two names each come with a prefix of their own.
             t.AppendChildParameterRefScoredProperty(Root(), psk, Bstr("MediaSizeWidth"), psk,
                                                     Bstr("PageMediaSizeMediaSizeWidth"));
         },
         "psf:ScoredProperty name=psk:MediaSizeWidth [psf:ParameterRef name=psk:PageMediaSizeMediaSizeWidth]"},
        {"real 0.5",
         [&] {
             // 0.5 is exact in binary, so this case shows the fixed two decimals alone: the text
             // is 0.50, not 0.5.
             CComPtr<IXMLDOMElement> made;
             t.CreateRealScoredProperty(Bstr("Scale"), 0.5f, &made);
             t.AppendChildToRootNode(made);
         },
         "psf:ScoredProperty name=psk:Scale [psf:Value xsi:type=xsd:decimal [\"0.50\"]]"},
        {"real 1.005",
         [&] {
             CComPtr<IXMLDOMElement> made;
             // As a float, 1.005 is stored as about 1.00499999, just under the halfway point, so
             // two decimals give 1.00 and not 1.01.
             t.CreateRealScoredProperty(Bstr("Scale"), 1.005f, &made);
             t.AppendChildToRootNode(made);
         },
         "psf:ScoredProperty name=psk:Scale [psf:Value xsi:type=xsd:decimal [\"1.00\"]]"},
        {"real -2",
         [&] {
             CComPtr<IXMLDOMElement> made;
             t.CreateRealScoredProperty(Bstr("Scale"), -2.0f, &made);
             t.AppendChildToRootNode(made);
         },
         "psf:ScoredProperty name=psk:Scale [psf:Value xsi:type=xsd:decimal [\"-2.00\"]]"},
        {"nested properties",
         [&] {
             // Children can be put under an element that is not in the tree yet. Only the last
             // call attaches outer, together with both properties in the order they were appended.
             CComPtr<IXMLDOMElement> outer;
             t.CreateProperty(PrintSchema::MSPTNS_KEYWORDS, Bstr("PageImageableSize"), &outer);
             t.AppendChildIntegerProperty(outer, PrintSchema::MSPTNS_KEYWORDS, Bstr("ImageableSizeWidth"), 1);
             t.AppendChildIntegerProperty(outer, PrintSchema::MSPTNS_KEYWORDS, Bstr("ImageableSizeHeight"), 2);
             t.AppendChildToRootNode(outer);
         },
         "psf:Property name=psk:PageImageableSize [psf:Property name=psk:ImageableSizeWidth [psf:Value "
         "xsi:type=xsd:integer [\"1\"]], psf:Property name=psk:ImageableSizeHeight [psf:Value xsi:type=xsd:integer "
         "[\"2\"]]]"},
        {"scored property over a node",
         [&] {
             CComPtr<IXMLDOMElement> reference;
             t.CreateParameterRef(psk, Bstr("JobCopiesAllDocuments"), &reference);
             CComPtr<IXMLDOMElement> made;
             // The cast selects the overload for nodes, which wraps an element that already exists
             // instead of making a Value from a text.
             t.CreateScoredProperty(Bstr("Copies"), static_cast<IXMLDOMNode*>(reference), &made);
             t.AppendChildToRootNode(made);
         },
         "psf:ScoredProperty name=psk:Copies [psf:ParameterRef name=psk:JobCopiesAllDocuments]"},
    };
    for (const auto& c : cases) {
        c.build();
        EXPECT_EQ(Shape(LastChild(Root())), c.shape) << c.what;
    }
    // Runs once over the sum of all cases, so a prefix that any of them used without a declaration
    // is reported here.
    EXPECT_EQ(Faults(m_document), "");
}

// Pairs each bad argument with its HRESULT and with the method that reports it, which need not be
// the one called. A namespace selector of 5 given to CreateProperty is refused by GetNsPrefix, and
// an empty text given to AppendChildStringScoredProperty by CreateStringScoredProperty.
TEST_F(PrintSchemaBuilders, ArgumentFaultsThrowAndAppendNothing)
{
    Testable& t = m_ticket;
    // The codes are not uniform, so each row states its own: a null parent is E_INVALIDARG for an
    // integer scored property but E_POINTER for a parameter reference.
    const struct {
        const char* what;
        std::function<void()> call;
        HRESULT hr;
        const char* method;
    } cases[] = {
        {"selector 5",
         [&] {
             CComPtr<IXMLDOMElement> made;
             t.CreateProperty(static_cast<PrintSchema::MsPrintTicketNamespacesEnum>(5), Bstr("Alpha"), &made);
         },
         E_INVALIDARG, "PrintSchemaXmlDocument::GetNsPrefix"},
        {"empty scored string", [&] { t.AppendChildStringScoredProperty(Root(), u"Label", Bstr("")); }, E_INVALIDARG,
         "PrintSchemaXmlDocument::CreateStringScoredProperty"},
        {"null parent", [&] { t.AppendChildIntegerScoredProperty(nullptr, u"Copies", 1); }, E_INVALIDARG,
         "PrintSchemaXmlDocument::AppendChildIntegerScoredProperty"},
        {"null parent of a reference",
         [&] { t.AppendChildParameterRefScoredProperty(nullptr, Bstr("psk:"), Bstr("A"), Bstr("psk:"), Bstr("B")); },
         E_POINTER, "PrintSchemaXmlDocument::AppendChildParameterRefScoredProperty"},
        {"empty property name",
         [&] {
             CComPtr<IXMLDOMElement> made;
             t.CreateProperty(PrintSchema::MSPTNS_KEYWORDS, Bstr(""), &made);
         },
         E_INVALIDARG, "PrintSchemaXmlDocument::CreateProperty"},
        {"reference without prefix",
         [&] {
             CComPtr<IXMLDOMElement> made;
             t.CreateParameterRef(nullptr, Bstr("A"), &made);
         },
         E_INVALIDARG, "PrintSchemaXmlDocument::CreateParameterRef"},
        {"no out element", [&] { t.CreateIntegerScoredProperty(Bstr("A"), 1, nullptr); }, E_POINTER,
         "PrintSchemaXmlDocument::CreateIntegerScoredProperty"},
        {"null append", [&] { t.AppendChild(Root(), nullptr); }, E_POINTER, "PrintSchemaXmlDocument::AppendChild"},
        {"null root child", [&] { t.AppendChildToRootNode(nullptr); }, E_POINTER,
         "PrintSchemaXmlDocument::AppendChildToRootNode"},
        {"empty property names", [&] { t.DeletePropertyNodesIfExist(Bstr("psk:"), Bstr("")); }, E_FAIL,
         "PrintSchemaXmlDocument::DeletePropertyNodesIfExist"},
    };
    // Saved ahead of the calls, so that an element appended before its call threw shows up as a
    // difference afterwards.
    const std::string before = Saved(m_document);
    for (const auto& c : cases) {
        // Thrown gives kNothingThrown when no exception comes, so a call that quietly succeeds
        // fails this comparison too.
        EXPECT_EQ(Thrown(c.call, c.method), c.hr) << c.what;
    }
    EXPECT_EQ(Saved(m_document), before);
    // The same ticket still builds after the refusals. Without a type and value, CreateProperty
    // makes an element that has only its name.
    CComPtr<IXMLDOMElement> user;
    t.CreateProperty(PrintSchema::MSPTNS_USER_KEYWORDS, Bstr("Alpha"), &user);
    EXPECT_EQ(Shape(user), "psf:Property name=tk:Alpha");
}

// The queries select the scored property, yet the value read or written is that of the
// ParameterInit which its ParameterRef names. MediaSizeWidth therefore reads 215900 although the
// scored property has no text of its own.
TEST_F(PrintSchemaBuilders, ValuesFollowTheParameterReference)
{
    Testable& t = m_ticket;
    CComBSTR value;
    EXPECT_EQ(t.GetNodeValue(Bstr(ScoredQuery("MediaSizeWidth")), &value), S_OK);
    EXPECT_EQ(Utf8(value), "215900");
    int width = 0;
    EXPECT_EQ(t.QueryNodeValue(Bstr(ScoredQuery("MediaSizeWidth")), &width), S_OK);
    EXPECT_EQ(width, 215900);

    // Writing goes into the ParameterInit's Value; the ParameterInit keeps its shape.
    EXPECT_EQ(t.SetNodeValue(Bstr(ScoredQuery("MediaSizeWidth")), Bstr("100000")), S_OK);
    const auto initialiser = SelectAll(m_document, "//psf:ParameterInit[@name = \"psk:PageMediaSizeMediaSizeWidth\"]");
    // Fatal, because the next check indexes the result.
    ASSERT_EQ(initialiser.size(), 1u);
    EXPECT_EQ(Shape(initialiser[0]),
              "psf:ParameterInit name=psk:PageMediaSizeMediaSizeWidth [psf:Value xsi:type=xsd:integer [\"100000\"]]");
    EXPECT_EQ(Text(SelectAll(m_document, ScoredQuery("MediaSizeWidth"))[0]), "") << "the scored property is untouched";

    // No ParameterInit of the name.
    const std::string before = Saved(m_document);
    // Starts with a text so that clearing it can be seen. Passing m_str directly hands the method
    // a BSTR that still holds this text.
    CComBSTR missing(u"stale");
    EXPECT_EQ(t.GetNodeValue(Bstr(ScoredQuery("MediaSizeHeight")), &missing.m_str), S_FALSE);
    EXPECT_EQ(missing.m_str, nullptr) << "the old text is freed";
    CComBSTR queried;
    // The same missing value that GetNodeValue reports as S_FALSE comes back from QueryNodeValue
    // as a failure code.
    EXPECT_EQ(t.QueryNodeValue(Bstr(ScoredQuery("MediaSizeHeight")), &queried), static_cast<HRESULT>(0x80070490));
    // A failed query must not write to its output. The 7 survives for the int and, below, for the
    // float, so a caller's preset value is kept.
    int untouched = 7;
    EXPECT_EQ(t.QueryNodeValue(Bstr(ScoredQuery("MediaSizeHeight")), &untouched), static_cast<HRESULT>(0x80070490));
    EXPECT_EQ(untouched, 7);
    float real = 7.0f;
    EXPECT_EQ(t.QueryNodeValue(Bstr(ScoredQuery("Absent")), &real), static_cast<HRESULT>(0x80070490));
    EXPECT_EQ(real, 7.0f);
    // A reference without its ParameterInit and a property that does not exist are both S_FALSE.
    // Nothing is created to hold the value, as the unchanged saved text shows.
    EXPECT_EQ(t.SetNodeValue(Bstr(ScoredQuery("MediaSizeHeight")), Bstr("1")), S_FALSE);
    EXPECT_EQ(t.SetNodeValue(Bstr(ScoredQuery("Absent")), Bstr("1")), S_FALSE);
    EXPECT_EQ(Saved(m_document), before);

    // Texts as numbers.
    EXPECT_EQ(t.QueryNodeValue(Bstr(ScoredQuery("Plain")), &width), S_OK);
    EXPECT_EQ(width, 12);
    EXPECT_EQ(t.QueryNodeValue(Bstr(ScoredQuery("Empty")), &width), S_OK);
    EXPECT_EQ(width, 0);
    // An empty text is returned as a null BSTR with S_OK. Only the result code separates it from a
    // missing node.
    CComBSTR empty;
    EXPECT_EQ(t.QueryNodeValue(Bstr(ScoredQuery("Empty")), &empty), S_OK);
    EXPECT_EQ(empty.m_str, nullptr);
    EXPECT_EQ(t.QueryNodeValue(Bstr(ScoredQuery("Real")), &real), S_OK);
    EXPECT_EQ(real, 0.5f);
    EXPECT_EQ(Thrown([&] { t.QueryNodeValue(Bstr(""), &width); }), E_INVALIDARG);
    // A bare nullptr would fit the int and the float overload alike; the cast picks one.
    EXPECT_EQ(Thrown([&] { t.QueryNodeValue(Bstr(ScoredQuery("Real")), static_cast<int*>(nullptr)); }), E_POINTER);
    EXPECT_EQ(Faults(m_document), "");
}

// A missing attribute is S_FALSE and leaves the output as it was, unlike GetNodeValue, which
// clears it.
TEST_F(PrintSchemaBuilders, AttributesAreReadOrLeftAlone)
{
    Testable& t = m_ticket;
    // Index 0 relies on the fixture's ticket, which has exactly one Feature.
    CComPtr<IXMLDOMNode> feature = SelectAll(m_document, "//psf:Feature")[0];
    CComBSTR name;
    EXPECT_EQ(t.GetAttributeValue(feature, Bstr("name"), &name), S_OK);
    EXPECT_EQ(Utf8(name), "psk:PageMediaSize");
    // A raw BSTR, so the test has to free it itself. That is the allocation made here, as the call
    // below does not replace it.
    BSTR kept = SysAllocString(u"kept");
    EXPECT_EQ(t.GetAttributeValue(feature, Bstr("missing"), &kept), S_FALSE);
    EXPECT_EQ(Utf8(kept), "kept");
    SysFreeString(kept);
    EXPECT_EQ(Thrown([&] { t.GetAttributeValue(feature, Bstr(""), &name.m_str); }), E_INVALIDARG);
}

// One match lies inside the other, so removing the outer one already takes the inner one out of
// the document. The call must still end in S_OK.
TEST_F(PrintSchemaBuilders, PropertiesOfANameGoAtAnyDepth)
{
    Testable& t = m_ticket;
    CComPtr<IXMLDOMElement> outer;
    t.CreateProperty(PrintSchema::MSPTNS_KEYWORDS, Bstr("Twice"), &outer);
    CComPtr<IXMLDOMElement> inner;
    t.CreateProperty(PrintSchema::MSPTNS_KEYWORDS, Bstr("Twice"), &inner);
    t.AppendChild(outer, inner);
    t.AppendChildToRootNode(outer);
    // A property of another name, which has to be the one left over after the deletion.
    t.AppendChildIntegerProperty(Root(), PrintSchema::MSPTNS_KEYWORDS, Bstr("Other"), 1);
    EXPECT_EQ(t.DeletePropertyNodesIfExist(Bstr("psk:"), Bstr("Twice")), S_OK);
    EXPECT_EQ(SelectAll(m_document, "//psf:Property[@name = \"psk:Twice\"]").size(), 0u);
    EXPECT_EQ(SelectAll(m_document, "//psf:Property").size(), 1u);
    EXPECT_EQ(t.DeletePropertyNodesIfExist(Bstr("psk:"), Bstr("Twice")), S_OK) << "no match is S_OK";
    EXPECT_EQ(Faults(m_document), "");
}

// With neither xsi nor xsd declared on the root, both the attribute's name and its value lose
// their prefix: type=integer in place of xsi:type=xsd:integer.
TEST(PrintSchemaBuildersWithoutSchemaPrefixes, TheTypeAttributeIsPlain)
{
    CComPtr<IXMLDOMDocument2> document =
        Load(Document("xmlns:psf=\"" + kFramework + "\" xmlns:psk=\"" + kKeywords + "\"", ""));
    Testable ticket(u"PrintTicket", document);
    ticket.AppendChildIntegerProperty(ticket.GetRootNode(), PrintSchema::MSPTNS_KEYWORDS, Bstr("Width"), 5);
    EXPECT_EQ(Shape(LastChild(ticket.GetRootNode())), "psf:Property name=psk:Width [psf:Value type=integer [\"5\"]]");
    const auto value = SelectAll(document, "//psf:Value");
    ASSERT_EQ(value.size(), 1u);
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    value[0]->get_attributes(&attributes);
    CComPtr<IXMLDOMNode> type;
    ASSERT_EQ(attributes->getNamedItem(Bstr("type"), &type), S_OK);
    CComBSTR uri;
    // Shape prints only node names, so the namespace is asked for separately. Utf8 turns a null
    // URI into an empty string, so null and empty both count as no namespace.
    type->get_namespaceURI(&uri);
    EXPECT_EQ(Utf8(uri), "") << "a plain attribute, in no namespace";
    EXPECT_EQ(Faults(document), "");
}

TEST(PrintSchemaBuildersOutOfMemory, EveryStringThatCannotBeAllocatedIsOutOfMemory)
{
    // Each allocation of the operation fails in turn; every failure is
    // E_OUTOFMEMORY, by either exception, and the document stays well-formed.
    for (int succeeding = 0;; ++succeeding) {
        // A new document for each round, since a round that fails midway may already have appended
        // part of its work.
        CComPtr<IXMLDOMDocument2> document = Load(Document(UsualDeclarations(), ""));
        Testable ticket(u"PrintTicket", document);
        HRESULT hr = S_OK;
        // Armed only after the document is loaded and the ticket constructed, so that the failures
        // hit the operation and not its preparation.
        BstrAllocationFaults::FailAfter(succeeding);
        try {
            ticket.AppendChildQNameScoredProperty(ticket.GetRootNode(), u"Alpha", u"Beta");
            CComPtr<IXMLDOMElement> property;
            ticket.CreateProperty(PrintSchema::MSPTNS_KEYWORDS, Bstr("Width"), Bstr("integer"), Bstr("1"), &property);
        } catch (const TavikComException& e) {
            hr = e.GetHresult();
        } catch (const ATL::CAtlException& e) {
            // CAtlException converts to its HRESULT. It is what a CComBSTR throws when it cannot
            // allocate, and the Bstr arguments above are allocated under the fault as well.
            hr = e;
        }
        // Must come before the checks and the next round's Load, which allocate strings of their
        // own.
        BstrAllocationFaults::Reset();
        if (hr == S_OK) {
            // Counts 0 to 3 at least must have failed, so a fault switch that does nothing cannot
            // pass the test.
            EXPECT_GT(succeeding, 3);
            break;
        }
        EXPECT_EQ(hr, E_OUTOFMEMORY) << "allocation " << succeeding;
        EXPECT_EQ(tavik::test::XmllintComplaints(Saved(document)), "");
        // Fatal, so that an operation which never succeeds ends the test instead of looping for
        // ever.
        ASSERT_LT(succeeding, 500);
    }
}

}  // namespace printschemabuilders_test
