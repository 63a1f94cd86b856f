#include "xml/xmlstreamreader.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <deque>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// As the DOM parser: no DTD loading, no entity substitution, no network,
// the parser's own limits kept (no XML_PARSE_HUGE), no printed errors.
constexpr int kStreamReaderOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The parser is made with the first bytes, which tell the encoding, and then
// fed the file piece by piece; the end is told with two empty pieces, the
// second one closing the document.
constexpr std::size_t kStreamFirstBytes = 4;
constexpr std::size_t kStreamPieceBytes = 512;

constexpr std::size_t kNoStreamPosition = static_cast<std::size_t>(-1);
constexpr int kStreamLastNodeLine = 65535;

void InitialiseLibxml2ForStreams()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

const char* StreamChars(const xmlChar* text)
{
    return reinterpret_cast<const char*>(text);
}

CXString StreamName(const char* name)
{
    return name != nullptr ? CXString::FromUtf8(std::string_view(name)) : CXString();
}

bool IsBlankStreamText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// The line on which the document type declaration starts.
int DocumentTypeStreamLine(const std::string& bytes)
{
    const std::size_t at = bytes.find("<!DOCTYPE");
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + (at == std::string::npos ? 0 : at), '\n'));
}

// A parser's error message without the line break it ends in.
std::string StreamErrorMessage(const xmlError* error)
{
    std::string message = error->message != nullptr ? error->message : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return message;
}

// A document that declares a document type is refused. What the platform's
// own reader reports for one depends on the whole prolog it reads first
// (the declarations may be broken, or refer to each other without end), so
// such a document is handed to that reader (libxml2's text reader, with the
// same options) to learn the comments and processing instructions it gives
// out before it refuses the document, and why and where it refuses it.
struct DocumentTypeRefusal {
    struct PrologNode {
        bool comment;
        std::string name;
        std::string value;
        int line;
    };
    std::vector<PrologNode> nodes;
    int line = 0;
    std::string reason;
};

DocumentTypeRefusal ReplayDocumentTypeRefusal(const std::string& bytes)
{
    DocumentTypeRefusal refusal;
    refusal.line = DocumentTypeStreamLine(bytes);
    refusal.reason = "a document type declaration is not accepted";
    xmlTextReaderPtr reader =
        xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, kStreamReaderOptions);
    if (reader == nullptr) {
        return refusal;
    }
    struct FirstError {
        bool seen = false;
        int line = 0;
        std::string message;
    } first;
    xmlTextReaderSetStructuredErrorHandler(
        reader,
        [](void* context, xmlErrorPtr error) {
            auto* recorded = static_cast<FirstError*>(context);
            if (!recorded->seen && error != nullptr && error->level >= XML_ERR_ERROR) {
                *recorded = FirstError{true, error->line, StreamErrorMessage(error)};
            }
        },
        &first);
    for (;;) {
        const int read = xmlTextReaderRead(reader);
        if (read < 0 || first.seen) {
            refusal.line = first.seen ? first.line : xmlTextReaderGetParserLineNumber(reader);
            refusal.reason = first.seen ? first.message : "not well-formed";
            break;
        }
        const int kind = read == 1 ? xmlTextReaderNodeType(reader) : XML_READER_TYPE_NONE;
        if (kind != XML_READER_TYPE_COMMENT && kind != XML_READER_TYPE_PROCESSING_INSTRUCTION) {
            // The document type itself (or, were the prolog without one, whatever comes).
            break;
        }
        xmlNodePtr node = xmlTextReaderCurrentNode(reader);
        const long line = node != nullptr ? xmlGetLineNo(node) : -1;
        const xmlChar* name = xmlTextReaderConstLocalName(reader);
        const xmlChar* value = xmlTextReaderConstValue(reader);
        refusal.nodes.push_back(DocumentTypeRefusal::PrologNode{
            kind == XML_READER_TYPE_COMMENT, name != nullptr ? StreamChars(name) : "",
            value != nullptr ? StreamChars(value) : "",
            line > 0 ? static_cast<int>(line) : xmlTextReaderGetParserLineNumber(reader)});
    }
    xmlFreeTextReader(reader);
    return refusal;
}

}  // namespace

