#include "toolbelt/fixedblocksizememorypool.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <vector>

#include "toolbelt/throwexception.h"

namespace TavikPoolDetail {

__thread std::uint64_t tavikPoolThreadNumber __attribute__((tls_model("initial-exec"))) = 0;
std::atomic<bool> tavikPoolReserveGone{false};

}  // namespace TavikPoolDetail

namespace {

using TavikPoolDetail::FreeBlock;

const char* const kFixedBlockSizeMemoryPoolSource = "toolbelt/fixedblocksizememorypool";
constexpr std::size_t kAlignment = alignof(std::max_align_t);
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= kAlignment, "heap blocks must be as aligned as pool blocks");

#ifdef TAVIK_POOLS_USE_HEAP
constexpr bool kUseHeap = true;
#else
constexpr bool kUseHeap = false;
#endif

bool ReserveGone()
{
    return TavikPoolDetail::tavikPoolReserveGone.load(std::memory_order_acquire);
}

// A list of free blocks on a shelf of the reserve; its first block also
// links the shelf's next list. Every slot holds two pointers: a slot is the
// block size rounded up to kAlignment, at least one link.
struct ShelvedChain {
    FreeBlock block;
    ShelvedChain* nextChain;
};
static_assert(sizeof(ShelvedChain) <= kAlignment, "every slot must hold a shelved chain's head");

// Owns every chunk of every pool in the process until static destruction, and
// keeps the free blocks of destroyed pools, by slot size, for new pools.
class BlockReserve {
public:
    BlockReserve() = default;
    BlockReserve(const BlockReserve&) = delete;
    BlockReserve& operator=(const BlockReserve&) = delete;

    ~BlockReserve()
    {
        std::lock_guard lock(m_mutex);
        TavikPoolDetail::tavikPoolReserveGone.store(true, std::memory_order_release);
        for (void* chunk : m_chunks) {
            ::operator delete(chunk, std::align_val_t{kAlignment});
        }
    }

    // Made when a pool is made, so that handing blocks back never allocates.
    void AddShelf(std::size_t slotSize)
    {
        std::lock_guard lock(m_mutex);
        m_shelves.try_emplace(slotSize, nullptr);
    }

    // Moves up to `wanted` free blocks onto the empty list `head`; returns how many.
    std::size_t Take(std::size_t slotSize, std::size_t wanted, FreeBlock*& head)
    {
        std::lock_guard lock(m_mutex);
        ShelvedChain*& shelf = m_shelves.at(slotSize);
        if (shelf == nullptr) {
            return 0;
        }
        ShelvedChain* const rest = shelf->nextChain;
        FreeBlock* const first = &shelf->block;
        FreeBlock* last = first;
        std::size_t taken = 1;
        while (taken < wanted && last->next != nullptr) {
            last = last->next;
            ++taken;
        }
        // What is left of the chain stays on the shelf as a chain of its own.
        if (FreeBlock* const remainder = last->next) {
            FreeBlock* const after = remainder->next;
            shelf = ::new (static_cast<void*>(remainder)) ShelvedChain{FreeBlock{after}, rest};
        } else {
            shelf = rest;
        }
        last->next = nullptr;
        head = first;
        return taken;
    }

    // Shelves a destroyed pool's whole free list at once: its blocks are
    // never walked, which for a large pool would touch every one of them.
    void Give(std::size_t slotSize, FreeBlock* head)
    {
        std::lock_guard lock(m_mutex);
        ShelvedChain*& shelf = m_shelves.at(slotSize);
        FreeBlock* const after = head->next;
        shelf = ::new (static_cast<void*>(head)) ShelvedChain{FreeBlock{after}, shelf};
    }

