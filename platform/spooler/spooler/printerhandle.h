// Printer handles of the print system. The stand-in keeps no list of
// installed printers yet: every non-empty name opens. Handles are numbers
// that are never reused, so a closed handle stays invalid.
#pragma once

#include <string>

#include "win/windows.h"

// TRUE with a new handle in printer; FALSE (and null) for an empty name.
// The defaults are not used.
BOOL OpenPrinterW(LPCWSTR printerName, HANDLE* printer, void* defaults);
// FALSE for a handle that is not open.
BOOL ClosePrinter(HANDLE printer);
// The name the handle was opened for; empty for a handle that is not open.
std::u16string GetPrinterNameFromHandle(HANDLE printer);
