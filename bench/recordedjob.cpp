/*
 * Records a 100-page text job through the core driver, frames it in PJL, and sends it back through
 * the plug-in's WritePrinter in pieces. The constructor goes from state folder to printer, driver,
 * device and recording, and returns early when the driver or device fails, which leaves the device
 * null and the job empty. Callers therefore check Loaded before WriteThroughPlugin, which uses the
 * device unchecked. Recording takes a separate device, while writing uses the shared one and
 * clears its per-job state on both sides of the job.
 */
#include "recordedjob.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "complugins/pdlencryption/pdlencryption.h"
#include "complugins/renps/booklet/bookletmaker.h"
#include "complugins/renps/xoempdevps.h"
#include "spooler/printerhandle.h"
#include "spooler/printjobs.h"

namespace spoolbench {

const char kPassPhrase[] = "{6B29FC40-CA47-1067-B31D-00DD010662DA}";

namespace {

constexpr const char16_t* kBenchPrinter = u"Tavik PostScript Colour";
constexpr std::size_t kPiece = 8192;

// A file that cannot be opened gives an empty string, not an error.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

RecordedJob::RecordedJob()
{
    char folder[] = "/tmp/tavik-bench-XXXXXX";
    // A TAVIK_ROOT from outside is kept. Otherwise mkdtemp writes the made name into the array,
    // and that name is exported; if this fails too, root falls back to /tmp.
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
    // Needs the device made above: RecordPostScript returns an empty string without one.
    const std::string postScript = RecordPostScript(100);
    const std::string uel = "\x1b%-12345X";
    bytes = uel + "@PJL JOB NAME = \"bench\"\r\n@PJL ENTER LANGUAGE = POSTSCRIPT\r\n" + postScript + uel +
            "@PJL EOJ\n" + uel;
    path = root + "/recorded.prn";
    // The unnamed stream is closed at the end of the statement, so the file is complete before a
    // tool opens it.
    std::ofstream(path, std::ios::binary) << bytes;
    postScriptPath = root + "/recorded.ps";
    std::ofstream(postScriptPath, std::ios::binary) << postScript;
}

RecordedJob::~RecordedJob()
{
    // The reverse of the making: the device came from the driver, and both were set up while the
    // printer handle was open.
    device.reset();
    driver.reset();
    ClosePrinter(printer);
}

std::string RecordedJob::RecordPostScript(int pages)
{
    if (!device) {
        return {};
    }
    // A device of its own: WritePrinter's runs empty the shared device's
    // per-job state, which a document started on it afterwards needs.
    std::string error;
    const std::unique_ptr<PsCoreDevice> recorder = driver->CreateDevice(printer, {}, nullptr, error);
    if (!recorder) {
        return {};
    }
    const DWORD job = recorder->StartDoc(u"bench");
    for (int page = 1; page <= pages; ++page) {
        recorder->StartPage();
        for (int line = 0; line < 40; ++line) {
            recorder->TextOut(100, 100 + 60 * line,
                            u"Line " + std::u16string(1, static_cast<char16_t>(u'0' + line % 10)) +
                                u" of a page of the recorded job, with some text to fill it",
                            10, 0);
        }
        recorder->EndPage();
    }
    recorder->EndDoc();
    // Read after EndDoc and before the job is deleted.
    std::string postScript = FileBytes(GetPrintJobFilePath(printer, job));
    SetJobW(printer, job, 0, nullptr, JOB_CONTROL_DELETE);
    return postScript;
}

bool RecordedJob::WriteThroughPlugin(bool encrypted)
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
    // Without a job the loop is skipped, but the clean-up below still runs and the result is
    // false.
    bool ok = job != 0;
    for (std::size_t at = 0; ok && at < bytes.size(); at += kPiece) {
        const std::size_t size = std::min(kPiece, bytes.size() - at);
        // True for the last piece only. With 20000 bytes the pieces are 8192, 8192 and 3616, and
        // the flag is set just before the third is written.
        if (at + size == bytes.size()) {
            pdev->SetLong(9, 1);  // the end-of-job byte is written: the job's final write
        }
        DWORD written = 0;
        ok = SUCCEEDED(driver->Plugin().WritePrinter(&devobj, const_cast<char*>(bytes.data() + at),
                                                     static_cast<DWORD>(size), &written));
    }
    // Also takes back the final-write flag, which would otherwise still be set when the next job
    // starts.
    pdev->clear();
    EndDocPrinter(devobj.hPrinter);
    SetJobW(devobj.hPrinter, job, 0, nullptr, JOB_CONTROL_DELETE);
    return ok;
}

RecordedJob& Recorded()
{
    // Never deleted, so the destructor does not run at exit.
    static RecordedJob* const recorded = new RecordedJob();
    return *recorded;
}

bool ImposeBooklet(const std::string& inputPath, const std::string& outputPath, int pages)
{
    BookletMakerParams params;
    params.procsetResourceId = 106;
    params.inputPath = CXString::FromUtf8(inputPath);
    params.outputPath = CXString::FromUtf8(outputPath);
    params.booklet = 1;
    params.copies = 1;
    // Letter in points of 1/72 inch: 8.5 x 72 = 612 and 11 x 72 = 792.
    params.sheetWidth = 612;
    params.sheetLength = 792;
    return RunBookletMaker(params) == pages;
}

}  // namespace spoolbench
