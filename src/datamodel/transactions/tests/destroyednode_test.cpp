// Nodes destroyed while transactions still list them: no transaction of any
// frame may reach them afterwards, whether it is trimmed, merged or undone.
// Under the sanitizers a missed entry shows as a use after free.
#include <gtest/gtest.h>

#include "transactiontesting.h"

namespace destroyednode_test {

using namespace transactiontesting;

using DestroyedNodes = TransactionTree;

// A node outside the job's list, so the test decides when it dies.
std::unique_ptr<Attribute> LooseNode(Transactor& parent, int feature, std::int32_t value)
{
    auto node = std::make_unique<Attribute>(Feature(feature), Integer(value));
    node->ProcessParentTransactorChange(&parent);
    return node;
}

TEST_F(DestroyedNodes, AnOlderBaseTransactionIsTrimmedSafely)
{
    Record();
    std::unique_ptr<Attribute> loose = LooseNode(*job, kCopies, 1);
    Attribute& contrast = Add(kAdjustContrast, Integer(1));
    InTransaction([&] { loose->SetValue(Integer(2)); });
    {
        TransactionRef ref(manager, false);
        contrast.SetValue(Integer(2));
        // Dies while the older transaction still lists it.
        loose.reset();
        // Ending the level trims the older transaction.
        ref.Close(true);
    }
    EXPECT_EQ(manager.GetNumberOfTransactionsInTopFrame(), 1U);
    model.UndoLastTransaction();
    EXPECT_EQ(IntegerOf(contrast), 1);
}

TEST_F(DestroyedNodes, OlderGroupWorkIsMergedAndUndoneSafely)
{
    Record();
    std::unique_ptr<Attribute> first = LooseNode(*job, kCopies, 1);
    std::unique_ptr<Attribute> second = LooseNode(*job, kAdjustContrast, 1);
    Attribute& kept = Add(kForceFrontSide, IntegerList({1}));
    {
        std::unique_ptr<TransactionRef> group = model.GetOpenGroupTransactionRef();
        InTransaction([&] { first->SetValue(Integer(2)); });
        InTransaction([&] { second->SetValue(Integer(2)); });
        InTransaction([&] { kept.SetValue(IntegerList({2, 3})); });
        // The first two are merged into the group's oldest transaction.
        first.reset();
        second.reset();
        InTransaction([&] { kept.SetValue(IntegerList({4})); });
        group->Close(true);
    }
    EXPECT_TRUE(model.CanUndo());
    model.UndoLastTransaction();
    EXPECT_EQ(Items(kept), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(ReportedChanges(), (std::vector<std::string>{"149"}));
}

TEST_F(DestroyedNodes, ANodeInALowerFrameIsForgottenToo)
{
    Record();
    std::unique_ptr<Attribute> loose = LooseNode(*job, kCopies, 1);
    Attribute& contrast = Add(kAdjustContrast, Integer(1));
    TransactionRef outer(manager, false);
    loose->SetValue(Integer(2));
    {
        TransactionRef group(manager, true);
        InTransaction([&] { contrast.SetValue(Integer(2)); });
        // The node's entry is in the base frame, below the group.
        loose.reset();
        group.Close(true);
    }
    outer.Close(false);
    EXPECT_EQ(IntegerOf(contrast), 1);
    EXPECT_FALSE(model.CanUndo());
}

TEST_F(DestroyedNodes, ADeletedListItemKeptByABackupDiesWithTheUndoneVersion)
{
    Record();
    Attribute& list = Add(kForceFrontSide, IntegerList({1, 2}));
    auto& items = static_cast<ListOfValues&>(*list.GetAttributeValue());
    InTransaction([&] {
        items.GetAttributeByIndex(0).SetValue(Integer(10));
        items.DeleteAttributeByIndex(0);
    });
    InTransaction([&] { list.SetValue(IntegerList({7})); });
    // The first transaction was trimmed: the deleted item is gone with its
    // versions, and the remaining undo step does not reach it.
    model.UndoLastTransaction();
    EXPECT_EQ(Items(list), (std::vector<std::int32_t>{2}));
    model.UndoLastTransaction();
    EXPECT_EQ(Items(list), (std::vector<std::int32_t>{2}));
}

TEST_F(DestroyedNodes, TheWholeTreeMayDieWithTransactionsOpen)
{
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    InTransaction([&] { copies.SetValue(Integer(2)); });
    manager.BeginGroupTransaction();
    manager.BeginTransaction();
    copies.SetValue(Integer(3));
    job.reset();
    manager.EndTransaction(true);
    manager.EndGroupTransaction(true);
    model.UndoLastTransaction();
    EXPECT_FALSE(model.CanUndo());
}

// A node that another holder keeps alive (here a shallow clone of its list)
// is let go of when the node holding it dies: no link to the dead node stays,
// it is no longer transactable, and what lies below it is settled under it.
// The nodes that die with the tree are not walked; this shows the survivors
// still are.
TEST_F(DestroyedNodes, ANodeThatOutlivesItsTreeIsLetGoOf)
{
    struct Case {
        const char* name;
        bool inListOfAttributes;  // else an item of a list of values
    };
    const Case cases[] = {
        {"member of a list of attributes", true},
        {"item of a list of values", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        job = std::make_unique<Attribute>(Feature(FEATURE_ENUM_TKDV_JOB), std::make_unique<ListOfAttributes>());
        job->ProcessParentTransactorChange(&root);
        Record();
        std::unique_ptr<AttributeValue> clone;
        Attribute* survivor = nullptr;
        if (test.inListOfAttributes) {
            auto mediaCol = std::make_unique<ListOfAttributes>();
            std::unique_ptr<Attribute> member = std::make_unique<Attribute>(Feature(kForceFrontSide), IntegerList({1, 2}));
            survivor = &mediaCol->AddAttribute(member);
            Add(kMediaCol, std::move(mediaCol));
            clone = Get(kMediaCol).GetAttributeValue()->ShallowClone();
        } else {
            Attribute& list = Add(kForceFrontSide, IntegerList({1, 2}));
            clone = list.GetAttributeValue()->ShallowClone();
            survivor = &static_cast<ListOfValues&>(*list.GetAttributeValue()).GetAttributeByIndex(0);
        }
        ASSERT_NE(survivor->GetParentTransactorPtr(), nullptr);
        EXPECT_EQ(survivor->GetTransactableState(), Transactor::TRANSACTABLE_YES);

        job.reset();
        EXPECT_EQ(survivor->GetParentTransactorPtr(), nullptr);
        EXPECT_EQ(survivor->GetTransactableState(), Transactor::TRANSACTABLE_NO);
        EXPECT_EQ(survivor->GetSettingIdWithContext(), nullptr);
        if (test.inListOfAttributes) {
            auto& items = static_cast<ListOfValues&>(*survivor->GetAttributeValue());
            for (std::uint32_t i = 0; i < items.GetSize(); ++i) {
                EXPECT_EQ(items.GetAttributeByIndex(i).GetParentTransactorPtr(), survivor);
                EXPECT_EQ(items.GetAttributeByIndex(i).GetTransactableState(), Transactor::TRANSACTABLE_NO);
                EXPECT_EQ(items.GetAttributeByIndex(i).GetSettingIdWithContext(), nullptr);
            }
        }
        // A change to the survivor is nothing the manager records.
        InTransaction([&] {
            if (test.inListOfAttributes) {
                survivor->SetValue(IntegerList({7}));
            } else {
                survivor->SetValue(Integer(7));
            }
        });
        EXPECT_FALSE(model.CanUndo());
        clone.reset();
    }
}

}  // namespace destroyednode_test
