// The filter base classes on a fake pipeline: a stream filter's copy through
// its one 4096-byte buffer, the resource cache's later pages (only a
// reference, no second write), and the print-ticket provider's merge.
#include <benchmark/benchmark.h>

#include <string>

#include "fakepipeline.h"
#include "filterpipeline/filterutilities/fileresourcecache.h"
#include "filterpipeline/filterutilities/streamfilterbase.h"
#include "ptcore/printticketprovider.h"

namespace {

using namespace fakepipeline;

// Every call makes a new stream over the same ticket without features, so each reader starts at
// the beginning. The reference from new passes to the caller, which has to release it.
class FilterBenchTicketFactory final : public ComObject<IPrintReadStreamFactory> {
public:
    HRESULT GetStream(IPrintReadStream** stream) override
    {
        *stream = new FakeReadStream(
            "<psf:PrintTicket xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
            "version=\"1\"/>");
        return S_OK;
    }
};

// One iteration is a filter's whole life: create, initialise, run, release, with its own
// communicator and streams. The bag, the control and the ticket factory are made once outside the
// loop and stay out of the time.
void BM_StreamFilterCopy(benchmark::State& state)
{
    const std::string content(static_cast<std::size_t>(state.range(0)), 'x');
    CallLog log;
    auto* control = new FakeManagerControl(&log);
    auto* bag = new FakePropertyBag;
    auto* factory = new FilterBenchTicketFactory;
    bag->SetObject(u"PerUserPrintTicket", factory);
    bag->SetText(u"PrinterName", u"Office");
    bag->SetPointer(u"UserSecurityToken", nullptr);
    for (auto _ : state) {
        auto* communicator = new FakeCommunicator;
        auto* reader = new FakeReadStream(content);
        auto* writer = new FakeWriteStream;
        communicator->reader = static_cast<IPrintReadStream*>(reader);
        communicator->writer = static_cast<IPrintWriteStream*>(writer);
        auto* filter = new XStreamFilterBase;
        filter->InitializeFilter(communicator, bag, control);
        benchmark::DoNotOptimize(filter->StartOperation());
        filter->Release();
        reader->Release();
        writer->Release();
        communicator->Release();
        // Drops what this run logged, so that the log does not grow with the iteration count.
        log.clear();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    factory->Release();
    bag->Release();
    control->Release();
}
// 4096 bytes fill the copy buffer once and 1 << 20 bytes fill it 256 times, so the set-up weighs
// far less on the second rate.
BENCHMARK(BM_StreamFilterCopy)->Arg(4096)->Arg(1 << 20);

class FilterBenchFont final : public IResWriter {
public:
    HRESULT WritePart(IPartBase*, IPrintWriteStream* stream) override
    {
        ULONG written = 0;
        return stream->WriteBytes(m_bytes.data(), static_cast<ULONG>(m_bytes.size()), &written);
    }
    // The key is the same at every call, which lets the cache recognise the font on the next page.
    // The caller owns the string and frees it with SysFreeString.
    HRESULT GetCacheKey(BSTR* key) override
    {
        *key = SysAllocString(u"Font-1");
        return S_OK;
    }
    HRESULT GetPartUri(BSTR* uri) override
    {
        *uri = SysAllocString(u"/Resources/Font-1.odttf");
        return S_OK;
    }
    IID GetPartKindId() override { return IPartBase::kIid; }

private:
    std::string m_bytes = std::string(64 * 1024, 'f');
};

// Page after page pointing at one font written once.
void BM_ResourceCachePage(benchmark::State& state)
{
    CallLog log;
    auto* consumer = new FakeXpsConsumer(&log);
    CFileResourceCache cache;
    FilterBenchFont font;
    for (auto _ : state) {
        auto* page = new FakePage(u"/P");
        benchmark::DoNotOptimize(cache.WriteResource(consumer, page, &font));
        page->Release();
    }
    // A total for the run, not an average per iteration, so it does not grow while the cache keeps
    // finding the font.
    state.counters["parts_written"] = consumer->newParts;
    consumer->Release();
}
BENCHMARK(BM_ResourceCachePage);

// FilterBenchTicket(2, "A") gives PageFeature0 and PageFeature1, each with the one option psk:A; 0
// features give an empty but well-formed ticket.
std::string FilterBenchTicket(int features, const char* option)
{
    std::string text =
        "<psf:PrintTicket xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
        "xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords\" version=\"1\">";
    for (int i = 0; i < features; ++i) {
        text += "<psf:Feature name=\"psk:PageFeature" + std::to_string(i) + "\"><psf:Option name=\"psk:" + option +
                "\"/></psf:Feature>";
    }
    return text + "</psf:PrintTicket>";
}

void BM_TicketMerge(benchmark::State& state)
{
    const std::string base = FilterBenchTicket(static_cast<int>(state.range(0)), "A");
    // The delta names the first quarter of the base's features with another option: of 20
    // features, PageFeature0 to PageFeature4 ask for B where the base has A, so the two tickets
    // disagree on each of them.
    const std::string delta = FilterBenchTicket(static_cast<int>(state.range(0)) / 4, "B");
    HPTPROVIDER provider = nullptr;
    PTOpenProvider(u"Office", 1, &provider);
    for (auto _ : state) {
        // Reading and writing move a stream's position, so each merge gets new streams that start
        // at 0. SHCreateMemStream copies the text, and that copy is part of the time.
        IStream* baseStream = SHCreateMemStream(reinterpret_cast<const BYTE*>(base.data()), static_cast<UINT>(base.size()));
        IStream* deltaStream =
            SHCreateMemStream(reinterpret_cast<const BYTE*>(delta.data()), static_cast<UINT>(delta.size()));
        IStream* result = SHCreateMemStream(nullptr, 0);
        BSTR message = nullptr;
        benchmark::DoNotOptimize(
            PTMergeAndValidatePrintTicket(provider, baseStream, deltaStream, kPTPageScope, result, &message));
        // The pointer is still null if the merge set no message; SysFreeString accepts null.
        SysFreeString(message);
        baseStream->Release();
        deltaStream->Release();
        result->Release();
    }
    PTCloseProvider(provider);
}
BENCHMARK(BM_TicketMerge)->Arg(20)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
