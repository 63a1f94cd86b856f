/*
 * Carries the behaviour common to the DOM wrappers: names, navigation, changes to the tree, text,
 * serialising and queries. A wrapper is one of three kinds: the document, whose node and data are
 * read from the shared state; a namespace declaration, whose node is the element carrying it or
 * null; or a plain libxml2 node. Methods therefore test the two flags before they trust the node's
 * type. The XML declaration is not in the libxml2 tree but in the shared state, and is presented
 * as the document's first child. Nodes removed from the tree are passed to the document data, so
 * wrappers held elsewhere stay usable.
 */
#include <libxml/tree.h>

#include <cstring>
#include <string>

#include "win/unicodetext.h"
#include "xml/comdom.h"
#include "xml/comdomobjects.h"
#include "xml/xmloutputcallback.h"
#include "xml/xmlstreamwriter.h"

namespace {

const char* const kComDomXmlnsUri = "http://www.w3.org/2000/xmlns/";

const char* ComDomChars(const xmlChar* text)
{
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Gives a:b for prefix a and local name b, and only b without a prefix. It reads just the name and
// namespace, so it suits elements and attributes alike.
std::string ComDomQualifiedName(const xmlNode* node)
{
    std::string name;
    if (node->ns != nullptr && node->ns->prefix != nullptr) {
        name = ComDomChars(node->ns->prefix);
        name += ':';
    }
    name += ComDomChars(node->name);
    return name;
}

// Collects serialised output.
class ComDomTextSink final : public XmlOutputCallback {
public:
    // Appends rather than assigns, since output may arrive in several pieces, and goes by the
    // length given, not by a terminator.
    void ReceiveXmlOutput(const std::uint8_t* bytes, std::uint32_t length) override
    {
        text.append(reinterpret_cast<const char*>(bytes), length);
    }
    std::string text;
};

// Passes on the reference the caller already holds, without adding one, and turns a null object
// into S_FALSE. The out pointer must have been checked before.
template <class T>
HRESULT ComDomHandOut(T* object, T** out)
{
    *out = object;
    return object != nullptr ? S_OK : S_FALSE;
}

// An empty string is still a real BSTR, so null here means that the allocation failed.
HRESULT ComDomHandOutText(const std::string& utf8, BSTR* out)
{
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = ComDomBstr(utf8);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Attributes are left out although libxml2 gives them text children; the DOM methods here treat an
// attribute as having none.
bool ComDomCanHoldChildren(const xmlNode* node)
{
    return node != nullptr && (node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE);
}

// Links a node that hangs nowhere before the reference child, or last.
void ComDomLink(xmlNode* parent, xmlNode* node, xmlNode* before)
{
    node->parent = parent;
    // When the parent is the document node without a doc pointer of its own, the parent itself is
    // the document.
    node->doc = parent->doc != nullptr ? parent->doc : reinterpret_cast<xmlDoc*>(parent);
    if (before == nullptr) {
        node->next = nullptr;
        node->prev = parent->last;
        if (parent->last != nullptr) {
            parent->last->next = node;
        } else {
            parent->children = node;
        }
        parent->last = node;
        return;
    }
    // With children A and B, putting N before B sets A's next and B's prev to N. Before A there is
    // no previous node, so the parent's first-child pointer changes instead.
    node->next = before;
    node->prev = before->prev;
    if (before->prev != nullptr) {
        before->prev->next = node;
    } else {
        parent->children = node;
    }
    before->prev = node;
}

bool ComDomHasElementChild(const xmlNode* parent)
{
    for (const xmlNode* child = parent->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            return true;
        }
    }
    return false;
}

// Text that the writer could not put into a comment, instruction or CDATA
// section without ending it early.
bool ComDomTextFitsNode(const xmlNode* node, const std::string& text)
{
    // In a comment a-b is accepted, while a--b is refused, and so is a trailing hyphen, as it
    // would run into the closing mark. Kinds not listed take any text.
    switch (node->type) {
        case XML_COMMENT_NODE:
            return text.find("--") == std::string::npos && (text.empty() || text.back() != '-');
        case XML_PI_NODE:
            return text.find("?>") == std::string::npos;
        case XML_CDATA_SECTION_NODE:
            return text.find("]]>") == std::string::npos;
        default:
            return true;
    }
}

}  // namespace

BSTR ComDomBstr(const std::string& utf8)
{
    return ComDomBstr(Utf8ToUtf16(utf8));
}

// The length is passed explicitly, so embedded null characters survive. The caller owns the
// result, which is null if the allocation failed.
BSTR ComDomBstr(const std::u16string& text)
{
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// COM treats a null BSTR as an empty string, so null is accepted. The length comes from the BSTR
// itself and not from a search for a terminator.
std::string ComDomUtf8(BSTR text)
{
    return text == nullptr ? std::string() : Utf16ToUtf8(std::u16string_view(text, SysStringLen(text)));
}

std::u16string ComDomText(BSTR text)
{
    return text == nullptr ? std::u16string() : std::u16string(text, SysStringLen(text));
}

std::string ComDomSerialiseSubtree(const xmlNode* node)
{
    ComDomTextSink sink;
    XmlStreamWriter(sink).WriteSubtree(node);
    return sink.text;
}

// Makes a new wrapper at each call, so two wrappers of one node differ as COM objects; compare
// their Node() to tell whether they mean the same node. A null node gives null, which
// ComDomHandOut turns into S_FALSE at the end of a sibling chain or above a root.
IXMLDOMNode* WrapComDomNode(const std::shared_ptr<ComDomState>& state, const std::shared_ptr<XmlDocumentData>& data,
                            xmlNode* node)
{
    if (node == nullptr) {
        return nullptr;
    }
    switch (node->type) {
        case XML_ELEMENT_NODE:
            return new ComDomElement(state, data, node);
        case XML_ATTRIBUTE_NODE:
            return new ComDomAttribute(state, data, node);
        case XML_PI_NODE:
            return new ComDomInstruction(state, data, node);
        // The document wrapper gets no node, because Node() and Data() fetch both from the state
        // for it.
        case XML_DOCUMENT_NODE:
            return new ComDomDocument(state);
        // Text, CDATA, comments and the remaining kinds share one class and are told apart by the
        // node type.
        default:
            return new ComDomOtherNode(state, data, node);
    }
}

// Gives null for an object of another implementation, which callers must check before use. No
// reference is added, so the result lives only as long as the pointer passed in.
ComDomNodeBase* ComDomNodeBase::Of(IXMLDOMNode* node)
{
    return dynamic_cast<ComDomNodeBase*>(node);
}

// The document is looked up at each call, so its wrapper follows the state if other data is put
// there. For a namespace declaration the result is the carrying element, or null when it is free.
xmlNode* ComDomNodeBase::Node() const
{
    return m_isDocument ? reinterpret_cast<xmlNode*>(m_state->data->m_document) : m_node;
}

const std::shared_ptr<XmlDocumentData>& ComDomNodeBase::Data() const
{
    return m_isDocument ? m_state->data : m_data;
}

// While the declaration is on an element, the element's own record decides. The stored URI serves
// only when there is no element or the prefix is no longer declared on it.
std::string ComDomNodeBase::DeclaredUri() const
{
    if (m_node != nullptr) {
        for (const xmlNs* ns = m_node->nsDef; ns != nullptr; ns = ns->next) {
            if (m_declaredPrefix == ComDomChars(ns->prefix)) {
                return ComDomChars(ns->href);
            }
        }
    }
    return m_declaredUri;
}

HRESULT ComDomNodeBase::NodeName(BSTR* name) const
{
    std::string text;
    // Must come before any use of m_node, which is an element or null for a declaration and would
    // give the wrong name or a null access.
    if (m_isNamespaceDeclaration) {
        text = m_declaredPrefix.empty() ? "xmlns" : "xmlns:" + m_declaredPrefix;
    } else if (m_isDocument) {
        text = "#document";
    } else {
        switch (m_node->type) {
            case XML_ELEMENT_NODE:
            case XML_ATTRIBUTE_NODE:
                text = ComDomQualifiedName(m_node);
                break;
            case XML_TEXT_NODE:
                text = "#text";
                break;
            case XML_CDATA_SECTION_NODE:
                text = "#cdata-section";
                break;
            case XML_COMMENT_NODE:
                text = "#comment";
                break;
            // For a processing instruction the name field holds its target.
            default:
                text = ComDomChars(m_node->name);
                break;
        }
    }
    return ComDomHandOutText(text, name);
}

// The name without its prefix: a:b gives b, and the declaration xmlns:a gives a. Text, comments
// and the document give an empty string with S_OK.
HRESULT ComDomNodeBase::BaseName(BSTR* name) const
{
    std::string text;
    if (m_isNamespaceDeclaration) {
        text = m_declaredPrefix.empty() ? "xmlns" : m_declaredPrefix;
    } else if (!m_isDocument && (m_node->type == XML_ELEMENT_NODE || m_node->type == XML_ATTRIBUTE_NODE ||
                                 m_node->type == XML_PI_NODE)) {
        text = ComDomChars(m_node->name);
    }
    return ComDomHandOutText(text, name);
}

// Declarations report the fixed namespace reserved for xmlns. A node without a namespace gives an
// empty string and S_OK, not S_FALSE.
HRESULT ComDomNodeBase::NamespaceUri(BSTR* uri) const
{
    std::string text;
    if (m_isNamespaceDeclaration) {
        text = kComDomXmlnsUri;
    } else if (!m_isDocument && (m_node->type == XML_ELEMENT_NODE || m_node->type == XML_ATTRIBUTE_NODE) &&
               m_node->ns != nullptr) {
        text = ComDomChars(m_node->ns->href);
    }
    return ComDomHandOutText(text, uri);
}

HRESULT ComDomNodeBase::NodeType(DOMNodeType* type) const
{
    if (type == nullptr) {
        return E_POINTER;
    }
    // Reported as an attribute here, because the node behind it would say element, or be null.
    if (m_isNamespaceDeclaration) {
        *type = NODE_ATTRIBUTE;
        return S_OK;
    }
    switch (Node()->type) {
        case XML_ELEMENT_NODE:
            *type = NODE_ELEMENT;
            break;
        case XML_ATTRIBUTE_NODE:
            *type = NODE_ATTRIBUTE;
            break;
        case XML_TEXT_NODE:
            *type = NODE_TEXT;
            break;
        case XML_CDATA_SECTION_NODE:
            *type = NODE_CDATA_SECTION;
            break;
        case XML_ENTITY_REF_NODE:
            *type = NODE_ENTITY_REFERENCE;
            break;
        case XML_PI_NODE:
            *type = NODE_PROCESSING_INSTRUCTION;
            break;
        case XML_COMMENT_NODE:
            *type = NODE_COMMENT;
            break;
        case XML_DOCUMENT_NODE:
            *type = NODE_DOCUMENT;
            break;
        default:
            *type = NODE_INVALID;
            break;
    }
    return S_OK;
}

HRESULT ComDomNodeBase::ParentNode(IXMLDOMNode** parent) const
{
    if (parent == nullptr) {
        return E_POINTER;
    }
    *parent = nullptr;
    // libxml2 does set the parent of an attribute to its element, but in the DOM an attribute has
    // no parent, so that pointer is kept from the caller.
    if (m_isDocument || m_isNamespaceDeclaration || m_node->type == XML_ATTRIBUTE_NODE) {
        return S_FALSE;
    }
    // The top of a loose subtree has a null parent and so ends in S_FALSE.
    return ComDomHandOut(WrapComDomNode(m_state, m_data, m_node->parent), parent);
}

// Each pointer returned carries a reference that the caller must take over, as the list made in
// ChildNodes does. The document's XML declaration comes first and a DTD is left out, an order
// FirstChild has to match.
std::vector<IXMLDOMNode*> ComDomNodeBase::ChildObjects() const
{
    std::vector<IXMLDOMNode*> children;
    if (m_isNamespaceDeclaration || !ComDomCanHoldChildren(Node())) {
        return children;
    }
    if (m_isDocument && m_state->declaration != nullptr) {
        // The state keeps its own reference, so the one going into the vector has to be added.
        m_state->declaration->AddRef();
        children.push_back(m_state->declaration);
    }
    for (xmlNode* child = Node()->children; child != nullptr; child = child->next) {
        if (child->type != XML_DTD_NODE) {
            children.push_back(WrapComDomNode(m_state, Data(), child));
        }
    }
    return children;
}

HRESULT ComDomNodeBase::ChildNodes(IXMLDOMNodeList** children) const
{
    if (children == nullptr) {
        return E_POINTER;
    }
    *children = MakeComDomObjectList(ChildObjects());
    return *children != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ComDomNodeBase::FirstChild(IXMLDOMNode** child) const
{
    if (child == nullptr) {
        return E_POINTER;
    }
    *child = nullptr;
    // Ruled out first so that an attribute's text, or the children of the element carrying a
    // declaration, are not given out as this node's children.
    if (m_isNamespaceDeclaration || !ComDomCanHoldChildren(Node())) {
        return S_FALSE;
    }
    if (m_isDocument && m_state->declaration != nullptr) {
        m_state->declaration->AddRef();
        *child = m_state->declaration;
        return S_OK;
    }
    xmlNode* first = Node()->children;
    // The DTD is hidden from callers, so the search goes on to the first node they may see.
    while (first != nullptr && first->type == XML_DTD_NODE) {
        first = first->next;
    }
    return ComDomHandOut(WrapComDomNode(m_state, Data(), first), child);
}

HRESULT ComDomNodeBase::NextSibling(IXMLDOMNode** sibling) const
{
    if (sibling == nullptr) {
        return E_POINTER;
    }
    *sibling = nullptr;
    // An attribute's next pointer leads to another attribute, which the DOM does not count as a
    // sibling.
    if (m_isDocument || m_isNamespaceDeclaration || m_node->type == XML_ATTRIBUTE_NODE) {
        return S_FALSE;
    }
    xmlNode* next = m_node->next;
    while (next != nullptr && next->type == XML_DTD_NODE) {
        next = next->next;
    }
    return ComDomHandOut(WrapComDomNode(m_state, m_data, next), sibling);
}

HRESULT ComDomNodeBase::Attributes(IXMLDOMNamedNodeMap** attributes) const
{
    if (attributes == nullptr) {
        return E_POINTER;
    }
    *attributes = nullptr;
    if (m_isDocument || m_isNamespaceDeclaration || m_node->type != XML_ELEMENT_NODE) {
        // S_FALSE with a null map means the node cannot have attributes. An element without any
        // still gets a map, of length 0.
        return S_FALSE;
    }
    *attributes = MakeComDomAttributeMap(m_state, m_data, m_node);
    return *attributes != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Checks everything before it changes anything, so a failed call leaves the document as it was.
// The XML declaration goes into the state, other nodes into the libxml2 tree.
HRESULT ComDomNodeBase::InsertIntoDocument(IXMLDOMNode* newChild, IXMLDOMNode* referenceChild)
{
    xmlNode* document = Node();
    ComDomNodeBase* reference = referenceChild != nullptr ? Of(referenceChild) : nullptr;
    if (referenceChild != nullptr &&
        (reference == nullptr || reference->Node() == nullptr || reference->Node()->parent != document)) {
        // Nothing goes before the declaration, and only children are references.
        return referenceChild == m_state->declaration.p ? E_FAIL : E_INVALIDARG;
    }
    if (auto* declaration = dynamic_cast<ComDomDeclaration*>(newChild)) {
        // The declaration can only be the first child, and there is one.
        if (m_state->declaration != nullptr) {
            return E_FAIL;
        }
        xmlNode* first = document->children;
        while (first != nullptr && first->type == XML_DTD_NODE) {
            first = first->next;
        }
        // A reference is allowed only if it is the first visible child; before a later one the
        // declaration would not stand first. Without a reference it is still presented first.
        if (reference != nullptr && reference->Node() != first) {
            return E_FAIL;
        }
        m_state->declaration = declaration;
        return S_OK;
    }
    ComDomNodeBase* child = Of(newChild);
    if (child == nullptr || child->m_isDocument || child->m_isNamespaceDeclaration || child->Data() != Data()) {
        return E_INVALIDARG;
    }
    xmlNode* node = child->Node();
    // An element that is already the root may be moved, for instance behind a comment, since that
    // adds no second root. One from elsewhere is refused while a root exists.
    const bool secondRoot =
        node->type == XML_ELEMENT_NODE && node->parent != document && ComDomHasElementChild(document);
    if ((node->type != XML_ELEMENT_NODE && node->type != XML_PI_NODE && node->type != XML_COMMENT_NODE) || secondRoot) {
        return E_FAIL;
    }
    // Putting a node before itself is a no-op. Unlinking it would also take away the position the
    // reference stands for.
    if (reference != nullptr && reference->Node() == node) {
        return S_OK;
    }
    xmlUnlinkNode(node);
    ComDomLink(document, node, reference != nullptr ? reference->Node() : nullptr);
    return S_OK;
}

// Moves the node if it already has a place in the same document. The caller gets back the very
// object passed in, with an added reference, and only on success.
HRESULT ComDomNodeBase::InsertBefore(IXMLDOMNode* newChild, IXMLDOMNode* referenceChild, IXMLDOMNode** inserted)
{
    if (inserted != nullptr) {
        *inserted = nullptr;
    }
    if (newChild == nullptr) {
        return E_INVALIDARG;
    }
    HRESULT hr = S_OK;
    if (m_isDocument) {
        hr = InsertIntoDocument(newChild, referenceChild);
    } else {
        // A namespace declaration points at the element that carries it, which must not be taken
        // for the parent.
        xmlNode* parent = m_isNamespaceDeclaration ? nullptr : m_node;
        if (parent == nullptr || parent->type != XML_ELEMENT_NODE) {
            return E_FAIL;
        }
        ComDomNodeBase* child = Of(newChild);
        if (child == nullptr || child->m_isDocument || child->m_isNamespaceDeclaration || child->Data() != m_data ||
            child->Node()->type == XML_ATTRIBUTE_NODE) {
            return E_INVALIDARG;
        }
        xmlNode* node = child->Node();
        // The walk starts at the parent itself, so a node can go neither into itself nor into its
        // own descendants, which would close the tree into a loop.
        for (const xmlNode* above = parent; above != nullptr; above = above->parent) {
            if (above == node) {
                return E_INVALIDARG;
            }
        }
        xmlNode* before = nullptr;
        if (referenceChild != nullptr) {
            ComDomNodeBase* reference = Of(referenceChild);
            if (reference == nullptr || reference->m_isNamespaceDeclaration || reference->m_isDocument ||
                reference->Node()->parent != parent) {
                return E_INVALIDARG;
            }
            before = reference->Node();
        }
        // When the reference is the node itself, it already stands where it is wanted.
        if (before != node) {
            xmlUnlinkNode(node);
            ComDomLink(parent, node, before);
        }
    }
    if (SUCCEEDED(hr) && inserted != nullptr) {
        newChild->AddRef();
        *inserted = newChild;
    }
    return hr;
}

// Children are matched by their libxml2 parent and not by COM identity, so any wrapper of the
// child will do. The XML declaration is the exception and is matched by pointer.
HRESULT ComDomNodeBase::RemoveChild(IXMLDOMNode* child, IXMLDOMNode** removed)
{
    if (removed != nullptr) {
        *removed = nullptr;
    }
    if (child == nullptr) {
        return E_INVALIDARG;
    }
    if (m_isDocument && m_state->declaration != nullptr && child == m_state->declaration.p) {
        // Drops only the state's reference; the caller's own keeps the object alive until it is
        // handed out below.
        m_state->declaration.Release();
    } else {
        ComDomNodeBase* node = Of(child);
        if (m_isNamespaceDeclaration || node == nullptr || node->m_isNamespaceDeclaration || node->m_isDocument ||
            node->Data() != Data() || node->Node()->type == XML_ATTRIBUTE_NODE || node->Node()->parent != Node()) {
            return E_INVALIDARG;
        }
        xmlUnlinkNode(node->Node());
        // The node now hangs nowhere, so the document data takes it over while wrappers may still
        // point at it.
        Data()->Adopt(node->Node());
    }
    if (removed != nullptr) {
        child->AddRef();
        *removed = child;
    }
    return S_OK;
}

HRESULT ComDomNodeBase::ReplaceChild(IXMLDOMNode* newChild, IXMLDOMNode* oldChild, IXMLDOMNode** replaced)
{
    if (replaced != nullptr) {
        *replaced = nullptr;
    }
    if (newChild == nullptr || oldChild == nullptr) {
        return E_INVALIDARG;
    }
    // The tree stays as it is; the reference just taken is either handed out or given back.
    if (newChild == oldChild) {
        oldChild->AddRef();
        if (replaced != nullptr) {
            *replaced = oldChild;
        } else {
            oldChild->Release();
        }
        return S_OK;
    }
    if (m_isDocument && m_state->declaration != nullptr && oldChild == m_state->declaration.p) {
        // This second reference lets the old declaration be put back if the insertion fails. The
        // state has to be cleared first, because InsertIntoDocument refuses a declaration while
        // one is set.
        CComPtr<ComDomDeclaration> old = m_state->declaration;
        m_state->declaration.Release();
        // The new first child: a declaration, or whatever may stand first.
        xmlNode* first = Node()->children;
        while (first != nullptr && first->type == XML_DTD_NODE) {
            first = first->next;
        }
        CComPtr<IXMLDOMNode> reference;
        // In a document without visible children this wraps null, and the new node is simply
        // appended.
        reference.Attach(WrapComDomNode(m_state, Data(), first));
        const HRESULT hr = InsertIntoDocument(newChild, reference);
        if (FAILED(hr)) {
            m_state->declaration = old;
            return hr;
        }
    } else {
        // An XML declaration may take the place of another declaration only, which the branch
        // above handles.
        if (dynamic_cast<ComDomDeclaration*>(newChild) != nullptr) {
            return E_FAIL;
        }
        // The old child marks the position, so the new one goes in before it and the old one
        // leaves only after that succeeded. A refused insertion thus costs nothing.
        HRESULT hr = InsertBefore(newChild, oldChild, nullptr);
        if (SUCCEEDED(hr)) {
            hr = RemoveChild(oldChild, nullptr);
        }
        if (FAILED(hr)) {
            return hr;
        }
    }
    if (replaced != nullptr) {
        oldChild->AddRef();
        *replaced = oldChild;
    }
    return S_OK;
}

HRESULT ComDomNodeBase::Text(BSTR* text) const
{
    if (text == nullptr) {
        return E_POINTER;
    }
    if (m_isNamespaceDeclaration) {
        return ComDomHandOutText(DeclaredUri(), text);
    }
    // For the document only the root element counts, so comments and instructions beside it add no
    // text. Without a root the result is empty.
    xmlNode* node = m_isDocument ? xmlDocGetRootElement(m_state->data->m_document) : m_node;
    std::string content;
    if (node != nullptr) {
        // The returned copy belongs to the caller and has to be released with xmlFree.
        xmlChar* value = xmlNodeGetContent(node);
        content = ComDomChars(value);
        xmlFree(value);
    }
    return ComDomHandOutText(content, text);
}

// What the text replaces depends on the node: the URI of a free declaration, the children of an
// element, the value of an attribute, or the content of other nodes. The document refuses it.
HRESULT ComDomNodeBase::PutText(BSTR text)
{
    const std::string utf8 = ComDomUtf8(text);
    if (m_isNamespaceDeclaration) {
        // A declaration in force keeps its URI: its nodes are in that namespace.
        if (m_node != nullptr) {
            return E_FAIL;
        }
        m_declaredUri = utf8;
        return S_OK;
    }
    if (m_isDocument) {
        return E_FAIL;
    }
    // Tested before anything changes, so refused text leaves the old content in place.
    if (!ComDomTextFitsNode(m_node, utf8)) {
        return E_INVALIDARG;
    }
    if (m_node->type == XML_ELEMENT_NODE) {
        // The old children stay alive for whoever holds them.
        while (xmlNode* child = m_node->children) {
            // Each unlinking moves the next child to the front, which is what ends the loop.
            xmlUnlinkNode(child);
            m_data->Adopt(child);
        }
        // Empty text leaves the element with no children rather than with an empty text node.
        if (!utf8.empty()) {
            // Takes the characters literally, so an ampersand in the text does not start an entity
            // reference.
            xmlNode* textNode = xmlNewDocTextLen(m_node->doc, reinterpret_cast<const xmlChar*>(utf8.data()),
                                                 static_cast<int>(utf8.size()));
            if (textNode == nullptr) {
                return E_OUTOFMEMORY;
            }
            ComDomLink(m_node, textNode, nullptr);
        }
        return S_OK;
    }
    if (m_node->type == XML_ATTRIBUTE_NODE) {
        // The value is plain text: its text child is replaced, no entity
        // references are looked for.
        auto* attribute = reinterpret_cast<xmlAttr*>(m_node);
        // Made before the old value is freed, so running out of memory leaves the attribute as it
        // was.
        xmlNode* textNode = xmlNewDocText(m_node->doc, reinterpret_cast<const xmlChar*>(utf8.c_str()));
        if (textNode == nullptr) {
            return E_OUTOFMEMORY;
        }
        // These children can be freed at once, unlike an element's, because FirstChild and
        // ChildObjects do not hand out the children of an attribute.
        xmlFreeNodeList(attribute->children);
        attribute->children = nullptr;
        attribute->last = nullptr;
        textNode->parent = m_node;
        attribute->children = textNode;
        attribute->last = textNode;
        return S_OK;
    }
    // For text, CDATA, comments and instructions libxml2 stores this string as it is, without
    // looking for entities.
    xmlNodeSetContent(m_node, reinterpret_cast<const xmlChar*>(utf8.c_str()));
    return S_OK;
}

// A declaration and an attribute are written as name and quoted value, so prefix a with URI u
// gives xmlns:a="u". The document goes through the writer together with its declaration, and other
// nodes are written as a subtree.
HRESULT ComDomNodeBase::Xml(BSTR* xml) const
{
    if (xml == nullptr) {
        return E_POINTER;
    }
    std::string text;
    if (m_isNamespaceDeclaration) {
        text = m_declaredPrefix.empty() ? "xmlns=\"" : "xmlns:" + m_declaredPrefix + "=\"";
        XmlStreamWriter::AppendEscaped(text, DeclaredUri().c_str(), true);
        text += "\"";
    } else if (m_isDocument) {
        // Stays empty when the state holds no declaration, and the writer is then given an empty
        // string.
        std::string declaration;
        if (const ComDomDeclaration* current = m_state->declaration) {
            // Wide text has no byte encoding to name.
            declaration = "<?xml version=\"" + current->Version() + "\"";
            // Left out altogether when no value was set.
            if (!current->Standalone().empty()) {
                declaration += " standalone=\"" + current->Standalone() + "\"";
            }
            declaration += "?>";
        }
        ComDomTextSink sink;
        XmlStreamWriter(sink).WriteDocumentWithDeclaration(*m_state->data, declaration);
        text = sink.text;
    } else if (m_node->type == XML_ATTRIBUTE_NODE) {
        text = ComDomQualifiedName(m_node) + "=\"";
        xmlChar* value = xmlNodeGetContent(m_node);
        XmlStreamWriter::AppendEscaped(text, ComDomChars(value), true);
        xmlFree(value);
        text += "\"";
    } else {
        text = ComDomSerialiseSubtree(m_node);
    }
    return ComDomHandOutText(text, xml);
}

// The query runs with this node as its context. A namespace declaration has no node of its own in
// the tree, and starting from its element would give results for the wrong node, so it fails.
HRESULT ComDomNodeBase::Select(BSTR query, std::vector<xmlNode*>& found) const
{
    xmlNode* context = m_isNamespaceDeclaration ? nullptr : Node();
    if (context == nullptr) {
        return E_FAIL;
    }
    return ComDomSelect(*m_state, *Data(), context, query, found);
}

HRESULT ComDomNodeBase::SelectNodes(BSTR query, IXMLDOMNodeList** result) const
{
    if (result == nullptr) {
        return E_POINTER;
    }
    *result = nullptr;
    std::vector<xmlNode*> found;
    // A query that matches nothing is no failure here: the caller gets an empty list and S_OK.
    const HRESULT hr = Select(query, found);
    if (FAILED(hr)) {
        return hr;
    }
    *result = MakeComDomNodeList(m_state, Data(), std::move(found));
    return *result != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ComDomNodeBase::SelectSingleNode(BSTR query, IXMLDOMNode** result) const
{
    if (result == nullptr) {
        return E_POINTER;
    }
    *result = nullptr;
    std::vector<xmlNode*> found;
    const HRESULT hr = Select(query, found);
    if (FAILED(hr)) {
        return hr;
    }
    // Only the first match is wrapped. With no match the result is null and S_FALSE, which tells
    // it apart from a failed query.
    return ComDomHandOut(found.empty() ? nullptr : WrapComDomNode(m_state, Data(), found.front()), result);
}
