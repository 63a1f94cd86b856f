// A reference that goes out of scope while still open ends its level: kept
// on a normal exit, undone when an exception leaves the scope.
#include <gtest/gtest.h>

#include <stdexcept>

#include "transactiontesting.h"

namespace transactionref_test {

using namespace transactiontesting;

using TransactionRefs = TransactionTree;

TEST_F(TransactionRefs, AReferenceLeftOpenIsKeptOnANormalExit)
{
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    {
        std::unique_ptr<TransactionRef> ref = model.GetOpenTransactionRef();
        copies.SetValue(Integer(2));
    }
    EXPECT_EQ(IntegerOf(copies), 2);
    EXPECT_FALSE(manager.GetTopFrameStatus()->IsOpen());
    EXPECT_TRUE(model.CanUndo());
    model.UndoLastTransaction();
    EXPECT_EQ(IntegerOf(copies), 1);
}

TEST_F(TransactionRefs, AnExceptionUndoesTheOpenLevelAndTheManagerStaysUsable)
{
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    EXPECT_THROW(
        {
            TransactionRef outer(manager, false);
            copies.SetValue(Integer(2));
            TransactionRef inner(manager, false);
            copies.SetValue(Integer(3));
            throw std::runtime_error("failed half way");
        },
        std::runtime_error);
    EXPECT_EQ(IntegerOf(copies), 1);
    EXPECT_FALSE(manager.GetTopFrameStatus()->IsOpen());
    EXPECT_FALSE(model.CanUndo());

    // The next transaction is an ordinary one of its own.
    InTransaction([&] { copies.SetValue(Integer(5)); });
    EXPECT_TRUE(model.CanUndo());
    model.UndoLastTransaction();
    EXPECT_EQ(IntegerOf(copies), 1);
}

TEST_F(TransactionRefs, AnExceptionInsideAGroupUndoesTheGroupAndPopsItsFrame)
{
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    try {
        std::unique_ptr<TransactionRef> group = model.GetOpenGroupTransactionRef();
        InTransaction([&] { copies.SetValue(Integer(2)); });
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(manager.GetNumberOfFrames(), 1U);
    EXPECT_EQ(IntegerOf(copies), 1);
    EXPECT_FALSE(model.CanUndo());
}

TEST_F(TransactionRefs, AReferenceMadeWhileUnwindingKeepsOnItsOwnNormalExit)
{
    // A reference opened and left inside a destructor that runs during
    // unwinding belongs to no failed scope: its work is kept.
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    struct DuringUnwind {
        TransactionManager& manager;
        Attribute& node;
        ~DuringUnwind()
        {
            TransactionRef ref(manager, false);
            node.SetValue(Integer(9));
        }
    };
    try {
        DuringUnwind cleanup{manager, copies};
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(IntegerOf(copies), 9);
    EXPECT_TRUE(model.CanUndo());
}

}  // namespace transactionref_test
