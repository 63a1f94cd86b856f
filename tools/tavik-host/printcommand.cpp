#include "printcommand.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>

#include "complugins/devmode/xdevmode.h"
#include "deviceproduct.h"
#include "devicesettingchange.h"
#include "devmodecommand.h"
#include "fixtureproducts.h"
#include "gdi/wingdi.h"
#include "hostfailure.h"
#include "hostinputfile.h"
#include "hostinterrupt.h"
#include "hostoutput.h"
#include "hostprinterinstall.h"
#include "hostsuggestion.h"
#include "printabletext.h"
#include "printdc/printsystemdcs.h"
#include "printdocument.h"
#include "printdocumentsheets.h"
#include "printinputtray.h"
#include "printresolution.h"
#include "printticketcommand.h"
#include "printticketprinter.h"
#include "rulenote.h"
#include "pscore/pscoredevice.h"
#include "pscore/pscoredriver.h"
#include "spooler/printerevents.h"
#include "spooler/printjobs.h"
#include "tcpmon/rawtcpport.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/tavikexception.h"
#include "win/devmode.h"
#include "win/docevent.h"
#include "win/extescape.h"
#include "win/muldiv.h"
#include "win/promptservice.h"
#include "win/unicodetext.h"

namespace {

constexpr int kPrintMostPages = 999;

class PrintCommandError {
public:
    explicit PrintCommandError(std::string message) : m_message(std::move(message)) {}
    const std::string& What() const { return m_message; }

private:
    std::string m_message;
};

// A document's pages print in their own orientation: pages wider than
// tall turned once on the sheet (the way the settings turn a landscape
// page, the other way when they ask for that), others upright, whatever
// orientation the settings ask. The settings' change comes last so that
// the job's settings agree; the DEVMODE's field is set too, for a ticket.
constexpr const char* kPrintOrientation = "tkdv-ms-orientation=";

// The job starts in its first page's orientation; a document with pages of
// the other shape as well prints those on a DEVMODE of the other one.
void AddDocumentOrientation(std::vector<std::string>& changes, bool wide)
{
    bool otherWay = false;
    for (const std::string& change : changes) {
        if (change.rfind(kPrintOrientation, 0) == 0) {
            otherWay = change == std::string(kPrintOrientation) + "ms-rotated-landscape";
        }
    }
    changes.push_back(std::string(kPrintOrientation) +
                      (!wide ? "ms-portrait" : otherWay ? "ms-rotated-landscape" : "ms-landscape"));
}

void SetDocumentOrientation(std::vector<std::uint8_t>& bytes, bool wide)
{
    auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
    dm->dmOrientation = static_cast<std::int16_t>(wide ? 2 : 1);
    dm->dmFields |= DM_ORIENTATION;
}

// Some of the document's pages are of the other shape than its first.
bool HasDocumentPagesOfBothShapes(const PrintDocument& document)
{
    for (std::size_t page = 1; page < document.pages.size(); ++page) {
        if (IsWidePrintDocumentPage(document, page) != IsWidePrintDocument(document)) {
            return true;
        }
    }
    return false;
}

// The sheet of the page the device context draws on, as the application
// learns it from the context.
PrintDocumentSheet DocumentSheet(const PsCoreDevice& device)
{
    const GDIINFO& gdi = device.GdiInfo();
    PrintDocumentSheet sheet;
    sheet.heightPixels = gdi.szlPhysSize.cy;
    sheet.resolution = static_cast<int>(gdi.ulLogPixelsY);
    sheet.widthPoints = gdi.szlPhysSize.cx * 72.0 / static_cast<double>(gdi.ulLogPixelsX);
    sheet.heightPoints = gdi.szlPhysSize.cy * 72.0 / static_cast<double>(gdi.ulLogPixelsY);
    return sheet;
}

// Between two pages of a document of pages upright and wide, the context
// turns to the next page's shape as an application turns it: the DEVMODE
// of that orientation (ResetDC), which the core driver lays turned.
void TurnForDocumentPage(PsCoreDevice& device, const std::vector<std::uint8_t>& devmode, bool wide, bool& turnedWide)
{
    if (wide == turnedWide) {
        return;
    }
    std::string error;
    if (!device.ResetDC(devmode, error)) {
        throw PrintCommandError("the page's orientation: " + error);
    }
    turnedWide = wide;
}

// The job's settings ask for a booklet ("tkdv-booklet", feature 216): the
// DEVMODE's pages print in the booklet's order.
bool IsDocumentBooklet(const std::vector<std::uint8_t>& devmode)
{
    if (devmode.size() < sizeof(DEVMODEW)) {
        return false;
    }
    std::vector<std::uint8_t> copy = devmode;
    XDevmode settings;
    return settings.AttachDevmode(reinterpret_cast<DEVMODEW*>(copy.data())) &&
           settings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(216));
}