// The nodes the parser has reported and the reader has not given out yet,
// with what they hold; names are the parser's own strings (its dictionary
// lives as long as the parser), texts and values are kept in one buffer.
//
// The reader asks the parser for more exactly when the platform's own
// streaming reader does, and fails where it fails: one Read is one step of
// that reader, which feeds rounds of pieces while the node it stands on can
// still gain a first child or a next sibling, and completes a text before
// giving it out. Every node gets its element's number and its parent's, so
// these questions are answered from the queue.
struct XmlStreamReader::State {
    enum NodeKind { KIND_ELEMENT, KIND_END_ELEMENT, KIND_TEXT, KIND_CDATA, KIND_PI, KIND_COMMENT, KIND_DOCUMENT_TYPE };

    // An attribute or a namespace declaration of an element.
    struct Entry {
        const char* name;    // a namespace declaration's prefix (null for the default one)
        const char* prefix;  // unused for a namespace declaration
        std::size_t value;   // in `text`
        std::size_t length;
        bool namespaceDeclaration;
    };

    struct Node {
        NodeKind kind;
        const char* name;
        const char* prefix;
        std::size_t value;  // in `text`
        std::size_t length;
        int line;
        bool empty;  // an empty-element tag
        std::size_t firstEntry;
        std::size_t entryCount;
        std::uint64_t element;  // of an element and its end: the element's number
        std::uint64_t parent;   // the enclosing element's number, 0 for the document
        std::size_t end;        // of an element: its end's position, while not known kNoStreamPosition
    };

    struct OpenElement {
        int line;
        bool empty;
        std::uint64_t element;
        std::uint64_t parent;
        std::size_t position;  // in the queue, kNoStreamPosition once dropped
    };

    xmlParserCtxtPtr parser = nullptr;
    const std::string* bytes = nullptr;
    std::size_t fed = 0;
    bool finished = false;      // nothing more is fed
    bool started = false;       // the first Read ran
    bool stopped = false;       // by a document type declaration
    bool elementBegun = false;  // in the round being fed
    std::uint64_t lastElement = 0;

    std::vector<Node> nodes;
    std::vector<Entry> entries;
    std::string text;
    std::size_t current = kNoStreamPosition;  // the node given out last
    std::size_t entry = kNoStreamPosition;    // the attribute stood on, within the current node's
    // The last node is a text or CDATA node that further characters join.
    bool textOpen = false;
    std::vector<OpenElement> open;
    // The "xml:id" values seen, which must differ.
    std::unordered_set<std::string> ids;
    // Seen in the prolog: the document is refused as the platform's reader refuses it.
    bool documentTypeSeen = false;
    std::string refusalReason;
    std::deque<std::string> intern;  // names that are not the parser's

    // The first error: the parser's, or one of the rules of the tree the
    // platform's reader builds (unique "xml:id" names, the size of a text,
    // the depth of elements).
    bool hasError = false;
    int errorLine = 0;
    std::string errorMessage;

    ~State()
    {
        if (parser != nullptr) {
            xmlFreeParserCtxt(parser);
        }
    }

    int ParserLine() const { return parser != nullptr && parser->input != nullptr ? parser->input->line : 0; }
    // A node's line as the parser's tree keeps it: in 16 bits, so that a
    // line past the last one it can hold counts as that one.
    int NodeLine() const { return std::min(ParserLine(), kStreamLastNodeLine); }
    bool IsParserDone() const { return parser->instate == XML_PARSER_EOF; }
    std::uint64_t InnermostOpen() const { return open.empty() ? 0 : open.back().element; }

    void RecordError(int line, std::string message)
    {
        if (hasError) {
            return;
        }
        hasError = true;
        errorLine = line;
        errorMessage = std::move(message);
    }

