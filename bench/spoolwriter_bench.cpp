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
#include "complugins/renps/bookletmaker.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/xdevmode.h"
#include "pscore/pscoredevice.h"
#include "pscore/pscoredriver.h"
#include "spooler/printerhandle.h"
#include "spooler/printjobs.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printer.h"

namespace {

constexpr const char16_t* kBenchPrinter = u"Tavik PostScript Colour";
constexpr std::size_t kPiece = 8192;
const char kPassPhrase[] = "{6B29FC40-CA47-1067-B31D-00DD010662DA}";

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The state folder, the printer, the plug-in under the core driver, a
// device, and a 100-page job recorded from it (with its PJL frame).
struct RecordedJob {
    RecordedJob()
    {
        char folder[] = "/tmp/tavik-bench-XXXXXX";
        if (std::getenv("TAVIK_ROOT") == nullptr && mkdtemp(folder) != nullptr) {
            setenv("TAVIK_ROOT", folder, 1);
        }
        root = std::getenv("TAVIK_ROOT") != nullptr ? std::getenv("TAVIK_ROOT") : "/tmp";
        OpenPrinterW(kBenchPrinter, &printer, nullptr);
        Printer(printer).SetPrinterDataDword("XWorkflowDLL", 3);
        std::string error;
        driver = PsCoreDriver::Load(PsCoreDriver::PluginBesideCore(), error);
        if (!driver) {
            return;
        }
        device = driver->CreateDevice(printer, {}, nullptr, error);
        if (!device) {
            return;
        }
        const DWORD job = device->StartDoc(u"bench");
        for (int page = 1; page <= 100; ++page) {
            device->StartPage();
            for (int line = 0; line < 40; ++line) {
                device->TextOut(100, 100 + 60 * line,
                                u"Line " + std::u16string(1, static_cast<char16_t>(u'0' + line % 10)) +
                                    u" of a page of the recorded job, with some text to fill it",
                                10, 0);
            }
            device->EndPage();
        }
        device->EndDoc();
        const std::string postScript = FileBytes(GetPrintJobFilePath(printer, job));
        SetJobW(printer, job, 0, nullptr, JOB_CONTROL_DELETE);
        const std::string uel = "\x1b%-12345X";
        bytes = uel + "@PJL JOB NAME = \"bench\"\r\n@PJL ENTER LANGUAGE = POSTSCRIPT\r\n" + postScript + uel +
                "@PJL EOJ\n" + uel;
        path = root + "/recorded.prn";
        std::ofstream(path, std::ios::binary) << bytes;
        postScriptPath = root + "/recorded.ps";
        std::ofstream(postScriptPath, std::ios::binary) << postScript;
    }
    ~RecordedJob()
    {
        device.reset();
        driver.reset();
        ClosePrinter(printer);
    }

    // One job through the plug-in's WritePrinter; false when a write failed.
    bool WriteThroughPlugin(bool encrypted)
    {
        DEVOBJ& devobj = device->Devobj();
        auto* pdev = static_cast<XOemPdevPs*>(devobj.pdevOEM);
        PDLEncryption& encryption = pdev->GetPasscodeEncryption();
        encryption.SetEncryptionEnabled(encrypted);
        if (encrypted) {
            encryption.SetPassPhrase(CXString(kPassPhrase));
        }
        DOC_INFO_1W info{};
        CXString document("bench");
        info.pDocName = const_cast<LPWSTR>(document.c_str());
        const DWORD job = StartDocPrinterW(devobj.hPrinter, 1, reinterpret_cast<const BYTE*>(&info));
        pdev->clear();
        bool ok = job != 0;
        for (std::size_t at = 0; ok && at < bytes.size(); at += kPiece) {
            const std::size_t size = std::min(kPiece, bytes.size() - at);
            if (at + size == bytes.size()) {
                pdev->SetLong(9, 1);  // the end-of-job byte is written: the job's final write
            }
            DWORD written = 0;
            ok = SUCCEEDED(driver->Plugin().WritePrinter(&devobj, const_cast<char*>(bytes.data() + at),
                                                         static_cast<DWORD>(size), &written));
        }
        pdev->clear();
        EndDocPrinter(devobj.hPrinter);
        SetJobW(devobj.hPrinter, job, 0, nullptr, JOB_CONTROL_DELETE);
        return ok;
    }

    std::string root;
    std::string path;
    std::string postScriptPath;
    std::string bytes;
    HANDLE printer = nullptr;
    std::unique_ptr<PsCoreDriver> driver;
    std::unique_ptr<PsCoreDevice> device;
};

RecordedJob& Recorded()
{
    static RecordedJob* const recorded = new RecordedJob();
    return *recorded;
}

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
    if (!recorded.device) {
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
    if (!recorded.driver) {
        state.SkipWithError("the plug-in could not be loaded");
        return;
    }
    std::string error;
    std::vector<std::uint8_t> bytes;
    if (!recorded.driver->MakeDeviceDevmode(recorded.printer, {}, bytes, error)) {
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
    const std::unique_ptr<PsCoreDevice> device = recorded.driver->CreateDevice(recorded.printer, bytes, nullptr, error);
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
        const HRESULT answer = recorded.driver->Plugin().Command(&devobj, PSINJECT_BEGINSTREAM, nullptr, 0, &result);
        if (FAILED(answer) || pdev->m_insertionList.GetState() != PdlInsertionList::kStateBuilt) {
            state.SkipWithError("the first Command did not build the job's list");
            break;
        }
    }
    device->EndDoc();
    SetJobW(recorded.printer, job, 0, nullptr, JOB_CONTROL_DELETE);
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
        BookletMakerParams params;
        params.procsetResourceId = 106;
        params.inputPath = CXString::FromUtf8(recorded.postScriptPath);
        params.outputPath = CXString::FromUtf8(recorded.root + "/imposed.ps");
        params.booklet = 1;
        params.copies = 1;
        params.sheetWidth = 612;
        params.sheetLength = 792;
        if (RunBookletMaker(params) != 100) {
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
