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

constexpr int kCoverFront = 197;
constexpr int kCoverBack = 198;
constexpr int kAny = 1;  // the wildcard feature

std::vector<std::string> Members(const ContextSet& set)
{
    std::vector<std::string> members;
    for (ContextSetIterator it = set.GetIterator(); it.MoreItems();) {
        members.push_back(Render(it.GetItemThenIncrement()));
    }
    return members;
}

ContextSet SetOf(std::initializer_list<SettingIdentifier> contexts)
{
    ContextSet set;
    for (const SettingIdentifier& context : contexts) {
        set.Add(SettingIdentifier(context));
    }
    return set;
}

TEST(ContextSet, MembersKeepTheirOrderAndMayRepeat)
{
    ContextSet set = SetOf({Id({{kCoverBack, kNone}}), Id({{kCoverFront, kNone}}), Id({{kCoverBack, kNone}})});
    EXPECT_EQ(set.GetSize(), 3u);
    EXPECT_EQ(Members(set), (std::vector<std::string>{"198", "197", "198"}));

    set.Erase(Id({{kCoverBack, kNone}}));
    EXPECT_EQ(Members(set), (std::vector<std::string>{"197", "198"}));
    set.Erase(Id({{kPageOverrides, kNone}}));  // not a member
    EXPECT_EQ(set.GetSize(), 2u);
    set.Clear();
    set.Clear();
    EXPECT_EQ(set.GetSize(), 0u);
}

TEST(ContextSet, ContainsIgnoresTheListItemsOfTheArgumentOnly)
{
    const ContextSet set = SetOf({SettingIdentifier(), Id({{kPageOverrides, kNone}, {kMediaCol, kNone}}),
                                  Id({{kInsertSheet, 2}})});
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
    EXPECT_FALSE(ContextSet().Contains(SettingIdentifier()));
}

TEST(ContextSet, AWildcardMemberSwitchesToTheWildcardComparisonForGood)
{
    ContextSet set;
    set.Add(Id({{kAny, kNone}}));
    EXPECT_TRUE(set.Contains(Id({{kCoverFront, kNone}})));
    set.Clear();
    set.Add(Id({{kCoverFront, kNone}, {kAny, kNone}}));
    EXPECT_TRUE(set.Contains(Id({{kCoverFront, kNone}, {kMediaCol, kNone}})));

    // A copy, an assignment and a union carry the flag.
    const SettingIdentifier frontMediaCol = Id({{kCoverFront, kNone}, {kMediaCol, kNone}});
    EXPECT_TRUE(ContextSet(set).Contains(frontMediaCol));
    ContextSet plain = SetOf({Id({{kCoverBack, kNone}})});
    EXPECT_FALSE(plain.Contains(frontMediaCol));
    EXPECT_TRUE((plain | set).Contains(frontMediaCol));
    EXPECT_TRUE((set | plain).Contains(frontMediaCol));
    plain = set;
    EXPECT_TRUE(plain.Contains(frontMediaCol));
}

TEST(ContextSet, EqualityOrderAndUnion)
{
    const ContextSet& anyCover = ContextSet::AnyCover();
    const ContextSet both = anyCover | ContextSet::FrontCover();
    EXPECT_EQ(Members(both), (std::vector<std::string>{"197", "198", "197"}));
    EXPECT_FALSE(both == anyCover);
    EXPECT_TRUE(SetOf({Id({{kCoverFront, kNone}}), Id({{kCoverBack, kNone}})}) == anyCover);
    EXPECT_FALSE(SetOf({Id({{kCoverBack, kNone}}), Id({{kCoverFront, kNone}})}) == anyCover);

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
    target = std::move(source);
    EXPECT_EQ(Members(target), (std::vector<std::string>{"197", "198"}));
    EXPECT_EQ(source.GetSize(), 0u);  // NOLINT

    target = static_cast<const ContextSet&>(target);
    EXPECT_EQ(target.GetSize(), 2u);
}

