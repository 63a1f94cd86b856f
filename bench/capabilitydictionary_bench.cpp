// Building a thread's capability dictionary, and looking capabilities up in it.
#include <benchmark/benchmark.h>

#include <thread>

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"

namespace {

using DataModelIds::CAPTYPE_SUPPORTED_VALUES;
using DataModelIds::tagFeatureEnum;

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

}  // namespace

BENCHMARK_MAIN();
