#include <libxml/parser.h>
#include <libxml/tree.h>

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "win/unicodetext.h"
#include "xml/comdom.h"
#include "xml/comdomobjects.h"
#include "xml/microsoftxmlparser.h"
#include "xml/xmloutputcallback.h"
#include "xml/xmlstreamwriter.h"

namespace {

bool DocumentBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool DocumentSameLetters(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        const char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
        const char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
        if (x != y) {
            return false;
        }
    }
    return i == a.size() && b[i] == '\0';
}

// The data of the XML declaration the bytes begin with (what stands between
// "<?xml" and "?>"), read in the encoding their first bytes show.
std::optional<std::u16string> DocumentDeclarationData(const std::uint8_t* bytes, std::size_t count)
{
    const std::size_t limit = count < 512 ? count : 512;
    std::u16string head;
    auto unit = [&](std::size_t at, bool little) {
        return static_cast<char16_t>(little ? bytes[at] | bytes[at + 1] << 8 : bytes[at] << 8 | bytes[at + 1]);
    };
    const bool le = limit >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == '<' && bytes[1] == 0));
    const bool be = limit >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0 && bytes[1] == '<'));
    if (le || be) {
        for (std::size_t at = 0; at + 1 < limit; at += 2) {
            head.push_back(unit(at, le));
        }
        if (!head.empty() && head.front() == u'\uFEFF') {
            head.erase(0, 1);
        }
    } else {
        std::size_t at = limit >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
        for (; at < limit; ++at) {
            head.push_back(bytes[at]);
        }
    }
    if (head.compare(0, 5, u"<?xml") != 0 || head.size() < 6 || !DocumentBlank(head[5])) {
        return std::nullopt;
    }
    const std::size_t end = head.find(u"?>");
    if (end == std::u16string::npos) {
        return std::nullopt;
    }
    return head.substr(5, end - 5);
}

// The document's last parse result.
class DocumentParseError final : public ComObject<IXMLDOMParseError> {
public:
    DocumentParseError(LONG code, std::u16string reason, LONG line)
        : m_code(code), m_reason(std::move(reason)), m_line(line)
    {
    }

    HRESULT get_errorCode(LONG* code) override
    {
        if (code == nullptr) {
            return E_POINTER;
        }
        *code = m_code;
        return S_OK;
    }
    HRESULT get_reason(BSTR* reason) override
    {
        if (reason == nullptr) {
            return E_POINTER;
        }
        *reason = ComDomBstr(m_reason);
        return *reason != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT get_line(LONG* line) override
    {
        if (line == nullptr) {
            return E_POINTER;
        }
        *line = m_line;
        return S_OK;
    }

private:
    ~DocumentParseError() override = default;

    LONG m_code;
    std::u16string m_reason;
    LONG m_line;
};

class DocumentByteSink final : public XmlOutputCallback {
public:
    void ReceiveXmlOutput(const std::uint8_t* bytes, std::uint32_t length) override
    {
        text.append(reinterpret_cast<const char*>(bytes), length);
    }
    std::string text;
};

}  // namespace

// ---- The XML declaration ----

ComDomDeclaration* ComDomDeclaration::Make(const std::u16string& data)
{
    // version, then encoding and standalone where given, each name="value"
    // or name='value', separated by blanks.
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t at = 0;
    for (;;) {
        const std::size_t before = at;
        while (at < data.size() && DocumentBlank(data[at])) {
            ++at;
        }
        if (at == data.size()) {
            break;
        }
        if (at == before && !fields.empty()) {
            return nullptr;
        }
        const std::size_t equals = data.find(u'=', at);
        if (equals == std::u16string::npos || equals + 1 >= data.size()) {
            return nullptr;
        }
        std::u16string name = data.substr(at, equals - at);
        while (!name.empty() && DocumentBlank(name.back())) {
            name.pop_back();
        }
        std::size_t open = equals + 1;
        while (open < data.size() && DocumentBlank(data[open])) {
            ++open;
        }
        if (open >= data.size() || (data[open] != u'"' && data[open] != u'\'')) {
            return nullptr;
        }
        const std::size_t close = data.find(data[open], open + 1);
        if (close == std::u16string::npos) {
            return nullptr;
        }
        fields.emplace_back(Utf16ToUtf8(name), Utf16ToUtf8(data.substr(open + 1, close - open - 1)));
        at = close + 1;
    }
    auto made = new (std::nothrow) ComDomDeclaration();
    if (made == nullptr) {
        return nullptr;
    }
    CComPtr<ComDomDeclaration> holder;
    holder.Attach(made);
    const char* const order[] = {"version", "encoding", "standalone"};
    std::size_t next = 0;
    for (const auto& [name, value] : fields) {
        while (next < 3 && name != order[next]) {
            ++next;
        }
        if (next == 3) {
            return nullptr;
        }
        if (next == 0) {
            if (value.size() < 3 || value.compare(0, 2, "1.") != 0 ||
                value.find_first_not_of("0123456789", 2) != std::string::npos) {
                return nullptr;
            }
            made->m_version = value;
        } else if (next == 1) {
            if (value.empty() || !((value[0] >= 'A' && value[0] <= 'Z') || (value[0] >= 'a' && value[0] <= 'z')) ||
                value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-") !=
                    std::string::npos) {
                return nullptr;
            }
            made->m_encoding = value;
        } else {
            if (value != "yes" && value != "no") {
                return nullptr;
            }
            made->m_standalone = value;
        }
        ++next;
    }
    if (made->m_version.empty()) {
        return nullptr;
    }
    made->m_data = data;
    return holder.Detach();
}