    // Puts in place of everything parsed what the platform's reader gives
    // out for a document with a document type, ending in its refusal.
    void ReplaceByDocumentTypeRefusal()
    {
        const DocumentTypeRefusal refusal = ReplayDocumentTypeRefusal(*bytes);
        nodes.clear();
        entries.clear();
        text.clear();
        textOpen = false;
        hasError = false;
        for (const DocumentTypeRefusal::PrologNode& prolog : refusal.nodes) {
            if (prolog.comment) {
                AddNode(KIND_COMMENT, nullptr, nullptr, prolog.line);
            } else {
                AddNode(KIND_PI, intern.emplace_back(prolog.name).c_str(), nullptr, prolog.line);
            }
            text.append(prolog.value);
            nodes.back().length = prolog.value.size();
        }
        AddNode(KIND_DOCUMENT_TYPE, nullptr, nullptr, refusal.line);
        refusalReason = refusal.reason;
        finished = true;
    }

    // Feeds the parser one round: pieces until an element has begun in
    // them, or the last piece; the two empty pieces that end the file go in
    // one round. False when everything was fed. After an error or a
    // document type declaration nothing more is fed.
    bool FeedRound()
    {
        if (finished) {
            return false;
        }
        elementBegun = false;
        const std::size_t size = bytes->size();
        bool refused = false;
        for (;;) {
            const char* at = bytes->data() + fed;
            if (fed + kStreamPieceBytes <= size) {
                refused = xmlParseChunk(parser, at, static_cast<int>(kStreamPieceBytes), 0) != 0;
                fed += kStreamPieceBytes;
                if (refused || parser->wellFormed == 0 || hasError || elementBegun || IsParserDone()) {
                    break;
                }
                continue;
            }
            if (fed < size) {
                refused = xmlParseChunk(parser, at, static_cast<int>(size - fed), 0) != 0;
                fed = size;
                break;
            }
            refused = xmlParseChunk(parser, at, 0, 0) != 0;
            refused = xmlParseChunk(parser, at, 0, 1) != 0 || refused;
            finished = true;
            break;
        }
        // The parser's answer counts as well: it also tells of problems
        // reported as warnings or not at all.
        if ((refused || parser->wellFormed == 0) && !stopped) {
            RecordError(ParserLine(), "not well-formed");
        }
        if (hasError || IsParserDone()) {
            finished = true;
        }
        if (finished) {
            CloseText();
        }
        return true;
    }

    // ---- The shape of the document around a node, as far as it is parsed ----

    bool IsEndOf(std::size_t position, std::uint64_t element) const
    {
        return position < nodes.size() && nodes[position].kind == KIND_END_ELEMENT &&
               nodes[position].element == element;
    }

    // Whether the node has a next sibling already.
    bool HasNextSibling(std::size_t position) const
    {
        const Node& node = nodes[position];
        std::size_t after = position + 1;
        if (node.kind == KIND_ELEMENT && !node.empty) {
            if (node.end == kNoStreamPosition) {
                return false;
            }
            after = node.end + 1;
        }
        return after < nodes.size() && (node.parent == 0 || !IsEndOf(after, node.parent));
    }

    // Whether the node may still gain content the platform's reader waits
    // for before moving on: no child yet, or one text and nothing after it.
    bool MayGainChildren(std::size_t position) const
    {
        const Node& node = nodes[position];
        if (node.kind != KIND_ELEMENT || node.empty) {
            return true;
        }
        const std::size_t first = position + 1;
        if (first == nodes.size() || IsEndOf(first, node.element)) {
            return true;
        }
        return nodes[first].kind == KIND_TEXT && (first + 1 == nodes.size() || IsEndOf(first + 1, node.element));
    }

    // Whether the parser stands outside every element, in the node itself
    // or in its parent.
    bool ParserIsBeside(std::size_t position) const
    {
        const Node& node = nodes[position];
        const std::uint64_t innermost = InnermostOpen();
        return innermost == 0 || innermost == node.parent ||
               (node.kind == KIND_ELEMENT && innermost == node.element);
    }

    // Feeds rounds while what follows the node is not known, as the
    // platform's reader does before it moves on from a node.
    void FeedWhileUnknownAfter(std::size_t position)
    {
        const std::size_t depth = open.size();
        while (!HasNextSibling(position) && open.size() == depth && MayGainChildren(position) &&
               ParserIsBeside(position) && !IsParserDone()) {
            if (!FeedRound()) {
                return;
            }
        }
    }

