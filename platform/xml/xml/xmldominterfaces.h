// The platform XML DOM as COM interfaces, with the operations the print-schema
// documents use: nodes, elements, attributes, processing instructions, node
// lists, attribute maps, XPath selection with the namespaces a document
// registers ("SelectionNamespaces"), load from memory or a stream, and
// serialisation. Where the platform passes a VARIANT, these interfaces take
// the one type that is passed here (a node, a node type, a BSTR).
//
// Results follow the platform: S_OK; S_FALSE with a null out value for
// nothing there (no parent, no child, no attribute, no selected node);
// E_POINTER for a null out argument; E_INVALIDARG for a bad argument;
// E_FAIL for what a document cannot take. Every out node or list is a
// counted reference for the caller, every out text a BSTR for the caller.
//
// Namespace declarations of an element appear among its attributes, as the
// platform shows them ("xmlns:tk", value the URI), before its other
// attributes; they can be read, added (setAttributeNode with an attribute
// made by createNode named "xmlns:..." or "xmlns") and removed
// (removeNamedItem). A node keeps the namespace it was made or parsed in
// when a declaration goes; serialisation declares every namespace in use
// where it is not in scope, so what is written is always namespace-well-formed.
//
// A document's XML declaration is its first child, a processing instruction
// with target "xml"; one made by createProcessingInstruction("xml", ...)
// replaces it with replaceChild.
//
// Documents are parsed without a DTD (a document with a document type
// declaration is refused), without entity expansion and without network
// access, up to MicrosoftXmlParser::kMaxDocumentBytes; text that is only
// white space is dropped. A refused document leaves the object empty and its
// reason in get_parseError.
#pragma once

#include "win/objidl.h"
#include "win/oleauto.h"
#include "win/unknwn.h"

enum DOMNodeType : int {
    NODE_INVALID = 0,
    NODE_ELEMENT = 1,
    NODE_ATTRIBUTE = 2,
    NODE_TEXT = 3,
    NODE_CDATA_SECTION = 4,
    NODE_ENTITY_REFERENCE = 5,
    NODE_ENTITY = 6,
    NODE_PROCESSING_INSTRUCTION = 7,
    NODE_COMMENT = 8,
    NODE_DOCUMENT = 9,
    NODE_DOCUMENT_TYPE = 10,
    NODE_DOCUMENT_FRAGMENT = 11,
    NODE_NOTATION = 12,
};

struct IXMLDOMNodeList;
struct IXMLDOMNamedNodeMap;

struct IXMLDOMNode : public IUnknown {
    static constexpr IID kIid = {0x29fef27f, 0xfa9a, 0x4258, {0xad, 0x86, 0x47, 0x55, 0x61, 0x11, 0xdb, 0x92}};

    // The qualified name ("psf:Feature", "xmlns:tk"), or "#text",
    // "#comment", "#cdata-section", "#document", or a processing
    // instruction's target.
    virtual HRESULT get_nodeName(BSTR* name) = 0;
    // The name without its prefix.
    virtual HRESULT get_baseName(BSTR* name) = 0;
    // Empty when the node is in no namespace.
    virtual HRESULT get_namespaceURI(BSTR* uri) = 0;
    virtual HRESULT get_nodeType(DOMNodeType* type) = 0;
    virtual HRESULT get_parentNode(IXMLDOMNode** parent) = 0;
    virtual HRESULT get_childNodes(IXMLDOMNodeList** children) = 0;
    virtual HRESULT get_firstChild(IXMLDOMNode** child) = 0;
    virtual HRESULT get_nextSibling(IXMLDOMNode** sibling) = 0;
    // Elements only; S_FALSE and null for other nodes.
    virtual HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) = 0;
    // A null reference child appends. The new child leaves where it was.
    virtual HRESULT insertBefore(IXMLDOMNode* newChild, IXMLDOMNode* referenceChild, IXMLDOMNode** inserted) = 0;
    // Hands back the old child, which hangs in no tree afterwards.
    virtual HRESULT replaceChild(IXMLDOMNode* newChild, IXMLDOMNode* oldChild, IXMLDOMNode** replaced) = 0;
    virtual HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** removed) = 0;
    virtual HRESULT appendChild(IXMLDOMNode* newChild, IXMLDOMNode** appended) = 0;
    // The text below the node (an attribute's value, an instruction's data).
    virtual HRESULT get_text(BSTR* text) = 0;
    // An element's children give way to one text node.
    virtual HRESULT put_text(BSTR text) = 0;
    // The node serialised (a document without the encoding of its
    // declaration, since the text is wide).
    virtual HRESULT get_xml(BSTR* xml) = 0;
    // XPath 1.0 from this node; prefixes are those of the document's
    // "SelectionNamespaces". Nodes come in document order. A query that is
    // no XPath, or selects no nodes, is E_FAIL.
    virtual HRESULT selectNodes(BSTR query, IXMLDOMNodeList** result) = 0;
    virtual HRESULT selectSingleNode(BSTR query, IXMLDOMNode** result) = 0;

