/*
 * Checks three layers that build on each other: sets of feature ids with shared storage, indexed
 * groups of such sets, and a cache that hands the sets out by setting identifier. Plain numbers
 * become ids and sets through a few helpers, so an expectation reads as a list of numbers. Many
 * tests take a copy first, change the storage through the cache or another handle, and then look
 * at the copy, so the order of those steps is what proves sharing or separation. The last tests
 * fill bounded caches and look up which entries survived; a lookup there counts as a hit, so its
 * place among the insertions matters.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/settingidcache.h"
#include "datamodel/datamodeldll/sharedfeatureidindexedsets.h"
#include "datamodel/datamodeldll/sharedfeatureidset.h"
#include "settingidtesting.h"
#include "tavik/expectthrow.h"

namespace sharedfeatureidset_test {

using namespace settingidtesting;

SetOfSharedFeatureIds SharedIds(std::initializer_list<int> features)
{
    // Each number gets its own freshly allocated id, so no two calls have a pointer in common.
    // Matches between sets made here therefore have to come from the ids' values.
    SetOfSharedFeatureIds ids;
    for (int feature : features) {
        ids.insert(MakeTvkShared<const FeatureId>(F(feature)));
    }
    return ids;
}

// A set of its own holding these features.
SharedFeatureIdSet Features(std::initializer_list<int> features)
{
    // The cache lives only for this call, and the returned set keeps its contents after the cache
    // is gone. A new cache each time means that no later change in a test can reach this set. The
    // default identifier is just a key to file the set under.
    SettingIdCache scratch("scratch");
    return scratch.AddFeatures(SettingIdentifier(), SharedIds(features));
}

// Same size and every feature present.
void ExpectFeatures(const SharedFeatureIdSet& set, std::initializer_list<int> features)
{
    // The list's own length is the expected size, so a number must not be listed twice.
    EXPECT_EQ(set.GetSize(), features.size());
    for (int feature : features) {
        EXPECT_TRUE(set.IsFeatureIdInSet(FeatureId(F(feature)))) << feature;
    }
    // The right-hand set is built separately, so this also shows that equality compares contents
    // and not storage.
    EXPECT_TRUE(set == Features(features));
}

TEST(SharedFeatureIdSet, CopiesShareDeepCopiesDoNot)
{
    SettingIdCache cache("test");
    const SettingIdentifier key = Id({{199, kNone}});
    const SharedFeatureIdSet first = cache.AddFeatures(key, SharedIds({5}));
    const SharedFeatureIdSet copy = first;
    SharedFeatureIdSet assigned;
    assigned = first;
    // Self-assignment must leave the contents alone; a set that released its storage first would
    // fail the check for 5, 6, 7 below.
    assigned = assigned;
    const SharedFeatureIdSet deep = SharedFeatureIdSet::CreateDeepCopy(first);
    // Adding to a present key extends the stored set in place: 5 joined by 6 and 7 shows up as 5,
    // 6, 7 in every shallow copy. The deep copy was taken before this and stays at 5.
    cache.AddFeatures(key, SharedIds({6, 7}));
    ExpectFeatures(copy, {5, 6, 7});
    ExpectFeatures(assigned, {5, 6, 7});
    ExpectFeatures(deep, {5});
    // kCopies has the value 5 here, so the shared set goes from 5, 6, 7 to 6, 7.
    cache.RemoveFeature(key, FeatureId(kCopies));
    ExpectFeatures(copy, {6, 7});
    ExpectFeatures(deep, {5});

    EXPECT_TRUE(SharedFeatureIdSet().IsEmpty());
    EXPECT_FALSE(copy.IsEmpty());
    // This overload takes a shared pointer. The pointer is new, so the id can be found only by its
    // value.
    EXPECT_TRUE(copy.IsFeatureIdInSet(MakeTvkShared<const FeatureId>(kCollation)));
    EXPECT_FALSE(copy.IsFeatureIdInSet(MakeTvkShared<const FeatureId>(kCopies)));
}

TEST(SharedFeatureIdSet, IntersectionAndOrder)
{
    ExpectFeatures(Features({5, 6, 7}).GetIntersection(Features({6, 7, 8})), {6, 7});
    ExpectFeatures(Features({5, 6, 7}).GetIntersection(Features({})), {});
    ExpectFeatures(Features({}).GetIntersection(Features({5})), {});
    // The common 900 lies behind different smaller ids, and 901 is left over on one side.
    ExpectFeatures(Features({1, 900}).GetIntersection(Features({2, 900, 901})), {900});

    EXPECT_TRUE(Features({5, 6}) == Features({6, 5}));
    EXPECT_FALSE(Features({5, 6}) == Features({5}));
    EXPECT_FALSE(Features({5, 6}) == Features({5, 7}));
    // Sets are ordered element by element, like words: 5 equals 5, then 6 < 7 decides. A set that
    // is the beginning of another comes first, so {5} < {5, 6}.
    EXPECT_TRUE(Features({5, 6}) < Features({5, 7}));
    EXPECT_TRUE(Features({5}) < Features({5, 6}));
    EXPECT_TRUE(Features({}) < Features({5}));
    EXPECT_FALSE(Features({5, 6}) < Features({5}));
    // A set must not come before itself, as ordered containers require of a strict ordering.
    EXPECT_FALSE(Features({5}) < Features({5}));
    // The first element decides, 4 < 5, although the left set is the larger one; size is not
    // compared first.
    EXPECT_TRUE(Features({4, 9}) < Features({5}));
}

TEST(SharedFeatureIdIndexedSets, WithoutVector)
{
    // Being const, this object goes through the const accessor below; mutableNone covers the other
    // overload with a different index.
    const SharedFeatureIdIndexedSets none;
    EXPECT_TRUE(none.AreAllEmpty());
    EXPECT_EQ(none.GetTotalSize(), 0u);
    EXPECT_EQ(none.GetNumSharedFeatureIdSets(), 0u);
    EXPECT_FALSE(none.IsFeatureIdInAnySet(FeatureId(kCopies)));
    // Nothing intersected with something is empty from either side, and neither call may throw.
    ExpectFeatures(none.GetIntersection(SharedFeatureIdIndexedSets(Features({5}))), {});
    ExpectFeatures(SharedFeatureIdIndexedSets(Features({5})).GetIntersection(none), {});
    EXPECT_EQ(SharedFeatureIdIndexedSets::CreateDeepCopy(none).GetNumSharedFeatureIdSets(), 0u);
    // Asking for a set when there is none is refused rather than read past the end.
    tavik::test::ExpectTavikThrow<ExceptionIndexOutOfBounds>(
        [&] { none.GetSharedFeatureIdSetRef(0); }, "datamodel/datamodeldll/sharedfeatureidindexedsets", 0,
        "SharedFeatureIdIndexedSets::GetSharedFeatureIdSetRef");
    SharedFeatureIdIndexedSets mutableNone;
    tavik::test::ExpectTavikThrow<ExceptionIndexOutOfBounds>(
        [&] { mutableNone.GetSharedFeatureIdSetRef(2); }, "datamodel/datamodeldll/sharedfeatureidindexedsets", 0,
        "SharedFeatureIdIndexedSets::GetSharedFeatureIdSetRef");
    // A vector left without sets deep-copies as such.
    EXPECT_EQ(SharedFeatureIdIndexedSets::CreateDeepCopy(mutableNone).GetNumSharedFeatureIdSets(), 0u);
}

TEST(SharedFeatureIdIndexedSets, SetsByIndex)
{
    SettingIdCache cache("test");
    const SettingIdentifier key = Id({{199, kNone}});
    const SharedFeatureIdSet first = cache.AddFeatures(key, SharedIds({5}));
    SharedFeatureIdIndexedSets sets(first);
    // Index 1 is just past the only set, so the group grows to two sets with 1 + 2 = 3 features in
    // total.
    sets.SetSharedFeatureIdSet(Features({6, 7}), 1);
    EXPECT_EQ(sets.GetNumSharedFeatureIdSets(), 2u);
    EXPECT_EQ(sets.GetTotalSize(), 3u);
    EXPECT_FALSE(sets.AreAllEmpty());
    EXPECT_TRUE(sets.IsFeatureIdInAnySet(FeatureId(kResolution)));
    EXPECT_TRUE(sets.IsFeatureIdInAnySet(MakeTvkShared<const FeatureId>(kCopies)));
    EXPECT_FALSE(sets.IsFeatureIdInAnySet(FeatureId(kContrast)));
    ExpectFeatures(sets.GetSharedFeatureIdSetRef(1), {6, 7});
    // Past the count: set 0.
    EXPECT_EQ(&sets.GetSharedFeatureIdSetRef(3), &sets.GetSharedFeatureIdSetRef(0));
    const SharedFeatureIdIndexedSets& constSets = sets;
    EXPECT_EQ(&constSets.GetSharedFeatureIdSetRef(3), &constSets.GetSharedFeatureIdSetRef(0));

    // Set 0 shares the set it was made from; copies share the vector; a deep copy shares nothing.
    const SharedFeatureIdIndexedSets copy = sets;
    const SharedFeatureIdIndexedSets deep = SharedFeatureIdIndexedSets::CreateDeepCopy(sets);
    // This reaches set 0 through the cache entry, turning 5 into 5, 8 for the group and its copy.
    // The deep copy has to be made before this line to keep the old contents.
    cache.AddFeatures(key, SharedIds({8}));
    // Replacing a set writes into the shared vector, so the copy sees 9 at index 1 too, even
    // though only the original was told to change.
    sets.SetSharedFeatureIdSet(Features({9}), 1);
    ExpectFeatures(copy.GetSharedFeatureIdSetRef(0), {5, 8});
    ExpectFeatures(copy.GetSharedFeatureIdSetRef(1), {9});
    EXPECT_EQ(deep.GetNumSharedFeatureIdSets(), 2u);
    ExpectFeatures(deep.GetSharedFeatureIdSetRef(0), {5});
    ExpectFeatures(deep.GetSharedFeatureIdSetRef(1), {6, 7});

    // Storing past the count pads with empty sets.
    SharedFeatureIdIndexedSets padded;
    const SharedFeatureIdSet s = Features({5});
    // Storing at index 3 gives four sets, 0 to 2 being the padding.
    padded.SetSharedFeatureIdSet(s, 3);
    EXPECT_EQ(padded.GetNumSharedFeatureIdSets(), 4u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(padded.GetSharedFeatureIdSetRef(i).IsEmpty()) << i;
    }
    ExpectFeatures(padded.GetSharedFeatureIdSetRef(3), {5});
    EXPECT_FALSE(padded.AreAllEmpty());
    // A group that holds one set without features still counts as all empty: the contents decide,
    // not the number of sets.
    EXPECT_TRUE(SharedFeatureIdIndexedSets(Features({})).AreAllEmpty());
}

TEST(SharedFeatureIdIndexedSets, IntersectionOfTheUnions)
{
    SharedFeatureIdIndexedSets left(Features({5}));
    left.SetSharedFeatureIdSet(Features({6}), 1);
    const SharedFeatureIdIndexedSets right(Features({6, 7}));
    // The sets of each side are joined first: {5} and {6} give {5, 6}, which shares 6 with {6, 7}.
    // Pairing sets by index would find nothing, as set 0 on the left holds only 5.
    ExpectFeatures(left.GetIntersection(right), {6});
    ExpectFeatures(right.GetIntersection(left), {6});
    SharedFeatureIdIndexedSets wide(Features({7}));
    // Index 1 is padded with an empty set, so the union is {5, 7, 9} and only 5 is common with the
    // left side.
    wide.SetSharedFeatureIdSet(Features({5, 9}), 2);
    ExpectFeatures(left.GetIntersection(wide), {5});
}

TEST(SettingIdCache, LookupInsertForget)
{
    SettingIdCache cache("Feature List Caches");
    const SettingIdentifier key = Id({{199, 0}, {2, kNone}}, CAPTYPE_SUPPORTED_FEATURES);
    SharedFeatureIdSet out;
    EXPECT_FALSE(cache.Lookup(key, out));
    // Looking up does not insert.
    ExpectFeatures(cache.GetCachedFeatures(key), {});
    EXPECT_FALSE(cache.Lookup(key, out));

    const SharedFeatureIdSet set = Features({5, 6});
    cache.Insert(key, set);
    ASSERT_TRUE(cache.Lookup(key, out));
    // The cache stored a handle to the same set, so 7 appears both in the result of the lookup and
    // in the set that was inserted.
    cache.AddFeatures(key, SharedIds({7}));
    ExpectFeatures(out, {5, 6, 7});
    ExpectFeatures(set, {5, 6, 7});
    // The key is kept as a copy and compared by value.
    EXPECT_TRUE(cache.Lookup(Id({{199, 0}, {2, kNone}}, CAPTYPE_SUPPORTED_FEATURES), out));
    // Same features but without the capability type: the type is part of the key.
    EXPECT_FALSE(cache.Lookup(Id({{199, 0}, {2, kNone}}), out));

    // Inserting a present key replaces its set.
    cache.Insert(key, Features({9}));
    ExpectFeatures(cache.GetCachedFeatures(key), {9});
    ExpectFeatures(set, {5, 6, 7});

    cache.Forget(key);
    EXPECT_FALSE(cache.Lookup(key, out));
    // Forgetting a key that is already gone does nothing.
    cache.Forget(key);

    // Removing from a missing entry makes it.
    const SharedFeatureIdSet removed = cache.RemoveFeature(Id({{200, kNone}}), FeatureId(kCopies));
    ExpectFeatures(removed, {});
    EXPECT_TRUE(cache.Lookup(Id({{200, kNone}}), out));

    // A copy of the cache shares its entries' sets.
    SettingIdCache copy(cache);
    copy.AddFeatures(Id({{200, kNone}}), SharedIds({6}));
    ExpectFeatures(cache.GetCachedFeatures(Id({{200, kNone}})), {6});
    SettingIdCache assigned("other");
    // Assignment brings the entries along as well, including the empty one made by the removal and
    // filled with 6 since.
    assigned = cache;
    EXPECT_TRUE(assigned.Lookup(Id({{200, kNone}}), out));
}

TEST(SettingIdCache, UnboundedNeverEvicts)
{
    SettingIdCache cache("unbounded");
    for (int i = 0; i < 200; ++i) {
        // The keys differ only in their second part, which gives 200 separate entries.
        cache.Insert(SettingIdentifier(kPages, static_cast<std::uint32_t>(i)), Features({5}));
    }
    SharedFeatureIdSet out;
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(cache.Lookup(SettingIdentifier(kPages, static_cast<std::uint32_t>(i)), out)) << i;
    }
}

TEST(SettingIdCache, BoundedEvictsTheEntriesOfLowestMerit)
{
    const SettingIdentifier a = Id({{5, kNone}});
    const SettingIdentifier b = Id({{6, kNone}});
    const SettingIdentifier c = Id({{7, kNone}});
    SharedFeatureIdSet out;
    {
        // Untouched entries: the oldest has the lowest merit.
        SettingIdCache cache("bounded", true, 2, 1);
        cache.Insert(a, Features({}));
        cache.Insert(b, Features({}));
        cache.Insert(c, Features({}));
        EXPECT_FALSE(cache.Lookup(a, out));
        EXPECT_TRUE(cache.Lookup(b, out));
        EXPECT_TRUE(cache.Lookup(c, out));
    }
    {
        // A hit raises an entry's merit: 4 x 1 - 2 - 3 x 0 for a against
        // 0 - 1 - 3 x 1 for b.
        SettingIdCache cache("bounded", true, 2, 1);
        cache.Insert(a, Features({}));
        cache.Insert(b, Features({}));
        // This lookup is part of the setup, not just a check. The merits come to 2 for a and -4
        // for b, so b is dropped although a is older.
        EXPECT_TRUE(cache.Lookup(a, out));
        cache.Insert(c, Features({}));
        EXPECT_TRUE(cache.Lookup(a, out));
        EXPECT_FALSE(cache.Lookup(b, out));
        EXPECT_TRUE(cache.Lookup(c, out));
    }
    {
        // Equal merits go in key order; the new entry is never dropped.
        SettingIdCache cache("weightless", true, 2, 1, 0, 0, 0);
        cache.Insert(c, Features({}));
        cache.Insert(a, Features({}));
        cache.Insert(b, Features({}));
        EXPECT_FALSE(cache.Lookup(a, out));
        EXPECT_TRUE(cache.Lookup(b, out));
        EXPECT_TRUE(cache.Lookup(c, out));
    }
    {
        // Two dropped at once.
        SettingIdCache cache("bounded", true, 3, 2);
        const SettingIdentifier d = Id({{8, kNone}});
        cache.Insert(a, Features({}));
        cache.Insert(b, Features({}));
        cache.Insert(c, Features({}));
        cache.Insert(d, Features({}));
        EXPECT_FALSE(cache.Lookup(a, out));
        EXPECT_FALSE(cache.Lookup(b, out));
        EXPECT_TRUE(cache.Lookup(c, out));
        EXPECT_TRUE(cache.Lookup(d, out));
    }
    {
        // A limit equal to the eviction count keeps only the new entry.
        SettingIdCache cache("bounded", true, 2, 2);
        cache.Insert(a, Features({}));
        cache.Insert(b, Features({}));
        cache.Insert(c, Features({}));
        EXPECT_FALSE(cache.Lookup(a, out));
        EXPECT_FALSE(cache.Lookup(b, out));
        EXPECT_TRUE(cache.Lookup(c, out));
    }
    {
        // An eviction count of 0 lets the cache grow.
        SettingIdCache cache("bounded", true, 1, 0);
        cache.Insert(a, Features({}));
        cache.Insert(b, Features({}));
        EXPECT_TRUE(cache.Lookup(a, out));
        EXPECT_TRUE(cache.Lookup(b, out));
    }
    {
        // Bounded with limit 0: the cache is off, the sets still come back.
        SettingIdCache cache("off", true, 0, 0);
        cache.Insert(a, Features({5}));
        EXPECT_FALSE(cache.Lookup(a, out));
        // The result is 6 alone and not 5, 6, because the set inserted above was not stored.
        ExpectFeatures(cache.AddFeatures(a, SharedIds({6})), {6});
        EXPECT_FALSE(cache.Lookup(a, out));
    }
}

}  // namespace sharedfeatureidset_test
