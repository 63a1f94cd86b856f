// A small settings tree under transaction control, built from tree nodes
// directly: a root transactor with the manager and the policies, the job
// root below it and settings below that. Observers log the undo-state
// events and the changes that rollbacks report.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/eventobserversubject.h"
#include "datamodel/observermanager/basefeaturechangeregistrationoperator.h"
#include "datamodel/observermanager/tests/observertesting.h"
#include "datamodel/transactions/transactionmanager.h"
#include "datamodel/transactions/transactionref.h"
#include "datamodel/transactions/transactor.h"

namespace transactiontesting {

using namespace DataModelIds;
using observertesting::Log;
using observertesting::RecordingObserver;
using settingidtesting::Render;

// Rows of the feature table the tests rely on.
constexpr int kCopies = 43;            // integer, document
constexpr int kAdjustContrast = 121;   // integer, document
constexpr int kMediaCol = 210;         // list of attributes
constexpr int kMediaType = 175;        // option, member of media-col
constexpr int kForceFrontSide = 149;   // list of integers
// The next three are refused by their policy, each for its own reason, so nodes made from them get
// no path and no backups.
constexpr int kJobCopies = 281;        // status and code-driven
constexpr int kConfigurationFile = 1073;  // state only
constexpr int kDisplayColorAccessPin = 485;  // code-driven

// Lets the tests name table rows by plain number, without needing an enumerator for each.
inline FeatureId Feature(int n)
{
    return FeatureId(static_cast<tagFeatureEnum>(n));
}

// Features are pushed in the order given, outermost first. The job root is not part of a path, so
// a setting directly below it has a path of one feature.
inline SettingIdentifier Path(std::initializer_list<int> features)
{
    SettingIdentifier path;
    for (int feature : features) {
        path.PushFeature(static_cast<tagFeatureEnum>(feature));
    }
    return path;
}

// The policy rules alone; nothing the capabilities would add.
class TestPolicies : public FeaturePolicies {
public:
    // Each override answers false, which leaves the decision to the rules of the base class. The
    // mode matches the one the fixture gives its model.
    TestPolicies() : FeaturePolicies(DM_MODE_DOCUMENT) {}
    bool IsRequired(const SettingIdentifier&, bool) const override { return false; }
    bool IsReadOnly(const SettingIdentifier&, bool) const override { return false; }
    bool IsExportTkifCapable(const SettingIdentifier&) const override { return false; }
    bool IsImportTkifCapable(const SettingIdentifier&) const override { return false; }
    bool IsPrintedTkifCapable(const SettingIdentifier&) const override { return false; }
};

inline std::unique_ptr<AttributeValue> Integer(std::int32_t value)
{
    return std::make_unique<IntegerValue>(value);
}

// The cast is unchecked: the node must hold an IntegerValue.
inline std::int32_t IntegerOf(const Attribute& node)
{
    return static_cast<const IntegerValue&>(*node.GetAttributeValue()).GetValue();
}

// Reads the list through its node on each call, so it stays usable after an undo has given the
// node a new list value. Each item must be an IntegerValue.
inline std::vector<std::int32_t> Items(const Attribute& listNode)
{
    const auto& list = static_cast<const ListOfValues&>(*listNode.GetAttributeValue());
    std::vector<std::int32_t> values;
    for (std::uint32_t i = 0; i < list.GetSize(); ++i) {
        values.push_back(static_cast<const IntegerValue&>(*list.GetAttributeValueByIndex(i)).GetValue());
    }
    return values;
}

// The items are appended while the list is still outside the tree, so they are linked together
// with it when it is added. An empty initializer gives an empty list, for tests that append to it
// later.
inline std::unique_ptr<AttributeValue> IntegerList(std::initializer_list<std::int32_t> values)
{
    auto list = std::make_unique<ListOfValues>();
    for (std::int32_t value : values) {
        list->AppendItem(IntegerValue(value));
    }
    return list;
}

// Fixture holding a root transactor, a job node below it and the observers' log. Recording is off
// until a test calls Record(), so settings can be added first without becoming part of a
// transaction.
class TransactionTree : public ::testing::Test {
protected:
    TransactionTree()
    {
        model.GetEventObserverManagerRef().RegisterObserverWithPriority(
            undoEvents, EventObserverSubject(EVENT_SETTINGS_UNDO_STATE_CHANGED), 0);
        BaseFeatureChangeRegistrationOperator::Apply(
            FeatureChangeRegisterOperator(model.GetFeatureChangeObserverManagerRef()), changes, SETTINGS_ANY,
            SettingIdentifier(FEATURE_ENUM_ANY), FEAT_CHANGE_ANY, 0);
        job = std::make_unique<Attribute>(Feature(FEATURE_ENUM_TKDV_JOB), std::make_unique<ListOfAttributes>());
        // Linking the job node to the root gives it the manager, the policies and its path;
        // settings added later receive theirs through it.
        job->ProcessParentTransactorChange(&root);
    }
    // The nodes must go while the manager and the root they point to are still alive. Member order
    // gives the same result, as job is declared last; the explicit reset keeps it true if members
    // are moved.
    ~TransactionTree() override { job.reset(); }

