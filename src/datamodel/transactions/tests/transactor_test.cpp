// Tree nodes as transactors: links, transactability, paths, change brackets
// and the deferred parent change.
#include <gtest/gtest.h>

#include "transactiontesting.h"

namespace transactor_test {

using namespace transactiontesting;

// A copy is a node of its own: it takes a higher id and starts without manager, policies, path or
// parent. Its state is undetermined until it is attached somewhere.
TEST(Transactor, CopyDrawsANewIdAndTakesNoLink)
{
    TransactionManager manager(nullptr, nullptr);
    TestPolicies policies;
    const SettingIdentifier path;
    Transactor original(&manager, &policies, &path);
    const Transactor copy(original);
    EXPECT_GT(copy.GetTransactorId(), original.GetTransactorId());
    EXPECT_EQ(copy.GetTransactionManagerPtr(), nullptr);
    EXPECT_EQ(copy.GetFeaturePoliciesPtr(), nullptr);
    EXPECT_EQ(copy.GetSettingIdWithContext(), nullptr);
    EXPECT_EQ(copy.GetParentTransactorPtr(), nullptr);
    EXPECT_EQ(copy.GetTransactableState(), Transactor::TRANSACTABLE_UNDETERMINED);
    ASSERT_NE(original.GetSettingIdWithContext(), nullptr);
    // The path given to the original is empty, and an empty path counts as the job itself.
    EXPECT_TRUE(original.GetSettingIdWithContext()->IsFeatJob());
}

// Assignment replaces the history of the target but not its identity or its place: id and manager
// stay as they were.
TEST(Transactor, AssignmentSharesTheBackupChainAndKeepsLinks)
{
    TransactionManager manager(nullptr, nullptr);
    Transactor source;
    Transactor target(&manager, nullptr, nullptr);
    TvkSharedPtr<Transactor> older(new Transactor());
    TvkSharedPtr<Transactor> newer(new Transactor());
    // Builds the chain source, newer, older. The target must end up pointing to the same newer
    // object, and counting along the chain from there gives 2 versions.
    newer->SetBackupCopy(older);
    source.SetBackupCopy(newer);
    const std::uint32_t id = target.GetTransactorId();

    target = source;
    EXPECT_EQ(target.GetBackupCopy().get(), newer.get());
    EXPECT_EQ(target.GetNumberOfPreviousVersionsRecorded(), 2U);
    EXPECT_EQ(target.GetTransactorId(), id);
    EXPECT_EQ(target.GetTransactionManagerPtr(), &manager);
    EXPECT_EQ(target.GetTransactableState(), Transactor::TRANSACTABLE_UNDETERMINED);
}

// The hexadecimal number after the class name is the transactor id here, not an address. The blank
// after the last NULL belongs to the expected text.
TEST(Transactor, BareDumpReadsNullForEveryAbsentText)
{
    const Transactor node;
    EXPECT_EQ(node.GetDumpDisplayString(),
              TavikUtilities::formatString("Transactor(0x%lx) (NULL) - Parent Transactor: 0x0 (NULL), Transactable "
                                           "enum: 1, # of previous versions stored: 0, SettingIdWithContext: NULL, "
                                           "Parent's SettingIdWithContext: NULL ",
                                           node.GetTransactorId()));
}

using TransactorTree = TransactionTree;

// A feature number and whether a node for it, directly under the job root, may take part in
// transactions.
struct PolicyCase {
    int feature;
    bool transactable;
};

// The refused nodes also receive the manager, so a non-null manager does not show that a node is
// transactable. The state and the path do: a path is present exactly for the accepted rows.
TEST_F(TransactorTree, FeatureNodesFollowTheirPolicy)
{
    const PolicyCase cases[] = {
        {kCopies, true},
        {kAdjustContrast, true},
        {kJobCopies, false},              // status
        {kConfigurationFile, false},      // state only
        {kDisplayColorAccessPin, false},  // code-driven
    };
    EXPECT_EQ(job->GetTransactableState(), Transactor::TRANSACTABLE_YES);
    ASSERT_NE(job->GetSettingIdWithContext(), nullptr);
    EXPECT_TRUE(job->GetSettingIdWithContext()->IsFeatJob());
    for (const PolicyCase& row : cases) {
        Attribute& node = Add(row.feature, Integer(1));
        EXPECT_EQ(node.GetTransactionManagerPtr(), &manager) << row.feature;
        EXPECT_EQ(node.GetTransactableState(),
                  row.transactable ? Transactor::TRANSACTABLE_YES : Transactor::TRANSACTABLE_NO)
            << row.feature;
        if (row.transactable) {
            ASSERT_NE(node.GetSettingIdWithContext(), nullptr) << row.feature;
            // The path starts below the job root, so it holds just the feature of the node itself.
            EXPECT_EQ(*node.GetSettingIdWithContext(), Path({row.feature}));
        } else {
            EXPECT_EQ(node.GetSettingIdWithContext(), nullptr) << row.feature;
        }
    }
}

// Both values are filled before they join the tree. Attaching the outer node therefore has to
// carry the links down to members and items that already exist.
TEST_F(TransactorTree, NestedMembersAndListItemsGetTheirFullPaths)
{
    auto collection = std::make_unique<ListOfAttributes>();
    collection->SetAttributeValue(Feature(kMediaType), Integer(4));
    Attribute& media = Add(kMediaCol, std::move(collection));
    Attribute& list = Add(kForceFrontSide, IntegerList({7, 8}));

    const Attribute* member = static_cast<ListOfAttributes&>(*media.GetAttributeValue()).GetAttribute(Feature(kMediaType));
    ASSERT_NE(member, nullptr);
    ASSERT_NE(member->GetSettingIdWithContext(), nullptr);
    // A member is rendered after its list with a slash, an item after its list with a colon and
    // its index. Index 1 is the second item, the one holding 8.
    EXPECT_EQ(Render(*member->GetSettingIdWithContext()), "210/175");

    const auto& items = static_cast<ListOfValues&>(*list.GetAttributeValue());
    ASSERT_NE(items.GetAttributeByIndex(1).GetSettingIdWithContext(), nullptr);
    EXPECT_EQ(Render(*items.GetAttributeByIndex(1).GetSettingIdWithContext()), "149:1");
    EXPECT_EQ(items.GetAttributeByIndex(1).GetTransactableState(), Transactor::TRANSACTABLE_YES);
}

TEST_F(TransactorTree, NothingUnderANonTransactableParentIsTransactable)
{
    // A list under a status feature: its items follow the parent, whatever
    // their own feature would allow.
    Attribute& status = Add(kJobCopies, std::make_unique<ListOfAttributes>());
    // kCopies is accepted directly under the job root, so the refusal seen here can come from the
    // parent alone.
    static_cast<ListOfAttributes&>(*status.GetAttributeValue()).SetAttributeValue(Feature(kCopies), Integer(2));
    const Attribute* child =
        static_cast<ListOfAttributes&>(*status.GetAttributeValue()).GetAttribute(Feature(kCopies));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(status.GetTransactableState(), Transactor::TRANSACTABLE_NO);
    EXPECT_EQ(child->GetTransactableState(), Transactor::TRANSACTABLE_NO);
    EXPECT_EQ(child->GetSettingIdWithContext(), nullptr);
}

// The return value says whether the call changed anything. Detaching settles the state at NO,
// rather than putting it back to undetermined, and takes the path away.
TEST_F(TransactorTree, DetachingMakesANodeNotTransactable)
{
    Attribute& node = Add(kCopies, Integer(1));
    EXPECT_TRUE(node.ProcessParentTransactorChange(nullptr));
    EXPECT_EQ(node.GetTransactableState(), Transactor::TRANSACTABLE_NO);
    EXPECT_EQ(node.GetSettingIdWithContext(), nullptr);
    // Attaching again works it out afresh.
    EXPECT_TRUE(node.ProcessParentTransactorChange(job.get()));
    EXPECT_EQ(node.GetTransactableState(), Transactor::TRANSACTABLE_YES);
    // The same parent with the same outcome changes nothing.
    EXPECT_FALSE(node.ProcessParentTransactorChange(job.get()));
    Transactor free;
    // This node had no parent before, so setting none is no change.
    EXPECT_FALSE(free.ProcessParentTransactorChange(nullptr));
}

// Nested brackets count up and down, and one version is recorded for the outermost pair. A bracket
// inside another, as when a list wraps a member write, must not add a second backup.
TEST_F(TransactorTree, OnlyTheOutermostBracketRecords)
{
    Record();
    Attribute& node = Add(kCopies, Integer(1));
    TransactionRef ref(manager, false);
    node.BeginChange();
    node.BeginChange();
    EXPECT_EQ(node.GetChangeDepth(), 2);
    node.EndChange();
    node.EndChange();
    // One end more than there were begins: the depth has to stay at 0. At -1 the next BeginChange
    // would not be seen as the outermost one.
    node.EndChange();
    EXPECT_EQ(node.GetChangeDepth(), 0);
    ASSERT_NE(manager.GetCurrentTransaction(), nullptr);
    EXPECT_EQ(manager.GetCurrentTransaction()->GetNumberOfEntries(), 1U);
    EXPECT_EQ(node.GetNumberOfPreviousVersionsRecorded(), 1U);
    ref.Close(true);
}

// Both nodes are written in the same transaction, but the status node leaves no version behind.
// The undo therefore returns copies from 6 to 1 while status keeps its 5.
TEST_F(TransactorTree, NonTransactableNodesChangeWithoutBackup)
{
    Record();
    Attribute& status = Add(kJobCopies, Integer(1));
    Attribute& copies = Add(kCopies, Integer(1));
    InTransaction([&] {
        status.SetValue(Integer(5));
        copies.SetValue(Integer(6));
    });
    EXPECT_EQ(status.GetNumberOfPreviousVersionsRecorded(), 0U);
    EXPECT_EQ(copies.GetNumberOfPreviousVersionsRecorded(), 1U);
    model.UndoLastTransaction();
    EXPECT_EQ(IntegerOf(status), 5);
    EXPECT_EQ(IntegerOf(copies), 1);
}

// With recording on and no level open, an item appended to a list already in the tree is put in
// the pending set. Until it is settled it counts as not transactable.
TEST_F(TransactorTree, AParentChangeWhileRecordingWaitsForTheNextTransaction)
{
    Record();
    Attribute& list = Add(kForceFrontSide, IntegerList({}));
    auto& items = static_cast<ListOfValues&>(*list.GetAttributeValue());
    Attribute& item = items.AppendItem(IntegerValue(3));
    EXPECT_EQ(item.GetTransactableState(), Transactor::TRANSACTABLE_NO);
    EXPECT_TRUE(manager.IsPendingParentChange(&item));

    // Opening the level settles the pending set before any change can be made in it. Otherwise the
    // first write to the item would find it not transactable and leave no version to restore.
    TransactionRef ref(manager, false);
    EXPECT_FALSE(manager.IsPendingParentChange(&item));
    EXPECT_EQ(item.GetTransactableState(), Transactor::TRANSACTABLE_YES);
    ASSERT_NE(item.GetSettingIdWithContext(), nullptr);
    // Index 0, as the item was appended to an empty list.
    EXPECT_EQ(Render(*item.GetSettingIdWithContext()), "149:0");
    ref.Close(true);
}

// The pending set refers to nodes that it does not keep alive, so a node must be taken out of it
// when it dies.
TEST_F(TransactorTree, APendingNodeThatDiesLeavesThePendingSet)
{
    Record();
    Attribute& list = Add(kForceFrontSide, IntegerList({}));
    auto& items = static_cast<ListOfValues&>(*list.GetAttributeValue());
    Attribute& item = items.AppendItem(IntegerValue(3));
    ASSERT_TRUE(manager.IsPendingParentChange(&item));
    items.DeleteAttributeByIndex(0);
    // The reference item is dead from here on; its address serves just as a key for the lookup.
    EXPECT_FALSE(manager.IsPendingParentChange(&item));
    // Settling the pending set must not reach the dead item.
    TransactionRef ref(manager, false);
    ref.Close(true);
}

}  // namespace transactor_test
