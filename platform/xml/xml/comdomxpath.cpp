/*
 * Runs XPath selection for the COM DOM and reads the namespace declarations those queries may use.
 * A query goes to ComDomSelectPlainPaths first; when that declines, libxml2 evaluates it in a
 * context that ComDomState keeps for later queries on the same document. The prefixes of
 * selectionNamespaces are registered only when that context is made, so a changed list has no
 * effect until the old context is gone.
 */
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <string>
#include <vector>

#include "win/unicodetext.h"
#include "xml/comdom.h"

namespace {

// XPath errors come back as results; nothing is printed.
void XPathSilence(void*, xmlError*) {}

}  // namespace

ComDomState::~ComDomState()
{
    if (xpath != nullptr) {
        xmlXPathFreeContext(xpath);
    }
}

bool ComDomParseSelectionNamespaces(const std::u16string& text,
                                    std::vector<std::pair<std::string, std::string>>& namespaces)
{
    // Declarations collect here first, so a text that fails halfway leaves the caller's list as it
    // was.
    std::vector<std::pair<std::string, std::string>> read;
    std::size_t at = 0;
    const std::u16string start = u"xmlns";
    for (;;) {
        while (at < text.size() && ComDomIsXPathBlank(text[at])) {
            ++at;
        }
        if (at == text.size()) {
            break;
        }
        if (text.compare(at, start.size(), start) != 0) {
            return false;
        }
        at += start.size();
        std::u16string prefix;
        if (at < text.size() && text[at] == u':') {
            // For xmlns:psf='u' the colon is at 5 and the equals sign at 9, so the prefix is the 3
            // characters from 6, "psf".
            const std::size_t equals = text.find(u'=', at);
            if (equals == std::u16string::npos) {
                return false;
            }
            prefix = text.substr(at + 1, equals - at - 1);
            at = equals;
            const std::string utf8 = Utf16ToUtf8(prefix);
            // A blank before the equals sign or a second colon lands in the prefix and fails here.
            if (prefix.empty() || xmlValidateNCName(reinterpret_cast<const xmlChar*>(utf8.c_str()), 0) != 0) {
                return false;
            }
        }
        // This also refuses a name that merely begins with xmlns, and makes sure there is a
        // character to read as the quote.
        if (at >= text.size() || text[at] != u'=' || at + 1 >= text.size()) {
            return false;
        }
        const char16_t quote = text[at + 1];
        if (quote != u'\'' && quote != u'"') {
            return false;
        }
        // Only the same kind of quote closes the value, so the URI may contain the other kind.
        const std::size_t close = text.find(quote, at + 2);
        if (close == std::u16string::npos) {
            return false;
        }
        const std::u16string uri = text.substr(at + 2, close - at - 2);
        at = close + 1;
        // Two declarations with no blank between them are refused.
        if (at < text.size() && !ComDomIsXPathBlank(text[at])) {
            return false;
        }
        // XPath 1.0 has no default namespace: a default declaration is read
        // and left out.
        if (!prefix.empty()) {
            read.emplace_back(Utf16ToUtf8(prefix), Utf16ToUtf8(uri));
        }
    }
    namespaces = std::move(read);
    return true;
}

// Success with an empty list means that nothing matched. The nodes handed back still belong to the
// tree.
HRESULT ComDomSelect(ComDomState& state, XmlDocumentData& data, xmlNode* context, BSTR query,
                     std::vector<xmlNode*>& found)
{
    found.clear();
    if (SysStringLen(query) == 0) {
        return E_INVALIDARG;
    }
    if (ComDomSelectPlainPaths(state, data, context, std::u16string_view(query, SysStringLen(query)), found)) {
        return S_OK;
    }
    xmlDoc* document = data.m_document;
    if (state.xpath == nullptr || state.xpathDocument != document) {
        if (state.xpath != nullptr) {
            xmlXPathFreeContext(state.xpath);
            // Cleared at once, because making the new context can fail and the destructor would
            // then free the old one again.
            state.xpath = nullptr;
        }
        xmlXPathContext* made = xmlXPathNewContext(document);
        if (made == nullptr) {
            return E_OUTOFMEMORY;
        }
        made->error = XPathSilence;
        for (const auto& [prefix, uri] : state.selectionNamespaces) {
            if (xmlXPathRegisterNs(made, reinterpret_cast<const xmlChar*>(prefix.c_str()),
                                   reinterpret_cast<const xmlChar*>(uri.c_str())) != 0) {
                xmlXPathFreeContext(made);
                return E_OUTOFMEMORY;
            }
        }
        // Stored only after every prefix is registered, so a half-prepared context is not reused.
        state.xpath = made;
        state.xpathDocument = document;
    }
    // Relative paths start at this node. It is reset after the evaluation so that the kept context
    // does not hold a pointer to a node that may be freed later.
    state.xpath->node = context;
    const std::string expression = ComDomUtf8(query);
    xmlXPathObject* result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), state.xpath);
    state.xpath->node = nullptr;
    if (result == nullptr) {
        return E_FAIL;
    }
    // An expression such as count(//a) gives a number rather than nodes and fails here.
    if (result->type != XPATH_NODESET) {
        xmlXPathFreeObject(result);
        return E_FAIL;
    }
    if (result->nodesetval != nullptr) {
        found.reserve(static_cast<std::size_t>(result->nodesetval->nodeNr));
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            xmlNode* node = result->nodesetval->nodeTab[i];
            // Namespace nodes are copies that live only as long as the result.
            if (node != nullptr && node->type != XML_NAMESPACE_DECL) {
                found.push_back(node);
            }
        }
    }
    // This frees the result and its array of pointers, not the tree nodes copied into found.
    xmlXPathFreeObject(result);
    return S_OK;
}
