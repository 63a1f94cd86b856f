// Debugging aids that filters call while they are developed or diagnosed,
// and the translation of GDI+ status codes into HRESULTs. There is no
// debugger channel on this platform: the messages go to the trace.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <functional>

#include "win/gdiplus.h"
#include "win/windows.h"

extern "C" {

// Pauses 30 seconds, to give a developer time to attach a debugger, when the
// machine key "DovoVivDebugConfig" exists and its "SleepForDebugging" is true.
void DebugSleep();

// Formats at most maxLength characters and traces them; nonzero when the
// whole message fitted, 0 when it was cut (or nothing was written).
int RealDebugMessage(std::uint32_t maxLength, const char* format, va_list args);
int RealDebugMessageW(std::uint32_t maxLength, const WCHAR* format, va_list args);
// As RealDebugMessage with a limit of 32,768 characters.
int DbgPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

HRESULT GetGDIStatusErrorAsHResult(Gdiplus::Status status);

}  // extern "C"

// For tests: DebugSleep's pause (milliseconds); empty restores Sleep.
void SetDebugSleepFunction(std::function<void(DWORD)> sleep);