    // Throws std::bad_alloc.
    void* NewChunk(std::size_t bytes)
    {
        void* chunk = ::operator new(bytes, std::align_val_t{kAlignment});
        try {
            std::lock_guard lock(m_mutex);
            m_chunks.push_back(chunk);
        } catch (...) {
            ::operator delete(chunk, std::align_val_t{kAlignment});
            throw;
        }
        return chunk;
    }

private:
    std::mutex m_mutex;
    std::map<std::size_t, ShelvedChain*> m_shelves;
    std::vector<void*> m_chunks;
};

// Built before any other static object of this library (and so before those
// of every module using it), hence destroyed after all of them: a static
// object still holding a block at exit never sees its chunk freed under it.
BlockReserve g_reserve __attribute__((init_priority(101)));

// Null once the reserve is destroyed.
BlockReserve* TheReserve()
{
    return ReserveGone() ? nullptr : &g_reserve;
}

void* HeapAllocate(std::size_t size)
{
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        ThrowTavikException<ExceptionOutOfMemory>(kFixedBlockSizeMemoryPoolSource, __LINE__,
                                                  "FixedBlockSizeMemoryPool::AllocateFromPool",
                                                  "no memory for %I64u bytes", std::uint64_t{size});
    }
}

// Threads are told apart by a number each takes when it first asks, never
// reused, unlike a thread id: a later thread never mistakes itself for a
// pool's ended making thread.
std::atomic<std::uint64_t> g_nextPoolThreadNumber{1};

std::uint64_t PoolThreadNumber()
{
    std::uint64_t& number = TavikPoolDetail::tavikPoolThreadNumber;
    if (number == 0) {
        number = g_nextPoolThreadNumber.fetch_add(1, std::memory_order_relaxed);
    }
    return number;
}

FreeBlock* TailOf(FreeBlock* head)
{
    while (head->next != nullptr) {
        head = head->next;
    }
    return head;
}

}  // namespace

FixedBlockSizeMemoryPool::FixedBlockSizeMemoryPool(const char* name, std::size_t blockSize,
                                                   std::size_t blocksPerChunk, bool growable, bool zeroFill)
    : m_name(name != nullptr ? name : ""),
      m_blockSize(blockSize),
      m_slotSize(0),
      m_blocksPerChunk(blocksPerChunk),
      m_growable(growable),
      m_zeroFill(zeroFill),
      m_ownerThread(PoolThreadNumber()),
      m_fastOwner(!kUseHeap && growable ? m_ownerThread : kNoFastOwner)
{
    const std::size_t least = blockSize > sizeof(FreeBlock) ? blockSize : sizeof(FreeBlock);
    if (blockSize == 0 || blocksPerChunk == 0 || least > SIZE_MAX - kAlignment ||
        blocksPerChunk > SIZE_MAX / ((least + kAlignment - 1) / kAlignment * kAlignment)) {
        ThrowTavikException<ExceptionInvalidArgument>(kFixedBlockSizeMemoryPoolSource, __LINE__,
                                                      "FixedBlockSizeMemoryPool::FixedBlockSizeMemoryPool",
                                                      "pool %s: block size %I64u, %I64u blocks per chunk", m_name,
                                                      std::uint64_t{blockSize}, std::uint64_t{blocksPerChunk});
    }
    m_slotSize = (least + kAlignment - 1) / kAlignment * kAlignment;
    if constexpr (!kUseHeap) {
        try {
            if (BlockReserve* reserve = TheReserve()) {
                reserve->AddShelf(m_slotSize);
            }
        } catch (const std::bad_alloc&) {
            ThrowTavikException<ExceptionOutOfMemory>(kFixedBlockSizeMemoryPoolSource, __LINE__,
                                                      "FixedBlockSizeMemoryPool::FixedBlockSizeMemoryPool");
        }
    }
}

FixedBlockSizeMemoryPool::~FixedBlockSizeMemoryPool()
{
    for (FreeBlock* head : {m_ownFreeHead, m_freeHead}) {
        if (head != nullptr && !ReserveGone()) {
            TheReserve()->Give(m_slotSize, head);
        }
    }
}

