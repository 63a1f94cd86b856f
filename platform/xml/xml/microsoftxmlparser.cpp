/*
 * Turns bytes into a libxml2 tree held by a shared XmlDocumentData, and writes such a tree out
 * again. ParseDocument does the work in a fixed order: size checks, parsing, refusal of a document
 * type, then removal of blank text. The parse method stores its result in m_document, which
 * getDocument and convertToXmlStream use afterwards, so changes made through a returned document
 * show in the output.
 */
#include "xml/microsoftxmlparser.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <string_view>
#include <mutex>
#include <utility>
#include <vector>

#include "toolbelt/throwexception.h"
#include "xml/xmldocumentdata.h"
#include "xml/xmloutputcallback.h"
#include "xml/xmlstreamwriter.h"

namespace {

const char* const kMicrosoftXmlParserSource = "xml/microsoftxmlparser";

// No DTD is fetched or loaded (XML_PARSE_DTDLOAD and XML_PARSE_NOENT stay
// off), nothing is fetched over the network, errors are not printed, and
// the parser's own limits on depth and sizes stay on (no XML_PARSE_HUGE).
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

void InitialiseLibxml2Once()
{
    // Threads that arrive during the first call wait until the initialisation is complete.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// xmlIsBlankNode also accepts CDATA sections, so the type check is what keeps a blank CDATA
// section in the tree.
bool IsBlankText(const xmlNode* node)
{
    return node->type == XML_TEXT_NODE && xmlIsBlankNode(const_cast<xmlNode*>(node)) != 0;
}

// The element's own xml:space setting: 1 "preserve", 0 "default", -1 none.
int SpaceSetting(const xmlNode* element)
{
    xmlChar* value = xmlGetNsProp(element, reinterpret_cast<const xmlChar*>("space"), XML_XML_NAMESPACE);
    if (value == nullptr) {
        return -1;
    }
    // Every value other than "preserve" counts as 0. The value is a copy that libxml2 allocated,
    // hence the xmlFree.
    const int setting = xmlStrEqual(value, reinterpret_cast<const xmlChar*>("preserve")) != 0 ? 1 : 0;
    xmlFree(value);
    return setting;
}

// Drops the text nodes that are only white space, as a parser that does not
// preserve white space would, except where xml:space asks to keep them.
void DropBlankText(xmlNode* root)
{
    // Each entry pairs an element with the setting in force for its children. A list of pending
    // elements replaces recursion, so deep nesting does not use up the call stack.
    std::vector<std::pair<xmlNode*, bool>> pending{{root, SpaceSetting(root) == 1}};
    while (!pending.empty()) {
        // The pair is copied out, since pop_back and later additions would invalidate a reference
        // into the vector.
        auto [element, preserve] = pending.back();
        pending.pop_back();
        for (xmlNode* child = element->children; child != nullptr;) {
            // Read before the child is freed, as its next pointer is gone afterwards.
            xmlNode* next = child->next;
            if (!preserve && IsBlankText(child)) {
                xmlUnlinkNode(child);
                xmlFreeNode(child);
            } else if (child->type == XML_ELEMENT_NODE) {
                const int setting = SpaceSetting(child);
                // Without a setting of its own a child inherits: under "preserve" it stays true. A
                // child marked "default" gives 0 == 1, false, so blank text is dropped again below
                // it.
                pending.emplace_back(child, setting == -1 ? preserve : setting == 1);
            }
            child = next;
        }
    }
}

// The line on which the document type declaration starts.
int DocumentTypeLine(const std::uint8_t* bytes, std::size_t count)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), count);
    const std::size_t at = text.find("<!DOCTYPE");
    // With one line feed before the declaration the result is 2. If the search finds nothing, as
    // with UTF-16 bytes, the part before is empty and the result is 1.
    const std::string_view before = text.substr(0, at == std::string_view::npos ? 0 : at);
    return 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
}

}  // namespace

