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

struct PRINTER_INFO_1W {
    DWORD Flags;
    LPWSTR pDescription;
    LPWSTR pName;
    LPWSTR pComment;
};

// Level 1 only: the printer's name (also as its description, no comment),
// its texts placed in the buffer after the record. FALSE with the size the
// answer needs when the buffer is too small; FALSE with 0 needed for a
// handle that is not open or another level.
BOOL GetPrinterW(HANDLE printer, DWORD level, BYTE* buffer, DWORD bufferSize, DWORD* needed);
