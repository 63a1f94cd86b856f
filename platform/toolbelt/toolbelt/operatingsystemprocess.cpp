#include <errno.h>

#include <atomic>
#include <mutex>

#include "toolbelt/operatingsystem.h"

namespace {

std::mutex g_moduleNameLock;
CXString g_moduleNameOverride;
std::atomic<bool> g_okToWriteToHkcu{true};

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
}

bool OperatingSystem::IsOkToWriteToHkcu()
{
    return g_okToWriteToHkcu.load();
}

void OperatingSystem::SetOkToWriteToHkcu(bool ok)
{
    g_okToWriteToHkcu.store(ok);
}
