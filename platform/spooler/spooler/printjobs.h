// Print jobs of the print system: a job is made when an application starts
// a document on a printer and kept until it is deleted. Each job has a
// record (its document, owner, machine, data type and time of submission)
// and may carry client job data (clientjobdata.h); both live in the state
// database under the printer's settings ("Jobs\<id>"), so every process of
// the machine sees the same jobs. Job ids come from one counter of the
// machine, so no two jobs share one.
//
// The owner is the user who started the document (the Linux user of the
// process), the machine the host's name.
//
// The job's data go into a job file of its own: <state folder>/spool/<id>.spl,
// in a folder of its owner only (mode 0700), the file made anew (never an
// existing file or a link) with mode 0600. A handle on which a document
// was started writes into that job until EndDocPrinter; its size and the
// pages the application marked are in the job's record from then on.
//
// The ended job waits in its file until it goes out to the printer's port
// (SendPrintJobToPort), which removes the file unless the printer keeps
// printed jobs; a job the port could not send keeps its file; deleting the
// job removes it too. What a run that crashed or was
// killed left (the file of a job it was writing, a printed job's file it had
// not removed yet, a file of no job) is cleared when the print system of a
// later process starts its first job in the spool folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win/devmode.h"
#include "win/timeformat.h"
#include "win/windows.h"

struct DOC_INFO_1W {
    LPWSTR pDocName;
    LPWSTR pOutputFile;
    LPWSTR pDatatype;
};

struct JOB_INFO_1W {
    DWORD JobId;
    LPWSTR pPrinterName;
    LPWSTR pMachineName;
    LPWSTR pUserName;
    LPWSTR pDocument;
    LPWSTR pDatatype;
    LPWSTR pStatus;
    DWORD Status;
    DWORD Priority;
    DWORD Position;
    DWORD TotalPages;
    DWORD PagesPrinted;
    SYSTEMTIME Submitted;
};

struct JOB_INFO_2W {
    DWORD JobId;
    LPWSTR pPrinterName;
    LPWSTR pMachineName;
    LPWSTR pUserName;
    LPWSTR pDocument;
    LPWSTR pNotifyName;
    LPWSTR pDatatype;
    LPWSTR pPrintProcessor;
    LPWSTR pParameters;
    LPWSTR pDriverName;
    DEVMODEW* pDevMode;
    LPWSTR pStatus;
    PVOID pSecurityDescriptor;
    DWORD Status;
    DWORD Priority;
    DWORD Position;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD TotalPages;
    DWORD Size;
    SYSTEMTIME Submitted;
    DWORD Time;
    DWORD PagesPrinted;
};

constexpr DWORD JOB_CONTROL_PAUSE = 1;
constexpr DWORD JOB_CONTROL_RESUME = 2;
constexpr DWORD JOB_CONTROL_DELETE = 5;
constexpr DWORD DEF_PRIORITY = 1;
constexpr DWORD MIN_PRIORITY = 1;
constexpr DWORD MAX_PRIORITY = 99;
constexpr DWORD JOB_POSITION_UNSPECIFIED = 0;
// Status: the job is held (JOB_CONTROL_PAUSE) until it is resumed.
constexpr DWORD JOB_STATUS_PAUSED = 0x00000001;
// Status: the application is still writing the job.
constexpr DWORD JOB_STATUS_SPOOLING = 0x00000008;
// Status: the job could not go out to the printer's port; its status text
// says why.
constexpr DWORD JOB_STATUS_ERROR = 0x00000002;
// Status: the job is going out to the printer's port.
constexpr DWORD JOB_STATUS_PRINTING = 0x00000010;
// Status: the job has gone out to the printer's port.
constexpr DWORD JOB_STATUS_PRINTED = 0x00000080;
// A printer attribute (the printer's "Attributes", as its administrator
// sets them): printed jobs keep their files. Off unless set.
constexpr DWORD PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS = 0x00000100;

// Level 1 only (docInfo points at a DOC_INFO_1W; the output file is not
// used): the new job's id, or 0 for a handle that is not open, another
// level or no document information. An absent document name is
// "No Document Name", an absent data type "RAW".
DWORD StartDocPrinterW(HANDLE printer, DWORD level, const BYTE* docInfo);

