#include "xml/xmldomelement.h"

#include <libxml/tree.h>

#include <string>

XmlDomElement::XmlDomElement(const XmlDomNode& node) : XmlDomNode(node.IsElement() ? node : XmlDomNode()) {}

void XmlDomElement::SetAttribute(const CXString& name, const CXString& value)
{
    if (!IsElement()) {
        return;
    }
    // xmlSetProp binds a prefixed name to the prefix's namespace in scope
    // ("xml" always is) and stores the value as plain text.
    const std::string utf8Name = name.ToUtf8();
    const std::string utf8Value = value.ToUtf8();
    xmlSetProp(m_node, reinterpret_cast<const xmlChar*>(utf8Name.c_str()),
               reinterpret_cast<const xmlChar*>(utf8Value.c_str()));
}

XmlDomElement XmlDomElement::AppendChild(const XmlDomElement& child)
{
    return XmlDomElement(XmlDomNode::AppendChild(child));
}
