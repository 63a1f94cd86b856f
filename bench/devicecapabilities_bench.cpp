// DC_PAPERS and DC_PAPERNAMES answered from the cached paper answer: with
// the answer in memory, and right after the answer was read again from the
// printer's data (the reload throttle expired on the injected clock), next
// to memcpy of the bytes each copies out. The answers are those of the
// device-like printer (eight papers), built once from its data model.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "devcapsprinter.h"
#include "toolbelt/occurrenceinterval.h"
#include "win/devicecapabilities.h"

namespace {

using devcapsbench::Bench;
using devcapsbench::BenchPrinter;
using devcapsbench::ElementBytes;

void BM_PapersFromMemory(benchmark::State& state)
{
    const WORD index = static_cast<WORD>(state.range(0));
    BenchPrinter& bench = Bench();
    MSDeviceCapabilities caps;
    std::vector<std::uint8_t> out(bench.papers * ElementBytes(index));
    std::uint32_t result = 0;
    for (auto _ : state) {
        caps.GetCachedDeviceCapabilities(nullptr, bench.handle, nullptr, index, out.data(), nullptr, nullptr,
                                         bench.papers, &result);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_PapersFromMemory)->Arg(DC_PAPERS)->Arg(DC_PAPERNAMES);

void BM_PapersAfterReread(benchmark::State& state)
{
    const WORD index = static_cast<WORD>(state.range(0));
    BenchPrinter& bench = Bench();
    std::uint64_t now = 0;
    TavikUtilities::SetOccurrenceClock([&now] { return now; });
    MSDeviceCapabilities caps;
    std::vector<std::uint8_t> out(bench.papers * ElementBytes(index));
    std::uint32_t result = 0;
    for (auto _ : state) {
        now += 4000;  // past the 3-second throttle: the answer is read again
        caps.LoadCapabilityCache(DC_PAPERS, 0, 0);
        caps.GetCachedDeviceCapabilities(nullptr, bench.handle, nullptr, index, out.data(), nullptr, nullptr,
                                         bench.papers, &result);
        benchmark::DoNotOptimize(out.data());
    }
    TavikUtilities::SetOccurrenceClock(TavikUtilities::OccurrenceClock());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_PapersAfterReread)->Arg(DC_PAPERS)->Arg(DC_PAPERNAMES);

void BM_MemcpyFloor(benchmark::State& state)
{
    const WORD index = static_cast<WORD>(state.range(0));
    const std::vector<std::uint8_t> in(Bench().papers * ElementBytes(index), 0x5A);
    std::vector<std::uint8_t> out(in.size());
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_MemcpyFloor)->Arg(DC_PAPERS)->Arg(DC_PAPERNAMES);

}  // namespace

BENCHMARK_MAIN();
