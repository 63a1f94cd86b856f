/*
 * Keeps a node's id and value in step with the bracket and binding rules of Transactor. The
 * constructors leave the value unbound. The setters swap their member inside a change bracket and
 * tell the value about its node only once that bracket has closed. Parent changes run through the
 * base class first and then down into the value.
 */
#include "datamodel/attributes/attribute.h"

#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "toolbelt/throwexception.h"

// Runs in the constructors' initializer lists, so a missing id throws before the value member is
// built.
TvkSharedPtr<AttributeId> Attribute::RequireId(std::unique_ptr<AttributeId> id)
{
    if (!id) {
        ThrowTavikException<ExceptionInvalidAttributeOperationParamter>("datamodel/attributes/attribute", __LINE__,
                                                                        "Attribute::Attribute");
    }
    return TvkSharedPtr<AttributeId>(id.release());
}

Attribute::Attribute(std::unique_ptr<AttributeId> id, std::unique_ptr<AttributeValue> value)
    : m_pAttributeId(RequireId(std::move(id))), m_pValue(std::move(value))
{
    AdoptValue();
}

Attribute::Attribute(const AttributeId& id, std::unique_ptr<AttributeValue> value)
    : m_pAttributeId(RequireId(id.Clone())), m_pValue(std::move(value))
{
    AdoptValue();
}

// A clone carries no transactor, so there is nothing to unbind here.
Attribute::Attribute(const AttributeId& id, const AttributeValue& value)
    : m_pAttributeId(RequireId(id.Clone())), m_pValue(value.Clone())
{
}

Attribute::Attribute(const Attribute& other)
    : Transactor(other),
      m_pAttributeId(RequireId(other.m_pAttributeId->Clone())),
      m_pValue(other.m_pValue ? other.m_pValue->Clone() : nullptr)
{
}

Attribute::~Attribute()
{
    // The value dies with this node, and so do the members only it holds:
    // detaching those first would walk the whole subtree once per level.
    // Only members that outlive it are let go of.
    if (m_pValue && m_pValue->GetTransactor() != nullptr) {
        m_pValue->DetachSurvivingMembers();
    }
    // The value is destroyed while the node's id and its Transactor base are still intact.
    m_pValue.reset();
    m_pAttributeId.reset();
}

void Attribute::AdoptValue()
{
    if (m_pValue && m_pValue->GetTransactor() != nullptr) {
        m_pValue->ProcessTransactorChange(nullptr);
    }
}

void Attribute::SetValue(std::unique_ptr<AttributeValue> value)
{
    {
        NodeChangeBracket bracket(*this);
        // Moving here would delete the held object and keep its stale address, because two
        // unique_ptrs own it; the parameter gives up its claim instead. Two empty pointers also
        // take this branch.
        if (value.get() == m_pValue.get()) {
            (void)value.release();  // the very value held: keep it
        } else {
            m_pValue = std::move(value);
        }
    }
    if (m_pValue) {
        m_pValue->ProcessTransactorChange(this);
    }
}

void Attribute::SetAttributeId(std::unique_ptr<AttributeId> id)
{
    if (!id) {
        return;
    }
    // The old id object is replaced, not altered, so whoever shares it through
    // GetAttributeIdAsSharedPtr keeps the id they had.
    TvkSharedPtr<AttributeId> shared(id.release());
    {
        NodeChangeBracket bracket(*this);
        m_pAttributeId = std::move(shared);
    }
    // A value that was never bound stays unbound; only a bound one is told again.
    if (m_pValue && m_pValue->GetTransactor() != nullptr) {
        m_pValue->ProcessTransactorChange(this);
    }
}

bool Attribute::ProcessParentTransactorChange(Transactor* parent)
{
    const bool changed = Transactor::ProcessParentTransactorChange(parent);
    // When the base reports no change, the walk stops here and the subtree is not visited.
    if (changed && m_pValue) {
        m_pValue->ProcessTransactorChange(this);
    }
    return changed;
}

void Attribute::ProcessParentTransactorChangeOnNewTransaction(Transactor* parent)
{
    Transactor::ProcessParentTransactorChangeOnNewTransaction(parent);
    // The base returns no verdict here, so the value is told every time.
    if (m_pValue) {
        m_pValue->ProcessTransactorChange(this);
    }
}

void* Attribute::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_ATTRIBUTE, size);
}

void Attribute::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_ATTRIBUTE, block, size);
}
