/*
 * Implements the two COM collections handed out for nodes: a list fixed when it is made, and an
 * attribute map that reads the element again at each call. Both take their nextNode cursor from a
 * common base, which steps through them by calling get_item. The list holds either raw nodes,
 * wrapped on request, or ready-made objects. The map shows namespace declarations and attributes,
 * which libxml2 stores apart, as one numbered sequence. Both share ownership of the document data
 * while keeping plain pointers to its nodes.
 */
#include <libxml/tree.h>

#include <new>
#include <string>
#include <vector>

#include "xml/comdom.h"
#include "xml/comdomobjects.h"

namespace {

// What the list and map share: IUnknown, and the cursor of nextNode over
// their items.
template <class I>
class ComDomCollection : public ComObject<I> {
public:
    // The cursor moves only on S_OK, so calls past the end keep returning S_FALSE without running
    // further ahead.
    HRESULT nextNode(IXMLDOMNode** next) override
    {
        if (next == nullptr) {
            return E_POINTER;
        }
        // The explicit this is needed because get_item comes from a base that depends on the
        // template parameter.
        const HRESULT hr = this->get_item(m_cursor, next);
        if (hr == S_OK) {
            ++m_cursor;
        }
        return hr;
    }
    HRESULT reset() override
    {
        m_cursor = 0;
        return S_OK;
    }

private:
    // An index and not a node. On the live attribute map, removing an item before it shifts the
    // later ones: with the cursor at 1, removing item 0 makes the former item 2 the next one.
    LONG m_cursor = 0;
};

// A fixed list: nodes wrapped when asked for, or objects made already.
class ComDomNodeList final : public ComDomCollection<IXMLDOMNodeList> {
public:
    // Nodes may be many and seldom asked for, so no wrapper is made until get_item needs one.
    ComDomNodeList(std::shared_ptr<ComDomState> state, std::shared_ptr<XmlDocumentData> data,
                   std::vector<xmlNode*> nodes)
        : m_state(std::move(state)), m_data(std::move(data)), m_nodes(std::move(nodes))
    {
    }
    // Takes over the reference that comes with each pointer: Attach does not add one, so the
    // caller must not release them afterwards.
    explicit ComDomNodeList(std::vector<IXMLDOMNode*> objects)
    {
        for (IXMLDOMNode* object : objects) {
            m_objects.emplace_back();
            m_objects.back().Attach(object);
        }
    }

    HRESULT get_item(LONG index, IXMLDOMNode** item) override
    {
        if (item == nullptr) {
            return E_POINTER;
        }
        *item = nullptr;
        if (index < 0 || static_cast<std::size_t>(index) >= Count()) {
            return S_FALSE;
        }
        const auto at = static_cast<std::size_t>(index);
        // Ready-made objects come back as the same object with an added reference. Raw nodes get a
        // new wrapper at each call, so two requests for one index give different COM objects for
        // one node.
        if (!m_objects.empty()) {
            return m_objects[at].CopyTo(item);
        }
        *item = WrapComDomNode(m_state, m_data, m_nodes[at]);
        return S_OK;
    }
    HRESULT get_length(LONG* length) override
    {
        if (length == nullptr) {
            return E_POINTER;
        }
        *length = static_cast<LONG>(Count());
        return S_OK;
    }

private:
    // Only one of the vectors is filled. A list made from no objects falls through to the node
    // vector, which is empty too, and so has length 0.
    std::size_t Count() const { return m_objects.empty() ? m_nodes.size() : m_objects.size(); }

    std::shared_ptr<ComDomState> m_state;
    // Keeps the document data alive for as long as the list holds raw pointers into it.
    std::shared_ptr<XmlDocumentData> m_data;
    std::vector<xmlNode*> m_nodes;
    std::vector<CComPtr<IXMLDOMNode>> m_objects;
};

// The attributes of an element as they are at each call: its namespace
// declarations first, then its other attributes, each in their order.
class ComDomAttributeMap final : public ComDomCollection<IXMLDOMNamedNodeMap> {
public:
    ComDomAttributeMap(std::shared_ptr<ComDomState> state, std::shared_ptr<XmlDocumentData> data, xmlNode* element)
        : m_state(std::move(state)), m_data(std::move(data)), m_element(element)
    {
    }

