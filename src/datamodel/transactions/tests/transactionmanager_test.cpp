// Levels, frames, groups, trimming and the undo-state events.
#include <gtest/gtest.h>

#include "transactiontesting.h"

namespace transactionmanager_test {

using namespace transactiontesting;

using Transactions = TransactionTree;

// The outer reference closes with undo, yet the value 2 stays: until Record() is called the
// manager has no frame, so no version is stored and there is nothing to roll back. Levels and
// groups must still be harmless to open and close in that state.
TEST_F(Transactions, BeforeRecordingNothingIsRecordedOrSent)
{
    Attribute& copies = Add(kCopies, Integer(1));
    {
        TransactionRef ref(manager, false);
        // The group is closed before the level around it, in reverse order of opening.
        TransactionRef group(manager, true);
        copies.SetValue(Integer(2));
        group.Close(true);
        ref.Close(false);
    }
    model.UndoLastTransaction();
    EXPECT_EQ(IntegerOf(copies), 2);
    EXPECT_EQ(copies.GetNumberOfPreviousVersionsRecorded(), 0U);
    EXPECT_FALSE(manager.HasFrames());
    EXPECT_FALSE(model.CanUndo());
    EXPECT_TRUE(log.empty());
}

// A second call while already recording must not push another frame, because a count above 1 is
// how the tests below recognise an open group.
TEST_F(Transactions, RecordTransactionsOpensTheBaseFrameOnce)
{
    Record();
    Record();
    EXPECT_TRUE(manager.IsRecording());
    EXPECT_EQ(manager.GetNumberOfFrames(), 1U);
    EXPECT_EQ(UndoEvents(), 0U);
}

// The level is closed with keep, but a transaction without entries would be an undo step that
// changes nothing. It is therefore not stored, and no event announces it.
TEST_F(Transactions, AnEmptyTransactionIsDroppedWithoutAnEvent)
{
    Record();
    InTransaction([] {});
    EXPECT_EQ(manager.GetNumberOfTransactionsInTopFrame(), 0U);
    EXPECT_FALSE(model.CanUndo());
    EXPECT_EQ(UndoEvents(), 0U);
}

// An event goes out each time the answer of CanUndo changes here: kept (1), hidden by a new level
// (2), visible again (3), undone (4).
TEST_F(Transactions, AKeptTransactionMakesUndoAvailableAndUndoEndsIt)
{
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    InTransaction([&] { copies.SetValue(Integer(2)); });
    EXPECT_TRUE(model.CanUndo());
    EXPECT_EQ(UndoEvents(), 1U);
    // Opening a new level hides the candidate until the level ends.
    {
        TransactionRef ref(manager, false);
        EXPECT_FALSE(model.CanUndo());
        // This level recorded nothing, so closing it brings the earlier candidate back instead of
        // replacing it.
        ref.Close(true);
    }
    EXPECT_TRUE(model.CanUndo());
    EXPECT_EQ(UndoEvents(), 3U);
    model.UndoLastTransaction();
    EXPECT_FALSE(model.CanUndo());
    EXPECT_EQ(UndoEvents(), 4U);
}

// The undo intent belongs to one transaction. After the rollback the status is closed and back at
// keep, so the next transaction does not inherit the undo.
TEST_F(Transactions, ClosingWithUndoOnAnEmptyBaseFrameRestoresAndSendsTwoEvents)
{
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    InTransaction([&] { copies.SetValue(Integer(2)); }, false);
    EXPECT_EQ(IntegerOf(copies), 1);
    EXPECT_EQ(UndoEvents(), 2U);
    EXPECT_FALSE(model.CanUndo());
    EXPECT_EQ(manager.GetNumberOfTransactionsInTopFrame(), 0U);
    // A rollback through a close reports the restored setting just as UndoLastTransaction does;
    // "43" is the path of kCopies.
    EXPECT_EQ(ReportedChanges(), (std::vector<std::string>{"43"}));
    const TransactionStatus* status = manager.GetTopFrameStatus();
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->IsOpen());
    EXPECT_TRUE(status->GetKeep());
}

