// One node of a parsed document. A node keeps its document alive, so it
// stays valid after the parser that made it is gone. A null node (found
// nothing) answers every question with nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "toolbelt/cxstring.h"

struct _xmlDoc;
struct _xmlNode;

class XmlDomNode {
public:
    XmlDomNode() = default;

    bool IsNull() const { return m_node == nullptr; }
    bool IsElement() const;
    // The element's name without its prefix; empty for other nodes.
    CXString GetNodeName() const;

    // The document element of a document node; a null node otherwise.
    XmlDomNode GetDocumentElement() const;
    // Child nodes in document order (elements, text and others; text that is
    // only whitespace is not kept).
    std::vector<XmlDomNode> GetChildNodes() const;
    // The first child element of that name, or a null node.
    XmlDomNode FindNamedChildElementNode(const CXString& name) const;
    // The first element of that name at any depth below this node, in
    // document order, or a null node.
    XmlDomNode FindNamedChildElementNodeRecursive(const CXString& name) const;

    // The text and CDATA below this node, in document order. Entity
    // references are not expanded.
    CXString GetTextValue() const;
    // The text read as a decimal number; ExceptionXmlParseFailure when it is none.
    std::int32_t GetLongValue() const;
    // The attribute's value; empty when the element has no such attribute.
    CXString GetAttribute(const CXString& name) const;

private:
    friend class MicrosoftXmlParser;
    XmlDomNode(std::shared_ptr<_xmlDoc> document, _xmlNode* node) : m_document(std::move(document)), m_node(node) {}

    std::shared_ptr<_xmlDoc> m_document;
    _xmlNode* m_node = nullptr;
};
