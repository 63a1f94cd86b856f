/*
 * Turns a libxml2 tree, or one subtree of it, into XML text and hands that text in pieces to an
 * output callback. The document entry points write an optional declaration and then the top-level
 * nodes, and WriteSubtree starts at one node; both end with a flush and the end-of-output call.
 * WriteNode walks the tree, and its start and end tags share three stacks: the namespace bindings
 * in scope, the index where each open element's bindings begin, and the names owed to end tags.
 * Text gathers in m_piece and leaves through Flush.
 */
#include "xml/xmlstreamwriter.h"

#include <libxml/tree.h>

#include <cstdint>

#include "xml/xmldocumentdata.h"
#include "xml/xmloutputcallback.h"

namespace {

// Ends only the declaration and the top-level nodes other than elements; line ends inside text
// content pass through unchanged.
const char* const kXmlWriterLineEnd = "\r\n";
const char* const kXmlWriterReplacement = "\xEF\xBF\xBD";  // U+FFFD

// A null string becomes an empty one, so callers can append the result or build a std::string from
// it without a test.
const char* WriterChars(const xmlChar* text)
{
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Only elements are descended into. The children pointer of an entity reference leads to the
// entity's declaration, which is not content to write out here.
bool WriterHoldsChildren(const xmlNode* node)
{
    return node->type == XML_ELEMENT_NODE && node->children != nullptr;
}

}  // namespace

void XmlStreamWriter::WriteDocument(const XmlDocumentData& document)
{
    // A null document leaves the declaration empty; the call below then writes no text but still
    // signals the end of output.
    const xmlDoc* doc = document.m_document;
    std::string declaration;
    if (doc != nullptr) {
        declaration = "<?xml version=\"";
        declaration += doc->version != nullptr ? WriterChars(doc->version) : "1.0";
        declaration += "\"";
        if (doc->encoding != nullptr) {
            declaration += " encoding=\"";
            declaration += WriterChars(doc->encoding);
            declaration += "\"";
        }
        // Only an explicit yes is written. libxml2 uses 0 for "no" and negative values for an
        // absent attribute, and all of these are left out.
        if (doc->standalone == 1) {
            declaration += " standalone=\"yes\"";
        }
        declaration += "?>";
    }
    WriteDocumentWithDeclaration(document, declaration);
}

void XmlStreamWriter::WriteDocumentWithDeclaration(const XmlDocumentData& document, const std::string& declaration)
{
    if (document.m_document != nullptr) {
        if (!declaration.empty()) {
            Put(declaration);
            Put(kXmlWriterLineEnd);
        }
        WriteChildrenOfDocument(document);
    }
    // Must come before the end call, since m_piece may still hold text shorter than a full piece.
    Flush();
    m_callback.DoProcessingAtEndOfXmlOutput();
}

void XmlStreamWriter::WriteSubtree(const xmlNode* node)
{
    if (node != nullptr) {
        WriteNode(node);
    }
    Flush();
    m_callback.DoProcessingAtEndOfXmlOutput();
}

// A document type is written here from its name and identifiers alone, without an internal subset.
// An element gets no line end after it, so a comment behind the root follows it directly:
// <root/><!--c-->.
void XmlStreamWriter::WriteChildrenOfDocument(const XmlDocumentData& document)
{
    const xmlDoc* doc = document.m_document;
    for (const xmlNode* node = doc->children; node != nullptr; node = node->next) {
        if (node->type == XML_DTD_NODE) {
            const auto* dtd = reinterpret_cast<const xmlDtd*>(node);
            Put("<!DOCTYPE ");
            Put(WriterChars(dtd->name));
            if (dtd->ExternalID != nullptr) {
                Put(" PUBLIC \"");
                Put(WriterChars(dtd->ExternalID));
                Put("\" \"");
                Put(WriterChars(dtd->SystemID));
                Put("\"");
            } else if (dtd->SystemID != nullptr) {
                Put(" SYSTEM \"");
                Put(WriterChars(dtd->SystemID));
                Put("\"");
            }
            Put(">");
            Put(kXmlWriterLineEnd);
            continue;
        }
        WriteNode(node);
        if (node->type != XML_ELEMENT_NODE) {
            Put(kXmlWriterLineEnd);
        }
    }
}

// Depth first without recursion: a start tag on the way down, the end tag
// when the walk climbs back.
void XmlStreamWriter::WriteNode(const xmlNode* top)
{
    const xmlNode* node = top;
    for (;;) {
        switch (node->type) {
        case XML_ELEMENT_NODE:
            WriteStartTag(node);
            break;
        case XML_TEXT_NODE:
            WriteEscaped(WriterChars(node->content), false);
            break;
        case XML_CDATA_SECTION_NODE:
            Put("<![CDATA[");
            Put(WriterChars(node->content));
            Put("]]>");
            break;
        case XML_COMMENT_NODE:
            Put("<!--");
            Put(WriterChars(node->content));
            Put("-->");
            break;
        case XML_PI_NODE:
            Put("<?");
            Put(WriterChars(node->name));
            if (node->content != nullptr) {
                Put(" ");
                Put(WriterChars(node->content));
            }
            Put("?>");
            break;
        case XML_ENTITY_REF_NODE:
            Put("&");
            Put(WriterChars(node->name));
            Put(";");
            break;
        default:
            break;
        }
        // The start tag pushed an end tag name exactly when the element has children, so this test
        // and the one in WriteStartTag must agree.
        if (WriterHoldsChildren(node)) {
            node = node->children;
            continue;
        }
        // Climb until a sibling follows, closing the elements left.
        while (node != top && node->next == nullptr) {
            node = node->parent;
            WriteEndTag(node);
        }
        // Reached with top either childless or just closed. Returning before the sibling step
        // keeps the walk inside the subtree, even when top has siblings of its own.
        if (node == top) {
            return;
        }
        node = node->next;
    }
}

const std::string* XmlStreamWriter::BoundUri(const std::string& prefix) const
{
    // Searched from the innermost binding outwards, so a redeclared prefix gives its nearest URI.
    for (auto binding = m_bindings.rbegin(); binding != m_bindings.rend(); ++binding) {
        if (binding->prefix == prefix) {
            return &binding->uri;
        }
    }
    return nullptr;
}

// Chooses the prefix to write for an element or attribute and, when its namespace is not in scope
// under that prefix, records a new binding both in m_bindings and in declared, from which the
// start tag writes it. A prefix bound to another URI by an outer element is simply declared again
// here.
std::string XmlStreamWriter::OutputPrefix(const xmlNode* node, bool isAttribute,
                                          std::vector<NamespaceBinding>& declared)
{
    const xmlNs* ns = node->ns;
    if (ns == nullptr) {
        return std::string();
    }
    std::string prefix = WriterChars(ns->prefix);
    const std::string uri = WriterChars(ns->href);
    // The xml prefix is bound by definition; an attribute never takes the
    // default namespace; an element in no namespace is left as it was.
    if (prefix == "xml" || (isAttribute && prefix.empty()) || uri.empty()) {
        return prefix;
    }
    if (const std::string* bound = BoundUri(prefix); bound != nullptr && *bound == uri) {
        return prefix;
    }
    // A prefix this start tag declares already cannot be declared again:
    // a prefix of the writer's own takes its place.
    const std::size_t frame = m_frames.empty() ? 0 : m_frames.back();
    // Looks only at bindings from the current element's frame on, those that belong to this one
    // start tag.
    auto declaredHere = [&](const std::string& candidate) {
        for (std::size_t i = frame; i < m_bindings.size(); ++i) {
            if (m_bindings[i].prefix == candidate) {
                return true;
            }
        }
        return false;
    };
    if (declaredHere(prefix)) {
        // Example: the tag already declares a for u1 and an attribute needs a for u2. The
        // attribute becomes ns0:name with xmlns:ns0="u2", or takes ns1 if ns0 is bound in any open
        // scope.
        for (int n = 0;; ++n) {
            std::string candidate = "ns" + std::to_string(n);
            if (!declaredHere(candidate) && BoundUri(candidate) == nullptr) {
                prefix = candidate;
                break;
            }
        }
    }
    m_bindings.push_back({prefix, uri});
    declared.push_back({prefix, uri});
    return prefix;
}

void XmlStreamWriter::WriteStartTag(const xmlNode* element)
{
    // The frame index is taken before any binding is pushed, so that cutting m_bindings back to it
    // removes everything this element declared. The element's own declarations go in next, before
    // OutputPrefix looks anything up.
    m_frames.push_back(m_bindings.size());
    for (const xmlNs* ns = element->nsDef; ns != nullptr; ns = ns->next) {
        m_bindings.push_back({WriterChars(ns->prefix), WriterChars(ns->href)});
    }
    std::vector<NamespaceBinding> declared;
    const std::string elementPrefix = OutputPrefix(element, false, declared);
    const std::string localName = WriterChars(element->name);
    const std::string elementName = elementPrefix.empty() ? localName : elementPrefix + ":" + localName;
    Put("<");
    Put(elementName);
    for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        // The cast works because xmlAttr and xmlNode share their leading fields up to and
        // including ns, the only one OutputPrefix reads.
        const std::string attributePrefix =
            OutputPrefix(reinterpret_cast<const xmlNode*>(attribute), true, declared);
        Put(" ");
        if (!attributePrefix.empty()) {
            Put(attributePrefix);
            Put(":");
        }
        Put(WriterChars(attribute->name));
        Put("=\"");
        for (const xmlNode* text = attribute->children; text != nullptr; text = text->next) {
            if (text->type == XML_TEXT_NODE) {
                WriteEscaped(WriterChars(text->content), true);
            }
        }
        Put("\"");
    }
    for (const xmlNs* ns = element->nsDef; ns != nullptr; ns = ns->next) {
        Put(ns->prefix != nullptr ? " xmlns:" : " xmlns");
        Put(WriterChars(ns->prefix));
        Put("=\"");
        WriteEscaped(WriterChars(ns->href), true);
        Put("\"");
    }
    // Written last because the attributes above may still add to the list; a declaration applies
    // to its whole start tag, wherever it stands in it.
    for (const NamespaceBinding& binding : declared) {
        Put(binding.prefix.empty() ? " xmlns" : " xmlns:");
        Put(binding.prefix);
        Put("=\"");
        WriteEscaped(binding.uri.c_str(), true);
        Put("\"");
    }
    if (element->children != nullptr) {
        Put(">");
        // The written name is kept, as its prefix may be one that OutputPrefix made up and the
        // tree does not hold.
        m_endTagNames.push_back(elementName);
    } else {
        Put("/>");
        // No end tag will follow, so the scope is closed at once.
        m_bindings.resize(m_frames.back());
        m_frames.pop_back();
    }
}