bool FixedBlockSizeMemoryPool::OnOwnFreeList() const
{
    // A pool that cannot grow counts every block out under the lock.
    return !kUseHeap && m_growable && PoolThreadNumber() == m_ownerThread && !ReserveGone();
}

void* FixedBlockSizeMemoryPool::AllocateFromOwnList()
{
    if (m_ownFreeHead == nullptr) {
        try {
            std::lock_guard lock(m_mutex);
            // What other threads returned goes out before a new chunk.
            if (m_freeHead != nullptr) {
                m_ownFreeHead = m_freeHead;
                Bump(m_ownFreeCount, static_cast<std::ptrdiff_t>(m_freeCount));
                m_freeHead = nullptr;
                m_freeCount = 0;
            } else {
                std::size_t taken = 0;
                Refill(m_ownFreeHead, taken);
                Bump(m_ownFreeCount, static_cast<std::ptrdiff_t>(taken));
            }
        } catch (const std::bad_alloc&) {
            ThrowTavikException<ExceptionOutOfMemory>(kFixedBlockSizeMemoryPoolSource, __LINE__,
                                                      "FixedBlockSizeMemoryPool::AllocateFromPool",
                                                      "pool %s: no memory for a chunk", m_name);
        }
    }
    FreeBlock* block = m_ownFreeHead;
    m_ownFreeHead = block->next;
    // Freed blocks come back in any order, so the next one is seldom in the
    // cache: fetch it now, not when it is asked for.
    if (m_ownFreeHead != nullptr) {
        __builtin_prefetch(m_ownFreeHead);
    }
    Bump(m_ownFreeCount, -1);
    Bump(m_ownHandedOut, 1);
    return block;
}

void* FixedBlockSizeMemoryPool::AllocateFromPoolSlow(std::size_t size)
{
    const bool oversize = size > m_blockSize;
    if (!oversize && OnOwnFreeList()) {
        void* block = AllocateFromOwnList();
        if (m_zeroFill) {
            std::memset(block, 0, size);
        }
        return block;
    }
    // Once the reserve is gone (late static destruction) blocks come from the heap.
    void* block = oversize || kUseHeap || ReserveGone() ? HeapAllocate(size) : nullptr;
    bool full = false;
    try {
        std::lock_guard lock(m_mutex);
        if (oversize) {
            ++m_oversize;
        } else if (!m_growable && m_outstanding >= static_cast<std::ptrdiff_t>(m_blocksPerChunk)) {
            full = true;
        } else {
            if (block == nullptr) {
                if (m_freeHead == nullptr) {
                    Refill(m_freeHead, m_freeCount);
                }
                block = m_freeHead;
                m_freeHead = m_freeHead->next;
                --m_freeCount;
                // Freed blocks come back in any order, so the next one is
                // seldom in the cache: fetch it now, not when it is asked for.
                if (m_freeHead != nullptr) {
                    __builtin_prefetch(m_freeHead);
                }
            }
            ++m_handedOut;
            ++m_outstanding;
        }
    } catch (const std::bad_alloc&) {
        ThrowTavikException<ExceptionOutOfMemory>(kFixedBlockSizeMemoryPoolSource, __LINE__,
                                                  "FixedBlockSizeMemoryPool::AllocateFromPool",
                                                  "pool %s: no memory for a chunk", m_name);
    }
    if (full) {
        if (block != nullptr) {
            ::operator delete(block, size);
        }
        ThrowTavikException<ExceptionOutOfMemory>(
            kFixedBlockSizeMemoryPoolSource, __LINE__, "FixedBlockSizeMemoryPool::AllocateFromPool",
            "pool %s cannot grow beyond %I64u blocks", m_name, std::uint64_t{m_blocksPerChunk});
    }
    if (m_zeroFill) {
        std::memset(block, 0, size);
    }
    return block;
}

