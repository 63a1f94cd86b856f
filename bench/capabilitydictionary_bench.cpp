// Building a thread's capability dictionary, and looking capabilities up in it.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <thread>

#include "allocationcounter.h"

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"

namespace {

using DataModelIds::CAPTYPE_SUPPORTED_VALUES;
using DataModelIds::tagFeatureEnum;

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

// Each iteration starts a thread, whose first capability question builds the
// whole dictionary; the thread's exit frees it again.
void BuildInAFreshThread(benchmark::State& state)
{
    for (auto _ : state) {
        std::thread([] {
            benchmark::DoNotOptimize(
                CapabilityId::DoesCapabilityIdExist(FeatureId(tagFeatureEnum(162)), CAPTYPE_SUPPORTED_VALUES));
        }).join();
    }
}
BENCHMARK(BuildInAFreshThread)->Unit(benchmark::kMillisecond);

// The name index is made by the first look-up by keyword; this includes it.
void BuildWithNameIndexInAFreshThread(benchmark::State& state)
{
    for (auto _ : state) {
        std::thread([] { benchmark::DoNotOptimize(CapabilityId::DoesCapabilityIdExist(CXString("media-supported"))); })
            .join();
    }
}
BENCHMARK(BuildWithNameIndexInAFreshThread)->Unit(benchmark::kMillisecond);

// A (feature, type) look-up of the held id.
void LookUpByFeatureAndType(benchmark::State& state)
{
    CapabilityId::GetCapabilityIdRef(tagFeatureEnum(162), CAPTYPE_SUPPORTED_VALUES);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&CapabilityId::GetCapabilityIdRef(tagFeatureEnum(162), CAPTYPE_SUPPORTED_VALUES));
    }
}
BENCHMARK(LookUpByFeatureAndType);

// A new id's first read resolves its entry by (feature, type) ...
void FreshIdFirstEntryRead(benchmark::State& state)
{
    CapabilityId::GetCapabilityIdRef(tagFeatureEnum(162), CAPTYPE_SUPPORTED_VALUES);
    for (auto _ : state) {
        const CapabilityId id(tagFeatureEnum(162), CAPTYPE_SUPPORTED_VALUES);
        benchmark::DoNotOptimize(id.GetSyntax());
    }
}
BENCHMARK(FreshIdFirstEntryRead);

// ... later reads take the cached entry.
void CachedEntryRead(benchmark::State& state)
{
    const CapabilityId id(tagFeatureEnum(162), CAPTYPE_SUPPORTED_VALUES);
    id.GetSyntax();
    for (auto _ : state) {
        benchmark::DoNotOptimize(id.GetSyntax());
    }
}
BENCHMARK(CachedEntryRead);

void LookUpByKeyword(benchmark::State& state)
{
    const CXString keyword("media-supported");
    CapabilityId::DoesCapabilityIdExist(keyword);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CapabilityId(keyword));
    }
}
BENCHMARK(LookUpByKeyword);

void FirstLookUpAllocationsByFeatureAndType(benchmark::State& state)
{
    CountFirstLookUpAllocations(state, [] {
        benchmark::DoNotOptimize(
            CapabilityId::DoesCapabilityIdExist(FeatureId(tagFeatureEnum(162)), CAPTYPE_SUPPORTED_VALUES));
    });
}
BENCHMARK(FirstLookUpAllocationsByFeatureAndType)->Unit(benchmark::kMicrosecond);

void FirstLookUpAllocationsByKeyword(benchmark::State& state)
{
    CountFirstLookUpAllocations(state, [] {
        benchmark::DoNotOptimize(CapabilityId::DoesCapabilityIdExist(CXString("media-supported")));
    });
}
BENCHMARK(FirstLookUpAllocationsByKeyword)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
