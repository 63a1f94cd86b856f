// In which kind of process the driver's modules are loaded.
#pragma once

#include "win/windows.h"

class DriverLoadedContext {
public:
    // True only in a process that marked itself as the spooler.
    static bool IsSpoolerContext();
    // The print-system stand-in marks its process.
    static void SetSpoolerContext(bool isSpooler);

    // The 32-bit printing host that serves 32-bit applications, and the
    // application it serves there (0 when it names none). There is no such
    // host here: the print-system stand-in or a test sets the switches.
    static bool IsSplWow64();
    static DWORD GetProcessIdOfCallingApplication();
    static void SetSplWow64Context(bool isSplWow64, DWORD callingApplicationProcessId);
    // An application's own process, or the 32-bit host that serves one:
    // anywhere but the spooler proper.
    static bool IsApplicationOrSplWow64Context() { return !IsSpoolerContext() || IsSplWow64(); }
};

namespace TavikUtilities {

// Whether the process may be one that shows no window to anybody (the
// spooler proper, a service): prompts are then not shown.
inline bool MayBeANonInteractiveProcess()
{
    return DriverLoadedContext::IsSpoolerContext() && !DriverLoadedContext::IsSplWow64();
}

}  // namespace TavikUtilities
