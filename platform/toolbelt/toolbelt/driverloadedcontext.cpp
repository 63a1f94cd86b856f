/*
 * Holds process-wide switches that other code sets and that start as false and 0; they are atomic,
 * so threads read them without a lock.
 */
#include "toolbelt/driverloadedcontext.h"

#include <atomic>

namespace {

std::atomic<bool> g_isSpooler{false};
std::atomic<bool> g_isSplWow64{false};
std::atomic<DWORD> g_callingApplicationProcessId{0};

}  // namespace

bool DriverLoadedContext::IsSpoolerContext() { return g_isSpooler.load(); }

void DriverLoadedContext::SetSpoolerContext(bool isSpooler) { g_isSpooler.store(isSpooler); }

bool DriverLoadedContext::IsSplWow64() { return g_isSplWow64.load(); }

DWORD DriverLoadedContext::GetProcessIdOfCallingApplication() { return g_callingApplicationProcessId.load(); }

void DriverLoadedContext::SetSplWow64Context(bool isSplWow64, DWORD callingApplicationProcessId)
{
    // The ID is stored first, so a thread that sees the switch turned on finds it in place.
    g_callingApplicationProcessId.store(isSplWow64 ? callingApplicationProcessId : 0);
    g_isSplWow64.store(isSplWow64);
}
