/*
 * Checks a set of setting identifiers through its rendered members, which come out in the set's
 * own order whatever the order of insertion. A rendered member is a path with elements split by
 * slashes, an item index after a colon and a capability type after an at sign, as in "199:0/5" or
 * "5 @24005". The tests cover insertion, removal, copying and moving, then the passes in which an
 * operator object visits, removes or replaces members. The last one checks that set objects on the
 * heap come from a pool kept per thread.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settingidwithcontextindexchanger.h"
#include "datamodel/datamodeldll/settingidwithcontextoperator.h"
#include "settingidtesting.h"

namespace setofsettingids_test {

using namespace settingidtesting;

// Inserts one by one, so equal identifiers in the list collapse into one member.
SetOfSettingIds Set(std::initializer_list<SettingIdentifier> ids)
{
    SetOfSettingIds set;
    for (const SettingIdentifier& id : ids) {
        set.InsertSetting(id);
    }
    return set;
}

// The members in iteration order, rendered.
std::vector<std::string> Members(const SetOfSettingIds& set)
{
    std::vector<std::string> members;
    set.ForEachCallWithConstIdentifier([&](const SettingIdentifier& id) { members.push_back(Render(id)); });
    return members;
}

using Names = std::vector<std::string>;

// Builds up a mixed set to pin down its order: capabilities come before features, the root before
// other feature paths, and "5" before "5:0". Paths compare from the first element, so "4:7/5"
// precedes "5".
TEST(SetOfSettingIds, MembersAreUniqueAndCapabilitiesComeFirst)
{
    SetOfSettingIds set;
    set.InsertSetting(Id({{5, kNone}}));
    set.InsertSetting(Id({{5, kNone}}, CAPTYPE_SUPPORTED_VALUES));
    EXPECT_EQ(Members(set), (Names{"5 @24005", "5"}));

    set.InsertSetting(Id({{900, kNone}}, CAPTYPE_SUPPORTED_VALUES));
    set.InsertSetting(Id({{5, kNone}}, CAPTYPE_INT_RANGE));
    set.InsertSetting(Id({}));
    set.InsertSetting(Id({{5, 0}}));
    set.InsertSetting(Id({{4, 7}, {5, kNone}}));
    SettingIdentifier moved = Id({{5, kNone}});
    set.InsertSetting(std::move(moved));
    EXPECT_EQ(Members(set), (Names{"5 @24002", "5 @24005", "900 @24005", "", "4:7/5", "5", "5:0"}));
    // Eight insertions give seven members, because the moved-in "5" was already there.
    EXPECT_EQ(set.GetSize(), 7u);
    EXPECT_TRUE(set.Contains(Id({{5, 0}})));
    EXPECT_FALSE(set.Contains(Id({{5, 1}})));
    // The capability type is part of a member's identity: "5:0" is in the set and so is "5" as an
    // integer range, but not "5:0" as one.
    EXPECT_FALSE(set.Contains(Id({{5, 0}}, CAPTYPE_INT_RANGE)));

    EXPECT_TRUE(set.RemoveSetting(Id({{5, 0}})));
    EXPECT_FALSE(set.RemoveSetting(Id({{5, 0}})));
    EXPECT_EQ(set.GetSize(), 6u);
}

TEST(SetOfSettingIds, InsertingAndRemovingSets)
{
    SetOfSettingIds set = Set({Id({{5, kNone}}), Id({{6, kNone}})});
    // The set is both source and target here, so the insertion must cope with reading the members
    // it is adding to.
    set.InsertSettings(set);
    EXPECT_EQ(Members(set), (Names{"5", "6"}));

    SetOfSettingIds other = Set({Id({{6, kNone}}), Id({{7, kNone}})});
    set.InsertSettings(std::move(other));
    EXPECT_EQ(Members(set), (Names{"5", "6", "7"}));
    // The rvalue form leaves the other set as it was, too.
    EXPECT_EQ(Members(other), (Names{"6", "7"}));

    // Feature 8 is not a member and is passed over; just 6 goes.
    set.RemoveSettingsIfInThisSet(Set({Id({{6, kNone}}), Id({{8, kNone}})}));
    EXPECT_EQ(Members(set), (Names{"5", "7"}));
    // Removing a set from itself must empty it, even though the list of what to remove shrinks
    // along the way.
    set.RemoveSettingsIfInThisSet(set);
    EXPECT_TRUE(set.IsEmpty());
}

TEST(SetOfSettingIds, CopiesAndMoves)
{
    const SetOfSettingIds original = Set({Id({{5, kNone}}), Id({{6, 1}})});
    SetOfSettingIds copy(original);
    EXPECT_EQ(Members(copy), Members(original));
    SetOfSettingIds moved(std::move(copy));
    // A moved-from set is required to be empty, not merely valid, and the move assignment below
    // keeps the same rule.
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(Members(moved), (Names{"5", "6:1"}));

    SetOfSettingIds target = Set({Id({{9, kNone}})});
    target = original;
    EXPECT_EQ(Members(target), (Names{"5", "6:1"}));
    SetOfSettingIds source = Set({Id({{7, kNone}})});
    target = std::move(source);
    EXPECT_EQ(Members(target), (Names{"7"}));
    EXPECT_TRUE(source.IsEmpty());
}

// A wildcard is feature 1 at any position in the path, or the any-type of a capability. Three of
// the five members have one, and two stay.
TEST(SetOfSettingIds, Wildcards)
{
    SetOfSettingIds set = Set({Id({{1, kNone}, {5, kNone}}), Id({{5, 0}}), Id({{5, kNone}}, CAPTYPE_ANY),
                               Id({{5, kNone}, {1, kNone}}), Id({{6, kNone}}, CAPTYPE_SUPPORTED_VALUES)});
    EXPECT_TRUE(set.ContainsWildcards());
    set.RemoveEachThatContainsWildcards();
    EXPECT_EQ(Members(set), (Names{"6 @24005", "5:0"}));
    EXPECT_FALSE(set.ContainsWildcards());
}

TEST(SetOfSettingIds, ParentListsGetItems)
{
    SetOfSettingIds set = Set({Id({{199, kNone}, {5, kNone}})});
    // False reports that at least one member lacked an item and was corrected. The second call
    // finds nothing left to do and returns true, as does a call on an empty set.
    EXPECT_FALSE(set.EnsureParentListOfValuesHaveItemIds());
    EXPECT_EQ(Members(set), (Names{"199:0/5"}));
    EXPECT_TRUE(set.EnsureParentListOfValuesHaveItemIds());
    EXPECT_TRUE(SetOfSettingIds().EnsureParentListOfValuesHaveItemIds());

    // A corrected copy equal to a member already there merges with it.
    SetOfSettingIds merging = Set({Id({{199, kNone}, {5, kNone}}), Id({{199, 0}, {5, kNone}}),
                                   Id({{199, kNone}, {200, kNone}, {6, kNone}}), Id({{7, kNone}})});
    // Four members become three: "199/5" turns into "199:0/5", which is already present. Both
    // lists in "199/200/6" get item 0.
    EXPECT_FALSE(merging.EnsureParentListOfValuesHaveItemIds());
    EXPECT_EQ(Members(merging), (Names{"7", "199:0/5", "199:0/200:0/6"}));
}

// Flags members that hold an item; visits are recorded.
class ItemRemover : public SettingIdWithContextOperator {
public:
    using SettingIdWithContextOperator::operator();
    // The set hands in the flag and drops the member if it comes back true.
    void operator()(const SettingIdentifier& id, bool& remove) const override
    {
        remove = id.ContainsListOfValuesItemId();
    }
    void operator()(const SettingIdentifier& id) const override { visited.push_back(Render(id)); }

    // Mutable because the operators are called as const, yet the visit has to be noted.
    mutable Names visited;
};

// Replaces every member by itself with feature 9 appended.
class Extender : public SettingIdWithContextOperator {
public:
    using SettingIdWithContextOperator::operator();
    // True tells the set to use the replacement. Appending to a context gives a feature
    // identifier, so "7 @24002" becomes "7/9" and loses its capability type.
    bool operator()(const SettingIdentifier& id, TvkUniquePtr<SettingIdentifier>& replacement) const override
    {
        replacement.reset(new SettingIdentifier(id, F(9)));
        return true;
    }
};

TEST(SetOfSettingIds, OperatorsVisitRemoveAndReplace)
{
    SetOfSettingIds set = Set({Id({{5, kNone}}), Id({{6, 2}}), Id({{7, kNone}}, CAPTYPE_INT_RANGE)});
    ItemRemover remover;
    set.ForEach(remover);
    EXPECT_EQ(remover.visited, (Names{"7 @24002", "5", "6:2"}));

    // The default remove form keeps everything.
    SetOfSettingIds kept = set;
    kept.ForEachConditionallyRemove(SettingIdWithContextOperator());
    EXPECT_EQ(Members(kept), Members(set));
    // Of the three members "6:2" alone holds an item, so it is the one removed.
    kept.ForEachConditionallyRemove(remover);
    EXPECT_EQ(Members(kept), (Names{"7 @24002", "5"}));

    // Replace pass: replaced members leave, their replacements go to out.
    SetOfSettingIds out = Set({Id({{5, kNone}, {9, kNone}})});
    SetOfSettingIds replaced = set;
    // The output set already holds "5/9", so the replacement of "5" merges with it and three
    // members result.
    replaced.ForEach(Extender(), out);
    EXPECT_TRUE(replaced.IsEmpty());
    EXPECT_EQ(Members(out), (Names{"5/9", "6:2/9", "7/9"}));
    // A replace pass into the set itself does nothing.
    replaced = set;
    // Source and output are the same object, a case the pass has to recognise, since it would
    // otherwise change the set it is walking.
    replaced.ForEach(Extender(), replaced);
    EXPECT_EQ(Members(replaced), Members(set));
    // The default replace form replaces nothing.
    SetOfSettingIds none;
    replaced.ForEach(SettingIdWithContextOperator(), none);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(Members(replaced), Members(set));
}

TEST(SetOfSettingIds, RenumberingListItems)
{
    // Items of list 199 renumbered to 4: the changed members come back in
    // their new form, the others stay.
    SetOfSettingIds set = Set({Id({{199, 1}, {5, kNone}}), Id({{199, 1}, {6, kNone}}), Id({{200, 1}, {5, kNone}}),
                               Id({{199, kNone}})});
    // Matches paths that carry an item on 199. The bare "199" has no item to renumber and
    // "200:1/5" is another list, so both stay in the set.
    const SettingIdWithContextIndexChanger changer(MakeTvkShared<SettingIdentifier>(Id({{199, kNone}})), 4);
    SetOfSettingIds out;
    set.ForEach(changer, out);
    // Changed members have left the set for the output, so they must be put back or they would be
    // lost.
    set.InsertSettings(out);
    EXPECT_EQ(Members(set), (Names{"199", "199:4/5", "199:4/6", "200:1/5"}));
}

TEST(SetOfSettingIds, FunctionCalls)
{
    const SetOfSettingIds set = Set({Id({{5, kNone}})});
    // An empty std::function throws when it is called, so it takes a member to provoke the error;
    // the empty set below makes no call.
    EXPECT_THROW(set.ForEachCallWithConstIdentifier(std::function<void(const SettingIdentifier&)>()),
                 std::bad_function_call);
    EXPECT_NO_THROW(SetOfSettingIds().ForEachCallWithConstIdentifier(std::function<void(const SettingIdentifier&)>()));
}

TEST(SetOfSettingIds, SetObjectsComeFromTheThreadsPool)
{
    FixedBlockSizeMemoryPool& pool =
        CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker().GetPool(COREDLL_POOL_SETOFSETTINGIDS);
    EXPECT_STREQ(pool.GetName(), "SetOfSettingIds");
    EXPECT_EQ(pool.GetBlockSize(), sizeof(SetOfSettingIds));
    // Just the difference is checked, because other objects on this thread may already hold
    // blocks.
    const std::size_t before = pool.GetBlocksHandedOut();
    // One heap object, so one block. The set passed as the argument is a temporary on the stack
    // and takes none.
    auto* set = new SetOfSettingIds(Set({Id({{5, kNone}})}));
    EXPECT_EQ(pool.GetBlocksHandedOut(), before + 1);
    // Released on another thread, the block goes to that thread's pool.
    std::thread([set] { delete set; }).join();
}

}  // namespace setofsettingids_test
