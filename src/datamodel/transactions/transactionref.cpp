#include "datamodel/transactions/transactionref.h"

#include <exception>

TransactionRef::TransactionRef(TransactionManager& manager, bool group)
    : m_pTransactionManager(&manager), m_bGroup(group), m_iUncaughtExceptionsAtOpen(std::uncaught_exceptions())
{
    if (m_bGroup) {
        m_pTransactionManager->BeginGroupTransaction();
    } else {
        m_pTransactionManager->BeginTransaction();
    }
}

TransactionRef::~TransactionRef()
{
    if (m_bClosed) {
        return;
    }
    // Left open: a normal exit keeps the changes, leaving by an exception
    // undoes them. Either way the level ends, so the manager is not left
    // with an open transaction that no one can close.
    const bool keep = std::uncaught_exceptions() <= m_iUncaughtExceptionsAtOpen;
    try {
        Close(keep);
    } catch (...) {
        // A destructor must not throw; an observer's failure while the
        // level ends is dropped here.
        m_bClosed = true;
    }
}

void TransactionRef::Close(bool keep)
{
    if (m_bClosed) {
        return;
    }
    m_bClosed = true;
    if (m_bGroup) {
        m_pTransactionManager->EndGroupTransaction(keep);
    } else {
        m_pTransactionManager->EndTransaction(keep);
    }
}
