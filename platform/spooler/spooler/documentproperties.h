// The print system's DocumentPropertiesW: a printer's DEVMODE questions go
// to its driver. In this stand-in the driver's user-interface side (the
// core user-interface driver with its plug-in) installs a per-printer
// answer; without one nothing answers (-1).
#pragma once

#include <functional>
#include <string>

#include "win/devmode.h"
#include "win/promptservice.h"
#include "win/windows.h"

// The modes (they combine).
constexpr DWORD DM_OUT_BUFFER = 2;
constexpr DWORD DM_IN_PROMPT = 4;
constexpr DWORD DM_IN_BUFFER = 8;
// A successful call with an output buffer answers IDOK (win/promptservice.h).

// Mode 0: the size of the printer's whole DEVMODE; DM_OUT_BUFFER: writes
// the printer's default DEVMODE, merged with the input one when
// DM_IN_BUFFER is given, into output (which holds the size mode 0 gave);
// negative on failure.
using DocumentPropertiesAnswer = std::function<LONG(HANDLE printer, DEVMODEW* output, const DEVMODEW* input,
                                                    DWORD mode)>;

// Installs or replaces the answer for the printer; an empty function removes it.
void SetDocumentPropertiesAnswer(const std::u16string& printerName, DocumentPropertiesAnswer answer);

// The printer's driver's answer; -1 when nothing answers, for a handle that
// is not open, or when the answer throws.
LONG DocumentPropertiesW(HWND window, HANDLE printer, LPWSTR deviceName, DEVMODEW* output, DEVMODEW* input,
                         DWORD mode);
