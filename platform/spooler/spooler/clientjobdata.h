// The client job data of spooler jobs: the bytes that the printing
// application or the user-interface plug-in attaches to a job, kept with the
// job until it is deleted, for the driver parts that render it. The print
// system stores them as they are given; what they hold is their writer's
// (toolbelt's ClientJobDataReaderWriter gives them their form).
//
// The bytes live in the state database, under the printer's settings, one
// value per job, so every process of the machine sees the same job data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "win/windows.h"

// Replaces the job's client job data; FALSE for a printer handle that is not
// open or a job id of 0.
BOOL SetClientJobData(HANDLE printer, DWORD jobId, const std::vector<std::uint8_t>& bytes);
// The job's client job data; nothing for a handle that is not open, a job
// without data, or data of more than maxBytes (stored bytes come from
// whoever wrote them).
std::optional<std::vector<std::uint8_t>> GetClientJobData(HANDLE printer, DWORD jobId, std::size_t maxBytes);
// FALSE when the job had none.
BOOL DeleteClientJobData(HANDLE printer, DWORD jobId);