// A small 24-bit image: a colour ramp, rows top first.
struct PrintImage {
    static constexpr LONG kSide = 32;
    std::vector<std::uint8_t> bits = std::vector<std::uint8_t>(kSide * kSide * 3);
    SURFOBJ surface{};

    PrintImage()
    {
        for (LONG y = 0; y < kSide; ++y) {
            for (LONG x = 0; x < kSide; ++x) {
                std::uint8_t* pixel = &bits[static_cast<std::size_t>((y * kSide + x) * 3)];
                pixel[0] = static_cast<std::uint8_t>(x * 8);        // blue
                pixel[1] = static_cast<std::uint8_t>(y * 8);        // green
                pixel[2] = static_cast<std::uint8_t>(255 - x * 8);  // red
            }
        }
        surface.sizlBitmap = {kSide, kSide};
        surface.cjBits = static_cast<ULONG>(bits.size());
        surface.pvBits = bits.data();
        surface.pvScan0 = bits.data();
        surface.lDelta = kSide * 3;
        surface.iBitmapFormat = BMF_24BPP;
        surface.iType = STYPE_BITMAP;
    }
};

void PassThrough(HDC dc, const std::string& code)
{
    for (std::size_t at = 0; at < code.size();) {
        const std::size_t count = std::min<std::size_t>(code.size() - at, 60000);
        std::string record(2 + count, '\0');
        record[0] = static_cast<char>(count & 0xFF);
        record[1] = static_cast<char>(count >> 8);
        std::memcpy(&record[2], code.data() + at, count);
        if (ExtEscape(dc, POSTSCRIPT_PASSTHROUGH, static_cast<int>(record.size()), record.data(), 0, nullptr) <= 0) {
            throw PrintCommandError("the driver refused the document's code");
        }
        at += count;
    }
}

struct PrintJobResult {
    DWORD jobId = 0;
    DWORD pages = 0;
    // The job's stream, when no port took it.
    std::string stream;
    std::size_t bytes = 0;
    // Empty unless the driver cancelled the job at its start.
    std::string cancelReason;
    // Empty unless the printer's port did not take the job.
    std::string portFailure;
    // What the driver's constraints changed in the job's settings, a line
    // each: "KEYWORD=BEFORE became AFTER" and the rule's note.
    std::vector<std::string> ruleChanges;
    // The driver held the job for the secure-print passcode it remembered,
    // which no prompt of this job asked for.
    bool rememberedPasscode = false;
};

// The rendering side's job-data escapes: the size of an item, and its bytes.
constexpr std::uint32_t kPrintJobDataSizeEscape = 0xF43574AB;
constexpr std::uint32_t kPrintJobDataGetEscape = 0xF43574AC;

// What the driver's print-time validation changed in the job's settings
// with the rule that made each change (the rendering side's item of them:
// lines of "KEYWORD\tBEFORE\tAFTER\tRULE"), a line each to print; none
// when the driver keeps no such item for the job.
std::vector<std::string> PrintRuleChanges(HDC dc)
{
    constexpr std::uint32_t kValidationRuleChangesItem = 60;
    const std::uint32_t id = kValidationRuleChangesItem;
    std::uint32_t size = 0;
    if (ExtEscape(dc, static_cast<int>(kPrintJobDataSizeEscape), sizeof id, reinterpret_cast<LPCSTR>(&id),
                  sizeof size, reinterpret_cast<LPSTR>(&size)) <= 0 ||
        size < 2 || size % 2 != 0) {
        return {};
    }
    std::u16string text(size / 2, u'\0');
    if (ExtEscape(dc, static_cast<int>(kPrintJobDataGetEscape), sizeof id, reinterpret_cast<LPCSTR>(&id),
                  static_cast<int>(size), reinterpret_cast<LPSTR>(text.data())) <= 0) {
        return {};
    }
    text.resize(std::u16string(text.c_str()).size());
    std::vector<std::string> lines;
    const std::string changes = Utf16ToUtf8(text);
    for (std::size_t at = 0; at < changes.size();) {
        const std::size_t end = std::min(changes.find('\n', at), changes.size());
        std::vector<std::string> fields;
        for (std::size_t from = at; from <= end;) {
            const std::size_t tab = std::min(changes.find('\t', from), end);
            fields.push_back(changes.substr(from, tab - from));
            from = tab + 1;
        }
        at = end + 1;
        if (fields.size() != 4) {
            continue;
        }
        std::vector<CXString> rule;
        if (!fields[3].empty()) {
            rule.push_back(CXString::FromUtf8(fields[3]));
        }
        lines.push_back(PrintableText(fields[0]) + "=" + PrintableText(fields[1]) + " became " +
                        PrintableText(fields[2]) + RuleNote(rule));
    }
    return lines;
}

