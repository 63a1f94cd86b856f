// Attaching a DEVMODE and decoding its private block (the entry walk) and
// the document-properties list of entry 1, cold (no process caches: the
// default-constructed XDevmode) and with warm process caches (the form built
// on a DEVMODE, after a first decode filled them), next to zlib's crc32 over
// the 5896 bytes every attach checks, which is the floor. The counter
// "x_floor" is each case's time per iteration over the floor's, measured in
// the same run.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "complugins/xdevmode.h"
#include "tavik/devmodebuilder.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/persistentattributes.h"

namespace {

// A job's persisted settings: 120 integer settings, about 2.7 KB of state.
std::vector<std::uint8_t> PersistedSettings()
{
    AttributeBytesIndexedList list;
    for (std::int32_t feature = 100; feature < 220; ++feature) {
        list.SetAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                                              std::make_unique<AttributeBytesIntegerValue>(feature * 7, true)));
    }
    AttributeBytesRawList raw;
    raw.ImportFromIndexedList(list);
    AttributeBytesNameSpaces spaces;
    spaces.SetNameSpaceAttributes(PersistentAttributes::GetDataModelDocPropNameSpaceId(), raw);
    const ByteBuffer state = PersistentAttributes(spaces).GetPersistentAttributesState();
    return std::vector<std::uint8_t>(state.GetData(), state.GetData() + state.GetSize());
}

std::vector<std::uint8_t>& Devmode()
{
    static std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder()
                                                 .Entry(1, PersistedSettings())
                                                 .StringEntry(2, u"excel.exe")
                                                 .StringEntry(4, u"ann")
                                                 .LongEntry(25, 1)
                                                 .Build();
    return bytes;
}

const std::uint8_t* CrcBody()
{
    std::vector<std::uint8_t>& bytes = Devmode();
    return bytes.data() + 220 + tavik::test::DevmodeBuilder().FirstBlockOffset() + XDevmode::kCrcStart;
}

// The floor's seconds per iteration, measured once before the cases.
double FloorSeconds()
{
    static const double seconds = [] {
        const std::uint8_t* body = CrcBody();
        double best = 1e9;
        for (int round = 0; round < 5; ++round) {
            constexpr int kIterations = 20000;
            uLong crc = 0;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kIterations; ++i) {
                crc = ::crc32(crc, body, XDevmode::kCrcLength);
                benchmark::DoNotOptimize(crc);
            }
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count() / kIterations);
        }
        return best;
    }();
    return seconds;
}

// Times the case's loop itself, so that its ratio to the floor is a plain number.
class AgainstFloor {
public:
    explicit AgainstFloor(benchmark::State& state) : m_state(state), m_start(std::chrono::steady_clock::now()) {}
    ~AgainstFloor()
    {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - m_start;
        const double perIteration = took.count() / static_cast<double>(std::max<benchmark::IterationCount>(1, m_state.iterations()));
        m_state.counters["x_floor"] = perIteration / FloorSeconds();
    }
    AgainstFloor(const AgainstFloor&) = delete;
    AgainstFloor& operator=(const AgainstFloor&) = delete;

private:
    benchmark::State& m_state;
    std::chrono::steady_clock::time_point m_start;
};

DEVMODEW* AsDevmode()
{
    return reinterpret_cast<DEVMODEW*>(Devmode().data());
}

void BM_ZlibCrc32Floor(benchmark::State& state)
{
    const std::uint8_t* body = CrcBody();
    FloorSeconds();
    const AgainstFloor timing(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(::crc32(0, body, XDevmode::kCrcLength));
    }
}
BENCHMARK(BM_ZlibCrc32Floor);

void BM_AttachAndReadEntriesCold(benchmark::State& state)
{
    FloorSeconds();
    const AgainstFloor timing(state);
    for (auto _ : state) {
        XDevmode devmode;
        devmode.AttachDevmode(AsDevmode());
        benchmark::DoNotOptimize(devmode.ReadOemDevmode());
    }
}
BENCHMARK(BM_AttachAndReadEntriesCold);

void BM_AttachAndReadEntriesWarm(benchmark::State& state)
{
    XDevmode(AsDevmode()).ReadOemDevmode();
    FloorSeconds();
    const AgainstFloor timing(state);
    for (auto _ : state) {
        XDevmode devmode(AsDevmode());
        benchmark::DoNotOptimize(devmode.ReadOemDevmode());
    }
}
BENCHMARK(BM_AttachAndReadEntriesWarm);

void BM_AttachAndDecodeEntry1ListCold(benchmark::State& state)
{
    FloorSeconds();
    const AgainstFloor timing(state);
    for (auto _ : state) {
        XDevmode devmode;
        devmode.AttachDevmode(AsDevmode());
        benchmark::DoNotOptimize(devmode.GetAttributeBytesIndexedListRef().GetNumberOfAttributeBytes());
    }
}
BENCHMARK(BM_AttachAndDecodeEntry1ListCold);

void BM_AttachAndDecodeEntry1ListWarm(benchmark::State& state)
{
    XDevmode(AsDevmode()).GetAttributeBytesIndexedListRef();
    FloorSeconds();
    const AgainstFloor timing(state);
    for (auto _ : state) {
        XDevmode devmode(AsDevmode());
        benchmark::DoNotOptimize(devmode.GetAttributeBytesIndexedListRef().GetNumberOfAttributeBytes());
    }
}
BENCHMARK(BM_AttachAndDecodeEntry1ListWarm);

}  // namespace

BENCHMARK_MAIN();
