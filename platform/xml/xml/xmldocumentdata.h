// What every wrapper of one document shares: the libxml2 document and the
// nodes made for it that may still hang in no tree. The document and every
// such loose tree are freed together when the last wrapper goes.
#pragma once

#include <vector>

struct _xmlDoc;
struct _xmlNode;

struct XmlDocumentData {
    explicit XmlDocumentData(_xmlDoc* document) : m_document(document) {}
    XmlDocumentData(const XmlDocumentData&) = delete;
    XmlDocumentData& operator=(const XmlDocumentData&) = delete;
    ~XmlDocumentData();

    // Nodes made by CreateElement, CreateTextNode and CloneNode; those that
    // have no parent at the end are freed with their subtrees.
    void Adopt(_xmlNode* node) { m_made.push_back(node); }

    _xmlDoc* m_document;
    std::vector<_xmlNode*> m_made;
};
