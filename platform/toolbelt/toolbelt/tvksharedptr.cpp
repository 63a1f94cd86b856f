#include "toolbelt/tvksharedptr.h"

#include <new>

#include "toolbelt/utilitiesdllperthreadstorage.h"

namespace TvkSharedPtrDetail {

TvkSharedPtrControlBlock* NewControlBlock(void* pointer, void (*destroy)(void*), bool owns)
{
    void* memory = UtilitiesDllPerThreadStorage::GetSharedPtrPool().AllocateFromPool(sizeof(TvkSharedPtrControlBlock));
    return ::new (memory) TvkSharedPtrControlBlock{pointer, destroy, 1, owns};
}

void Dispose(TvkSharedPtrControlBlock* block) noexcept
{
    if (block->owns) {
        block->destroy(block->pointer);
    }
    UtilitiesDllPerThreadStorage::GetSharedPtrPool().ReturnToPool(block, sizeof(TvkSharedPtrControlBlock));
}

}  // namespace TvkSharedPtrDetail
