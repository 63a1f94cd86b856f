/*
 * Wraps an MSXML document whose root is a Print Schema element, and finds, builds, reads, changes
 * and deletes the nodes below it. The constructor must run first to the end: it locates the root,
 * reads the namespace prefixes declared there and binds the framework prefix for XPath, and the
 * later queries and qualified names are put together from those stored prefixes. Lookups go
 * through GetNode or GetNodes, values through FindValueNode, and new elements through
 * CreateNamedElement, which leaves them outside the tree until they are appended. DOM failures
 * mostly become TavikComException, while absence comes back as S_FALSE or kNotFound.
 */
#include "filterpipeline/filterutilities/printschemaxmldocument.h"

#include "filterpipeline/filterutilities/printschemastrings.h"
#include "filterpipeline/filterutilities/printticketquerybuilder.h"
#include "toolbelt/number.h"
#include "toolbelt/tavikcomexception.h"
#include "win/widetoint.h"

#ifndef TAVIK_PRINT_SCHEMA_PRIVATE_HOST
// Must expand to a string literal, because the private namespace URI is put together by literal
// concatenation.
#define TAVIK_PRINT_SCHEMA_PRIVATE_HOST "http://schemas.tavik.invalid"
#endif

namespace PrintSchema {

const WCHAR* const kFrameworkNamespaceUri =
    u"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
const WCHAR* const kKeywordsNamespaceUri = u"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords";
const WCHAR* const kXmlSchemaInstanceNamespaceUri = u"http://www.w3.org/2001/XMLSchema-instance";
const WCHAR* const kXmlSchemaNamespaceUri = u"http://www.w3.org/2001/XMLSchema";
const WCHAR* const kUserKeywordsNamespaceUri =
    u"" TAVIK_PRINT_SCHEMA_PRIVATE_HOST "/enterprise/print/driver/native/printSchemaPrivateKeywords/2006/11";

}  // namespace PrintSchema

using PrintSchemaStrings::Bstr;
using PrintSchemaStrings::IsEmpty;
using PrintSchemaStrings::Join;
using PrintSchemaStrings::Text;

namespace {

const char* const kPrintSchemaXmlDocumentSource = "filterpipeline/filterutilities/printschemaxmldocument";
// Stored prefixes end in their colon, so that Join makes a qualified name by plain concatenation:
// "tk:" and "Foo" give "tk:Foo".
const WCHAR* const kSchemaCanonicalPrivatePrefix = u"tk:";
const WCHAR* const kSchemaUndeclaredPrivatePrefix = u"ns0000:";

// The noreturn attribute lets GetNsPrefix end in this call without a return value.
[[noreturn]] void SchemaFail(HRESULT hr, int line, const char* method)
{
    ThrowTavikComException(hr, kPrintSchemaXmlDocumentSource, line, method);
}

// Only failure codes throw. S_FALSE passes, so a caller for whom "nothing found" matters has to
// test for it itself.
void SchemaCheck(HRESULT hr, int line, const char* method)
{
    if (FAILED(hr)) {
        SchemaFail(hr, line, method);
    }
}

// The Append operations: a parent is required, then the element made is
// appended as its last child.
template <class Make>
void SchemaAppendMade(const char* method, HRESULT nullParent, IXMLDOMNode* parent, Make&& make)
{
    // Tested before make runs, so a null parent creates nothing. The code thrown is the caller's
    // choice: E_POINTER for the ParameterRef variant, E_INVALIDARG for the others.
    if (parent == nullptr) {
        SchemaFail(nullParent, __LINE__, method);
    }
    CComPtr<IXMLDOMElement> made;
    make(&made);
    SchemaCheck(parent->appendChild(made, nullptr), __LINE__, method);
}

// The text read as the typed value of an element without a data type.
HRESULT SchemaNodeText(IXMLDOMNode* node, CComBSTR& text)
{
    // get_text overwrites the pointer it is given without freeing it, so a string still held here
    // would leak.
    text.Empty();
    return node->get_text(&text);
}

}  // namespace

// ---- Construction ----

PrintSchemaXmlDocument::PrintSchemaXmlDocument(const WCHAR* rootElementName, IXMLDOMDocument2* document)
    : m_spDomDocument(document), m_bstrRootElementName(rootElementName)
{
    const char* const method = "PrintSchemaXmlDocument::PrintSchemaXmlDocument";
    if (document == nullptr) {
        // Without a document the object still exists, but with no root and no prefixes. GetNode
        // and CreateXMLElement then throw E_PENDING, and get_xml returns E_FAIL.
        return;
    }
    // Set before the first query, because the queries of this class rely on XPath functions such
    // as local-name() and starts-with().
    SchemaCheck(document->setProperty(CComBSTR(u"SelectionLanguage"), CComBSTR(u"XPath")), __LINE__, method);
    const CXString framework(PrintSchema::kFrameworkNamespaceUri);
    // A temporary binding: the document's own framework prefix can be read only from the root, and
    // the root has yet to be found. XPath compares namespace URIs and not prefixes, so a root
    // written as abc:PrintTicket is still found by /psf:PrintTicket.
    SchemaCheck(document->setProperty(CComBSTR(u"SelectionNamespaces"),
                                      Bstr(TavikUtilities::formatString("xmlns:%s='%s'", "psf", framework))),
                __LINE__, method);

    // The root element itself: its name goes into the query, so it must be
    // a plain name, and only the document element counts.
    const CXString rootName = Text(m_bstrRootElementName);
    if (rootName.IsEmpty() || rootName.Find(u':') >= 0 || rootName.Find(u'/') >= 0 || rootName.Find(u'[') >= 0 ||
        rootName.Find(u' ') >= 0 || rootName.Find(u'|') >= 0) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    CComPtr<IXMLDOMNode> root;
    // A document with another root element throws with S_FALSE as the code; a query that fails has
    // already thrown its own code inside GetNode.
    if (GetNode(Bstr(TavikUtilities::formatString("/%s:%s", "psf", rootName)), &root) != S_OK) {
        SchemaFail(S_FALSE, __LINE__, method);
    }
    // Has to be set before the prefix lookups below, since GetPrefixFromURI reads the attributes
    // of this node.
    m_spRootNode = root;

    CComBSTR privateUri(PrintSchema::kUserKeywordsNamespaceUri);
    // A private namespace under some other prefix is renamed to tk: throughout the document, so
    // that names built later and names already there agree.
    if (GetPrefixFromURI(privateUri, &m_bstrUserKeywordsPrefix) == S_FALSE) {
        // Nothing is declared: names built with it stay unresolved text.
        m_bstrUserKeywordsPrefix = kSchemaUndeclaredPrivatePrefix;
    } else {
        SchemaCheck(FixPrivateNameSpacePrefix(), __LINE__, method);
    }
    // The results are not tested here. A namespace the root does not declare leaves its prefix
    // empty, and Join then produces names without a prefix; only the framework prefix is required,
    // by the checks below.
    GetPrefixFromURI(CComBSTR(PrintSchema::kFrameworkNamespaceUri), &m_bstrFrameworkPrefix);
    GetPrefixFromURI(CComBSTR(PrintSchema::kKeywordsNamespaceUri), &m_bstrKeywordsPrefix);
    GetPrefixFromURI(CComBSTR(PrintSchema::kXmlSchemaInstanceNamespaceUri), &m_bstrXsiPrefix);
    GetPrefixFromURI(CComBSTR(PrintSchema::kXmlSchemaNamespaceUri), &m_bstrXsdPrefix);

    // From here on every query uses the document's own framework prefix.
    CXString prefix = Text(m_bstrFrameworkPrefix);
    // An undeclared framework namespace leaves no colon to find, and the constructor throws.
    // Otherwise "psf:" is cut to "psf", the form a namespace declaration needs.
    const int colon = prefix.Find(u':');
    if (colon < 0) {
        SchemaFail(E_FAIL, __LINE__, method);
    }
    prefix.Delete(colon);
    if (prefix.IsEmpty()) {
        SchemaFail(E_FAIL, __LINE__, method);
    }
    // Replaces the temporary binding as a whole. From now on the framework prefix is the only one
    // a node test may use; another prefix can stand in a query only as quoted text.
    SchemaCheck(document->setProperty(CComBSTR(u"SelectionNamespaces"),
                                      Bstr(TavikUtilities::formatString("xmlns:%s='%s'", prefix, framework))),
                __LINE__, method);
}

