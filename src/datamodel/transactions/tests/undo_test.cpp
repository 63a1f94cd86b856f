// What one step of undo restores and reports: scalars, members of lists of
// attributes, list items, additions and deletions.
#include <gtest/gtest.h>

#include <stdexcept>

#include "transactiontesting.h"

namespace undo_test {

using namespace transactiontesting;

using Undo = TransactionTree;

// The backup is taken at the first change and holds 1. Later writes in the same transaction add
// neither an entry nor a version, so a single step back skips 3 and 2.
TEST_F(Undo, AScalarChangedThreeTimesKeepsOneBackupAndRestoresTheFirstValue)
{
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    InTransaction([&] {
        copies.SetValue(Integer(2));
        copies.SetValue(Integer(3));
        // Writes into the existing value object instead of replacing it. The change has to reach
        // the owning node all the same, and it falls under the entry already made.
        static_cast<IntegerValue&>(*copies.GetAttributeValue()).Assign(IntegerValue(4));
        ASSERT_NE(manager.GetCurrentTransaction(), nullptr);
        EXPECT_EQ(manager.GetCurrentTransaction()->GetNumberOfEntries(), 1U);
    });
    EXPECT_EQ(copies.GetNumberOfPreviousVersionsRecorded(), 1U);
    EXPECT_TRUE(model.CanUndo());

    model.UndoLastTransaction();
    EXPECT_EQ(IntegerOf(copies), 1);
    EXPECT_EQ(copies.GetNumberOfPreviousVersionsRecorded(), 0U);
    EXPECT_EQ(ReportedChanges(), (std::vector<std::string>{"43"}));
    EXPECT_FALSE(model.CanUndo());
}

// Reports follow the order in which the settings were first changed. The second write to copies
// neither moves it behind contrast nor reports it twice.
TEST_F(Undo, EverySettingOfTheTransactionIsRestoredAndReportedOnce)
{
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    Attribute& contrast = Add(kAdjustContrast, Integer(10));
    InTransaction([&] {
        copies.SetValue(Integer(2));
        contrast.SetValue(Integer(20));
        copies.SetValue(Integer(3));
    });
    model.UndoLastTransaction();
    EXPECT_EQ(IntegerOf(copies), 1);
    EXPECT_EQ(IntegerOf(contrast), 10);
    EXPECT_EQ(ReportedChanges(), (std::vector<std::string>{"43", "121"}));
    // A second undo finds nothing.
    log.clear();
    model.UndoLastTransaction();
    EXPECT_EQ(IntegerOf(copies), 1);
    EXPECT_TRUE(log.empty());
}

// Unlike a scalar, a list node gets an entry and a version for each replacement. The undo has to
// go back through both, from {4, 5, 6} over {3} to {1, 2}, and still reports the list once.
TEST_F(Undo, AListChangedTwiceIsRecordedTwiceAndRestoredToItsFirstValue)
{
    Record();
    Attribute& list = Add(kForceFrontSide, IntegerList({1, 2}));
    InTransaction([&] {
        list.SetValue(IntegerList({3}));
        list.SetValue(IntegerList({4, 5, 6}));
        ASSERT_NE(manager.GetCurrentTransaction(), nullptr);
        EXPECT_EQ(manager.GetCurrentTransaction()->GetNumberOfEntries(), 2U);
    });
    EXPECT_EQ(list.GetNumberOfPreviousVersionsRecorded(), 2U);
    model.UndoLastTransaction();
    EXPECT_EQ(Items(list), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(list.GetNumberOfPreviousVersionsRecorded(), 0U);
    // The items are numbered from 0 again and belong to the list node.
    const auto& items = static_cast<const ListOfValues&>(*list.GetAttributeValue());
    for (std::uint32_t i = 0; i < items.GetSize(); ++i) {
        const Attribute& item = items.GetAttributeByIndex(i);
        EXPECT_EQ(static_cast<const ListOfValuesItemId&>(item.GetAttributeId()).GetItemIndex(), i);
        // Without the parent link a later change of a restored item would not be tied to this
        // list.
        EXPECT_EQ(item.GetParentTransactorPtr(), &list);
    }
    EXPECT_EQ(ReportedChanges(), (std::vector<std::string>{"149"}));
}

// The edits build on each other: {1, 2, 3} becomes {1, 20, 3}, then {20, 3}, then {20, 3, 4}.
// Index 1 is edited before the deletion moves the items down by one.
TEST_F(Undo, ItemChangesAdditionsAndDeletionsOfAListOfValuesAreUndone)
{
    Record();
    Attribute& list = Add(kForceFrontSide, IntegerList({1, 2, 3}));
    auto& items = static_cast<ListOfValues&>(*list.GetAttributeValue());
    InTransaction([&] {
        items.GetAttributeByIndex(1).SetValue(Integer(20));
        items.DeleteAttributeByIndex(0);
        items.AppendItem(IntegerValue(4));
    });
    EXPECT_EQ(Items(list), (std::vector<std::int32_t>{20, 3, 4}));

    model.UndoLastTransaction();
    // Read through the node, not through items, which was taken before the undo and may refer to a
    // replaced value.
    EXPECT_EQ(Items(list), (std::vector<std::int32_t>{1, 2, 3}));
    // The list is reported as a whole, not item by item.
    EXPECT_EQ(ReportedChanges(), (std::vector<std::string>{"149"}));
}

// Deleting a setting is a change of the list that holds it, so the undo restores the job list as a
// whole. The settings are looked up again afterwards because references taken before may no longer
// be part of the tree.
TEST_F(Undo, ADeletedSettingComesBack)
{
    Record();
    Add(kCopies, Integer(7));
    Add(kAdjustContrast, Integer(8));
    InTransaction([&] { JobList().DeleteAttribute(Find(kCopies)); });
    EXPECT_EQ(Find(kCopies), nullptr);

    model.UndoLastTransaction();
    ASSERT_NE(Find(kCopies), nullptr);
    EXPECT_EQ(IntegerOf(Get(kCopies)), 7);
    // Having the value back is not enough. The node must also be linked and transactable again, or
    // the write of 9 below would leave no version and could not be undone.
    EXPECT_EQ(Get(kCopies).GetParentTransactorPtr(), job.get());
    EXPECT_EQ(Get(kCopies).GetTransactableState(), Transactor::TRANSACTABLE_YES);
    EXPECT_EQ(IntegerOf(Get(kAdjustContrast)), 8);
    // The restored root list is reported (the root renders as "").
    EXPECT_EQ(ReportedChanges(), (std::vector<std::string>{""}));
    // The restored node records again.
    InTransaction([&] { Get(kCopies).SetValue(Integer(9)); });
    model.UndoLastTransaction();
    EXPECT_EQ(IntegerOf(Get(kCopies)), 7);
}

// The member exists after the transaction but not before it. Its observers still have to hear that
// it went away, so its path is reported although the node can no longer be found.
TEST_F(Undo, MembersThatAnUndoRemovesAreReportedWithTheirList)
{
    Record();
    auto collection = std::make_unique<ListOfAttributes>();
    Attribute& media = Add(kMediaCol, std::move(collection));
    auto& members = static_cast<ListOfAttributes&>(*media.GetAttributeValue());
    InTransaction([&] { members.SetAttributeValue(Feature(kMediaType), Integer(4)); });
    ASSERT_NE(members.GetAttribute(Feature(kMediaType)), nullptr);

    model.UndoLastTransaction();
    // The list is fetched again through the node, because the undo gives the node a new value and
    // members may refer to the old one.
    EXPECT_EQ(static_cast<ListOfAttributes&>(*media.GetAttributeValue()).GetAttribute(Feature(kMediaType)), nullptr);
    EXPECT_EQ(ReportedChanges(), (std::vector<std::string>{"210", "210/175"}));
}

// The member existed before with the value 4, so the undo must bring back the old value rather
// than remove the member.
TEST_F(Undo, AChangedMemberOfANestedListIsRestored)
{
    Record();
    auto collection = std::make_unique<ListOfAttributes>();
    collection->SetAttributeValue(Feature(kMediaType), Integer(4));
    Attribute& media = Add(kMediaCol, std::move(collection));
    auto& members = static_cast<ListOfAttributes&>(*media.GetAttributeValue());
    InTransaction([&] { members.SetAttributeValue(Feature(kMediaType), Integer(5)); });
    model.UndoLastTransaction();
    // The undo gives the node a new list value holding the same members.
    const auto& restored = static_cast<ListOfAttributes&>(*media.GetAttributeValue());
    ASSERT_NE(restored.GetAttribute(Feature(kMediaType)), nullptr);
    EXPECT_EQ(IntegerOf(*restored.GetAttribute(Feature(kMediaType))), 4);
    // The list brackets the member write, so it is restored as well.
    EXPECT_EQ(ReportedChanges(), (std::vector<std::string>{"210", "210/175"}));
}

// Keeping a second transaction makes the first one final. Its versions are cut from the chain
// ends, so values 1, 2, 3 can go back to 2 but not to 1.
TEST_F(Undo, OnlyTheLastOfTwoKeptTransactionsCanBeUndone)
{
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    InTransaction([&] { copies.SetValue(Integer(2)); });
    InTransaction([&] { copies.SetValue(Integer(3)); });
    // The first transaction's version is gone from the node's chain.
    EXPECT_EQ(copies.GetNumberOfPreviousVersionsRecorded(), 1U);
    EXPECT_EQ(manager.GetNumberOfTransactionsInTopFrame(), 1U);

    model.UndoLastTransaction();
    EXPECT_EQ(IntegerOf(copies), 2);
    // No candidate is left, so this call changes nothing.
    model.UndoLastTransaction();
    EXPECT_EQ(IntegerOf(copies), 2);
}

// The undo writes to nodes while recording is on. If those writes were recorded, they would form a
// new transaction and the next undo would reverse this one.
TEST_F(Undo, UndoIsNotRecordedAsAChange)
{
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    InTransaction([&] { copies.SetValue(Integer(2)); });
    model.UndoLastTransaction();
    EXPECT_EQ(manager.GetNumberOfTransactionsInTopFrame(), 0U);
    EXPECT_TRUE(manager.IsRecording());
    EXPECT_EQ(copies.GetNumberOfPreviousVersionsRecorded(), 0U);
}

// The exception passes through to the caller, but the undo is already complete by then: the value
// is restored, the transaction is gone and recording is on. Left switched off, recording would
// miss the changes that follow.
TEST_F(Undo, AnObserverThatThrowsDuringUndoLeavesTheManagerRecording)
{
    Record();
    Attribute& copies = Add(kCopies, Integer(1));
    InTransaction([&] { copies.SetValue(Integer(2)); });
    changes.onDelivery = [](const INotification&) { throw std::runtime_error("observer failed"); };
    EXPECT_THROW(model.UndoLastTransaction(), std::runtime_error);
    // Cleared before the second undo, which is expected to deliver its report normally.
    changes.onDelivery = nullptr;

    EXPECT_EQ(IntegerOf(copies), 1);
    EXPECT_TRUE(manager.IsRecording());
    EXPECT_EQ(manager.GetNumberOfTransactionsInTopFrame(), 0U);
    // Later changes are recorded and reported as usual.
    InTransaction([&] { copies.SetValue(Integer(3)); });
    // Drops the entries of the first undo, so that the list below shows the second one alone.
    log.clear();
    model.UndoLastTransaction();
    EXPECT_EQ(IntegerOf(copies), 1);
    EXPECT_EQ(ReportedChanges(), (std::vector<std::string>{"43"}));
}

// A tree filled before transactions are recorded, as a plug-in fills the
// settings at population and starts recording afterwards. The list items are
// appended to lists already in the tree, so they join by the deferred form.
class FilledBeforeRecording : public TransactionTree {
protected:
    static constexpr int kFinishings = 144;        // list of integers
    static constexpr int kFinishingsCol = 209;     // list of collections
    static constexpr int kFinishingTemplate = 146; // member of a finishings-col item

    // Fills the tree first and records last. The lists join the tree empty and receive their items
    // afterwards, unlike a list that is filled before it is added.
    FilledBeforeRecording()
    {
        Add(kFinishings, IntegerList({}));
        for (std::int32_t value : {3, 4, 5}) {
            FinishingItems().AppendItem(IntegerValue(value));
        }
        // Serves just as an empty list; the items appended to it below are collections, not
        // integers.
        Add(kFinishingsCol, IntegerList({}));
        auto& collections = static_cast<ListOfValues&>(*Get(kFinishingsCol).GetAttributeValue());
        for (std::int32_t value : {7, 8}) {
            // A local object that ends with each pass, so the list must not depend on it after the
            // append.
            ListOfAttributes collection;
            collection.SetAttributeValue(Feature(kFinishingTemplate), Integer(value));
            collections.AppendItem(collection);
        }
        Add(kCopies, Integer(1));
        // From here on the first level opened is the one in EditAll. By the time it writes, the
        // items have to be linked, or their edits would leave nothing to restore.
        Record();
    }

    ListOfValues& FinishingItems() { return static_cast<ListOfValues&>(*Get(kFinishings).GetAttributeValue()); }
    ListOfValues& Collections() { return static_cast<ListOfValues&>(*Get(kFinishingsCol).GetAttributeValue()); }
    // The position must be below the number of collections, here 2, and the member must exist, as
    // neither is checked. Before any edit, position 0 holds 7 and position 1 holds 8.
    Attribute& TemplateOf(std::uint32_t position)
    {
        auto& collection =
            static_cast<ListOfAttributes&>(*Collections().GetAttributeByIndex(position).GetAttributeValue());
        return *collection.GetAttribute(Feature(kFinishingTemplate));
    }

    // Edits an item, a member of a collection item and a plain setting (and
    // appends an item when asked) in one transaction closed with keep.
    void EditAll(bool append, bool keep)
    {
        // Finishings goes from {3, 4, 5} to {3, 40, 5}, and to {3, 40, 5, 6} with the append; the
        // template of collection 0 goes from 7 to 70 and copies from 1 to 2. Collection 1 is left
        // alone as a control.
        InTransaction(
            [&] {
                FinishingItems().GetAttributeByIndex(1).SetValue(Integer(40));
                TemplateOf(0).SetValue(Integer(70));
                Get(kCopies).SetValue(Integer(2));
                if (append) {
                    FinishingItems().AppendItem(IntegerValue(6));
                }
            },
            keep);
    }
};

// With the append, the list itself changes as well as one of its items, so the rollback has to
// deal with both in one transaction. The second pass runs on the tree left by the first and starts
// right only if that was fully restored.
TEST_F(FilledBeforeRecording, ADiscardedTransactionRestoresItemsMembersAndPlainSettings)
{
    for (bool append : {false, true}) {
        SCOPED_TRACE(append ? "with an append" : "edits only");
        EditAll(append, false);
        EXPECT_EQ(Items(Get(kFinishings)), (std::vector<std::int32_t>{3, 4, 5}));
        EXPECT_EQ(IntegerOf(TemplateOf(0)), 7);
        EXPECT_EQ(IntegerOf(TemplateOf(1)), 8);
        EXPECT_EQ(IntegerOf(Get(kCopies)), 1);
        EXPECT_FALSE(model.CanUndo());
    }
}

// Same edits as above, but taken back by a later undo instead of by the close. Both ways have to
// arrive at the same values.
TEST_F(FilledBeforeRecording, AKeptTransactionKeepsEveryChangeAndCanBeUndone)
{
    EditAll(true, true);
    EXPECT_EQ(Items(Get(kFinishings)), (std::vector<std::int32_t>{3, 40, 5, 6}));
    EXPECT_EQ(IntegerOf(TemplateOf(0)), 70);
    EXPECT_EQ(IntegerOf(Get(kCopies)), 2);

    ASSERT_TRUE(model.CanUndo());
    model.UndoLastTransaction();
    EXPECT_EQ(Items(Get(kFinishings)), (std::vector<std::int32_t>{3, 4, 5}));
    EXPECT_EQ(IntegerOf(TemplateOf(0)), 7);
    EXPECT_EQ(IntegerOf(Get(kCopies)), 1);
}

// Works on transactions without a manager and on nodes outside any tree. After the merge the
// entries are a, b, a: duplicates are kept, because each entry accounts for one version in the
// chain of its node.
TEST(Transaction, MergeAppendsAndDropOldestVersionsCutsTheChainEnds)
{
    Transaction earlier(nullptr);
    Transaction later(nullptr);
    TestPolicies policies;
    Attribute a(Feature(kCopies), IntegerValue(1));
    Attribute b(Feature(kAdjustContrast), IntegerValue(1));
    earlier.RecordChange(&a);
    later.RecordChange(&b);
    later.RecordChange(&a);
    earlier.Merge(later);
    EXPECT_EQ(earlier.GetNumberOfEntries(), 3U);
    EXPECT_EQ(a.GetNumberOfPreviousVersionsRecorded(), 2U);

    // a is listed twice, so it loses two versions; b one.
    earlier.DropOldestVersions();
    EXPECT_EQ(a.GetNumberOfPreviousVersionsRecorded(), 0U);
    EXPECT_EQ(b.GetNumberOfPreviousVersionsRecorded(), 0U);

    // Removing a node blanks its entries instead of erasing them: a is no longer found, but the
    // count stays at 3.
    earlier.RemoveTransactor(&a);
    EXPECT_FALSE(earlier.Contains(&a));
    EXPECT_TRUE(earlier.Contains(&b));
    EXPECT_EQ(earlier.GetNumberOfEntries(), 3U);
}

// A plain Transactor has no value to back up, so recording it is ignored without an error and the
// transaction stays empty.
TEST(Transaction, OnlyTreeNodesAreRecorded)
{
    Transaction transaction(nullptr);
    Transactor bare;
    transaction.RecordChange(&bare);
    EXPECT_TRUE(transaction.IsEmpty());
}

}  // namespace undo_test
