// Writes a document as text in pieces to an output callback. The
// declaration and the document type line end in CR-LF; the root element
// follows without a line end after it. Text keeps its carriage returns and
// line feeds; "&", "<" and ">" are escaped, and so are quotes and line ends
// in attribute values. Characters XML 1.0 cannot hold (control characters
// other than tab, line feed and carriage return, U+FFFE and U+FFFF) are
// written as U+FFFD, so the output is always well-formed. Content is
// written in UTF-8. An internal DTD subset is not written.
#pragma once

#include <cstddef>
#include <string>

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

private:
    void WriteNode(const _xmlNode* node);
    void WriteStartTag(const _xmlNode* element);
    void WriteEndTag(const _xmlNode* element);
    void WriteEscaped(const char* text, bool inAttribute);
    void Put(const char* text);
    void Put(const std::string& text) { Put(text.c_str()); }
    void Flush();

    XmlOutputCallback& m_callback;
    std::string m_piece;
};