    // Drops the nodes before the current one, keeping the buffers.
    void DropGivenOut()
    {
        const std::size_t from = current;
        if (from == kNoStreamPosition || from == 0) {
            return;
        }
        const std::size_t textFrom = nodes[from].value;
        const std::size_t entryFrom = nodes[from].firstEntry;
        nodes.erase(nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(from));
        entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(entryFrom));
        text.erase(0, textFrom);
        for (Node& node : nodes) {
            node.value -= textFrom;
            node.firstEntry -= entryFrom;
            if (node.end != kNoStreamPosition) {
                node.end -= from;
            }
        }
        for (Entry& kept : entries) {
            kept.value -= textFrom;
        }
        for (OpenElement& element : open) {
            const bool dropped = element.position == kNoStreamPosition || element.position < from;
            element.position = dropped ? kNoStreamPosition : element.position - from;
        }
        current = 0;
    }

    // ---- What the parser reports ----

    void CloseText() { textOpen = false; }

    Node& AddNode(NodeKind kind, const char* name, const char* prefix, int line)
    {
        CloseText();
        nodes.push_back(Node{kind, name, prefix, text.size(), 0, line, false, entries.size(), 0, 0, InnermostOpen(),
                             kNoStreamPosition});
        return nodes.back();
    }

    void AddText(NodeKind kind, const xmlChar* chars, int length, int line)
    {
        if (textOpen && nodes.back().kind == kind) {
            // The tree refuses a text that grows past its limit.
            if (kind == KIND_TEXT && nodes.back().length + static_cast<std::size_t>(length) > XML_MAX_TEXT_LENGTH) {
                RecordError(ParserLine(), "xmlSAX2Characters: huge text node");
                xmlStopParser(parser);
                return;
            }
        } else {
            AddNode(kind, nullptr, nullptr, line);
            textOpen = true;
        }
        text.append(StreamChars(chars), static_cast<std::size_t>(length));
        nodes.back().length += static_cast<std::size_t>(length);
    }

    // An attribute's value as the parser gives it, where an ampersand stands
    // as "&#38;" for the tree to read again.
    void AppendAttributeValue(std::string_view value)
    {
        for (std::size_t at; (at = value.find("&#38;")) != std::string_view::npos;) {
            text.append(value.substr(0, at));
            text.push_back('&');
            value.remove_prefix(at + 5);
        }
        text.append(value);
    }

    // The tree's rules for "xml:id", over the value as the parser gives it:
    // a name without a colon, and one element each.
    void CheckXmlId(const std::string& value)
    {
        if (xmlValidateNCName(reinterpret_cast<const xmlChar*>(value.c_str()), 1) != 0) {
            RecordError(ParserLine(), "xml:id : attribute value " + value + " is not an NCName");
        }
        if (!ids.insert(value).second) {
            RecordError(ParserLine(), "ID " + value + " already defined");
        }
    }

    static State& Of(void* context) { return *static_cast<State*>(context); }

    static void OnStartElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*,
                               int namespaceCount, const xmlChar** namespaces, int attributeCount, int,
                               const xmlChar** attributes)
    {
        State& state = Of(context);
        state.elementBegun = true;
        // The tree takes elements no deeper than the parser's limit.
        if (state.open.size() > xmlParserMaxDepth) {
            state.RecordError(state.ParserLine(), "Excessive depth in document: " + std::to_string(xmlParserMaxDepth) +
                                                      " use XML_PARSE_HUGE option");
            xmlStopParser(state.parser);
            return;
        }
        const xmlChar* cur = state.parser->input != nullptr ? state.parser->input->cur : nullptr;
        const bool empty = cur != nullptr && cur[0] == '/' && cur[1] == '>';
        Node& node = state.AddNode(KIND_ELEMENT, StreamChars(localName), StreamChars(prefix), state.NodeLine());
        node.empty = empty;
        node.element = ++state.lastElement;
        for (int i = 0; i < namespaceCount; ++i) {
            const xmlChar* uri = namespaces[2 * i + 1];
            const std::size_t value = state.text.size();
            if (uri != nullptr) {
                state.text.append(StreamChars(uri));
            }
            state.entries.push_back(
                Entry{StreamChars(namespaces[2 * i]), nullptr, value, state.text.size() - value, true});
        }
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar** attribute = attributes + 5 * i;
            const std::string_view raw(StreamChars(attribute[3]),
                                       static_cast<std::size_t>(attribute[4] - attribute[3]));
            const std::size_t value = state.text.size();
            state.AppendAttributeValue(raw);
            state.entries.push_back(
                Entry{StreamChars(attribute[0]), StreamChars(attribute[1]), value, state.text.size() - value, false});
            if (attribute[1] != nullptr && std::strcmp(StreamChars(attribute[1]), "xml") == 0 &&
                std::strcmp(StreamChars(attribute[0]), "id") == 0) {
                state.CheckXmlId(std::string(raw));
            }
        }
        Node& added = state.nodes.back();
        added.entryCount = state.entries.size() - added.firstEntry;
        state.open.push_back(OpenElement{added.line, empty, added.element, added.parent, state.nodes.size() - 1});
    }

    static void OnEndElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*)
    {
        State& state = Of(context);
        state.CloseText();
        if (state.open.empty()) {
            return;
        }
        const OpenElement element = state.open.back();
        state.open.pop_back();
        // An empty-element tag has no end of its own.
        if (element.empty) {
            return;
        }
        if (element.position != kNoStreamPosition) {
            state.nodes[element.position].end = state.nodes.size();
        }
        Node& end = state.AddNode(KIND_END_ELEMENT, StreamChars(localName), StreamChars(prefix), element.line);
        end.element = element.element;
        end.parent = element.parent;
    }

    static void OnCharacters(void* context, const xmlChar* chars, int length)
    {
        State& state = Of(context);
        state.AddText(KIND_TEXT, chars, length, state.NodeLine());
    }

    // CDATA keeps no line of its own: it is given its element's.
    static void OnCData(void* context, const xmlChar* chars, int length)
    {
        State& state = Of(context);
        state.AddText(KIND_CDATA, chars, length, state.open.empty() ? state.NodeLine() : state.open.back().line);
    }

    static void OnComment(void* context, const xmlChar* value)
    {
        State& state = Of(context);
        state.AddNode(KIND_COMMENT, nullptr, nullptr, state.NodeLine());
        if (value != nullptr) {
            state.text.append(StreamChars(value));
        }
        state.nodes.back().length = state.text.size() - state.nodes.back().value;
    }

    static void OnProcessingInstruction(void* context, const xmlChar* target, const xmlChar* data)
    {
        State& state = Of(context);
        state.AddNode(KIND_PI, StreamChars(target), nullptr, state.NodeLine());
        if (data != nullptr) {
            state.text.append(StreamChars(data));
        }
        state.nodes.back().length = state.text.size() - state.nodes.back().value;
    }

    // A document type declaration ends the parse before its content is read:
    // the document is refused.
    static void OnDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        State& state = Of(context);
        state.documentTypeSeen = true;
        state.stopped = true;
        xmlStopParser(state.parser);
    }

    static void OnError(void* context, xmlErrorPtr error)
    {
        if (error == nullptr || error->level < XML_ERR_ERROR) {
            return;
        }
        Of(context).RecordError(error->line, StreamErrorMessage(error));
    }
};

