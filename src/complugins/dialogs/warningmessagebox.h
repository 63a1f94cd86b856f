// A plain warning box shown from a thread of its own while the calling
// thread waits: for a job that cannot go on (the smart-card service cannot
// be reached, for one). The thread owns no window of the application, so
// the box runs even when the calling thread pumps no messages.
#pragma once

#include <cstdint>

#include "win/windows.h"

class WorkflowObjectWithReusableDataModel;

// Returns when the user has closed the box. A text that cannot be loaded
// leaves the caption or the message empty.
void ShowWarningMessageBoxOnThread(WorkflowObjectWithReusableDataModel* dataModel, HMODULE textModule,
                                   std::uint16_t captionId, std::uint16_t messageId);
