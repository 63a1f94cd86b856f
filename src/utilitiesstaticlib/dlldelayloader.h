// The delay-load locator compiled into every module. Before a delayed library
// is loaded, it looks for it in the module's own folder, then in the version-3
// folder of the printer-driver directory, and records each library it
// resolved so that the module's teardown unloads it again. Only those two
// folders are searched, and only plain library names are accepted.
#pragma once

#include <string>
#include <vector>

#include "toolbelt/criticalresource.h"
#include "win/delayimp.h"

// Each module defines these constants once, for itself alone (hidden).
struct DllDelayLoaderModuleConstants {
    const char* utilityLibraryName;  // compared without regard to case
    bool utilityLibraryDelayLoaded;  // the module binds the utility library by delayed import
};
extern __attribute__((visibility("hidden"))) const DllDelayLoaderModuleConstants g_dllDelayLoaderModuleConstants;

class DllDelayLoader {
public:
    // The module's locator.
    static DllDelayLoader& Instance();

    // Process attach: from now on the hook acts.
    void SetReady() { m_ready = true; }
    bool IsReady() const { return m_ready; }
    bool IsUnloading() const { return m_unloading; }
    bool IsUtilityLibraryLoaded() const;
    std::vector<std::string> GetResolvedLibraries() const;

    // The hook's work for one notification.
    HMODULE OnNotification(unsigned dliNotify, const DelayLoadInfo* info);

    // Unloads every resolved library, in the order resolved; runs once.
    void Teardown();

    ~DllDelayLoader();

private:
    DllDelayLoader() = default;
    HMODULE LoadFromFolders(const char* dllName) const;
    void Record(const char* dllName, bool isUtilityLibrary);

    bool m_ready = false;
    bool m_unloading = false;
    bool m_utilityLibraryLoaded = false;
    std::vector<std::string> m_resolved;
    mutable CriticalResource m_lock;

    friend struct DllDelayLoaderStatics;
};

// The notification hook installed as the module's pfnDliNotifyHook2.
HMODULE DelayLoadLocatorHook(unsigned dliNotify, DelayLoadInfo* pdli);

// Raises ExceptionDelayLoadDllLoadFailure; never returns.
[[noreturn]] void ThrowDelayLoadDllLoadFailureException();
