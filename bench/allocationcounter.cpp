// The program's operator new and delete, over malloc, with a count. Kept in
// a file of its own so that no caller sees them inlined.
#include "allocationcounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// GCC sees free() of a block that came from operator new and warns, not
// knowing that this file is that operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<std::size_t> g_allocationCount{0};

}  // namespace

std::size_t AllocationCount()
{
    return g_allocationCount.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size)
{
    g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}