// Whether the driver held the job for the secure-print passcode it
// remembered (its job-data item 61 is 1): the person is told, who would
// otherwise type another one at the device.
bool PrintUsesRememberedPasscode(HDC dc)
{
    constexpr std::uint32_t kRememberedPasscodeItem = 61;
    const std::uint32_t id = kRememberedPasscodeItem;
    std::uint32_t size = 0;
    std::int32_t value = 0;
    return ExtEscape(dc, static_cast<int>(kPrintJobDataSizeEscape), sizeof id, reinterpret_cast<LPCSTR>(&id),
                     sizeof size, reinterpret_cast<LPSTR>(&size)) > 0 &&
           size == sizeof value &&
           ExtEscape(dc, static_cast<int>(kPrintJobDataGetEscape), sizeof id, reinterpret_cast<LPCSTR>(&id),
                     sizeof value, reinterpret_cast<LPSTR>(&value)) > 0 &&
           value == 1;
}

// The status text the driver gave the job, empty without one.
std::string PrintJobStatusText(HANDLE printer, DWORD jobId, DWORD needed)
{
    std::vector<BYTE> record(needed);
    if (!GetJobW(printer, jobId, 1, record.data(), needed, &needed)) {
        return std::string();
    }
    const auto* job = reinterpret_cast<const JOB_INFO_1W*>(record.data());
    return job->pStatus != nullptr ? Utf16ToUtf8(job->pStatus) : std::string();
}

// Why the driver cancelled the job at its start, empty when it did not:
// the job's spooler record is gone, or the rendering side was told to
// discard what the job writes. The driver's status text of the job says
// why, where it gives one; a prompt that nobody answered is named too.
std::string PrintCancelReason(HANDLE printer, HDC dc, DWORD jobId)
{
    DWORD needed = 0;
    GetJobW(printer, jobId, 1, nullptr, 0, &needed);
    if (needed == 0) {
        return "the driver deleted the job at the start of the document";
    }
    constexpr std::uint32_t kDiscardPathItem = 6;
    const std::uint32_t id = kDiscardPathItem;
    std::uint32_t size = 0;
    if (ExtEscape(dc, static_cast<int>(kPrintJobDataSizeEscape), sizeof id, reinterpret_cast<LPCSTR>(&id),
                  sizeof size, reinterpret_cast<LPSTR>(&size)) > 0 &&
        size == 8) {
        char16_t path[4] = {};
        if (ExtEscape(dc, static_cast<int>(kPrintJobDataGetEscape), sizeof id, reinterpret_cast<LPCSTR>(&id),
                      sizeof path, reinterpret_cast<LPSTR>(path)) > 0 &&
            std::u16string(path) == u"NUL") {
            std::string reason = PrintJobStatusText(printer, jobId, needed);
            if (reason.empty()) {
                reason = "the driver refused the job at the start of the document";
            }
            if (!PromptService::TakeUnansweredDialogs().empty()) {
                reason += " (nobody answered its prompt; TAVIK_PROMPT_ANSWERS names a file of answers)";
            }
            return reason;
        }
    }
    return std::string();
}

