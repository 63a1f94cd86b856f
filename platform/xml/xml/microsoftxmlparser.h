// The platform's DOM parser as the utility library wraps it, on libxml2.
// Documents are parsed from memory with no DTD loading or validation, no
// entity expansion and no network access, up to kMaxDocumentBytes. Text
// that is only white space is dropped, except where xml:space is
// "preserve". Serialising writes the declaration and the document type line
// with CR-LF and keeps carriage returns of text as they are, so a document
// laid out with CR-LF keeps its line ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "toolbelt/cxstring.h"
#include "toolbelt/tavikexception.h"
#include "xml/tavikxmlparser.h"
#include "xml/xmldomdocument.h"

TAVIK_DECLARE_EXCEPTION(ExceptionXmlParseFailure, TavikException)

class MicrosoftXmlParser : public TavikXmlParser {
public:
    // Larger documents are refused.
    static constexpr std::size_t kMaxDocumentBytes = 32u * 1024u * 1024u;

    // The DTD path (or the document's name) only appears in error messages:
    // no DTD is ever read, and validate is not acted on.
    MicrosoftXmlParser(const CXString& dtdPath, bool validate);
    ~MicrosoftXmlParser() override;

    // From now on a document that has a document type declaration is
    // refused like a malformed one (for outside documents that have no use
    // for one, such as constraint files).
    void RefuseDocumentType() { m_bRefuseDocumentType = true; }

    // Replaces the document by the one in the bytes; a document that is not
    // well-formed, too deep or too large throws ExceptionXmlParseFailure and
    // leaves none. Its message names the line where the parser stopped.
    void parse(const std::uint8_t* bytes, std::size_t count) override;
    // The document; an invalid one before a successful parse.
    XmlDomDocument getDocument() const override;
    // Nothing but the end call when there is no document.
    void convertToXmlStream(XmlOutputCallback& callback) const override;

    // The parse itself, for every DOM of this library: the bytes as one
    // document under the rules above, named in messages by name. encoding
    // overrides what the document declares (null: as declared). Throws
    // ExceptionXmlParseFailure, with the line where the parser stopped in
    // *errorLine when one is given.
    // Once per process, before libxml2 is used.
    static void InitialiseLibxml2();
    static std::shared_ptr<XmlDocumentData> ParseDocument(const std::uint8_t* bytes, std::size_t count,
                                                          const CXString& name, bool refuseDocumentType,
                                                          const char* encoding, int* errorLine = nullptr);

private:
    CXString m_name;
    bool m_bRefuseDocumentType = false;
    std::shared_ptr<XmlDocumentData> m_document;
};