XmlStreamReader::XmlStreamReader() = default;

XmlStreamReader::~XmlStreamReader() = default;

void XmlStreamReader::Fail(int line, const CXString& reason)
{
    m_status = -1;
    m_errorLine = line;
    m_errorReason = reason;
    if (m_pState) {
        m_pState->current = kNoStreamPosition;
        m_pState->entry = kNoStreamPosition;
    }
    NoteLocalName();
}

bool XmlStreamReader::Open(const CXString& path)
{
    m_path = path;
    m_pState.reset();
    m_status = 0;
    NoteLocalName();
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
    state->bytes = &m_bytes;
    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof(handler));
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = &State::OnStartElement;
    handler.endElementNs = &State::OnEndElement;
    // White space goes the way of other characters: the parser then never
    // guesses which of it is ignorable.
    handler.characters = &State::OnCharacters;
    handler.ignorableWhitespace = &State::OnCharacters;
    handler.cdataBlock = &State::OnCData;
    handler.comment = &State::OnComment;
    handler.processingInstruction = &State::OnProcessingInstruction;
    handler.internalSubset = &State::OnDocumentType;
    handler.serror = &State::OnError;
    const std::size_t first = m_bytes.size() >= kStreamFirstBytes ? kStreamFirstBytes : 0;
    state->parser = xmlCreatePushParserCtxt(&handler, state.get(), m_bytes.data(), static_cast<int>(first), nullptr);
    if (state->parser == nullptr) {
        Fail(0, "the reader cannot be made");
        return false;
    }
    xmlCtxtUseOptions(state->parser, kStreamReaderOptions);
    state->fed = first;
    m_pState = std::move(state);
    return true;
}

