// One node of a settings tree: an identifier (feature, capability or list
// item) with the value it owns. As a Transactor it brackets every change of
// its value, which is what lets a change be backed up and undone.
#pragma once

#include <cstddef>
#include <memory>

#include "datamodel/attributes/attributeid.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/transactions/transactor.h"
#include "toolbelt/tvksharedptr.h"

class Attribute : public Transactor {
public:
    // Each constructor makes a free node; a value that was bound elsewhere
    // is unbound, and is bound to this node only when the node is bound.
    // The id is required: an empty one throws
    // ExceptionInvalidAttributeOperationParamter. The value may be empty.
    Attribute(std::unique_ptr<AttributeId> id, std::unique_ptr<AttributeValue> value);
    // A clone of the id.
    Attribute(const AttributeId& id, std::unique_ptr<AttributeValue> value);
    // Clones of the id and the value.
    Attribute(const AttributeId& id, const AttributeValue& value);
    Attribute(const Attribute& other);
    Attribute& operator=(const Attribute&) = delete;
    ~Attribute() override;

    const AttributeId& GetAttributeId() const { return *m_pAttributeId; }
    // The id object itself, shared.
    TvkSharedPtr<AttributeId> GetAttributeIdAsSharedPtr() const { return m_pAttributeId; }
    // Null when the node holds no value.
    AttributeValue* GetAttributeValue() { return m_pValue.get(); }
    const AttributeValue* GetAttributeValue() const { return m_pValue.get(); }

    // Replaces the value inside the node's change bracket and binds the new
    // one to the node. An empty pointer leaves the node without a value.
    void SetValue(std::unique_ptr<AttributeValue> value);
    // Replaces the id inside the node's change bracket; an empty pointer
    // changes nothing.
    void SetAttributeId(std::unique_ptr<AttributeId> id);

    // Transactor
    const AttributeId* GetAttributeIdPtr() const override { return m_pAttributeId.get(); }
    // A change is passed on to the value, and through a list to its items.
    bool ProcessParentTransactorChange(Transactor* parent) override;
    void ProcessParentTransactorChangeOnNewTransaction(Transactor* parent) override;

    // From and to the calling thread's "Attribute" pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

private:
    // Opens the node's own bracket for its lifetime.
    class NodeChangeBracket {
    public:
        explicit NodeChangeBracket(Transactor& node) : m_node(node) { m_node.BeginChange(); }
        ~NodeChangeBracket() { m_node.EndChange(); }
        NodeChangeBracket(const NodeChangeBracket&) = delete;
        NodeChangeBracket& operator=(const NodeChangeBracket&) = delete;

    private:
        Transactor& m_node;
    };

    static TvkSharedPtr<AttributeId> RequireId(std::unique_ptr<AttributeId> id);
    void AdoptValue();

    TvkSharedPtr<AttributeId> m_pAttributeId;  // never empty
    std::unique_ptr<AttributeValue> m_pValue;
};
