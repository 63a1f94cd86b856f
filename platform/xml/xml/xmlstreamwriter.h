// Writes a document as text in pieces to an output callback. The
// declaration and the document type line end in CR-LF; the root element
// follows without a line end after it. Text keeps its carriage returns and
// line feeds; "&", "<" and ">" are escaped, and so are quotes and line ends
// in attribute values. Characters XML 1.0 cannot hold (control characters
// other than tab, line feed and carriage return, U+FFFE and U+FFFF) are
// written as U+FFFD, so the output is always well-formed. Content is
// written in UTF-8. An internal DTD subset is not written.
//
// A namespace that an element or attribute is in but that no declaration in
// scope binds to its prefix is declared on that element as it is written
// (under a prefix of its own where the element's declarations already use
// that prefix), so the output is namespace-well-formed too.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct XmlDocumentData;
struct _xmlNode;
class XmlOutputCallback;

class XmlStreamWriter {
public:
    // Pieces are handed over when they reach this many bytes.
    static constexpr std::size_t kPieceBytes = 4096;

    explicit XmlStreamWriter(XmlOutputCallback& callback) : m_callback(callback) {}
    XmlStreamWriter(const XmlStreamWriter&) = delete;
    XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;

    // The whole document, then the callback's end call.
    void WriteDocument(const XmlDocumentData& document);
    // The same with the given declaration line ("<?xml ... ?>") in place of
    // the one made from the document's version and encoding; none when empty.
    void WriteDocumentWithDeclaration(const XmlDocumentData& document, const std::string& declaration);
    // One node and what lies below it, then the end call.
    void WriteSubtree(const _xmlNode* node);
    // Text (UTF-8) escaped as the writer escapes it.
    static void AppendEscaped(std::string& out, const char* text, bool inAttribute);

private:
    struct NamespaceBinding {
        std::string prefix;  // empty for the default namespace
        std::string uri;
    };

    void WriteChildrenOfDocument(const XmlDocumentData& document);
    void WriteNode(const _xmlNode* node);
    void WriteStartTag(const _xmlNode* element);
    void WriteEndTag(const _xmlNode* element);
    // The prefix under which the element or attribute is written, declaring
    // its namespace first where the scope does not bind it; `declared` holds
    // the declarations this start tag makes.
    std::string OutputPrefix(const _xmlNode* node, bool isAttribute, std::vector<NamespaceBinding>& declared);
    const std::string* BoundUri(const std::string& prefix) const;
    void WriteEscaped(const char* text, bool inAttribute);
    void Put(const char* text);
    void Put(const std::string& text) { Put(text.c_str()); }
    void Flush();

    XmlOutputCallback& m_callback;
    std::string m_piece;
    // The bindings in scope, innermost last, and where each open element's
    // own bindings start.
    std::vector<NamespaceBinding> m_bindings;
    std::vector<std::size_t> m_frames;
    // Prefixes the writer made up, so that element names and their end tags agree.
    std::vector<std::string> m_endTagNames;
};