std::string ComDomDeclaration::Line() const
{
    std::string line = "<?xml version=\"" + m_version + "\"";
    if (!m_encoding.empty()) {
        line += " encoding=\"" + m_encoding + "\"";
    }
    if (!m_standalone.empty()) {
        line += " standalone=\"" + m_standalone + "\"";
    }
    return line + "?>";
}

HRESULT ComDomDeclaration::get_nodeName(BSTR* name)
{
    return get_target(name);
}

HRESULT ComDomDeclaration::get_baseName(BSTR* name)
{
    return get_target(name);
}

HRESULT ComDomDeclaration::get_namespaceURI(BSTR* uri)
{
    if (uri == nullptr) {
        return E_POINTER;
    }
    *uri = SysAllocString(u"");
    return *uri != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ComDomDeclaration::get_nodeType(DOMNodeType* type)
{
    if (type == nullptr) {
        return E_POINTER;
    }
    *type = NODE_PROCESSING_INSTRUCTION;
    return S_OK;
}

// The declaration knows no document: it has no parent, siblings or children.
HRESULT ComDomDeclaration::get_parentNode(IXMLDOMNode** parent)
{
    return get_firstChild(parent);
}

HRESULT ComDomDeclaration::get_childNodes(IXMLDOMNodeList** children)
{
    if (children == nullptr) {
        return E_POINTER;
    }
    *children = MakeComDomObjectList({});
    return S_OK;
}

HRESULT ComDomDeclaration::get_firstChild(IXMLDOMNode** child)
{
    if (child == nullptr) {
        return E_POINTER;
    }
    *child = nullptr;
    return S_FALSE;
}

HRESULT ComDomDeclaration::get_nextSibling(IXMLDOMNode** sibling)
{
    return get_firstChild(sibling);
}

HRESULT ComDomDeclaration::get_attributes(IXMLDOMNamedNodeMap** attributes)
{
    if (attributes == nullptr) {
        return E_POINTER;
    }
    *attributes = nullptr;
    return S_FALSE;
}

HRESULT ComDomDeclaration::insertBefore(IXMLDOMNode*, IXMLDOMNode*, IXMLDOMNode** inserted)
{
    return appendChild(nullptr, inserted);
}

HRESULT ComDomDeclaration::replaceChild(IXMLDOMNode*, IXMLDOMNode*, IXMLDOMNode** replaced)
{
    return appendChild(nullptr, replaced);
}

HRESULT ComDomDeclaration::removeChild(IXMLDOMNode*, IXMLDOMNode** removed)
{
    return appendChild(nullptr, removed);
}

HRESULT ComDomDeclaration::appendChild(IXMLDOMNode*, IXMLDOMNode** appended)
{
    if (appended != nullptr) {
        *appended = nullptr;
    }
    return E_FAIL;
}

HRESULT ComDomDeclaration::get_text(BSTR* text)
{
    return get_data(text);
}

HRESULT ComDomDeclaration::put_text(BSTR)
{
    return E_FAIL;
}

HRESULT ComDomDeclaration::get_xml(BSTR* xml)
{
    if (xml == nullptr) {
        return E_POINTER;
    }
    std::u16string data = m_data;
    while (!data.empty() && DocumentBlank(data.front())) {
        data.erase(0, 1);
    }
    *xml = ComDomBstr(u"<?xml " + data + u"?>");
    return *xml != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ComDomDeclaration::selectNodes(BSTR, IXMLDOMNodeList** result)
{
    if (result == nullptr) {
        return E_POINTER;
    }
    *result = nullptr;
    return E_FAIL;
}

HRESULT ComDomDeclaration::selectSingleNode(BSTR, IXMLDOMNode** result)
{
    if (result == nullptr) {
        return E_POINTER;
    }
    *result = nullptr;
    return E_FAIL;
}

HRESULT ComDomDeclaration::get_target(BSTR* target)
{
    if (target == nullptr) {
        return E_POINTER;
    }
    *target = SysAllocString(u"xml");
    return *target != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ComDomDeclaration::get_data(BSTR* data)
{
    if (data == nullptr) {
        return E_POINTER;
    }
    std::u16string text = m_data;
    while (!text.empty() && DocumentBlank(text.front())) {
        text.erase(0, 1);
    }
    *data = ComDomBstr(text);
    return *data != nullptr ? S_OK : E_OUTOFMEMORY;
}

// ---- The document ----

ComDomDocument::ComDomDocument(std::shared_ptr<ComDomState> state) : ComDomNodeImpl(state, state->data, nullptr)
{
    m_isDocument = true;
    if (m_state->data == nullptr) {
        Empty();
    }
}

void ComDomDocument::Empty()
{
    MicrosoftXmlParser::InitialiseLibxml2();
    xmlDoc* empty = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (empty == nullptr) {
        throw std::bad_alloc();
    }
    m_state->data = std::make_shared<XmlDocumentData>(empty);
    m_state->declaration.Release();
}

HRESULT ComDomDocument::get_documentElement(IXMLDOMElement** root)
{
    if (root == nullptr) {
        return E_POINTER;
    }
    *root = nullptr;
    xmlNode* element = xmlDocGetRootElement(m_state->data->m_document);
    if (element == nullptr) {
        return S_FALSE;
    }
    *root = new ComDomElement(m_state, m_state->data, element);
    return S_OK;
}

HRESULT ComDomDocument::createElement(BSTR name, IXMLDOMElement** element)
{
    if (element == nullptr) {
        return E_POINTER;
    }
    *element = nullptr;
    CComPtr<IXMLDOMNode> node;
    const HRESULT hr = createNode(NODE_ELEMENT, name, nullptr, &node);
    if (FAILED(hr)) {
        return hr;
    }
    return node.QueryInterface(element);
}

HRESULT ComDomDocument::createTextNode(BSTR text, IXMLDOMNode** node)
{
    if (node == nullptr) {
        return E_POINTER;
    }
    const std::string utf8 = ComDomUtf8(text);
    xmlNode* made = xmlNewDocTextLen(m_state->data->m_document, reinterpret_cast<const xmlChar*>(utf8.data()),
                                     static_cast<int>(utf8.size()));
    if (made == nullptr) {
        *node = nullptr;
        return E_OUTOFMEMORY;
    }
    m_state->data->Adopt(made);
    *node = WrapComDomNode(m_state, m_state->data, made);
    return S_OK;
}

HRESULT ComDomDocument::createProcessingInstruction(BSTR target, BSTR data, IXMLDOMProcessingInstruction** instruction)
{
    if (instruction == nullptr) {
        return E_POINTER;
    }
    *instruction = nullptr;
    const std::string name = ComDomUtf8(target);
    if (name == "xml") {
        *instruction = ComDomDeclaration::Make(ComDomText(data));
        return *instruction != nullptr ? S_OK : E_FAIL;
    }
    const std::string text = ComDomUtf8(data);
    if (xmlValidateNCName(reinterpret_cast<const xmlChar*>(name.c_str()), 0) != 0 || DocumentSameLetters(name, "xml") ||
        text.find("?>") != std::string::npos) {
        return E_INVALIDARG;
    }
    xmlNode* made = xmlNewDocPI(m_state->data->m_document, reinterpret_cast<const xmlChar*>(name.c_str()),
                                text.empty() ? nullptr : reinterpret_cast<const xmlChar*>(text.c_str()));
    if (made == nullptr) {
        return E_OUTOFMEMORY;
    }
    m_state->data->Adopt(made);
    *instruction = new ComDomInstruction(m_state, m_state->data, made);
    return S_OK;
}

HRESULT ComDomDocument::createNode(DOMNodeType type, BSTR name, BSTR namespaceUri, IXMLDOMNode** node)
{
    if (node == nullptr) {
        return E_POINTER;
    }
    *node = nullptr;
    if (type == NODE_TEXT) {
        return createTextNode(nullptr, node);
    }
    if (type != NODE_ELEMENT && type != NODE_ATTRIBUTE) {
        return E_INVALIDARG;
    }
    const std::string qualified = ComDomUtf8(name);
    const std::string uri = ComDomUtf8(namespaceUri);
    XmlDocumentData& data = *m_state->data;
    std::string declared;
    if (type == NODE_ATTRIBUTE && ComDomAttributes::IsDeclarationName(qualified, declared)) {
        if (!declared.empty() && xmlValidateNCName(reinterpret_cast<const xmlChar*>(declared.c_str()), 0) != 0) {
            return E_INVALIDARG;
        }
        return MakeComDomNamespaceDeclaration(m_state, m_state->data, nullptr, declared, node);
    }
    const std::size_t colon = qualified.find(':');
    const std::string prefix = colon == std::string::npos ? std::string() : qualified.substr(0, colon);
    const std::string local = colon == std::string::npos ? qualified : qualified.substr(colon + 1);
    if (xmlValidateNCName(reinterpret_cast<const xmlChar*>(local.c_str()), 0) != 0 ||
        (colon != std::string::npos &&
         (xmlValidateNCName(reinterpret_cast<const xmlChar*>(prefix.c_str()), 0) != 0 || prefix == "xmlns"))) {
        return E_INVALIDARG;
    }
    xmlNs* ns = nullptr;
    if (prefix == "xml") {
        if (type == NODE_ELEMENT) {
            return E_INVALIDARG;
        }
        ns = xmlSearchNs(data.m_document, reinterpret_cast<xmlNode*>(data.m_document),
                         reinterpret_cast<const xmlChar*>("xml"));
    } else if (!prefix.empty()) {
        if (uri.empty()) {
            return E_INVALIDARG;
        }
        ns = data.LooseNamespace(prefix.c_str(), uri.c_str());
    } else if (type == NODE_ELEMENT && !uri.empty()) {
        ns = data.LooseNamespace(nullptr, uri.c_str());
    }
    if (ns == nullptr && (!prefix.empty() || (type == NODE_ELEMENT && !uri.empty()))) {
        return E_OUTOFMEMORY;
    }
    xmlNode* made = nullptr;
    if (type == NODE_ELEMENT) {
        made = xmlNewDocNode(data.m_document, ns, reinterpret_cast<const xmlChar*>(local.c_str()), nullptr);
    } else {
        xmlAttr* attribute = xmlNewDocProp(data.m_document, reinterpret_cast<const xmlChar*>(local.c_str()), nullptr);
        if (attribute != nullptr) {
            attribute->ns = ns;
        }
        made = reinterpret_cast<xmlNode*>(attribute);
    }
    if (made == nullptr) {
        return E_OUTOFMEMORY;
    }
    data.Adopt(made);
    *node = WrapComDomNode(m_state, m_state->data, made);
    return S_OK;
}

HRESULT ComDomDocument::Load(const std::uint8_t* bytes, std::size_t count, const char* encoding, VARIANT_BOOL* loaded)
{
    if (loaded != nullptr) {
        *loaded = VARIANT_FALSE;
    }
    int line = 0;
    std::shared_ptr<XmlDocumentData> parsed;
    try {
        parsed = MicrosoftXmlParser::ParseDocument(bytes, count, "the document", true, encoding, &line);
    } catch (const ExceptionXmlParseFailure& e) {
        Empty();
        m_state->parseErrorCode = E_FAIL;
        m_state->parseErrorReason = e.GetMessage().Str();
        m_state->parseErrorLine = line;
        return S_FALSE;
    }
    m_state->data = parsed;
    m_state->declaration.Release();
    const xmlDoc* doc = parsed->m_document;
    if (doc->standalone != -1) {
        const std::optional<std::u16string> text = DocumentDeclarationData(bytes, count);
        ComDomDeclaration* declaration = text ? ComDomDeclaration::Make(*text) : nullptr;
        if (declaration == nullptr) {
            // Made from what the parser read, where the bytes do not show it plainly.
            std::string fields = " version=\"" + std::string(reinterpret_cast<const char*>(doc->version)) + "\"";
            if (doc->encoding != nullptr) {
                fields += " encoding=\"" + std::string(reinterpret_cast<const char*>(doc->encoding)) + "\"";
            }
            if (doc->standalone >= 0) {
                fields += doc->standalone == 1 ? " standalone=\"yes\"" : " standalone=\"no\"";
            }
            declaration = ComDomDeclaration::Make(Utf8ToUtf16(fields));
        }
        m_state->declaration.Attach(declaration);
    }
    m_state->parseErrorCode = 0;
    m_state->parseErrorReason.clear();
    m_state->parseErrorLine = 0;
    if (loaded != nullptr) {
        *loaded = VARIANT_TRUE;
    }
    return S_OK;
}

HRESULT ComDomDocument::loadXML(BSTR text, VARIANT_BOOL* loaded)
{
    // Wide text carries no byte encoding: what its declaration names is not
    // what the parser reads.
    const std::string utf8 = ComDomUtf8(text);
    return Load(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size(), "UTF-8", loaded);
}

HRESULT ComDomDocument::load(IStream* stream, VARIANT_BOOL* loaded)
{
    if (loaded != nullptr) {
        *loaded = VARIANT_FALSE;
    }
    if (stream == nullptr) {
        return E_INVALIDARG;
    }
    // One byte more than a document may have tells a document too large.
    std::vector<std::uint8_t> bytes;
    std::uint8_t piece[8192];
    for (;;) {
        ULONG read = 0;
        const HRESULT hr = stream->Read(piece, sizeof piece, &read);
        if (FAILED(hr)) {
            return hr;
        }
        bytes.insert(bytes.end(), piece, piece + read);
        if (bytes.size() > MicrosoftXmlParser::kMaxDocumentBytes || read < sizeof piece) {
            break;
        }
    }
    return Load(bytes.data(), bytes.size(), nullptr, loaded);
}

HRESULT ComDomDocument::save(IStream* stream)
{
    if (stream == nullptr) {
        return E_INVALIDARG;
    }
    const ComDomDeclaration* declaration = m_state->declaration;
    const bool wide = declaration != nullptr && DocumentSameLetters(declaration->Encoding(), "UTF-16");
    std::string line;
    if (declaration != nullptr) {
        // The bytes are UTF-8 unless the declaration names UTF-16, and the
        // declaration says so.
        line = "<?xml version=\"" + declaration->Version() + "\"";
        if (!declaration->Encoding().empty()) {
            const bool utf8 = DocumentSameLetters(declaration->Encoding(), "UTF-8");
            line += " encoding=\"" + (wide || utf8 ? declaration->Encoding() : std::string("UTF-8")) + "\"";
        }
        if (!declaration->Standalone().empty()) {
            line += " standalone=\"" + declaration->Standalone() + "\"";
        }
        line += "?>";
    }
    DocumentByteSink sink;
    XmlStreamWriter(sink).WriteDocumentWithDeclaration(*m_state->data, line);
    std::string bytes = std::move(sink.text);
    if (wide) {
        const std::u16string text = Utf8ToUtf16(bytes);
        bytes.assign("\xFF\xFE", 2);
        for (const char16_t unit : text) {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
    }
    ULONG written = 0;
    const HRESULT hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    if (FAILED(hr)) {
        return hr;
    }
    return written == bytes.size() ? S_OK : E_FAIL;
}

HRESULT ComDomDocument::get_parseError(IXMLDOMParseError** error)
{
    if (error == nullptr) {
        return E_POINTER;
    }
    *error = new DocumentParseError(m_state->parseErrorCode, m_state->parseErrorReason, m_state->parseErrorLine);
    return S_OK;
}

HRESULT ComDomDocument::setProperty(BSTR name, BSTR value)
{
    const std::u16string property = ComDomText(name);
    if (property == u"SelectionLanguage") {
        return ComDomText(value) == u"XPath" ? S_OK : E_FAIL;
    }
    if (property == u"SelectionNamespaces") {
        std::vector<std::pair<std::string, std::string>> namespaces;
        if (!ComDomParseSelectionNamespaces(ComDomText(value), namespaces)) {
            return E_FAIL;
        }
        m_state->selectionNamespaces = std::move(namespaces);
        m_state->selectionNamespacesText = ComDomText(value);
        // The XPath context is made again with the new prefixes.
        m_state->xpathDocument = nullptr;
        return S_OK;
    }
    return E_INVALIDARG;
}

HRESULT ComDomDocument::getProperty(BSTR name, BSTR* value)
{
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = nullptr;
    const std::u16string property = ComDomText(name);
    if (property == u"SelectionLanguage") {
        *value = ComDomBstr(std::u16string(u"XPath"));
    } else if (property == u"SelectionNamespaces") {
        *value = ComDomBstr(m_state->selectionNamespacesText);
    } else {
        return E_INVALIDARG;
    }
    return *value != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT CreateDomDocument60(IXMLDOMDocument2** document)
{
    if (document == nullptr) {
        return E_POINTER;
    }
    *document = nullptr;
    try {
        *document = new ComDomDocument(std::make_shared<ComDomState>());
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}
