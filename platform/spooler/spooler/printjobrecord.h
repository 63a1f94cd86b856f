// Where the print jobs keep their records and files: shared by the job
// records (printjobs.cpp) and the job files (printjobfiles.cpp).
#pragma once

#include <string>

#include "win/windows.h"

namespace printjobrecord {

// A job's record, below "Jobs\<id>" of the printer's settings.
constexpr const char* kDocumentValue = "Document";
constexpr const char* kUserNameValue = "UserName";
constexpr const char* kMachineNameValue = "MachineName";
constexpr const char* kDatatypeValue = "Datatype";
constexpr const char* kSubmittedValue = "Submitted";
constexpr const char* kPriorityValue = "Priority";
constexpr const char* kStatusValue = "Status";
constexpr const char* kStatusTextValue = "StatusText";
constexpr const char* kSizeValue = "Size";
constexpr const char* kTotalPagesValue = "TotalPages";

// The key of a job's record below the printer's settings ("Jobs\<id>").
std::string JobKey(DWORD jobId);
// The hive and key of the job's record; false for a handle that is not open
// or job id 0.
bool Key(HANDLE printer, DWORD jobId, std::string& hive, std::string& key);

// The job file of a new job, made for the handle that started it; false
// when the handle has a job under way or the file cannot be made.
bool BeginJobFile(HANDLE printer, DWORD jobId);
// Whether the handle has a job under way (its file open).
bool HasJobUnderWay(HANDLE printer);
// Closes the job's file where a handle of this process writes it, and
// removes it.
void RemoveJobFile(DWORD jobId);

}  // namespace printjobrecord
