// The platform's DOM parser as the utility library wraps it, on libxml2.
// Outside documents are parsed with no DTD loading, no entity expansion and
// no network access; text that is only whitespace is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "toolbelt/cxstring.h"
#include "toolbelt/tavikexception.h"
#include "xml/xmldomnode.h"

TAVIK_DECLARE_EXCEPTION(ExceptionXmlParseFailure, TavikException)

class MicrosoftXmlParser {
public:
    // The name is the document's name in traces; the flag is the callers'.
    MicrosoftXmlParser(const CXString& documentName, bool flag);

    // Replaces the document by the one in the bytes; a document that is not
    // well-formed throws ExceptionXmlParseFailure and leaves none.
    void parse(const std::uint8_t* bytes, std::size_t count);
    // The document node; a null node before a successful parse.
    XmlDomNode getDocument() const;

private:
    CXString m_name;
    std::shared_ptr<_xmlDoc> m_document;
};
