// A pool of equally sized blocks carved from larger chunks, normally one per
// thread and block size.
//
// Blocks may travel: a block from one pool may be returned to any other pool
// of the same block size, on any thread, even after the pool it came from is
// gone. That is safe because chunk memory never belongs to a single pool: it
// is taken from a process-wide reserve, a destroyed pool hands its free blocks
// back to that reserve, and the reserve frees the chunks only at library
// teardown (static destruction).
//
// The thread that makes a growable pool takes and returns its blocks on a
// free list of its own without the lock; any other thread goes through a
// second free list under the lock, which the making thread drains before it
// takes a new chunk.
//
// Requests larger than the block size go to the heap. Builds defining
// TAVIK_POOLS_USE_HEAP send every request to the heap, so the sanitizers still
// see each block's lifetime.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

namespace TavikPoolDetail {

// A free block holds the link to the next free one.
struct FreeBlock {
    FreeBlock* next;
};

// The calling thread's number for the pools, 0 until the thread first asks
// for one; numbers are never reused. Initial-exec: a plain load, inline in
// every module's requests.
extern __thread std::uint64_t tavikPoolThreadNumber __attribute__((tls_model("initial-exec")));
// Set when the process-wide reserve has released the chunks; from then on
// no free list may be touched.
extern std::atomic<bool> tavikPoolReserveGone;

}  // namespace TavikPoolDetail

class FixedBlockSizeMemoryPool {
public:
    // growable: take another chunk whenever the free blocks run out; when false
    //   at most blocksPerChunk blocks are out at once and a further request
    //   throws ExceptionOutOfMemory.
    // zeroFill: every block handed out is zeroed over the requested size.
    // The name is not copied; it must outlive the pool (normally a literal).
    // Throws ExceptionInvalidArgument for a zero block size or chunk length.
    FixedBlockSizeMemoryPool(const char* name, std::size_t blockSize, std::size_t blocksPerChunk, bool growable,
                             bool zeroFill);
    // Hands the free blocks to the process-wide reserve; blocks still out stay valid.
    ~FixedBlockSizeMemoryPool();

    FixedBlockSizeMemoryPool(const FixedBlockSizeMemoryPool&) = delete;
    FixedBlockSizeMemoryPool& operator=(const FixedBlockSizeMemoryPool&) = delete;

    // A block of at least `size` bytes aligned to alignof(std::max_align_t).
    // Throws ExceptionOutOfMemory. The making thread's requests of a
    // growable pool are served inline from its own free list while that
    // holds a block; everything else takes the out-of-line path.
    void* AllocateFromPool(std::size_t size)
    {
        if (size <= m_blockSize && OnOwnFastList()) {
            if (FreeBlock* block = m_ownFreeHead) {
                m_ownFreeHead = block->next;
                // Freed blocks come back in any order, so the next one is
                // seldom in the cache: fetch it now, not when it is asked for.
                if (m_ownFreeHead != nullptr) {
                    __builtin_prefetch(m_ownFreeHead);
                }
                Bump(m_ownFreeCount, -1);
                Bump(m_ownHandedOut, 1);
                if (m_zeroFill) {
                    __builtin_memset(block, 0, size);
                }
                return block;
            }
        }
        return AllocateFromPoolSlow(size);
    }
    // `size` must be the size the block was requested with; null is ignored.
    void ReturnToPool(void* block, std::size_t size)
    {
        if (block != nullptr && size <= m_blockSize && OnOwnFastList()) {
            m_ownFreeHead = ::new (block) FreeBlock{m_ownFreeHead};
            Bump(m_ownFreeCount, 1);
            return;
        }
        ReturnToPoolSlow(block, size);
    }

    // Moves the other pool's free blocks and chunks into this one; the other
    // pool stays usable. Its making thread must not be using it meanwhile. Throws ExceptionInvalidArgument for another block size.
    void CombineOtherMemoryPoolWithThisOne(FixedBlockSizeMemoryPool& other);

    const char* GetName() const { return m_name; }
    std::size_t GetBlockSize() const { return m_blockSize; }

    // Statistics. Blocks handed out counts block-sized requests served so far;
    // oversize requests are those passed to the heap for being too large. Free
    // blocks and chunks stay zero in builds defining TAVIK_POOLS_USE_HEAP.
    std::size_t GetBlocksHandedOut() const;
    std::size_t GetOversizeRequests() const;
    std::size_t GetFreeBlockCount() const;
    std::size_t GetChunkCount() const;

private:
    using FreeBlock = TavikPoolDetail::FreeBlock;

    // No thread has that number: the pool has no own free list.
    static constexpr std::uint64_t kNoFastOwner = ~std::uint64_t{0};

    void* AllocateFromPoolSlow(std::size_t size);
    void ReturnToPoolSlow(void* block, std::size_t size);
    // Fills the empty list `head` from the reserve or a new chunk and counts
    // what it took into `count`; m_mutex held.
    void Refill(FreeBlock*& head, std::size_t& count);
    // The making thread's requests of a growable pool, while the reserve
    // lives. A thread that has no number yet is not the making thread; the
    // out-of-line path gives it one.
    bool OnOwnFastList() const
    {
        return TavikPoolDetail::tavikPoolThreadNumber == m_fastOwner &&
               !TavikPoolDetail::tavikPoolReserveGone.load(std::memory_order_acquire);
    }
    bool OnOwnFreeList() const;
    void* AllocateFromOwnList();
    // A value only the making thread writes, others may read.
    static void Bump(std::atomic<std::size_t>& counter, std::ptrdiff_t by)
    {
        counter.store(counter.load(std::memory_order_relaxed) + static_cast<std::size_t>(by), std::memory_order_relaxed);
    }

    const char* m_name;
    std::size_t m_blockSize;
    std::size_t m_slotSize;  // block size rounded up for alignment and the free-list link
    std::size_t m_blocksPerChunk;
    bool m_growable;
    bool m_zeroFill;

    // The making thread's number (never reused) and its own free list, which
    // no other thread touches. Its counts are written by that thread alone.
    std::uint64_t m_ownerThread;
    // m_ownerThread for a growable pool in a build with pools, else kNoFastOwner.
    std::uint64_t m_fastOwner;
    FreeBlock* m_ownFreeHead = nullptr;
    std::atomic<std::size_t> m_ownFreeCount{0};
    std::atomic<std::size_t> m_ownHandedOut{0};

    // Guards what follows: other threads' requests, and the making thread's
    // when its own list runs dry.
    mutable std::mutex m_mutex;
    FreeBlock* m_freeHead = nullptr;
    std::size_t m_freeCount = 0;
    std::size_t m_chunkCount = 0;
    std::size_t m_handedOut = 0;
    std::size_t m_oversize = 0;
    std::ptrdiff_t m_outstanding = 0;  // handed out minus returned here; limits a pool that cannot grow
};
