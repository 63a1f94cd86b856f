// The print system's machine-wide registrations that a printer's driver
// makes while a printer is set up: the print processor a printer prints
// through (its level-2 record's pPrintProcessor), the port monitors of the
// machine (AddMonitorW) and the printer opened with client-change options
// (OpenPrinter2W). Registrations live in the state database beside the
// printers' data, where the print system's own list of them would be: the
// monitors under the machine's settings key kMonitorsKey, one sub-key per
// monitor with its module ("Driver"); so every process and every test sees
// what a driver asked for.
#pragma once

#include <string>
#include <vector>

#include "spooler/printerhandle.h"
#include "win/devmode.h"
#include "win/windows.h"

// The machine's settings key of the registered port monitors.
constexpr const char* kMonitorsKey = "System\\CurrentControlSet\\Control\\Print\\Monitors";
// The print processor of a printer that names none: the print system's own.
constexpr const char* kDefaultPrintProcessor = "winprint";

// The print processor of the printer the handle was opened for; empty for a
// handle that is not open.
std::u16string GetPrinterPrintProcessorW(HANDLE printer);
// FALSE for a handle that is not open or an empty name.
BOOL SetPrinterPrintProcessorW(HANDLE printer, LPCWSTR printProcessor);

struct MONITOR_INFO_2W {
    LPWSTR pName;
    LPWSTR pEnvironment;
    LPWSTR pDLLName;
};

// Registers the monitor (level 2: name and module; the environment is not
// used), replacing the registration of one of that name. FALSE for another
// level, a null record or an empty name or module.
BOOL AddMonitorW(LPWSTR server, DWORD level, BYTE* monitors);
// FALSE when no monitor of that name is registered.
BOOL DeleteMonitorW(LPWSTR server, LPWSTR environment, LPWSTR monitorName);
// The registered monitors' names, sorted without regard to case.
std::vector<std::u16string> EnumMonitorNames();
// The module a registered monitor runs from; empty when it is not registered.
std::u16string GetMonitorModuleName(const std::u16string& monitorName);

// Open options of OpenPrinter2W (the access it may ask for is in
// spooler/printerhandle.h).
constexpr DWORD PRINTER_OPTION_NO_CACHE = 1;
constexpr DWORD PRINTER_OPTION_CACHE = 2;
constexpr DWORD PRINTER_OPTION_CLIENT_CHANGE = 4;
struct PRINTER_OPTIONSW {
    UINT cbSize;
    DWORD dwFlags;
};

// As OpenPrinterW; the options a handle was opened with are kept for it
// (GetPrinterOpenOptions), the defaults' access is not checked here.
BOOL OpenPrinter2W(LPCWSTR printerName, HANDLE* printer, PRINTER_DEFAULTSW* defaults, PRINTER_OPTIONSW* options);
// The options of a handle OpenPrinter2W opened; 0 for any other handle.
DWORD GetPrinterOpenOptions(HANDLE printer);
