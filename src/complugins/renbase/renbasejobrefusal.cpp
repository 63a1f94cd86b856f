// A job the rendering side refuses at its start: nothing of it goes out (the
// spool writer discards what it still writes), and the spooler's record of
// the job keeps the reason as its status text.
#include <vector>

#include "complugins/devmode/xoempdev.h"
#include "complugins/renbase/renbase.h"
#include "spooler/printjobs.h"

namespace {

// The job data that names the spooler's job.
constexpr std::int32_t kRefusalItemJobId = 16;

}  // namespace

void RenBase::RefuseJob(HANDLE printer, XOemPdev& pdev, const CXString& reason)
{
    pdev.SetLong(kItemSpoolToFile, 1);
    pdev.SetString(kItemSpoolFilePath, CXString("NUL"));
    std::int32_t jobId = 0;
    if (printer == nullptr || printer == INVALID_HANDLE_VALUE || !pdev.GetLong(kRefusalItemJobId, jobId) ||
        jobId == 0) {
        return;
    }
    const auto id = static_cast<DWORD>(jobId);
    DWORD needed = 0;
    GetJobW(printer, id, 1, nullptr, 0, &needed);
    if (needed < sizeof(JOB_INFO_1W)) {
        return;
    }
    std::vector<BYTE> record(needed);
    if (!GetJobW(printer, id, 1, record.data(), needed, &needed)) {
        return;
    }
    auto* job = reinterpret_cast<JOB_INFO_1W*>(record.data());
    std::u16string status = reason.Str();
    job->pStatus = status.data();
    job->Position = JOB_POSITION_UNSPECIFIED;
    SetJobW(printer, id, 1, record.data(), 0);
}
