/*
 * Exercises a pool that cuts chunks into blocks of one size, keeps returned blocks on a free list
 * and passes larger requests to the heap. Tests fill blocks with a known byte and check it before
 * returning them, so overlapping or doubly issued blocks show up as damage. Counters for blocks,
 * chunks and oversize requests reveal where memory came from. Blocks may be returned by another
 * thread or to another pool of the same block size, and those of ended pools wait in a
 * process-wide reserve for a successor. Checks on exact chunk and free counts are mostly left out
 * when TAVIK_POOLS_USE_HEAP is defined.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "toolbelt/exceptions.h"
#include "toolbelt/fixedblocksizememorypool.h"

namespace fixedblocksizememorypool_test {

// Tests that look at the pool's own bookkeeping use a block size of their
// own, so blocks other tests left in the process-wide reserve stay out of view.

bool IsAligned(const void* p)
{
    // Tests against the strictest fundamental alignment, so a block can hold any ordinary object
    // whatever its size.
    return reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t) == 0;
}

// Compares the whole block rather than its first byte, because a neighbour that overruns may touch
// only one end. A size of 0 gives true.
bool Holds(const void* block, std::size_t size, unsigned char tag)
{
    const auto* bytes = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != tag) {
            return false;
        }
    }
    return true;
}

// The tag travels with the block, so a receiving thread can check contents it did not write.
struct Parcel {
    void* block;
    unsigned char tag;
};

// Blocks handed from thread to thread, each filled with its tag.
class Mailbox {
public:
    // Fill the block before posting it: the lock taken here and in Fetch is what makes the bytes
    // visible to the receiving thread.
    void Post(Parcel p)
    {
        std::lock_guard lock(m_mutex);
        m_parcels.push_back(p);
    }
    // Hands out the newest parcel first and passes ownership to the caller. When nothing is
    // waiting it returns false and leaves p as it was.
    bool Fetch(Parcel& p)
    {
        std::lock_guard lock(m_mutex);
        if (m_parcels.empty()) {
            return false;
        }
        p = m_parcels.back();
        m_parcels.pop_back();
        return true;
    }

private:
    std::mutex m_mutex;
    std::vector<Parcel> m_parcels;
};

TEST(FixedBlockSizeMemoryPool, RejectsUnusableGeometry)
{
    struct Case {
        std::size_t blockSize;
        std::size_t blocksPerChunk;
    };
    // Besides the two zeros, these are sizes whose arithmetic overflows: SIZE_MAX leaves no room
    // for rounding up, and 1024 times SIZE_MAX / 512 is about twice SIZE_MAX. An unchecked product
    // would wrap and yield a chunk too small for its blocks.
    const Case cases[] = {{0, 8}, {8, 0}, {SIZE_MAX, 1}, {1024, SIZE_MAX / 512}};
    for (const Case& c : cases) {
        EXPECT_THROW(FixedBlockSizeMemoryPool("bad", c.blockSize, c.blocksPerChunk, true, false),
                     ExceptionInvalidArgument)
            << c.blockSize << " x " << c.blocksPerChunk;
    }
}

TEST(FixedBlockSizeMemoryPool, BlocksAreAlignedAndDisjointAcrossChunks)
{
    // Sizes such as 1 and 100 are not multiples of the alignment, so the pool has to space blocks
    // wider than the size asked for.
    for (std::size_t blockSize : {1u, 8u, 24u, 100u, 256u}) {
        FixedBlockSizeMemoryPool pool("layout", blockSize, 4, true, false);
        EXPECT_STREQ(pool.GetName(), "layout");
        EXPECT_EQ(pool.GetBlockSize(), blockSize);
        std::vector<void*> blocks;
        // Ten live blocks at four to a chunk need more than one chunk, which takes the layout
        // check across chunk borders.
        for (int i = 0; i < 10; ++i) {
            void* b = pool.AllocateFromPool(blockSize);
            ASSERT_TRUE(IsAligned(b)) << blockSize;
            // Tags run from 1 to 10 so that each block differs from its neighbours and from zeroed
            // memory.
            std::memset(b, i + 1, blockSize);
            blocks.push_back(b);
        }
        // Checked only after all ten are filled, since a later write is what would damage an
        // earlier overlapping block.
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_TRUE(Holds(blocks[i], blockSize, static_cast<unsigned char>(i + 1))) << "overlap, size " << blockSize;
        }
        for (void* b : blocks) {
            pool.ReturnToPool(b, blockSize);
        }
        // Still 10 after all the returns: the counter adds up hand-outs and does not go down when
        // blocks come back.
        EXPECT_EQ(pool.GetBlocksHandedOut(), 10u);
        EXPECT_EQ(pool.GetOversizeRequests(), 0u);
    }
}

TEST(FixedBlockSizeMemoryPool, ZeroFillClearsAReusedBlock)
{
    FixedBlockSizeMemoryPool pool("zeroed", 40, 2, true, true);
    void* first = pool.AllocateFromPool(40);
    EXPECT_TRUE(Holds(first, 40, 0));
    // Dirties the block, so that reusing it without clearing would be seen in the next check.
    std::memset(first, 0xAB, 40);
    pool.ReturnToPool(first, 40);
    void* second = pool.AllocateFromPool(40);
    EXPECT_TRUE(Holds(second, 40, 0));
    pool.ReturnToPool(second, 40);
}

TEST(FixedBlockSizeMemoryPool, OversizeRequestsGoToTheHeap)
{
    FixedBlockSizeMemoryPool pool("oversize", 464, 8, true, false);
    // 5000 bytes do not fit a 464-byte block, so the request bypasses the pool and leaves its
    // block and chunk counts at zero.
    void* big = pool.AllocateFromPool(5000);
    std::memset(big, 1, 5000);  // the sanitizers check the whole request is there
    EXPECT_TRUE(IsAligned(big));
    EXPECT_EQ(pool.GetOversizeRequests(), 1u);
    EXPECT_EQ(pool.GetBlocksHandedOut(), 0u);
    EXPECT_EQ(pool.GetChunkCount(), 0u);
    // Pass the size that was used for the allocation: it tells a heap block from a pool block.
    pool.ReturnToPool(big, 5000);
    EXPECT_EQ(pool.GetFreeBlockCount(), 0u) << "a heap block must not join the free list";

    // The limit is inclusive: a request of exactly the block size is served by the pool and
    // counted as a block.
    void* exact = pool.AllocateFromPool(464);
    EXPECT_EQ(pool.GetBlocksHandedOut(), 1u);
    pool.ReturnToPool(exact, 464);
    // Returning null is allowed for pool sizes and oversize alike.
    pool.ReturnToPool(nullptr, 464);
    pool.ReturnToPool(nullptr, 5000);
}

TEST(FixedBlockSizeMemoryPool, PoolThatCannotGrowRefusesMoreThanOneChunkOut)
{
    // The false after the chunk size forbids growth, so the pool has three blocks in all.
    FixedBlockSizeMemoryPool pool("fixed", 32, 3, false, false);
    void* blocks[3];
    for (void*& b : blocks) {
        b = pool.AllocateFromPool(32);
    }
    // A refusal must leave the pool usable, which the steps below show by returning one block and
    // taking one again.
    EXPECT_THROW(pool.AllocateFromPool(32), ExceptionOutOfMemory);
    // One byte above the block size is enough to make the request oversize, and so exempt from the
    // limit.
    void* big = pool.AllocateFromPool(33);  // the heap is not limited
    pool.ReturnToPool(big, 33);
    pool.ReturnToPool(blocks[1], 32);
    blocks[1] = pool.AllocateFromPool(32);
    for (void* b : blocks) {
        pool.ReturnToPool(b, 32);
    }
}

TEST(FixedBlockSizeMemoryPool, CombineMovesFreeBlocksAndChunks)
{
    FixedBlockSizeMemoryPool target("target", 496, 4, true, false);
    FixedBlockSizeMemoryPool source("source", 496, 4, true, false);
    // Remembers the addresses, so that it can be shown later that the target hands out these
    // blocks and not fresh ones.
    std::set<void*> sourceBlocks;
    for (int i = 0; i < 4; ++i) {
        sourceBlocks.insert(source.AllocateFromPool(496));
    }
    for (void* b : sourceBlocks) {
        source.ReturnToPool(b, 496);
    }
#ifndef TAVIK_POOLS_USE_HEAP
    // Four blocks at four to a chunk use up exactly one chunk, and all four are free again before
    // the pools are combined.
    ASSERT_EQ(source.GetFreeBlockCount(), 4u);
    ASSERT_EQ(source.GetChunkCount(), 1u);
#endif

    // Chunks have to move together with their blocks; a chunk left behind would still belong to
    // source while target hands out its memory.
    target.CombineOtherMemoryPoolWithThisOne(source);
    EXPECT_EQ(source.GetFreeBlockCount(), 0u);
    EXPECT_EQ(source.GetChunkCount(), 0u);
#ifndef TAVIK_POOLS_USE_HEAP
    EXPECT_EQ(target.GetFreeBlockCount(), 4u);
    EXPECT_EQ(target.GetChunkCount(), 1u);
    std::vector<void*> taken;
    for (int i = 0; i < 4; ++i) {
        taken.push_back(target.AllocateFromPool(496));
        EXPECT_EQ(sourceBlocks.count(taken.back()), 1u) << "the target should hand out the moved blocks";
    }
    // Still one chunk after four allocations, so the moved blocks covered them all.
    EXPECT_EQ(target.GetChunkCount(), 1u);
    for (void* b : taken) {
        target.ReturnToPool(b, 496);
    }
#endif

    // The emptied pool still works, and combining with itself changes nothing.
    void* again = source.AllocateFromPool(496);
    source.ReturnToPool(again, 496);
    const std::size_t freeBefore = target.GetFreeBlockCount();
    // Source and target are the same object here; moving the list naively could lose it or link it
    // to itself.
    target.CombineOtherMemoryPoolWithThisOne(target);
    EXPECT_EQ(target.GetFreeBlockCount(), freeBefore);

    FixedBlockSizeMemoryPool other("other", 480, 4, true, false);
    // Only the block size differs, 480 against 496. Blocks of 480 bytes handed out as 496 would be
    // overrun, so the call must refuse.
    EXPECT_THROW(target.CombineOtherMemoryPoolWithThisOne(other), ExceptionInvalidArgument);
}

#ifndef TAVIK_POOLS_USE_HEAP
TEST(FixedBlockSizeMemoryPool, FreedBlockIsHandedOutAgainBeforeANewChunk)
{
    FixedBlockSizeMemoryPool pool("reuse", 480, 4, true, false);
    void* first = pool.AllocateFromPool(480);
    pool.ReturnToPool(first, 480);
    void* second = pool.AllocateFromPool(480);
    // The block returned last is the next one handed out.
    EXPECT_EQ(second, first);

    std::vector<void*> blocks{second};
    // With second still out, four more make five live blocks, one more than a chunk holds, so a
    // second chunk is needed.
    for (int i = 0; i < 4; ++i) {
        blocks.push_back(pool.AllocateFromPool(480));
    }
    EXPECT_EQ(pool.GetChunkCount(), 2u);
    for (void* b : blocks) {
        pool.ReturnToPool(b, 480);
    }
    // Two chunks of four. The three blocks of the second chunk that were never handed out count as
    // free too.
    EXPECT_EQ(pool.GetFreeBlockCount(), 8u);
}

TEST(FixedBlockSizeMemoryPool, NewPoolReusesTheBlocksOfAnEndedThreadsPool)
{
    std::set<void*> fromThread;
    // The pool lives inside the thread and ends with it, after all eight blocks are back. Joining
    // before the successor is made puts the blocks in the reserve in time and makes fromThread
    // readable without a lock.
    std::thread([&] {
        FixedBlockSizeMemoryPool pool("ended", 528, 8, true, false);
        std::vector<void*> blocks;
        for (int i = 0; i < 8; ++i) {
            blocks.push_back(pool.AllocateFromPool(528));
        }
        for (void* b : blocks) {
            pool.ReturnToPool(b, 528);
            fromThread.insert(b);
        }
    }).join();

    FixedBlockSizeMemoryPool pool("successor", 528, 8, true, false);
    std::vector<void*> blocks;
    for (int i = 0; i < 8; ++i) {
        blocks.push_back(pool.AllocateFromPool(528));
        EXPECT_EQ(fromThread.count(blocks.back()), 1u);
    }
    // Zero chunks means the reserve served all eight requests and the successor allocated nothing
    // of its own.
    EXPECT_EQ(pool.GetChunkCount(), 0u);
    for (void* b : blocks) {
        pool.ReturnToPool(b, 528);
    }
}

// The free lists of several ended pools wait in the reserve side by side; a
// pool taking fewer blocks at a time than a list holds leaves the rest of
// that list for its next refill, and every block is handed out once.
TEST(FixedBlockSizeMemoryPool, EndedPoolsListsAreTakenWholeOrInParts)
{
    constexpr std::size_t kSize = 536;
    std::set<void*> ended;
    {
        // Alive together, so that each makes a chunk of its own.
        std::vector<std::unique_ptr<FixedBlockSizeMemoryPool>> pools;
        std::vector<std::vector<void*>> blocks(3);
        for (int pool = 0; pool < 3; ++pool) {
            pools.push_back(std::make_unique<FixedBlockSizeMemoryPool>("ended", kSize, 8, true, false));
            for (int i = 0; i < 8; ++i) {
                blocks[pool].push_back(pools.back()->AllocateFromPool(kSize));
                // Overwrites the full block, so the pool cannot depend on anything it kept there
                // while the block was free.
                std::memset(blocks[pool].back(), 0x5a, kSize);
                ended.insert(blocks[pool].back());
            }
        }
        for (int pool = 0; pool < 3; ++pool) {
            for (void* b : blocks[pool]) {
                pools[pool]->ReturnToPool(b, kSize);
            }
        }
    }
    // Three pools times eight distinct blocks; fewer would mean two live pools shared an address.
    ASSERT_EQ(ended.size(), 24u);

    // Five to a chunk against lists of eight: refills do not line up with list ends, which forces
    // partial takes.
    FixedBlockSizeMemoryPool successor("successor", kSize, 5, true, false);
    std::set<void*> handedOut;
    for (int i = 0; i < 24; ++i) {
        void* b = successor.AllocateFromPool(kSize);
        EXPECT_EQ(ended.count(b), 1u) << i;
        // insert reports false for an address already in the set, that is, for a block handed out
        // twice.
        EXPECT_TRUE(handedOut.insert(b).second) << i;
        std::memset(b, i, kSize);
    }
    EXPECT_EQ(successor.GetChunkCount(), 0u);
    // The 25th block finds nothing left to reuse, so it must be new and bring the successor its
    // first chunk.
    void* fresh = successor.AllocateFromPool(kSize);  // the reserve is empty now
    EXPECT_EQ(ended.count(fresh), 0u);
    EXPECT_EQ(successor.GetChunkCount(), 1u);
    handedOut.insert(fresh);
    for (void* b : handedOut) {
        successor.ReturnToPool(b, kSize);
    }
}
#endif

// Four threads, each with its own pool, allocate and free; some blocks are
// returned by another thread, and some outlive the thread whose pool made them.
TEST(FixedBlockSizeMemoryPoolThreads, BlocksTravelBetweenThreadsAndOutliveTheirPools)
{
    constexpr std::size_t kSize = 48;
    constexpr int kThreads = 4;
    constexpr int kRounds = 3000;
    Mailbox mailbox;
    std::atomic<int> damaged{0};
    std::atomic<std::size_t> handedOut{0};

    auto work = [&](int index) {
        FixedBlockSizeMemoryPool pool("worker", kSize, 16, true, false);
        std::vector<Parcel> live;
        // A different seed for each thread gives different but repeatable sequences. The
        // arithmetic is unsigned, so it wraps without undefined behaviour.
        std::uint32_t seed = 12345u + static_cast<std::uint32_t>(index);
        for (int round = 0; round < kRounds; ++round) {
            seed = seed * 1664525u + 1013904223u;
            // The tag comes from the top byte, while the remainders of the same number steer the
            // round.
            const auto tag = static_cast<unsigned char>(seed >> 24);
            void* b = pool.AllocateFromPool(kSize);
            std::memset(b, tag, kSize);
            if (seed % 5 == 0) {
                mailbox.Post({b, tag});
            } else {
                live.push_back({b, tag});
            }
            Parcel p{};
            // A fetched block may come from another thread's pool. It joins live and is later
            // returned to this thread's pool, which must accept it.
            if (seed % 7 == 0 && mailbox.Fetch(p)) {
                live.push_back(p);
            }
            if (live.size() > 32 || seed % 3 == 0) {
                while (!live.empty()) {
                    const Parcel q = live.back();
                    live.pop_back();
                    // Checked before the return, because afterwards the bytes belong to the pool
                    // and another thread may already be using the block.
                    damaged += Holds(q.block, kSize, q.tag) ? 0 : 1;
                    pool.ReturnToPool(q.block, kSize);
                    // An even seed gives back a single block and an odd one empties the list, so
                    // both short and long free lists occur.
                    if (seed % 2 == 0) {
                        break;
                    }
                }
            }
        }
        for (const Parcel& q : live) {
            damaged += Holds(q.block, kSize, q.tag) ? 0 : 1;
            pool.ReturnToPool(q.block, kSize);
        }
        // Has to be read before the pool ends with this function. Blocks fetched from the mailbox
        // are not counted here, only those this pool handed out.
        handedOut += pool.GetBlocksHandedOut();
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back(work, i);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    // Four threads times 3000 rounds, one allocation a round: 12000.
    EXPECT_EQ(handedOut.load(), static_cast<std::size_t>(kThreads * kRounds));

    // Every pool that made these blocks is gone now.
    FixedBlockSizeMemoryPool survivor("survivor", kSize, 16, true, false);
    Parcel p{};
    int leftOver = 0;
    while (mailbox.Fetch(p)) {
        damaged += Holds(p.block, kSize, p.tag) ? 0 : 1;
        // Takes in blocks whose pools no longer exist, so chunk memory must live on beyond the
        // pool that made it.
        survivor.ReturnToPool(p.block, kSize);
        ++leftOver;
    }
    // Without leftovers the case of blocks outliving their pools would not have been tried at all.
    EXPECT_GT(leftOver, 0);
    EXPECT_EQ(damaged.load(), 0);
}

TEST(FixedBlockSizeMemoryPoolThreads, OnePoolIsSafeForConcurrentUse)
{
    constexpr std::size_t kSize = 64;
    constexpr int kThreads = 4;
    constexpr int kRounds = 5000;
    FixedBlockSizeMemoryPool pool("shared", kSize, 8, true, false);
    std::atomic<int> damaged{0};

    auto work = [&](int index) {
        // One tag per thread, 0x10 to 0x13: if two threads held the same block, one would find the
        // other's byte in it.
        const auto tag = static_cast<unsigned char>(0x10 + index);
        std::vector<void*> live;
        for (int round = 0; round < kRounds; ++round) {
            void* b = pool.AllocateFromPool(kSize);
            std::memset(b, tag, kSize);
            live.push_back(b);
            // Holding up to six blocks in each of four threads goes beyond a chunk of eight, so
            // the pool also grows under contention.
            if (live.size() == 6) {
                for (void* q : live) {
                    damaged += Holds(q, kSize, tag) ? 0 : 1;
                    pool.ReturnToPool(q, kSize);
                }
                live.clear();
            }
        }
        // 5000 rounds leave two blocks after the last full batch of six; they go back before the
        // shared pool ends.
        for (void* q : live) {
            pool.ReturnToPool(q, kSize);
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back(work, i);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(damaged.load(), 0) << "a block was handed to two threads at once";
    EXPECT_EQ(pool.GetBlocksHandedOut(), static_cast<std::size_t>(kThreads * kRounds));
}

// The making thread works on its own free list without the lock while other
// threads take and return blocks of the same pool, some of them blocks the
// making thread handed over.
TEST(FixedBlockSizeMemoryPoolThreads, MakingThreadAndOthersShareOnePool)
{
    constexpr std::size_t kSize = 592;
    constexpr int kHelpers = 3;
    constexpr int kRounds = 4000;
    FixedBlockSizeMemoryPool pool("owned", kSize, 8, true, false);
    Mailbox toHelpers;
    std::atomic<int> damaged{0};
    std::atomic<bool> ownerDone{false};

    auto helper = [&](int index) {
        const auto tag = static_cast<unsigned char>(0x40 + index);
        std::vector<void*> live;
        int round = 0;
        // A helper that has finished its own rounds keeps fetching until the owner is done, so
        // posted blocks do not pile up unreturned.
        while (round < kRounds || !ownerDone.load()) {
            Parcel p{};
            if (toHelpers.Fetch(p)) {
                damaged += Holds(p.block, kSize, p.tag) ? 0 : 1;
                pool.ReturnToPool(p.block, kSize);
            }
            if (round < kRounds) {
                void* b = pool.AllocateFromPool(kSize);
                std::memset(b, tag, kSize);
                live.push_back(b);
                if (live.size() == 5) {
                    for (void* q : live) {
                        damaged += Holds(q, kSize, tag) ? 0 : 1;
                        pool.ReturnToPool(q, kSize);
                    }
                    live.clear();
                }
                ++round;
            }
        }
        for (void* q : live) {
            pool.ReturnToPool(q, kSize);
        }
        // One last drain is needed because a block may be posted between a failed Fetch and the
        // flag being seen. Once the flag is set nothing more is posted, so an empty mailbox stays
        // empty.
        Parcel p{};
        while (toHelpers.Fetch(p)) {
            damaged += Holds(p.block, kSize, p.tag) ? 0 : 1;
            pool.ReturnToPool(p.block, kSize);
        }
    };
    std::vector<std::thread> helpers;
    for (int i = 0; i < kHelpers; ++i) {
        helpers.emplace_back(helper, i);
    }
    std::vector<Parcel> live;
    // Runs on the thread that made the pool, alongside the helpers; moving this loop to another
    // thread would no longer exercise the owner's path.
    for (int round = 0; round < kRounds; ++round) {
        // The conversion keeps the round modulo 256, so round 256 uses tag 0 again.
        const auto tag = static_cast<unsigned char>(round);
        void* b = pool.AllocateFromPool(kSize);
        std::memset(b, tag, kSize);
        if (round % 3 == 0) {
            toHelpers.Post({b, tag});
        } else {
            live.push_back({b, tag});
        }
        if (live.size() == 4) {
            for (const Parcel& q : live) {
                damaged += Holds(q.block, kSize, q.tag) ? 0 : 1;
                pool.ReturnToPool(q.block, kSize);
            }
            live.clear();
        }
    }
    for (const Parcel& q : live) {
        pool.ReturnToPool(q.block, kSize);
    }
    // Set only after the last Post and before the joins. Helpers wait for it, so joining first
    // would never finish.
    ownerDone = true;
    for (std::thread& t : helpers) {
        t.join();
    }
    EXPECT_EQ(damaged.load(), 0) << "a block was handed out twice at once";
    EXPECT_EQ(pool.GetBlocksHandedOut(), static_cast<std::size_t>((kHelpers + 1) * kRounds));
    // With everything returned, the free blocks must be eight for each chunk; a lower number means
    // a block was lost between the threads.
    EXPECT_EQ(pool.GetFreeBlockCount(), pool.GetChunkCount() * 8);
}

#ifndef TAVIK_POOLS_USE_HEAP
// Blocks another thread returned go out to the making thread again before
// it takes a new chunk.
TEST(FixedBlockSizeMemoryPoolThreads, BlocksReturnedByAnotherThreadAreReusedFirst)
{
    FixedBlockSizeMemoryPool pool("returned", 560, 4, true, false);
    std::set<void*> first;
    for (int i = 0; i < 4; ++i) {
        first.insert(pool.AllocateFromPool(560));
    }
    // Joined at once, so the returns are finished before the free count is read and first is not
    // shared while in use.
    std::thread([&] {
        for (void* b : first) {
            pool.ReturnToPool(b, 560);
        }
    }).join();
    EXPECT_EQ(pool.GetFreeBlockCount(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(first.count(pool.AllocateFromPool(560)), 1u);
    }
    EXPECT_EQ(pool.GetChunkCount(), 1u);
    // Four first hand-outs plus four repeats, all from a single chunk.
    EXPECT_EQ(pool.GetBlocksHandedOut(), 8u);
    for (void* b : first) {
        pool.ReturnToPool(b, 560);
    }
}
#endif

}  // namespace fixedblocksizememorypool_test
