#include "datamodel/transactions/transactor.h"

std::atomic<std::uint32_t> Transactor::s_uiLastTransactorId{0};

std::uint32_t Transactor::DrawTransactorId()
{
    return s_uiLastTransactorId.fetch_add(1) + 1;
}

Transactor::Transactor() : m_uiTransactorId(DrawTransactorId()) {}

Transactor::Transactor(const Transactor&) : m_uiTransactorId(DrawTransactorId()) {}

Transactor& Transactor::operator=(const Transactor&)
{
    return *this;
}

Transactor::~Transactor()
{
    Transactor::ProcessParentTransactorChange(nullptr);
}

const AttributeId* Transactor::GetAttributeIdPtr() const
{
    return nullptr;
}

bool Transactor::ProcessParentTransactorChange(Transactor* parent)
{
    if (m_pParentTransactor == parent) {
        return false;
    }
    m_pParentTransactor = parent;
    return true;
}

void Transactor::ProcessParentTransactorChangeOnNewTransaction(Transactor* parent)
{
    m_pParentTransactor = parent;
}

void Transactor::BeginChange()
{
    ++m_changeDepth;
}

void Transactor::EndChange()
{
    if (m_changeDepth > 0) {
        --m_changeDepth;
    }
}

void Transactor::AttributeIdChanged()
{
    ProcessParentTransactorChange(m_pParentTransactor);
}
