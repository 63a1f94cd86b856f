/*
 * Checks that a thread gets one storage block on first request, that the block goes away with its
 * thread, and that pools, cached feature ids and named context sets are reached through it. Helper
 * threads are joined before their results are read, so the captured locals need no lock.
 * GoogleTest runs the tests one after another on a single thread, whose block can outlast a test.
 * Block counts are therefore compared with a reading taken earlier in the same test and not with
 * fixed numbers.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <thread>

#include "constraintengine/contextset.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/settingidentifier.h"

namespace coredllperthreadstorage_test {

TEST(CoreDllPerThreadStorage, OneBlockPerThreadMadeOnFirstUse)
{
    // This thread may already have a block from an earlier test. The first request then leaves the
    // count as it was, otherwise it adds one, which is why the check below is "at most before +
    // 1".
    const std::size_t before = CoreDllPerThreadStorage::GetListedBlockCount();
    CoreDllPerThreadStorage& mine = CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
    EXPECT_EQ(&mine, &CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker());
    const std::size_t withMine = CoreDllPerThreadStorage::GetListedBlockCount();
    EXPECT_LE(withMine, before + 1);

    // The other thread's block is told apart from ours while both are alive.
    bool otherIsMine = true;
    // The count has to be read inside the helper thread. With withMine at 1 it reads 2 there, and
    // after join it is back to 1 because the exit released the block.
    std::size_t whileOtherLives = 0;
    std::thread([&] {
        otherIsMine = &CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker() == &mine;
        whileOtherLives = CoreDllPerThreadStorage::GetListedBlockCount();
    }).join();
    EXPECT_FALSE(otherIsMine);
    EXPECT_EQ(whileOtherLives, withMine + 1);
    // The thread's exit released its block.
    EXPECT_EQ(CoreDllPerThreadStorage::GetListedBlockCount(), withMine);
}

TEST(CoreDllPerThreadStorage, AThreadThatNeverAsksHasNoBlock)
{
    // Makes this thread's own block first, so that it is already part of the count and cannot
    // shift the comparisons below.
    CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
    const std::size_t before = CoreDllPerThreadStorage::GetListedBlockCount();
    std::thread([] {}).join();
    EXPECT_EQ(CoreDllPerThreadStorage::GetListedBlockCount(), before);
    // Releasing on a thread without a block changes nothing.
    std::thread([] { CoreDllPerThreadStorage::FreeCurrentThreadStorage(); }).join();
    EXPECT_EQ(CoreDllPerThreadStorage::GetListedBlockCount(), before);
}

TEST(CoreDllPerThreadStorage, PoolsFollowTheTableOrder)
{
    CoreDllPerThreadStorage& block = CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
    EXPECT_STREQ(block.GetPool(COREDLL_POOL_CONSTRAINTMKIIOPTIONS).GetName(), "ConstraintMkIIOptions");
    EXPECT_STREQ(block.GetPool(COREDLL_POOL_FEATUREID).GetName(), "FeatureId");
    EXPECT_STREQ(block.GetPool(COREDLL_POOL_VALUEDICTIONARYENTRY).GetName(), "ValueDictionaryEntry");
}

TEST(CoreDllPerThreadStorage, ObjectsFreedOnAnotherThreadOrAfterTheirThreadEnded)
{
    // Drawn on one thread, returned on another after the first has ended.
    void* block = nullptr;
    // The join makes the write to the captured pointer visible here and also ends the drawing
    // thread, so the return below happens when the thread that drew the memory is gone.
    std::thread([&] { block = CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_FEATUREID, 24); }).join();
    ASSERT_NE(block, nullptr);
    std::thread([&] { CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_FEATUREID, block, 24); }).join();

    // Many objects crossing between two live threads.
    std::vector<void*> blocks;
    std::thread producer([&] {
        for (int i = 0; i < 500; ++i) {
            blocks.push_back(CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_VALUEID, 24));
        }
    });
    // The vector has no lock: the producer alone touches it until this join, and this thread alone
    // afterwards.
    producer.join();
    for (void* b : blocks) {
        // The size handed back is the one asked for when drawing, 24 here and 4096 for the large
        // request below.
        CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_VALUEID, b, 24);
    }
    // A request larger than the pool's block is served too.
    void* big = CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_SETOFSETTINGIDS, 4096);
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_SETOFSETTINGIDS, big, 4096);
}

TEST(CoreDllPerThreadStorage, ConstantFeatureIdsAreCachedPerThread)
{
    CoreDllPerThreadStorage& block = CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
    const auto feature = [](int n) { return static_cast<DataModelIds::tagFeatureEnum>(n); };
    // Feature 2 is also the answer for features outside the cached list. Asking for 3 or 5000
    // returns this very object, so a caller can get an id whose enum differs from the one it asked
    // for.
    const FeatureId& job = block.GetConstantFeatureId(feature(2));
    EXPECT_EQ(job.GetFeatureEnum(), 2);
    for (int unlisted : {3, 121, 286, 5000}) {
        EXPECT_EQ(&block.GetConstantFeatureId(feature(unlisted)), &job) << unlisted;
    }
    // Each listed feature has an object of its own, and a second request returns the same address,
    // so the reference can be kept between calls.
    for (int listed : {1, 188, 189, 197, 198, 199, 200, 210, 332, 567, 636, 638, 642, 827}) {
        const FeatureId& cached = block.GetConstantFeatureId(feature(listed));
        EXPECT_EQ(cached.GetFeatureEnum(), listed);
        EXPECT_NE(&cached, &job);
        EXPECT_EQ(&block.GetConstantFeatureId(feature(listed)), &cached) << listed;
    }
    // Other threads have their own, told apart while both are alive.
    const FeatureId* mine = &block.GetConstantFeatureId(feature(210));
    bool sameAsMine = true;
    // The addresses are compared while the helper thread runs, since its block and the ids cached
    // in it are released when it exits.
    std::thread([&] {
        sameAsMine = &CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker().GetConstantFeatureId(
                         feature(210)) == mine;
    }).join();
    EXPECT_FALSE(sameAsMine);
}

TEST(CoreDllPerThreadStorage, IdentifierPoolsHaveTheSizeOfTheirClass)
{
    CoreDllPerThreadStorage& block = CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
    EXPECT_EQ(block.GetPool(COREDLL_POOL_FEATUREID).GetBlockSize(), sizeof(FeatureId));
    EXPECT_EQ(block.GetPool(COREDLL_POOL_LISTOFVALUESITEMID).GetBlockSize(), sizeof(ListOfValuesItemId));
}

TEST(CoreDllPerThreadStorage, NamedContextSetsKeepTheFirstSetOfEachKey)
{
    // The two keys no named set uses, so the sets stored here meet no other test.
    constexpr int kFirstKey = 20;
    constexpr int kSecondKey = 30;
    CoreDllPerThreadStorage& block = CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
    const auto setOf = [](std::initializer_list<int> features) {
        ContextSet set;
        for (int feature : features) {
            set.Add(SettingIdentifier(static_cast<DataModelIds::tagFeatureEnum>(feature)));
        }
        return set;
    };
    ContextSet first = setOf({189, 197});
    const ContextSet& stored = block.GetNamedContextSet(kFirstKey, first);
    ASSERT_EQ(stored.GetSize(), 2u);
    ContextSetIterator members = stored.GetIterator();
    // Steps over the first member, 189, so that the next read must give 197.
    members.GetItemThenIncrement();
    EXPECT_EQ(members.GetItemThenIncrement(), SettingIdentifier(static_cast<DataModelIds::tagFeatureEnum>(197)));
    EXPECT_EQ(block.FindNamedContextSet(kFirstKey), &stored);
    // Looking up a key without a set gives null and does not fail.
    EXPECT_EQ(block.FindNamedContextSet(-1), nullptr);

    // A later set under the same key is not taken; the stored one stays put.
    ContextSet second = setOf({198});
    const ContextSet& again = block.GetNamedContextSet(kFirstKey, second);
    EXPECT_EQ(&again, &stored);
    EXPECT_EQ(again.GetSize(), 2u);
    // The refused set keeps its single member, so it was not emptied on the way.
    EXPECT_EQ(second.GetSize(), 1u);

    ContextSet other = setOf({200});
    EXPECT_EQ(block.GetNamedContextSet(kSecondKey, other).GetSize(), 1u);
    // Offering {200} under the first key still returns the stored pair, even after another key has
    // been filled.
    EXPECT_EQ(&block.GetNamedContextSet(kFirstKey, other), &stored);

    // Each thread has its own map.
    std::size_t theirs = 99;
    std::thread([&] {
        ContextSet empty;
        CoreDllPerThreadStorage& theirBlock = CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
        theirs = theirBlock.GetNamedContextSet(kFirstKey, empty).GetSize();
    }).join();
    EXPECT_EQ(theirs, 0u);
}

}  // namespace coredllperthreadstorage_test
