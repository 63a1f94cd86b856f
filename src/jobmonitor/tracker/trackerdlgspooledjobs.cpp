// A watched job in the print system: a job whose document started is sent
// to the device once the application ended it; when the printer's port
// could not send it (the device refused the connection or went away), the
// job waits in error and the device never lists it; a job the print
// system deleted (its application interrupted it on its way) never
// reaches the device either.
#include <vector>

#include "jobmonitor/tracker/trackerdlg.h"
#include "jobmonitor/tracker/trackerdlgprinterlink.h"
#include "spooler/printjobs.h"
#include "toolbelt/user.h"

SpooledJob TrackerDlg::SpooledJobState(const CXString& clientJobId) const
{
    SpooledJob spooled;
    const HANDLE printer = m_link != nullptr ? m_link->GetPrinterHandle() : nullptr;
    if (printer == nullptr) {
        return spooled;
    }
    // The client job id is the spooler's job id, a hyphen and a key.
    DWORD jobId = 0;
    int digits = 0;
    for (const char16_t c : clientJobId.Str()) {
        if (c == u'-' && digits > 0) {
            break;
        }
        if (c < u'0' || c > u'9' || ++digits > 9) {
            return spooled;
        }
        jobId = jobId * 10 + static_cast<DWORD>(c - u'0');
    }
    if (digits == 0 || digits == static_cast<int>(clientJobId.GetLength())) {
        return spooled;
    }
    DWORD needed = 0;
    GetJobW(printer, jobId, 1, nullptr, 0, &needed);
    if (needed == 0) {
        spooled.state = SpooledJob::State::kDeleted;
        return spooled;
    }
    std::vector<BYTE> record(needed);
    if (!GetJobW(printer, jobId, 1, record.data(), needed, &needed)) {
        return spooled;
    }
    const auto* job = reinterpret_cast<const JOB_INFO_1W*>(record.data());
    if (job->pUserName == nullptr || CXString(job->pUserName) != User::GetCurrentUserName()) {
        return spooled;
    }
    if ((job->Status & JOB_STATUS_ERROR) != 0) {
        spooled.state = SpooledJob::State::kFailed;
        spooled.failure = job->pStatus != nullptr ? CXString(job->pStatus) : CXString();
    } else if ((job->Status & JOB_STATUS_PRINTED) != 0) {
        spooled.state = SpooledJob::State::kSent;
    } else {
        spooled.state = SpooledJob::State::kUnsent;
    }
    return spooled;
}