// The command's job until it has gone out: a job that does not go out (the
// driver cancelled it, or the command fails on the way) is deleted, its
// file with it.
class PrintUnsentJob {
public:
    explicit PrintUnsentJob(HANDLE printer) : m_printer(printer) {}
    ~PrintUnsentJob()
    {
        if (m_jobId != 0) {
            SetJobW(m_printer, m_jobId, 0, nullptr, JOB_CONTROL_DELETE);
        }
    }
    PrintUnsentJob(const PrintUnsentJob&) = delete;
    PrintUnsentJob& operator=(const PrintUnsentJob&) = delete;
    void Hold(DWORD jobId) { m_jobId = jobId; }
    // The job goes out through the spooler, which hands its stream over.
    void SendOut(std::string& stream)
    {
        if (DespoolPrintJob(m_printer, m_jobId, stream)) {
            m_jobId = 0;
        }
    }
    // The job goes out to the device on the printer's raw port. A job the
    // port did not take stays in the print system, in error with the
    // port's reason; one a person interrupted on the way, or one that never
    // reached the port, is deleted.
    bool SendToPort(const RawTcpPort& port, std::size_t& bytes, std::string& failure)
    {
        bool reached = false;
        const bool sent = SendPrintJobToPort(
            m_printer, m_jobId,
            [&port, &bytes, &reached](const std::string& job, std::string& reason) {
                reached = true;
                bytes = job.size();
                return port.Send(job, reason, [] { return HostInterruptGuard::Interrupted(); });
            },
            failure);
        if (sent || (reached && !HostInterruptGuard::Interrupted())) {
            m_jobId = 0;
        }
        return sent;
    }

private:
    HANDLE m_printer;
    DWORD m_jobId = 0;
};

// The watermark and fax escapes the job's device context receives, each
// passed on to the device: a line "CODE SIZE RESULT" a escape, and the
// input kept as LOG.N (N counting those escapes from 1).
class PrintEscapeLog : public IPrinterDcDevice {
public:
    PrintEscapeLog(HDC dc, IPrinterDcDevice& device, std::string path)
        : m_dc(dc), m_device(device), m_path(std::move(path))
    {
        RegisterPrinterDcDevice(m_dc, this);
    }
    ~PrintEscapeLog() { RegisterPrinterDcDevice(m_dc, &m_device); }
    PrintEscapeLog(const PrintEscapeLog&) = delete;
    PrintEscapeLog& operator=(const PrintEscapeLog&) = delete;

    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output) override
    {
        const int result = m_device.DrvEscape(escape, inputSize, input, outputSize, output);
        if (escape == 0xF4357504 || (escape >= 0xF43575CC && escape <= 0xF43575D0)) {
            char line[64];
            std::snprintf(line, sizeof line, "0x%08X %u %d\n", static_cast<unsigned>(escape),
                          static_cast<unsigned>(inputSize), result);
            m_lines += line;
            // The device goes on with the job; a kept input that cannot be
            // written fails the command at its end.
            const std::string unwritten = WriteOutputFile(m_path + "." + std::to_string(++m_count), input,
                                                          input != nullptr ? inputSize : 0);
            if (m_failure.empty()) {
                m_failure = unwritten;
            }
        }
        return result;
    }
    void Write() const
    {
        const std::string unwritten = m_failure.empty() ? WriteOutputFile(m_path, m_lines) : m_failure;
        if (!unwritten.empty()) {
            throw PrintCommandError(unwritten);
        }
    }

private:
    HDC m_dc;
    IPrinterDcDevice& m_device;
    std::string m_path;
    std::string m_lines;
    int m_count = 0;
    // Why a kept input was not written; empty while all were.
    std::string m_failure;
};

// The print system's printer DCs while the job is made, for its own DC and
// every DC made on the way (the cover sheet of a fax job among them).
class PrintSystemDcs {
public:
    PrintSystemDcs() { UsePrintSystemPrinterDcs(); }
    ~PrintSystemDcs() { StopPrintSystemPrinterDcs(); }
    PrintSystemDcs(const PrintSystemDcs&) = delete;
    PrintSystemDcs& operator=(const PrintSystemDcs&) = delete;
};

