#include "toolbelt/utilitiesdllperthreadstorage.h"

#include <new>

#include "toolbelt/tvksharedptr.h"
#include "toolbelt/tvksharedptrblockcache.h"

namespace {

constexpr std::size_t kSharedPtrBlocksPerChunk = 256;

// Trivially destructible, so they can still be read after the storage is
// gone. The pointer is the storage while it lives: asking through it is a
// plain load (initial-exec), where the storage's own accessor costs a look-up
// and a guard on every shared pointer made or dropped.
thread_local bool t_storageDestroyed __attribute__((tls_model("initial-exec"))) = false;
thread_local UtilitiesDllPerThreadStorage* t_liveStorage __attribute__((tls_model("initial-exec"))) = nullptr;

FixedBlockSizeMemoryPool& ProcessSharedPtrPool()
{
    // Built in static storage and never destroyed: late static destructors may
    // release shared pointers after every other object is gone. It holds no
    // memory of its own; its blocks belong to the pools' process-wide reserve.
    alignas(FixedBlockSizeMemoryPool) static unsigned char storage[sizeof(FixedBlockSizeMemoryPool)];
    static FixedBlockSizeMemoryPool* pool = ::new (storage) FixedBlockSizeMemoryPool(
        "TvkSharedPtr (process)", sizeof(TvkSharedPtrControlBlock), kSharedPtrBlocksPerChunk, true, false);
    return *pool;
}

}  // namespace

UtilitiesDllPerThreadStorage::UtilitiesDllPerThreadStorage()
    : m_sharedPtrPool("TvkSharedPtr", sizeof(TvkSharedPtrControlBlock), kSharedPtrBlocksPerChunk, true, false)
{
    t_liveStorage = this;
    TvkSharedPtrDetail::OpenControlBlockCache();
}

UtilitiesDllPerThreadStorage::~UtilitiesDllPerThreadStorage()
{
    // The pool, still whole here, takes the thread's cached control blocks.
    TvkSharedPtrDetail::CloseControlBlockCache(m_sharedPtrPool);
    t_liveStorage = nullptr;
    t_storageDestroyed = true;
}

UtilitiesDllPerThreadStorage& UtilitiesDllPerThreadStorage::Get()
{
    if (UtilitiesDllPerThreadStorage* live = t_liveStorage) {
        return *live;
    }
    thread_local UtilitiesDllPerThreadStorage storage;
    return storage;
}

FixedBlockSizeMemoryPool& UtilitiesDllPerThreadStorage::GetSharedPtrPool()
{
    if (UtilitiesDllPerThreadStorage* live = t_liveStorage) {
        return live->m_sharedPtrPool;
    }
    if (t_storageDestroyed) {
        return ProcessSharedPtrPool();
    }
    return Get().m_sharedPtrPool;
}