int XmlStreamReader::Read(XmlNodeType& type)
{
    const int status = ReadNode(type);
    NoteLocalName();
    return status;
}

int XmlStreamReader::ReadNode(XmlNodeType& type)
{
    type = XmlNodeType_None;
    if (m_status != 0) {
        return m_status;
    }
    if (!m_pState) {
        Fail(0, "no file is open");
        return m_status;
    }
    State& state = *m_pState;
    state.entry = kNoStreamPosition;
    // Nothing is given out before the parser stands inside the document
    // element, or has read the whole file: an error before comes first.
    std::size_t position = 0;
    if (!state.started) {
        state.started = true;
        while (state.open.empty() && state.FeedRound()) {
        }
        if (state.documentTypeSeen) {
            state.ReplaceByDocumentTypeRefusal();
        }
    } else {
        position = state.current + 1;
    }
    for (;;) {
        if (state.hasError) {
            Fail(state.errorLine, CXString::FromUtf8(state.errorMessage));
            return m_status;
        }
        if (position != 0) {
            state.FeedWhileUnknownAfter(state.current);
            // What was given out before the node stood on is not needed again.
            if (state.current + 1 == state.nodes.size() || state.current >= 1024) {
                state.DropGivenOut();
                position = state.current + 1;
            }
        }
        while (position == state.nodes.size() && state.FeedRound()) {
        }
        // A text is given out whole.
        while (state.textOpen && position + 1 == state.nodes.size() && state.FeedRound()) {
        }
        if (state.hasError) {
            Fail(state.errorLine, CXString::FromUtf8(state.errorMessage));
            return m_status;
        }
        if (position == state.nodes.size()) {
            m_status = 1;
            state.current = kNoStreamPosition;
            return m_status;
        }
        state.current = position;
        const State::Node& node = state.nodes[position];
        switch (node.kind) {
            case State::KIND_ELEMENT:
                type = XmlNodeType_Element;
                return 0;
            case State::KIND_END_ELEMENT:
                type = XmlNodeType_EndElement;
                return 0;
            case State::KIND_TEXT:
                if (IsBlankStreamText(std::string_view(state.text).substr(node.value, node.length))) {
                    position = state.current + 1;
                    continue;
                }
                type = XmlNodeType_Text;
                return 0;
            case State::KIND_CDATA:
                type = XmlNodeType_CDATA;
                return 0;
            case State::KIND_PI:
                type = XmlNodeType_ProcessingInstruction;
                return 0;
            case State::KIND_COMMENT:
                type = XmlNodeType_Comment;
                return 0;
            case State::KIND_DOCUMENT_TYPE:
                Fail(node.line, CXString::FromUtf8(state.refusalReason));
                return m_status;
        }
    }
}

