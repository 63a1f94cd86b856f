/*
 * Exercises an ordered collection of setting contexts, from adding, erasing and lookup to
 * comparison, union, copying and iteration, and then the named sets made of it. Most tests build a
 * set with SetOf and read it back with Members, which walks the set's iterator, so order and
 * repeats show up in the compared strings. Lookups go through Contains, where a wildcard member
 * widens what is found, and copies, assignments and unions have to keep that effect. The named
 * sets are driven from one table of accessor functions and sizes, first on the test's thread and
 * then on a second one, before the members of a selection are spelled out.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "constraintengine/contextset.h"
#include "datamodel/datamodeldll/tests/settingidtesting.h"
#include "tavik/expectthrow.h"

namespace contextset_test {

using namespace settingidtesting;

// Render turns these two into "197" and "198", the strings that the expected member lists use.
constexpr int kCoverFront = 197;
constexpr int kCoverBack = 198;
constexpr int kAny = 1;  // the wildcard feature

std::vector<std::string> Members(const ContextSet& set)
{
    std::vector<std::string> members;
    // The loop header has no step because GetItemThenIncrement already moves on; a second step
    // would skip members.
    for (ContextSetIterator it = set.GetIterator(); it.MoreItems();) {
        members.push_back(Render(it.GetItemThenIncrement()));
    }
    return members;
}

ContextSet SetOf(std::initializer_list<SettingIdentifier> contexts)
{
    ContextSet set;
    for (const SettingIdentifier& context : contexts) {
        // Elements of an initializer_list are const, so each one is copied into a temporary before
        // it is added.
        set.Add(SettingIdentifier(context));
    }
    return set;
}

TEST(ContextSet, MembersKeepTheirOrderAndMayRepeat)
{
    ContextSet set = SetOf({Id({{kCoverBack, kNone}}), Id({{kCoverFront, kNone}}), Id({{kCoverBack, kNone}})});
    EXPECT_EQ(set.GetSize(), 3u);
    EXPECT_EQ(Members(set), (std::vector<std::string>{"198", "197", "198"}));

    // Removes the first match and leaves later repeats: 198, 197, 198 becomes 197, 198.
    set.Erase(Id({{kCoverBack, kNone}}));
    EXPECT_EQ(Members(set), (std::vector<std::string>{"197", "198"}));
    // Erasing something that is not there is allowed and leaves the size at 2.
    set.Erase(Id({{kPageOverrides, kNone}}));  // not a member
    EXPECT_EQ(set.GetSize(), 2u);
    set.Clear();
    // Clearing a set that is already empty must be harmless.
    set.Clear();
    EXPECT_EQ(set.GetSize(), 0u);
}

// The argument is compared as if its item numbers were gone, while members are compared as stored.
// Page 3's media collection therefore matches the member without an item, but asking for insert
// sheet 2 fails although exactly that was added, since the member still carries its 2.
TEST(ContextSet, ContainsIgnoresTheListItemsOfTheArgumentOnly)
{
    const ContextSet set =
        SetOf({SettingIdentifier(), Id({{kPageOverrides, kNone}, {kMediaCol, kNone}}), Id({{kInsertSheet, 2}})});
    // The rows also show that the whole path has to match: the set holds the media collection
    // below the page overrides, so the page overrides alone are not found. The capability type
    // counts too, which is why a capability of the job level differs from the job level. A
    // wildcard in the argument matches even though no member has one.
    const struct {
        const char* what;
        SettingIdentifier context;
        bool contained;
    } cases[] = {
        {"the job level", SettingIdentifier(), true},
        {"an exception page's media collection", Id({{kPageOverrides, 3}, {kMediaCol, kNone}}), true},
        {"the list-wide media collection", Id({{kPageOverrides, kNone}, {kMediaCol, kNone}}), true},
        {"an exception page itself", Id({{kPageOverrides, 3}}), false},
        {"a member that carries an item is never found", Id({{kInsertSheet, 2}}), false},
        {"a capability of the job level", SettingIdentifier(CAPTYPE_SUPPORTED_VALUES), false},
        {"a wildcard argument", Id({{kAny, kNone}, {kMediaCol, kNone}}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(set.Contains(c.context), c.contained) << c.what;
    }
    // The default identifier stands for the job level, but an empty set does not contain it; it
    // has to be added like any other member.
    EXPECT_FALSE(ContextSet().Contains(SettingIdentifier()));
}

TEST(ContextSet, AWildcardMemberSwitchesToTheWildcardComparisonForGood)
{
    ContextSet set;
    set.Add(Id({{kAny, kNone}}));
    // A lone wildcard matches the front cover, which was never added itself.
    EXPECT_TRUE(set.Contains(Id({{kCoverFront, kNone}})));
    set.Clear();
    set.Add(Id({{kCoverFront, kNone}, {kAny, kNone}}));
    // Here the wildcard is the second step of the path: 197 followed by anything covers the media
    // collection of the front cover.
    EXPECT_TRUE(set.Contains(Id({{kCoverFront, kNone}, {kMediaCol, kNone}})));

    // A copy, an assignment and a union carry the flag.
    const SettingIdentifier frontMediaCol = Id({{kCoverFront, kNone}, {kMediaCol, kNone}});
    EXPECT_TRUE(ContextSet(set).Contains(frontMediaCol));
    ContextSet plain = SetOf({Id({{kCoverBack, kNone}})});
    // The baseline for the lines below: with 198 as its one member the set does not match, so a
    // later match must come from the wildcard taken over.
    EXPECT_FALSE(plain.Contains(frontMediaCol));
    // Both operand orders are tried, because the wildcard may come from the left or the right side
    // of the union.
    EXPECT_TRUE((plain | set).Contains(frontMediaCol));
    EXPECT_TRUE((set | plain).Contains(frontMediaCol));
    plain = set;
    EXPECT_TRUE(plain.Contains(frontMediaCol));
}

TEST(ContextSet, EqualityOrderAndUnion)
{
    const ContextSet& anyCover = ContextSet::AnyCover();
    // A union appends the right side and does not drop repeats: 197, 198 joined with 197 has three
    // members, and so differs from the set it started from.
    const ContextSet both = anyCover | ContextSet::FrontCover();
    EXPECT_EQ(Members(both), (std::vector<std::string>{"197", "198", "197"}));
    EXPECT_FALSE(both == anyCover);
    EXPECT_TRUE(SetOf({Id({{kCoverFront, kNone}}), Id({{kCoverBack, kNone}})}) == anyCover);
    // The same two members in another order are not equal, so equality compares sequences rather
    // than contents.
    EXPECT_FALSE(SetOf({Id({{kCoverBack, kNone}}), Id({{kCoverFront, kNone}})}) == anyCover);

    // The order is lexicographic over the members: {197} comes before {197, 198}, and {198} does
    // not come before {197}. Within a member the capability type is compared ahead of the feature,
    // so 198 with a type sorts before 197 without one. The empty set comes before the job set,
    // which has one member even though that member is the default identifier.
    const struct {
        const char* what;
        ContextSet a;
        ContextSet b;
        bool less;
    } cases[] = {
        {"proper prefix", ContextSet::FrontCover(), anyCover, true},
        {"longer after its prefix", anyCover, ContextSet::FrontCover(), false},
        {"equal", anyCover, SetOf({Id({{kCoverFront, kNone}}), Id({{kCoverBack, kNone}})}), false},
        {"by member", ContextSet::BackCover(), ContextSet::FrontCover(), false},
        {"capability type first", SetOf({Id({{kCoverBack, kNone}}, CAPTYPE_SUPPORTED_VALUES)}),
         SetOf({Id({{kCoverFront, kNone}})}), true},
        {"empty before any", ContextSet(), ContextSet::Job(), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a < c.b, c.less) << c.what;
    }
}

TEST(ContextSet, CopiesAndMoves)
{
    ContextSet source = SetOf({Id({{kCoverFront, kNone}}), Id({{kCoverBack, kNone}})});
    // Move construction leaves the source as it was.
    ContextSet moved(std::move(source));
    EXPECT_EQ(Members(moved), (std::vector<std::string>{"197", "198"}));
    EXPECT_EQ(Members(source), (std::vector<std::string>{"197", "198"}));  // NOLINT: the source stays usable

    // Move assignment takes the members and leaves the source empty.
    ContextSet target = SetOf({Id({{kPageOverrides, kNone}})});
    // This works on the same source again, which is possible because the move construction above
    // left its members in place. The old member of the target is replaced, not kept.
    target = std::move(source);
    EXPECT_EQ(Members(target), (std::vector<std::string>{"197", "198"}));
    EXPECT_EQ(source.GetSize(), 0u);  // NOLINT

    // Copy assignment of a set to itself; clearing the target before copying would leave 0 members
    // instead of 2.
    target = static_cast<const ContextSet&>(target);
    EXPECT_EQ(target.GetSize(), 2u);
}

// MoreItems has to be asked before each step, since stepping past the last member throws instead
// of returning something.
TEST(ContextSet, TheIteratorThrowsAtTheEnd)
{
    const ContextSet empty;
    // On an empty set the iterator starts at its end, so the very first step throws.
    ContextSetIterator none = empty.GetIterator();
    EXPECT_FALSE(none.MoreItems());
    tavik::test::ExpectTavikThrow<ExceptionIteratorOutOfBounds>([&] { none.GetItemThenIncrement(); },
                                                                "constraintengine/contextsetiterator", 0,
                                                                "ContextSetIterator::GetItemThenIncrement");

    // Three members: the job level and the two covers.
    const ContextSet three = ContextSet::AnyJobOrCover();
    ContextSetIterator it = three.GetIterator();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(it.MoreItems());
        it.GetItemThenIncrement();
    }
    EXPECT_FALSE(it.MoreItems());
    EXPECT_THROW(it.GetItemThenIncrement(), ExceptionIteratorOutOfBounds);
    // A failed step leaves the iterator at its end, so it can still be asked and still says that
    // nothing is left.
    EXPECT_FALSE(it.MoreItems());
}

using NamedSetFunction = const ContextSet& (*)();

// Holds the accessor function and not a reference to the set, so that each thread calls it for
// itself; a stored reference would show the second thread the sets of the first.
struct NamedSet {
    const char* name;
    NamedSetFunction get;
    unsigned int size;
};

// The sizes are written out by hand as an independent check, and many can be verified by adding
// up: AnyJobOrSpecialPage has 1 job level + 2 covers + 2 inserts + 2 exceptions = 7, and
// AnySpecialPage has the same without the job level, 6. A row added or removed here also changes
// the count asserted in the test below.
const NamedSet kNamedSets[] = {
    {"Job", &ContextSet::Job, 1},
    {"FrontCover", &ContextSet::FrontCover, 1},
    {"BackCover", &ContextSet::BackCover, 1},
    {"AnyCover", &ContextSet::AnyCover, 2},
    {"AnyInsert", &ContextSet::AnyInsert, 2},
    {"AnyException", &ContextSet::AnyException, 2},
    {"AnyUIException", &ContextSet::AnyUIException, 1},
    {"JobEffectiveMediaCol", &ContextSet::JobEffectiveMediaCol, 1},
    {"FrontCoverEffectiveMediaCol", &ContextSet::FrontCoverEffectiveMediaCol, 1},
    {"BackCoverEffectiveMediaCol", &ContextSet::BackCoverEffectiveMediaCol, 1},
    {"AnyCoverMediaCol", &ContextSet::AnyCoverMediaCol, 2},
    {"AnyCoverEffectiveMediaCol", &ContextSet::AnyCoverEffectiveMediaCol, 2},
    {"AnyInsertMediaCol", &ContextSet::AnyInsertMediaCol, 2},
    {"AnyInsertEffectiveMediaCol", &ContextSet::AnyInsertEffectiveMediaCol, 2},
    {"AnyExceptionEffectiveMediaCol", &ContextSet::AnyExceptionEffectiveMediaCol, 2},
    {"AnyJobOrSpecialPage", &ContextSet::AnyJobOrSpecialPage, 7},
    {"AnySpecialPage", &ContextSet::AnySpecialPage, 6},
    {"AnyJobOrUISpecialPage", &ContextSet::AnyJobOrUISpecialPage, 5},
    {"AnyJobOrSpecialPageMediaCol", &ContextSet::AnyJobOrSpecialPageMediaCol, 7},
    {"AnyJobOrSpecialPageEffectiveMediaCol", &ContextSet::AnyJobOrSpecialPageEffectiveMediaCol, 7},
    {"AnySpecialPageEffectiveMediaCol", &ContextSet::AnySpecialPageEffectiveMediaCol, 6},
    {"AnyJobOrCoverOrException", &ContextSet::AnyJobOrCoverOrException, 5},
    {"AnyJobOrCoverOrExceptionEffectiveMediaCol", &ContextSet::AnyJobOrCoverOrExceptionEffectiveMediaCol, 5},
    {"AnyJobOrException", &ContextSet::AnyJobOrException, 3},
    {"AnyJobOrUIException", &ContextSet::AnyJobOrUIException, 2},
    {"AnyJobOrCover", &ContextSet::AnyJobOrCover, 3},
    {"AnyJobOrCoverMediaCol", &ContextSet::AnyJobOrCoverMediaCol, 3},
    {"AnyJobOrCoverEffectiveMediaCol", &ContextSet::AnyJobOrCoverEffectiveMediaCol, 3},
    {"AnyEditableMediaColParent", &ContextSet::AnyEditableMediaColParent, 14},
    {"AnyEditableMediaCol", &ContextSet::AnyEditableMediaCol, 14},
    {"AnyEditableEffectiveCol", &ContextSet::AnyEditableEffectiveCol, 12},
    {"AnyEditableEffectiveMediaCol", &ContextSet::AnyEditableEffectiveMediaCol, 12},
    {"AnyEditableMediaColExceptJob", &ContextSet::AnyEditableMediaColExceptJob, 13},
    {"AnyEditableMediaColParentExceptJob", &ContextSet::AnyEditableMediaColParentExceptJob, 13},
    {"AnyEditableEffectiveMediaColExceptJob", &ContextSet::AnyEditableEffectiveMediaColExceptJob, 11},
    {"AnyColorAdjustmentsCol", &ContextSet::AnyColorAdjustmentsCol, 2},
    {"AnyAdjustCustomColorCol", &ContextSet::AnyAdjustCustomColorCol, 2},
    {"AnyJobSpecialPagePadPrinting", &ContextSet::AnyJobSpecialPagePadPrinting, 8},
    {"AnyJobSpecialPagePadPrintingMediaCol", &ContextSet::AnyJobSpecialPagePadPrintingMediaCol, 8},
    {"AnyJobSpecialPagePadPrintingEffectiveMediaCol", &ContextSet::AnyJobSpecialPagePadPrintingEffectiveMediaCol, 8},
    {"AnyJobOrExceptionMediaCol", &ContextSet::AnyJobOrExceptionMediaCol, 3},
    {"AnyJobOrExceptionEffectiveMediaCol", &ContextSet::AnyJobOrExceptionEffectiveMediaCol, 3},
    {"AnyInputTrayMediaCol", &ContextSet::AnyInputTrayMediaCol, 1},
    {"AnyInputTrayEffectiveMediaCol", &ContextSet::AnyInputTrayEffectiveMediaCol, 1},
    {"AnyHighlightMapCustomCol", &ContextSet::AnyHighlightMapCustomCol, 3},
    {"AnyHighlightMapCustomUICol", &ContextSet::AnyHighlightMapCustomUICol, 2},
    {"AnyHighlightMapSrgbCol", &ContextSet::AnyHighlightMapSrgbCol, 2},
    {"AnyHighlightMapHsvCol", &ContextSet::AnyHighlightMapHsvCol, 2},
    {"AnySpecialPagePadPrintingMediaColExceptJob", &ContextSet::AnySpecialPagePadPrintingMediaColExceptJob, 7},
    {"AnyEditableMediaColParentExceptInputTraysCol", &ContextSet::AnyEditableMediaColParentExceptInputTraysCol, 13},
    {"AnySpecialPageMediaCol", &ContextSet::AnySpecialPageMediaCol, 6},
};

TEST(NamedContextSets, EachIsOneObjectPerThreadWithPlainMembers)
{
    ASSERT_EQ(std::size(kNamedSets), 51u);
    std::set<const ContextSet*> distinct;
    for (const NamedSet& named : kNamedSets) {
        const ContextSet& set = named.get();
        // A second call has to return the same object, not an equal copy, so callers on one thread
        // may hold on to the reference.
        EXPECT_EQ(&named.get(), &set) << named.name;
        EXPECT_EQ(set.GetSize(), named.size) << named.name;
        // Each set has a key of its own.
        EXPECT_TRUE(distinct.insert(&set).second) << named.name;
        for (ContextSetIterator it = set.GetIterator(); it.MoreItems();) {
            const SettingIdentifier& member = it.GetItemThenIncrement();
            EXPECT_TRUE(member.IsFeatureIdentifier()) << named.name;
            // A member with an item number could never be found by Contains, which ignores the
            // items of its argument.
            EXPECT_FALSE(member.ContainsListOfValuesItemId()) << named.name;
            EXPECT_FALSE(member.ContainsWildcards()) << named.name;
        }
    }

    // Another thread builds sets of its own with the same members, told
    // apart from ours while both are alive.
    std::vector<bool> sharedWithUs;
    // The thread keeps strings and flags rather than pointers, so nothing here refers to its sets
    // after it has ended. Both vectors follow the order of the table.
    std::vector<std::vector<std::string>> theirMembers;
    // The captured locals need no lock: this thread waits in join while the other one fills the
    // vectors and reads distinct, and the checks start after that.
    std::thread([&] {
        for (const NamedSet& named : kNamedSets) {
            sharedWithUs.push_back(distinct.count(&named.get()) != 0);
            theirMembers.push_back(Members(named.get()));
        }
    }).join();
    for (std::size_t i = 0; i < std::size(kNamedSets); ++i) {
        EXPECT_FALSE(sharedWithUs[i]) << kNamedSets[i].name;
        // The members have to agree in order as well, since the rendered lists are compared
        // element by element.
        EXPECT_EQ(theirMembers[i], Members(kNamedSets[i].get())) << kNamedSets[i].name;
    }
}

TEST(NamedContextSets, Members)
{
    // The job level renders as an empty string, so this expects one member with an empty name, not
    // an empty set.
    EXPECT_EQ(Members(ContextSet::Job()), std::vector<std::string>{""});
    EXPECT_TRUE(ContextSet::Job().Contains(SettingIdentifier()));
    EXPECT_FALSE(ContextSet::Job().Contains(Id({{kCoverFront, kNone}})));
    // Page 3 is found because the stored member has no item and that of the argument is ignored.
    EXPECT_TRUE(ContextSet::AnyException().Contains(Id({{kPageOverrides, 3}})));

    EXPECT_EQ(Members(ContextSet::AnyInsert()), (std::vector<std::string>{"200", "805"}));
    // A slash separates the steps of a path, so each cover is followed by 477 and then 210.
    EXPECT_EQ(Members(ContextSet::AnyCoverEffectiveMediaCol()),
              (std::vector<std::string>{"197/477/210", "198/477/210"}));
    EXPECT_EQ(Members(ContextSet::AnyJobOrSpecialPage()),
              (std::vector<std::string>{"", "197", "198", "200", "805", "199", "804"}));
    // The same seven contexts in the same order as above, each extended by 210; for the job level,
    // whose own path is empty, that leaves 210 alone.
    EXPECT_EQ(Members(ContextSet::AnyJobOrSpecialPageMediaCol()),
              (std::vector<std::string>{"210", "197/210", "198/210", "200/210", "805/210", "199/210", "804/210"}));
    EXPECT_EQ(Members(ContextSet::AnyJobOrException()), (std::vector<std::string>{"", "199", "804"}));
    EXPECT_EQ(Members(ContextSet::AnyEditableMediaColParent()),
              (std::vector<std::string>{"", "197", "198", "200", "805", "199", "804", "201", "816", "597", "739/743",
                                        "192", "994", "208"}));
    // Twelve members against the fourteen parents above: 816 and 208 have no counterpart here, and
    // the others keep their order with 477 appended.
    EXPECT_EQ(Members(ContextSet::AnyEditableEffectiveCol()),
              (std::vector<std::string>{"477", "197/477", "198/477", "200/477", "805/477", "199/477", "804/477",
                                        "201/477", "597/477", "739/743/477", "192/477", "994/477"}));
    EXPECT_EQ(Members(ContextSet::AnyHighlightMapHsvCol()), (std::vector<std::string>{"211/213", "804/211/213"}));
}

}  // namespace contextset_test