// The ids of the printer's jobs, lowest first: the print system's EnumJobs
// as the stand-in gives it, each job read with GetJobW. Empty for a handle
// that is not open.
std::vector<DWORD> EnumPrintJobIds(HANDLE printer);

// Levels 1 and 2: the job's record, its texts placed in the buffer after
// it; the status text is the one SetJobW gave (level 1: null without one).
// Level 2 adds the notify name (the owner), the print processor
// ("winprint"), empty parameters and driver name, an empty status text
// without one, the size in bytes and the pages; it keeps no DEVMODE or
// security descriptor (null).
// FALSE with the size the answer needs when the buffer is too small; FALSE
// with 0 needed for a handle that is not open, another level or a job the
// printer does not have.
BOOL GetJobW(HANDLE printer, DWORD jobId, DWORD level, BYTE* buffer, DWORD bufferSize, DWORD* needed);

// JOB_CONTROL_DELETE (level 0, no job information): the job's record, its
// client job data and its job file go. JOB_CONTROL_PAUSE and
// JOB_CONTROL_RESUME (level 0, no job information) set and clear the
// status bit JOB_STATUS_PAUSED; a paused job does not go out. Level 1 with command 0: the
// JOB_INFO_1W's document name replaces the job's (when not null), its
// status text the job's (when not null; an empty one removes it), its
// priority the job's (when within MIN_PRIORITY to MAX_PRIORITY; any other
// leaves it); a position other than JOB_POSITION_UNSPECIFIED is refused (the
// stand-in keeps no queue order); the other fields are not used. FALSE for
// anything else or a job the printer does not have.
BOOL SetJobW(HANDLE printer, DWORD jobId, DWORD level, BYTE* jobInfo, DWORD command);

// ---- Writing the job (printjobfiles.cpp) ----

// The bytes go at the end of the job that the handle's StartDocPrinterW
// started; written is their count. FALSE (written 0) without such a job or
// when the file cannot take them.
BOOL WritePrinter(HANDLE printer, LPVOID bytes, DWORD count, DWORD* written);
// Pages the application marks: EndPagePrinter counts one. FALSE without a
// job under way on the handle.
BOOL StartPagePrinter(HANDLE printer);
BOOL EndPagePrinter(HANDLE printer);
// Ends the handle's job: the file is closed, the record keeps its size and
// pages. FALSE without a job under way on the handle.
BOOL EndDocPrinter(HANDLE printer);

// The job file's path; empty for a handle that is not open or a job the
// printer does not have. The file itself is gone once the job has gone out
// (unless the printer keeps printed jobs) or was deleted.
std::string GetPrintJobFilePath(HANDLE printer, DWORD jobId);

// The printer's port as the print system hands it a job: it takes the
// job's bytes and answers whether they reached the device, else why not in
// reason (one line, the system's words).
using PrintJobPort = std::function<bool(const std::string& bytes, std::string& reason)>;

// The ended job goes out to the printer's port. While the port has it the
// record's status holds JOB_STATUS_PRINTING. When the port took it, the
// status becomes JOB_STATUS_PRINTED (an earlier error and its text gone) and
// the job file is removed unless the printer keeps printed jobs
// (PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS); the record stays. When the port
// failed, the status becomes JOB_STATUS_ERROR with the port's reason as its
// status text, and the job keeps its record and its file, as a job in error
// waits in the print system until it is sent again or deleted. FALSE with
// the reason for a port that failed, and for a job that cannot go out: a
// handle that is not open, a job the printer does not have, one still
// being written, one paused, or a file that is gone or cannot be read (the
// port is not called; the record is left as it was).
BOOL SendPrintJobToPort(HANDLE printer, DWORD jobId, const PrintJobPort& port, std::string& reason);
// The same with the caller playing the port: the job file's bytes are
// handed over (bytes empty when the job cannot go out).
BOOL DespoolPrintJob(HANDLE printer, DWORD jobId, std::string& bytes);
