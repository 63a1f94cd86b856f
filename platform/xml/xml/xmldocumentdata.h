// What every wrapper of one document shares: the libxml2 document and the
// nodes made for it that may still hang in no tree. The document and every
// such loose tree are freed together when the last wrapper goes.
#pragma once

#include <unordered_set>
#include <vector>

struct _xmlDoc;
struct _xmlNode;
struct _xmlNs;

struct XmlDocumentData {
    explicit XmlDocumentData(_xmlDoc* document) : m_document(document) {}
    XmlDocumentData(const XmlDocumentData&) = delete;
    XmlDocumentData& operator=(const XmlDocumentData&) = delete;
    ~XmlDocumentData();

    // Nodes made by CreateElement, CreateTextNode and CloneNode, and nodes
    // taken out of the tree; those that have no parent at the end are freed
    // with their subtrees. Adopting a node twice keeps it once.
    void Adopt(_xmlNode* node)
    {
        if (m_adopted.insert(node).second) {
            m_made.push_back(node);
        }
    }
    // A namespace that no element declares (the namespace of a node made in
    // a namespace, or one whose declaration was removed), shared by every
    // node that names the same prefix and URI; freed after the document.
    // Null when libxml2 refuses the prefix or has no memory.
    _xmlNs* LooseNamespace(const char* prefix, const char* uri);

    _xmlDoc* m_document;
    std::vector<_xmlNode*> m_made;
    std::unordered_set<_xmlNode*> m_adopted;
    std::vector<_xmlNs*> m_looseNamespaces;
};
