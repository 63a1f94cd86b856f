// The filter print ticket's page media size. GetPageMediaSize builds the
// data model's page-size table at every call, also when it answers from the
// size it kept; next to it the same option look-up in a table built once,
// and the table's construction alone. The counter "x_once" is each case's
// time per iteration over the built-once look-up's, measured in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ratiotimer.h"
#include "snapshotticket.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "filterpipeline/filterutilities/xpsfilterprintticket.h"
#include "tavik/devmodebuilder.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/persistentattributes.h"

namespace {

const CXString kOption("ISOA4");

PageSizeDictionary& BuiltOnce()
{
    static PageSizeDictionary dictionary(nullptr, true);
    return dictionary;
}

std::int32_t LookUp(PageSizeDictionary& dictionary)
{
    std::int32_t width = 0;
    for (const PageSizeDictionaryEntry* entry : dictionary.GetPageSizeOptionEntryRefs(kOption)) {
        width = entry->GetWidth().GetValue(DU_MICROMETRES).GetIntValue(0.499999);
    }
    return width;
}

double BuiltOnceSeconds()
{
    static const double seconds = [] {
        PageSizeDictionary& dictionary = BuiltOnce();
        return BestSecondsPerCall([&dictionary] { benchmark::DoNotOptimize(LookUp(dictionary)); });
    }();
    return seconds;
}

class AgainstBuiltOnce : public RatioTimer {
public:
    explicit AgainstBuiltOnce(benchmark::State& state) : RatioTimer(state, "x_once", BuiltOnceSeconds) {}
};

// A page ticket selecting A4, with a snapshot of a few settings (the size is
// looked up only when the ticket has attribute bytes).
CComPtr<IXMLDOMDocument2> PageTicket()
{
    AttributeBytesIndexedList list;
    list.SetAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(160),
                                          std::make_unique<AttributeBytesIntegerValue>(100, true)));
    AttributeBytesRawList raw;
    raw.ImportFromIndexedList(list);
    AttributeBytesNameSpaces spaces;
    spaces.SetNameSpaceAttributes(PersistentAttributes::GetDataModelDocPropNameSpaceId(), raw);
    const ByteBuffer state = PersistentAttributes(spaces).GetPersistentAttributesState();
    const std::vector<std::uint8_t> bytes =
        tavik::test::DevmodeBuilder()
            .Entry(1, std::vector<std::uint8_t>(state.GetData(), state.GetData() + state.GetSize()))
            .Build();
    return SnapshotTicketDocument(
        bytes, u"<psf:Feature name=\"psk:PageMediaSize\"><psf:Option name=\"psk:ISOA4\"/></psf:Feature>");
}

void BM_LookUpInATableBuiltOnce(benchmark::State& state)
{
    PageSizeDictionary& dictionary = BuiltOnce();
    BuiltOnceSeconds();
    const AgainstBuiltOnce timing(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LookUp(dictionary));
    }
}
BENCHMARK(BM_LookUpInATableBuiltOnce);

void BM_BuildTheTableAndLookUp(benchmark::State& state)
{
    BuiltOnceSeconds();
    const AgainstBuiltOnce timing(state);
    for (auto _ : state) {
        PageSizeDictionary dictionary(nullptr, true);
        benchmark::DoNotOptimize(LookUp(dictionary));
    }
}
BENCHMARK(BM_BuildTheTableAndLookUp);

// What a filter pays per call once the size is kept: the table is still built.
void BM_GetPageMediaSizeKept(benchmark::State& state)
{
    const CComPtr<IXMLDOMDocument2> page = PageTicket();
    XpsFilterPrintTicket ticket;
    ticket.Initialize(kPTPageScope, nullptr, nullptr, nullptr, page, nullptr, CXString("Bench"), nullptr);
    ticket.GetPageMediaSize(nullptr, nullptr);
    BuiltOnceSeconds();
    const AgainstBuiltOnce timing(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ticket.GetPageMediaSize(nullptr, nullptr).width);
    }
}
BENCHMARK(BM_GetPageMediaSizeKept);

// After each ticket change: the look-up, the attribute bytes and the table.
void BM_GetPageMediaSizeAfterAChange(benchmark::State& state)
{
    const CComPtr<IXMLDOMDocument2> page = PageTicket();
    XpsFilterPrintTicket ticket;
    BuiltOnceSeconds();
    const AgainstBuiltOnce timing(state);
    for (auto _ : state) {
        ticket.Initialize(kPTPageScope, nullptr, nullptr, nullptr, page, nullptr, CXString("Bench"), nullptr);
        benchmark::DoNotOptimize(ticket.GetPageMediaSize(nullptr, nullptr).width);
    }
}
BENCHMARK(BM_GetPageMediaSizeAfterAChange);

}  // namespace

BENCHMARK_MAIN();