PrintSchemaXmlDocument::~PrintSchemaXmlDocument() = default;

// The copy refers to the same DOM document and root node, so a change made through one object
// shows in the other.
PrintSchemaXmlDocument::PrintSchemaXmlDocument(const PrintSchemaXmlDocument& other) = default;

PrintSchemaXmlDocument& PrintSchemaXmlDocument::operator=(const PrintSchemaXmlDocument& other)
{
    // Each holder keeps what it holds when the other holds the same.
    m_spDomDocument = other.m_spDomDocument;
    m_bstrRootElementName = other.m_bstrRootElementName;
    m_bstrXsdPrefix = other.m_bstrXsdPrefix;
    m_bstrXsiPrefix = other.m_bstrXsiPrefix;
    m_bstrFrameworkPrefix = other.m_bstrFrameworkPrefix;
    m_bstrKeywordsPrefix = other.m_bstrKeywordsPrefix;
    m_bstrUserKeywordsPrefix = other.m_bstrUserKeywordsPrefix;
    m_spRootNode = other.m_spRootNode;
    return *this;
}

// Reports a missing document by return code, where GetNode would throw.
HRESULT PrintSchemaXmlDocument::get_xml(BSTR* xml) const
{
    if (m_spDomDocument == nullptr) {
        return E_FAIL;
    }
    return m_spDomDocument->get_xml(xml);
}

// The prefix comes with its colon, ready for Join, and is empty when the root does not declare the
// keywords namespace.
CComBSTR PrintSchemaXmlDocument::GetNsPrefix(PrintSchema::MsPrintTicketNamespacesEnum selector) const
{
    switch (selector) {
        case PrintSchema::MSPTNS_FRAMEWORK:
            return m_bstrFrameworkPrefix;
        case PrintSchema::MSPTNS_KEYWORDS:
            return m_bstrKeywordsPrefix;
        case PrintSchema::MSPTNS_USER_KEYWORDS:
            return m_bstrUserKeywordsPrefix;
    }
    // Reached only by a selector outside the three cases.
    SchemaFail(E_INVALIDARG, __LINE__, "PrintSchemaXmlDocument::GetNsPrefix");
}

// ---- Prefixes ----

