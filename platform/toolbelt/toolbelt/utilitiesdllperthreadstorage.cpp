#include "toolbelt/utilitiesdllperthreadstorage.h"

#include <new>

#include "toolbelt/tvksharedptr.h"

namespace {

constexpr std::size_t kSharedPtrBlocksPerChunk = 256;

// Trivially destructible, so it can still be read after the storage is gone.
thread_local bool t_storageDestroyed = false;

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
}

UtilitiesDllPerThreadStorage::~UtilitiesDllPerThreadStorage()
{
    t_storageDestroyed = true;
}

UtilitiesDllPerThreadStorage& UtilitiesDllPerThreadStorage::Get()
{
    thread_local UtilitiesDllPerThreadStorage storage;
    return storage;
}

FixedBlockSizeMemoryPool& UtilitiesDllPerThreadStorage::GetSharedPtrPool()
{
    if (t_storageDestroyed) {
        return ProcessSharedPtrPool();
    }
    return Get().m_sharedPtrPool;
}