// The job goes to the device on the port when one is given, else its
// stream comes back to the caller.
// otherShapeDevmode: the DEVMODE of a document's pages of the other shape
// than its first page.
PrintJobResult PrintJob(const char* printerName, const std::vector<std::uint8_t>& devmode,
                        const std::vector<std::uint8_t>& otherShapeDevmode, int pageCount,
                        const PrintDocument* document, const std::string& jobName, const std::string& escapeLog,
                        const RawTcpPort* port)
{
    Printer printer{CXString(printerName)};
    const HANDLE handle = printer.GetPrinterHandle(false);
    if (handle == nullptr) {
        throw PrintCommandError("the printer cannot be opened");
    }
    printer.SetPrinterDataDword("XWorkflowDLL", kHostPrinterWorkflowType);
    const std::u16string wideName = Utf8ToUtf16(printerName);
    const PrintSystemDcs printSystem;
    // The printer's DC: its core driver with the rendering plug-in, and the
    // document events through the core user-interface driver.
    HDC dc = CreateDCW(nullptr, wideName.c_str(), nullptr, reinterpret_cast<const DEVMODEW*>(devmode.data()));
    PsCoreDevice* device = dc != nullptr ? PrintSystemPostScriptDevice(dc) : nullptr;
    if (device == nullptr) {
        if (dc != nullptr) {
            DeleteDC(dc);
        }
        const std::string refusal = PrintSystemDcRefusal();
        throw PrintCommandError(refusal.empty() ? "the printer's driver cannot make the device context" : refusal);
    }
    PrintJobResult result;
    PrintUnsentJob unsent(handle);
    {
        std::unique_ptr<PrintEscapeLog> log;
        if (!escapeLog.empty()) {
            log = std::make_unique<PrintEscapeLog>(dc, *device, escapeLog);
        }
        // The sheet as the application learns it from the device context.
        PrintDocumentSheet sheet = DocumentSheet(*device);
        const std::string overhang = document != nullptr ? PrintDocumentOverhang(*document, sheet) : std::string();
        if (!overhang.empty()) {
            log.reset();
            DeleteDC(dc);
            throw PrintCommandError(overhang);
        }
        // The job's name: the application's, else the document's title,
        // else the document file's name, as lp names a job.
        std::string title = "tavik-host print";
        if (!jobName.empty()) {
            title = jobName;
        } else if (document != nullptr) {
            title = !document->title.empty() ? document->title
                                             : std::filesystem::path(document->file).filename().string();
        }
        std::u16string documentName = Utf8ToUtf16(title);
        const DOCINFOW info{static_cast<int>(sizeof(DOCINFOW)), documentName.c_str(), nullptr, u"RAW", 0};
        // Only the start of the document's own prompts can explain its refusal.
        PromptService::TakeUnansweredDialogs();
        const int job = StartDocW(dc, &info);
        if (job <= 0) {
            log.reset();
            DeleteDC(dc);
            throw PrintCommandError("the spooler refused the job");
        }
        result.jobId = static_cast<DWORD>(job);
        unsent.Hold(result.jobId);
        result.cancelReason = PrintCancelReason(handle, dc, result.jobId);
        result.rememberedPasscode = PrintUsesRememberedPasscode(dc);
        const int resolution = static_cast<int>(device->GdiInfo().ulLogPixelsX);
        const int pages = document != nullptr ? static_cast<int>(document->pages.size()) : pageCount;
        PrintImage image;
        // The page's text: 24 points on the base line.
        LOGFONTW font{};
        font.lfHeight = -MulDiv(24, resolution, 72);
        font.lfWeight = FW_NORMAL;
        std::u16string(u"Arial").copy(font.lfFaceName, 5);
        HFONT pageFont = CreateFontIndirectW(&font);
        HGDIOBJ previousFont = SelectObject(dc, pageFont);
        SetTextAlign(dc, TA_BASELINE);
        // The application goes on as usual; a cancelled job's pages go nowhere.
        if (document != nullptr) {
            PassThrough(dc, PrintDocumentPrologCode(*document, IsDocumentBooklet(device->Devmode())));
        }
        // A person's interrupt ends the job between its pages, and before
        // it goes out: the job and its spool file go as a failed job's do.
        const bool firstWide = document != nullptr && IsWidePrintDocument(*document);
        bool turnedWide = firstWide;
        for (int page = 1; page <= pages; ++page) {
            HostInterruptGuard::StopIfInterrupted();
            if (document != nullptr) {
                const bool wide = IsWidePrintDocumentPage(*document, static_cast<std::size_t>(page - 1));
                TurnForDocumentPage(*device, wide == firstWide ? devmode : otherShapeDevmode, wide, turnedWide);
                sheet = DocumentSheet(*device);
            }
            StartPage(dc);
            if (document != nullptr) {
                PassThrough(dc, PrintDocumentSheetCode(*document, static_cast<std::size_t>(page - 1), sheet));
            } else {
                const std::u16string text =
                    Utf8ToUtf16("Page " + std::to_string(page) + " of " + std::to_string(pages));
                TextOutW(dc, resolution, resolution, text.c_str(), static_cast<int>(text.size()));
                const RECTL to{resolution, 2 * resolution, 2 * resolution, 3 * resolution};
                const RECTL from{0, 0, PrintImage::kSide, PrintImage::kSide};
                device->StretchBlt(image.surface, to, from);
            }
            EndPage(dc);
        }
        SelectObject(dc, previousFont);
        DeleteObject(pageFont);
        HostInterruptGuard::StopIfInterrupted();
        // The driver may also refuse the job once it makes the job's header
        // (a job to be held for a passcode the header cannot carry).
        if (result.cancelReason.empty()) {
            result.cancelReason = PrintCancelReason(handle, dc, result.jobId);
        }
        result.ruleChanges = PrintRuleChanges(dc);
        EndDoc(dc);
        result.pages = static_cast<DWORD>(pages);
        if (log != nullptr) {
            log->Write();
        }
    }
    DeleteDC(dc);
    HostInterruptGuard::StopIfInterrupted();
    if (!result.cancelReason.empty()) {
        return result;
    }
    if (port == nullptr) {
        unsent.SendOut(result.stream);
        result.bytes = result.stream.size();
    } else if (!unsent.SendToPort(*port, result.bytes, result.portFailure)) {
        HostInterruptGuard::StopIfInterrupted();
    }
    return result;
}

