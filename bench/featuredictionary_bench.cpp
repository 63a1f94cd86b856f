// Building a thread's feature dictionary, and looking features up in it.
#include <benchmark/benchmark.h>

#include <thread>

#include "datamodel/attributes/featureid.h"

namespace {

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

}  // namespace

BENCHMARK_MAIN();