    // Undo can replace the list value of a node, so fetch the list again after an undo instead of
    // holding this reference.
    ListOfAttributes& JobList() { return static_cast<ListOfAttributes&>(*job->GetAttributeValue()); }

    // A setting directly under the job root.
    Attribute& Add(int feature, std::unique_ptr<AttributeValue> value)
    {
        std::unique_ptr<Attribute> node = std::make_unique<Attribute>(Feature(feature), std::move(value));
        return JobList().AddAttribute(node);
    }
    // Returns null when the setting is absent, which is how the tests see a deletion.
    Attribute* Find(int feature) { return JobList().GetAttribute(Feature(feature)); }
    Attribute& Get(int feature)
    {
        Attribute* node = Find(feature);
        // ASSERT_NE cannot be used in a function that returns a value. A missing node is reported
        // here but does not stop the function, so callers first make sure that the setting exists.
        EXPECT_NE(node, nullptr) << feature;
        return *node;
    }

    void Record() { model.RecordTransactions(); }
    // One kept transaction around the change.
    template <class Change>
    void InTransaction(Change change, bool keep = true)
    {
        // If change() throws, Close is skipped and the reference ends the level with undo as it
        // goes out of scope. A failed ASSERT inside the lambda just leaves the lambda, so Close
        // still runs.
        TransactionRef ref(manager, false);
        change();
        ref.Close(keep);
    }

    // The undo-state events received so far.
    std::size_t UndoEvents() const
    {
        std::size_t count = 0;
        for (const std::string& entry : log) {
            count += entry == "undo E21065" ? 1 : 0;
        }
        return count;
    }
    // The changes a rollback reported, as rendered paths.
    std::vector<std::string> ReportedChanges() const
    {
        std::vector<std::string> reported;
        for (const std::string& entry : log) {
            // A search limited to position 0 is a prefix test. "change 23002 22003 43" yields
            // "43"; the root has an empty rendering and yields "". Entries with other numbers are
            // skipped.
            if (entry.rfind("change 23002 22003 ", 0) == 0) {
                reported.push_back(entry.substr(std::string("change 23002 22003 ").size()));
            }
        }
        return reported;
    }

    // Declaration order matters from here on. The observers refer to the log, so it comes first,
    // and the model comes after the observers, so that it is destroyed before them.
    Log log;
    RecordingObserver undoEvents{"undo", log};
    RecordingObserver changes{"change", log};
    DataModelManager model{DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false};
    TransactionManager& manager = model.GetTransactionManagerRef();
    TestPolicies policies;
    SettingIdentifier rootPath;
    // Keeps the addresses of the three members above, which therefore have to be declared earlier.
    Transactor root{&manager, &policies, &rootPath};
    std::unique_ptr<Attribute> job;
};

}  // namespace transactiontesting
