// A whole document: its document element and the making of new nodes.
// The new nodes belong to the document but hang in no tree until they are
// appended somewhere; those never appended are freed with the document.
#pragma once

#include "xml/xmldomelement.h"
#include "xml/xmldomnode.h"

class XmlDomDocument : public XmlDomNode {
public:
    XmlDomDocument() = default;

    // The root element, or an invalid element when there is none.
    XmlDomElement GetDocumentElement() const;
    // A name that is no XML name throws ExceptionInvalidArgument.
    XmlDomElement CreateElement(const CXString& name) const;
    XmlDomNode CreateTextNode(const CXString& text) const;

private:
    friend class MicrosoftXmlParser;
    explicit XmlDomDocument(std::shared_ptr<XmlDocumentData> document);
};
