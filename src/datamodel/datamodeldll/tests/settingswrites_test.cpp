// The writes of the settings tree: checks and silent refusals, node and list
// creation, reports, list items, deletions and undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/datamodeldll/idefaultvaluesprovider.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/notifications/defersettingsnotifications.h"
#include "toolbelt/exceptions.h"
#include "writestesting.h"

namespace settingswrites_test {

using namespace writestesting;

// Writes go into a settings tree through its public methods, and each test then compares the
// values read back and the reports the observers heard with what it expects. The fixture's tree,
// model and log are shared by a test's steps, so a test first brings the tree to a known state,
// calls Delivered() to discard the reports of that setup, and then makes the write it is about.
// Delivered() hands out what has arrived since its last call, so its place between the writes
// decides which of them a check covers. The small helpers turn log entries, options and ranges
// into plain strings and numbers that can be compared exactly.
constexpr int kMediaType = 175;     // option, member of media-col
constexpr int kJobCopies = 43;      // integer
constexpr int kCollated = 5410;     // values of collation
constexpr int kUncollated = 5411;
// V(kThree) also serves as the value that a collation write must refuse, because it belongs to
// another feature.
constexpr int kThree = 6250;        // values of finishings
constexpr int kSeven = 6251;
constexpr int kThirteen = 6252;
constexpr int kStationery = 6800;   // values of media-type
constexpr int kTransparency = 6801;

// Builds the exact text a recorded report is compared with. The two numbers are fixed, so a report
// with another number, such as the 22014 one the parent observer hears, does not match. For the
// media type inside the media collection the result is "23002 22003 210/175".
std::string Change(const SettingIdentifier& path)
{
    return "23002 22003 " + Render(path);
}

// "got [a, b]" split into its notifications, in delivery order.
std::vector<std::string> Notifications(const Log& log)
{
    // Each entry loses its first word, the observer's name, then its brackets, and is cut at each
    // ", ". For "got [a, b]" the steps give "[a, b]", then "a, b", then the two strings a and b.
    // Bundles and observers are merged into one list, so use the raw log or Entries where the
    // bundling or the hearer matters.
    std::vector<std::string> all;
    for (std::string entry : log) {
        // With no space in the entry, find returns npos, npos + 1 wraps to 0, and the entry stays
        // whole.
        entry = entry.substr(entry.find(' ') + 1);
        if (!entry.empty() && entry.front() == '[') {
            entry = entry.substr(1, entry.size() - 2);
        }
        std::size_t start = 0;
        // The comparison includes the end, so an empty body still gives one empty string instead
        // of vanishing from the result.
        while (start <= entry.size()) {
            const std::size_t end = entry.find(", ", start);
            all.push_back(entry.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) {
                break;
            }
            // Steps over both characters of the separator; one less would leave a leading space
            // and no exact comparison would match.
            start = end + 2;
        }
    }
    return all;
}

// Compares whole strings, so a report for a member such as 210/175 does not pass for one of its
// collection 210.
bool Has(const std::vector<std::string>& notifications, const std::string& wanted)
{
    return std::find(notifications.begin(), notifications.end(), wanted) != notifications.end();
}

// Drops the state that GetOptionValue returns, so a test that cares about specified or unspecified
// has to ask for it separately.
std::int32_t OptionOf(const Settings& settings, const SettingIdentifier& path)
{
    // The starting 1 matches none of the option constants above, so a read that leaves the value
    // untouched cannot look like an expected option.
    ValueId value(static_cast<DataModelIds::tagValueEnum>(1));
    settings.GetOptionValue(path, value);
    return value.GetValueEnum();
}

// Reads the page ranges in list order as "lower-upper", which lets one comparison check the count,
// the order and both bounds. A range stored as 6 to 9 becomes "6-9".
std::vector<std::string> Ranges(const Settings& settings)
{
    std::vector<RangeOfInteger> ranges;
    settings.GetListOfRangesOfIntegerValue(P(kPages), ranges);
    std::vector<std::string> text;
    for (const RangeOfInteger& range : ranges) {
        text.push_back(std::to_string(range.GetLowerBound()) + "-" + std::to_string(range.GetUpperBound()));
    }
    return text;
}

// ---- The whole road of one option write ----

TEST_F(WritesTest, OneOptionWriteIsCheckedWrittenInATransactionReportedBundledAndUndone)
{
    // Recording has to be on before the first transaction. That one puts the collation at 5410,
    // which gives the second one, a change to 5411, a known value to be undone to.
    model.RecordTransactions();
    {
        TransactionRef ref(manager, false);
        settings->SetOptionValue(P(kCollation), V(kCollated));
        ref.Close(true);
    }
    EXPECT_EQ(Notifications(Delivered()), (std::vector<std::string>{Change(P(kCollation))}));

    {
        TransactionRef ref(manager, false);
        // The log is read directly here, not through Delivered(), to see the state while the
        // transaction is still open.
        settings->SetOptionValue(P(kCollation), V(kUncollated));
        // Staged for the observer, not yet delivered.
        EXPECT_TRUE(log.empty());
        ref.Close(true);
    }
    const Log delivered = Delivered();
    ASSERT_EQ(delivered.size(), 1U);
    // The raw entry is compared, brackets included, to show that the report arrives as one bundle.
    // Notifications() would have stripped that away.
    EXPECT_EQ(delivered.front(), "got [" + Change(P(kCollation)) + "]");
    EXPECT_EQ(OptionOf(*settings, P(kCollation)), kUncollated);
    ASSERT_TRUE(model.CanUndo());

    // One undo takes back the second transaction alone: the value goes from 5411 to 5410 and does
    // not fall back to the state before the first write.
    model.UndoLastTransaction();
    EXPECT_EQ(OptionOf(*settings, P(kCollation)), kCollated);
    EXPECT_TRUE(Has(Notifications(Delivered()), Change(P(kCollation))));
}

// ---- Silent refusals ----

struct Refusal {
    // Becomes the last part of the generated test name, so it must be unique among the rows and
    // made of letters, digits or underscores.
    const char* name;
    // The setting that is written to and compared before and after. It must be one that the test
    // body fills first, or there is no value to compare.
    int feature;
    std::function<void(Settings&, const SettingIdentifier&)> write;
};

// Joining the fixture with the parameter interface gives each row a fixture of its own, so a row
// never sees a tree that an earlier row has written to.
class RefusedWrite : public WritesTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedWrite, LeavesTheTreeAndTheObserversAloneWithoutThrowing)
{
    // Both settings get a value of their proper kind first, so a refusal comes from the write
    // itself and not from a missing node. The collation must start as kCollated, since the row
    // TheSameValueAgain writes just that value.
    settings->SetOptionValue(P(kCollation), V(kCollated));
    settings->SetIntegerValue(P(kCopies), 2);
    // Throws away the reports of the two setup writes; otherwise the final check for silence would
    // fail on them.
    Delivered();
    std::unique_ptr<AttributeValue> before;
    settings->GetAttributeValue(P(GetParam().feature), before);

