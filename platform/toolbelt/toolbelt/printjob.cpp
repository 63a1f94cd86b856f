#include "toolbelt/printjob.h"

#include <unistd.h>

#include "spooler/printerhandle.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/hash32.h"
#include "toolbelt/staterequest.h"

namespace {

const char* const kPrintJobSource = "toolbelt/printjob";

void AppendKeyPart(ByteBuffer& bytes, const CXString& text)
{
    bytes.Append(ByteBuffer(text));
    const std::uint8_t terminator[2] = {0, 0};
    bytes.Append(terminator, sizeof terminator);
}

}  // namespace

PrintJob::PrintJob(HANDLE printer, DWORD jobId, DWORD level) : m_printer(printer), m_jobId(jobId)
{
    DWORD needed = 0;
    GetJobW(printer, jobId, level, nullptr, 0, &needed);
    std::vector<BYTE> bytes(needed);
    if (needed != 0 && level == 1 && GetJobW(printer, jobId, level, bytes.data(), needed, &needed)) {
        m_info = PrintJobInfo(std::move(bytes));
    }
}

bool PrintJob::Pause()
{
    return SetJobW(m_printer, m_jobId, 0, nullptr, JOB_CONTROL_PAUSE) != FALSE;
}

bool PrintJob::Resume()
{
    return SetJobW(m_printer, m_jobId, 0, nullptr, JOB_CONTROL_RESUME) != FALSE;
}

PrintJobInfo PrintJob::GetJobInfo(HANDLE printer, DWORD jobId, DWORD level)
{
    const char* const method = "PrintJob::GetJobInfo";
    return RunStateRequest<ExceptionPrintJobFailure>(kPrintJobSource, __LINE__, method, [&] {
        DWORD needed = 0;
        GetJobW(printer, jobId, level, nullptr, 0, &needed);
        std::vector<BYTE> bytes(needed);
        if (needed == 0 || !GetJobW(printer, jobId, level, bytes.data(), needed, &needed)) {
            ThrowTavikException<ExceptionPrintJobFailure>(kPrintJobSource, __LINE__, method,
                                                          "no job %u at level %u", jobId, level);
        }
        return PrintJobInfo(std::move(bytes));
    });
}

CXString PrintJob::GetCorvanePrintJobIDkey(HANDLE printer, DWORD jobId, const CXString& userName)
{
    const std::u16string printerName = GetPrinterNameFromHandle(printer);
    if (jobId == 0 || printerName.empty()) {
        return CXString();
    }
    char machine[256] = {};
    if (::gethostname(machine, sizeof machine - 1) != 0) {
        machine[0] = '\0';
    }
    ByteBuffer named;
    AppendKeyPart(named, CXString::FromUtf8(machine));
    AppendKeyPart(named, CXString(printerName));
    AppendKeyPart(named, userName);
    return TavikUtilities::formatString("%u-%08X", jobId, Hash32::GetHash32(named));
}