MicrosoftXmlParser::MicrosoftXmlParser(const CXString& dtdPath, bool) : m_name(dtdPath) {}

MicrosoftXmlParser::~MicrosoftXmlParser() = default;

void MicrosoftXmlParser::InitialiseLibxml2()
{
    InitialiseLibxml2Once();
}

void MicrosoftXmlParser::parse(const std::uint8_t* bytes, std::size_t count)
{
    // Without this reset, a parse that throws would leave the previous document in place.
    m_document.reset();
    m_document = ParseDocument(bytes, count, m_name, m_bRefuseDocumentType, nullptr);
}

std::shared_ptr<XmlDocumentData> MicrosoftXmlParser::ParseDocument(const std::uint8_t* bytes, std::size_t count,
                                                                   const CXString& name, bool refuseDocumentType,
                                                                   const char* encoding, int* errorLine)
{
    const char* const method = "MicrosoftXmlParser::parse";
    if (errorLine != nullptr) {
        *errorLine = 0;
    }
    if (bytes == nullptr || count == 0) {
        ThrowTavikException<ExceptionXmlParseFailure>(kMicrosoftXmlParserSource, __LINE__, method,
                                                      "%s: no document in %zu bytes", name, count);
    }
    // The limit of 33554432 bytes also keeps count within the range of int for the cast in the
    // xmlReadMemory call.
    if (count > kMaxDocumentBytes) {
        ThrowTavikException<ExceptionXmlParseFailure>(kMicrosoftXmlParserSource, __LINE__, method,
                                                      "%s: a document of %zu bytes is larger than %zu", name, count,
                                                      kMaxDocumentBytes);
    }
    InitialiseLibxml2Once();
    xmlDocPtr document = xmlReadMemory(reinterpret_cast<const char*>(bytes), static_cast<int>(count), nullptr,
                                       encoding, kParseOptions);
    if (document == nullptr || xmlDocGetRootElement(document) == nullptr) {
        // This points to libxml2's own record of the thread's last error, which a later error
        // overwrites, so the message is copied into reason.
        const xmlError* error = xmlGetLastError();
        const CXString reason = CXString::FromUtf8(error != nullptr && error->message != nullptr ? error->message : "");
        if (document != nullptr) {
            xmlFreeDoc(document);
        }
        const int line = error != nullptr ? error->line : 0;
        if (errorLine != nullptr) {
            *errorLine = line;
        }
        ThrowTavikException<ExceptionXmlParseFailure>(kMicrosoftXmlParserSource, __LINE__, method,
                                                      "%s is not well-formed at line %d: %s", name, line, reason);
    }
    // libxml2 records even a declaration without an internal subset as intSubset, so the check
    // works on the finished tree. Nothing owns that tree yet, so it is freed by hand before the
    // throw.
    if (refuseDocumentType && (document->intSubset != nullptr || document->extSubset != nullptr)) {
        xmlFreeDoc(document);
        const int line = DocumentTypeLine(bytes, count);
        if (errorLine != nullptr) {
            *errorLine = line;
        }
        ThrowTavikException<ExceptionXmlParseFailure>(kMicrosoftXmlParserSource, __LINE__, method,
                                                      "%s is not accepted at line %d: a document type declaration",
                                                      name, line);
    }
    // From here data owns the tree and frees it if a later step throws. Blank nodes go before any
    // wrapper exists, so no caller can hold a pointer to one.
    auto data = std::make_shared<XmlDocumentData>(document);
    DropBlankText(xmlDocGetRootElement(document));
    return data;
}

XmlDomDocument MicrosoftXmlParser::getDocument() const
{
    return XmlDomDocument(m_document);
}

void MicrosoftXmlParser::convertToXmlStream(XmlOutputCallback& callback) const
{
    if (m_document == nullptr) {
        callback.DoProcessingAtEndOfXmlOutput();
        return;
    }
    XmlStreamWriter(callback).WriteDocument(*m_document);
}