// The raw port of a printer whose port names a device; null for one whose
// port names none (its stream goes where the command's own printer's goes).
std::unique_ptr<RawTcpPort> PrintPortOfPrinter(const char* printerName)
{
    const Printer printer{CXString(printerName)};
    CXString address;
    if (!printer.GetCurrentPrinterIPOrHost(address, nullptr)) {
        return nullptr;
    }
    std::string refusal;
    std::unique_ptr<RawTcpPort> port = RawTcpPortOfPrinter(printer.GetPrinterHandle(false), refusal);
    if (port == nullptr) {
        throw PrintCommandError(refusal);
    }
    return port;
}

}  // namespace

bool IsInstalledPrintPrinter(const std::string& printerName)
{
    const Printer printer{CXString::FromUtf8(printerName)};
    return printer.GetPrinterHandle(false) != nullptr &&
           !printer.GetPrinterDataStrings(CXString("DriverName")).empty();
}

std::string NotInstalledPrinter(const std::string& printerName)
{
    std::vector<std::string> installed;
    for (const std::u16string& name : EnumLocalPrinterNames()) {
        installed.push_back(Utf16ToUtf8(name));
    }
    return "no printer \"" + QuotedInput(printerName) + "\" is installed" + DidYouMean(printerName, installed);
}

int RunPrintCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    // An interrupt of the command (Ctrl-C) is taken at the job's safe
    // points; the guard's end then ends the process by it.
    const HostInterruptGuard interrupts;
    std::string reason;
    try {
        std::string outPath;
        std::string documentPath;
        std::string ticketPath;
        int pages = 1;
        std::vector<std::string> changes;
        std::vector<std::string> deviceSettings;
        std::string jobName;
        std::string escapeLog;
        std::string printerChoice;
        bool pagesGiven = false;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& argument = arguments[i];
            const bool hasValue = i + 1 < arguments.size() && !arguments[i + 1].empty();
            if (argument == "-o" || argument == "--document" || argument == "--pages" || argument == "--ticket" ||
                argument == "--device-setting" || argument == "--escape-log" || argument == "--printer") {
                if (!hasValue) {
                    throw PrintCommandError(argument + " needs a value");
                }
                const std::string& value = arguments[++i];
                if (argument == "-o") {
                    outPath = value;
                } else if (argument == "--document") {
                    documentPath = value;
                } else if (argument == "--ticket") {
                    ticketPath = value;
                } else if (argument == "--device-setting") {
                    deviceSettings.push_back(value);
                } else if (argument == "--escape-log") {
                    escapeLog = value;
                } else if (argument == "--printer") {
                    printerChoice = value;
                } else {
                    char* end = nullptr;
                    errno = 0;
                    const long count = std::strtol(value.c_str(), &end, 10);
                    if (errno != 0 || end == value.c_str() || *end != '\0' || count < 1 || count > kPrintMostPages) {
                        throw PrintCommandError("--pages takes 1 to 999, not \"" + QuotedInput(value) + "\"");
                    }
                    pages = static_cast<int>(count);
                    pagesGiven = true;
                }
            } else if (argument.rfind("-", 0) == 0) {
                throw PrintCommandError("unknown option \"" + QuotedInput(argument) +
                                        "\"; usage: tavik-host print [--printer NAME] [--ticket TICKET.xml] [K=V ...] "
                                        "[--device-setting K=V ...] [--pages N | --document FILE.ps] "
                                        "[--escape-log FILE] [-o JOB.prn]");
            } else if (argument.rfind("job-name=", 0) == 0) {
                // The application names its job (StartDoc's document name).
                jobName = argument.substr(9);
                if (jobName.empty()) {
                    throw PrintCommandError("job-name= needs a name");
                }
            } else {
                changes.push_back(argument);
            }
        }
        // The job's printer takes the product TAVIK_PRODUCT names.
        std::string productError;
        const fixtureproducts::FixtureProduct* product = fixtureproducts::FixtureProductFromEnvironment(productError);
        if (product == nullptr) {
            throw PrintCommandError(productError);
        }
        fixtureproducts::CatalogueFixtureProduct(*product);
        deviceproduct::UseLocalPackRepository();
        if (pagesGiven && !documentPath.empty()) {
            throw PrintCommandError("--pages and --document cannot be given together: a document has its own pages");
        }
        for (const std::string& input : {documentPath, ticketPath}) {
            if (!input.empty()) {
                if (const std::string refusal = InputFileRefusal(input); !refusal.empty()) {
                    throw PrintCommandError(refusal);
                }
            }
        }
        std::unique_ptr<PrintDocument> document;
        if (!documentPath.empty()) {
            document = std::make_unique<PrintDocument>(ReadPrintDocument(documentPath));
        }
        if (!ticketPath.empty() && !changes.empty()) {
            throw PrintCommandError("a ticket or settings, not both");
        }
        if (!ticketPath.empty() && !printerChoice.empty()) {
            throw PrintCommandError("a ticket prints on the print-ticket printer: --ticket and --printer cannot be "
                                    "given together");
        }
        std::vector<std::uint8_t> devmode;
        std::vector<std::uint8_t> otherShapeDevmode;
        std::string error;
        // A ticket's job prints on the printer whose capabilities its
        // provider knows, that of tavik-host printticket.
        const char* printerName = kDevmodeCommandPrinterName;
        if (!ticketPath.empty()) {
            std::vector<std::string> adjustments;
            if (!MakePrintTicketDevmode(ticketPath, devmode, error, &adjustments)) {
                throw PrintCommandError(error);
            }
            for (const std::string& adjustment : adjustments) {
                std::fprintf(err, "tavik-host print: %s\n", TerminalSafeText(adjustment).c_str());
            }
            printerName = PrintTicketPrinter::kName;
        } else {
            // The job starts from the default DEVMODE the printer's
            // installation published: the command's own printer installs
            // itself, another one must be installed.
            if (printerChoice.empty()) {
                std::string reinstalled;
                if (const std::string refusal = InstallCommandPrinter(printerName, product->productId, reinstalled);
                    !refusal.empty()) {
                    throw PrintCommandError(refusal);
                }
                if (!reinstalled.empty()) {
                    std::fprintf(err, "tavik-host print: %s\n", reinstalled.c_str());
                }
            } else {
                if (!IsInstalledPrintPrinter(printerChoice)) {
                    throw PrintCommandError(NotInstalledPrinter(printerChoice));
                }
                printerName = printerChoice.c_str();
            }
            if (document != nullptr) {
                AddDocumentOrientation(changes, IsWidePrintDocument(*document));
            }
            // The custom-size settings give the DEVMODE its custom paper
            // there; what became of a size the printer cannot take as
            // asked is told here.
            std::vector<std::string> notes;
            if (!MakeChangedDevmode(changes, devmode, error, &notes, printerName)) {
                throw PrintCommandError(error);
            }
            for (const std::string& note : notes) {
                std::fprintf(err, "tavik-host print: %s\n", TerminalSafeText(note).c_str());
            }
            if (document != nullptr && HasDocumentPagesOfBothShapes(*document)) {
                changes.pop_back();
                AddDocumentOrientation(changes, !IsWidePrintDocument(*document));
                if (!MakeChangedDevmode(changes, otherShapeDevmode, error, nullptr, printerName)) {
                    throw PrintCommandError(error);
                }
            }
        }
        if (document != nullptr) {
            SetDocumentOrientation(devmode, IsWidePrintDocument(*document));
            if (otherShapeDevmode.empty()) {
                otherShapeDevmode = devmode;
            }
            SetDocumentOrientation(otherShapeDevmode, !IsWidePrintDocument(*document));
        }
        // What the device reports of itself, as this job and later ones see it.
        if (const std::string refusal = ApplyDeviceSettingChanges(CXString(printerName), deviceSettings);
            !refusal.empty()) {
            throw PrintCommandError(refusal);
        }
        // A tray the settings asked for prints from that tray or not at all.
        if (ticketPath.empty()) {
            if (const std::string refusal = PrintInputTrayRefusal(printerName, devmode, changes); !refusal.empty()) {
                throw PrintCommandError(refusal);
            }
        }
        // A resolution the job would not print at is replaced before the
        // pages are drawn.
        const bool faxJob = std::find(changes.begin(), changes.end(), "tkdv-job-type=fax") != changes.end();
        if (const std::string note = KeepPrintableResolution(printerName, faxJob, devmode, otherShapeDevmode);
            !note.empty()) {
            std::fprintf(err, "tavik-host print: %s\n", note.c_str());
        }
        // A printer whose port names a device takes the job there, unless
        // -o asks for a file; any other printer's stream comes back here.
        const std::unique_ptr<RawTcpPort> port =
            outPath.empty() && !printerChoice.empty() ? PrintPortOfPrinter(printerName) : nullptr;
        const PrintJobResult job =
            PrintJob(printerName, devmode, otherShapeDevmode, pages, document.get(), jobName, escapeLog, port.get());
        for (const std::string& change : job.ruleChanges) {
            std::fprintf(err, "tavik-host print: %s\n", change.c_str());
        }
        if (!job.cancelReason.empty()) {
            HostInterruptGuard::StopIfInterrupted();
            std::fprintf(err, "tavik-host print: the job was cancelled: %s\n", PrintableText(job.cancelReason).c_str());
            return 1;
        }
        if (job.rememberedPasscode) {
            std::fprintf(err, "tavik-host print: the job uses the remembered secure-print passcode\n");
        }
        if (port != nullptr) {
            if (!job.portFailure.empty()) {
                throw PrintCommandError("the job was not printed: " + job.portFailure);
            }
            std::fprintf(out, "job %u: %u %s, %zu bytes, sent to the device at %s\n",
                         static_cast<unsigned>(job.jobId), static_cast<unsigned>(job.pages),
                         job.pages == 1 ? "page" : "pages", job.bytes, PrintableText(port->Where()).c_str());
            return 0;
        }
        // The job has printed once its stream is all where the person asked.
        if (const std::string unwritten =
                outPath.empty() ? WriteOutputStream(out, job.stream) : WriteOutputFile(outPath, job.stream);
            !unwritten.empty()) {
            throw PrintCommandError(unwritten);
        }
        std::fprintf(outPath.empty() ? err : out, "job %u: %u %s, %zu bytes\n", static_cast<unsigned>(job.jobId),
                     static_cast<unsigned>(job.pages), job.pages == 1 ? "page" : "pages", job.bytes);
        return 0;
    } catch (const PrintCommandError& e) {
        reason = TerminalSafeText(e.What());
    } catch (const PrintDocumentError& e) {
        reason = TerminalSafeText(e.What());
    } catch (const TavikException& e) {
        reason = DescribeFailure(e);
    } catch (const HostInterrupted&) {
    } catch (const std::exception&) {
        // Left to the command's last catch, unless an interrupt brought it
        // about: the guard ends the process as it unwinds, so the line is
        // said here.
        if (!HostInterruptGuard::Interrupted()) {
            throw;
        }
    }
    // A failure the interrupt brought about (a wait it broke off, a prompt
    // it cancelled) is the interrupt's.
    if (HostInterruptGuard::Interrupted()) {
        reason = "interrupted; the job was not printed";
    }
    std::fprintf(err, "tavik-host print: %s\n", reason.c_str());
    return 1;
}