protected:
    ~IXMLDOMNode() = default;
};

struct IXMLDOMAttribute : public IXMLDOMNode {
    static constexpr IID kIid = {0x1e0368b2, 0x03b4, 0x4165, {0xa3, 0xd5, 0xbc, 0xcc, 0x61, 0xf6, 0xc9, 0xb9}};

    virtual HRESULT get_name(BSTR* name) = 0;
    virtual HRESULT get_value(BSTR* value) = 0;
    // The value is taken as plain text.
    virtual HRESULT put_value(BSTR value) = 0;

protected:
    ~IXMLDOMAttribute() = default;
};

struct IXMLDOMElement : public IXMLDOMNode {
    static constexpr IID kIid = {0x06405bb4, 0x871b, 0x4d9e, {0x9d, 0x74, 0xbe, 0xd0, 0x9e, 0x30, 0x35, 0xac}};

    virtual HRESULT get_tagName(BSTR* name) = 0;
    // S_FALSE and null when the element has no such attribute.
    virtual HRESULT getAttribute(BSTR name, BSTR* value) = 0;
    // A prefixed name needs its prefix declared in scope (E_FAIL otherwise).
    virtual HRESULT setAttribute(BSTR name, BSTR value) = 0;
    virtual HRESULT removeAttribute(BSTR name) = 0;
    virtual HRESULT getAttributeNode(BSTR name, IXMLDOMAttribute** attribute) = 0;
    // Attaches an attribute that belongs to no element yet, replacing one of
    // the same name, which goes to *replaced (null when there was none).
    virtual HRESULT setAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** replaced) = 0;

protected:
    ~IXMLDOMElement() = default;
};

struct IXMLDOMProcessingInstruction : public IXMLDOMNode {
    static constexpr IID kIid = {0x6e2fa627, 0x5b8c, 0x450f, {0x9d, 0xd8, 0x84, 0xad, 0xb8, 0x9d, 0x6f, 0x9d}};

    virtual HRESULT get_target(BSTR* target) = 0;
    virtual HRESULT get_data(BSTR* data) = 0;

protected:
    ~IXMLDOMProcessingInstruction() = default;
};

struct IXMLDOMNodeList : public IUnknown {
    static constexpr IID kIid = {0x871bf79f, 0xc428, 0x4bcf, {0x8a, 0xc8, 0x0e, 0x8c, 0x02, 0x41, 0x33, 0xe5}};

    // S_FALSE and null past the end.
    virtual HRESULT get_item(LONG index, IXMLDOMNode** item) = 0;
    virtual HRESULT get_length(LONG* length) = 0;
    // The next node from the list's cursor; S_FALSE and null at the end.
    virtual HRESULT nextNode(IXMLDOMNode** next) = 0;
    virtual HRESULT reset() = 0;

protected:
    ~IXMLDOMNodeList() = default;
};