    EXPECT_NO_THROW(GetParam().write(*settings, P(GetParam().feature)));

    std::unique_ptr<AttributeValue> after;
    settings->GetAttributeValue(P(GetParam().feature), after);
    // Stops the test if either read gave nothing, because the next line dereferences both
    // pointers.
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(after->IsEqual(*before));
    EXPECT_TRUE(Delivered().empty());
}

// The rows cover three grounds for silence: a value of the wrong kind for the setting, an option
// value the feature does not have, and a value that is already there. A new row needs a feature
// that the test body sets up. The closing lambda names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Writes, RefusedWrite,
    ::testing::Values(
        Refusal{"IntegerIntoAnOption", kCollation,
                [](Settings& s, const SettingIdentifier& p) { s.SetIntegerValue(p, 3); }},
        Refusal{"ValueOfAnotherFeature", kCollation,
                [](Settings& s, const SettingIdentifier& p) { s.SetOptionValue(p, V(kThree)); }},
        Refusal{"UnknownValueNumber", kCollation,
                [](Settings& s, const SettingIdentifier& p) { s.SetOptionValue(p, V(987654)); }},
        Refusal{"OptionIntoAnInteger", kCopies,
                [](Settings& s, const SettingIdentifier& p) { s.SetOptionValue(p, V(kCollated)); }},
        Refusal{"StringIntoAnInteger", kCopies,
                [](Settings& s, const SettingIdentifier& p) { s.SetStringValue(p, "2"); }},
        Refusal{"TheSameValueAgain", kCollation,
                [](Settings& s, const SettingIdentifier& p) { s.SetOptionValue(p, V(kCollated)); }}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(WritesTest, AnUnchangedWriteReportsAgainOnlyWhileADeferredReportOfItIsPending)
{
    // Starts from 2 so that the first write of 3 under the deferral is a real change and leaves a
    // report pending.
    settings->SetIntegerValue(P(kCopies), 2);
    Delivered();
    {
        // The object must be named and live to the end of the block. The pending report is looked
        // up while it exists, and the delivery is checked after it is gone.
        const DeferSettingsNotifications defer(*settings);
        settings->SetIntegerValue(P(kCopies), 3);
        // While deferring, an unchanged write adds nothing.
        settings->SetIntegerValue(P(kCopies), 3);
        EXPECT_TRUE(settings->DeferredNotificationExists(P(kCopies), DataModelIds::FEAT_CHANGE_VALUE_CHANGED));
    }
    // Two writes of 3 must give one report, so the matches are counted; Has() would also accept a
    // duplicate.
    const std::vector<std::string> delivered = Notifications(Delivered());
    EXPECT_EQ(std::count(delivered.begin(), delivered.end(), Change(P(kCopies))), 1);
}

// ---- Creation ----

TEST_F(WritesTest, AMissingCollectionIsCreatedForItsMemberAndBothAreReported)
{
    // The one option write has to make two nodes, the collection and its member. Each has its own
    // report, 210 and 210/175, and both are looked for.
    const SettingIdentifier mediaType(kMediaCol, F(kMediaType));
    settings->SetOptionValue(mediaType, V(kStationery));
    EXPECT_EQ(OptionOf(*settings, mediaType), kStationery);
    const std::vector<std::string> delivered = Notifications(Delivered());
    EXPECT_TRUE(Has(delivered, Change(mediaType)));
    EXPECT_TRUE(Has(delivered, Change(P(kMediaCol))));
}

TEST_F(WritesTest, SettingTheStateOfAMissingNodeCreatesItWithThatState)
{
    // No value was ever written here, yet the node exists afterwards: the read answers
    // unspecified, not absent. Setting the state to true on another missing node gives a specified
    // one. Both creations count as changes and are reported.
    settings->SetSettingState(P(kCopies), false);
    std::int32_t copies = -1;
    EXPECT_EQ(settings->GetIntegerValue(P(kCopies), copies), SETTING_UNSPECIFIED);
    settings->SetSettingState(P(kContrast), true);
    EXPECT_EQ(settings->GetIntegerValue(P(kContrast), copies), SETTING_SPECIFIED);
    const std::vector<std::string> delivered = Notifications(Delivered());
    EXPECT_TRUE(Has(delivered, Change(P(kCopies))));
    EXPECT_TRUE(Has(delivered, Change(P(kContrast))));
}

TEST_F(WritesTest, StateChangesFlipTheFlagAndReportOnlyWhenItChanges)
{
    settings->SetIntegerValue(P(kCopies), 4);
    Delivered();
    // The value is already specified after the write of 4, so this call changes nothing and must
    // stay silent.
    settings->SetSettingState(P(kCopies), true);
    EXPECT_TRUE(Delivered().empty());
    settings->SetSettingState(P(kCopies), false);
    std::int32_t copies = -1;
    EXPECT_EQ(settings->GetIntegerValue(P(kCopies), copies), SETTING_UNSPECIFIED);
    // Unspecifying only flips the flag. The stored 4 stays and is still handed out, together with
    // the unspecified state.
    EXPECT_EQ(copies, 4);
    EXPECT_EQ(Notifications(Delivered()), (std::vector<std::string>{Change(P(kCopies))}));
}

// An unspecified 9 is offered twice: to copies, which holds a specified 4 and keeps it, and to
// contrast, which has no node and gets none. The second call must still report a change of
// contrast although the tree has not changed, so a report is no proof that a node exists.
TEST_F(WritesTest, WithSpecifiedOnlyAnUnspecifiedValueNeitherReplacesNorCreatesButIsReported)
{
    settings->SetIntegerValue(P(kCopies), 4);
    Delivered();
    settings->SetValueHelper(P(kCopies), Unspecified(std::make_unique<IntegerValue>(9)), nullptr, true, true,
                             nullptr);
    std::int32_t copies = -1;
    EXPECT_EQ(settings->GetIntegerValue(P(kCopies), copies), SETTING_SPECIFIED);
    EXPECT_EQ(copies, 4);

    settings->SetValueHelper(P(kContrast), Unspecified(std::make_unique<IntegerValue>(9)), nullptr, true, true,
                             nullptr);
    bool parentUnspecified = false;
    EXPECT_EQ(settings->FindAttribute(P(kContrast), parentUnspecified), nullptr);
    EXPECT_TRUE(Has(Notifications(Delivered()), Change(P(kContrast))));
}

TEST_F(WritesTest, AContextThatMayNotCreateThrowsForAMissingNodeAndKeepsEarlierChanges)
{
    // Differs from the fixture's usual context in the false after the two managers, which forbids
    // creating nodes.
    SettingsContext context(DataModelIds::SETTINGS_CURRENT, model.GetFeatureChangeObserverManagerRef(),
                            model.GetEventObserverManagerRef(), false, nullptr, &creator, nullptr, nullptr,
                            &policies, 1, DataModelIds::IOECONTEXT_EXCLUSIVE, nullptr);
    Settings fixed(context);
    // The node is put into the tree by hand, since this context would refuse to create it. Writing
    // to a node that exists then works as usual, from 1 to 2.
    Member(fixed.GetRootList(), kCopies, std::make_unique<IntegerValue>(1));
    fixed.SetIntegerValue(P(kCopies), 2);
    std::int32_t copies = -1;
    fixed.GetIntegerValue(P(kCopies), copies);
    EXPECT_EQ(copies, 2);
    // A missing node is an exception here, unlike the silent refusals above. It is thrown for a
    // missing leaf, for a member whose collection is missing, and for the bare walk to the parent
    // list.
    EXPECT_THROW(fixed.SetIntegerValue(P(kContrast), 1), ExceptionFeatureNotFound);
    EXPECT_THROW(fixed.SetOptionValue(SettingIdentifier(kMediaCol, F(kMediaType)), V(kStationery)),
                 ExceptionFeatureNotFound);
    TvkUniquePtr<ListOfValuesItemId> item;
    bool created = false;
    bool parentUnspecified = false;
    EXPECT_THROW(fixed.CreateParentLists(SettingIdentifier(kMediaCol, F(kMediaType)), item, true, created,
                                         parentUnspecified),
                 ExceptionFeatureNotFound);
}

// ---- List items ----

TEST_F(WritesTest, WritingAnItemOfAListOfScalarsReportsTheItemAndTheList)
{
    settings->SetListOfOptionValues(P(kFinishings), {V(kThree), V(kSeven)});
    Delivered();
    // Indices start at 0, so this replaces 6251 by 6252 and leaves 6250 alone. A change to an item
    // is also a change to its list, so both paths are reported.
    settings->SetOptionValue(P(kFinishings, 1), V(kThirteen));
    EXPECT_EQ(OptionOf(*settings, P(kFinishings, 1)), kThirteen);
    const std::vector<std::string> delivered = Notifications(Delivered());
    EXPECT_TRUE(Has(delivered, Change(P(kFinishings, 1))));
    EXPECT_TRUE(Has(delivered, Change(P(kFinishings))));
}

TEST_F(WritesTest, AListOfValuesGivenAsOneValueReplacesTheItems)
{
    settings->SetListOfOptionValues(P(kFinishings), {V(kThree), V(kSeven), V(kThirteen)});
    auto list = std::make_unique<ListOfValues>();
    Item(*list, Option(V(kSeven)));
    // The single value is itself a list, and it takes the place of the old items instead of
    // joining them: three items become one, 6251 at index 0.
    settings->SetLeafValue(P(kFinishings), std::move(list));
    EXPECT_EQ(settings->GetNumberOfListItems(P(kFinishings)), 1U);
    EXPECT_EQ(OptionOf(*settings, P(kFinishings, 0)), kSeven);
}

TEST_F(WritesTest, AppendAddsOnlyTheValuesNotYetInTheList)
{
    settings->SetListOfOptionValues(P(kFinishings), {V(kThree)});
    Delivered();
    // The result tells whether anything was added. The only value offered is already there, so it
    // is false and nothing is reported.
    EXPECT_FALSE(settings->AppendListOfOptionValues(P(kFinishings), {V(kThree)}));
    EXPECT_TRUE(Delivered().empty());
    // 6250 is skipped and 6251 added, which makes two items, not three. The exact comparison below
    // shows one report for the list and none for the new item.
    EXPECT_TRUE(settings->AppendListOfOptionValues(P(kFinishings), {V(kThree), V(kSeven)}));
    EXPECT_EQ(settings->GetNumberOfListItems(P(kFinishings)), 2U);
    EXPECT_EQ(Notifications(Delivered()), (std::vector<std::string>{Change(P(kFinishings))}));
}

TEST_F(WritesTest, AListWriteOfTheWrongItemKindChangesNothing)
{
    settings->SetListOfOptionValues(P(kFinishings), {V(kThree)});
    Delivered();
    // Ranges do not fit a list of options. The write answers false and leaves the old item in
    // place, without emptying the list first.
    EXPECT_FALSE(settings->SetListOfIntegerRangesValue(P(kFinishings), {{1, 2}}));
    EXPECT_EQ(settings->GetNumberOfListItems(P(kFinishings)), 1U);
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(WritesTest, DeletingItemsOneAndThreeOfFiveLeavesThreeItemsNumberedFromZero)
{
    settings->SetListOfIntegerRangesValue(P(kPages), {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
    Delivered();
    // The indices mean positions before the call. Deleting 1 and then 3 one after the other would
    // be wrong: the first step leaves 1, 3, 4, 5, so index 3 would then hit 5 and leave 1, 3, 4.
    // The right result is 1, 3, 5.
    settings->DeleteListOfValuesItems(P(kPages), {ListOfValuesItemId(1u), ListOfValuesItemId(3u)});
    EXPECT_EQ(Ranges(*settings), (std::vector<std::string>{"1-1", "3-3", "5-5"}));
    // Looks the remaining items up by path as well, to make sure that the numbering closed up and
    // indices 0 to 2 all lead to a node.
    for (std::uint32_t i = 0; i < 3; ++i) {
        bool parentUnspecified = false;
        EXPECT_NE(settings->FindAttribute(P(kPages, i), parentUnspecified), nullptr) << i;
    }
    // Two deletions in one call give one report, for the list.
    EXPECT_EQ(Notifications(Delivered()), (std::vector<std::string>{Change(P(kPages))}));
}

TEST_F(WritesTest, ADeletionPastTheCountThrowsAndDeletesAndReportsNothing)
{
    settings->SetListOfIntegerRangesValue(P(kPages), {{1, 1}, {2, 2}});
    Delivered();
    // Index 0 is valid and 2 is one past the last item. Item 0 must survive too, so the indices
    // have to be checked before the first deletion takes effect.
    EXPECT_THROW(settings->DeleteListOfValuesItems(P(kPages), {ListOfValuesItemId(0u), ListOfValuesItemId(2u)}),
                 ExceptionIndexOutOfBounds);
    EXPECT_THROW(settings->DeleteListOfValuesItem(P(kPages, 5)), ExceptionIndexOutOfBounds);
    EXPECT_EQ(Ranges(*settings), (std::vector<std::string>{"1-1", "2-2"}));
    EXPECT_TRUE(Delivered().empty());
    // A missing list is no error.
    EXPECT_NO_THROW(settings->DeleteListOfValuesItem(P(kFinishings, 0)));
}

TEST_F(WritesTest, SwappingWithAnItemPastTheCountDoesNothing)
{
    settings->SetListOfIntegerRangesValue(P(kPages), {{1, 1}, {2, 2}});
    Delivered();
    // Index 2 is past the end of two items. Unlike a deletion, a swap ignores this without an
    // exception or a report.
    settings->SwapListOfValuesItems(P(kPages), ListOfValuesItemId(0u), ListOfValuesItemId(2u));
    EXPECT_EQ(Ranges(*settings), (std::vector<std::string>{"1-1", "2-2"}));
    EXPECT_TRUE(Delivered().empty());
    settings->SwapListOfValuesItems(P(kPages), ListOfValuesItemId(0u), ListOfValuesItemId(1u));
    EXPECT_EQ(Ranges(*settings), (std::vector<std::string>{"2-2", "1-1"}));
    EXPECT_EQ(Notifications(Delivered()), (std::vector<std::string>{Change(P(kPages))}));
}

TEST_F(WritesTest, ReplacingFiveItemsByTwoDropsThePendingReportsOfTheVanishedItems)
{
    settings->SetListOfIntegerRangesValue(P(kPages), {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
    Delivered();
    {
        const DeferSettingsNotifications defer(*settings);
        // Reports for items 3 and 1 are left pending, then the five items are replaced by two.
        // Item 3 no longer exists, so its report must go; index 1 is still valid, so its report
        // stays. Both are checked inside the block, while the reports are still held back.
        settings->ReportSettingChange(P(kPages, 3), DataModelIds::FEAT_CHANGE_VALUE_CHANGED);
        settings->ReportSettingChange(P(kPages, 1), DataModelIds::FEAT_CHANGE_VALUE_CHANGED);
        settings->SetListOfIntegerRangesValue(P(kPages), {{7, 7}, {8, 8}});
        EXPECT_FALSE(settings->DeferredNotificationExists(P(kPages, 3), DataModelIds::FEAT_CHANGE_VALUE_CHANGED));
        EXPECT_TRUE(settings->DeferredNotificationExists(P(kPages, 1), DataModelIds::FEAT_CHANGE_VALUE_CHANGED));
    }
    EXPECT_EQ(Ranges(*settings), (std::vector<std::string>{"7-7", "8-8"}));
}

TEST_F(WritesTest, ClearingAListSettingEmptiesItAndClearingAScalarUnspecifiesIt)
{
    settings->SetListOfOptionValues(P(kFinishings), {V(kThree), V(kSeven)});
    settings->SetIntegerValue(P(kCopies), 2);
    // A null value means clear, and the effect depends on the kind of setting: the list loses its
    // items, the integer becomes unspecified.
    settings->SetAttributeValue(nullptr, P(kFinishings));
    settings->SetAttributeValue(nullptr, P(kCopies));
    EXPECT_EQ(settings->GetNumberOfListItems(P(kFinishings)), 0U);
    EXPECT_FALSE(settings->IsSettingSpecified(P(kCopies)));
}

// ---- Undo through the writes ----

TEST_F(WritesTest, UndoRestoresListItemsAndDeletionsWrittenThroughTheSettings)
{
    model.RecordTransactions();
    {
        TransactionRef ref(manager, false);
        settings->SetListOfIntegerRangesValue(P(kPages), {{1, 1}, {2, 2}, {3, 3}});
        ref.Close(true);
    }
    {
        TransactionRef ref(manager, false);
        settings->DeleteListOfValuesItem(P(kPages, 1));
        ref.Close(true);
    }
    EXPECT_EQ(Ranges(*settings), (std::vector<std::string>{"1-1", "3-3"}));
    // Takes back only the deletion. The range 2-2 must return to index 1, its old place, and not
    // to the end of the list.
    model.UndoLastTransaction();
    EXPECT_EQ(Ranges(*settings), (std::vector<std::string>{"1-1", "2-2", "3-3"}));

    {
        TransactionRef ref(manager, false);
        // The bounds are given as 9 and 6 and read back as 6-9. This write has to come before the
        // deletion of item 0, after which the third item is at index 1 and index 2 is past the
        // end.
        settings->SetRangeOfIntegerValue(P(kPages, 2), 9, 6);
        settings->DeleteListOfValuesItem(P(kPages, 0));
        ref.Close(true);
    }
    EXPECT_EQ(Ranges(*settings), (std::vector<std::string>{"2-2", "6-9"}));
    // Both steps belong to one transaction, so a single undo has to restore the old range and the
    // deleted item together.
    model.UndoLastTransaction();
    EXPECT_EQ(Ranges(*settings), (std::vector<std::string>{"1-1", "2-2", "3-3"}));
}

TEST_F(WritesTest, UndoRemovesANodeAndACollectionTheWritesCreated)
{
    model.RecordTransactions();
    {
        TransactionRef ref(manager, false);
        settings->SetIntegerValue(P(kCopies), 3);
        settings->SetOptionValue(SettingIdentifier(kMediaCol, F(kMediaType)), V(kTransparency));
        ref.Close(true);
    }
    model.UndoLastTransaction();
    bool parentUnspecified = false;
    // Null, not merely unspecified: undoing a creation removes the node itself.
    EXPECT_EQ(settings->FindValue(P(kCopies), parentUnspecified), nullptr);
    EXPECT_EQ(settings->FindValue(SettingIdentifier(kMediaCol, F(kMediaType)), parentUnspecified), nullptr);
}

// ---- Collections, copies and imports ----

TEST_F(WritesTest, ACollectionValueIsImportedMemberByMember)
{
    // The collection is built outside the tree. Its member and the collection are each reported,
    // as if the member had been written by its own path.
    ListOfAttributes media;
    Member(media, kMediaType, Option(V(kStationery)));
    settings->SetListOfAttributesValue(P(kMediaCol), media);
    EXPECT_EQ(OptionOf(*settings, SettingIdentifier(kMediaCol, F(kMediaType))), kStationery);
    const std::vector<std::string> delivered = Notifications(Delivered());
    EXPECT_TRUE(Has(delivered, Change(SettingIdentifier(kMediaCol, F(kMediaType)))));
    EXPECT_TRUE(Has(delivered, Change(P(kMediaCol))));
    // Shows that the import went through the context's creator, which keeps a record of what it
    // was asked for.
    EXPECT_FALSE(creator.requests.empty());
}

TEST_F(WritesTest, CopyListItemWithALimitLeavesTheLimitedSettingsOut)
{
    ListOfValues& overrides = List(settings->GetRootList(), kPageOverrides);
    auto& first = Item(overrides, std::make_unique<ListOfAttributes>());
    Member(first, kCopies, std::make_unique<IntegerValue>(9));
    Member(first, kContrast, std::make_unique<IntegerValue>(4));
    Item(overrides, std::make_unique<ListOfAttributes>());
    // The limit names the settings to leave out, not the ones to copy.
    const Settings::SettingLimit limit{TvkSharedPtr<SettingId>(new FeatureId(kCopies))};

    // The source path comes first. Contrast arrives as 4, while copies is absent in the target, so
    // it was skipped and not created as unspecified.
    settings->CopyListItem(P(kPageOverrides, 0), P(kPageOverrides, 1), &limit);

    std::int32_t value = -1;
    EXPECT_EQ(settings->GetIntegerValue(SettingIdentifier(kPageOverrides, 1u, kContrast), value), SETTING_SPECIFIED);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(settings->GetIntegerValue(SettingIdentifier(kPageOverrides, 1u, kCopies), value), SETTING_ABSENT);
    EXPECT_TRUE(Has(creator.requests, "221/402/302"));

    // The same copy without a limit brings copies across as 9, which shows that the limit alone
    // kept it out before.
    settings->CopyListItem(P(kPageOverrides, 0), P(kPageOverrides, 1), nullptr);
    EXPECT_EQ(settings->GetIntegerValue(SettingIdentifier(kPageOverrides, 1u, kCopies), value), SETTING_SPECIFIED);
    EXPECT_EQ(value, 9);
}

TEST_F(WritesTest, CopyValueOfAnAbsentSourceClearsTheDestination)
{
    settings->SetIntegerValue(P(kCopies), 7);
    // The source, contrast, was never set. Copying nothing clears copies, and its old 7 no longer
    // counts as specified.
    settings->CopyValue(P(kContrast), P(kCopies));
    EXPECT_FALSE(settings->IsSettingSpecified(P(kCopies)));
}

TEST_F(WritesTest, ImportFromCopiesEverySettingOfTheOtherTreeAndReports)
{
    // The other tree has its own observer managers, so reports about the source do not mix with
    // those of the tree under test.
    TestModel other;
    Settings source(other.Context());
    Member(source.GetRootList(), kCopies, std::make_unique<IntegerValue>(5));
    Member(Collection(source.GetRootList(), kMediaCol), kMediaType, Option(V(kTransparency)));
    Item(List(source.GetRootList(), kFinishings), Option(V(kSeven)));
    // The target starts with two finishings, neither of them the source's, so the result of one
    // item, 6251, shows that the list was replaced and not merged.
    settings->SetListOfOptionValues(P(kFinishings), {V(kThree), V(kThirteen)});
    Delivered();

    settings->ImportFrom(source);
    // Importing a tree into itself must leave the settings as they are; the checks below run after
    // this call and would show a loss.
    settings->ImportFrom(*settings);

    EXPECT_TRUE(settings->AreSubtreesEqual(P(kCopies), P(kCopies)));
    std::int32_t copies = -1;
    settings->GetIntegerValue(P(kCopies), copies);
    EXPECT_EQ(copies, 5);
    EXPECT_EQ(OptionOf(*settings, SettingIdentifier(kMediaCol, F(kMediaType))), kTransparency);
    EXPECT_EQ(settings->GetNumberOfListItems(P(kFinishings)), 1U);
    EXPECT_EQ(OptionOf(*settings, P(kFinishings, 0)), kSeven);
    const std::vector<std::string> delivered = Notifications(Delivered());
    EXPECT_TRUE(Has(delivered, Change(P(kCopies))));
    EXPECT_TRUE(Has(delivered, Change(SettingIdentifier(kMediaCol, F(kMediaType)))));
}

TEST_F(WritesTest, ImportFromLeavesOutWhatTheFilterExcludes)
{
    // Has to be set before the import, which asks the creator what to leave out. The excluded
    // contrast gets no node at all in the target.
    creator.excluded = kContrast;
    TestModel other;
    Settings source(other.Context());
    Member(source.GetRootList(), kCopies, std::make_unique<IntegerValue>(5));
    Member(source.GetRootList(), kContrast, std::make_unique<IntegerValue>(6));
    settings->ImportFrom(source);
    EXPECT_TRUE(settings->IsSettingSpecified(P(kCopies)));
    bool parentUnspecified = false;
    EXPECT_EQ(settings->FindValue(P(kContrast), parentUnspecified), nullptr);
}

TEST_F(WritesTest, IntersectingAScalarUnspecifiesItWhereTheSourceDiffers)
{
    settings->SetIntegerValue(P(kCopies), 2);
    settings->SetIntegerValue(P(kContrast), 2);
    settings->SetIntegerValue(P(kJobCopies), 3);
    // The first path is the one compared against, the second the one that may lose its value. With
    // 2 and 2 copies stays specified; with 3 against 2, in the next call, it becomes unspecified.
    settings->IntersectValue(P(kContrast), P(kCopies));
    EXPECT_TRUE(settings->IsSettingSpecified(P(kCopies)));
    settings->IntersectValue(P(kJobCopies), P(kCopies));
    EXPECT_FALSE(settings->IsSettingSpecified(P(kCopies)));
}

TEST_F(WritesTest, IntersectingCollectionsKeepsOnlyTheSharedMembers)
{
    ListOfValues& overrides = List(settings->GetRootList(), kPageOverrides);
    auto& first = Item(overrides, std::make_unique<ListOfAttributes>());
    Member(first, kCopies, std::make_unique<IntegerValue>(9));
    Member(first, kContrast, std::make_unique<IntegerValue>(4));
    auto& second = Item(overrides, std::make_unique<ListOfAttributes>());
    Member(second, kCopies, std::make_unique<IntegerValue>(9));
    Member(second, kContrast, std::make_unique<IntegerValue>(5));
    Delivered();

    // Item 1 is the source and item 0 is reduced. Copies is 9 in both and stays; contrast is 4
    // against 5 and becomes unspecified. Only the member that changed is reported.
    settings->IntersectValue(P(kPageOverrides, 1), P(kPageOverrides, 0));

    EXPECT_TRUE(settings->IsSettingSpecified(SettingIdentifier(kPageOverrides, 0u, kCopies)));
    EXPECT_FALSE(settings->IsSettingSpecified(SettingIdentifier(kPageOverrides, 0u, kContrast)));
    const std::vector<std::string> delivered = Notifications(Delivered());
    EXPECT_TRUE(Has(delivered, Change(SettingIdentifier(kPageOverrides, 0u, kContrast))));
    EXPECT_FALSE(Has(delivered, Change(SettingIdentifier(kPageOverrides, 0u, kCopies))));
}

using namespace writestesting;

// Also hears the parent-specified reports, which the any-change
// registration leaves out.
class ParentStateReports : public WritesTest {
protected:
    // Registers a second observer next to the fixture's own, for any settings and any feature but
    // for this one kind of change.
    ParentStateReports()
    {
        BaseFeatureChangeRegistrationOperator::Apply(
            FeatureChangeRegisterOperator(model.GetFeatureChangeObserverManagerRef()), parents,
            DataModelIds::SETTINGS_ANY, SettingIdentifier(DataModelIds::FEATURE_ENUM_ANY),
            DataModelIds::FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED, 10);
    }
    // Writes to the same log as the fixture's observer, so entries have to be told apart by the
    // name in front, here "parent".
    RecordingObserver parents{"parent", log};
};

// Keeps one observer's entries and cuts its name off. Unlike Notifications(), it leaves a bundle
// whole with its brackets, so the size of the result counts bundles and not single reports.
std::vector<std::string> Entries(const Log& log, const std::string& who)
{
    std::vector<std::string> entries;
    for (const std::string& entry : log) {
        // rfind from position 0 can only match at the start of the entry, and the added space
        // keeps a longer name with the same beginning from matching.
        if (entry.rfind(who + " ", 0) == 0) {
            entries.push_back(entry.substr(who.size() + 1));
        }
    }
    return entries;
}

TEST_F(ParentStateReports, ACreatedCollectionIsReportedAsNewlySpecifiedParent)
{
    settings->SetOptionValue(SettingIdentifier(kMediaCol, F(kMediaType)), V(kStationery));
    const std::vector<std::string> parentsHeard = Entries(Delivered(), "parent");
    ASSERT_EQ(parentsHeard.size(), 1U);
    EXPECT_NE(parentsHeard.front().find("23002 22014 210"), std::string::npos) << parentsHeard.front();
}

TEST_F(ParentStateReports, UnspecifyingACollectionReportsItsSpecifiedMembersAsChanged)
{
    const SettingIdentifier mediaType(kMediaCol, F(kMediaType));
    settings->SetOptionValue(mediaType, V(kStationery));
    Delivered();
    // Only the collection's flag is set, but the member now counts as unspecified as well, so both
    // paths are expected in the one bundle.
    settings->SetSettingState(P(kMediaCol), false);
    const std::vector<std::string> changes = Entries(Delivered(), "got");
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_NE(changes.front().find("23002 22003 210/175"), std::string::npos) << changes.front();
    // The comma ends the path, so the report of 210/175 cannot satisfy this check in place of the
    // collection's own.
    EXPECT_NE(changes.front().find("23002 22003 210,"), std::string::npos) << changes.front();
    EXPECT_FALSE(settings->IsSettingSpecified(mediaType));

    // The member was hidden, not lost: once the collection is specified again, so is the media
    // type, without being rewritten.
    settings->SetSettingState(P(kMediaCol), true);
    const Log again = Delivered();
    EXPECT_FALSE(Entries(again, "parent").empty());
    EXPECT_TRUE(settings->IsSettingSpecified(mediaType));
}

using namespace writestesting;

// Page-override items start with copies 7 and contrast 8.
class OverrideDefaults : public IDefaultValuesProvider {
public:
    // Gives a filled item when an item of the page overrides is asked for, and null for other
    // paths. The caller owns the result.
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue(const SettingIdentifier& setting, bool) override
    {
        // Recorded before the decision, so the list also holds the requests that are answered with
        // null.
        asked.push_back(Render(setting));
        if (!setting.IsFeatJob() && setting.GetLeafFeatureEnum() == kPageOverrides &&
            setting.IsLeafAListOfValuesItemId()) {
            auto item = std::make_unique<ListOfAttributes>();
            Member(*item, kCopies, std::make_unique<IntegerValue>(7));
            Member(*item, kContrast, std::make_unique<IntegerValue>(8));
            return item;
        }
        return nullptr;
    }
    std::vector<std::string> asked;
};

TEST_F(WritesTest, AWriteIntoAMissingListItemCreatesTheListAndTheItemFilledWithItsDefaults)
{
    // Declared before the settings that get its address, so it outlives them.
    OverrideDefaults defaults;
    Settings withDefaults(SettingsContext(DataModelIds::SETTINGS_CURRENT, model.GetFeatureChangeObserverManagerRef(),
                                          model.GetEventObserverManagerRef(), true, nullptr, &creator, nullptr,
                                          &defaults, &policies, 1, DataModelIds::IOECONTEXT_EXCLUSIVE, nullptr));
    const SettingIdentifier copies(kPageOverrides, 0u, kCopies);
    // Neither the list nor item 0 exists yet. The item is created with the defaults 7 and 8 and
    // then the write is applied, so copies ends as 9 and contrast keeps 8. In the opposite order
    // the default would overwrite the written value.
    withDefaults.SetIntegerValue(copies, 9);

    std::int32_t value = -1;
    EXPECT_EQ(withDefaults.GetIntegerValue(copies, value), SETTING_SPECIFIED);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(withDefaults.GetIntegerValue(SettingIdentifier(kPageOverrides, 0u, kContrast), value),
              SETTING_SPECIFIED);
    EXPECT_EQ(value, 8);
    EXPECT_EQ(withDefaults.GetNumberOfListItems(P(kPageOverrides)), 1U);
    EXPECT_TRUE(Has(defaults.asked, "199:0"));
    const std::vector<std::string> delivered = Notifications(Delivered());
    EXPECT_TRUE(Has(delivered, Change(copies)));
    EXPECT_TRUE(Has(delivered, Change(P(kPageOverrides))));
}

TEST_F(WritesTest, TheParentListWalkTellsWhetherItCreatedTheListInASpecifiedParent)
{
    TvkUniquePtr<ListOfValuesItemId> item;
    bool created = false;
    bool parentUnspecified = false;
    // Returns the list that holds the item and passes the item's index, 0, out through the second
    // argument.
    ListValue& list = settings->CreateParentLists(P(kFinishings, 0), item, true, created, parentUnspecified);
    EXPECT_EQ(list.GetAttributeValueType(), AttributeValue::AVTE_LISTOFVALUES);
    EXPECT_TRUE(created);
    EXPECT_FALSE(parentUnspecified);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetItemIndex(), 0U);
    EXPECT_TRUE(Has(Notifications(Delivered()), Change(P(kFinishings))));

    TvkUniquePtr<ListOfValuesItemId> again;
    // Set to the opposite of the expected answer, so the check passes only if the call really
    // writes the flag.
    created = true;
    EXPECT_EQ(&settings->CreateParentLists(P(kFinishings, 0), again, true, created, parentUnspecified), &list);
    EXPECT_FALSE(created);

    // Inside an unspecified collection the new list is not in a specified parent.
    Collection(settings->GetRootList(), kBookletMaking, false);
    TvkUniquePtr<ListOfValuesItemId> inner;
    created = true;
    parentUnspecified = false;
    const SettingIdentifier nested(SettingIdentifier(kBookletMaking), F(kFinishings), 0u);
    settings->CreateParentLists(nested, inner, true, created, parentUnspecified);
    // False does not mean that the list was there before. The flag also needs a specified parent,
    // and this collection is unspecified, which the other flag tells.
    EXPECT_FALSE(created);
    EXPECT_TRUE(parentUnspecified);
}

TEST_F(WritesTest, TheFirstItemWrittenIntoANewListReportsTheItemAndTheList)
{
    // Here the list is missing too, unlike in the earlier item write, so one call makes the list
    // and its first item and reports both.
    settings->SetOptionValue(P(kFinishings, 0), V(kSeven));
    EXPECT_EQ(OptionOf(*settings, P(kFinishings, 0)), kSeven);
    const std::vector<std::string> delivered = Notifications(Delivered());
    EXPECT_TRUE(Has(delivered, Change(P(kFinishings, 0))));
    EXPECT_TRUE(Has(delivered, Change(P(kFinishings))));
}

using namespace writestesting;

TEST_F(WritesTest, ACollectionCopiedToAnItemPastTheEndLandsInTheNewLastItem)
{
    ListOfValues& overrides = List(settings->GetRootList(), kPageOverrides);
    Member(Item(overrides, std::make_unique<ListOfAttributes>()), kCopies, std::make_unique<IntegerValue>(9));
    Item(overrides, std::make_unique<ListOfAttributes>());

    // The target index 5 lies well past the two existing items. The copy is appended as the third
    // one, at index 2, and the indices between are not filled up.
    settings->CopyListItem(P(kPageOverrides, 0), P(kPageOverrides, 5), nullptr);

    EXPECT_EQ(settings->GetNumberOfListItems(P(kPageOverrides)), 3U);
    std::int32_t copies = -1;
    EXPECT_EQ(settings->GetIntegerValue(SettingIdentifier(kPageOverrides, 2u, kCopies), copies), SETTING_SPECIFIED);
    EXPECT_EQ(copies, 9);
}

}  // namespace settingswrites_test
