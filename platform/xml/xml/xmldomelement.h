// An element node, with what a document builder does to elements.
#pragma once

#include "xml/xmldomnode.h"

class XmlDomElement : public XmlDomNode {
public:
    XmlDomElement() = default;
    // The node when it is an element; an invalid element otherwise.
    explicit XmlDomElement(const XmlDomNode& node);

    XmlDomNode AsNode() const { return *this; }
    // Adds or replaces an attribute. A prefixed name binds to the prefix's
    // namespace where one is in scope ("xml:space" always is).
    void SetAttribute(const CXString& name, const CXString& value);
    XmlDomNode AppendChild(const XmlDomNode& child) { return XmlDomNode::AppendChild(child); }
    XmlDomElement AppendChild(const XmlDomElement& child);
};
