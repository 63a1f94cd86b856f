// What every print-time hook of the vertical features asks first: whether
// the job is one the system prints by itself (job-data item 11 set, as the
// fax cover sheet does), or one whose job data cannot be read. Such a job
// passes every hook unchanged and sees no dialog.
#pragma once

#include "win/windows.h"

namespace PrintTimeHookGate {

// True when the hook is to leave the job alone: item 11 of the job's data
// (the device context's, or the printer's for a DC of -1) is not 0 or
// cannot be read.
bool LeaveJobAlone(HDC dc, HANDLE printer);

}  // namespace PrintTimeHookGate
