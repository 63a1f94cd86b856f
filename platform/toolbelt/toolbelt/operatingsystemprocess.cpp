#include <errno.h>

#include <atomic>
#include <mutex>

#include "toolbelt/operatingsystem.h"
#include "win/osversion.h"

namespace {

std::mutex g_moduleNameLock;
CXString g_moduleNameOverride;
std::atomic<bool> g_okToWriteToHkcu{true};
std::atomic<std::uint32_t> g_moduleNameRevision{1};
std::atomic<bool> g_terminalServerPrintService{false};
thread_local bool t_threadWithLowPermissions = false;

}  // namespace

CXString OperatingSystem::GetNameOfModule()
{
    {
        const std::lock_guard<std::mutex> guard(g_moduleNameLock);
        if (!g_moduleNameOverride.IsEmpty()) {
            return g_moduleNameOverride;
        }
    }
    // The name the program was started under: a link named like another
    // program plays that program.
    return CXString::FromUtf8(program_invocation_short_name != nullptr ? program_invocation_short_name : "");
}

bool OperatingSystem::IsCitrixCpviewerProcess()
{
    return GetNameOfModule().CompareNoCase(CXString("cpviewer.exe")) == 0;
}

bool OperatingSystem::IsCitrixWfica32Process()
{
    return GetNameOfModule().CompareNoCase(CXString("wfica32.exe")) == 0;
}

void OperatingSystem::SetNameOfModule(const CXString& name)
{
    const std::lock_guard<std::mutex> guard(g_moduleNameLock);
    g_moduleNameOverride = name;
    // Never 0, which a keeper may use for "nothing kept yet".
    std::uint32_t next = g_moduleNameRevision.load() + 1;
    g_moduleNameRevision.store(next == 0 ? 1 : next);
}

std::uint32_t OperatingSystem::GetNameOfModuleRevision()
{
    return g_moduleNameRevision.load();
}

bool OperatingSystem::IsOkToWriteToHkcu()
{
    return g_okToWriteToHkcu.load();
}

void OperatingSystem::SetOkToWriteToHkcu(bool ok)
{
    g_okToWriteToHkcu.store(ok);
}

bool OperatingSystem::IsThreadWithLowPermissions()
{
    return t_threadWithLowPermissions;
}

void OperatingSystem::SetThreadWithLowPermissions(bool low)
{
    t_threadWithLowPermissions = low;
}

bool OperatingSystem::IsTerminalServerPrintServiceProcess()
{
    return g_terminalServerPrintService.load();
}

void OperatingSystem::SetTerminalServerPrintServiceProcess(bool on)
{
    g_terminalServerPrintService.store(on);
}

bool OperatingSystem::IsOsVersionGreaterThanOrEqual(std::uint32_t major, std::uint32_t minor)
{
    // The oldest kind of the driver's table is the 5.0 generation.
    constexpr std::int32_t kOldestOs = 3;
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (GetCurrentOS() == kOldestOs) {
        info.dwMajorVersion = 5;
        info.dwMinorVersion = 0;
    } else if (GetVersionExW(&info) == FALSE) {
        return false;
    }
    return info.dwMajorVersion > major || (info.dwMajorVersion == major && info.dwMinorVersion >= minor);
}
