// The accounting prompt's dialog procedure and the thread routine that runs
// it (accountingdialog.h is the caller's side).
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

struct AccountIdsRecord;
class WorkflowObjectWithReusableDataModel;

struct AccountingDialogThreadRecord {
    WorkflowObjectWithReusableDataModel* dataModel;
    HMODULE templateModule;
    HMODULE textModule;
    // A format with one "%s".
    CXString helpAddress;
    AccountIdsRecord* values;
    std::int32_t cancelled = 0;
    std::uint16_t hotKeyId = 0;
    std::int32_t templateId = 1;
};

// Runs the record's template modally with no owner; sets cancelled unless
// the dialog ended with OK. Returns 0.
DWORD AccountingDialogThread(AccountingDialogThreadRecord* thread);

// The layout offset at the reference scale converted for the dialog: the
// factor is the dialog's mapped position over its position (plus 200),
// divided by 1.5 across and 1.62 down; a divisor of 0 gives the factor 1.
int ConvertLayoutOffset(HWND dialog, int offset, bool vertical);

// The help address with "db_accounting" put in for its "%s", when it may
// be opened: only an https address, its text URL-encoded; empty otherwise.
CXString AccountingHelpAddress(const CXString& helpAddress);
