// The transaction services of a data model and the manager behind them.
#include <gtest/gtest.h>

#include <memory>

#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/notifications/eventobserversubject.h"
#include "datamodel/observermanager/tests/observertesting.h"
#include "datamodel/transactions/transactionmanager.h"
#include "datamodel/transactions/transactionref.h"

namespace datamodelfeatureservices_test {

using namespace DataModelIds;
using observertesting::Log;
using observertesting::RecordingObserver;

// Gives every test a fresh document-mode model and an observer that writes undo-state events to
// the log. The member order matters: the observer refers to the log and the model is given the
// observer, so the model is declared last and is destroyed first.
class ModelTransactions : public ::testing::Test {
protected:
    ModelTransactions()
    {
        // Runs once all members are built, so a test sees events from its first statement on.
        model.GetEventObserverManagerRef().RegisterObserverWithPriority(
            events, EventObserverSubject(EVENT_SETTINGS_UNDO_STATE_CHANGED), 0);
    }

    Log log;
    RecordingObserver events{"event", log};
    DataModelManager model{DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false};
};

TEST_F(ModelTransactions, TheManagerIsMadeOnceAndStartsInert)
{
    TransactionManager& manager = model.GetTransactionManagerRef();
    EXPECT_EQ(&model.GetTransactionManagerRef(), &manager);
    EXPECT_FALSE(manager.IsRecording());
    EXPECT_FALSE(manager.HasFrames());
    EXPECT_EQ(manager.GetUndoLimit(), 1U);
    EXPECT_FALSE(model.CanUndo());

    // The root transactor carries the manager and the root path.
    const TvkSharedPtr<Transactor>& root = manager.GetRootTransactor();
    // Stops the test here if there is no root transactor, because the checks below dereference it.
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetTransactionManagerPtr(), &manager);
    ASSERT_NE(root->GetSettingIdWithContext(), nullptr);
    EXPECT_TRUE(root->GetSettingIdWithContext()->IsFeatJob());
}

TEST_F(ModelTransactions, RecordTransactionsOpensTheBaseFrameOnlyOnce)
{
    model.RecordTransactions();
    // The second call must leave the one base frame alone; a second frame would make the count
    // below 2.
    model.RecordTransactions();
    EXPECT_TRUE(model.GetTransactionManagerRef().IsRecording());
    EXPECT_EQ(model.GetTransactionManagerRef().GetNumberOfFrames(), 1U);
    EXPECT_TRUE(log.empty());
}

TEST_F(ModelTransactions, ReferencesOpenALevelOrAGroup)
{
    model.RecordTransactions();
    TransactionManager& manager = model.GetTransactionManagerRef();
    // A level opens inside the base frame and raises its open count to 1, while a group puts a
    // frame of its own on top. That gives two frames until the group closes, and the two are
    // closed in the reverse order of opening.
    std::unique_ptr<TransactionRef> level = model.GetOpenTransactionRef();
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->IsGroup());
    EXPECT_EQ(manager.GetTopFrameStatus()->GetOpenCount(), 1U);
    std::unique_ptr<TransactionRef> group = model.GetOpenGroupTransactionRef();
    EXPECT_TRUE(group->IsGroup());
    EXPECT_EQ(manager.GetNumberOfFrames(), 2U);
    group->Close(true);
    EXPECT_EQ(manager.GetNumberOfFrames(), 1U);
    level->Close(true);
    EXPECT_FALSE(manager.GetTopFrameStatus()->IsOpen());
    // Nothing was changed: no undo step, no event.
    EXPECT_FALSE(model.CanUndo());
    // Undo with nothing to undo is a harmless call: it raises no event, so the log stays empty.
    model.UndoLastTransaction();
    EXPECT_TRUE(log.empty());
}

TEST_F(ModelTransactions, UndoStateEventsReachTheEventObservers)
{
    model.RecordTransactions();
    TransactionManager& manager = model.GetTransactionManagerRef();
    // A transaction with content, through the manager's own current
    // transaction (the tree nodes' side is tested with the transactions).
    Attribute node(FeatureId(static_cast<tagFeatureEnum>(43)), IntegerValue(1));
    {
        std::unique_ptr<TransactionRef> level = model.GetOpenTransactionRef();
        // The change is recorded with the node's address. The node is declared outside this block
        // so that it is still alive when the undo runs.
        manager.GetCurrentTransaction()->RecordChange(&node);
        level->Close(true);
    }
    EXPECT_TRUE(model.CanUndo());
    // One event arrives when closing the level makes an undo step available, and a second one when
    // the undo uses it up, so the log ends with two equal entries.
    EXPECT_EQ(log, (Log{"event E21065"}));
    model.UndoLastTransaction();
    EXPECT_FALSE(model.CanUndo());
    EXPECT_EQ(log, (Log{"event E21065", "event E21065"}));
}

}  // namespace datamodelfeatureservices_test
