#include "xml/xmlstreamwriter.h"

#include <libxml/tree.h>

#include <cstdint>

#include "xml/xmldocumentdata.h"
#include "xml/xmloutputcallback.h"

namespace {

const char* const kXmlWriterLineEnd = "\r\n";
const char* const kXmlWriterReplacement = "\xEF\xBF\xBD";  // U+FFFD

const char* WriterChars(const xmlChar* text)
{
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// The name with its namespace prefix.
std::string WriterQualifiedName(const xmlNs* ns, const xmlChar* name)
{
    std::string qualified;
    if (ns != nullptr && ns->prefix != nullptr) {
        qualified = WriterChars(ns->prefix);
        qualified += ':';
    }
    qualified += WriterChars(name);
    return qualified;
}

bool WriterHoldsChildren(const xmlNode* node)
{
    return node->type == XML_ELEMENT_NODE && node->children != nullptr;
}

}  // namespace

void XmlStreamWriter::WriteDocument(const XmlDocumentData& document)
{
    const xmlDoc* doc = document.m_document;
    if (doc != nullptr) {
        Put("<?xml version=\"");
        Put(doc->version != nullptr ? WriterChars(doc->version) : "1.0");
        Put("\"");
        if (doc->encoding != nullptr) {
            Put(" encoding=\"");
            Put(WriterChars(doc->encoding));
            Put("\"");
        }
        if (doc->standalone == 1) {
            Put(" standalone=\"yes\"");
        }
        Put("?>");
        Put(kXmlWriterLineEnd);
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
    Flush();
    m_callback.DoProcessingAtEndOfXmlOutput();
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
        if (WriterHoldsChildren(node)) {
            node = node->children;
            continue;
        }
        // Climb until a sibling follows, closing the elements left.
        while (node != top && node->next == nullptr) {
            node = node->parent;
            WriteEndTag(node);
        }
        if (node == top) {
            return;
        }
        node = node->next;
    }
}

void XmlStreamWriter::WriteStartTag(const xmlNode* element)
{
    Put("<");
    Put(WriterQualifiedName(element->ns, element->name));
    for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        Put(" ");
        Put(WriterQualifiedName(attribute->ns, attribute->name));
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
    Put(element->children != nullptr ? ">" : "/>");
}

void XmlStreamWriter::WriteEndTag(const xmlNode* element)
{
    Put("</");
    Put(WriterQualifiedName(element->ns, element->name));
    Put(">");
}

void XmlStreamWriter::WriteEscaped(const char* text, bool inAttribute)
{
    for (const char* at = text; *at != '\0'; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        switch (byte) {
        case '&':
            m_piece += "&amp;";
            continue;
        case '<':
            m_piece += "&lt;";
            continue;
        case '>':
            m_piece += "&gt;";
            continue;
        default:
            break;
        }
        if (inAttribute && (byte == '"' || byte == '\t' || byte == '\n' || byte == '\r')) {
            m_piece += byte == '"' ? "&quot;" : byte == '\t' ? "&#9;" : byte == '\n' ? "&#10;" : "&#13;";
            continue;
        }
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
            m_piece += kXmlWriterReplacement;
            continue;
        }
        // U+FFFE and U+FFFF: EF BF BE and EF BF BF.
        if (byte == 0xEF && static_cast<unsigned char>(at[1]) == 0xBF &&
            (static_cast<unsigned char>(at[2]) == 0xBE || static_cast<unsigned char>(at[2]) == 0xBF)) {
            m_piece += kXmlWriterReplacement;
            at += 2;
            continue;
        }
        m_piece += static_cast<char>(byte);
    }
    if (m_piece.size() >= kPieceBytes) {
        Flush();
    }
}

void XmlStreamWriter::Put(const char* text)
{
    m_piece += text;
    if (m_piece.size() >= kPieceBytes) {
        Flush();
    }
}

void XmlStreamWriter::Flush()
{
    if (!m_piece.empty()) {
        m_callback.ReceiveXmlOutput(reinterpret_cast<const std::uint8_t*>(m_piece.data()),
                                    static_cast<std::uint32_t>(m_piece.size()));
        m_piece.clear();
    }
}
