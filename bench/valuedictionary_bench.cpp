// Building a thread's value dictionary, and looking values up in it.
#include <benchmark/benchmark.h>

#include <thread>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"

namespace {

const FeatureId kAntiAliasing(DataModelIds::tagFeatureEnum(87));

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

}  // namespace

BENCHMARK_MAIN();
