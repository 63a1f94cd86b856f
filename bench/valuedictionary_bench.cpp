// Building a thread's value dictionary, and looking values up in it.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <thread>

#include "allocationcounter.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/attributes/valueid.h"

namespace {

const FeatureId kAntiAliasing(DataModelIds::tagFeatureEnum(87));

// The heap allocations of a thread's first look-ups, its storage block
// already made (its pools are not the dictionary's): the dictionary object
// and its indexes, not one or more per built-in entry.
template <class LookUp>
void CountFirstLookUpAllocations(benchmark::State& state, LookUp lookUp)
{
    std::size_t allocations = 0;
    for (auto _ : state) {
        std::thread([&] {
            CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
            const std::size_t before = AllocationCount();
            lookUp();
            allocations += AllocationCount() - before;
        }).join();
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// Each iteration starts a thread, whose first use of a value builds the whole
// dictionary keyed by enumerator; the thread's exit frees it again.
void BuildInAFreshThread(benchmark::State& state)
{
    for (auto _ : state) {
        std::thread([] { benchmark::DoNotOptimize(ValueId::DoesValueIdExist(DataModelIds::tagValueEnum(7070))); })
            .join();
    }
}
BENCHMARK(BuildInAFreshThread)->Unit(benchmark::kMillisecond);

// The name index is made by the first look-up by name; this includes it.
void BuildWithNameIndexInAFreshThread(benchmark::State& state)
{
    for (auto _ : state) {
        std::thread([] { benchmark::DoNotOptimize(ValueId::DoesValueIdExist(kAntiAliasing, CXString("none"))); })
            .join();
    }
}
BENCHMARK(BuildWithNameIndexInAFreshThread)->Unit(benchmark::kMillisecond);

void LookUpByFeatureAndKeyword(benchmark::State& state)
{
    const CXString keyword("high-res-black");
    ValueId::DoesValueIdExist(kAntiAliasing, keyword);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ValueId(kAntiAliasing, keyword).GetValueEnum());
    }
}
BENCHMARK(LookUpByFeatureAndKeyword);

void LookUpByEnumerator(benchmark::State& state)
{
    const ValueId value(DataModelIds::tagValueEnum(5592));
    ValueId::DoesValueIdExist(value.GetValueEnum());
    for (auto _ : state) {
        benchmark::DoNotOptimize(&value.GetValueName());
    }
}
BENCHMARK(LookUpByEnumerator);

void FirstLookUpAllocationsByNumber(benchmark::State& state)
{
    CountFirstLookUpAllocations(state, [] {
        benchmark::DoNotOptimize(ValueId::DoesValueIdExist(DataModelIds::tagValueEnum(7070)));
    });
}
BENCHMARK(FirstLookUpAllocationsByNumber)->Unit(benchmark::kMicrosecond);

void FirstLookUpAllocationsByName(benchmark::State& state)
{
    CountFirstLookUpAllocations(state, [] {
        benchmark::DoNotOptimize(ValueId(kAntiAliasing, CXString("none")).GetValueEnum());
    });
}
BENCHMARK(FirstLookUpAllocationsByName)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
