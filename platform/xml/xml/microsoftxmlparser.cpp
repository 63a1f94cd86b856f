#include "xml/microsoftxmlparser.h"

#include <libxml/parser.h>

#include <climits>

#include "toolbelt/throwexception.h"

namespace {

const char* const kMicrosoftXmlParserSource = "xml/microsoftxmlparser";

// No DTD is fetched or loaded (XML_PARSE_DTDLOAD and XML_PARSE_NOENT stay
// off), nothing is fetched over the network, errors are not printed.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

}  // namespace

MicrosoftXmlParser::MicrosoftXmlParser(const CXString& documentName, bool) : m_name(documentName) {}

void MicrosoftXmlParser::parse(const std::uint8_t* bytes, std::size_t count)
{
    m_document.reset();
    if (bytes == nullptr || count == 0 || count > static_cast<std::size_t>(INT_MAX)) {
        ThrowTavikException<ExceptionXmlParseFailure>(kMicrosoftXmlParserSource, __LINE__, "MicrosoftXmlParser::parse",
                                                      "%s: no document in %zu bytes", m_name, count);
    }
    xmlDocPtr document = xmlReadMemory(reinterpret_cast<const char*>(bytes), static_cast<int>(count), nullptr,
                                       nullptr, kParseOptions);
    if (document == nullptr || xmlDocGetRootElement(document) == nullptr) {
        const xmlError* error = xmlGetLastError();
        const CXString reason = CXString::FromUtf8(error != nullptr && error->message != nullptr ? error->message : "");
        if (document != nullptr) {
            xmlFreeDoc(document);
        }
        ThrowTavikException<ExceptionXmlParseFailure>(kMicrosoftXmlParserSource, __LINE__, "MicrosoftXmlParser::parse",
                                                      "%s is not well-formed: %s", m_name, reason);
    }
    m_document = std::shared_ptr<_xmlDoc>(document, xmlFreeDoc);
}

XmlDomNode MicrosoftXmlParser::getDocument() const
{
    if (m_document == nullptr) {
        return XmlDomNode();
    }
    return XmlDomNode(m_document, reinterpret_cast<xmlNodePtr>(m_document.get()));
}
