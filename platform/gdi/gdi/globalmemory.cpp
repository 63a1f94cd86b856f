/*
 * Keeps a process-wide table from handles to heap blocks. Allocation enters a block under a fresh
 * number, and every later call looks the handle up first, so a stale or made-up handle is refused
 * rather than dereferenced. One mutex guards the table, the lock counts and the handle counter; it
 * does not guard the bytes a caller reaches through a locked address.
 */
#include "gdi/globalmemory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

struct GlobalBlock {
    void* memory = nullptr;
    std::size_t size = 0;
    int locks = 0;
};

struct GlobalBlocks {
    std::mutex mutex;
    std::unordered_map<HGLOBAL, GlobalBlock> blocks;
    std::uintptr_t next = 0x10000;
};

GlobalBlocks& TheGlobalBlocks()
{
    // Allocated once and never deleted, so calls made while static objects are being destroyed
    // still find a live mutex and table.
    static GlobalBlocks* const blocks = new GlobalBlocks;
    return *blocks;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes)
{
    if (bytes == 0) {
        return nullptr;
    }
    // GMEM_ZEROINIT is the only flag that changes anything here.
    void* memory = (flags & GMEM_ZEROINIT) != 0 ? std::calloc(1, bytes) : std::malloc(bytes);
    if (memory == nullptr) {
        return nullptr;
    }
    GlobalBlocks& registry = TheGlobalBlocks();
    std::lock_guard lock(registry.mutex);
    // Handles are numbers of their own, never reused, so a freed handle
    // stays invalid.
    registry.next += 16;
    // The counter moves before use: the first handle is 0x10010, the second 0x10020.
    HGLOBAL handle = reinterpret_cast<HGLOBAL>(registry.next);
    registry.blocks[handle] = GlobalBlock{memory, bytes, 0};
    return handle;
}

void* GlobalLock(HGLOBAL block)
{
    GlobalBlocks& registry = TheGlobalBlocks();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.blocks.find(block);
    if (found == registry.blocks.end()) {
        return nullptr;
    }
    ++found->second.locks;
    return found->second.memory;
}

BOOL GlobalUnlock(HGLOBAL block)
{
    GlobalBlocks& registry = TheGlobalBlocks();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.blocks.find(block);
    if (found == registry.blocks.end() || found->second.locks == 0) {
        return FALSE;
    }
    // With two locks the first call gives TRUE and the second FALSE. FALSE also answers an unknown
    // or unlocked handle.
    return --found->second.locks > 0 ? TRUE : FALSE;
}

// Lock counts are not consulted: addresses from GlobalLock dangle afterwards. The entry goes
// before the memory does, so a second free finds nothing and returns the handle.
HGLOBAL GlobalFree(HGLOBAL block)
{
    GlobalBlocks& registry = TheGlobalBlocks();
    void* memory = nullptr;
    {
        std::lock_guard lock(registry.mutex);
        const auto found = registry.blocks.find(block);
        if (found == registry.blocks.end()) {
            return block;
        }
        memory = found->second.memory;
        registry.blocks.erase(found);
    }
    std::free(memory);
    return nullptr;
}

std::size_t GlobalSize(HGLOBAL block)
{
    GlobalBlocks& registry = TheGlobalBlocks();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.blocks.find(block);
    return found == registry.blocks.end() ? 0 : found->second.size;
}
