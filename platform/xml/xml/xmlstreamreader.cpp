#include "xml/xmlstreamreader.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <mutex>

namespace {

// As the DOM parser: no DTD loading, no entity substitution, no network,
// the parser's own limits kept (no XML_PARSE_HUGE), no printed errors.
constexpr int kStreamReaderOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

void InitialiseLibxml2ForStreams()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

CXString StreamText(const xmlChar* text)
{
    return text != nullptr ? CXString::FromUtf8(reinterpret_cast<const char*>(text)) : CXString();
}

bool IsBlankStreamText(const xmlChar* text)
{
    if (text == nullptr) {
        return true;
    }
    for (const xmlChar* c = text; *c != 0; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n') {
            return false;
        }
    }
    return true;
}

// The line on which the document type declaration starts (its node has none).
int DocumentTypeStreamLine(const std::string& bytes)
{
    const std::size_t at = bytes.find("<!DOCTYPE");
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + (at == std::string::npos ? 0 : at), '\n'));
}

}  // namespace

struct XmlStreamReader::State {
    xmlTextReaderPtr reader = nullptr;
    // The first error the parser reported.
    bool hasError = false;
    int errorLine = 0;
    std::string errorMessage;

    ~State()
    {
        if (reader != nullptr) {
            xmlFreeTextReader(reader);
        }
    }

    static void OnError(void* context, const xmlError* error)
    {
        auto* state = static_cast<State*>(context);
        if (state->hasError || error == nullptr || error->level < XML_ERR_ERROR) {
            return;
        }
        state->hasError = true;
        state->errorLine = error->line;
        state->errorMessage = error->message != nullptr ? error->message : "";
        while (!state->errorMessage.empty() &&
               (state->errorMessage.back() == '\n' || state->errorMessage.back() == ' ')) {
            state->errorMessage.pop_back();
        }
    }
};

XmlStreamReader::XmlStreamReader() = default;

XmlStreamReader::~XmlStreamReader() = default;

void XmlStreamReader::Fail(int line, const CXString& reason)
{
    m_status = -1;
    m_errorLine = line;
    m_errorReason = reason;
}

bool XmlStreamReader::Open(const CXString& path)
{
    m_path = path;
    m_pState.reset();
    m_status = 0;
    std::ifstream file(path.ToUtf8(), std::ios::binary);
    if (!file) {
        Fail(0, "the file cannot be opened");
        return false;
    }
    // Read in steps, so that a small file costs its own size and not the
    // cap's; one byte past the cap is enough to refuse it.
    constexpr std::size_t kReadStep = 64u * 1024u;
    m_bytes.clear();
    while (file && m_bytes.size() <= kMaxDocumentBytes) {
        const std::size_t had = m_bytes.size();
        const std::size_t step = std::min(kReadStep, kMaxDocumentBytes + 1 - had);
        m_bytes.resize(had + step);
        file.read(m_bytes.data() + had, static_cast<std::streamsize>(step));
        m_bytes.resize(had + static_cast<std::size_t>(file.gcount()));
    }
    if (m_bytes.size() > kMaxDocumentBytes) {
        m_bytes.clear();
        Fail(0, CXString::FromUtf8("the file is larger than " + std::to_string(kMaxDocumentBytes) + " bytes"));
        return false;
    }
    InitialiseLibxml2ForStreams();
    auto state = std::make_unique<State>();
    state->reader = xmlReaderForMemory(m_bytes.data(), static_cast<int>(m_bytes.size()), nullptr, nullptr,
                                       kStreamReaderOptions);
    if (state->reader == nullptr) {
        Fail(0, "the reader cannot be made");
        return false;
    }
    xmlTextReaderSetStructuredErrorHandler(
        state->reader, [](void* context, xmlErrorPtr error) { State::OnError(context, error); }, state.get());
    m_pState = std::move(state);
    return true;
}

