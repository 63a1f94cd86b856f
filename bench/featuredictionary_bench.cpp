// Building a thread's feature dictionary, and looking features up in it.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <thread>

#include "allocationcounter.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"

namespace {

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

// Each iteration starts a thread, whose first use of a feature builds the
// whole dictionary; the thread's exit frees it again.
void BuildInAFreshThread(benchmark::State& state)
{
    for (auto _ : state) {
        std::thread([] { benchmark::DoNotOptimize(FeatureId::DoesFeatureIdExist(DataModelIds::tagFeatureEnum(121))); })
            .join();
    }
}
BENCHMARK(BuildInAFreshThread)->Unit(benchmark::kMillisecond);

// The name index is made by the first look-up by name; this includes it.
void BuildWithNameIndexInAFreshThread(benchmark::State& state)
{
    for (auto _ : state) {
        std::thread([] { benchmark::DoNotOptimize(FeatureId::DoesFeatureIdExist(CXString("adjust-contrast"))); })
            .join();
    }
}
BENCHMARK(BuildWithNameIndexInAFreshThread)->Unit(benchmark::kMillisecond);

void LookUpByNumber(benchmark::State& state)
{
    FeatureId::DoesFeatureIdExist(DataModelIds::tagFeatureEnum(2));
    for (auto _ : state) {
        benchmark::DoNotOptimize(&FeatureId::GetFeatureIdRef(DataModelIds::tagFeatureEnum(193)));
    }
}
BENCHMARK(LookUpByNumber);

void LookUpByKeyword(benchmark::State& state)
{
    const CXString name("input-tray");
    FeatureId::DoesFeatureIdExist(name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FeatureId(name));
    }
}
BENCHMARK(LookUpByKeyword);

void FreshIdFirstEntryRead(benchmark::State& state)
{
    FeatureId::DoesFeatureIdExist(DataModelIds::tagFeatureEnum(2));
    for (auto _ : state) {
        FeatureId id(DataModelIds::tagFeatureEnum(193));
        benchmark::DoNotOptimize(id.GetSyntax());
    }
}
BENCHMARK(FreshIdFirstEntryRead);

void FirstLookUpAllocationsByNumber(benchmark::State& state)
{
    CountFirstLookUpAllocations(state, [] {
        benchmark::DoNotOptimize(FeatureId(DataModelIds::tagFeatureEnum(121)).GetSyntax());
    });
}
BENCHMARK(FirstLookUpAllocationsByNumber)->Unit(benchmark::kMicrosecond);

void FirstLookUpAllocationsByName(benchmark::State& state)
{
    CountFirstLookUpAllocations(state, [] {
        benchmark::DoNotOptimize(FeatureId(CXString("adjust-contrast")).GetFeatureEnum());
    });
}
BENCHMARK(FirstLookUpAllocationsByName)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
