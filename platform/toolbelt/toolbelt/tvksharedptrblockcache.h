// The calling thread's cache of free TvkSharedPtr control blocks, for the
// shared-pointer code and the per-thread storage alone. Making or dropping a
// shared pointer takes or leaves a block here with a couple of thread-local
// loads, where the thread's pool would also tell its making thread apart and
// keep its counts on every block.
//
// The cache is open only while the thread's per-thread storage lives: the
// storage opens it when made and, when destroyed, hands the cached blocks to
// its shared-pointer pool, whose own destruction gives them to the pools'
// process-wide reserve. A block thus never stays behind on an ended thread,
// and a block released on another thread, or after the storage is gone, goes
// to that thread's cache or to the pools as before. Builds whose pools use
// the heap never cache: every block goes straight to the allocator.
#pragma once

#include "toolbelt/fixedblocksizememorypool.h"

namespace TvkSharedPtrDetail {

struct CachedControlBlock {
    CachedControlBlock* next;
};

#ifdef TAVIK_POOLS_USE_HEAP
inline constexpr bool kCacheControlBlocks = false;
#else
inline constexpr bool kCacheControlBlocks = true;
#endif

// Initial-exec: plain loads, as the pools' own thread number.
extern __thread CachedControlBlock* tvkCachedControlBlocks __attribute__((tls_model("initial-exec")));
extern __thread bool tvkControlBlockCacheOpen __attribute__((tls_model("initial-exec")));

void OpenControlBlockCache() noexcept;
// Closes the cache and returns its blocks to `pool`, the thread's own.
void CloseControlBlockCache(FixedBlockSizeMemoryPool& pool) noexcept;

}  // namespace TvkSharedPtrDetail
