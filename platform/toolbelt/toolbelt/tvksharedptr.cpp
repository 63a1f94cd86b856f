/*
 * Supplies and takes back the control blocks behind TvkSharedPtr. While a thread's cache is open,
 * Dispose pushes released blocks onto that thread's free list, and NewControlBlock pops from it
 * before turning to the pool. The list is thread-local, so it needs no lock. Closing the cache
 * hands the remaining blocks to the given pool.
 */
#include "toolbelt/tvksharedptr.h"

#include <new>
#include <utility>

#include "toolbelt/tvksharedptrblockcache.h"
#include "toolbelt/utilitiesdllperthreadstorage.h"

namespace TvkSharedPtrDetail {

__thread CachedControlBlock* tvkCachedControlBlocks __attribute__((tls_model("initial-exec"))) = nullptr;
__thread bool tvkControlBlockCacheOpen __attribute__((tls_model("initial-exec"))) = false;

namespace {

// Once the pools' reserve has released the chunks (late static
// destruction), no cached block may be touched: they lie in those chunks.
bool SharedPtrBlocksGone()
{
    return TavikPoolDetail::tavikPoolReserveGone.load(std::memory_order_acquire);
}

// Out of line, so that the cached path saves no registers for it.
[[gnu::noinline]] TvkSharedPtrControlBlock* ControlBlockFromPool(void* pointer, void (*destroy)(void*), bool owns)
{
    void* memory =
        UtilitiesDllPerThreadStorage::GetSharedPtrPool().AllocateFromPool(sizeof(TvkSharedPtrControlBlock));
    return ::new (memory) TvkSharedPtrControlBlock{pointer, destroy, 1, owns};
}

[[gnu::noinline]] void ControlBlockToPool(TvkSharedPtrControlBlock* block) noexcept
{
    UtilitiesDllPerThreadStorage::GetSharedPtrPool().ReturnToPool(block, sizeof(TvkSharedPtrControlBlock));
}

}  // namespace

void OpenControlBlockCache() noexcept
{
    tvkControlBlockCacheOpen = kCacheControlBlocks;
}

void CloseControlBlockCache(FixedBlockSizeMemoryPool& pool) noexcept
{
    // Cleared before the list is drained, so a later Dispose on this thread goes to the pool and
    // the list stays empty.
    tvkControlBlockCacheOpen = false;
    CachedControlBlock* block = std::exchange(tvkCachedControlBlocks, nullptr);
    if (SharedPtrBlocksGone()) {
        return;
    }
    while (block != nullptr) {
        // Read before the block is returned, because its memory then belongs to the pool.
        CachedControlBlock* next = block->next;
        pool.ReturnToPool(block, sizeof(TvkSharedPtrControlBlock));
        block = next;
    }
}

TvkSharedPtrControlBlock* NewControlBlock(void* pointer, void (*destroy)(void*), bool owns)
{
    // A closed cache is always empty.
    CachedControlBlock* cached = tvkCachedControlBlocks;
    if (!kCacheControlBlocks || cached == nullptr || SharedPtrBlocksGone()) {
        return ControlBlockFromPool(pointer, destroy, owns);
    }
    tvkCachedControlBlocks = cached->next;
    return ::new (static_cast<void*>(cached)) TvkSharedPtrControlBlock{pointer, destroy, 1, owns};
}

void Dispose(TvkSharedPtrControlBlock* block) noexcept
{
    // The pointee goes first: its destructor may release other shared pointers and re-enter
    // Dispose, so the cache state is read only afterwards.
    if (block->owns) {
        block->destroy(block->pointer);
    }
    if (kCacheControlBlocks && tvkControlBlockCacheOpen && !SharedPtrBlocksGone()) {
        // The link is built in the dead block's own memory. Last in, first out: after releasing A,
        // then B, the next NewControlBlock reuses B.
        tvkCachedControlBlocks = ::new (static_cast<void*>(block)) CachedControlBlock{tvkCachedControlBlocks};
        return;
    }
    ControlBlockToPool(block);
}

}  // namespace TvkSharedPtrDetail