// Values run 1, 2 (kept), 3 (undone). The close with undo returns to 2 and leaves the first
// transaction as the candidate, so the explicit undo then goes from 2 to 1.
TEST_F(Transactions, AnUndoneTransactionLeavesTheEarlierUndoStepInPlace)
{
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    InTransaction([&] { copies.SetValue(Integer(2)); });
    InTransaction([&] { copies.SetValue(Integer(3)); }, false);
    EXPECT_EQ(IntegerOf(copies), 2);
    EXPECT_TRUE(model.CanUndo());
    model.UndoLastTransaction();
    EXPECT_EQ(IntegerOf(copies), 1);
}

// One inner close with undo marks the whole transaction, but the rollback waits until the open
// count falls to zero. Work done by the outer level before the inner one began is lost too.
TEST_F(Transactions, AnInnerUndoRollsBackTheWholeNestedTransaction)
{
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    Attribute& contrast = Add(kAdjustContrast, Integer(10));
    TransactionRef outer(manager, false);
    copies.SetValue(Integer(2));
    {
        TransactionRef inner(manager, false);
        contrast.SetValue(Integer(20));
        inner.Close(false);
        // Only the outermost close decides.
        EXPECT_EQ(IntegerOf(contrast), 20);
    }
    // Keep at this close cannot override the undo asked for by the inner level: copies goes from 2
    // back to 1 and contrast from 20 back to 10.
    outer.Close(true);
    EXPECT_EQ(IntegerOf(copies), 1);
    EXPECT_EQ(IntegerOf(contrast), 10);
    EXPECT_FALSE(model.CanUndo());
}

// If the second Close lowered the count again, it would end the outer level early and later
// changes would fall outside the transaction.
TEST_F(Transactions, ClosingTwiceEndsTheLevelOnce)
{
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    TransactionRef outer(manager, false);
    {
        TransactionRef inner(manager, false);
        copies.SetValue(Integer(2));
        inner.Close(true);
        inner.Close(true);
        EXPECT_TRUE(inner.IsClosed());
    }
    ASSERT_NE(manager.GetTopFrameStatus(), nullptr);
    // By now inner has also left its scope. Two Close calls and the destructor together have taken
    // one level off the count of 2.
    EXPECT_EQ(manager.GetTopFrameStatus()->GetOpenCount(), 1U);
    outer.Close(true);
    EXPECT_EQ(manager.GetTopFrameStatus()->GetOpenCount(), 0U);
    EXPECT_TRUE(model.CanUndo());
}

// Expected values of copies: right after the group closes, and after one further undo.
struct GroupCase {
    const char* name;
    bool keep;
    std::int32_t afterClose;
    std::int32_t afterUndo;
};

// Both rows run on the same tree. The kept row must end with its undo, so that the second row
// starts from 1 and 1 again with no candidate left.
TEST_F(Transactions, AGroupOfThreeTransactionsIsOneStep)
{
    const GroupCase cases[] = {
        {"kept", true, 4, 1},
        {"undone", false, 1, 1},
    };
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    Attribute& contrast = Add(kAdjustContrast, Integer(1));
    for (const GroupCase& row : cases) {
        SCOPED_TRACE(row.name);
        {
            // The group pushes its own frame above the base frame; the transactions that follow
            // are collected there until the group closes.
            std::unique_ptr<TransactionRef> group = model.GetOpenGroupTransactionRef();
            EXPECT_EQ(manager.GetNumberOfFrames(), 2U);
            InTransaction([&] { copies.SetValue(Integer(2)); });
            InTransaction([&] { contrast.SetValue(Integer(3)); });
            InTransaction([&] { copies.SetValue(Integer(4)); });
            // The older work is merged; the newest stays on its own.
            EXPECT_EQ(manager.GetNumberOfTransactionsInTopFrame(), 2U);
            // With keep, the merged part (copies 2, contrast 3) and the newest part (copies 4)
            // become one step, so a single undo goes from 4 to 1 and from 3 to 1. With undo, both
            // parts are rolled back here.
            group->Close(row.keep);
        }
        EXPECT_EQ(manager.GetNumberOfFrames(), 1U);
        EXPECT_EQ(IntegerOf(copies), row.afterClose);
        EXPECT_EQ(IntegerOf(contrast), row.keep ? 3 : 1);
        // In the undone row this call finds no step and must leave the values at 1.
        model.UndoLastTransaction();
        EXPECT_EQ(IntegerOf(copies), row.afterUndo);
        EXPECT_EQ(IntegerOf(contrast), 1);
        EXPECT_FALSE(model.CanUndo());
    }
}

