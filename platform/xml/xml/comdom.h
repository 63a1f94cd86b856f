// The objects behind the DOM interfaces of xmldominterfaces.h, on libxml2.
// Internal to this library.
//
// A node object names one libxml2 node and keeps its document's data alive,
// so it stays valid as long as it is held, whatever happens to the tree:
// nodes taken out of the tree are never freed before the document goes
// (XmlDocumentData::Adopt). Objects are made for each answer; two objects
// may name one node.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win/comptr.h"
#include "xml/xmldocumentdata.h"
#include "xml/xmldominterfaces.h"

struct _xmlAttr;
struct _xmlDoc;
struct _xmlXPathContext;

// The XML declaration: a processing instruction with target "xml" whose
// data names version, encoding and standalone. It is no libxml2 node: the
// document writes it from these fields.
class ComDomDeclaration final : public ComObject<IXMLDOMProcessingInstruction, IXMLDOMNode> {
public:
    // Null when the data holds no version.
    static ComDomDeclaration* Make(const std::u16string& data);

    const std::u16string& Data() const { return m_data; }
    const std::string& Version() const { return m_version; }
    // Empty when the declaration names none.
    const std::string& Encoding() const { return m_encoding; }
    const std::string& Standalone() const { return m_standalone; }
    // The line the writer puts first.
    std::string Line() const;

    HRESULT get_nodeName(BSTR* name) override;
    HRESULT get_baseName(BSTR* name) override;
    HRESULT get_namespaceURI(BSTR* uri) override;
    HRESULT get_nodeType(DOMNodeType* type) override;
    HRESULT get_parentNode(IXMLDOMNode** parent) override;
    HRESULT get_childNodes(IXMLDOMNodeList** children) override;
    HRESULT get_firstChild(IXMLDOMNode** child) override;
    HRESULT get_nextSibling(IXMLDOMNode** sibling) override;
    HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) override;
    HRESULT insertBefore(IXMLDOMNode*, IXMLDOMNode*, IXMLDOMNode** inserted) override;
    HRESULT replaceChild(IXMLDOMNode*, IXMLDOMNode*, IXMLDOMNode** replaced) override;
    HRESULT removeChild(IXMLDOMNode*, IXMLDOMNode** removed) override;
    HRESULT appendChild(IXMLDOMNode*, IXMLDOMNode** appended) override;
    HRESULT get_text(BSTR* text) override;
    HRESULT put_text(BSTR text) override;
    HRESULT get_xml(BSTR* xml) override;
    HRESULT selectNodes(BSTR query, IXMLDOMNodeList** result) override;
    HRESULT selectSingleNode(BSTR query, IXMLDOMNode** result) override;
    HRESULT get_target(BSTR* target) override;
    HRESULT get_data(BSTR* data) override;

private:
    ComDomDeclaration() = default;
    ~ComDomDeclaration() override = default;

    std::u16string m_data;
    std::string m_version;
    std::string m_encoding;
    std::string m_standalone;
};

// What belongs to a document object rather than to its tree: the tree it
// holds now, its XML declaration, its selection settings and the last
// parse error.
struct ComDomState {
    ComDomState() = default;
    ComDomState(const ComDomState&) = delete;
    ComDomState& operator=(const ComDomState&) = delete;
    ~ComDomState();

    std::shared_ptr<XmlDocumentData> data;
    // The XML declaration, or null when the document has none.
    CComPtr<ComDomDeclaration> declaration;

    std::u16string selectionNamespacesText;
    // prefix, URI
    std::vector<std::pair<std::string, std::string>> selectionNamespaces;
    // Made for one tree with the selection namespaces; made again when
    // either changes.
    _xmlXPathContext* xpath = nullptr;
    _xmlDoc* xpathDocument = nullptr;

    LONG parseErrorCode = 0;
    std::u16string parseErrorReason;
    LONG parseErrorLine = 0;
};

// Text across the interface.
BSTR ComDomBstr(const std::string& utf8);
BSTR ComDomBstr(const std::u16string& text);
std::string ComDomUtf8(BSTR text);
std::u16string ComDomText(BSTR text);

// The node object for a libxml2 node, as a new reference; null for null.
IXMLDOMNode* WrapComDomNode(const std::shared_ptr<ComDomState>& state, const std::shared_ptr<XmlDocumentData>& data,
                            _xmlNode* node);

// What every node object does, whatever interface it shows.
class ComDomNodeBase {
public:
    ComDomNodeBase(std::shared_ptr<ComDomState> state, std::shared_ptr<XmlDocumentData> data, _xmlNode* node)
        : m_state(std::move(state)), m_data(std::move(data)), m_node(node)
    {
    }
    virtual ~ComDomNodeBase() = default;
    ComDomNodeBase(const ComDomNodeBase&) = delete;
    ComDomNodeBase& operator=(const ComDomNodeBase&) = delete;

    // The object behind an interface of this library; null for another.
    static ComDomNodeBase* Of(IXMLDOMNode* node);

    // The node; for a document object the tree it holds now; for a
    // namespace declaration the element declaring it (null when it belongs
    // to none).
    _xmlNode* Node() const;
    const std::shared_ptr<XmlDocumentData>& Data() const;
    bool IsDocument() const { return m_isDocument; }
    bool IsNamespaceDeclaration() const { return m_isNamespaceDeclaration; }
    // A namespace declaration's prefix ("" for the default namespace) and
    // URI, read from the element while it declares it.
    const std::string& DeclaredPrefix() const { return m_declaredPrefix; }
    std::string DeclaredUri() const;
    void SetDeclaredUri(std::string uri) { m_declaredUri = std::move(uri); }
    // The declaration now belongs to the element.
    void BindDeclaration(_xmlNode* element) { m_node = element; }

