#include "jobscommand.h"

#include <charconv>
#include <memory>
#include <optional>
#include <system_error>

#include "hostfailure.h"
#include "hostinterrupt.h"
#include "printabletext.h"
#include "printcommand.h"
#include "spooler/printerevents.h"
#include "spooler/printerhandle.h"
#include "spooler/printjobs.h"
#include "tcpmon/rawtcpport.h"
#include "win/unicodetext.h"

namespace {

const char* const kJobsUsage = "usage: tavik-host jobs [--printer NAME] | --resend ID | --delete ID";

class JobsCommandError {
public:
    explicit JobsCommandError(std::string what) : m_what(std::move(what)) {}
    const std::string& What() const { return m_what; }

private:
    std::string m_what;
};

// A printer of the print system, open while the object lives.
class JobsPrinter {
public:
    explicit JobsPrinter(const std::u16string& name) : m_name(name) { OpenPrinterW(name.c_str(), &m_handle, nullptr); }
    ~JobsPrinter()
    {
        if (m_handle != nullptr) {
            ClosePrinter(m_handle);
        }
    }
    JobsPrinter(const JobsPrinter&) = delete;
    JobsPrinter& operator=(const JobsPrinter&) = delete;
    HANDLE Handle() const { return m_handle; }
    std::string Name() const { return Utf16ToUtf8(m_name); }

private:
    std::u16string m_name;
    HANDLE m_handle = nullptr;
};

// What the listing and the actions read of a job's record.
struct JobsRecord {
    DWORD id = 0;
    DWORD status = 0;
    DWORD pages = 0;
    DWORD size = 0;
    std::string document;
    std::string statusText;
};

std::optional<JobsRecord> ReadJobsRecord(HANDLE printer, DWORD id)
{
    DWORD needed = 0;
    GetJobW(printer, id, 2, nullptr, 0, &needed);
    if (needed == 0) {
        return std::nullopt;
    }
    std::vector<BYTE> buffer(needed);
    if (!GetJobW(printer, id, 2, buffer.data(), needed, &needed)) {
        return std::nullopt;
    }
    const auto* info = reinterpret_cast<const JOB_INFO_2W*>(buffer.data());
    JobsRecord record;
    record.id = id;
    record.status = info->Status;
    record.pages = info->TotalPages;
    record.size = info->Size;
    record.document = info->pDocument != nullptr ? Utf16ToUtf8(info->pDocument) : std::string();
    record.statusText = info->pStatus != nullptr ? Utf16ToUtf8(info->pStatus) : std::string();
    return record;
}

// The job's state in one word, the first of its status bits that applies.
const char* JobsState(DWORD status)
{
    if ((status & JOB_STATUS_SPOOLING) != 0) {
        return "spooling";
    }
    if ((status & JOB_STATUS_PRINTING) != 0) {
        return "printing";
    }
    if ((status & JOB_STATUS_ERROR) != 0) {
        return "error";
    }
    if ((status & JOB_STATUS_PAUSED) != 0) {
        return "paused";
    }
    return (status & JOB_STATUS_PRINTED) != 0 ? "printed" : "waiting";
}

std::string JobsSizes(const JobsRecord& record)
{
    return std::to_string(record.pages) + (record.pages == 1 ? " page, " : " pages, ") + std::to_string(record.size) +
           " bytes";
}

DWORD JobsId(const std::string& text)
{
    DWORD id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || id == 0 || text[0] == '+') {
        throw JobsCommandError("not a job id: \"" + QuotedInput(text) + "\"");
    }
    return id;
}

// The printer that has the job (ids are the machine's own: one printer has it).
std::unique_ptr<JobsPrinter> JobsPrinterOf(DWORD id)
{
    for (const std::u16string& name : EnumLocalPrinterNames()) {
        auto printer = std::make_unique<JobsPrinter>(name);
        if (printer->Handle() != nullptr && ReadJobsRecord(printer->Handle(), id)) {
            return printer;
        }
    }
    throw JobsCommandError("no job " + std::to_string(id));
}