// Values run 1, 2, 3. The undo inside the group gives 2, and the group then closes with the first
// transaction still in it, so the undo after the close gives 1.
TEST_F(Transactions, UndoInsideAGroupTakesBackOnlyItsNewestTransaction)
{
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    std::unique_ptr<TransactionRef> group = model.GetOpenGroupTransactionRef();
    InTransaction([&] { copies.SetValue(Integer(2)); });
    InTransaction([&] { copies.SetValue(Integer(3)); });
    EXPECT_TRUE(model.CanUndo());
    model.UndoLastTransaction();
    EXPECT_EQ(IntegerOf(copies), 2);
    group->Close(true);
    model.UndoLastTransaction();
    EXPECT_EQ(IntegerOf(copies), 1);
}

// Closing the group does not make a step of its own while the outer level is open. Its change is
// handed to that level, and one undo after the outer close takes back both settings.
TEST_F(Transactions, AGroupInsideAnOpenLevelJoinsThatLevel)
{
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    Attribute& contrast = Add(kAdjustContrast, Integer(1));
    TransactionRef outer(manager, false);
    copies.SetValue(Integer(2));
    {
        TransactionRef group(manager, true);
        InTransaction([&] { contrast.SetValue(Integer(2)); });
        group.Close(true);
    }
    EXPECT_FALSE(model.CanUndo());
    outer.Close(true);
    model.UndoLastTransaction();
    EXPECT_EQ(IntegerOf(copies), 1);
    EXPECT_EQ(IntegerOf(contrast), 1);
}

// Unmatched ends must leave the base frame in place and the open count at 0, or the next real
// level would be counted wrongly.
TEST_F(Transactions, EndingWhatWasNotBegunDoesNothing)
{
    Record();
    manager.EndTransaction(true);
    manager.EndGroupTransaction(true);
    EXPECT_EQ(manager.GetNumberOfFrames(), 1U);
    EXPECT_EQ(manager.GetTopFrameStatus()->GetOpenCount(), 0U);
    // A group with an open level is not ended.
    manager.BeginGroupTransaction();
    manager.BeginTransaction();
    manager.EndGroupTransaction(true);
    EXPECT_EQ(manager.GetNumberOfFrames(), 2U);
    // With the level ended first, the same group call now pops the frame. Nothing was changed in
    // between, so no undo-state event is due.
    manager.EndTransaction(true);
    manager.EndGroupTransaction(true);
    EXPECT_EQ(manager.GetNumberOfFrames(), 1U);
    EXPECT_EQ(UndoEvents(), 0U);
}

TEST(TransactionStatus, DumpTextNamesStateCountAndIntent)
{
    TransactionStatus status;
    const auto address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&status));
    EXPECT_EQ(status.GetDumpDisplayString(),
              TavikUtilities::formatString("TransactionStatus(0x%lx): Transaction is CLOSED with 0 BeginTransaction "
                                           "calls still in play. Expecting to KEEP changes",
                                           address));
    status.IncrementOpenCount();
    status.IncrementOpenCount();
    // Undo is sticky: the keep that follows does not lift it, so the text reads UNDO. Reset clears
    // both the count of 2 and this intent.
    status.CombineKeep(false);
    status.CombineKeep(true);
    EXPECT_EQ(status.GetDumpDisplayString(),
              TavikUtilities::formatString("TransactionStatus(0x%lx): Transaction is OPEN with 2 BeginTransaction "
                                           "calls still in play. Expecting to UNDO changes",
                                           address));
    status.Reset();
    EXPECT_FALSE(status.IsOpen());
    EXPECT_TRUE(status.GetKeep());
}

}  // namespace transactionmanager_test
