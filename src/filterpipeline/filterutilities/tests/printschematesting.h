// Small Print Schema documents for the tests, the documents' protected
// operations made reachable, and the checks every changed document passes:
// xmllint's, and that every prefix its names and qualified-name texts use
// is declared on the root.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "filterpipeline/filterutilities/printcapabilitiesxmldocument.h"
#include "filterpipeline/filterutilities/printschemaxmldocument.h"
#include "tavik/outsidetool.h"
#include "tavik/savedxml.h"
#include "toolbelt/tavikcomexception.h"
#include "win/combstr.h"
#include "win/comptr.h"
#include "win/unicodetext.h"

namespace printschematesting {

// SysStringLen is 0 for null, so null gives an empty string. Taking the length from the BSTR also
// keeps zeros inside the text.
inline std::string Utf8(BSTR text)
{
    return Utf16ToUtf8(std::u16string(text == nullptr ? u"" : text, SysStringLen(text)));
}

// For pointers that are not BSTRs, such as constants: they carry no length, so the text ends at
// the first zero.
inline std::string Utf8(const WCHAR* text)
{
    return Utf16ToUtf8(text == nullptr ? u"" : text);
}

// The length counts UTF-16 units, not UTF-8 bytes; the two differ outside ASCII. Used as an
// argument, the result lives only until the end of the full expression, so its pointer must not be
// kept.
inline CComBSTR Bstr(const std::string& utf8)
{
    const std::u16string text = Utf8ToUtf16(utf8);
    return CComBSTR(static_cast<UINT>(text.size()), text.data());
}

// UTF-8 copies, because test documents and expected texts are put together as std::string. Being
// inline, each is one object however many tests include this header.
inline const std::string kFramework = Utf8(PrintSchema::kFrameworkNamespaceUri);
inline const std::string kKeywords = Utf8(PrintSchema::kKeywordsNamespaceUri);
inline const std::string kXsi = Utf8(PrintSchema::kXmlSchemaInstanceNamespaceUri);
inline const std::string kXsd = Utf8(PrintSchema::kXmlSchemaNamespaceUri);
inline const std::string kPrivate = Utf8(PrintSchema::kUserKeywordsNamespaceUri);

// The usual declarations of a ticket's root: psf, psk, xsi, xsd.
inline std::string UsualDeclarations(const std::string& framework = "psf")
{
    // A caller that passes another framework prefix must pass the same one to Document, or the
    // root's own name would have an undeclared prefix.
    return "xmlns:" + framework + "=\"" + kFramework + "\" xmlns:psk=\"" + kKeywords + "\" xmlns:xsi=\"" + kXsi +
           "\" xmlns:xsd=\"" + kXsd + "\"";
}

// A document whose root is <framework>:<root> with the declarations and body.
inline std::string Document(const std::string& declarations, const std::string& body,
                            const std::string& root = "PrintTicket", const std::string& framework = "psf")
{
    // The parts are joined without escaping, so declarations and body must be well-formed already.
    // One test cuts off the first line by its length and so depends on its exact wording.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + framework + ":" + root + " " + declarations +
           " version=\"1\">" + body + "</" + framework + ":" + root + ">";
}

inline CComPtr<IXMLDOMDocument2> Load(const std::string& text)
{
    CComPtr<IXMLDOMDocument2> document;
    EXPECT_EQ(CreateDomDocument60(&document), S_OK);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // loadXML returns S_FALSE for a text it cannot parse, so comparing with S_OK covers that too
    // and loaded needs no check.
    EXPECT_EQ(document->loadXML(Bstr(text), &loaded), S_OK) << text;
    return document;
}

inline std::string Saved(IXMLDOMDocument2* document)
{
    return tavik::test::SavedDocument(document);
}

inline std::string Xml(IXMLDOMNode* node)
{
    CComBSTR xml;
    EXPECT_EQ(node->get_xml(&xml), S_OK);
    return Utf8(xml);
}

// The vector holds its own reference to each node, so the result stays usable after the list is
// gone and while the caller changes the document.
inline std::vector<CComPtr<IXMLDOMNode>> SelectAll(IXMLDOMNode* context, const std::string& query)
{
    CComPtr<IXMLDOMNodeList> list;
    EXPECT_EQ(context->selectNodes(Bstr(query), &list), S_OK) << query;
    std::vector<CComPtr<IXMLDOMNode>> nodes;
    // node is released before each nextNode, which writes a new pointer into it. The null test
    // covers a failed query, already reported above.
    for (CComPtr<IXMLDOMNode> node; list != nullptr && list->nextNode(&node) == S_OK; node.Release()) {
        nodes.push_back(node);
    }
    return nodes;
}

// For an element this joins the texts of its descendants, so an empty result means that none of
// them holds any.
inline std::string Text(IXMLDOMNode* node)
{
    CComBSTR text;
    EXPECT_EQ(node->get_text(&text), S_OK);
    return Utf8(text);
}

// A non-element and a missing attribute give words in brackets, so neither is mistaken for an
// attribute that is present but empty.
inline std::string Attribute(IXMLDOMNode* node, const std::string& name)
{
    CComPtr<IXMLDOMElement> element;
    if (CComPtr<IXMLDOMNode>(node).QueryInterface(&element) != S_OK) {
        return "(no element)";
    }
    CComBSTR value;
    return element->getAttribute(Bstr(name), &value) == S_OK ? Utf8(value) : "(none)";
}

// An element as a line: name, attributes other than declarations (name=value),
// then its children in brackets, texts quoted.
inline std::string Shape(IXMLDOMNode* node)
{
    DOMNodeType type = NODE_INVALID;
    node->get_nodeType(&type);
    if (type == NODE_TEXT) {
        return "\"" + Text(node) + "\"";
    }
    CComBSTR name;
    node->get_nodeName(&name);
    std::string shape = Utf8(name);
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    // The attributes keep the map's order and are not sorted, so an expected line has to name them
    // in that order.
    if (node->get_attributes(&attributes) == S_OK) {
        for (CComPtr<IXMLDOMNode> attribute; attributes->nextNode(&attribute) == S_OK; attribute.Release()) {
            CComBSTR attributeName;
            attribute->get_nodeName(&attributeName);
            // rfind at position 0 tests how the name begins, which leaves out both xmlns and
            // xmlns:psk.
            if (Utf8(attributeName).rfind("xmlns", 0) != 0) {
                shape += " " + Utf8(attributeName) + "=" + Text(attribute);
            }
        }
    }
    std::string children;
    CComPtr<IXMLDOMNode> child;
    for (HRESULT hr = node->get_firstChild(&child); hr == S_OK && child != nullptr;) {
        children += (children.empty() ? "" : ", ") + Shape(child);
        // The sibling goes into a second pointer because child has to stay alive during the call
        // that asks it for the next one.
        CComPtr<IXMLDOMNode> next;
        hr = child->get_nextSibling(&next);
        child = next;
    }
    // An element without children gets no brackets: an empty string Value ends after
    // xsi:type=xsd:string, while one with a text goes on with the quoted text in brackets.
    return children.empty() ? shape : shape + " [" + children + "]";
}

// The parent must have a child, since the index is the count less one.
inline CComPtr<IXMLDOMNode> LastChild(IXMLDOMNode* parent)
{
    CComPtr<IXMLDOMNodeList> children;
    parent->get_childNodes(&children);
    LONG count = 0;
    children->get_length(&count);
    CComPtr<IXMLDOMNode> last;
    children->get_item(count - 1, &last);
    return last;
}

// The prefixes the document's root declares.
inline std::set<std::string> DeclaredPrefixes(IXMLDOMDocument2* document)
{
    std::set<std::string> prefixes;
    CComPtr<IXMLDOMElement> root;
    // A document without a root gives the empty set.
    if (document->get_documentElement(&root) != S_OK) {
        return prefixes;
    }
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    root->get_attributes(&attributes);
    for (CComPtr<IXMLDOMNode> attribute; attributes->nextNode(&attribute) == S_OK; attribute.Release()) {
        CComBSTR name;
        attribute->get_nodeName(&name);
        const std::string text = Utf8(name);
        // The part after the six characters of "xmlns:" is kept, so xmlns:psk gives psk. A default
        // declaration has no colon and adds nothing.
        if (text.rfind("xmlns:", 0) == 0) {
            prefixes.insert(text.substr(6));
        }
    }
    return prefixes;
}

// What is wrong with the document as written: xmllint's complaints, then
// every name, "constrained" or QName text whose prefix the root does not
// declare. Empty when nothing is.
inline std::string Faults(IXMLDOMDocument2* document)
{
    const std::string saved = Saved(document);
    std::string faults = tavik::test::XmllintComplaints(saved);
    const std::set<std::string> declared = DeclaredPrefixes(document);
    auto check = [&](const std::string& text, const std::string& where) {
        // Only the part before the first colon is looked up: for tk:Atk:B that is tk. A text
        // without a colon has no prefix and passes.
        const std::size_t colon = text.find(':');
        if (colon != std::string::npos && declared.count(text.substr(0, colon)) == 0) {
            faults += where + " \"" + text + "\" uses an undeclared prefix\n";
        }
    };
    for (const auto& attribute : SelectAll(document, "//@name | //@constrained")) {
        check(Text(attribute), "attribute");
    }
    // Goes by local names, so it works whatever prefixes the document uses. It finds xsd:QName by
    // the part after the colon and a plain QName by the second test; string Values are left out,
    // as a colon there means nothing.
    for (const auto& value : SelectAll(document,
                                       "//*[local-name() = 'Value'][substring-after(@*[local-name() = "
                                       "'type'], ':') = 'QName' or @*[local-name() = 'type'] = 'QName']")) {
        check(Text(value), "QName value");
    }
    // The document's text follows the faults, so a failed comparison with "" shows what was
    // examined.
    return faults.empty() ? faults : faults + saved;
}

// The HRESULT of the TavikComException the call throws, checking where it
// comes from; 0x7FFFFFFF when it throws none.
constexpr HRESULT kNothingThrown = 0x7FFFFFFF;

// Catches TavikComException only; another exception leaves this function. The message must be
// empty each time, while the method is compared only if the caller names one.
inline HRESULT Thrown(const std::function<void()>& call, const char* method = nullptr)
{
    try {
        call();
    } catch (const TavikComException& e) {
        EXPECT_EQ(e.GetMessage().ToUtf8(), "");
        if (method != nullptr) {
            EXPECT_EQ(e.GetMethod().ToUtf8(), method);
        }
        return e.GetHresult();
    }
    return kNothingThrown;
}

// The protected operations of the base document.
class Testable : public PrintSchemaXmlDocument {
public:
    using PrintSchemaXmlDocument::AppendXMLAttribute;
    using PrintSchemaXmlDocument::CreateIntegerScoredProperty;
    using PrintSchemaXmlDocument::CreateProperty;
    using PrintSchemaXmlDocument::CreateRealScoredProperty;
    using PrintSchemaXmlDocument::CreateScoredProperty;
    using PrintSchemaXmlDocument::CreateStringScoredProperty;
    using PrintSchemaXmlDocument::CreateXMLElement;
    using PrintSchemaXmlDocument::FixPrivateNameSpacePrefix;
    using PrintSchemaXmlDocument::GetAttributeValue;
    using PrintSchemaXmlDocument::GetNode;
    using PrintSchemaXmlDocument::GetNodes;
    using PrintSchemaXmlDocument::GetNodeValue;
    using PrintSchemaXmlDocument::PrintSchemaXmlDocument;
    using PrintSchemaXmlDocument::SetNodeValue;
};

}  // namespace printschematesting