void ListJobs(const std::string& printerName, std::FILE* out)
{
    std::vector<std::u16string> names;
    if (printerName.empty()) {
        names = EnumLocalPrinterNames();
    } else if (IsInstalledPrintPrinter(printerName)) {
        names.push_back(Utf8ToUtf16(printerName));
    } else {
        throw JobsCommandError(NotInstalledPrinter(printerName));
    }
    for (const std::u16string& name : names) {
        const JobsPrinter printer(name);
        for (const DWORD id : EnumPrintJobIds(printer.Handle())) {
            const std::optional<JobsRecord> record = ReadJobsRecord(printer.Handle(), id);
            if (!record) {
                continue;  // deleted meanwhile
            }
            std::string line = "job " + std::to_string(id) + " " + JobsState(record->status) + " \"" +
                               PrintableText(printer.Name()) + "\" \"" + PrintableText(record->document) + "\", " +
                               JobsSizes(*record);
            if ((record->status & JOB_STATUS_ERROR) != 0 && !record->statusText.empty()) {
                line += ": " + PrintableText(record->statusText);
            }
            std::fprintf(out, "%s\n", line.c_str());
        }
    }
}

int ResendJob(DWORD id, std::FILE* out, std::FILE* err)
{
    const std::unique_ptr<JobsPrinter> printer = JobsPrinterOf(id);
    const JobsRecord record = *ReadJobsRecord(printer->Handle(), id);
    const std::string job = "job " + std::to_string(id);
    if ((record.status & JOB_STATUS_SPOOLING) != 0) {
        throw JobsCommandError(job + " is still being written");
    }
    if ((record.status & JOB_STATUS_PRINTING) != 0) {
        throw JobsCommandError(job + " is going out to its device now");
    }
    std::string refusal;
    const std::unique_ptr<RawTcpPort> port = RawTcpPortOfPrinter(printer->Handle(), refusal);
    if (port == nullptr) {
        throw JobsCommandError(job + " cannot be sent again: " + refusal);
    }
    // An interrupt stops the send at once; the job stays in error. The
    // guard's end then ends the process by the signal.
    const HostInterruptGuard interrupts;
    std::size_t bytes = 0;
    std::string failure;
    const bool sent = SendPrintJobToPort(
        printer->Handle(), id,
        [&port, &bytes](const std::string& stream, std::string& reason) {
            bytes = stream.size();
            return port->Send(stream, reason, [] { return HostInterruptGuard::Interrupted(); });
        },
        failure);
    if (!sent) {
        const std::string why = HostInterruptGuard::Interrupted() ? "interrupted; " + job + " was not printed"
                                                                  : job + " was not printed: " + failure;
        std::fprintf(err, "tavik-host jobs: %s\n", TerminalSafeText(why).c_str());
        return 1;
    }
    std::fprintf(out, "%s: %u %s, %zu bytes, sent to the device at %s\n", job.c_str(),
                 static_cast<unsigned>(record.pages), record.pages == 1 ? "page" : "pages", bytes,
                 PrintableText(port->Where()).c_str());
    return 0;
}

void DeleteJob(DWORD id, std::FILE* out)
{
    const std::unique_ptr<JobsPrinter> printer = JobsPrinterOf(id);
    if (!SetJobW(printer->Handle(), id, 0, nullptr, JOB_CONTROL_DELETE)) {
        throw JobsCommandError("job " + std::to_string(id) + " cannot be deleted");
    }
    std::fprintf(out, "deleted job %u\n", static_cast<unsigned>(id));
}

}  // namespace

int RunJobsCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    try {
        const std::string option = arguments.empty() ? std::string() : arguments[0];
        if (!option.empty() && option != "--printer" && option != "--resend" && option != "--delete") {
            throw JobsCommandError("unknown option \"" + QuotedInput(option) + "\"; " + kJobsUsage);
        }
        if (!option.empty() && (arguments.size() != 2 || arguments[1].empty())) {
            throw JobsCommandError(arguments.size() < 2 || arguments[1].empty() ? option + " needs a value; " + kJobsUsage
                                                                                : std::string(kJobsUsage));
        }
        if (option.empty() || option == "--printer") {
            ListJobs(option.empty() ? std::string() : arguments[1], out);
            return 0;
        }
        const DWORD id = JobsId(arguments[1]);
        if (option == "--resend") {
            return ResendJob(id, out, err);
        }
        DeleteJob(id, out);
        return 0;
    } catch (const JobsCommandError& e) {
        std::fprintf(err, "tavik-host jobs: %s\n", TerminalSafeText(e.What()).c_str());
        return 1;
    }
}
