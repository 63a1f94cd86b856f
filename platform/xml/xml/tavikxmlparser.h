// The parser interface the translators work with: a document parsed from
// memory, handed out for changes and serialised afterwards.
#pragma once

#include <cstddef>
#include <cstdint>

#include "xml/xmldomdocument.h"

class XmlOutputCallback;

class TavikXmlParser {
public:
    virtual ~TavikXmlParser() = default;
    virtual void parse(const std::uint8_t* bytes, std::size_t count) = 0;
    virtual XmlDomDocument getDocument() const = 0;
    // The document as it is now, in pieces to the callback, then its end call.
    virtual void convertToXmlStream(XmlOutputCallback& callback) const = 0;

protected:
    TavikXmlParser() = default;
    TavikXmlParser(const TavikXmlParser&) = default;
    TavikXmlParser& operator=(const TavikXmlParser&) = default;
};
