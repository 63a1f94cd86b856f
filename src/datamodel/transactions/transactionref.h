// What a caller holds while it changes settings: one transaction level (or
// one group frame) of the data model's transaction manager, opened on
// construction and ended by Close. A reference that goes out of scope
// while still open ends its level itself: kept on a normal exit, undone
// when the scope is left by an exception, so the manager never stays open.
#pragma once

#include "datamodel/transactions/transactionmanager.h"

class TransactionRef final {
public:
    // group: a frame whose transactions become one undo step; else one level.
    TransactionRef(TransactionManager& manager, bool group);
    TransactionRef(const TransactionRef&) = delete;
    TransactionRef& operator=(const TransactionRef&) = delete;
    ~TransactionRef();

    // keep false undoes what was done. Only the first call ends the level.
    void Close(bool keep);

    bool IsClosed() const { return m_bClosed; }
    bool IsGroup() const { return m_bGroup; }

    void Dump() const {}

private:
    TransactionManager* m_pTransactionManager;  // not owned
    bool m_bClosed = false;
    bool m_bGroup;
    int m_iUncaughtExceptionsAtOpen;
};