struct IXMLDOMNamedNodeMap : public IUnknown {
    static constexpr IID kIid = {0xd3eacfa7, 0x2763, 0x45b0, {0xb5, 0xa6, 0xb5, 0xb8, 0x21, 0xed, 0x8a, 0xac}};

    virtual HRESULT getNamedItem(BSTR name, IXMLDOMNode** item) = 0;
    // S_FALSE and null when there is no such attribute.
    virtual HRESULT removeNamedItem(BSTR name, IXMLDOMNode** removed) = 0;
    virtual HRESULT get_item(LONG index, IXMLDOMNode** item) = 0;
    virtual HRESULT get_length(LONG* length) = 0;
    virtual HRESULT nextNode(IXMLDOMNode** next) = 0;
    virtual HRESULT reset() = 0;

protected:
    ~IXMLDOMNamedNodeMap() = default;
};

struct IXMLDOMParseError : public IUnknown {
    static constexpr IID kIid = {0xaf1aff48, 0xe293, 0x492b, {0xad, 0x11, 0xcf, 0x1b, 0xe0, 0xb0, 0x88, 0x03}};

    // 0 after a load that succeeded.
    virtual HRESULT get_errorCode(LONG* code) = 0;
    virtual HRESULT get_reason(BSTR* reason) = 0;
    // The line where the parser stopped, 0 when unknown.
    virtual HRESULT get_line(LONG* line) = 0;

protected:
    ~IXMLDOMParseError() = default;
};

struct IXMLDOMDocument : public IXMLDOMNode {
    static constexpr IID kIid = {0xbcd76709, 0xe56e, 0x4458, {0x9b, 0x76, 0x6a, 0x65, 0xea, 0x0a, 0xc5, 0xdf}};

    // S_FALSE and null for an empty document.
    virtual HRESULT get_documentElement(IXMLDOMElement** root) = 0;
    virtual HRESULT createElement(BSTR name, IXMLDOMElement** element) = 0;
    virtual HRESULT createTextNode(BSTR text, IXMLDOMNode** node) = 0;
    // Target "xml" makes an XML declaration; its data must hold a version.
    virtual HRESULT createProcessingInstruction(BSTR target, BSTR data, IXMLDOMProcessingInstruction** instruction) = 0;
    // NODE_ELEMENT, NODE_ATTRIBUTE or NODE_TEXT (the name unused). A
    // prefixed name needs a namespace URI. An attribute without a prefix is
    // in no namespace, whatever URI is given.
    virtual HRESULT createNode(DOMNodeType type, BSTR name, BSTR namespaceUri, IXMLDOMNode** node) = 0;
    // S_OK and true, or S_FALSE and false for a refused document.
    virtual HRESULT loadXML(BSTR text, VARIANT_BOOL* loaded) = 0;
    virtual HRESULT load(IStream* stream, VARIANT_BOOL* loaded) = 0;
    // Writes the bytes in the encoding the declaration names: UTF-16
    // (little-endian, with its byte-order mark), otherwise UTF-8.
    virtual HRESULT save(IStream* stream) = 0;
    virtual HRESULT get_parseError(IXMLDOMParseError** error) = 0;

protected:
    ~IXMLDOMDocument() = default;
};

struct IXMLDOMDocument2 : public IXMLDOMDocument {
    static constexpr IID kIid = {0x12497be2, 0x8e04, 0x4087, {0xbb, 0x25, 0x72, 0x23, 0x3d, 0x5c, 0x69, 0x6f}};

    // "SelectionLanguage" ("XPath") and "SelectionNamespaces" (declarations
    // such as "xmlns:psf='...'", separated by white space). A value that
    // cannot be taken is E_FAIL and changes nothing; another name E_INVALIDARG.
    virtual HRESULT setProperty(BSTR name, BSTR value) = 0;
    virtual HRESULT getProperty(BSTR name, BSTR* value) = 0;

protected:
    ~IXMLDOMDocument2() = default;
};

// A new empty document, as the platform's DOMDocument60 class makes one.
HRESULT CreateDomDocument60(IXMLDOMDocument2** document);
