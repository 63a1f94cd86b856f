// The print system's jobs as the utility library reads them: a job's
// record, and the key under which a job is known to the device and to the
// job monitor.
#pragma once

#include <vector>

#include "spooler/printjobs.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

// A job's record as the print system gave it; its texts live in the object.
class PrintJobInfo {
public:
    PrintJobInfo() = default;
    explicit PrintJobInfo(std::vector<BYTE> bytes) : m_bytes(std::move(bytes)) {}
    PrintJobInfo(PrintJobInfo&&) = default;
    PrintJobInfo& operator=(PrintJobInfo&&) = default;
    PrintJobInfo(const PrintJobInfo&) = delete;
    PrintJobInfo& operator=(const PrintJobInfo&) = delete;

    // The level-1 record; null for an empty object.
    const JOB_INFO_1W* GetJobInfo1() const
    {
        return m_bytes.size() >= sizeof(JOB_INFO_1W) ? reinterpret_cast<const JOB_INFO_1W*>(m_bytes.data())
                                                     : nullptr;
    }

private:
    std::vector<BYTE> m_bytes;
};

// A job of a printer, opened to be read and held: its record is read once
// at opening (empty when the job is not there), and the job can be paused
// and resumed. The handle stays its opener's.
class PrintJob {
public:
    PrintJob(HANDLE printer, DWORD jobId, DWORD level);
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The level-1 record read at opening; null when the job was not there.
    const JOB_INFO_1W* GetJobInfoPtr() const { return m_info.GetJobInfo1(); }
    // SetJobW with JOB_CONTROL_PAUSE and JOB_CONTROL_RESUME; false when the
    // print system refused.
    bool Pause();
    bool Resume();


    // The job's record at the level (1 only); ExceptionPrintJobFailure when
    // the printer has no such job, the handle is not open, or the level is
    // another.
    static PrintJobInfo GetJobInfo(HANDLE printer, DWORD jobId, DWORD level);

    // The key that names the job to the device and the job monitor: the job
    // id in decimal, "-", and eight upper-case hex digits of the hash
    // (Hash32) of the machine's name, the printer's name and the user's
    // name (UTF-16LE, each followed by a zero character). The same job of
    // the same user on the same printer of the same machine always gets the
    // same key, on the user-interface side and on the rendering side; it
    // holds only digits, letters A to F and "-", so it can go into
    // PostScript strings and quoted command-line fields as it is. Empty for
    // job 0 or a handle that is not open.
    static CXString GetCorvanePrintJobIDkey(HANDLE printer, DWORD jobId, const CXString& userName);

private:
    HANDLE m_printer;
    DWORD m_jobId;
    PrintJobInfo m_info;
};