const char* XmlStreamReader::LocalNameChars() const
{
    if (!m_pState || m_pState->current == kNoStreamPosition) {
        return "";
    }
    const State& state = *m_pState;
    const State::Node& node = state.nodes[state.current];
    const char* name = node.name;
    if (state.entry != kNoStreamPosition) {
        const State::Entry& entry = state.entries[node.firstEntry + state.entry];
        name = entry.namespaceDeclaration && entry.name == nullptr ? "xmlns" : entry.name;
    } else if (node.kind == State::KIND_TEXT) {
        name = "#text";
    } else if (node.kind == State::KIND_CDATA) {
        name = "#cdata-section";
    } else if (node.kind == State::KIND_COMMENT) {
        name = "#comment";
    }
    return name != nullptr ? name : "";
}

CXString XmlStreamReader::GetLocalName() const
{
    return StreamName(m_localName);
}

CXString XmlStreamReader::GetPrefix() const
{
    if (!m_pState || m_pState->current == kNoStreamPosition) {
        return CXString();
    }
    const State& state = *m_pState;
    const State::Node& node = state.nodes[state.current];
    if (state.entry != kNoStreamPosition) {
        const State::Entry& entry = state.entries[node.firstEntry + state.entry];
        if (entry.namespaceDeclaration) {
            return entry.name != nullptr ? CXString("xmlns") : CXString();
        }
        return StreamName(entry.prefix);
    }
    return node.kind == State::KIND_ELEMENT || node.kind == State::KIND_END_ELEMENT ? StreamName(node.prefix)
                                                                                     : CXString();
}

CXString XmlStreamReader::GetValue() const
{
    if (!m_pState || m_pState->current == kNoStreamPosition) {
        return CXString();
    }
    const State& state = *m_pState;
    const State::Node& node = state.nodes[state.current];
    std::size_t value = node.value;
    std::size_t length = node.length;
    if (state.entry != kNoStreamPosition) {
        const State::Entry& entry = state.entries[node.firstEntry + state.entry];
        value = entry.value;
        length = entry.length;
    } else if (node.kind == State::KIND_ELEMENT || node.kind == State::KIND_END_ELEMENT) {
        return CXString();
    }
    return CXString::FromUtf8(std::string_view(state.text).substr(value, length));
}

bool XmlStreamReader::IsEmptyElement() const
{
    if (!m_pState || m_pState->current == kNoStreamPosition || m_pState->entry != kNoStreamPosition) {
        return false;
    }
    const State::Node& node = m_pState->nodes[m_pState->current];
    return node.kind == State::KIND_ELEMENT && node.empty;
}

int XmlStreamReader::SkipNamespaceDeclarations(std::size_t position)
{
    State& state = *m_pState;
    const State::Node& node = state.nodes[state.current];
    state.entry = position;
    while (state.entries[node.firstEntry + state.entry].namespaceDeclaration) {
        if (state.entry + 1 == node.entryCount) {
            return 1;
        }
        ++state.entry;
    }
    return 0;
}

int XmlStreamReader::MoveToFirstAttribute()
{
    const int status = StepToFirstAttribute();
    NoteLocalName();
    return status;
}

int XmlStreamReader::MoveToNextAttribute()
{
    const int status = StepToNextAttribute();
    NoteLocalName();
    return status;
}

int XmlStreamReader::StepToFirstAttribute()
{
    if (!m_pState || m_pState->current == kNoStreamPosition) {
        return 1;
    }
    const State::Node& node = m_pState->nodes[m_pState->current];
    if (node.kind != State::KIND_ELEMENT || node.entryCount == 0) {
        return 1;
    }
    return SkipNamespaceDeclarations(0);
}

int XmlStreamReader::StepToNextAttribute()
{
    if (!m_pState || m_pState->current == kNoStreamPosition) {
        return 1;
    }
    if (m_pState->entry == kNoStreamPosition) {
        return StepToFirstAttribute();
    }
    const State::Node& node = m_pState->nodes[m_pState->current];
    if (m_pState->entry + 1 >= node.entryCount) {
        return 1;
    }
    return SkipNamespaceDeclarations(m_pState->entry + 1);
}

int XmlStreamReader::GetLineNumber() const
{
    if (!m_pState) {
        return 0;
    }
    if (m_pState->current == kNoStreamPosition) {
        return m_pState->ParserLine();
    }
    return m_pState->nodes[m_pState->current].line;
}
