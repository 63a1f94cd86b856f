#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "toolbelt/tvksharedptr.h"
#include "toolbelt/utilitiesdllperthreadstorage.h"

namespace tvksharedptr_test {

struct Tracked {
    Tracked(int* deletions, int value) : deletions(deletions), value(value) {}
    ~Tracked() { ++*deletions; }
    bool operator<(const Tracked& other) const { return value < other.value; }

    int* deletions;
    int value;
};

// Base sits behind another base and has no virtual destructor: deleting the
// object through a Base pointer would free the wrong address.
struct Other {
    int other = 2;
};
struct Base {
    int base = 1;
};
struct Derived : Other, Base {
    explicit Derived(int* deletions) : deletions(deletions) {}
    ~Derived() { ++*deletions; }
    int* deletions;
};

TEST(TvkSharedPtr, CountsFollowCopiesMovesAndResets)
{
    int deletions = 0;
    TvkSharedPtr<Tracked> p = MakeTvkShared<Tracked>(&deletions, 7);
    EXPECT_EQ(p.use_count(), 1);
    EXPECT_EQ(p->value, 7);
    EXPECT_EQ((*p).value, 7);

    TvkSharedPtr<Tracked> q = p;
    EXPECT_EQ(p.use_count(), 2);
    EXPECT_TRUE(p == q);

    TvkSharedPtr<Tracked> r = std::move(q);
    EXPECT_FALSE(q);
    EXPECT_TRUE(q == nullptr);
    EXPECT_EQ(q.use_count(), 0);
    EXPECT_EQ(r.use_count(), 2);

    TvkSharedPtr<Tracked>& alias = r;
    r = alias;
    r = std::move(alias);
    EXPECT_EQ(r.use_count(), 2);

    TvkSharedPtr<Tracked> other = MakeTvkShared<Tracked>(&deletions, 8);
    EXPECT_TRUE(other != r);
    other = r;  // drops the only reference to 8
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(r.use_count(), 3);

    p.reset();
    other.reset();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(r.use_count(), 1);
    r = nullptr;
    EXPECT_EQ(deletions, 2);

    const TvkSharedPtr<Tracked> empty;
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_EQ(empty.use_count(), 0);
    EXPECT_EQ(TvkSharedPtr<Tracked>(nullptr).use_count(), 0);
    EXPECT_EQ(TvkSharedPtr<Tracked>(static_cast<Tracked*>(nullptr)).use_count(), 0);
}

TEST(TvkSharedPtr, NotOwnedPointeeIsNeverDeleted)
{
    int deletions = 0;
    Tracked local(&deletions, 3);  // deleting it would be caught as a bad free
    {
        TvkSharedPtr<Tracked> p(&local, false);
        TvkSharedPtr<Tracked> q = p;
        EXPECT_EQ(q.use_count(), 2);
        EXPECT_EQ(q.get(), &local);
        p.reset();
    }
    EXPECT_EQ(deletions, 0);
}

TEST(TvkSharedPtr, AViewFindsItsPointeeAmongSharedPointersAndCountsNothing)
{
    int deletions = 0;
    std::set<TvkSharedPtr<const Tracked>, SharedPtrCompare> held;
    held.insert(MakeTvkShared<const Tracked>(&deletions, 7));
    {
        Tracked local(&deletions, 7);  // deleting it would be caught as a bad free
        const TvkSharedPtr<const Tracked> view(&local, SHARED_PTR_VIEW);
        const TvkSharedPtr<const Tracked> copy = view;
        EXPECT_EQ(view.use_count(), 0);
        EXPECT_EQ(copy.get(), &local);
        EXPECT_EQ(held.count(copy), 1u);
        EXPECT_EQ(held.erase(view), 1u);  // the held pointee goes, not the viewed one
        EXPECT_EQ(deletions, 1);
    }
    EXPECT_EQ(deletions, 2);  // the local object's own destruction
}

TEST(TvkSharedPtr, ConvertedToABaseStillDeletesThroughTheDerivedTypeOnce)
{
    int deletions = 0;
    TvkSharedPtr<Derived> derived = MakeTvkShared<Derived>(&deletions);
    TvkSharedPtr<Base> base = derived;
    TvkSharedPtr<const Base> constBase = base;
    EXPECT_EQ(base.get(), static_cast<Base*>(derived.get()));
    EXPECT_TRUE(base == derived);
    EXPECT_EQ(derived.use_count(), 3);

    derived.reset();
    base.reset();
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(constBase->base, 1);
    constBase.reset();
    EXPECT_EQ(deletions, 1);
}

TEST(TvkSharedPtr, SharedPtrCompareOrdersASetByPointee)
{
    int deletions = 0;
    {
        std::set<TvkSharedPtr<Tracked>, SharedPtrCompare> set;
        for (int value : {3, 1, 2, 2}) {
            set.insert(MakeTvkShared<Tracked>(&deletions, value));
        }
        ASSERT_EQ(set.size(), 3u);
        std::vector<int> order;
        for (const TvkSharedPtr<Tracked>& p : set) {
            order.push_back(p->value);
        }
        EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(set.count(MakeTvkShared<Tracked>(&deletions, 2)), 1u);

        const SharedPtrCompare less;
        const TvkSharedPtr<Tracked> none;
        EXPECT_TRUE(less(none, *set.begin()));
        EXPECT_FALSE(less(*set.begin(), none));
        EXPECT_FALSE(less(none, none));
    }
    EXPECT_EQ(deletions, 5);
}

TEST(TvkSharedPtr, ControlBlockMayBeFreedOnAnotherThread)
{
    int deletions = 0;

    // Made here, last released on a worker.
    // The count is not atomic: this thread lets go before the worker starts.
    TvkSharedPtr<Tracked> p = MakeTvkShared<Tracked>(&deletions, 1);
    TvkSharedPtr<Tracked> last = p;
    p.reset();
    std::thread worker([q = std::move(last)]() mutable { q.reset(); });
    worker.join();
    EXPECT_EQ(deletions, 1);

    // Made on a thread that has ended (its pool is gone), released here.
    TvkSharedPtr<Tracked> survivor;
    std::thread([&] { survivor = MakeTvkShared<Tracked>(&deletions, 2); }).join();
    TvkSharedPtr<Tracked> copy = survivor;
    survivor.reset();
    copy.reset();
    EXPECT_EQ(deletions, 2);

    // Released by a thread_local destroyed after the thread's own storage.
    std::thread([&] {
        thread_local TvkSharedPtr<Tracked> late;
        late = MakeTvkShared<Tracked>(&deletions, 3);
    }).join();
    EXPECT_EQ(deletions, 3);
}

// A thread keeps the control blocks it frees for its next shared pointers.
// Those it still keeps when it ends must go back for other threads (the
// next thread then needs no chunk of its own), and blocks that travel
// between threads, made on one and freed on another before and after the
// first has ended, must come back intact to whichever thread reuses them.
TEST(TvkSharedPtr, BlocksAThreadKeptAreUsedAgainAfterItEnds)
{
#ifdef TAVIK_POOLS_USE_HEAP
    constexpr bool kPools = false;
#else
    constexpr bool kPools = true;
#endif
    constexpr int kCount = 20000;
    int deletions = 0;

    std::size_t madeChunks = 0;
    std::thread([&] {
        std::vector<TvkSharedPtr<Tracked>> made;
        for (int i = 0; i < kCount; ++i) {
            made.push_back(MakeTvkShared<Tracked>(&deletions, i));
        }
        madeChunks = UtilitiesDllPerThreadStorage::GetSharedPtrPool().GetChunkCount();
        made.clear();  // every block is kept by this thread as it ends
    }).join();
    EXPECT_EQ(deletions, kCount);
    EXPECT_EQ(madeChunks > 0, kPools);

    std::size_t reusedChunks = 1;
    std::vector<TvkSharedPtr<Tracked>> travelling;
    std::thread([&] {
        std::vector<TvkSharedPtr<Tracked>> again;
        for (int i = 0; i < kCount; ++i) {
            again.push_back(MakeTvkShared<Tracked>(&deletions, i));
        }
        reusedChunks = UtilitiesDllPerThreadStorage::GetSharedPtrPool().GetChunkCount();
        for (int i = 0; i < kCount; ++i) {
            EXPECT_EQ(again[i]->value, i);
            EXPECT_EQ(again[i].use_count(), 1);
        }
        // Half of them outlive this thread and are released on the test's.
        travelling.assign(again.begin(), again.begin() + kCount / 2);
    }).join();
    EXPECT_EQ(reusedChunks, 0u);
    EXPECT_EQ(deletions, 2 * kCount - kCount / 2);
    for (int i = 0; i < kCount / 2; ++i) {
        EXPECT_EQ(travelling[i]->value, i);
        EXPECT_EQ(travelling[i].use_count(), 1);
    }
    travelling.clear();
    EXPECT_EQ(deletions, 2 * kCount);

    // This thread now makes its pointers from the blocks it took in, and
    // they are counted and deleted as any.
    std::vector<TvkSharedPtr<Tracked>> here;
    for (int i = 0; i < kCount / 2; ++i) {
        here.push_back(MakeTvkShared<Tracked>(&deletions, -i));
    }
    TvkSharedPtr<Tracked> copy = here.back();
    EXPECT_EQ(copy.use_count(), 2);
    here.clear();
    EXPECT_EQ(copy->value, -(kCount / 2 - 1));
    EXPECT_EQ(deletions, 2 * kCount + kCount / 2 - 1);
    copy.reset();
    EXPECT_EQ(deletions, 2 * kCount + kCount / 2);
}

}  // namespace tvksharedptr_test