    HRESULT NodeName(BSTR* name) const;
    HRESULT BaseName(BSTR* name) const;
    HRESULT NamespaceUri(BSTR* uri) const;
    HRESULT NodeType(DOMNodeType* type) const;
    HRESULT ParentNode(IXMLDOMNode** parent) const;
    HRESULT ChildNodes(IXMLDOMNodeList** children) const;
    HRESULT FirstChild(IXMLDOMNode** child) const;
    HRESULT NextSibling(IXMLDOMNode** sibling) const;
    HRESULT Attributes(IXMLDOMNamedNodeMap** attributes) const;
    HRESULT InsertBefore(IXMLDOMNode* newChild, IXMLDOMNode* referenceChild, IXMLDOMNode** inserted);
    HRESULT ReplaceChild(IXMLDOMNode* newChild, IXMLDOMNode* oldChild, IXMLDOMNode** replaced);
    HRESULT RemoveChild(IXMLDOMNode* child, IXMLDOMNode** removed);
    HRESULT Text(BSTR* text) const;
    HRESULT PutText(BSTR text);
    HRESULT Xml(BSTR* xml) const;
    HRESULT SelectNodes(BSTR query, IXMLDOMNodeList** result) const;
    HRESULT SelectSingleNode(BSTR query, IXMLDOMNode** result) const;

protected:
    friend class ComDomDocument;
    friend class ComDomAttribute;
    friend HRESULT MakeComDomNamespaceDeclaration(const std::shared_ptr<ComDomState>&,
                                                  const std::shared_ptr<XmlDocumentData>&, _xmlNode*,
                                                  const std::string&, IXMLDOMNode**);

    // The children as the interface shows them (a document's declaration first).
    std::vector<IXMLDOMNode*> ChildObjects() const;
    HRESULT Select(BSTR query, std::vector<_xmlNode*>& found) const;
    HRESULT InsertIntoDocument(IXMLDOMNode* newChild, IXMLDOMNode* referenceChild);

    std::shared_ptr<ComDomState> m_state;
    std::shared_ptr<XmlDocumentData> m_data;
    _xmlNode* m_node;
    bool m_isDocument = false;
    bool m_isNamespaceDeclaration = false;
    std::string m_declaredPrefix;
    std::string m_declaredUri;
};

// A namespace declaration shown as an attribute: of the element (declaring
// prefix there) or, with a null element, one made by createNode that no
// element declares yet. A new reference in *out.
HRESULT MakeComDomNamespaceDeclaration(const std::shared_ptr<ComDomState>& state,
                                       const std::shared_ptr<XmlDocumentData>& data, _xmlNode* element,
                                       const std::string& prefix, IXMLDOMNode** out);

// Namespace declarations of an element.
namespace ComDomNamespaces {
// Declares the prefix ("" for the default namespace) on the element. The
// same binding there already is S_OK; another binding of that prefix there
// is E_FAIL, as is an empty URI for a prefix.
HRESULT Declare(XmlDocumentData& data, _xmlNode* element, const std::string& prefix, const std::string& uri);
// Removes the element's declaration of the prefix: every node of the
// document that was in that namespace through it is given the document's
// loose namespace of the same prefix and URI first, so no node keeps a
// pointer to the freed declaration. False when the element declares no
// such prefix.
bool Remove(XmlDocumentData& data, _xmlNode* element, const std::string& prefix);
}  // namespace ComDomNamespaces

// Attributes of an element by the name the interface shows.
namespace ComDomAttributes {
// True for "xmlns" and "xmlns:p", with the declared prefix ("" or "p").
bool IsDeclarationName(const std::string& name, std::string& prefix);
// The attribute of that qualified name (no declaration), or null.
_xmlAttr* Find(_xmlNode* element, const std::string& qualifiedName);
}  // namespace ComDomAttributes

// XPath selection from a node with the state's selection namespaces.
HRESULT ComDomSelect(ComDomState& state, XmlDocumentData& data, _xmlNode* context, BSTR query,
                     std::vector<_xmlNode*>& found);
// The same selection for a plain location path or a union of them (see
// comdomplainpath.cpp), walked without libxml2's evaluator; false, with
// found untouched, for any other query.
bool ComDomSelectPlainPaths(const ComDomState& state, const XmlDocumentData& data, _xmlNode* context,
                            std::u16string_view query, std::vector<_xmlNode*>& found);
// The blanks XPath allows between the parts of a query and between the
// declarations of a "SelectionNamespaces" value.
inline bool ComDomIsXPathBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
// Parses a "SelectionNamespaces" value; false when it is malformed.
bool ComDomParseSelectionNamespaces(const std::u16string& text,
                                    std::vector<std::pair<std::string, std::string>>& namespaces);

// A list over a fixed set of nodes (a selection, the children at one moment).
IXMLDOMNodeList* MakeComDomNodeList(const std::shared_ptr<ComDomState>& state,
                                    const std::shared_ptr<XmlDocumentData>& data, std::vector<_xmlNode*> nodes);
// A list over objects already made (each reference is taken over).
IXMLDOMNodeList* MakeComDomObjectList(std::vector<IXMLDOMNode*> objects);
// The live attribute map of an element.
IXMLDOMNamedNodeMap* MakeComDomAttributeMap(const std::shared_ptr<ComDomState>& state,
                                            const std::shared_ptr<XmlDocumentData>& data, _xmlNode* element);

// Serialisation of a node below the document level, in UTF-8.
std::string ComDomSerialiseSubtree(const _xmlNode* node);
