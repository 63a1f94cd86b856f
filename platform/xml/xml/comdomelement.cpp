/*
 * Reads and changes the attributes of one element in a libxml2 tree on behalf of COM callers.
 * libxml2 keeps namespace declarations in nsDef and other attributes in properties, so the by-name
 * methods first ask IsDeclarationName and then work on one list or the other. A declaration has no
 * xmlAttr, so its wrapper carries the element, the prefix and the URI instead. Attributes taken
 * off an element go to the shared document data rather than being freed, because wrappers hold
 * plain pointers to them.
 */
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "xml/comdom.h"
#include "xml/comdomobjects.h"

namespace {

const xmlChar* ElementXmlChars(const std::string& text)
{
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

const char* ElementChars(const xmlChar* text)
{
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// The prefix comes from the attribute's own namespace record: prefix a with local name b gives
// a:b, and without a namespace or prefix the result is just b.
std::string ElementAttributeName(const xmlAttr* attribute)
{
    std::string name;
    if (attribute->ns != nullptr && attribute->ns->prefix != nullptr) {
        name = ElementChars(attribute->ns->prefix);
        name += ':';
    }
    name += ElementChars(attribute->name);
    return name;
}

// Compares by URI, not by pointer or prefix, since separate records can declare the same URI. Two
// nulls match as "no namespace"; a null and a record do not.
bool ElementSameNamespace(const xmlNs* a, const xmlNs* b)
{
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return xmlStrEqual(a->href, b->href) != 0;
}

// The attribute must already be unlinked: its parent and sibling pointers are overwritten here
// without repairing any list it was in.
void ElementLinkAttribute(xmlNode* element, xmlAttr* attribute)
{
    attribute->parent = element;
    attribute->doc = element->doc;
    attribute->next = nullptr;
    attribute->prev = nullptr;
    if (element->properties == nullptr) {
        element->properties = attribute;
        return;
    }
    // An element has no tail pointer for its attributes, so the end is found by walking.
    xmlAttr* last = element->properties;
    while (last->next != nullptr) {
        last = last->next;
    }
    last->next = attribute;
    attribute->prev = last;
}

// Every element and attribute of one tree (or loose subtree), depth first.
template <class Visit>
void ElementVisitTree(xmlNode* top, Visit&& visit)
{
    // An explicit stack keeps deep documents from exhausting the call stack. Children a, b and c
    // are pushed in that order and popped as c, b, a, so a visitor must not depend on sibling
    // order.
    std::vector<xmlNode*> pending{top};
    while (!pending.empty()) {
        xmlNode* node = pending.back();
        pending.pop_back();
        // The top of a loose subtree can itself be an attribute, which is visited alone.
        if (node->type == XML_ATTRIBUTE_NODE) {
            visit(node);
            continue;
        }
        if (node->type == XML_ELEMENT_NODE) {
            visit(node);
            for (xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
                // The cast holds because xmlAttr starts with the same fields as xmlNode, up to and
                // including ns, which the visitor in Remove uses.
                visit(reinterpret_cast<xmlNode*>(attribute));
            }
        }
        if (node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE) {
            for (xmlNode* child = node->children; child != nullptr; child = child->next) {
                pending.push_back(child);
            }
        }
    }
}

}  // namespace

// The name xmlns gives an empty prefix, standing for the default namespace, and xmlns:a gives a.
// For a name such as xmlnsa the result is false and prefix is left untouched.
bool ComDomAttributes::IsDeclarationName(const std::string& name, std::string& prefix)
{
    if (name == "xmlns") {
        prefix.clear();
        return true;
    }
    if (name.rfind("xmlns:", 0) == 0) {
        prefix = name.substr(6);
        return true;
    }
    return false;
}

// Matches the prefix as it is written, not the namespace URI, so p:x does not find q:x even when
// both prefixes stand for one URI. The result still belongs to the element.
xmlAttr* ComDomAttributes::Find(xmlNode* element, const std::string& qualifiedName)
{
    for (xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        if (ElementAttributeName(attribute) == qualifiedName) {
            return attribute;
        }
    }
    return nullptr;
}

// Adds a declaration but does not alter an existing one: the same prefix with the same URI
// succeeds without change, and with another URI it fails, since nodes may already point at that
// record.
HRESULT ComDomNamespaces::Declare(XmlDocumentData& data, xmlNode* element, const std::string& prefix,
                                  const std::string& uri)
{
    (void)data;
    // The prefix xmlns is reserved, xml may only go with its fixed URI, and a non-empty prefix
    // needs a valid name and a non-empty URI. An empty prefix with an empty URI passes, which is
    // how a default namespace is switched off.
    if (prefix == "xmlns" || (prefix == "xml" && uri != reinterpret_cast<const char*>(XML_XML_NAMESPACE)) ||
        (!prefix.empty() && uri.empty()) || (!prefix.empty() && xmlValidateNCName(ElementXmlChars(prefix), 0) != 0)) {
        return E_FAIL;
    }
    // The xml prefix is bound implicitly in every document, so there is nothing to store.
    if (prefix == "xml") {
        return S_OK;
    }
    for (const xmlNs* ns = element->nsDef; ns != nullptr; ns = ns->next) {
        if (prefix == ElementChars(ns->prefix)) {
            return uri == ElementChars(ns->href) ? S_OK : E_FAIL;
        }
    }
    xmlNs* made = xmlNewNs(element, ElementXmlChars(uri), prefix.empty() ? nullptr : ElementXmlChars(prefix));
    return made != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Nodes refer to their namespace by pointer to the declaration's record, so the record can only be
// freed once each such pointer leads elsewhere. The order is unlink, obtain a replacement with the
// same prefix and URI, repoint, free. Names and namespaces of the nodes stay as they were.
bool ComDomNamespaces::Remove(XmlDocumentData& data, xmlNode* element, const std::string& prefix)
{
    xmlNs* removed = nullptr;
    // Walking the links rather than the records lets the first and later declarations be cut out
    // in the same way.
    for (xmlNs** link = &element->nsDef; *link != nullptr; link = &(*link)->next) {
        if (prefix == ElementChars((*link)->prefix)) {
            removed = *link;
            *link = removed->next;
            removed->next = nullptr;
            break;
        }
    }
    if (removed == nullptr) {
        return false;
    }
    xmlNs* replacement = data.LooseNamespace(prefix.empty() ? nullptr : prefix.c_str(), ElementChars(removed->href));
    if (replacement == nullptr) {
        // No memory for a replacement: the declaration itself becomes the
        // loose namespace, so nothing points at freed memory.
        data.m_looseNamespaces.push_back(removed);
        return true;
    }
    auto repoint = [&](xmlNode* node) {
        if (node->ns == removed) {
            node->ns = replacement;
        }
    };
    ElementVisitTree(reinterpret_cast<xmlNode*>(data.m_document), repoint);
    // Nodes outside the document can use the record too. Only entries without a parent start a
    // walk; one with a parent lies inside a larger tree and would be visited again.
    for (xmlNode* made : data.m_made) {
        if (made->parent == nullptr) {
            ElementVisitTree(made, repoint);
        }
    }
    xmlFreeNs(removed);
    return true;
}

// Looks up the current URI and wraps it together with the element and prefix. With a null element
// or an undeclared prefix the URI stays empty. The out pointer must not be null.
HRESULT MakeComDomNamespaceDeclaration(const std::shared_ptr<ComDomState>& state,
                                       const std::shared_ptr<XmlDocumentData>& data, xmlNode* element,
                                       const std::string& prefix, IXMLDOMNode** out)
{
    std::string uri;
    if (element != nullptr) {
        for (const xmlNs* ns = element->nsDef; ns != nullptr; ns = ns->next) {
            if (prefix == ElementChars(ns->prefix)) {
                uri = ElementChars(ns->href);
            }
        }
    }
    *out = static_cast<IXMLDOMAttribute*>(new ComDomAttribute(state, data, element, prefix, uri));
    return S_OK;
}

// The node handed to the base is the element that carries the declaration, or null, and not an
// attribute node. Code using the wrapper must therefore test the declaration flag before it looks
// at the node's type.
ComDomAttribute::ComDomAttribute(std::shared_ptr<ComDomState> state, std::shared_ptr<XmlDocumentData> data,
                                 xmlNode* element, std::string prefix, std::string uri)
    : ComDomNodeImpl(std::move(state), std::move(data), element)
{
    m_isNamespaceDeclaration = true;
    m_declaredPrefix = std::move(prefix);
    m_declaredUri = std::move(uri);
}

// A missing attribute gives S_FALSE and a null value, which a caller can tell from an attribute
// that is present but empty.
HRESULT ComDomElement::getAttribute(BSTR name, BSTR* value)
{
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = nullptr;
    CComPtr<IXMLDOMAttribute> attribute;
    const HRESULT hr = getAttributeNode(name, &attribute);
    if (hr != S_OK) {
        return hr;
    }
    return attribute->get_value(value);
}

HRESULT ComDomElement::setAttribute(BSTR name, BSTR value)
{
    const std::string qualified = ComDomUtf8(name);
    const std::string text = ComDomUtf8(value);
    std::string prefix;
    if (ComDomAttributes::IsDeclarationName(qualified, prefix)) {
        return ComDomNamespaces::Declare(*m_data, m_node, prefix, text);
    }
    // Updating in place keeps the xmlAttr, so wrappers already pointing at it see the new value.
    if (xmlAttr* existing = ComDomAttributes::Find(m_node, qualified)) {
        xmlSetNsProp(m_node, existing->ns, existing->name, ElementXmlChars(text));
        return S_OK;
    }
    // For a:b the prefix is a and the local name b. For a:b:c the local part is b:c, which fails
    // the name check because it still holds a colon.
    const std::size_t colon = qualified.find(':');
    const std::string local = colon == std::string::npos ? qualified : qualified.substr(colon + 1);
    if (xmlValidateNCName(ElementXmlChars(local), 0) != 0) {
        return E_INVALIDARG;
    }
    xmlNs* ns = nullptr;
    if (colon != std::string::npos) {
        // The prefix must already be in scope on the element or an ancestor; no declaration is
        // made up for it.
        ns = xmlSearchNs(m_node->doc, m_node, ElementXmlChars(qualified.substr(0, colon)));
        if (ns == nullptr) {
            return E_FAIL;
        }
    }
    return xmlNewNsProp(m_node, ns, ElementXmlChars(local), ElementXmlChars(text)) != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ComDomElement::removeAttribute(BSTR name)
{
    const std::string qualified = ComDomUtf8(name);
    std::string prefix;
    if (ComDomAttributes::IsDeclarationName(qualified, prefix)) {
        return ComDomNamespaces::Remove(*m_data, m_node, prefix) ? S_OK : S_FALSE;
    }
    xmlAttr* attribute = ComDomAttributes::Find(m_node, qualified);
    if (attribute == nullptr) {
        return S_FALSE;
    }
    // Unlinked first and then handed over, so a wrapper obtained earlier from getAttributeNode
    // keeps a valid node.
    xmlUnlinkNode(reinterpret_cast<xmlNode*>(attribute));
    m_data->Adopt(reinterpret_cast<xmlNode*>(attribute));
    return S_OK;
}

HRESULT ComDomElement::getAttributeNode(BSTR name, IXMLDOMAttribute** attribute)
{
    if (attribute == nullptr) {
        return E_POINTER;
    }
    *attribute = nullptr;
    const std::string qualified = ComDomUtf8(name);
    std::string prefix;
    if (ComDomAttributes::IsDeclarationName(qualified, prefix)) {
        for (const xmlNs* ns = m_node->nsDef; ns != nullptr; ns = ns->next) {
            if (prefix == ElementChars(ns->prefix)) {
                *attribute = new ComDomAttribute(m_state, m_data, m_node, prefix, ElementChars(ns->href));
                return S_OK;
            }
        }
        return S_FALSE;
    }
    xmlAttr* found = ComDomAttributes::Find(m_node, qualified);
    if (found == nullptr) {
        return S_FALSE;
    }
    *attribute = new ComDomAttribute(m_state, m_data, reinterpret_cast<xmlNode*>(found));
    return S_OK;
}

// Accepts only wrappers of this implementation that share the same document data. An attribute
// already on this element is a successful no-op, and one on another element is refused until it
// has been removed there.
HRESULT ComDomElement::setAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** replaced)
{
    if (replaced != nullptr) {
        *replaced = nullptr;
    }
    ComDomNodeBase* given = attribute != nullptr ? Of(attribute) : nullptr;
    if (given == nullptr || given->Data() != m_data) {
        return E_INVALIDARG;
    }
    if (given->IsNamespaceDeclaration()) {
        // For a declaration, a node means it is in force on that element. A free one is declared
        // first and bound only on success, so a failed call leaves it free.
        if (given->Node() != nullptr) {
            return given->Node() == m_node ? S_OK : E_FAIL;
        }
        const HRESULT hr = ComDomNamespaces::Declare(*m_data, m_node, given->DeclaredPrefix(), given->DeclaredUri());
        if (SUCCEEDED(hr)) {
            given->BindDeclaration(m_node);
        }
        return hr;
    }
    auto* added = reinterpret_cast<xmlAttr*>(given->Node());
    if (added->type != XML_ATTRIBUTE_NODE) {
        return E_INVALIDARG;
    }
    if (added->parent != nullptr) {
        return added->parent == m_node ? S_OK : E_FAIL;
    }
    for (xmlAttr* existing = m_node->properties; existing != nullptr; existing = existing->next) {
        // Uniqueness goes by local name and URI: p:x and q:x with one URI are the same attribute,
        // and the old one gives way.
        if (xmlStrEqual(existing->name, added->name) && ElementSameNamespace(existing->ns, added->ns)) {
            xmlUnlinkNode(reinterpret_cast<xmlNode*>(existing));
            m_data->Adopt(reinterpret_cast<xmlNode*>(existing));
            if (replaced != nullptr) {
                *replaced = new ComDomAttribute(m_state, m_data, reinterpret_cast<xmlNode*>(existing));
            }
            // Unlinking has cleared the sibling pointers of the old attribute, so the loop cannot
            // go on from it.
            break;
        }
    }
    // A namespace the element has in scope under the same prefix is used
    // rather than the attribute's own, so nothing is declared twice.
    if (added->ns != nullptr && added->ns->prefix != nullptr) {
        // If the prefix is not in scope, or stands for another URI, the attribute keeps its own
        // namespace record.
        xmlNs* inScope = xmlSearchNs(m_node->doc, m_node, added->ns->prefix);
        if (inScope != nullptr && xmlStrEqual(inScope->href, added->ns->href)) {
            added->ns = inScope;
        }
    }
    ElementLinkAttribute(m_node, added);
    return S_OK;
}