TEST(ContextSet, TheIteratorThrowsAtTheEnd)
{
    const ContextSet empty;
    ContextSetIterator none = empty.GetIterator();
    EXPECT_FALSE(none.MoreItems());
    tavik::test::ExpectTavikThrow<ExceptionIteratorOutOfBounds>([&] { none.GetItemThenIncrement(); },
                                                                "constraintengine/contextsetiterator", 0,
                                                                "ContextSetIterator::GetItemThenIncrement");

    const ContextSet three = ContextSet::AnyJobOrCover();
    ContextSetIterator it = three.GetIterator();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(it.MoreItems());
        it.GetItemThenIncrement();
    }
    EXPECT_FALSE(it.MoreItems());
    EXPECT_THROW(it.GetItemThenIncrement(), ExceptionIteratorOutOfBounds);
    EXPECT_FALSE(it.MoreItems());
}

using NamedSetFunction = const ContextSet& (*)();

struct NamedSet {
    const char* name;
    NamedSetFunction get;
    unsigned int size;
};

#define NAMED_SET(name, size) {#name, &ContextSet::name, size}
const NamedSet kNamedSets[] = {
    NAMED_SET(Job, 1),
    NAMED_SET(FrontCover, 1),
    NAMED_SET(BackCover, 1),
    NAMED_SET(AnyCover, 2),
    NAMED_SET(AnyInsert, 2),
    NAMED_SET(AnyException, 2),
    NAMED_SET(AnyUIException, 1),
    NAMED_SET(JobEffectiveMediaCol, 1),
    NAMED_SET(FrontCoverEffectiveMediaCol, 1),
    NAMED_SET(BackCoverEffectiveMediaCol, 1),
    NAMED_SET(AnyCoverMediaCol, 2),
    NAMED_SET(AnyCoverEffectiveMediaCol, 2),
    NAMED_SET(AnyInsertMediaCol, 2),
    NAMED_SET(AnyInsertEffectiveMediaCol, 2),
    NAMED_SET(AnyExceptionEffectiveMediaCol, 2),
    NAMED_SET(AnyJobOrSpecialPage, 7),
    NAMED_SET(AnySpecialPage, 6),
    NAMED_SET(AnyJobOrUISpecialPage, 5),
    NAMED_SET(AnyJobOrSpecialPageMediaCol, 7),
    NAMED_SET(AnyJobOrSpecialPageEffectiveMediaCol, 7),
    NAMED_SET(AnySpecialPageEffectiveMediaCol, 6),
    NAMED_SET(AnyJobOrCoverOrException, 5),
    NAMED_SET(AnyJobOrCoverOrExceptionEffectiveMediaCol, 5),
    NAMED_SET(AnyJobOrException, 3),
    NAMED_SET(AnyJobOrUIException, 2),
    NAMED_SET(AnyJobOrCover, 3),
    NAMED_SET(AnyJobOrCoverMediaCol, 3),
    NAMED_SET(AnyJobOrCoverEffectiveMediaCol, 3),
    NAMED_SET(AnyEditableMediaColParent, 14),
    NAMED_SET(AnyEditableMediaCol, 14),
    NAMED_SET(AnyEditableEffectiveCol, 12),
    NAMED_SET(AnyEditableEffectiveMediaCol, 12),
    NAMED_SET(AnyEditableMediaColExceptJob, 13),
    NAMED_SET(AnyEditableMediaColParentExceptJob, 13),
    NAMED_SET(AnyEditableEffectiveMediaColExceptJob, 11),
    NAMED_SET(AnyColorAdjustmentsCol, 2),
    NAMED_SET(AnyAdjustCustomColorCol, 2),
    NAMED_SET(AnyJobSpecialPagePadPrinting, 8),
    NAMED_SET(AnyJobSpecialPagePadPrintingMediaCol, 8),
    NAMED_SET(AnyJobSpecialPagePadPrintingEffectiveMediaCol, 8),
    NAMED_SET(AnyJobOrExceptionMediaCol, 3),
    NAMED_SET(AnyJobOrExceptionEffectiveMediaCol, 3),
    NAMED_SET(AnyInputTrayMediaCol, 1),
    NAMED_SET(AnyInputTrayEffectiveMediaCol, 1),
    NAMED_SET(AnyHighlightMapCustomCol, 3),
    NAMED_SET(AnyHighlightMapCustomUICol, 2),
    NAMED_SET(AnyHighlightMapSrgbCol, 2),
    NAMED_SET(AnyHighlightMapHsvCol, 2),
    NAMED_SET(AnySpecialPagePadPrintingMediaColExceptJob, 7),
    NAMED_SET(AnyEditableMediaColParentExceptInputTraysCol, 13),
    NAMED_SET(AnySpecialPageMediaCol, 6),
};
#undef NAMED_SET

