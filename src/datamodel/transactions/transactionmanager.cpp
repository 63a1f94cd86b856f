/*
 * Counts nested begin and end calls per frame and decides, when the outermost level ends, whether
 * the transaction is dropped, undone or kept within the limit. Ending a group merges its
 * transactions into the frame below and then closes a level there, so both kinds of end share
 * EndTransaction. The recording flag gates these operations and is switched off during a rollback.
 * The cached undo flag changes only in UpdateUndoAvailability, whose event may call back into the
 * manager, so references into the frame stack must not be relied on after it.
 */
#include "datamodel/transactions/transactionmanager.h"

#include <algorithm>

#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/notificationenums.h"
#include "toolbelt/executioncontext.h"

namespace {

constexpr const char* kTransactionManagerSource = "datamodel/transactions/transactionmanager";

}  // namespace

// No frame exists yet; until the first BeginGroupTransaction creates the base frame,
// BeginTransaction has no effect.
TransactionManager::TransactionManager(DataModelFeatureServices* services,
                                       FeatureChangeObserverManager* notificationManager, bool recording,
                                       std::uint32_t undoLimit, bool canUndo)
    : m_pServices(services),
      m_pNotificationManager(notificationManager),
      m_bRecording(recording),
      m_uiUndoLimit(undoLimit),
      m_bCanUndo(canUndo)
{
}

TransactionManager::~TransactionManager()
{
    m_frames.clear();
    m_pendingParentChanges.clear();
    // The root transactor asks this manager to forget it while it dies, so
    // it goes while the manager is still whole.
    m_pRootTransactor.reset();
}

TvkSharedPtr<Transaction> TransactionManager::NewTransaction() const
{
    return TvkSharedPtr<Transaction>(new Transaction(m_pNotificationManager));
}

std::size_t TransactionManager::GetNumberOfTransactionsInTopFrame() const
{
    return m_frames.empty() ? 0 : m_frames.back().transactions.size();
}

const TransactionStatus* TransactionManager::GetTopFrameStatus() const
{
    return m_frames.empty() ? nullptr : &m_frames.back().status;
}

// The pointer is borrowed and lasts only as long as the transaction, which trimming, merging or
// undo may remove. The open count is not looked at, so a transaction that is already closed and
// kept is returned too.
Transaction* TransactionManager::GetCurrentTransaction() const
{
    if (m_frames.empty() || m_frames.back().transactions.empty()) {
        return nullptr;
    }
    return m_frames.back().transactions.back().get();
}

void TransactionManager::BeginTransaction()
{
    if (!m_bRecording || m_frames.empty()) {
        return;
    }
    Frame& top = m_frames.back();
    // Nested levels share one transaction: two begins in a row give one transaction and an open
    // count of 2.
    if (!top.status.IsOpen()) {
        top.transactions.push_back(NewTransaction());
    }
    // Counted before the update below, which then sees an open transaction and withdraws undo.
    top.status.IncrementOpenCount();
    UpdateUndoAvailability();
    ProcessPendingParentChanges();
}

void TransactionManager::EndTransaction(bool keep)
{
    if (!m_bRecording || m_frames.empty() || !m_frames.back().status.IsOpen()) {
        return;
    }
    // Observers called below may push frames, so the frame is found by
    // position after every call that reaches them.
    const std::size_t topIndex = m_frames.size() - 1;
    {
        TransactionStatus& status = m_frames[topIndex].status;
        status.DecrementOpenCount();
        status.CombineKeep(keep);
        // An inner level only leaves its keep wish in the status; the outermost one acts on it.
        if (status.IsOpen()) {
            return;
        }
    }
    Frame& top = m_frames[topIndex];
    if (top.transactions.empty()) {
        // Nothing was begun in this frame.
    } else if (top.transactions.back()->IsEmpty()) {
        // An empty transaction would otherwise take up an undo step that restores nothing.
        top.transactions.pop_back();
    } else if (!top.status.GetKeep()) {
        // Undo was unavailable while the level was open. Without this refresh UndoLastTransaction
        // would find the flag false and leave the changes in place.
        UpdateUndoAvailability();
        UndoLastTransaction();
    } else {
        // A group frame may hold one more than the base frame. With a limit of 1, a second
        // transaction in the base frame pushes out the first, while a group merges only at its
        // third, going from 3 to 2. The extra one also ensures that index 1 exists when merging,
        // even with a limit of 0.
        const std::uint32_t limit = m_uiUndoLimit + (m_frames.size() > 1 ? 1U : 0U);
        std::vector<TvkSharedPtr<Transaction>>& transactions = top.transactions;
        if (transactions.size() > limit) {
            if (m_frames.size() == 1) {
                // The versions go before the entries that name their nodes; afterwards nothing
                // would lead to them and they would stay at the end of the chains.
                transactions.front()->DropOldestVersions();
                transactions.erase(transactions.begin());
            } else {
                // A group loses no history, since ending it with keep false must still undo all of
                // it.
                transactions[0]->Merge(*transactions[1]);
                transactions.erase(transactions.begin() + 1);
            }
        }
    }
    // Observers reached by the undo may have changed the stack, so the position is checked again.
    if (topIndex < m_frames.size()) {
        m_frames[topIndex].status.Reset();
    }
    UpdateUndoAvailability();
}

