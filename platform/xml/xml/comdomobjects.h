// The node objects, one class per interface they show, over ComDomNodeBase.
// Internal to this library.
#pragma once

#include "xml/comdom.h"

// IUnknown and IXMLDOMNode for every node object; I is the most derived
// interface the object shows, Also the further ones it derives from.
template <class I, class... Also>
class ComDomNodeImpl : public ComObject<I, IXMLDOMNode, Also...>, public ComDomNodeBase {
public:
    using ComDomNodeBase::ComDomNodeBase;

    // The getters and setters hand their arguments on unchanged to ComDomNodeBase and return its
    // HRESULT as it is, so behaviour is changed there, once for every kind of node. By COM's rules
    // the caller frees a returned BSTR and releases a returned interface pointer.
    HRESULT get_nodeName(BSTR* name) override { return NodeName(name); }
    HRESULT get_baseName(BSTR* name) override { return BaseName(name); }
    HRESULT get_namespaceURI(BSTR* uri) override { return NamespaceUri(uri); }
    HRESULT get_nodeType(DOMNodeType* type) override { return NodeType(type); }
    HRESULT get_parentNode(IXMLDOMNode** parent) override { return ParentNode(parent); }
    HRESULT get_childNodes(IXMLDOMNodeList** children) override { return ChildNodes(children); }
    HRESULT get_firstChild(IXMLDOMNode** child) override { return FirstChild(child); }
    HRESULT get_nextSibling(IXMLDOMNode** sibling) override { return NextSibling(sibling); }
    HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) override { return Attributes(attributes); }
    HRESULT insertBefore(IXMLDOMNode* newChild, IXMLDOMNode* referenceChild, IXMLDOMNode** inserted) override
    {
        return InsertBefore(newChild, referenceChild, inserted);
    }
    // New child first, old child second: both have the same type, so swapped arguments still
    // compile.
    HRESULT replaceChild(IXMLDOMNode* newChild, IXMLDOMNode* oldChild, IXMLDOMNode** replaced) override
    {
        return ReplaceChild(newChild, oldChild, replaced);
    }
    HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** removed) override { return RemoveChild(child, removed); }
    // A null reference child means "after the last child", so appendChild and insertBefore with a
    // null reference take the same path.
    HRESULT appendChild(IXMLDOMNode* newChild, IXMLDOMNode** appended) override
    {
        return InsertBefore(newChild, nullptr, appended);
    }
    HRESULT get_text(BSTR* text) override { return Text(text); }
    HRESULT put_text(BSTR text) override { return PutText(text); }
    HRESULT get_xml(BSTR* xml) override { return Xml(xml); }
    // For a plain path, ComDomSelectPlainPaths gives the nodes in document order, each once: "/a |
    // //a" finds a root element a by both paths, and the final sort keeps it once.
    HRESULT selectNodes(BSTR query, IXMLDOMNodeList** result) override { return SelectNodes(query, result); }
    HRESULT selectSingleNode(BSTR query, IXMLDOMNode** result) override { return SelectSingleNode(query, result); }

protected:
    // Protected, so outside code cannot delete through a ComDomNodeImpl pointer.
    ~ComDomNodeImpl() override = default;
};

// Text, CDATA and comments.
class ComDomOtherNode final : public ComDomNodeImpl<IXMLDOMNode> {
public:
    using ComDomNodeImpl::ComDomNodeImpl;
};

class ComDomInstruction final : public ComDomNodeImpl<IXMLDOMProcessingInstruction> {
public:
    using ComDomNodeImpl::ComDomNodeImpl;
    HRESULT get_target(BSTR* target) override { return NodeName(target); }
    HRESULT get_data(BSTR* data) override { return Text(data); }
};

// libxml2 keeps namespace declarations in a list of their own, apart from an element's attributes.
// Such a declaration has no xmlAttr to wrap, so the second constructor takes the prefix and URI as
// strings.
class ComDomAttribute final : public ComDomNodeImpl<IXMLDOMAttribute> {
public:
    using ComDomNodeImpl::ComDomNodeImpl;
    // A namespace declaration of the element (null: of none yet).
    ComDomAttribute(std::shared_ptr<ComDomState> state, std::shared_ptr<XmlDocumentData> data, _xmlNode* element,
                    std::string prefix, std::string uri);

    HRESULT get_name(BSTR* name) override { return NodeName(name); }
    HRESULT get_value(BSTR* value) override { return Text(value); }
    HRESULT put_value(BSTR value) override { return PutText(value); }
};

class ComDomElement final : public ComDomNodeImpl<IXMLDOMElement> {
public:
    using ComDomNodeImpl::ComDomNodeImpl;

    HRESULT get_tagName(BSTR* name) override { return NodeName(name); }
    HRESULT getAttribute(BSTR name, BSTR* value) override;
    HRESULT setAttribute(BSTR name, BSTR value) override;
    HRESULT removeAttribute(BSTR name) override;
    HRESULT getAttributeNode(BSTR name, IXMLDOMAttribute** attribute) override;
    HRESULT setAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** replaced) override;
};

// Unlike the other node classes this one does not inherit the base constructors, so a document
// object is made from a state alone.
class ComDomDocument final : public ComDomNodeImpl<IXMLDOMDocument2, IXMLDOMDocument> {
public:
    // Over the state's tree; a new state holds an empty document.
    explicit ComDomDocument(std::shared_ptr<ComDomState> state);

    HRESULT get_documentElement(IXMLDOMElement** root) override;
    HRESULT createElement(BSTR name, IXMLDOMElement** element) override;
    HRESULT createTextNode(BSTR text, IXMLDOMNode** node) override;
    HRESULT createProcessingInstruction(BSTR target, BSTR data, IXMLDOMProcessingInstruction** instruction) override;
    // The namespace given decides what later plain paths find: the step Option matches only
    // elements without a namespace, psf:Option only those whose URI equals the one declared for
    // psf.
    HRESULT createNode(DOMNodeType type, BSTR name, BSTR namespaceUri, IXMLDOMNode** node) override;
    // VARIANT_TRUE is -1, so compare the result with VARIANT_FALSE, not with 1.
    HRESULT loadXML(BSTR text, VARIANT_BOOL* loaded) override;
    HRESULT load(IStream* stream, VARIANT_BOOL* loaded) override;
    HRESULT save(IStream* stream) override;
    HRESULT get_parseError(IXMLDOMParseError** error) override;
    // Plain paths look up their prefixes in the state's selectionNamespaces at each query and
    // cache only the parsed text, so a changed declaration counts from the next query on.
    HRESULT setProperty(BSTR name, BSTR value) override;
    HRESULT getProperty(BSTR name, BSTR* value) override;

private:
    // The length has to come from count: UTF-16 text contains zero bytes, so a terminator could
    // not mark its end.
    HRESULT Load(const std::uint8_t* bytes, std::size_t count, const char* encoding, VARIANT_BOOL* loaded);
    void Empty();
};
