#include "xml/xmldomnode.h"

#include <libxml/tree.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "toolbelt/throwexception.h"
#include "xml/microsoftxmlparser.h"

namespace {

const char* const kXmlDomNodeSource = "xml/xmldomnode";

CXString NodeText(const xmlChar* text)
{
    return text != nullptr ? CXString::FromUtf8(reinterpret_cast<const char*>(text)) : CXString();
}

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
            if (const xmlNode* found = FindBelow(child, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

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

}  // namespace

bool XmlDomNode::IsElement() const
{
    return m_node != nullptr && m_node->type == XML_ELEMENT_NODE;
}

CXString XmlDomNode::GetNodeName() const
{
    return IsElement() ? NodeText(m_node->name) : CXString();
}

XmlDomNode XmlDomNode::GetDocumentElement() const
{
    if (m_node == nullptr || m_node->type != XML_DOCUMENT_NODE) {
        return XmlDomNode();
    }
    return XmlDomNode(m_document, xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(m_node)));
}

std::vector<XmlDomNode> XmlDomNode::GetChildNodes() const
{
    std::vector<XmlDomNode> children;
    if (m_node == nullptr) {
        return children;
    }
    for (xmlNode* child = m_node->children; child != nullptr; child = child->next) {
        if (child->type == XML_TEXT_NODE && xmlIsBlankNode(child)) {
            continue;
        }
        children.push_back(XmlDomNode(m_document, child));
    }
    return children;
}

XmlDomNode XmlDomNode::FindNamedChildElementNode(const CXString& name) const
{
    if (m_node == nullptr) {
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
    if (m_node == nullptr) {
        return XmlDomNode();
    }
    return XmlDomNode(m_document, const_cast<xmlNode*>(FindBelow(m_node, name.ToUtf8())));
}

CXString XmlDomNode::GetTextValue() const
{
    if (m_node == nullptr) {
        return CXString();
    }
    if (m_node->type == XML_TEXT_NODE || m_node->type == XML_CDATA_SECTION_NODE) {
        return NodeText(m_node->content);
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
    errno = 0;
    const long long value = std::strtoll(digits.c_str(), &end, 10);
    if (digits.empty() || end == nullptr || *end != '\0' || errno != 0 || value < INT32_MIN || value > INT32_MAX) {
        ThrowTavikException<ExceptionXmlParseFailure>(kXmlDomNodeSource, __LINE__, "XmlDomNode::GetLongValue",
                                                      "\"%s\" is not a number", text);
    }
    return static_cast<std::int32_t>(value);
}

CXString XmlDomNode::GetAttribute(const CXString& name) const
{
    if (!IsElement()) {
        return CXString();
    }
    xmlChar* value = xmlGetProp(m_node, reinterpret_cast<const xmlChar*>(name.ToUtf8().c_str()));
    const CXString text = NodeText(value);
    xmlFree(value);
    return text;
}
