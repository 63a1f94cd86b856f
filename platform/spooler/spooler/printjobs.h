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
#pragma once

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

constexpr DWORD JOB_CONTROL_DELETE = 5;
constexpr DWORD DEF_PRIORITY = 1;

// Level 1 only (docInfo points at a DOC_INFO_1W; the output file is not
// used): the new job's id, or 0 for a handle that is not open, another
// level or no document information. An absent document name is
// "No Document Name", an absent data type "RAW".
DWORD StartDocPrinterW(HANDLE printer, DWORD level, const BYTE* docInfo);

// Level 1 only: the job's record, its texts placed in the buffer after it.
// FALSE with the size the answer needs when the buffer is too small; FALSE
// with 0 needed for a handle that is not open, another level or a job the
// printer does not have.
BOOL GetJobW(HANDLE printer, DWORD jobId, DWORD level, BYTE* buffer, DWORD bufferSize, DWORD* needed);

// Only JOB_CONTROL_DELETE (level 0, no job information): the job's record
// and client job data go. FALSE for anything else or a job the printer does
// not have.
BOOL SetJobW(HANDLE printer, DWORD jobId, DWORD level, BYTE* jobInfo, DWORD command);
