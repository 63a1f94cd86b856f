// Groups the setting changes of one data model into transactions and keeps
// the last kept one for undo. Frames form a stack: the base frame holds the
// undo history, every group frame above it collects transactions that become
// a single transaction of the frame below when the group ends. While
// recording is off every operation does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "datamodel/transactions/transaction.h"
#include "datamodel/transactions/transactionstatus.h"
#include "datamodel/transactions/transactor.h"
#include "toolbelt/tvksharedptr.h"

class DataModelFeatureServices;
class FeatureChangeObserverManager;

class TransactionManager {
public:
    // services receive the undo-state events (may be null: none are sent);
    // the notification manager is handed to every transaction.
    TransactionManager(DataModelFeatureServices* services, FeatureChangeObserverManager* notificationManager,
                       bool recording = false, std::uint32_t undoLimit = 1, bool canUndo = false);
    TransactionManager(const TransactionManager&) = delete;
    TransactionManager& operator=(const TransactionManager&) = delete;
    virtual ~TransactionManager();

    // One level of the top frame's current transaction.
    void BeginTransaction();
    void EndTransaction(bool keep);
    // A frame whose transactions become one transaction of the frame below.
    void BeginGroupTransaction();
    void EndGroupTransaction(bool keep);
    // Rolls back the newest transaction of the top frame when undo is available.
    void UndoLastTransaction();
    // Recomputes the undo availability and reports a change of it.
    void UpdateUndoAvailability();
    // Settles the nodes that joined the tree by the deferred form.
    void ProcessPendingParentChanges();

    bool IsRecording() const { return m_bRecording; }
    void SetRecording(bool recording) { m_bRecording = recording; }
    bool CanUndo() const { return m_bCanUndo; }
    std::uint32_t GetUndoLimit() const { return m_uiUndoLimit; }
    bool HasFrames() const { return !m_frames.empty(); }
    std::size_t GetNumberOfFrames() const { return m_frames.size(); }
    // Transactions of the top frame (0 without a frame).
    std::size_t GetNumberOfTransactionsInTopFrame() const;
    // The top frame's status; null without a frame.
    const TransactionStatus* GetTopFrameStatus() const;
    // The newest transaction of the top frame, the one that records; null
    // when there is none.
    Transaction* GetCurrentTransaction() const;

    // The data model's root transactor: carries this manager and the
    // policies down to every node of the current settings.
    const TvkSharedPtr<Transactor>& GetRootTransactor() const { return m_pRootTransactor; }
    void SetRootTransactor(const TvkSharedPtr<Transactor>& root) { m_pRootTransactor = root; }

    // A node that joined the tree by the deferred form; settled when the
    // next transaction begins (the first one after recording starts).
    void AddPendingParentChange(Transactor* node);
    bool IsPendingParentChange(const Transactor* node) const;
    // A node that is being destroyed: no frame, transaction or pending set
    // may refer to it afterwards.
    void ForgetTransactor(Transactor* node);

    virtual void Dump() const {}

private:
    struct Frame {
        std::vector<TvkSharedPtr<Transaction>> transactions;  // oldest first
        TransactionStatus status;
    };

    TvkSharedPtr<Transaction> NewTransaction() const;

    DataModelFeatureServices* m_pServices;                 // not owned
    FeatureChangeObserverManager* m_pNotificationManager;  // not owned
    std::vector<Frame> m_frames;                           // the last is the top frame
    bool m_bRecording;
    std::uint32_t m_uiUndoLimit;
    bool m_bCanUndo;
    TvkSharedPtr<Transactor> m_pRootTransactor;
    std::set<Transactor*> m_pendingParentChanges;  // not owned
};