    // Name lookup is left to getAttributeNode through a short-lived element wrapper, so both treat
    // xmlns names alike. When nothing is found, the detached pointer is null and S_FALSE is passed
    // on.
    HRESULT getNamedItem(BSTR name, IXMLDOMNode** item) override
    {
        if (item == nullptr) {
            return E_POINTER;
        }
        *item = nullptr;
        CComPtr<IXMLDOMElement> element;
        element.Attach(new ComDomElement(m_state, m_data, m_element));
        CComPtr<IXMLDOMAttribute> attribute;
        const HRESULT hr = element->getAttributeNode(name, &attribute);
        *item = attribute.Detach();
        return hr;
    }
    // The caller may pass null for removed; the wrapper is then simply released. A missing name
    // gives S_FALSE and changes nothing.
    HRESULT removeNamedItem(BSTR name, IXMLDOMNode** removed) override
    {
        if (removed != nullptr) {
            *removed = nullptr;
        }
        CComPtr<IXMLDOMNode> found;
        HRESULT hr = getNamedItem(name, &found);
        if (hr != S_OK) {
            return hr;
        }
        ComDomNodeBase* attribute = ComDomNodeBase::Of(found);
        // DeclaredUri reads the URI from the element while the declaration is there, so it has to
        // be stored before Remove takes the declaration away.
        if (attribute->IsNamespaceDeclaration()) {
            // What goes is a declaration of no element, keeping its URI.
            attribute->SetDeclaredUri(attribute->DeclaredUri());
            ComDomNamespaces::Remove(*m_data, m_element, attribute->DeclaredPrefix());
            // Without an element the declaration counts as free, and setAttributeNode can put it
            // on another one.
            attribute->BindDeclaration(nullptr);
        } else {
            // The node is unlinked but not freed, because the wrapper in found still points at it.
            xmlUnlinkNode(attribute->Node());
            m_data->Adopt(attribute->Node());
        }
        if (removed != nullptr) {
            *removed = found.Detach();
        }
        return S_OK;
    }
    HRESULT get_item(LONG index, IXMLDOMNode** item) override
    {
        if (item == nullptr) {
            return E_POINTER;
        }
        *item = nullptr;
        if (index < 0) {
            return S_FALSE;
        }
        // One counter runs through both loops. With two declarations and three attributes, indexes
        // 0 and 1 are the declarations, 2 to 4 the attributes, and 5 gives S_FALSE.
        LONG at = 0;
        for (const xmlNs* ns = m_element->nsDef; ns != nullptr; ns = ns->next, ++at) {
            if (at == index) {
                // The default declaration has a null prefix in libxml2, while the wrapper stands
                // for it by an empty string.
                const std::string prefix = ns->prefix != nullptr ? reinterpret_cast<const char*>(ns->prefix) : "";
                return MakeComDomNamespaceDeclaration(m_state, m_data, m_element, prefix, item);
            }
        }
        for (xmlAttr* attribute = m_element->properties; attribute != nullptr; attribute = attribute->next, ++at) {
            if (at == index) {
                *item = WrapComDomNode(m_state, m_data, reinterpret_cast<xmlNode*>(attribute));
                return S_OK;
            }
        }
        return S_FALSE;
    }
    HRESULT get_length(LONG* length) override
    {
        if (length == nullptr) {
            return E_POINTER;
        }
        // Counted afresh at each call over the same two lists as get_item, so length and indexes
        // agree after a change to the element.
        LONG count = 0;
        for (const xmlNs* ns = m_element->nsDef; ns != nullptr; ns = ns->next) {
            ++count;
        }
        for (const xmlAttr* attribute = m_element->properties; attribute != nullptr; attribute = attribute->next) {
            ++count;
        }
        *length = count;
        return S_OK;
    }

private:
    std::shared_ptr<ComDomState> m_state;
    std::shared_ptr<XmlDocumentData> m_data;
    xmlNode* m_element;
};

}  // namespace

// Gives null when the list object cannot be allocated, which SelectNodes reports as E_OUTOFMEMORY.
IXMLDOMNodeList* MakeComDomNodeList(const std::shared_ptr<ComDomState>& state,
                                    const std::shared_ptr<XmlDocumentData>& data, std::vector<xmlNode*> nodes)
{
    return new (std::nothrow) ComDomNodeList(state, data, std::move(nodes));
}

// The references in the vector pass to the list, as ChildObjects prepares them.
IXMLDOMNodeList* MakeComDomObjectList(std::vector<IXMLDOMNode*> objects)
{
    return new ComDomNodeList(std::move(objects));
}

IXMLDOMNamedNodeMap* MakeComDomAttributeMap(const std::shared_ptr<ComDomState>& state,
                                            const std::shared_ptr<XmlDocumentData>& data, xmlNode* element)
{
    return new (std::nothrow) ComDomAttributeMap(state, data, element);
}