// Undoes what WriteStartTag left on the stacks. Elements close in reverse order of opening, so the
// top entries belong to this one and the node itself is not needed.
void XmlStreamWriter::WriteEndTag(const xmlNode*)
{
    Put("</");
    Put(m_endTagNames.back());
    Put(">");
    m_endTagNames.pop_back();
    m_bindings.resize(m_frames.back());
    m_frames.pop_back();
}

void XmlStreamWriter::WriteEscaped(const char* text, bool inAttribute)
{
    AppendEscaped(m_piece, text, inAttribute);
    if (m_piece.size() >= kPieceBytes) {
        Flush();
    }
}

// Works byte by byte on UTF-8: the bytes of a multi-byte character are all 0x80 or above, so they
// never match the ASCII tests and are copied as they are.
void XmlStreamWriter::AppendEscaped(std::string& out, const char* text, bool inAttribute)
{
    for (const char* at = text; *at != '\0'; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        switch (byte) {
        case '&':
            out += "&amp;";
            continue;
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        default:
            break;
        }
        if (inAttribute && (byte == '"' || byte == '\t' || byte == '\n' || byte == '\r')) {
            // A parser turns a literal tab or line break in an attribute value into a space;
            // character references keep them.
            out += byte == '"' ? "&quot;" : byte == '\t' ? "&#9;" : byte == '\n' ? "&#10;" : "&#13;";
            continue;
        }
        // XML 1.0 allows no other control characters, not even as references, so each is replaced.
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
            out += kXmlWriterReplacement;
            continue;
        }
        // U+FFFE and U+FFFF: EF BF BE and EF BF BF.
        if (byte == 0xEF && static_cast<unsigned char>(at[1]) == 0xBF &&
            (static_cast<unsigned char>(at[2]) == 0xBE || static_cast<unsigned char>(at[2]) == 0xBF)) {
            out += kXmlWriterReplacement;
            // Skips two of the three bytes; the loop's own step passes the third. A string ending
            // early is not overrun, as its terminator fails the comparison before the next byte is
            // read.
            at += 2;
            continue;
        }
        out += static_cast<char>(byte);
    }
}

void XmlStreamWriter::Put(const char* text)
{
    m_piece += text;
    // Checked after appending, so a piece can exceed kPieceBytes by part of the last text added.
    if (m_piece.size() >= kPieceBytes) {
        Flush();
    }
}

void XmlStreamWriter::Flush()
{
    // An empty buffer makes no call, so the callback never receives a piece of zero length.
    if (!m_piece.empty()) {
        m_callback.ReceiveXmlOutput(reinterpret_cast<const std::uint8_t*>(m_piece.data()),
                                    static_cast<std::uint32_t>(m_piece.size()));
        m_piece.clear();
    }
}