void TransactionManager::BeginGroupTransaction()
{
    if (!m_bRecording) {
        return;
    }
    m_frames.emplace_back();
    UpdateUndoAvailability();
}

void TransactionManager::EndGroupTransaction(bool keep)
{
    if (!m_bRecording || m_frames.empty()) {
        return;
    }
    // The base frame is not popped here, as it holds the undo history, and a group with an open
    // level stays.
    if (m_frames.size() == 1 || m_frames.back().status.IsOpen()) {
        UpdateUndoAvailability();
        return;
    }
    Frame& below = m_frames[m_frames.size() - 2];
    // If the frame below is in the middle of a transaction, the group joins it; otherwise it gets
    // a new one.
    if (!below.status.IsOpen()) {
        below.transactions.push_back(NewTransaction());
    }
    // Opened by hand because BeginTransaction would act on the group's own frame, which is still
    // on top. EndTransaction closes this level again.
    below.status.IncrementOpenCount();
    Transaction& target = *below.transactions.back();
    for (const TvkSharedPtr<Transaction>& transaction : m_frames.back().transactions) {
        // Oldest first, so the merged entries stay in recording order. Two transactions with 3 and
        // 2 entries become one undo step with 5.
        target.Merge(*transaction);
    }
    // Must come before EndTransaction, which works on the top frame. If the group recorded
    // nothing, a transaction newly made for it is empty and is dropped there.
    m_frames.pop_back();
    EndTransaction(keep);
    UpdateUndoAvailability();
}

void TransactionManager::UndoLastTransaction()
{
    const BasicExecutionContext context(31553, kTransactionManagerSource, "TransactionManager::UndoLastTransaction",
                                        __LINE__, false, CXString());
    const ExecutionContextLifetime lifetime(context);
    if (!m_bRecording) {
        return;
    }
    if (m_bCanUndo && !m_frames.empty() && !m_frames.back().transactions.empty()) {
        const std::size_t topIndex = m_frames.size() - 1;
        // This copy keeps the transaction alive through the rollback even if the frame lets go of
        // it meanwhile.
        const TvkSharedPtr<Transaction> undone = m_frames[topIndex].transactions.back();
        // Whatever the rollback or its observers do, the transaction leaves
        // the frame (its nodes' newest versions are already taken off) and
        // recording resumes.
        struct Finish {
            TransactionManager& manager;
            std::size_t topIndex;
            const Transaction* undone;
            ~Finish()
            {
                manager.m_bRecording = true;
                if (topIndex < manager.m_frames.size()) {
                    Frame& frame = manager.m_frames[topIndex];
                    // Looked up by identity, because it need not be the last one any more.
                    auto it = std::find_if(frame.transactions.begin(), frame.transactions.end(),
                                           [this](const TvkSharedPtr<Transaction>& t) { return t.get() == undone; });
                    if (it != frame.transactions.end()) {
                        frame.transactions.erase(it);
                    }
                    frame.status.Reset();
                }
            }
        } finish{*this, topIndex, undone.get()};
        // Begin and end calls made by observers during the rollback now return at once. Finish
        // turns recording on again at the end of this block, before UpdateUndoAvailability needs
        // it.
        m_bRecording = false;
        undone->Rollback();
    }
    UpdateUndoAvailability();
    ProcessPendingParentChanges();
    Dump();
}

void TransactionManager::UpdateUndoAvailability()
{
    if (!m_bRecording || m_frames.empty()) {
        return;
    }
    const Frame& top = m_frames.back();
    const bool available = !top.transactions.empty() && !top.status.IsOpen();
    if (available == m_bCanUndo) {
        return;
    }
    // Stored before the event goes out, so an observer that asks CanUndo gets the new state and a
    // nested update does not report the same change twice.
    m_bCanUndo = available;
    if (m_pServices != nullptr) {
        m_pServices->ProcessEvent(EventNotification(DataModelIds::EVENT_SETTINGS_UNDO_STATE_CHANGED));
    }
}

void TransactionManager::ProcessPendingParentChanges()
{
    if (!m_bRecording) {
        return;
    }
    // One at a time: a node destroyed while another is processed leaves the
    // set through ForgetTransactor and is never reached.
    while (!m_pendingParentChanges.empty()) {
        Transactor* const node = *m_pendingParentChanges.begin();
        // Removed before the call, so no stale pointer is left if the node dies in it, and a node
        // added again meanwhile gets another turn.
        m_pendingParentChanges.erase(m_pendingParentChanges.begin());
        node->ProcessParentTransactorChange(node->GetParentTransactorPtr());
    }
}

void TransactionManager::AddPendingParentChange(Transactor* node)
{
    if (node != nullptr) {
        m_pendingParentChanges.insert(node);
    }
}

bool TransactionManager::IsPendingParentChange(const Transactor* node) const
{
    // The cast only matches the set's key type; the node is not modified.
    return m_pendingParentChanges.count(const_cast<Transactor*>(node)) != 0;
}

// Works with recording off too, because nodes can die during a rollback. Every frame is searched,
// as a node may have entries in several transactions.
void TransactionManager::ForgetTransactor(Transactor* node)
{
    m_pendingParentChanges.erase(node);
    for (Frame& frame : m_frames) {
        for (const TvkSharedPtr<Transaction>& transaction : frame.transactions) {
            transaction->RemoveTransactor(node);
        }
    }
}
