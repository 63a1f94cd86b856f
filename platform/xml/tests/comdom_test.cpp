/*
 * Exercises the XML DOM through its COM interfaces: the tests load a document, query or change it,
 * then check the return codes and what get_xml or a save writes. Load registers the prefix pf for
 * the framework namespace, so queries say pf where the ticket says psf. S_FALSE with a null result
 * stands for absence, E_FAIL or E_INVALIDARG for a refusal, and the tests keep the two apart. The
 * helpers check their own calls with EXPECT, which reports and goes on, so a test that needs a
 * result for its next step asserts it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tavik/outsidetool.h"
#include "tavik/savedxml.h"
#include "win/combstr.h"
#include "win/comptr.h"
#include "win/unicodetext.h"
#include "xml/microsoftxmlparser.h"
#include "xml/xmldominterfaces.h"

#include "comdomtesting.h"

namespace comdom_test {

const char16_t* const kFramework = u"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";

// The sample most tests start from. Its psk prefix occurs just inside attribute values and text,
// while ns0000 names an element and an attribute, so taking the ns0000 declaration away leaves
// nodes that still need its namespace.
const char* const kTicket =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<psf:PrintTicket xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
    "xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords\" "
    "xmlns:ns0000=\"http://example.invalid/private\" version=\"1\">\n"
    "  <psf:Feature name=\"psk:PageMediaSize\">\n"
    "    <psf:ScoredProperty name=\"psk:OptionName\"><psf:Value>psk:ISOA4</psf:Value></psf:ScoredProperty>\n"
    "    <psf:Option name=\"psk:ISOA4\"/>\n"
    "  </psf:Feature>\n"
    "  <ns0000:Extra ns0000:flag=\"on\">kept</ns0000:Extra>\n"
    "</psf:PrintTicket>";

// The length comes from the BSTR, not from a search for a null. SysStringLen answers 0 for a null
// BSTR, so null and empty both become the empty string.
std::string Utf8(BSTR text)
{
    return Utf16ToUtf8(std::u16string(text == nullptr ? u"" : text, SysStringLen(text)));
}

using comdomtesting::Bstr;

// Binds pf and nothing else. A query with psf therefore fails, even though the loaded ticket
// declares that prefix.
CComPtr<IXMLDOMDocument2> Load(const std::string& text)
{
    return comdomtesting::LoadWithSelection(text, "xmlns:pf='" + Utf16ToUtf8(kFramework) + "'");
}

std::string Xml(IXMLDOMNode* node)
{
    CComBSTR xml;
    EXPECT_EQ(node->get_xml(&xml), S_OK);
    return Utf8(xml);
}

std::string Saved(IXMLDOMDocument2* document)
{
    return tavik::test::SavedDocument(document);
}

// Expects a match: a query that finds nothing answers S_FALSE and fails the test here. Where
// absence is the point, the tests call selectSingleNode themselves.
CComPtr<IXMLDOMNode> Select(IXMLDOMNode* context, const std::string& query)
{
    CComPtr<IXMLDOMNode> node;
    EXPECT_EQ(context->selectSingleNode(Bstr(query), &node), S_OK) << query;
    return node;
}

std::string Name(IXMLDOMNode* node)
{
    CComBSTR name;
    EXPECT_EQ(node->get_nodeName(&name), S_OK);
    return Utf8(name);
}

std::string Text(IXMLDOMNode* node)
{
    CComBSTR text;
    EXPECT_EQ(node->get_text(&text), S_OK);
    return Utf8(text);
}

std::vector<std::string> AttributeNames(IXMLDOMNode* element)
{
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    EXPECT_EQ(element->get_attributes(&attributes), S_OK);
    std::vector<std::string> names;
    // The pointer is emptied after each round, so that the next out-parameter does not overwrite a
    // reference still held.
    for (CComPtr<IXMLDOMNode> attribute; attributes->nextNode(&attribute) == S_OK; attribute.Release()) {
        names.push_back(Name(attribute));
    }
    return names;
}

TEST(ComDom, SelectsWithTheRegisteredPrefixesInDocumentOrder)
{
    CComPtr<IXMLDOMDocument2> document = Load(kTicket);
    // The document says psf, the selection pf: the selection's prefix counts.
    CComPtr<IXMLDOMNode> feature = Select(document, "//pf:Feature[@name = \"psk:PageMediaSize\"]");
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(Name(feature), "psf:Feature");

    // A union comes in document order: the OptionName value stands first.
    CComPtr<IXMLDOMNodeList> union_;
    ASSERT_EQ(document->selectNodes(Bstr("//pf:Option | //pf:ScoredProperty/pf:Value"), &union_), S_OK);
    LONG length = 0;
    EXPECT_EQ(union_->get_length(&length), S_OK);
    // One Option and one Value. The query names the Option first, yet the Value comes first in the
    // list because its ScoredProperty precedes the Option in the ticket.
    EXPECT_EQ(length, 2);
    CComPtr<IXMLDOMNode> first;
    EXPECT_EQ(union_->get_item(0, &first), S_OK);
    EXPECT_EQ(Name(first), "psf:Value");
    CComPtr<IXMLDOMNode> past;
    // Indexes run from 0, so 2 is the first one past the end of this list: absence, not an error.
    EXPECT_EQ(union_->get_item(2, &past), S_FALSE);
    EXPECT_EQ(past, nullptr);

    // Relative to a node.
    CComPtr<IXMLDOMNode> option = Select(feature, "./pf:Option[@name = \"psk:ISOA4\"]");
    EXPECT_NE(option, nullptr);
    CComPtr<IXMLDOMNode> none;
    // The feature has an Option, but with another name. The query itself is sound, so the answer
    // is S_FALSE and a null node.
    EXPECT_EQ(feature->selectSingleNode(Bstr("./pf:Option[@name = \"psk:Letter\"]"), &none), S_FALSE);
    EXPECT_EQ(none, nullptr);

    // No XPath, an unknown prefix, or no node set: failures, not absence.
    const char* const faulty[] = {"//pf:Feature[", "//psf:Feature", "count(//pf:Feature)"};
    // The first query lacks its closing bracket, the second uses a prefix that the selection does
    // not bind, and the third is valid XPath whose result is a number and not nodes.
    for (const char* query : faulty) {
        CComPtr<IXMLDOMNode> node;
        EXPECT_EQ(document->selectSingleNode(Bstr(query), &node), E_FAIL) << query;
    }
    // A list that cannot be parsed must leave the earlier one in force; the value read back below
    // is still the one that Load set.
    EXPECT_EQ(document->setProperty(Bstr("SelectionNamespaces"), Bstr("xmlns:pf=unquoted")), E_FAIL);
    CComBSTR kept;
    EXPECT_EQ(document->getProperty(Bstr("SelectionNamespaces"), &kept), S_OK);
    EXPECT_EQ(Utf8(kept), "xmlns:pf='" + Utf16ToUtf8(kFramework) + "'");
    EXPECT_EQ(document->setProperty(Bstr("SelectionLanguage"), Bstr("XPath")), S_OK);
    EXPECT_EQ(document->setProperty(Bstr("Validate"), Bstr("yes")), E_INVALIDARG);
}

TEST(ComDom, NamespaceDeclarationsAreAttributesOfTheirElement)
{
    CComPtr<IXMLDOMDocument2> document = Load(kTicket);
    CComPtr<IXMLDOMElement> root;
    ASSERT_EQ(document->get_documentElement(&root), S_OK);
    // Declarations are listed ahead of the ordinary attribute, in the order in which the ticket
    // writes them.
    EXPECT_EQ(AttributeNames(root), (std::vector<std::string>{"xmlns:psf", "xmlns:psk", "xmlns:ns0000", "version"}));

    CComPtr<IXMLDOMNamedNodeMap> attributes;
    ASSERT_EQ(root->get_attributes(&attributes), S_OK);
    CComPtr<IXMLDOMNode> declaration;
    ASSERT_EQ(attributes->getNamedItem(Bstr("xmlns:ns0000"), &declaration), S_OK);
    EXPECT_EQ(Text(declaration), "http://example.invalid/private");
    DOMNodeType type = NODE_INVALID;
    EXPECT_EQ(declaration->get_nodeType(&type), S_OK);
    EXPECT_EQ(type, NODE_ATTRIBUTE);

    // A declaration is added as an attribute made by the document.
    CComPtr<IXMLDOMNode> made;
    // The namespace argument is an empty string; the name alone, with its xmlns: prefix, marks the
    // attribute as a declaration.
    ASSERT_EQ(document->createNode(NODE_ATTRIBUTE, Bstr("xmlns:tk"), Bstr(""), &made), S_OK);
    CComPtr<IXMLDOMAttribute> tk;
    ASSERT_EQ(made.QueryInterface(&tk), S_OK);
    EXPECT_EQ(tk->put_value(Bstr("http://example.invalid/private")), S_OK);
    CComPtr<IXMLDOMAttribute> replaced;
    // From here on the root binds two prefixes, ns0000 and tk, to the same namespace. Nothing was
    // declared as tk before, so no replaced attribute comes back.
    EXPECT_EQ(root->setAttributeNode(tk, &replaced), S_OK);
    EXPECT_EQ(replaced, nullptr);

    // ... and the old one removed while nodes are still in its namespace:
    // they keep their namespace and what is written declares it.
    CComPtr<IXMLDOMNode> removed;
    // The map was fetched before tk was added. Its removal shows in the names read afresh from the
    // root below, so the map acts on the element itself and not on a copy.
    EXPECT_EQ(attributes->removeNamedItem(Bstr("xmlns:ns0000"), &removed), S_OK);
    EXPECT_EQ(Text(removed), "http://example.invalid/private") << "what was removed keeps its value";
    CComPtr<IXMLDOMNode> again;
    EXPECT_EQ(attributes->removeNamedItem(Bstr("xmlns:ns0000"), &again), S_FALSE);
    // The tk declaration was set last but stands before version: a new declaration joins the other
    // declarations and not the end of the whole list.
    EXPECT_EQ(AttributeNames(root), (std::vector<std::string>{"xmlns:psf", "xmlns:psk", "xmlns:tk", "version"}));

    // The selection has no prefix for the private namespace, so the element is found by its local
    // name.
    CComPtr<IXMLDOMNode> extra = Select(document, "//*[local-name() = 'Extra']");
    ASSERT_NE(extra, nullptr);
    CComBSTR uri;
    EXPECT_EQ(extra->get_namespaceURI(&uri), S_OK);
    EXPECT_EQ(Utf8(uri), "http://example.invalid/private");
    const std::string saved = Saved(document);
    // The element named Extra has lost the declaration its prefix came from. If the save wrote the
    // old prefix without declaring it, the output would not be namespace-well-formed.
    EXPECT_EQ(tavik::test::XmllintComplaints(saved), "") << saved;
    EXPECT_NE(saved.find("xmlns:tk=\"http://example.invalid/private\""), std::string::npos) << saved;

    // A prefix bound to another namespace on the element is refused.
    CComPtr<IXMLDOMNode> clash;
    ASSERT_EQ(document->createNode(NODE_ATTRIBUTE, Bstr("xmlns:psk"), Bstr(""), &clash), S_OK);
    CComPtr<IXMLDOMAttribute> clashing;
    ASSERT_EQ(clash.QueryInterface(&clashing), S_OK);
    EXPECT_EQ(clashing->put_value(Bstr("http://example.invalid/other")), S_OK);
    // The root already binds psk to the keywords namespace. Accepting a second meaning would
    // change what psk stands for in the ticket's values.
    EXPECT_EQ(root->setAttributeNode(clashing, nullptr), E_FAIL);
}

TEST(ComDom, ElementsAndAttributesMadeInANamespaceNeedNoDeclarationWhereItIsInScope)
{
    CComPtr<IXMLDOMDocument2> document = Load(kTicket);
    CComPtr<IXMLDOMElement> root;
    ASSERT_EQ(document->get_documentElement(&root), S_OK);

    CComPtr<IXMLDOMNode> property;
    // The new element belongs to the document but has no parent yet, so no ancestor supplies a
    // declaration for psf.
    ASSERT_EQ(document->createNode(NODE_ELEMENT, Bstr("psf:Property"), CComBSTR(kFramework), &property), S_OK);
    CComPtr<IXMLDOMElement> element;
    ASSERT_EQ(property.QueryInterface(&element), S_OK);
    CComPtr<IXMLDOMNode> made;
    // A null namespace puts the attribute in no namespace, which is right for a name without a
    // prefix.
    ASSERT_EQ(document->createNode(NODE_ATTRIBUTE, Bstr("name"), nullptr, &made), S_OK);
    CComPtr<IXMLDOMAttribute> name;
    ASSERT_EQ(made.QueryInterface(&name), S_OK);
    EXPECT_EQ(name->put_value(Bstr("psk:Alpha & \"Beta\"")), S_OK);
    EXPECT_EQ(element->setAttributeNode(name, nullptr), S_OK);
    // The same pointer receives the next attribute; the first one lives on through name and the
    // element.
    made.Release();
    ASSERT_EQ(document->createNode(NODE_ATTRIBUTE, Bstr("xsi:type"), Bstr("http://www.w3.org/2001/XMLSchema-instance"),
                                   &made),
              S_OK);
    CComPtr<IXMLDOMAttribute> type;
    ASSERT_EQ(made.QueryInterface(&type), S_OK);
    EXPECT_EQ(type->put_value(Bstr("xsd:integer")), S_OK);
    EXPECT_EQ(element->setAttributeNode(type, nullptr), S_OK);
    EXPECT_EQ(element->put_text(Bstr("215900")), S_OK);

    // Loose, the element declares what it uses.
    EXPECT_EQ(Xml(element),
              "<psf:Property name=\"psk:Alpha &amp; &quot;Beta&quot;\" xsi:type=\"xsd:integer\" xmlns:psf=\"" +
                  Utf16ToUtf8(kFramework) +
                  "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">215900"
                  "</psf:Property>");
    CComPtr<IXMLDOMNode> appended;
    EXPECT_EQ(root->appendChild(element, &appended), S_OK);
    // The out-parameter must be the very node that was passed in, not a copy; the casts bring both
    // pointers to one interface so that the addresses can be compared.
    EXPECT_EQ(static_cast<IXMLDOMNode*>(appended), static_cast<IXMLDOMNode*>(element.p));
    // Under the root only the schema-instance namespace is new.
    const std::string saved = Saved(document);
    // The root binds psf to the same namespace, so the declaration that the loose element needed
    // is gone, while the one for xsi stays.
    EXPECT_NE(saved.find("<psf:Property name=\"psk:Alpha &amp; &quot;Beta&quot;\" xsi:type=\"xsd:integer\" "
                         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">215900</psf:Property>"),
              std::string::npos)
        << saved;
    EXPECT_EQ(tavik::test::XmllintComplaints(saved), "") << saved;

    // A namespace the scope binds differently is declared again; a prefix
    // without a namespace is refused.
    CComPtr<IXMLDOMNode> other;
    ASSERT_EQ(document->createNode(NODE_ELEMENT, Bstr("psk:Other"), Bstr("http://example.invalid/psk"), &other), S_OK);
    EXPECT_EQ(root->appendChild(other, nullptr), S_OK);
    EXPECT_EQ(tavik::test::XmllintComplaints(Saved(document)), "");
    // On the root psk means the keywords namespace, so the element has to carry its own
    // declaration to keep its different one.
    EXPECT_NE(Saved(document).find("<psk:Other xmlns:psk=\"http://example.invalid/psk\"/>"), std::string::npos);
    CComPtr<IXMLDOMNode> refused;
    EXPECT_EQ(document->createNode(NODE_ELEMENT, Bstr("psf:Value"), nullptr, &refused), E_INVALIDARG);
    // An XML name cannot begin with a digit, so this fails on the name itself and not on a
    // namespace.
    EXPECT_EQ(document->createNode(NODE_ELEMENT, Bstr("1bad"), nullptr, &refused), E_INVALIDARG);
}

TEST(ComDom, ChildrenMoveAndRemovedNodesStayUsable)
{
    CComPtr<IXMLDOMDocument2> document = Load(kTicket);
    CComPtr<IXMLDOMNode> feature = Select(document, "//pf:Feature");
    CComPtr<IXMLDOMNode> option = Select(document, "//pf:Option");
    CComPtr<IXMLDOMNode> scored = Select(document, "//pf:ScoredProperty");

    // Insert before: the option goes first.
    EXPECT_EQ(feature->insertBefore(option, scored, nullptr), S_OK);
    CComPtr<IXMLDOMNode> first;
    EXPECT_EQ(feature->get_firstChild(&first), S_OK);
    // The ticket has a line break and blanks before the ScoredProperty. Were they kept as a text
    // node, that node would be the first child here and not the option.
    EXPECT_EQ(Name(first), "psf:Option");

    // Replace: the scored property leaves the tree and stays usable.
    CComPtr<IXMLDOMNode> text;
    ASSERT_EQ(document->createTextNode(Bstr("plain"), &text), S_OK);
    CComPtr<IXMLDOMNode> old;
    EXPECT_EQ(feature->replaceChild(text, scored, &old), S_OK);
    EXPECT_EQ(static_cast<IXMLDOMNode*>(old), static_cast<IXMLDOMNode*>(scored.p));
    CComPtr<IXMLDOMNode> parent;
    // A node out of the tree has no parent, which is absence and not an error.
    EXPECT_EQ(scored->get_parentNode(&parent), S_FALSE);
    // The text of an element is gathered from below it: the string belongs to the Value child,
    // which left the tree along with its parent.
    EXPECT_EQ(Text(scored), "psk:ISOA4");

    // Remove, then put text over the children of the removed node.
    CComPtr<IXMLDOMNode> gone;
    EXPECT_EQ(feature->removeChild(option, &gone), S_OK);
    // The relative query starts at a node outside the tree and still finds its child. The
    // reference is taken before put_text drops that child.
    CComPtr<IXMLDOMNode> value = Select(scored, "./pf:Value");
    EXPECT_EQ(scored->put_text(Bstr("replaced")), S_OK);
    EXPECT_EQ(Text(value), "psk:ISOA4") << "a child that gave way stays readable";
    EXPECT_EQ(Text(scored), "replaced");

    // Refusals: a node below itself, a child of another parent as reference,
    // an attribute as child, a second root.
    CComPtr<IXMLDOMElement> root;
    ASSERT_EQ(document->get_documentElement(&root), S_OK);
    // The root is an ancestor of feature, so appending it there would close a ring.
    EXPECT_EQ(feature->appendChild(root, nullptr), E_INVALIDARG);
    // By now scored has been replaced and has no parent, so it cannot mark a place among the
    // children of feature.
    EXPECT_EQ(feature->insertBefore(option, scored, nullptr), E_INVALIDARG);
    CComPtr<IXMLDOMNode> attribute;
    ASSERT_EQ(document->createNode(NODE_ATTRIBUTE, Bstr("a"), nullptr, &attribute), S_OK);
    EXPECT_EQ(feature->appendChild(attribute, nullptr), E_INVALIDARG);
    EXPECT_EQ(document->appendChild(option, nullptr), E_FAIL);
    // The option was taken out above, so it is no longer a child of feature that could be removed.
    EXPECT_EQ(feature->removeChild(option, nullptr), E_INVALIDARG);

    const std::string saved = Saved(document);
    // The text node is the sole child left, which also shows that the refused calls above changed
    // nothing.
    EXPECT_NE(saved.find("<psf:Feature name=\"psk:PageMediaSize\">plain</psf:Feature>"), std::string::npos) << saved;
    EXPECT_EQ(tavik::test::XmllintComplaints(saved), "") << saved;
}

TEST(ComDom, TheDeclarationIsTheFirstChildAndDecidesTheSavedEncoding)
{
    // The bytes of the text are UTF-8 (C3 A9 is é) while the declaration names UTF-16. The load
    // has to succeed all the same; the declared name takes effect at the save.
    CComPtr<IXMLDOMDocument2> document =
        Load("<?xml version=\"1.0\" encoding=\"UTF-16\"?><psf:PrintTicket xmlns:psf=\"" + Utf16ToUtf8(kFramework) +
             "\">\xC3\xA9t\xC3\xA9</psf:PrintTicket>");
    CComPtr<IXMLDOMNode> first;
    ASSERT_EQ(document->get_firstChild(&first), S_OK);
    EXPECT_EQ(Xml(first), "<?xml version=\"1.0\" encoding=\"UTF-16\"?>");
    DOMNodeType type = NODE_INVALID;
    EXPECT_EQ(first->get_nodeType(&type), S_OK);
    EXPECT_EQ(type, NODE_PROCESSING_INSTRUCTION);

    const std::string wide = Saved(document);
    ASSERT_GE(wide.size(), 4u);
    // FF FE is the little-endian mark and 3C 00 the character "<". The length 4 is given because
    // the literal holds a null that would otherwise end the string early.
    EXPECT_EQ(wide.substr(0, 4), std::string("\xFF\xFE<\0", 4)) << "UTF-16 with its byte-order mark";
    EXPECT_EQ(tavik::test::XmllintComplaints(wide), "");

    CComPtr<IXMLDOMProcessingInstruction> utf8;
    ASSERT_EQ(document->createProcessingInstruction(Bstr("xml"), Bstr(" version='1.0' encoding='UTF-8'"), &utf8), S_OK);
    // The declaration is exchanged in place. Appending the new one is no way round this, since a
    // second declaration is refused, as shown further down.
    EXPECT_EQ(document->replaceChild(utf8, first, nullptr), S_OK);
    CComPtr<IXMLDOMNode> now;
    ASSERT_EQ(document->get_firstChild(&now), S_OK);
    // As a node the declaration keeps its single quotes; just the blank before version is gone.
    // The save below writes it afresh with double quotes and a line break.
    EXPECT_EQ(Xml(now), "<?xml version='1.0' encoding='UTF-8'?>");
    const std::string saved = Saved(document);
    // rfind with position 0 looks at the start of the string alone, so 0 means "begins with".
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<psf:PrintTicket", 0), 0u) << saved;
    EXPECT_EQ(tavik::test::XmllintComplaints(saved), "");
    // The wide serialisation names no byte encoding.
    EXPECT_EQ(Xml(document).rfind("<?xml version=\"1.0\"?>\r\n", 0), 0u);

    // A second declaration, one anywhere but first, or one without a version.
    CComPtr<IXMLDOMProcessingInstruction> another;
    ASSERT_EQ(document->createProcessingInstruction(Bstr("xml"), Bstr("version=\"1.0\""), &another), S_OK);
    // The document already has its declaration, so another at its end is refused with E_FAIL,
    // whereas below an element it is E_INVALIDARG.
    EXPECT_EQ(document->appendChild(another, nullptr), E_FAIL);
    CComPtr<IXMLDOMProcessingInstruction> broken;
    // The version is mandatory in an XML declaration, so this one fails when it is made, before it
    // could enter a tree.
    EXPECT_EQ(document->createProcessingInstruction(Bstr("xml"), Bstr("encoding='UTF-8'"), &broken), E_FAIL);
    CComPtr<IXMLDOMElement> root;
    ASSERT_EQ(document->get_documentElement(&root), S_OK);
    EXPECT_EQ(root->appendChild(another, nullptr), E_INVALIDARG);

    // Without a declaration the first child is the root.
    CComPtr<IXMLDOMDocument2> bare = Load("<a/>");
    CComPtr<IXMLDOMNode> top;
    ASSERT_EQ(bare->get_firstChild(&top), S_OK);
    EXPECT_EQ(Name(top), "a");
    // A save adds no declaration of its own to a document that came without one.
    EXPECT_EQ(Saved(bare), "<a/>");
}

TEST(ComDom, HostileOrBrokenDocumentsAreRefusedWhole)
{
    // One byte more than the limit before the tags are even counted, so the document built from it
    // is too large whatever surrounds it.
    const std::string big(MicrosoftXmlParser::kMaxDocumentBytes + 1, ' ');
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a document type", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"},
        {"entity expansion", "<!DOCTYPE a [<!ENTITY x \"xx\"><!ENTITY y \"&x;&x;\">]><a>&y;</a>"},
        {"an external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"},
        {"an undeclared entity", "<a>&e;</a>"},
        {"not well-formed", "<a><b></a>"},
        {"no document", ""},
        {"too large", "<a>" + big + "</a>"},
    };
    for (const auto& c : cases) {
        CComPtr<IXMLDOMDocument2> document;
        ASSERT_EQ(CreateDomDocument60(&document), S_OK);
        // Starts as true, so that the false expected below must have been written by the call.
        VARIANT_BOOL loaded = VARIANT_TRUE;
        // A refused document is reported by S_FALSE and the flag, not by a failure code. A caller
        // that tests only for failure would take it as loaded.
        EXPECT_EQ(document->loadXML(Bstr(c.text), &loaded), S_FALSE) << c.what;
        EXPECT_EQ(loaded, VARIANT_FALSE) << c.what;
        CComPtr<IXMLDOMElement> root;
        // No root means that nothing parsed before the fault is left in the document.
        EXPECT_EQ(document->get_documentElement(&root), S_FALSE) << c.what;
        CComPtr<IXMLDOMParseError> error;
        ASSERT_EQ(document->get_parseError(&error), S_OK);
        LONG code = 0;
        EXPECT_EQ(error->get_errorCode(&code), S_OK);
        EXPECT_NE(code, 0) << c.what;
        CComBSTR reason;
        EXPECT_EQ(error->get_reason(&reason), S_OK);
        EXPECT_FALSE(reason.IsEmpty()) << c.what;
    }

    // From a stream, the same rules; a stream longer than a document may be
    // is refused without being read to its end.
    CComPtr<IXMLDOMDocument2> document;
    ASSERT_EQ(CreateDomDocument60(&document), S_OK);
    CComPtr<IStream> stream;
    const std::string ticket = kTicket;
    // Attach takes over the reference that SHCreateMemStream returns. A plain assignment would add
    // another and leak the stream.
    stream.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(ticket.data()), static_cast<UINT>(ticket.size())));
    VARIANT_BOOL loaded = VARIANT_FALSE;
    EXPECT_EQ(document->load(stream, &loaded), S_OK);
    EXPECT_EQ(loaded, VARIANT_TRUE);
    // The 100000 extra bytes leave room behind the limit: a reader that works in blocks may
    // overshoot it somewhat and still stop short of the end.
    const std::string huge = "<a>" + big + std::string(100000, ' ') + "</a>";
    CComPtr<IStream> large;
    large.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(huge.data()), static_cast<UINT>(huge.size())));
    EXPECT_EQ(document->load(large, &loaded), S_FALSE);
    std::uint64_t position = 0;
    // A seek by 0 from the current place moves nothing and reports how far the load has read.
    EXPECT_EQ(large->Seek(0, STREAM_SEEK_CUR, &position), S_OK);
    EXPECT_LT(position, huge.size());
}

}  // namespace comdom_test
