/*
 * Wraps libxml2 tree nodes in small value objects that navigate, read and edit a document. A
 * wrapper is a raw node pointer plus a shared pointer to the XmlDocumentData, whose destructor
 * here frees the document, the loose nodes and the loose namespaces. Editing relinks nodes by
 * hand: RequireInsertable checks the move first, then the node is unlinked and LinkAsLastChild
 * attaches it. Attribute nodes travel through the same wrapper by a cast from xmlAttr, so methods
 * test the node type before they follow links or read fields.
 */
#include "xml/xmldomnode.h"

#include <libxml/tree.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "toolbelt/exceptions.h"
#include "toolbelt/throwexception.h"
#include "xml/microsoftxmlparser.h"
#include "xml/xmldocumentdata.h"

namespace {

const char* const kXmlDomNodeSource = "xml/xmldomnode";

// The result points into the string's own buffer, so the string must outlive the libxml2 call and
// stay unchanged during it.
const xmlChar* AsXmlChars(const std::string& text)
{
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

const xmlChar* AsXmlChars(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

// libxml2 uses a null pointer for absent content; that becomes an empty string here.
CXString NodeText(const xmlChar* text)
{
    return text != nullptr ? CXString::FromUtf8(reinterpret_cast<const char*>(text)) : CXString();
}

// For a namespaced element libxml2 keeps the prefix apart from node->name, so "item" matches
// <p:item> and "p:item" does not.
bool IsNamedElement(const xmlNode* node, const std::string& name)
{
    return node->type == XML_ELEMENT_NODE && node->name != nullptr &&
           name == reinterpret_cast<const char*>(node->name);
}

// Depth first, in document order; the node itself is not looked at.
const xmlNode* FindBelow(const xmlNode* node, const std::string& name)
{
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
        if (IsNamedElement(child, name)) {
            return child;
        }
        if (child->type == XML_ELEMENT_NODE) {
            // A child's whole subtree is searched before its next sibling: in
            // <r><a><b/></a><b/></r>, looking for "b" below r finds the one inside a.
            if (const xmlNode* found = FindBelow(child, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Appends to the caller's string in document order, so <a>x<b>y</b>z</a> gives "xyz". Comments,
// processing instructions and entity references add nothing, as only text, CDATA and elements are
// handled.
void CollectText(const xmlNode* node, std::string& text)
{
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content != nullptr) {
            text += reinterpret_cast<const char*>(child->content);
        } else if (child->type == XML_ELEMENT_NODE) {
            CollectText(child, text);
        }
    }
}

// An attribute's name with its namespace prefix.
std::string QualifiedAttributeName(const xmlAttr* attribute)
{
    std::string name;
    if (attribute->ns != nullptr && attribute->ns->prefix != nullptr) {
        name = reinterpret_cast<const char*>(attribute->ns->prefix);
        name += ':';
    }
    name += reinterpret_cast<const char*>(attribute->name);
    return name;
}

bool CanHoldChildren(const xmlNode* node)
{
    return node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE;
}

// Appends child after the parent's last child. xmlAddChild is not used: it
// merges adjacent text nodes and frees the one added, which a wrapper may
// still point at.
void LinkAsLastChild(xmlNode* parent, xmlNode* child)
{
    // Only the child's own links and the parent's tail are written. The child's former parent and
    // siblings are not told, so a caller must unlink it first or be moving the entire sibling
    // list.
    child->parent = parent;
    child->next = nullptr;
    child->prev = parent->last;
    if (parent->last != nullptr) {
        parent->last->next = child;
    } else {
        parent->children = child;
    }
    parent->last = child;
}

}  // namespace

XmlDocumentData::~XmlDocumentData()
{
    // The loose trees first, while the document's name dictionary lives;
    // they are collected before any is freed, as freeing one frees the
    // nodes below it.
    std::vector<xmlNode*> loose;
    // A made node that has been linked in since has a parent and is freed with the tree it hangs
    // in; freeing it here as well would free it twice.
    for (xmlNode* node : m_made) {
        if (node->parent == nullptr) {
            loose.push_back(node);
        }
    }
    for (xmlNode* node : loose) {
        xmlFreeNode(node);
    }
    if (m_document != nullptr) {
        xmlFreeDoc(m_document);
    }
    // Nodes only point at these namespaces; they go when no node is left.
    for (xmlNs* ns : m_looseNamespaces) {
        xmlFreeNs(ns);
    }
}

// Gives back one shared xmlNs for each pair of prefix and URI, making it on first use. A null
// prefix matches only a namespace without a prefix. The result stays owned by this object, so
// callers must not free it; it is null when libxml2 cannot make one, and then nothing is recorded.
xmlNs* XmlDocumentData::LooseNamespace(const char* prefix, const char* uri)
{
    for (xmlNs* ns : m_looseNamespaces) {
        const bool samePrefix = prefix == nullptr
                                    ? ns->prefix == nullptr
                                    : ns->prefix != nullptr && xmlStrEqual(ns->prefix, AsXmlChars(prefix));
        if (samePrefix && xmlStrEqual(ns->href, AsXmlChars(uri))) {
            return ns;
        }
    }
    xmlNs* made = xmlNewNs(nullptr, AsXmlChars(uri), prefix != nullptr ? AsXmlChars(prefix) : nullptr);
    if (made != nullptr) {
        m_looseNamespaces.push_back(made);
    }
    return made;
}

bool XmlDomNode::IsElement() const
{
    return m_node != nullptr && m_node->type == XML_ELEMENT_NODE;
}

bool XmlDomNode::IsText() const
{
    return m_node != nullptr && (m_node->type == XML_TEXT_NODE || m_node->type == XML_CDATA_SECTION_NODE);
}

std::uint32_t XmlDomNode::GetChildCount() const
{
    // An attribute's children are the text nodes that hold its value. They are an internal detail
    // of libxml2 and count as none.
    if (m_node == nullptr || m_node->type == XML_ATTRIBUTE_NODE) {
        return 0;
    }
    std::uint32_t count = 0;
    for (const xmlNode* child = m_node->children; child != nullptr; child = child->next) {
        ++count;
    }
    return count;
}

CXString XmlDomNode::GetNodeName() const
{
    if (IsElement()) {
        return NodeText(m_node->name);
    }
    if (m_node != nullptr && m_node->type == XML_ATTRIBUTE_NODE) {
        // The cast back is valid because attribute wrappers are made from an xmlAttr pointer.
        // Beyond the leading fields the two structs share, an xmlAttr must not be read as an
        // xmlNode.
        return CXString::FromUtf8(QualifiedAttributeName(reinterpret_cast<const xmlAttr*>(m_node)));
    }
    return CXString();
}

CXString XmlDomNode::GetNodeText() const
{
    if (m_node == nullptr) {
        return CXString();
    }
    if (m_node->type == XML_ATTRIBUTE_NODE) {
        // xmlNodeGetContent returns a newly allocated string that the caller owns, so it is
        // released once the text has been converted.
        xmlChar* value = xmlNodeGetContent(m_node);
        const CXString text = NodeText(value);
        xmlFree(value);
        return text;
    }
    return GetTextValue();
}

void XmlDomNode::SetNodeText(const CXString& text)
{
    if (m_node == nullptr) {
        return;
    }
    if (IsText()) {
        // A text node's content is taken as it is, without entity references.
        xmlNodeSetContent(m_node, AsXmlChars(text.ToUtf8()));
    } else if (m_node->type == XML_ATTRIBUTE_NODE) {
        // The value is plain text: no entity references are looked for.
        auto* attribute = reinterpret_cast<xmlAttr*>(m_node);
        xmlNodePtr holder = attribute->parent;
        const std::string utf8 = text.ToUtf8();
        // The local name alone does not identify an attribute: "x" and "p:x" can stand on one
        // element. Passing the namespace makes libxml2 update the right one, in place, so this
        // wrapper's pointer stays good.
        if (attribute->ns != nullptr) {
            xmlSetNsProp(holder, attribute->ns, attribute->name, AsXmlChars(utf8));
        } else {
            xmlSetProp(holder, attribute->name, AsXmlChars(utf8));
        }
    }
}

XmlDomNode XmlDomNode::GetFirstChild() const
{
    if (m_node == nullptr || m_node->type == XML_ATTRIBUTE_NODE) {
        return XmlDomNode();
    }
    return XmlDomNode(m_document, m_node->children);
}

XmlDomNode XmlDomNode::GetNextSibling() const
{
    // An attribute's next link leads to the element's next attribute, which must not show up as a
    // sibling node.
    if (m_node == nullptr || m_node->type == XML_ATTRIBUTE_NODE) {
        return XmlDomNode();
    }
    return XmlDomNode(m_document, m_node->next);
}

XmlDomNode XmlDomNode::GetParentNode() const
{
    if (m_node == nullptr || m_node->type == XML_ATTRIBUTE_NODE) {
        return XmlDomNode();
    }
    // The parent of the top element is the document node, so a walk upwards reaches that before it
    // ends in an invalid node.
    return XmlDomNode(m_document, m_node->parent);
}

XmlDomNamedNodeMap XmlDomNode::GetAttributes() const
{
    return IsElement() ? XmlDomNamedNodeMap(*this) : XmlDomNamedNodeMap();
}

// The list is complete before the caller sees it, so children can be moved while looping over it.
// A loop on GetNextSibling would follow a moved node to its new place instead.
std::vector<XmlDomNode> XmlDomNode::GetChildNodes() const
{
    std::vector<XmlDomNode> children;
    for (XmlDomNode child = GetFirstChild(); child.IsValid(); child = child.GetNextSibling()) {
        children.push_back(child);
    }
    return children;
}

xmlNode* XmlDomNode::RequireInsertable(const XmlDomNode& node, const char* method) const
{
    if (m_node == nullptr || !CanHoldChildren(m_node) || node.m_node == nullptr || node.m_document != m_document ||
        node.m_node->type == XML_ATTRIBUTE_NODE || node.m_node->type == XML_DOCUMENT_NODE) {
        ThrowTavikException<ExceptionInvalidArgument>(kXmlDomNodeSource, __LINE__, method,
                                                      "the node cannot go there");
    }
    // The walk starts at this node itself, so it refuses both the node and each of its ancestors.
    // Linking one of them here would close a cycle, and the recursive walks over the tree would
    // not end.
    for (const xmlNode* above = m_node; above != nullptr; above = above->parent) {
        if (above == node.m_node) {
            ThrowTavikException<ExceptionInvalidArgument>(kXmlDomNodeSource, __LINE__, method,
                                                          "a node cannot go below itself");
        }
    }
    return node.m_node;
}

XmlDomNode XmlDomNode::AppendChild(const XmlDomNode& child)
{
    // The check comes before the unlinking, so a refused node stays where it was.
    xmlNode* node = RequireInsertable(child, "XmlDomNode::AppendChild");
    xmlUnlinkNode(node);
    LinkAsLastChild(m_node, node);
    return child;
}

XmlDomNode XmlDomNode::CloneNode(bool deep) const
{
    if (m_node == nullptr || m_node->type == XML_DOCUMENT_NODE || m_node->type == XML_ATTRIBUTE_NODE) {
        return XmlDomNode();
    }
    // In libxml2, 1 copies the node with everything below it, while 2 copies its attributes and
    // namespaces but no children. A shallow clone of an element therefore still has its
    // attributes.
    xmlNode* copy = xmlDocCopyNode(m_node, m_document->m_document, deep ? 1 : 2);
    if (copy == nullptr) {
        ThrowTavikException<ExceptionOutOfMemory>(kXmlDomNodeSource, __LINE__, "XmlDomNode::CloneNode");
    }
    // The copy has no parent, so freeing the document would not reach it; the document data has to
    // take charge of it.
    m_document->Adopt(copy);
    return XmlDomNode(m_document, copy);
}

XmlDomNode XmlDomNode::FindNamedChildElementNode(const CXString& name) const
{
    if (m_node == nullptr || m_node->type == XML_ATTRIBUTE_NODE) {
        return XmlDomNode();
    }
    const std::string wanted = name.ToUtf8();
    for (xmlNode* child = m_node->children; child != nullptr; child = child->next) {
        if (IsNamedElement(child, wanted)) {
            return XmlDomNode(m_document, child);
        }
    }
    return XmlDomNode();
}

XmlDomNode XmlDomNode::FindNamedChildElementNodeRecursive(const CXString& name) const
{
    if (m_node == nullptr || m_node->type == XML_ATTRIBUTE_NODE) {
        return XmlDomNode();
    }
    // The cast only undoes the const that FindBelow adds. A null result makes an invalid node.
    return XmlDomNode(m_document, const_cast<xmlNode*>(FindBelow(m_node, name.ToUtf8())));
}

void XmlDomNode::insertNodeBetweenThisAndItsChildren(const XmlDomNode& node)
{
    xmlNode* middle = RequireInsertable(node, "XmlDomNode::insertNodeBetweenThisAndItsChildren");
    // Unlinking comes before the child list is read, as the node may already be one of these
    // children and would otherwise be linked below itself. With children a, m, b, and m holding x,
    // inserting m leaves m as the only child, holding x, a, b.
    xmlUnlinkNode(middle);
    xmlNode* first = m_node->children;
    m_node->children = nullptr;
    m_node->last = nullptr;
    for (xmlNode* child = first; child != nullptr;) {
        // LinkAsLastChild clears child->next, so the next sibling is saved first.
        xmlNode* next = child->next;
        LinkAsLastChild(middle, child);
        child = next;
    }
    LinkAsLastChild(m_node, middle);
}

CXString XmlDomNode::GetTextValue() const
{
    if (m_node == nullptr) {
        return CXString();
    }
    if (m_node->type == XML_TEXT_NODE || m_node->type == XML_CDATA_SECTION_NODE) {
        return NodeText(m_node->content);
    }
    if (m_node->type == XML_ATTRIBUTE_NODE) {
        // GetNodeText handles attributes itself and sends other nodes here, so the two methods do
        // not call each other in a loop.
        return GetNodeText();
    }
    std::string text;
    CollectText(m_node, text);
    return CXString::FromUtf8(text);
}

std::int32_t XmlDomNode::GetLongValue() const
{
    CXString text = GetTextValue();
    const std::string digits = text.Trim().ToUtf8();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    const long long value = std::strtoll(digits.c_str(), &end, 10);
    // An empty text needs its own test, since strtoll would give 0 with nothing left over. "42px"
    // fails because end stops at the "p"; "2147483648" fits a long long but fails the 32-bit
    // range.
    if (digits.empty() || end == nullptr || *end != '\0' || errno != 0 || value < INT32_MIN || value > INT32_MAX) {
        ThrowTavikException<ExceptionXmlParseFailure>(kXmlDomNodeSource, __LINE__, "XmlDomNode::GetLongValue",
                                                      "\"%s\" is not a number", text);
    }
    return static_cast<std::int32_t>(value);
}

CXString XmlDomNode::GetAttribute(const CXString& name) const
{
    // A missing attribute, an element that is not one and an attribute with an empty value all
    // give an empty string; use GetNamedItem to tell them apart.
    return GetAttributes().GetNamedItem(name).GetNodeText();
}

XmlDomNode XmlDomNamedNodeMap::GetNamedItem(const CXString& name) const
{
    if (!m_element.IsElement()) {
        return XmlDomNode();
    }
    const std::string wanted = name.ToUtf8();
    for (xmlAttr* attribute = m_element.m_node->properties; attribute != nullptr; attribute = attribute->next) {
        // The prefix is compared as the document writes it; the namespace URI plays no part.
        if (QualifiedAttributeName(attribute) == wanted) {
            return XmlDomNode(m_element.m_document, reinterpret_cast<xmlNode*>(attribute));
        }
    }
    return XmlDomNode();
}

std::uint32_t XmlDomNamedNodeMap::GetLength() const
{
    std::uint32_t count = 0;
    if (m_element.IsElement()) {
        for (const xmlAttr* attribute = m_element.m_node->properties; attribute != nullptr;
             attribute = attribute->next) {
            ++count;
        }
    }
    return count;
}

std::vector<CXString> XmlDomNode::GetAttributeNames() const
{
    std::vector<CXString> names;
    if (m_node == nullptr || m_node->type != XML_ELEMENT_NODE) {
        return names;
    }
    for (const xmlAttr* attribute = m_node->properties; attribute != nullptr; attribute = attribute->next) {
        names.push_back(CXString::FromUtf8(QualifiedAttributeName(attribute)));
    }
    return names;
}

std::int32_t XmlDomNode::GetLineNumber() const
{
    return m_node != nullptr ? static_cast<std::int32_t>(xmlGetLineNo(m_node)) : 0;
}