int XmlStreamReader::Read(XmlNodeType& type)
{
    type = XmlNodeType_None;
    if (m_status != 0) {
        return m_status;
    }
    if (!m_pState) {
        Fail(0, "no file is open");
        return m_status;
    }
    xmlTextReaderPtr reader = m_pState->reader;
    for (;;) {
        const int read = xmlTextReaderRead(reader);
        if (read < 0 || m_pState->hasError) {
            Fail(m_pState->hasError ? m_pState->errorLine : xmlTextReaderGetParserLineNumber(reader),
                 m_pState->hasError ? CXString::FromUtf8(m_pState->errorMessage) : CXString("not well-formed"));
            return m_status;
        }
        if (read == 0) {
            m_status = 1;
            return m_status;
        }
        switch (xmlTextReaderNodeType(reader)) {
            case XML_READER_TYPE_ELEMENT:
                type = XmlNodeType_Element;
                return 0;
            case XML_READER_TYPE_END_ELEMENT:
                type = XmlNodeType_EndElement;
                return 0;
            case XML_READER_TYPE_TEXT:
                if (IsBlankStreamText(xmlTextReaderConstValue(reader))) {
                    continue;
                }
                type = XmlNodeType_Text;
                return 0;
            case XML_READER_TYPE_CDATA:
                type = XmlNodeType_CDATA;
                return 0;
            case XML_READER_TYPE_PROCESSING_INSTRUCTION:
                type = XmlNodeType_ProcessingInstruction;
                return 0;
            case XML_READER_TYPE_COMMENT:
                type = XmlNodeType_Comment;
                return 0;
            case XML_READER_TYPE_DOCUMENT_TYPE:
                Fail(DocumentTypeStreamLine(m_bytes), "a document type declaration is not accepted");
                return m_status;
            case XML_READER_TYPE_ENTITY_REFERENCE:
                Fail(GetLineNumber(), "an entity reference is not accepted");
                return m_status;
            default:
                // White space, and kinds a document without a DTD does not have.
                continue;
        }
    }
}

CXString XmlStreamReader::GetLocalName() const
{
    return m_pState ? StreamText(xmlTextReaderConstLocalName(m_pState->reader)) : CXString();
}

CXString XmlStreamReader::GetPrefix() const
{
    return m_pState ? StreamText(xmlTextReaderConstPrefix(m_pState->reader)) : CXString();
}

CXString XmlStreamReader::GetValue() const
{
    return m_pState ? StreamText(xmlTextReaderConstValue(m_pState->reader)) : CXString();
}

bool XmlStreamReader::IsEmptyElement() const
{
    return m_pState && xmlTextReaderIsEmptyElement(m_pState->reader) == 1;
}

int XmlStreamReader::SkipNamespaceDeclarations(int moved)
{
    while (moved == 1 && xmlTextReaderIsNamespaceDecl(m_pState->reader) == 1) {
        moved = xmlTextReaderMoveToNextAttribute(m_pState->reader);
    }
    return moved == 1 ? 0 : 1;
}

int XmlStreamReader::MoveToFirstAttribute()
{
    if (!m_pState) {
        return 1;
    }
    return SkipNamespaceDeclarations(xmlTextReaderMoveToFirstAttribute(m_pState->reader));
}

int XmlStreamReader::MoveToNextAttribute()
{
    if (!m_pState) {
        return 1;
    }
    return SkipNamespaceDeclarations(xmlTextReaderMoveToNextAttribute(m_pState->reader));
}

int XmlStreamReader::GetLineNumber() const
{
    if (!m_pState) {
        return 0;
    }
    // The parser reads ahead of the reader: the node knows its own line.
    xmlNodePtr node = xmlTextReaderCurrentNode(m_pState->reader);
    const long line = node != nullptr ? xmlGetLineNo(node) : -1;
    return line > 0 ? static_cast<int>(line) : xmlTextReaderGetParserLineNumber(m_pState->reader);
}
