// Attaching a DEVMODE and decoding its private block (the entry walk) and
// the document-properties list of entry 1, cold (no process caches: the
// default-constructed XDevmode) and with warm process caches (the form built
// on a DEVMODE, after a first decode filled them), next to zlib's crc32 over
// the 5896 bytes every attach checks, which is the floor. The counter
// "x_floor" is each case's time per iteration over the floor's, measured in
// the same run. The same list read by a filter from a print ticket's
// PageDevmodeSnapshot (Base64 decoding, locating, the CRC and entry 1), cold
// (the process-wide cache bypassed) and warm (served by it).
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "ratiotimer.h"
#include "snapshotticket.h"
#include "complugins/devmode/xdevmode.h"
#include "filterpipeline/filterutilities/printticketattributebytesreaderwriter.h"
#include "filterpipeline/filterutilities/printticketxmldocument.h"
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
        return BestSecondsPerCall([body] { benchmark::DoNotOptimize(::crc32(0, body, XDevmode::kCrcLength)); });
    }();
    return seconds;
}

// Times the case's loop itself, so that its ratio to the floor is a plain number.
class AgainstFloor : public RatioTimer {
public:
    explicit AgainstFloor(benchmark::State& state) : RatioTimer(state, "x_floor", FloorSeconds) {}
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

// A print ticket whose snapshot is the DEVMODE above.
PrintTicketXmlDocument& SnapshotTicket()
{
    static CComPtr<IXMLDOMDocument2> dom = SnapshotTicketDocument(Devmode());
    static PrintTicketXmlDocument ticket(dom);
    return ticket;
}

void BM_TicketSnapshotListCold(benchmark::State& state)
{
    FloorSeconds();
    const AgainstFloor timing(state);
    for (auto _ : state) {
        PrintTicketAttributeBytesReaderWriter reader(&SnapshotTicket(), true);
        benchmark::DoNotOptimize(reader.GetAttributeBytesIndexedListRef().GetNumberOfAttributeBytes());
    }
}
BENCHMARK(BM_TicketSnapshotListCold);

void BM_TicketSnapshotListWarm(benchmark::State& state)
{
    PrintTicketAttributeBytesReaderWriter(&SnapshotTicket(), false).GetAttributeBytesIndexedListRef();
    FloorSeconds();
    const AgainstFloor timing(state);
    for (auto _ : state) {
        PrintTicketAttributeBytesReaderWriter reader(&SnapshotTicket(), false);
        benchmark::DoNotOptimize(reader.GetAttributeBytesIndexedListRef().GetNumberOfAttributeBytes());
    }
}
BENCHMARK(BM_TicketSnapshotListWarm);

}  // namespace

BENCHMARK_MAIN();
