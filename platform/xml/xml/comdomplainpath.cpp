// Plain location paths answered by walking the tree instead of by libxml2's
// XPath evaluator.
//
// The print-schema classes ask a handful of query shapes over and over:
// "//psf:Feature[@name = 'psk:X']", a child step or two below it, a union of
// two such paths, "psf:Option/@name" from a node. libxml2 answers each one
// by building the node set of every node of the document and testing each
// against the steps, with a string made per compared attribute. A walk over
// the elements with byte comparisons gives the same nodes in the same order
// for these shapes; every other query goes to libxml2 as before.
//
// The grammar taken here, with blanks allowed between the parts:
//   query     := path ("|" path)*
//   path      := ("/" | "//")? step (("/" | "//") step)*
//   step      := "." | nametest predicate* | "@" ncname   (an attribute last only)
//   nametest  := "*" | ncname | ncname ":" "*" | ncname ":" ncname
//   predicate := "[" test ("and" test)* "]"
//   test      := "@" ncname ("=" literal)? | "local-name()" "=" literal
//              | "namespace-uri()" "=" literal | "starts-with(" "." "," literal ")"
// Names are ASCII NCNames. Anything else, a prefix the selection namespaces
// do not declare (an error libxml2 reports) and the prefix "xml" are left to
// libxml2. Only the parsed form of a query is kept between queries, nothing
// of a tree, so a change of the tree is seen by the next query.
#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "win/unicodetext.h"
#include "xml/comdom.h"

