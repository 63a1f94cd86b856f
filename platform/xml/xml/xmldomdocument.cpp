/*
 * Wraps a whole libxml2 document as a node and makes new elements and text nodes for it. Both
 * creating methods require a document, build the node with libxml2 and hand it to Adopt, so that a
 * node never appended is still freed with the document.
 */
#include "xml/xmldomdocument.h"

#include <libxml/tree.h>

#include <string>

#include "toolbelt/exceptions.h"
#include "toolbelt/throwexception.h"
#include "xml/xmldocumentdata.h"

namespace {

const char* const kXmlDomDocumentSource = "xml/xmldomdocument";

}  // namespace

// libxml2 lays out the first fields of xmlDoc like those of xmlNode, which is what makes the cast
// workable. A null m_node marks a wrapper without a document.
XmlDomDocument::XmlDomDocument(std::shared_ptr<XmlDocumentData> document)
    : XmlDomNode(document, document ? reinterpret_cast<xmlNode*>(document->m_document) : nullptr)
{
}

XmlDomElement XmlDomDocument::GetDocumentElement() const
{
    if (m_node == nullptr) {
        return XmlDomElement();
    }
    // xmlDocGetRootElement passes over comments and processing instructions that come before the
    // root.
    return XmlDomElement(XmlDomNode(m_document, xmlDocGetRootElement(m_document->m_document)));
}

XmlDomElement XmlDomDocument::CreateElement(const CXString& name) const
{
    const char* const method = "XmlDomDocument::CreateElement";
    if (m_node == nullptr) {
        ThrowTavikException<ExceptionInvalidArgument>(kXmlDomDocumentSource, __LINE__, method, "no document");
    }
    const std::string utf8 = name.ToUtf8();
    const auto* chars = reinterpret_cast<const xmlChar*>(utf8.c_str());
    // xmlValidateName lets a colon through, so "a:b" needs the separate test; the element is made
    // without a namespace to bind a prefix to. A name such as "1a" fails the validation itself.
    if (utf8.find(':') != std::string::npos || xmlValidateName(chars, 0) != 0) {
        ThrowTavikException<ExceptionInvalidArgument>(kXmlDomDocumentSource, __LINE__, method,
                                                      "\"%s\" is no element name", name);
    }
    xmlNode* element = xmlNewDocNode(m_document->m_document, nullptr, chars, nullptr);
    if (element == nullptr) {
        ThrowTavikException<ExceptionOutOfMemory>(kXmlDomDocumentSource, __LINE__, method);
    }
    m_document->Adopt(element);
    return XmlDomElement(XmlDomNode(m_document, element));
}

XmlDomNode XmlDomDocument::CreateTextNode(const CXString& text) const
{
    const char* const method = "XmlDomDocument::CreateTextNode";
    if (m_node == nullptr) {
        ThrowTavikException<ExceptionInvalidArgument>(kXmlDomDocumentSource, __LINE__, method, "no document");
    }
    const std::string utf8 = text.ToUtf8();
    // The text is stored literally: an ampersand stays a character and does not start an entity
    // reference.
    xmlNode* node = xmlNewDocTextLen(m_document->m_document, reinterpret_cast<const xmlChar*>(utf8.data()),
                                     static_cast<int>(utf8.size()));
    if (node == nullptr) {
        ThrowTavikException<ExceptionOutOfMemory>(kXmlDomDocumentSource, __LINE__, method);
    }
    m_document->Adopt(node);
    return XmlDomNode(m_document, node);
}