HRESULT PrintSchemaXmlDocument::GetPrefixFromURI(BSTR namespaceUri, BSTR* prefix)
{
    // Walks the root's own attributes and takes the first whose value is the URI. A namespace
    // declared only on a deeper element is therefore not found. On S_FALSE *prefix keeps its old
    // value.
    const char* const method = "PrintSchemaXmlDocument::GetPrefixFromURI";
    if (prefix == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    if (IsEmpty(namespaceUri)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    SchemaCheck(m_spRootNode->get_attributes(&attributes), __LINE__, method);
    if (attributes == nullptr) {
        return S_FALSE;
    }
    const CXString wanted = Text(namespaceUri);
    for (;;) {
        CComPtr<IXMLDOMNode> attribute;
        const HRESULT hr = attributes->nextNode(&attribute);
        SchemaCheck(hr, __LINE__, method);
        if (hr == S_FALSE || attribute == nullptr) {
            return S_FALSE;
        }
        CComBSTR value;
        SchemaCheck(SchemaNodeText(attribute, value), __LINE__, method);
        if (Text(value) != wanted) {
            continue;
        }
        CComBSTR name;
        SchemaCheck(attribute->get_nodeName(&name), __LINE__, method);
        CXString found = Text(name);
        // The match has to be a prefixed declaration. A default declaration, whose name is plain
        // xmlns, or an ordinary attribute that happens to hold the URI throws E_FAIL.
        if (found.Find(CXString("xmlns:")) != 0) {
            SchemaFail(E_FAIL, __LINE__, method);
        }
        // Removes "xmlns:", six characters, and the colon is put back at the end: "xmlns:psk"
        // becomes "psk" and then "psk:".
        found.Delete(0, 6);
        if (found.IsEmpty()) {
            SchemaFail(E_FAIL, __LINE__, method);
        }
        found += u':';
        CComBSTR made = Bstr(found);
        // *prefix must be null or a valid BSTR on entry, because it is freed here. The new string
        // is made first, so a failed allocation leaves the old one in place.
        SysFreeString(*prefix);
        *prefix = made.Detach();
        return S_OK;
    }
}

// Works in a fixed order: check that tk is free, rename the name attributes, rename the
// qualified-name values, swap the declaration on the root, and only then change the stored prefix.
// The stored prefix must stay the old one until the end because it describes what the document
// declares.
HRESULT PrintSchemaXmlDocument::FixPrivateNameSpacePrefix()
{
    const CXString oldPrefix = Text(m_bstrUserKeywordsPrefix);
    const CXString newPrefix(kSchemaCanonicalPrivatePrefix);
    if (oldPrefix == newPrefix) {
        return S_OK;
    }
    if (oldPrefix.IsEmpty()) {
        return E_FAIL;
    }
    try {
        // A root that binds tk to another namespace cannot take the private
        // one under it: refused before anything is renamed.
        CComPtr<IXMLDOMNamedNodeMap> declarations;
        HRESULT hr = m_spRootNode->get_attributes(&declarations);
        if (FAILED(hr) || declarations == nullptr) {
            return FAILED(hr) ? hr : E_FAIL;
        }
        CComPtr<IXMLDOMNode> taken;
        // A missing attribute is a success with a null node, so the pointer has to be tested as
        // well as the code.
        hr = declarations->getNamedItem(CComBSTR(u"xmlns:tk"), &taken);
        if (FAILED(hr)) {
            return hr;
        }
        if (taken != nullptr) {
            CComBSTR uri;
            hr = SchemaNodeText(taken, uri);
            // tk may already be bound to the private namespace when the root declares it under two
            // prefixes and the other came first. The rename then goes ahead and the names end up
            // under tk.
            if (FAILED(hr) || Text(uri) != CXString(PrintSchema::kUserKeywordsNamespaceUri)) {
                return FAILED(hr) ? hr : E_FAIL;
            }
        }

        // Name attributes: every occurrence of the prefix in the value.
        CComPtr<IXMLDOMNodeList> named;
        // The query starts at the top of the document, so the root element's own name attribute is
        // covered too.
        hr = m_spRootNode->selectNodes(CComBSTR(u"//*[@name]"), &named);
        if (FAILED(hr)) {
            return hr;
        }
        // The pointer is released on each turn, also after continue, because nextNode writes over
        // it. The loop condition keeps hr, so after the loop a failure can be told from the
        // S_FALSE that marks the end.
        for (CComPtr<IXMLDOMNode> element; (hr = named->nextNode(&element)) == S_OK; element.Release()) {
            CComPtr<IXMLDOMNamedNodeMap> attributes;
            CComPtr<IXMLDOMNode> name;
            hr = element->get_attributes(&attributes);
            if (SUCCEEDED(hr) && attributes != nullptr) {
                hr = attributes->getNamedItem(CComBSTR(u"name"), &name);
            }
            if (FAILED(hr)) {
                return hr;
            }
            if (name == nullptr) {
                continue;
            }
            CComBSTR value;
            hr = SchemaNodeText(name, value);
            if (FAILED(hr)) {
                return hr;
            }
            CXString text = Text(value);
            // Only a value that begins with the prefix is touched. With the old prefix "ab:",
            // "ab:Foo" becomes "tk:Foo", while "xab:Foo" stays as it is although it contains the
            // same characters.
            if (text.Find(oldPrefix) == 0) {
                text.Replace(oldPrefix, newPrefix);
                hr = name->put_text(Bstr(text));
                if (FAILED(hr)) {
                    return hr;
                }
            }
        }
        if (FAILED(hr)) {
            return hr;
        }
        hr = RenamePrivatePrefixInQNames(oldPrefix);
        if (FAILED(hr)) {
            return hr;
        }

        // The declaration: the new one first, then the old one goes.
        CXString oldName = oldPrefix.Left(oldPrefix.GetLength() - 1);
        oldName = CXString("xmlns:") + oldName;
        const CXString newName = CXString("xmlns:") + newPrefix.Left(newPrefix.GetLength() - 1);
        CComPtr<IXMLDOMNamedNodeMap> rootAttributes;
        hr = m_spRootNode->get_attributes(&rootAttributes);
        if (FAILED(hr) || rootAttributes == nullptr) {
            return FAILED(hr) ? hr : E_FAIL;
        }
        CComPtr<IXMLDOMNode> declaration;
        hr = rootAttributes->getNamedItem(Bstr(oldName), &declaration);
        if (FAILED(hr)) {
            return hr;
        }
        // The new declaration takes its URI from the old one, so both name the same namespace
        // while they stand side by side.
        if (declaration != nullptr) {
            CComBSTR uri;
            hr = SchemaNodeText(declaration, uri);
            if (FAILED(hr)) {
                return hr;
            }
            CComPtr<IXMLDOMElement> rootElement;
            hr = m_spRootNode.QueryInterface(&rootElement);
            if (FAILED(hr)) {
                return hr;
            }
            // AppendXMLAttribute reports by throwing. Caught here, its failure becomes hr, and hr
            // decides whether the old declaration may go and whether the stored prefix changes.
            // Without this the old prefix could disappear with nothing to replace it.
            try {
                hr = AppendXMLAttribute(rootElement, Bstr(newName), CComBSTR(u""), uri);
            } catch (const TavikComException& e) {
                hr = e.GetHresult();
            }
            if (SUCCEEDED(hr)) {
                CComPtr<IXMLDOMNode> removed;
                rootAttributes->removeNamedItem(Bstr(oldName), &removed);
            }
        }
        if (SUCCEEDED(hr)) {
            m_bstrUserKeywordsPrefix = kSchemaCanonicalPrivatePrefix;
        }
        return hr;
    } catch (const TavikComException& e) {
        return e.GetHresult();
    }
}

// The values whose text is a qualified name (Values typed QName, the
// "constrained" attribute) name the prefix as well; left as they were they
// would no longer resolve once the old declaration goes.
HRESULT PrintSchemaXmlDocument::RenamePrivatePrefixInQNames(const CXString& oldPrefix)
{
    const CXString newPrefix(kSchemaCanonicalPrivatePrefix);
    // Cuts by length without looking, so the text must already be known to begin with the old
    // prefix: "ab:Glossy" gives "tk:Glossy".
    auto renamed = [&](const CXString& text) { return newPrefix + text.Mid(oldPrefix.GetLength()); };

    CComPtr<IXMLDOMNodeList> constrained;
    // Selects the attribute nodes themselves, so the text read and written below is the
    // attribute's value.
    HRESULT hr = m_spRootNode->selectNodes(CComBSTR(u"//@constrained"), &constrained);
    if (FAILED(hr)) {
        return hr;
    }
    for (CComPtr<IXMLDOMNode> attribute; (hr = constrained->nextNode(&attribute)) == S_OK; attribute.Release()) {
        CComBSTR value;
        hr = SchemaNodeText(attribute, value);
        if (SUCCEEDED(hr) && Text(value).Find(oldPrefix) == 0) {
            hr = attribute->put_text(Bstr(renamed(Text(value))));
        }
        if (FAILED(hr)) {
            return hr;
        }
    }
    if (FAILED(hr)) {
        return hr;
    }

    // Framework Values, whatever prefix the document gives the framework.
    const CXString query =
        TavikUtilities::formatString("//*[local-name() = 'Value' and namespace-uri() = '%s'][starts-with(., '%s')]",
                                     CXString(PrintSchema::kFrameworkNamespaceUri), oldPrefix);
    CComPtr<IXMLDOMNodeList> values;
    hr = m_spRootNode->selectNodes(Bstr(query), &values);
    if (FAILED(hr)) {
        return hr;
    }
    for (CComPtr<IXMLDOMNode> value; (hr = values->nextNode(&value)) == S_OK; value.Release()) {
        CComPtr<IXMLDOMNamedNodeMap> attributes;
        hr = value->get_attributes(&attributes);
        if (FAILED(hr)) {
            return hr;
        }
        // Stays false for a Value without a type, whose text is then left alone even if it begins
        // with the prefix.
        bool qualifiedName = false;
        for (CComPtr<IXMLDOMNode> attribute; attributes != nullptr && attributes->nextNode(&attribute) == S_OK;
             attribute.Release()) {
            CComBSTR baseName;
            CComBSTR type;
            // Compared by base name, so the prefix the document gives the schema-instance
            // namespace does not matter.
            if (SUCCEEDED(attribute->get_baseName(&baseName)) && Text(baseName) == CXString("type") &&
                SUCCEEDED(SchemaNodeText(attribute, type))) {
                const CXString typeText = Text(type);
                // Accepts the type with any prefix or none: "xsd:QName" ends in the six characters
                // ":QName", and "QName" matches whole. A Value typed "xsd:string" does not
                // qualify, so user text starting with "ab:" is kept.
                qualifiedName = typeText == CXString("QName") || typeText.Right(6) == CXString(":QName");
            }
        }
        CComBSTR text;
        hr = SchemaNodeText(value, text);
        if (FAILED(hr)) {
            return hr;
        }
        // The prefix is tested again on the text actually read, since renamed cuts that very
        // string by length.
        if (qualifiedName && Text(text).Find(oldPrefix) == 0) {
            hr = value->put_text(Bstr(renamed(Text(text))));
            if (FAILED(hr)) {
                return hr;
            }
        }
    }
    // The loop normally ends with S_FALSE from nextNode, which is turned into S_OK here.
    return FAILED(hr) ? hr : S_OK;
}

// ---- Finding and deleting ----

HRESULT PrintSchemaXmlDocument::GetNode(BSTR xpath, IXMLDOMNode** node)
{
    // A query that matches nothing gives S_FALSE and a null node, while a query that fails throws;
    // callers therefore need to test only for S_FALSE. *node is overwritten without being
    // released, so the caller must pass a pointer that owns nothing.
    const char* const method = "PrintSchemaXmlDocument::GetNode";
    if (node == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    if (m_spDomDocument == nullptr) {
        SchemaFail(E_PENDING, __LINE__, method);
    }
    *node = nullptr;
    if (IsEmpty(xpath)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    const HRESULT hr = m_spDomDocument->selectSingleNode(xpath, node);
    SchemaCheck(hr, __LINE__, method);
    return hr;
}

HRESULT PrintSchemaXmlDocument::GetNodes(BSTR localName, IXMLDOMNodeList** nodes)
{
    const char* const method = "PrintSchemaXmlDocument::GetNodes";
    if (nodes == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    if (IsEmpty(localName)) {
        SchemaFail(E_FAIL, __LINE__, method);
    }
    if (m_spDomDocument == nullptr) {
        SchemaFail(E_PENDING, __LINE__, method);
    }
    // Searches at any depth: with the prefix "psf:", the local name "ParameterInit" gives
    // //psf:ParameterInit.
    CComBSTR query(u"//");
    query.Append(Join(m_bstrFrameworkPrefix, localName));
    SchemaCheck(m_spDomDocument->selectNodes(query, nodes), __LINE__, method);
    // Also returned when nothing matched, so callers learn of an empty result by walking the list.
    return S_OK;
}

// The node itself is dropped; only its presence is reported, with kNotFound in place of GetNode's
// S_FALSE.
HRESULT PrintSchemaXmlDocument::QueryNode(BSTR xpath)
{
    CComPtr<IXMLDOMNode> node;
    return GetNode(xpath, &node) == S_OK ? S_OK : PrintSchema::kNotFound;
}

// Uses the document's own framework prefix, the one bound in SelectionNamespaces, so the query
// resolves. The lookup and the duplicate check share it and thus agree on what counts as the same
// feature.
CComBSTR PrintSchemaXmlDocument::FeatureQuery(BSTR prefix, const WCHAR* name) const
{
    PrintTicketQueryBuilder builder(m_bstrFrameworkPrefix);
    builder.AddFeature(prefix, name);
    CComBSTR query;
    builder.GetQuery(&query);
    return query;
}

HRESULT PrintSchemaXmlDocument::GetFeatureNodeIfExists(BSTR prefix, const WCHAR* name, IXMLDOMNode** node)
{
    return GetNode(FeatureQuery(prefix, name), node);
}

// The variant for a feature that has to be there: absence throws E_FAIL where
// GetFeatureNodeIfExists returns S_FALSE.
void PrintSchemaXmlDocument::GetFeatureNode(BSTR prefix, const WCHAR* name, IXMLDOMNode** node)
{
    if (GetFeatureNodeIfExists(prefix, name, node) == S_FALSE) {
        SchemaFail(E_FAIL, __LINE__, "PrintSchemaXmlDocument::GetFeatureNode");
    }
}

// Removes the first match only; further features of the same name stay.
HRESULT PrintSchemaXmlDocument::DeleteFeatureNodeIfExists(BSTR prefix, const WCHAR* name)
{
    CComPtr<IXMLDOMNode> feature;
    if (GetFeatureNodeIfExists(prefix, name, &feature) == S_FALSE) {
        return S_FALSE;
    }
    return DeleteNode(feature);
}

// Removes at most one feature in each call, so three of the same name become two. S_OK does not
// tell whether anything was removed.
HRESULT PrintSchemaXmlDocument::DeleteFeatureNodeIfADuplicateExists(BSTR prefix, const WCHAR* name)
{
    const char* const method = "PrintSchemaXmlDocument::DeleteFeatureNodeIfADuplicateExists";
    if (m_spDomDocument == nullptr) {
        SchemaFail(E_PENDING, __LINE__, method);
    }
    CComPtr<IXMLDOMNodeList> features;
    SchemaCheck(m_spDomDocument->selectNodes(FeatureQuery(prefix, name), &features), __LINE__, method);
    LONG count = 0;
    SchemaCheck(features->get_length(&count), __LINE__, method);
    // A single feature is not a duplicate and is kept.
    if (count <= 1) {
        return S_OK;
    }
    CComPtr<IXMLDOMNode> first;
    // The list is in document order, so the earliest feature goes and the later ones stay.
    SchemaCheck(features->get_item(0, &first), __LINE__, method);
    return DeleteNode(first);
}

// Removal goes through the parent, so a node that has none, such as an element not yet appended or
// an attribute, gives S_FALSE and is left as it is. A removed node lives on for as long as
// somebody holds a reference to it.
HRESULT PrintSchemaXmlDocument::DeleteNode(IXMLDOMNode* node)
{
    const char* const method = "PrintSchemaXmlDocument::DeleteNode";
    if (node == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    CComPtr<IXMLDOMNode> parent;
    const HRESULT hr = node->get_parentNode(&parent);
    SchemaCheck(hr, __LINE__, method);
    if (hr == S_FALSE || parent == nullptr) {
        return S_FALSE;
    }
    CComPtr<IXMLDOMNode> removed;
    SchemaCheck(parent->removeChild(node, &removed), __LINE__, method);
    if (removed == nullptr) {
        SchemaFail(E_FAIL, __LINE__, method);
    }
    return S_OK;
}

// Tells private features by the text of their name attribute and not by the element's namespace,
// which is the framework's for each Feature selected. S_FALSE is the result both when the
// namespace has no prefix and when the list has been walked to its end.
HRESULT PrintSchemaXmlDocument::DeletePrivateFeatures(BSTR namespaceUri)
{
    const char* const method = "PrintSchemaXmlDocument::DeletePrivateFeatures";
    if (IsEmpty(namespaceUri)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    if (m_spDomDocument == nullptr) {
        SchemaFail(E_PENDING, __LINE__, method);
    }
    CComBSTR prefix;
    // The prefix is looked up afresh from the given URI, so the method also works for namespaces
    // other than the private one whose prefix is stored.
    if (GetPrefixFromURI(namespaceUri, &prefix) != S_OK || prefix.IsEmpty()) {
        // No prefix to compare with: no Feature is private on its account.
        return S_FALSE;
    }
    const CXString privatePrefix = Text(prefix);
    CComPtr<IXMLDOMNodeList> features;
    CComBSTR query(u"//");
    query.Append(Join(m_bstrFrameworkPrefix, u"Feature"));
    SchemaCheck(m_spDomDocument->selectNodes(query, &features), __LINE__, method);
    for (;;) {
        CComPtr<IXMLDOMNode> feature;
        const HRESULT hr = features->nextNode(&feature);
        SchemaCheck(hr, __LINE__, method);
        if (hr == S_FALSE || feature == nullptr) {
            return S_FALSE;
        }
        CComBSTR name;
        // A Feature without a name attribute is passed over. With the prefix "tk:", "tk:Foo" is
        // deleted and "psk:Foo" is kept.
        if (GetAttributeValue(feature, CComBSTR(u"name"), &name) == S_OK && Text(name).Find(privatePrefix) == 0) {
            DeleteNode(feature);
        }
    }
}

HRESULT PrintSchemaXmlDocument::DebugDumpXmlToFileInTempDirectory(CXString tag, CXString fileNamePrefix)
{
    // Tickets may carry what belongs to the user; nothing is written.
    (void)tag;
    (void)fileNamePrefix;
    return S_OK;
}

// Swaps an existing XML declaration for one that names UTF-8. It does not add one: an empty
// document or one that begins with another node gives E_FAIL and is left unchanged.
HRESULT PrintSchemaXmlDocument::SetProcessingInstructionsEncodingUtf8()
{
    if (m_spDomDocument == nullptr) {
        return S_FALSE;
    }
    try {
        CComPtr<IXMLDOMProcessingInstruction> declaration;
        HRESULT hr = m_spDomDocument->createProcessingInstruction(
            CComBSTR(u"xml"), CComBSTR(u" version='1.0' encoding='UTF-8'"), &declaration);
        if (FAILED(hr)) {
            return hr;
        }
        CComPtr<IXMLDOMNode> first;
        hr = m_spDomDocument->get_firstChild(&first);
        if (FAILED(hr)) {
            return hr;
        }
        if (first == nullptr) {
            return E_FAIL;
        }
        CComBSTR markup;
        hr = first->get_xml(&markup);
        if (FAILED(hr)) {
            return hr;
        }
        // The space after xml matters: it keeps other processing instructions, such as
        // xml-stylesheet, from being taken for the declaration.
        if (Text(markup).Find(CXString("<?xml ")) < 0) {
            return E_FAIL;
        }
        CComPtr<IXMLDOMNode> replaced;
        // The new node comes first and the one it replaces second.
        return m_spDomDocument->replaceChild(declaration, first, &replaced);
    } catch (const ATL::CAtlException& e) {
        return e;
    }
}

// ---- Builders ----

HRESULT PrintSchemaXmlDocument::CreateXMLElement(BSTR qualifiedName, BSTR namespaceUri, IXMLDOMElement** element)
{
    // An element pointer is optional; without one the node is created and dropped again.
    const char* const method = "PrintSchemaXmlDocument::CreateXMLElement";
    if (qualifiedName == nullptr || namespaceUri == nullptr) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    if (m_spDomDocument == nullptr) {
        SchemaFail(E_PENDING, __LINE__, method);
    }
    CComPtr<IXMLDOMNode> node;
    // createNode takes a namespace URI, which createElement does not; without it the element would
    // not match the namespace-aware queries of this class.
    SchemaCheck(m_spDomDocument->createNode(NODE_ELEMENT, qualifiedName, namespaceUri, &node), __LINE__, method);
    if (element != nullptr) {
        // Gives the caller a reference of its own, so the element outlives the local node pointer.
        SchemaCheck(node.QueryInterface(element), __LINE__, method);
    }
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::AppendXMLAttribute(IXMLDOMElement* element, BSTR qualifiedName, BSTR namespaceUri,
                                                   BSTR value)
{
    const char* const method = "PrintSchemaXmlDocument::AppendXMLAttribute";
    // The namespace may be null, as it is for the plain name attribute. The value may be empty but
    // not null.
    if (element == nullptr || qualifiedName == nullptr || value == nullptr) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    if (m_spDomDocument == nullptr) {
        SchemaFail(E_PENDING, __LINE__, method);
    }
    CComPtr<IXMLDOMNode> node;
    SchemaCheck(m_spDomDocument->createNode(NODE_ATTRIBUTE, qualifiedName, namespaceUri, &node), __LINE__, method);
    CComPtr<IXMLDOMAttribute> attribute;
    SchemaCheck(node.QueryInterface(&attribute), __LINE__, method);
    // Copied by stored length. Attach then hands the copy to text, which frees it even if
    // put_value fails and SchemaCheck throws.
    BSTR copy = SysAllocStringLen(value, SysStringLen(value));
    if (copy == nullptr) {
        SchemaFail(E_OUTOFMEMORY, __LINE__, method);
    }
    CComBSTR text;
    text.Attach(copy);
    SchemaCheck(attribute->put_value(text), __LINE__, method);
    CComPtr<IXMLDOMAttribute> replaced;
    // An attribute of the same name already on the element is replaced, not doubled.
    SchemaCheck(element->setAttributeNode(attribute, &replaced), __LINE__, method);
    return S_OK;
}

// The common base of Property, ScoredProperty and ParameterRef elements. localName gets the
// framework prefix here, whereas name is written as given and must already carry its own. If
// writing the name throws, *element already holds the new element, which the caller then has to
// release.
void PrintSchemaXmlDocument::CreateNamedElement(const char* method, const WCHAR* localName, BSTR name,
                                                IXMLDOMElement** element)
{
    if (element == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    *element = nullptr;
    CreateXMLElement(Join(m_bstrFrameworkPrefix, localName), CComBSTR(PrintSchema::kFrameworkNamespaceUri), element);
    if (*element == nullptr) {
        SchemaFail(E_FAIL, __LINE__, method);
    }
    // Null means no name attribute at all; an empty string would write an empty one.
    if (name != nullptr) {
        AppendXMLAttribute(*element, CComBSTR(u"name"), nullptr, name);
    }
}

// Adds a Value child holding the text. The type is given bare and gets the schema prefix here:
// "integer" is written as "xsd:integer" when the root declares that prefix as xsd. The element
// must not be null, since it is used without a test.
void PrintSchemaXmlDocument::AppendTypedValue(const char* method, IXMLDOMElement* element, BSTR type, BSTR value)
{
    CComPtr<IXMLDOMElement> valueElement;
    CreateXMLElement(Join(m_bstrFrameworkPrefix, u"Value"), CComBSTR(PrintSchema::kFrameworkNamespaceUri),
                     &valueElement);
    // A null type leaves the Value untyped.
    if (type != nullptr) {
        AppendXMLAttribute(valueElement, Join(m_bstrXsiPrefix, u"type"),
                           CComBSTR(PrintSchema::kXmlSchemaInstanceNamespaceUri), Join(m_bstrXsdPrefix, type));
    }
    SchemaCheck(valueElement->put_text(value), __LINE__, method);
    SchemaCheck(element->appendChild(valueElement, nullptr), __LINE__, method);
}

HRESULT PrintSchemaXmlDocument::CreateProperty(PrintSchema::MsPrintTicketNamespacesEnum selector, BSTR name,
                                               IXMLDOMElement** element)
{
    const char* const method = "PrintSchemaXmlDocument::CreateProperty";
    if (element == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    *element = nullptr;
    if (IsEmpty(name)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    // The selector decides which prefix the name gets: for the keywords namespace under "psk:",
    // "DisplayName" becomes "psk:DisplayName".
    CreateNamedElement(method, u"Property", Join(GetNsPrefix(selector), name), element);
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::CreateProperty(PrintSchema::MsPrintTicketNamespacesEnum selector, BSTR name, BSTR type,
                                               BSTR value, IXMLDOMElement** element)
{
    const char* const method = "PrintSchemaXmlDocument::CreateProperty";
    if (element == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    // The value is not tested, so an empty one gives a Property with an empty Value; the scored
    // counterpart refuses that.
    if (IsEmpty(name) || IsEmpty(type)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    CreateProperty(selector, name, element);
    AppendTypedValue(method, *element, type, value);
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::CreateScoredProperty(BSTR name, IXMLDOMElement** element)
{
    const char* const method = "PrintSchemaXmlDocument::CreateScoredProperty";
    if (element == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    *element = nullptr;
    if (IsEmpty(name)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    // There is no selector as for Property: the name gets the keywords prefix in each case.
    CreateNamedElement(method, u"ScoredProperty", Join(m_bstrKeywordsPrefix, name), element);
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::CreateScoredProperty(BSTR name, BSTR type, BSTR value, IXMLDOMElement** element)
{
    const char* const method = "PrintSchemaXmlDocument::CreateScoredProperty";
    if (element == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    // An empty value is refused before anything is created, so *element is not touched.
    if (IsEmpty(name) || IsEmpty(type) || IsEmpty(value)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    CreateScoredProperty(name, element);
    AppendTypedValue(method, *element, type, value);
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::CreateScoredProperty(BSTR name, IXMLDOMNode* child, IXMLDOMElement** element)
{
    const char* const method = "PrintSchemaXmlDocument::CreateScoredProperty";
    if (child == nullptr || element == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    if (IsEmpty(name)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    CreateScoredProperty(name, element);
    // The child is not copied. If it already sits in a tree, appendChild moves it here and it
    // disappears from its old place.
    SchemaCheck((*element)->appendChild(child, nullptr), __LINE__, method);
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::CreateStringScoredProperty(BSTR name, BSTR value, IXMLDOMElement** element)
{
    const char* const method = "PrintSchemaXmlDocument::CreateStringScoredProperty";
    if (element == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    // CreateScoredProperty would refuse the same input; testing here makes the exception name the
    // method that was called.
    if (IsEmpty(name) || IsEmpty(value)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    return CreateScoredProperty(name, CComBSTR(u"string"), value, element);
}

HRESULT PrintSchemaXmlDocument::CreateIntegerScoredProperty(BSTR name, int value, IXMLDOMElement** element)
{
    const char* const method = "PrintSchemaXmlDocument::CreateIntegerScoredProperty";
    if (element == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    if (IsEmpty(name)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    // The number is written in decimal with its sign, so -5 gives "-5".
    return CreateScoredProperty(name, CComBSTR(u"integer"), Bstr(TavikUtilities::formatString("%i", value)), element);
}

HRESULT PrintSchemaXmlDocument::CreateRealScoredProperty(BSTR name, float value, IXMLDOMElement** element)
{
    const char* const method = "PrintSchemaXmlDocument::CreateRealScoredProperty";
    if (element == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    if (IsEmpty(name)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    // Two decimals are kept: 2.5 is written as "2.50", and 0.004 becomes "0.00".
    return CreateScoredProperty(name, CComBSTR(u"decimal"),
                                Bstr(TavikUtilities::formatString("%.2f", static_cast<double>(value))), element);
}

void PrintSchemaXmlDocument::CreateParameterRef(BSTR prefix, BSTR name, IXMLDOMElement** element)
{
    const char* const method = "PrintSchemaXmlDocument::CreateParameterRef";
    // The prefix is required here although Join would accept an empty one, so a reference cannot
    // be made without it.
    if (IsEmpty(prefix) || IsEmpty(name)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    if (element == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    CreateNamedElement(method, u"ParameterRef", Join(prefix, name), element);
}

// Takes the prefix of the property's own name from the caller, so the name can lie outside the
// keywords namespace that CreateScoredProperty imposes. The property holds a reference and no
// Value; FindValueNode later follows that reference to the ParameterInit of the same name.
void PrintSchemaXmlDocument::CreateParameterRefScoredProperty(BSTR namePrefix, BSTR name, BSTR referencePrefix,
                                                              BSTR referenceName, IXMLDOMElement** element)
{
    const char* const method = "PrintSchemaXmlDocument::CreateParameterRefScoredProperty";
    if (element == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    *element = nullptr;
    CreateNamedElement(method, u"ScoredProperty", Join(namePrefix, name), element);
    CComPtr<IXMLDOMElement> reference;
    // The reference names are tested only inside this call, so an empty one throws after *element
    // has been set.
    CreateParameterRef(referencePrefix, referenceName, &reference);
    SchemaCheck((*element)->appendChild(reference, nullptr), __LINE__, method);
}

void PrintSchemaXmlDocument::AppendChildToRootNode(IXMLDOMElement* element)
{
    const char* const method = "PrintSchemaXmlDocument::AppendChildToRootNode";
    if (element == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    // The root is null when the object was constructed without a document.
    if (m_spRootNode == nullptr) {
        SchemaFail(E_PENDING, __LINE__, method);
    }
    // The element becomes the root's last child; one that is already in the tree is moved there.
    SchemaCheck(m_spRootNode->appendChild(element, nullptr), __LINE__, method);
}

void PrintSchemaXmlDocument::AppendChild(IXMLDOMNode* parent, IXMLDOMNode* child)
{
    const char* const method = "PrintSchemaXmlDocument::AppendChild";
    if (parent == nullptr || child == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    SchemaCheck(parent->appendChild(child, nullptr), __LINE__, method);
}

void PrintSchemaXmlDocument::AppendChildIntegerProperty(IXMLDOMNode* parent,
                                                        PrintSchema::MsPrintTicketNamespacesEnum selector, BSTR name,
                                                        int value)
{
    // The pointer handed to the lambda belongs to SchemaAppendMade, which releases the new element
    // if creating or appending it throws.
    SchemaAppendMade(
        "PrintSchemaXmlDocument::AppendChildIntegerProperty", E_INVALIDARG, parent, [&](IXMLDOMElement** made) {
            CreateProperty(selector, name, CComBSTR(u"integer"), Bstr(TavikUtilities::formatString("%i", value)), made);
        });
}

void PrintSchemaXmlDocument::AppendChildStringProperty(IXMLDOMNode* parent,
                                                       PrintSchema::MsPrintTicketNamespacesEnum selector, BSTR name,
                                                       BSTR value)
{
    // An empty value is accepted here, unlike in AppendChildStringScoredProperty.
    SchemaAppendMade("PrintSchemaXmlDocument::AppendChildStringProperty", E_INVALIDARG, parent,
                     [&](IXMLDOMElement** made) { CreateProperty(selector, name, CComBSTR(u"string"), value, made); });
}

void PrintSchemaXmlDocument::AppendChildIntegerScoredProperty(IXMLDOMNode* parent, const WCHAR* name, int value)
{
    // The name is given without a prefix; CreateScoredProperty adds the keywords prefix.
    SchemaAppendMade("PrintSchemaXmlDocument::AppendChildIntegerScoredProperty", E_INVALIDARG, parent,
                     [&](IXMLDOMElement** made) { CreateIntegerScoredProperty(CComBSTR(name), value, made); });
}

void PrintSchemaXmlDocument::AppendChildStringScoredProperty(IXMLDOMNode* parent, const WCHAR* name, BSTR value)
{
    // An empty value throws E_INVALIDARG, and the parent stays unchanged.
    SchemaAppendMade("PrintSchemaXmlDocument::AppendChildStringScoredProperty", E_INVALIDARG, parent,
                     [&](IXMLDOMElement** made) { CreateStringScoredProperty(CComBSTR(name), value, made); });
}

void PrintSchemaXmlDocument::AppendChildQNameScoredProperty(IXMLDOMNode* parent, const WCHAR* name,
                                                            const WCHAR* localName)
{
    // Both the property's name and its value get the keywords prefix: with "psk:", the local name
    // "Glossy" is stored as "psk:Glossy". A name from the private namespace can therefore not be
    // given as the value.
    SchemaAppendMade(
        "PrintSchemaXmlDocument::AppendChildQNameScoredProperty", E_INVALIDARG, parent, [&](IXMLDOMElement** made) {
            CreateScoredProperty(CComBSTR(name), CComBSTR(u"QName"), Join(m_bstrKeywordsPrefix, localName), made);
        });
}

void PrintSchemaXmlDocument::AppendChildParameterRefScoredProperty(IXMLDOMNode* parent, BSTR namePrefix, BSTR name,
                                                                   BSTR referencePrefix, BSTR referenceName)
{
    SchemaAppendMade("PrintSchemaXmlDocument::AppendChildParameterRefScoredProperty", E_POINTER, parent,
                     [&](IXMLDOMElement** made) {
                         CreateParameterRefScoredProperty(namePrefix, name, referencePrefix, referenceName, made);
                     });
}

// ---- Values ----

HRESULT PrintSchemaXmlDocument::GetAttributeValue(IXMLDOMNode* node, BSTR attributeName, BSTR* value)
{
    // An attribute that is present but empty gives S_OK, and only a missing one gives S_FALSE,
    // with *value left as it was. On success *value is overwritten without being freed, so it must
    // own nothing on entry.
    const char* const method = "PrintSchemaXmlDocument::GetAttributeValue";
    if (node == nullptr || value == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    if (IsEmpty(attributeName)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    HRESULT hr = node->get_attributes(&attributes);
    SchemaCheck(hr, __LINE__, method);
    // Node kinds that cannot have attributes, such as text, have no attribute map.
    if (attributes == nullptr) {
        return S_FALSE;
    }
    CComPtr<IXMLDOMNode> attribute;
    hr = attributes->getNamedItem(attributeName, &attribute);
    SchemaCheck(hr, __LINE__, method);
    if (attribute == nullptr) {
        return S_FALSE;
    }
    SchemaCheck(attribute->get_text(value), __LINE__, method);
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::FindValueNode(BSTR xpath, IXMLDOMNode** valueNode)
{
    // Locates the node that carries the value for both GetNodeValue and SetNodeValue. A direct
    // Value child comes first; otherwise a ParameterRef child is followed by name to a
    // ParameterInit. For a property that refers to "psk:Foo", the result is the first
    // ParameterInit named "psk:Foo" anywhere in the document, the ParameterInit itself and not the
    // Value inside it.
    const char* const method = "PrintSchemaXmlDocument::GetNodeValue";
    *valueNode = nullptr;
    CComPtr<IXMLDOMNode> node;
    if (GetNode(xpath, &node) == S_FALSE) {
        return S_FALSE;
    }
    // The relative query looks at direct children only, so the Value of a nested option or
    // property is not mistaken for this node's own.
    HRESULT hr = node->selectSingleNode(Join(m_bstrFrameworkPrefix, u"Value"), valueNode);
    SchemaCheck(hr, __LINE__, method);
    if (hr == S_OK) {
        return S_OK;
    }
    CComPtr<IXMLDOMNode> reference;
    hr = node->selectSingleNode(Join(m_bstrFrameworkPrefix, u"ParameterRef"), &reference);
    SchemaCheck(hr, __LINE__, method);
    if (hr == S_FALSE) {
        return S_FALSE;
    }
    CComBSTR referenceName;
    // A reference without a name cannot be followed and counts as no value.
    if (GetAttributeValue(reference, CComBSTR(u"name"), &referenceName) == S_FALSE) {
        return S_FALSE;
    }
    CComPtr<IXMLDOMNodeList> initialisers;
    GetNodes(CComBSTR(u"ParameterInit"), &initialisers);
    for (;;) {
        CComPtr<IXMLDOMNode> initialiser;
        hr = initialisers->nextNode(&initialiser);
        SchemaCheck(hr, __LINE__, method);
        if (hr == S_FALSE || initialiser == nullptr) {
            return S_FALSE;
        }
        CComBSTR name;
        // The names are compared as text, prefix included.
        if (GetAttributeValue(initialiser, CComBSTR(u"name"), &name) == S_OK && Text(name) == Text(referenceName)) {
            *valueNode = initialiser.Detach();
            return S_OK;
        }
    }
}

HRESULT PrintSchemaXmlDocument::GetNodeValue(BSTR xpath, BSTR* value)
{
    // S_OK with a null *value means that the node exists but its text is empty; S_FALSE means that
    // there is no value node. Callers have to keep the two apart.
    const char* const method = "PrintSchemaXmlDocument::GetNodeValue";
    if (value == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    // The old string is freed, so *value must be null or a valid BSTR on entry.
    SysFreeString(*value);
    *value = nullptr;
    if (IsEmpty(xpath)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    CComPtr<IXMLDOMNode> source;
    if (FindValueNode(xpath, &source) == S_FALSE) {
        return S_FALSE;
    }
    CComBSTR text;
    SchemaCheck(SchemaNodeText(source, text), __LINE__, method);
    if (!text.IsEmpty()) {
        *value = text.Detach();
    }
    return S_OK;
}

// Changes an existing value only. Where FindValueNode finds nothing the result is S_FALSE, and no
// Value is created.
HRESULT PrintSchemaXmlDocument::SetNodeValue(BSTR xpath, BSTR value)
{
    const char* const method = "PrintSchemaXmlDocument::SetNodeValue";
    if (IsEmpty(xpath)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    CComPtr<IXMLDOMNode> target;
    if (FindValueNode(xpath, &target) == S_FALSE) {
        return S_FALSE;
    }
    // A ParameterInit holds its value in a Value: writing the text over the
    // ParameterInit itself would take that Value away.
    CComBSTR baseName;
    SchemaCheck(target->get_baseName(&baseName), __LINE__, method);
    if (Text(baseName) == CXString("ParameterInit")) {
        CComPtr<IXMLDOMNode> inner;
        const HRESULT hr = target->selectSingleNode(Join(m_bstrFrameworkPrefix, u"Value"), &inner);
        SchemaCheck(hr, __LINE__, method);
        // A ParameterInit without a Value stays the target and receives the text directly.
        if (hr == S_OK) {
            target = inner;
        }
    }
    const HRESULT hr = target->put_text(value);
    SchemaCheck(hr, __LINE__, method);
    return hr;
}

// Sets *value to null without freeing it, unlike GetNodeValue, so the caller must pass a pointer
// that owns nothing. A missing value is reported as kNotFound.
HRESULT PrintSchemaXmlDocument::QueryNodeValue(BSTR xpath, BSTR* value)
{
    const char* const method = "PrintSchemaXmlDocument::QueryNodeValue";
    if (value == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    *value = nullptr;
    if (IsEmpty(xpath)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    return GetNodeValue(xpath, value) == S_FALSE ? PrintSchema::kNotFound : S_OK;
}

// Shared by the int and float overloads. value is neither read nor written here; it comes as an
// untyped pointer so that a null one can be refused before the document is searched.
HRESULT PrintSchemaXmlDocument::QueryNodeNumberText(BSTR xpath, const void* value, CComBSTR& text)
{
    const char* const method = "PrintSchemaXmlDocument::QueryNodeValue";
    if (value == nullptr) {
        SchemaFail(E_POINTER, __LINE__, method);
    }
    if (IsEmpty(xpath)) {
        SchemaFail(E_INVALIDARG, __LINE__, method);
    }
    return GetNodeValue(xpath, &text) == S_FALSE ? PrintSchema::kNotFound : S_OK;
}

HRESULT PrintSchemaXmlDocument::QueryNodeValue(BSTR xpath, int* value)
{
    CComBSTR text;
    const HRESULT hr = QueryNodeNumberText(xpath, value, text);
    // *value is written only on success, so a default the caller has put there survives kNotFound.
    if (hr == S_OK) {
        *value = WideToInt(text);
    }
    return hr;
}

HRESULT PrintSchemaXmlDocument::QueryNodeValue(BSTR xpath, float* value)
{
    CComBSTR text;
    const HRESULT hr = QueryNodeNumberText(xpath, value, text);
    // Goes through Number and double so that the fraction is kept, which the int overload has no
    // place for. As there, *value stays unchanged when nothing is found.
    if (hr == S_OK) {
        *value = static_cast<float>(Number(Text(text), false).GetDoubleValue());
    }
    return hr;
}

// Deletes each Property the query selects, where DeleteFeatureNodeIfExists stops after the first
// match.
HRESULT PrintSchemaXmlDocument::DeletePropertyNodesIfExist(BSTR prefix, BSTR name)
{
    const char* const method = "PrintSchemaXmlDocument::DeletePropertyNodesIfExist";
    if (IsEmpty(name)) {
        SchemaFail(E_FAIL, __LINE__, method);
    }
    if (m_spDomDocument == nullptr) {
        SchemaFail(E_PENDING, __LINE__, method);
    }
    PrintTicketQueryBuilder builder(m_bstrFrameworkPrefix);
    // The builder takes a null-terminated name, so the BSTR goes through a CXString, which lives
    // until the call is over.
    builder.AddProperty(prefix, CXString(Text(name)).GetString());
    CComBSTR query;
    builder.GetQuery(&query);
    CComPtr<IXMLDOMNodeList> properties;
    SchemaCheck(m_spDomDocument->selectNodes(query, &properties), __LINE__, method);
    LONG count = 0;
    SchemaCheck(properties->get_length(&count), __LINE__, method);
    // Finding no property at all is a success. Otherwise the result is that of the last node
    // handled.
    HRESULT result = S_OK;
    for (LONG index = 0; index < count; ++index) {
        CComPtr<IXMLDOMNode> property;
        SchemaCheck(properties->get_item(index, &property), __LINE__, method);
        result = DeleteNode(property);
        if (FAILED(result)) {
            break;
        }
    }
    return result;
}
