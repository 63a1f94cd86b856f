// One node of a document. A node keeps its document alive, so it stays
// valid after the parser that made it is gone. An invalid node (found
// nothing) answers every question with nothing and changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "toolbelt/cxstring.h"

struct _xmlNode;
struct XmlDocumentData;
class XmlDomNamedNodeMap;

class XmlDomNode {
public:
    XmlDomNode() = default;

    bool IsValid() const { return m_node != nullptr; }
    bool IsNull() const { return m_node == nullptr; }
    bool IsElement() const;
    // Text and CDATA sections.
    bool IsText() const;
    // The number of child nodes. Parsed documents hold no text that is only
    // white space, except where xml:space is "preserve".
    std::uint32_t GetChildCount() const;
    // An element's name without its prefix, an attribute's qualified name;
    // empty for other nodes.
    CXString GetNodeName() const;
    // A text node's text, an attribute's value; for other nodes the text
    // below them (GetTextValue).
    CXString GetNodeText() const;
    // Replaces the text of a text node or the value of an attribute.
    void SetNodeText(const CXString& text);

    XmlDomNode GetFirstChild() const;
    XmlDomNode GetNextSibling() const;
    XmlDomNode GetParentNode() const;
    // The attributes of an element; an empty map for other nodes.
    XmlDomNamedNodeMap GetAttributes() const;
    // Child nodes in document order.
    std::vector<XmlDomNode> GetChildNodes() const;

    // Makes the node (of the same document) this node's last child, taking
    // it from where it was; returns it. A node of another document, this
    // node itself or one of its ancestors throws ExceptionInvalidArgument.
    XmlDomNode AppendChild(const XmlDomNode& child);
    // A copy of this node (and, when deep, of everything below it) that
    // belongs to the same document and hangs in no tree yet.
    XmlDomNode CloneNode(bool deep) const;
    // The first child element of that name, or an invalid node.
    XmlDomNode FindNamedChildElementNode(const CXString& name) const;
    // The first element of that name at any depth below this node, in
    // document order, or an invalid node.
    XmlDomNode FindNamedChildElementNodeRecursive(const CXString& name) const;
    // The given node becomes this node's only child and takes over all
    // former children, in order, after any children it had. The same
    // refusals as AppendChild.
    void insertNodeBetweenThisAndItsChildren(const XmlDomNode& node);

    // The text and CDATA below this node, in document order. Entity
    // references are not expanded.
    CXString GetTextValue() const;
    // The text read as a decimal number; ExceptionXmlParseFailure when it is none.
    std::int32_t GetLongValue() const;
    // The attribute's value; empty when the element has no such attribute.
    CXString GetAttribute(const CXString& name) const;
    // The qualified names of an element's attributes, in document order
    // (namespace declarations are none); empty for other nodes.
    std::vector<CXString> GetAttributeNames() const;
    // The line of the document on which the node starts, 0 when unknown.
    std::int32_t GetLineNumber() const;

    // Whether both name the same node.
    bool IsSameNode(const XmlDomNode& other) const { return m_node == other.m_node; }

protected:
    XmlDomNode(std::shared_ptr<XmlDocumentData> document, _xmlNode* node)
        : m_document(std::move(document)), m_node(node)
    {
    }
    // The node of this document, checked as AppendChild does.
    _xmlNode* RequireInsertable(const XmlDomNode& node, const char* method) const;

    friend class MicrosoftXmlParser;
    friend class XmlDomDocument;
    friend class XmlDomElement;
    friend class XmlDomNamedNodeMap;

    std::shared_ptr<XmlDocumentData> m_document;
    _xmlNode* m_node = nullptr;
};

// The attributes of one element, looked up by qualified name.
class XmlDomNamedNodeMap {
public:
    XmlDomNamedNodeMap() = default;
    // The attribute node ("xml:space" names the attribute of the XML
    // namespace), or an invalid node.
    XmlDomNode GetNamedItem(const CXString& name) const;
    std::uint32_t GetLength() const;

private:
    friend class XmlDomNode;
    explicit XmlDomNamedNodeMap(XmlDomNode element) : m_element(std::move(element)) {}

    XmlDomNode m_element;
};
