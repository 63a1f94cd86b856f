// The platform's streaming XML reader as the constraint file reader uses it,
// on libxml2's progressive (push) parser: a file is read forward node by
// node, and no tree is built. The same guards as the DOM parser hold: a
// document type declaration is refused (so no DTD is read and no entity is
// declared or expanded), nothing is fetched over the network, and a file
// larger than kMaxDocumentBytes is refused. Text that is only white space is
// not reported.
//
// The parser is fed the file in pieces of 512 bytes as it is read, so a
// reader holds only the nodes of the pieces not read yet. A node is given
// out once it is whole, and a parse error in a piece the reader has reached
// is reported in place of the nodes of that piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "toolbelt/cxstring.h"

class XmlStreamReader {
public:
    static constexpr std::size_t kMaxDocumentBytes = 32u * 1024u * 1024u;

    // The node kinds reported, numbered as the platform reader numbers them.
    enum XmlNodeType : std::int32_t {
        XmlNodeType_None = 0,
        XmlNodeType_Element = 1,
        XmlNodeType_Text = 3,
        XmlNodeType_CDATA = 4,
        XmlNodeType_ProcessingInstruction = 7,
        XmlNodeType_Comment = 8,
        XmlNodeType_EndElement = 15,
    };

    XmlStreamReader();
    XmlStreamReader(const XmlStreamReader&) = delete;
    XmlStreamReader& operator=(const XmlStreamReader&) = delete;
    ~XmlStreamReader();

    // Reads the file into memory and starts the reader on it; false, with
    // the reason, when it cannot be read or is too large.
    bool Open(const CXString& path);

    // 0 with the next node's kind, 1 at the end of the document, -1 when
    // the input is not a well-formed document (or names a document type):
    // GetErrorReason and GetErrorLine tell why and where. After the end or
    // a failure every further call gives the same answer.
    int Read(XmlNodeType& type);

    // Of the current node (element, end element, attribute, processing
    // instruction): its name without prefix, its prefix. Other nodes are
    // named "#text", "#cdata-section" and "#comment"; a namespace
    // declaration is named by its prefix ("xmlns" for the default one).
    CXString GetLocalName() const;
    CXString GetPrefix() const;
    // Whether GetLocalName would give the (ASCII) word, told without making
    // a string. Callers ask it word after word, so the first letter settles
    // most answers without a call.
    bool IsLocalName(const char* word) const
    {
        return m_localName[0] == word[0] && std::strcmp(m_localName, word) == 0;
    }
    // The text of a text, CDATA or comment node, an attribute's value, a
    // processing instruction's data.
    CXString GetValue() const;
    // An element written as an empty-element tag: no end element follows.
    // False while the reader stands on one of its attributes.
    bool IsEmptyElement() const;

    // The current element's attributes, namespace declarations left out:
    // 0 on an attribute, 1 when there is none (more), the position then
    // kept; an end element has none. Moving back is done by the next Read.
    int MoveToFirstAttribute();
    int MoveToNextAttribute();

    // The line of the current node (1-based): of an element's start tag for
    // the element, its end and its attributes, of the enclosing element for
    // CDATA. Without a current node, the line the parser has reached.
    int GetLineNumber() const;

    const CXString& GetPath() const { return m_path; }
    const CXString& GetErrorReason() const { return m_errorReason; }
    int GetErrorLine() const { return m_errorLine; }

private:
    struct State;

    void Fail(int line, const CXString& reason);
    // The local name in the parser's UTF-8, empty without a current node.
    const char* LocalNameChars() const;
    // Keeps m_localName in step; called whenever the node or attribute
    // stood on changes.
    void NoteLocalName() { m_localName = LocalNameChars(); }
    // Read, MoveToFirstAttribute and MoveToNextAttribute before the name is noted.
    int ReadNode(XmlNodeType& type);
    int StepToFirstAttribute();
    int StepToNextAttribute();
    // Moves on to the first attribute from `position` on that is not a
    // namespace declaration: 0 there, 1 when none is left (the position
    // stays on the last entry).
    int SkipNamespaceDeclarations(std::size_t position);

    CXString m_path;
    std::string m_bytes;
    std::unique_ptr<State> m_pState;
    CXString m_errorReason;
    int m_errorLine = 0;
    int m_status = 0;
    // LocalNameChars of where the reader stands: the parser's own string
    // (it lives as long as the parser), a kept name or a literal.
    const char* m_localName = "";
};