void FixedBlockSizeMemoryPool::ReturnToPoolSlow(void* block, std::size_t size)
{
    if (block == nullptr) {
        return;
    }
    if (size > m_blockSize) {
        ::operator delete(block, size);
        return;
    }
    // Heap builds never use the making thread's own list.
    if (OnOwnFreeList()) {
        m_ownFreeHead = ::new (block) FreeBlock{m_ownFreeHead};
        Bump(m_ownFreeCount, 1);
        return;
    }
    if constexpr (kUseHeap) {
        ::operator delete(block, size);
    }
    std::lock_guard lock(m_mutex);
    --m_outstanding;
    // After teardown the block's chunk is already released (or, if it came
    // from the heap then, it is left to process exit).
    if (kUseHeap || ReserveGone()) {
        return;
    }
    m_freeHead = ::new (block) FreeBlock{m_freeHead};
    ++m_freeCount;
}

void FixedBlockSizeMemoryPool::CombineOtherMemoryPoolWithThisOne(FixedBlockSizeMemoryPool& other)
{
    if (&other == this) {
        return;
    }
    if (other.m_blockSize != m_blockSize) {
        ThrowTavikException<ExceptionInvalidArgument>(
            kFixedBlockSizeMemoryPoolSource, __LINE__, "FixedBlockSizeMemoryPool::CombineOtherMemoryPoolWithThisOne",
            "pool %s has block size %I64u, pool %s %I64u", other.m_name, std::uint64_t{other.m_blockSize}, m_name,
            std::uint64_t{m_blockSize});
    }
    std::scoped_lock lock(m_mutex, other.m_mutex);
    // Both of the other pool's lists join this one's shared list, which its
    // making thread drains in turn.
    if (!ReserveGone()) {
        for (FreeBlock* head : {other.m_ownFreeHead, other.m_freeHead}) {
            if (head != nullptr) {
                TailOf(head)->next = m_freeHead;
                m_freeHead = head;
            }
        }
        m_freeCount += other.m_freeCount + other.m_ownFreeCount.load(std::memory_order_relaxed);
    }
    m_chunkCount += other.m_chunkCount;
    other.m_ownFreeHead = nullptr;
    other.m_ownFreeCount.store(0, std::memory_order_relaxed);
    other.m_freeHead = nullptr;
    other.m_freeCount = 0;
    other.m_chunkCount = 0;
}

void FixedBlockSizeMemoryPool::Refill(FreeBlock*& list, std::size_t& count)
{
    BlockReserve* reserve = TheReserve();
    FreeBlock* head = nullptr;
    std::size_t taken = reserve->Take(m_slotSize, m_blocksPerChunk, head);
    if (taken == 0) {
        auto* chunk = static_cast<std::byte*>(reserve->NewChunk(m_slotSize * m_blocksPerChunk));
        // Linked from the end so that blocks go out in address order.
        for (std::size_t i = m_blocksPerChunk; i-- > 0;) {
            head = ::new (chunk + i * m_slotSize) FreeBlock{head};
        }
        taken = m_blocksPerChunk;
        ++m_chunkCount;
    }
    list = head;
    count += taken;
}

std::size_t FixedBlockSizeMemoryPool::GetBlocksHandedOut() const
{
    std::lock_guard lock(m_mutex);
    return m_handedOut + m_ownHandedOut.load(std::memory_order_relaxed);
}

std::size_t FixedBlockSizeMemoryPool::GetOversizeRequests() const
{
    std::lock_guard lock(m_mutex);
    return m_oversize;
}

std::size_t FixedBlockSizeMemoryPool::GetFreeBlockCount() const
{
    std::lock_guard lock(m_mutex);
    return m_freeCount + m_ownFreeCount.load(std::memory_order_relaxed);
}

std::size_t FixedBlockSizeMemoryPool::GetChunkCount() const
{
    std::lock_guard lock(m_mutex);
    return m_chunkCount;
}