TEST(NamedContextSets, EachIsOneObjectPerThreadWithPlainMembers)
{
    ASSERT_EQ(std::size(kNamedSets), 51u);
    std::set<const ContextSet*> distinct;
    for (const NamedSet& named : kNamedSets) {
        const ContextSet& set = named.get();
        EXPECT_EQ(&named.get(), &set) << named.name;
        EXPECT_EQ(set.GetSize(), named.size) << named.name;
        // Each set has a key of its own.
        EXPECT_TRUE(distinct.insert(&set).second) << named.name;
        for (ContextSetIterator it = set.GetIterator(); it.MoreItems();) {
            const SettingIdentifier& member = it.GetItemThenIncrement();
            EXPECT_TRUE(member.IsFeatureIdentifier()) << named.name;
            EXPECT_FALSE(member.ContainsListOfValuesItemId()) << named.name;
            EXPECT_FALSE(member.ContainsWildcards()) << named.name;
        }
    }

    // Another thread builds sets of its own with the same members.
    std::vector<const ContextSet*> theirs;
    std::vector<std::vector<std::string>> theirMembers;
    std::thread([&] {
        for (const NamedSet& named : kNamedSets) {
            theirs.push_back(&named.get());
            theirMembers.push_back(Members(named.get()));
        }
    }).join();
    for (std::size_t i = 0; i < std::size(kNamedSets); ++i) {
        EXPECT_NE(theirs[i], &kNamedSets[i].get()) << kNamedSets[i].name;
        EXPECT_EQ(theirMembers[i], Members(kNamedSets[i].get())) << kNamedSets[i].name;
    }
}

TEST(NamedContextSets, Members)
{
    EXPECT_EQ(Members(ContextSet::Job()), std::vector<std::string>{""});
    EXPECT_TRUE(ContextSet::Job().Contains(SettingIdentifier()));
    EXPECT_FALSE(ContextSet::Job().Contains(Id({{kCoverFront, kNone}})));
    EXPECT_TRUE(ContextSet::AnyException().Contains(Id({{kPageOverrides, 3}})));

    EXPECT_EQ(Members(ContextSet::AnyInsert()), (std::vector<std::string>{"200", "805"}));
    EXPECT_EQ(Members(ContextSet::AnyCoverEffectiveMediaCol()), (std::vector<std::string>{"197/477/210", "198/477/210"}));
    EXPECT_EQ(Members(ContextSet::AnyJobOrSpecialPage()),
              (std::vector<std::string>{"", "197", "198", "200", "805", "199", "804"}));
    EXPECT_EQ(Members(ContextSet::AnyJobOrSpecialPageMediaCol()),
              (std::vector<std::string>{"210", "197/210", "198/210", "200/210", "805/210", "199/210", "804/210"}));
    EXPECT_EQ(Members(ContextSet::AnyJobOrException()), (std::vector<std::string>{"", "199", "804"}));
    EXPECT_EQ(Members(ContextSet::AnyEditableMediaColParent()),
              (std::vector<std::string>{"", "197", "198", "200", "805", "199", "804", "201", "816", "597", "739/743",
                                        "192", "994", "208"}));
    EXPECT_EQ(Members(ContextSet::AnyEditableEffectiveCol()),
              (std::vector<std::string>{"477", "197/477", "198/477", "200/477", "805/477", "199/477", "804/477",
                                        "201/477", "597/477", "739/743/477", "192/477", "994/477"}));
    EXPECT_EQ(Members(ContextSet::AnyHighlightMapHsvCol()), (std::vector<std::string>{"211/213", "804/211/213"}));
}

}  // namespace contextset_test
