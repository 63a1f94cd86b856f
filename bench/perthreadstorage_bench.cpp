// The per-thread storage's fast path and its pools against the general heap.
#include <benchmark/benchmark.h>

#include <vector>

#include "datamodel/datamodeldll/coredllperthreadstorage.h"

namespace {

void BlockFastPath(benchmark::State& state)
{
    // Each benchmark thread runs this function itself, so this call makes that thread's block
    // before its timing starts; the loop then measures only finding it.
    CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
    for (auto _ : state) {
        benchmark::DoNotOptimize(&CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker());
    }
}
BENCHMARK(BlockFastPath)->Threads(1)->Threads(4);

// Allocates a batch and frees it again, as the settings tree does with ids.
void PoolAllocateFree(benchmark::State& state)
{
    const auto batch = static_cast<std::size_t>(state.range(0));
    // Sized before the loop, so the vector's own heap allocation is not timed.
    std::vector<void*> blocks(batch);
    for (auto _ : state) {
        for (std::size_t i = 0; i < batch; ++i) {
            blocks[i] = CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_FEATUREID, 24);
        }
        for (std::size_t i = 0; i < batch; ++i) {
            CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_FEATUREID, blocks[i], 24);
        }
    }
    // One item is an allocation with its return: at a batch of 400, one iteration counts 400
    // items, which keeps the rates of the two batch sizes comparable.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
}
BENCHMARK(PoolAllocateFree)->Arg(1)->Arg(400)->Threads(1)->Threads(4);

// Same block size, batches and order of freeing as the pool case, so the two rates differ only by
// the allocator. The whole batch is live before the first block is freed, oldest first.
void HeapNewDelete(benchmark::State& state)
{
    const auto batch = static_cast<std::size_t>(state.range(0));
    std::vector<void*> blocks(batch);
    for (auto _ : state) {
        for (std::size_t i = 0; i < batch; ++i) {
            blocks[i] = ::operator new(24);
        }
        for (std::size_t i = 0; i < batch; ++i) {
            ::operator delete(blocks[i], 24);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
}
BENCHMARK(HeapNewDelete)->Arg(1)->Arg(400)->Threads(1)->Threads(4);

}  // namespace

BENCHMARK_MAIN();
