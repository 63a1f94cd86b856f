// The spool writer on a recorded 100-page job, written through the
// rendering plug-in's WritePrinter in 8 KiB pieces into the spooler's job
// file, as the core driver writes it, beside `cat` of the same bytes into a
// file (the limit: a process that only copies); then the same job with the
// stream encrypted (the job's pass phrase set as its ticket would set it)
// beside `openssl enc -aes-256-cbc -pbkdf2` on the same bytes. Each of ours
// carries its time over the other as a counter. Then the first Command of
// a job, at the start of its stream: the job's validation by the
// user-interface plug-in, the insertion list's build and the job ticket, in
// milliseconds. Last, the booklet maker imposing the recorded job's
// PostScript beside psbook re-ordering the same file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "complugins/pdlencryption/pdlencryption.h"
#include "complugins/renps/booklet/bookletmaker.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/devmode/xdevmode.h"
#include "pscore/pscoredevice.h"
#include "pscore/pscoredriver.h"
#include "spooler/printerhandle.h"
#include "spooler/printjobs.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printer.h"
#include "recordedjob.h"

namespace {

using spoolbench::kPassPhrase;
using spoolbench::Recorded;
using spoolbench::RecordedJob;

double SecondsPerIteration(std::chrono::steady_clock::time_point start, const benchmark::State& state)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

double g_catSeconds = 0;
double g_opensslSeconds = 0;

// Runs an outside command once per iteration; its seconds per run.
double TimeCommand(benchmark::State& state, const std::string& command, const char* failure)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(failure);
            break;
        }
    }
    return SecondsPerIteration(start, state);
}

void CatIntoAFile(benchmark::State& state)
{
    RecordedJob& recorded = Recorded();
    g_catSeconds = TimeCommand(state, "cat " + recorded.path + " > " + recorded.root + "/cat.prn", "cat failed");
    state.counters["bytes"] = static_cast<double>(recorded.bytes.size());
}
BENCHMARK(CatIntoAFile)->Unit(benchmark::kMillisecond)->Iterations(50);

// The recorded job through the plug-in, once per iteration; its time over
// the baseline's as the counter.
void RunThroughPlugin(benchmark::State& state, bool encrypted, double baselineSeconds, const char* counter)
{
    RecordedJob& recorded = Recorded();
    if (!recorded.Loaded()) {
        state.SkipWithError("the plug-in or its device could not be loaded");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!recorded.WriteThroughPlugin(encrypted)) {
            state.SkipWithError("a write failed");
            break;
        }
    }
    if (baselineSeconds > 0) {
        state.counters[counter] = SecondsPerIteration(start, state) / baselineSeconds;
    }
}

void PluginWritePrinter(benchmark::State& state)
{
    RunThroughPlugin(state, false, g_catSeconds, "over_cat");
}
BENCHMARK(PluginWritePrinter)->Unit(benchmark::kMillisecond);

void OpenSslEnc(benchmark::State& state)
{
    RecordedJob& recorded = Recorded();
    const std::string command = "openssl enc -aes-256-cbc -pbkdf2 -md sha256 -iter 100000 -pass pass:'" +
                                std::string(kPassPhrase) + "' -in " + recorded.path + " -out " + recorded.root +
                                "/openssl.bin";
    g_opensslSeconds = TimeCommand(state, command, "openssl failed");
}
BENCHMARK(OpenSslEnc)->Unit(benchmark::kMillisecond)->Iterations(20);

void PluginWritePrinterEncrypted(benchmark::State& state)
{
    RunThroughPlugin(state, true, g_opensslSeconds, "over_openssl_enc");
}
BENCHMARK(PluginWritePrinterEncrypted)->Unit(benchmark::kMillisecond)->Iterations(20);

// The first Command of a job, as the core driver makes it at the start of
// the stream, on a device of the recorded job's printer whose DEVMODE
// carries document settings: each iteration starts a job whose insertion
// list is not built yet.
void FirstCommandOfAJob(benchmark::State& state)
{
    RecordedJob& recorded = Recorded();
    if (recorded.CoreDriver() == nullptr) {
        state.SkipWithError("the plug-in could not be loaded");
        return;
    }
    std::string error;
    std::vector<std::uint8_t> bytes;
    if (!recorded.CoreDriver()->MakeDeviceDevmode(recorded.PrinterHandle(), {}, bytes, error)) {
        state.SkipWithError("no DEVMODE for the printer");
        return;
    }
    {
        XDevmode settings(reinterpret_cast<DEVMODEW*>(bytes.data()));
        AttributeBytesIndexedList list;
        list.SetAttributeBytes(AttributeBytesFeatureId(45),
                               AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(5001), true));
        settings.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
        settings.WriteOemDevmode();
    }
    const std::unique_ptr<PsCoreDevice> device = recorded.CoreDriver()->CreateDevice(recorded.PrinterHandle(), bytes, nullptr, error);
    if (!device) {
        state.SkipWithError("no device for the DEVMODE");
        return;
    }
    DEVOBJ& devobj = device->Devobj();
    auto* pdev = static_cast<XOemPdevPs*>(devobj.pdevOEM);
    const DWORD job = device->StartDoc(u"bench");
    for (auto _ : state) {
        state.PauseTiming();
        pdev->m_insertionList.Reset();
        state.ResumeTiming();
        DWORD result = 0;
        const HRESULT answer = recorded.CoreDriver()->Plugin().Command(&devobj, PSINJECT_BEGINSTREAM, nullptr, 0, &result);
        if (FAILED(answer) || pdev->m_insertionList.GetState() != PdlInsertionList::kStateBuilt) {
            state.SkipWithError("the first Command did not build the job's list");
            break;
        }
    }
    device->EndDoc();
    SetJobW(recorded.PrinterHandle(), job, 0, nullptr, JOB_CONTROL_DELETE);
}
BENCHMARK(FirstCommandOfAJob)->Unit(benchmark::kMillisecond)->Iterations(20);

double g_psbookSeconds = 0;

void Psbook(benchmark::State& state)
{
    RecordedJob& recorded = Recorded();
    g_psbookSeconds =
        TimeCommand(state, "psbook -q " + recorded.postScriptPath + " " + recorded.root + "/psbook.ps", "psbook failed");
}
BENCHMARK(Psbook)->Unit(benchmark::kMillisecond)->Iterations(20);

void BookletMaker(benchmark::State& state)
{
    RecordedJob& recorded = Recorded();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!spoolbench::ImposeBooklet(recorded.postScriptPath, recorded.root + "/imposed.ps", 100)) {
            state.SkipWithError("the booklet maker failed");
            break;
        }
    }
    if (g_psbookSeconds > 0) {
        state.counters["over_psbook"] = SecondsPerIteration(start, state) / g_psbookSeconds;
    }
}
BENCHMARK(BookletMaker)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
