// The printing-problems dialog (template 8): the application that prints is
// a PDF reader whose settings spoil the output; the user chooses whether
// the driver fixes the problem and whether the warning comes again. It runs
// on the calling thread.
#pragma once

#include <cstdint>

#include "win/windows.h"

class WorkflowObjectWithReusableDataModel;

struct PrintingProblemsDialogRecord {
    WorkflowObjectWithReusableDataModel* dataModel = nullptr;
    HMODULE templateModule = nullptr;
    HMODULE textModule = nullptr;
    // Byte 0: the fix was chosen; byte 1: the warning is not to come again.
    std::uint8_t* result = nullptr;
    std::int32_t cancelled = 0;
    std::uint16_t hotKeyId = 0;
    std::int32_t templateId = 8;
};

// IDOK, IDCANCEL, or -1 when the dialog cannot be made.
INT_PTR ShowPrintingProblemsDialog(PrintingProblemsDialogRecord& record);