namespace {

// A test of a predicate on an element.
struct PlainTest {
    enum class Kind { HasAttribute, AttributeIs, LocalNameIs, NamespaceIs, TextStartsWith };
    Kind kind = Kind::HasAttribute;
    std::string attribute;
    std::string value;
};

struct PlainStep {
    enum class Kind { Self, Element, Attribute };
    Kind kind = Kind::Element;
    // From every node below the context, not only its children.
    bool descendants = false;
    std::string prefix;
    // Empty for "*".
    std::string localName;
    // Every test of every predicate holds.
    std::vector<PlainTest> tests;
};

// What a step's prefix means for one query.
struct PlainNamespace {
    // The namespace URI of the prefix; null for a name without one.
    const std::string* uri = nullptr;
    // The last namespace node seen with that URI: most elements of a ticket
    // share one, so its URI is compared once.
    const xmlNs* known = nullptr;
};

struct PlainPath {
    bool absolute = false;
    std::vector<PlainStep> steps;
};

bool PlainNameStart(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool PlainNameChar(char16_t c)
{
    return PlainNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

class PlainPathParser {
public:
    explicit PlainPathParser(std::u16string_view text) : m_text(text) {}

    bool Parse(std::vector<PlainPath>& paths)
    {
        for (;;) {
            Blanks();
            PlainPath path;
            if (!Path(path)) {
                return false;
            }
            paths.push_back(std::move(path));
            Blanks();
            if (m_at == m_text.size()) {
                return true;
            }
            if (m_text[m_at] != '|') {
                return false;
            }
            ++m_at;
        }
    }

private:
    void Blanks()
    {
        while (m_at < m_text.size() && ComDomIsXPathBlank(m_text[m_at])) {
            ++m_at;
        }
    }

    bool Peek(char16_t c) const { return m_at < m_text.size() && m_text[m_at] == c; }

    // A separator: true with the flag set for "//".
    bool Separator(bool& descendants)
    {
        if (!Peek('/')) {
            return false;
        }
        ++m_at;
        descendants = Peek('/');
        if (descendants) {
            ++m_at;
        }
        return true;
    }

    bool Name(std::string& name)
    {
        if (m_at >= m_text.size() || !PlainNameStart(m_text[m_at])) {
            return false;
        }
        const std::size_t start = m_at;
        while (m_at < m_text.size() && PlainNameChar(m_text[m_at])) {
            ++m_at;
        }
        // ASCII only: the code units are the bytes.
        name.assign(m_text.begin() + static_cast<std::ptrdiff_t>(start),
                    m_text.begin() + static_cast<std::ptrdiff_t>(m_at));
        return true;
    }

    bool Literal(std::string& value)
    {
        if (!Peek('\'') && !Peek('"')) {
            return false;
        }
        const char16_t quote = m_text[m_at];
        const std::size_t close = m_text.find(quote, m_at + 1);
        if (close == std::string::npos) {
            return false;
        }
        // Compared with the UTF-8 the parser keeps.
        value = Utf16ToUtf8(m_text.substr(m_at + 1, close - m_at - 1));
        m_at = close + 1;
        return true;
    }

    // The text itself, nothing between its characters.
    bool Word(std::u16string_view word)
    {
        if (m_text.substr(m_at, word.size()) != word) {
            return false;
        }
        m_at += word.size();
        return true;
    }

    // "=" literal, with blanks around the sign.
    bool EqualsLiteral(std::string& value)
    {
        Blanks();
        if (!Peek('=')) {
            return false;
        }
        ++m_at;
        Blanks();
        return Literal(value);
    }

    bool Test(PlainTest& test)
    {
        if (Peek('@')) {
            ++m_at;
            if (!Name(test.attribute)) {
                return false;
            }
            Blanks();
            if (!Peek('=')) {
                test.kind = PlainTest::Kind::HasAttribute;
                return true;
            }
            test.kind = PlainTest::Kind::AttributeIs;
            return EqualsLiteral(test.value);
        }
        if (Word(u"local-name()")) {
            test.kind = PlainTest::Kind::LocalNameIs;
            return EqualsLiteral(test.value);
        }
        if (Word(u"namespace-uri()")) {
            test.kind = PlainTest::Kind::NamespaceIs;
            return EqualsLiteral(test.value);
        }
        if (Word(u"starts-with(")) {
            test.kind = PlainTest::Kind::TextStartsWith;
            Blanks();
            if (!Word(u".")) {
                return false;
            }
            Blanks();
            if (!Word(u",")) {
                return false;
            }
            Blanks();
            if (!Literal(test.value)) {
                return false;
            }
            Blanks();
            return Word(u")");
        }
        return false;
    }

    bool Predicate(PlainStep& step)
    {
        ++m_at;  // '['
        for (;;) {
            Blanks();
            PlainTest test;
            if (!Test(test)) {
                return false;
            }
            step.tests.push_back(std::move(test));
            Blanks();
            if (Peek(']')) {
                ++m_at;
                return true;
            }
            // "and" as a word, not the start of a longer name.
            if (!Word(u"and") || (m_at < m_text.size() && PlainNameChar(m_text[m_at]))) {
                return false;
            }
        }
    }

    // "*", "name", "prefix:*" or "prefix:name".
    bool NameTest(std::string& name)
    {
        if (Peek('*')) {
            ++m_at;
            name.clear();
            return true;
        }
        return Name(name);
    }

    bool Step(PlainStep& step)
    {
        if (Peek('.')) {
            ++m_at;
            // ".." and anything else after a dot are not taken.
            step.kind = PlainStep::Kind::Self;
            return !Peek('.') && !Peek('[');
        }
        if (Peek('@')) {
            ++m_at;
            step.kind = PlainStep::Kind::Attribute;
            return Name(step.localName) && !Peek(':');
        }
        if (!NameTest(step.localName)) {
            return false;
        }
        if (Peek(':')) {
            ++m_at;
            step.prefix = std::move(step.localName);
            if (step.prefix.empty() || !NameTest(step.localName)) {
                return false;
            }
        }
        for (;;) {
            Blanks();
            if (!Peek('[')) {
                return true;
            }
            if (!Predicate(step)) {
                return false;
            }
        }
    }

    bool Path(PlainPath& path)
    {
        bool descendants = false;
        path.absolute = Separator(descendants);
        for (;;) {
            Blanks();
            PlainStep step;
            step.descendants = descendants;
            if (!Step(step)) {
                return false;
            }
            const bool attribute = step.kind == PlainStep::Kind::Attribute;
            // A self step says nothing more after "//" than the walk does not.
            if (step.kind == PlainStep::Kind::Self && step.descendants) {
                return false;
            }
            path.steps.push_back(std::move(step));
            Blanks();
            if (!Separator(descendants)) {
                return true;
            }
            if (attribute) {
                return false;
            }
        }
    }

    std::u16string_view m_text;
    std::size_t m_at = 0;
};

const char* PlainChars(const xmlChar* text)
{
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// The attribute of that local name in no namespace.
xmlAttr* PlainAttribute(xmlNode* element, const std::string& name)
{
    for (xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        if (attribute->ns == nullptr && std::strcmp(name.c_str(), PlainChars(attribute->name)) == 0) {
            return attribute;
        }
    }
    return nullptr;
}

bool PlainAttributeValueIs(xmlAttr* attribute, const std::string& value)
{
    const xmlNode* text = attribute->children;
    if (text == nullptr) {
        return value.empty();
    }
    if (text->next == nullptr && text->type == XML_TEXT_NODE) {
        return value == PlainChars(text->content);
    }
    xmlChar* content = xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute));
    const bool same = value == PlainChars(content);
    xmlFree(content);
    return same;
}

bool PlainTestHolds(xmlNode* element, const PlainTest& test)
{
    switch (test.kind) {
        case PlainTest::Kind::HasAttribute:
            return PlainAttribute(element, test.attribute) != nullptr;
        case PlainTest::Kind::AttributeIs: {
            xmlAttr* attribute = PlainAttribute(element, test.attribute);
            return attribute != nullptr && PlainAttributeValueIs(attribute, test.value);
        }
        case PlainTest::Kind::LocalNameIs:
            return test.value == PlainChars(element->name);
        case PlainTest::Kind::NamespaceIs:
            return test.value == (element->ns != nullptr ? PlainChars(element->ns->href) : "");
        case PlainTest::Kind::TextStartsWith: {
            // The string value: the text of every node below, in order.
            xmlChar* content = xmlNodeGetContent(element);
            const bool starts = std::strncmp(PlainChars(content), test.value.c_str(), test.value.size()) == 0;
            xmlFree(content);
            return starts;
        }
    }
    return false;
}

bool PlainElementMatches(xmlNode* node, const PlainStep& step, PlainNamespace& ns)
{
    if (node->type != XML_ELEMENT_NODE) {
        return false;
    }
    const bool anyName = step.localName.empty();
    if (!anyName && std::strcmp(step.localName.c_str(), PlainChars(node->name)) != 0) {
        return false;
    }
    if (ns.uri == nullptr) {
        // "*" takes every namespace, a name without a prefix none.
        if (!anyName && node->ns != nullptr) {
            return false;
        }
    } else if (node->ns != ns.known) {
        if (node->ns == nullptr || std::strcmp(ns.uri->c_str(), PlainChars(node->ns->href)) != 0) {
            return false;
        }
        ns.known = node->ns;
    }
    return std::all_of(step.tests.begin(), step.tests.end(),
                       [node](const PlainTest& test) { return PlainTestHolds(node, test); });
}

// The next node of a walk in document order below top, or null.
xmlNode* PlainNextBelow(xmlNode* node, const xmlNode* top)
{
    if (node->type == XML_ELEMENT_NODE || node == top) {
        if (node->children != nullptr) {
            return node->children;
        }
    }
    while (node != top) {
        if (node->next != nullptr) {
            return node->next;
        }
        node = node->parent;
    }
    return nullptr;
}

void PlainApplyStep(const PlainStep& step, PlainNamespace& ns, const std::vector<xmlNode*>& contexts,
                    std::vector<xmlNode*>& next)
{
    for (xmlNode* context : contexts) {
        switch (step.kind) {
            case PlainStep::Kind::Self:
                next.push_back(context);
                break;
            case PlainStep::Kind::Attribute:
                // "//@a" takes the attribute of the context itself as well.
                for (xmlNode* node = context; node != nullptr;
                     node = step.descendants ? PlainNextBelow(node, context) : nullptr) {
                    if (node->type != XML_ELEMENT_NODE) {
                        continue;
                    }
                    if (xmlAttr* attribute = PlainAttribute(node, step.localName)) {
                        next.push_back(reinterpret_cast<xmlNode*>(attribute));
                    }
                }
                break;
            case PlainStep::Kind::Element:
                if (step.descendants) {
                    for (xmlNode* node = PlainNextBelow(context, context); node != nullptr;
                         node = PlainNextBelow(node, context)) {
                        if (PlainElementMatches(node, step, ns)) {
                            next.push_back(node);
                        }
                    }
                } else {
                    for (xmlNode* child = context->children; child != nullptr; child = child->next) {
                        if (PlainElementMatches(child, step, ns)) {
                            next.push_back(child);
                        }
                    }
                }
                break;
        }
    }
}

// Puts nodes of the document in document order, each once: an element
// before its attributes, its attributes before its children.
void PlainSortInDocumentOrder(xmlDoc* document, std::vector<xmlNode*>& nodes)
{
    std::vector<xmlNode*> wanted = nodes;
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    const auto isWanted = [&](xmlNode* node) { return std::binary_search(wanted.begin(), wanted.end(), node); };
    std::vector<xmlNode*> ordered;
    ordered.reserve(wanted.size());
    xmlNode* top = reinterpret_cast<xmlNode*>(document);
    // The document node, from a self step, comes before all else.
    if (isWanted(top)) {
        ordered.push_back(top);
    }
    for (xmlNode* node = top; node != nullptr && ordered.size() < wanted.size(); node = PlainNextBelow(node, top)) {
        if (node->type != XML_ELEMENT_NODE) {
            continue;
        }
        if (isWanted(node)) {
            ordered.push_back(node);
        }
        for (xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
            if (isWanted(reinterpret_cast<xmlNode*>(attribute))) {
                ordered.push_back(reinterpret_cast<xmlNode*>(attribute));
            }
        }
    }
    nodes = std::move(ordered);
}

// True when the node is the document or hangs in its tree.
bool PlainInDocument(const xmlNode* node, const xmlDoc* document)
{
    while (node->parent != nullptr) {
        node = node->parent;
    }
    return node == reinterpret_cast<const xmlNode*>(document);
}

using PlainQuery = std::vector<PlainPath>;

// The parsed form of a query, null when it is no plain path. The form
// depends on the text alone, so it is kept for the process (a bounded
// number of queries, forgotten all at once when full): the converters ask
// the same few queries of every ticket.
std::shared_ptr<const PlainQuery> PlainParsed(std::u16string_view query)
{
    constexpr std::size_t kKeptQueries = 512;
    struct Kept {
        std::mutex lock;
        std::unordered_map<std::u16string, std::shared_ptr<const PlainQuery>> queries;
    };
    // Never destroyed: a query may come during the process's exit.
    static Kept* const kept = new Kept();
    std::u16string key(query);
    {
        const std::lock_guard<std::mutex> guard(kept->lock);
        const auto found = kept->queries.find(key);
        if (found != kept->queries.end()) {
            return found->second;
        }
    }
    auto parsed = std::make_shared<PlainQuery>();
    std::shared_ptr<const PlainQuery> entry;
    if (PlainPathParser(query).Parse(*parsed)) {
        entry = std::move(parsed);
    }
    const std::lock_guard<std::mutex> guard(kept->lock);
    if (kept->queries.size() >= kKeptQueries) {
        kept->queries.clear();
    }
    kept->queries.emplace(std::move(key), entry);
    return entry;
}

}  // namespace

bool ComDomSelectPlainPaths(const ComDomState& state, const XmlDocumentData& data, xmlNode* context,
                            std::u16string_view query, std::vector<xmlNode*>& found)
{
    // libxml2 reads the query up to a NUL only.
    if (query.find(u'\0') != std::u16string_view::npos) {
        return false;
    }
    const std::shared_ptr<const PlainQuery> parsed = PlainParsed(query);
    xmlDoc* document = data.m_document;
    if (parsed == nullptr || document == nullptr) {
        return false;
    }
    const PlainQuery& paths = *parsed;
    // The prefixes as the selection namespaces declare them now, a step after another.
    std::vector<PlainNamespace> namespaces;
    for (const PlainPath& path : paths) {
        for (const PlainStep& step : path.steps) {
            PlainNamespace& ns = namespaces.emplace_back();
            if (step.prefix.empty()) {
                continue;
            }
            if (step.prefix == "xml") {
                return false;
            }
            // A prefix declared twice means its last declaration.
            for (const auto& [prefix, uri] : state.selectionNamespaces) {
                if (prefix == step.prefix) {
                    ns.uri = &uri;
                }
            }
            if (ns.uri == nullptr) {
                return false;
            }
        }
    }
    const bool relative = std::any_of(paths.begin(), paths.end(), [](const PlainPath& path) { return !path.absolute; });
    // A context outside the tree, or of another kind than an element or the
    // document, is left to libxml2.
    if (relative && ((context->type != XML_ELEMENT_NODE && context->type != XML_DOCUMENT_NODE) ||
                     !PlainInDocument(context, document))) {
        return false;
    }
    found.clear();
    bool mixed = false;
    std::vector<xmlNode*> contexts;
    std::vector<xmlNode*> next;
    std::size_t stepAt = 0;
    for (const PlainPath& path : paths) {
        contexts.assign(1, path.absolute ? reinterpret_cast<xmlNode*>(document) : context);
        const std::size_t firstStep = stepAt;
        stepAt += path.steps.size();
        for (std::size_t i = 0; i < path.steps.size(); ++i) {
            // Steps from several nodes may meet again or interleave.
            mixed = mixed || contexts.size() > 1;
            next.clear();
            PlainApplyStep(path.steps[i], namespaces[firstStep + i], contexts, next);
            contexts.swap(next);
            if (contexts.empty()) {
                break;
            }
        }
        if (!contexts.empty()) {
            mixed = mixed || !found.empty();
            found.insert(found.end(), contexts.begin(), contexts.end());
        }
    }
    if (mixed && found.size() > 1) {
        PlainSortInDocumentOrder(document, found);
    }
    return true;
}
