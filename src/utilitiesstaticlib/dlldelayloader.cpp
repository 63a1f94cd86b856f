#include "utilitiesstaticlib/dlldelayloader.h"

#include <dlfcn.h>
#include <limits.h>
#include <strings.h>

#include <cstring>

#include "spooler/printerdriverdirectory.h"
#include "toolbelt/throwexception.h"

namespace {

constexpr std::size_t kPathBufferSize = PATH_MAX;

// Appends src to the zero-terminated text in buffer; fails instead of truncating.
bool BoundedAppend(char* buffer, std::size_t bufferSize, const char* src)
{
    const std::size_t used = std::strlen(buffer);
    const std::size_t extra = std::strlen(src);
    if (used + extra + 1 > bufferSize) {
        return false;
    }
    std::memcpy(buffer + used, src, extra + 1);
    return true;
}

HMODULE LoadPath(const char* path)
{
    // Dependencies of the library resolve through its own RUNPATH first.
    return ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

// Any address inside this module finds the module's own file.
void ModuleAnchor() {}

}  // namespace

// The locator outlives the per-thread storage of the module, whose teardown
// runs first; its lock is part of the object.
struct DllDelayLoaderStatics {
    DllDelayLoader loader;
    DllDelayLoaderStatics() { pfnDliNotifyHook2 = &DelayLoadLocatorHook; }
    ~DllDelayLoaderStatics() { pfnDliNotifyHook2 = nullptr; }
};
static DllDelayLoaderStatics g_dllDelayLoaderStatics __attribute__((init_priority(200)));

DllDelayLoader& DllDelayLoader::Instance()
{
    return g_dllDelayLoaderStatics.loader;
}

bool DllDelayLoader::IsUtilityLibraryLoaded() const
{
    OwnedCriticalResource lock(m_lock);
    return m_utilityLibraryLoaded;
}

std::vector<std::string> DllDelayLoader::GetResolvedLibraries() const
{
    OwnedCriticalResource lock(m_lock);
    return m_resolved;
}

HMODULE DllDelayLoader::LoadFromFolders(const char* dllName) const
{
    char buffer[kPathBufferSize + 1];

    // First the module's own folder.
    Dl_info self{};
    if (::dladdr(reinterpret_cast<void*>(&ModuleAnchor), &self) != 0 && self.dli_fname != nullptr &&
        std::strlen(self.dli_fname) < sizeof buffer) {
        std::strcpy(buffer, self.dli_fname);
        char* slash = std::strrchr(buffer, '/');
        if (slash != nullptr) {
            slash[1] = '\0';
            if (BoundedAppend(buffer, sizeof buffer, dllName)) {
                if (HMODULE module = LoadPath(buffer)) {
                    return module;
                }
            }
        }
    }

    // Then the version-3 folder of the printer-driver directory.
    buffer[0] = '\0';
    DWORD needed = 0;
    if (GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(buffer), sizeof buffer, &needed) &&
        BoundedAppend(buffer, sizeof buffer, "/3/") && BoundedAppend(buffer, sizeof buffer, dllName)) {
        return LoadPath(buffer);
    }
    return nullptr;
}

void DllDelayLoader::Record(const char* dllName, bool isUtilityLibrary)
{
    OwnedCriticalResource lock(m_lock);
    bool known = false;
    for (const std::string& name : m_resolved) {
        if (name == dllName) {
            known = true;
            break;
        }
    }
    if (!known) {
        m_resolved.emplace_back(dllName);
    }
    if (isUtilityLibrary) {
        m_utilityLibraryLoaded = true;
    }
}

HMODULE DllDelayLoader::OnNotification(unsigned dliNotify, const DelayLoadInfo* info)
{
    if (!m_ready || m_unloading || dliNotify != dliNotePreLoadLibrary || info == nullptr || info->szDll == nullptr) {
        return nullptr;
    }
    const char* dllName = info->szDll;
    if (std::strchr(dllName, '/') != nullptr || std::strchr(dllName, '\\') != nullptr || *dllName == '\0') {
        return nullptr;  // only plain names; the helper refuses the rest
    }
    const DllDelayLoaderModuleConstants& constants = g_dllDelayLoaderModuleConstants;
    const bool isUtilityLibrary = ::strcasecmp(dllName, constants.utilityLibraryName) == 0;

    HMODULE module = ::dlopen(dllName, RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr) {
        module = LoadFromFolders(dllName);
    }
    if (module == nullptr) {
        if (constants.utilityLibraryDelayLoaded && !IsUtilityLibraryLoaded()) {
            return nullptr;
        }
        if (isUtilityLibrary) {
            return nullptr;
        }
        ThrowDelayLoadDllLoadFailureException();
    }
    Record(dllName, isUtilityLibrary);
    return module;
}

void DllDelayLoader::Teardown()
{
    std::vector<std::string> names;
    {
        OwnedCriticalResource lock(m_lock);
        if (m_unloading) {
            return;
        }
        m_unloading = true;
        m_utilityLibraryLoaded = false;
        names.swap(m_resolved);
    }
    for (const std::string& name : names) {
        FUnloadDelayLoadedDLL2(name.c_str());
    }
}

DllDelayLoader::~DllDelayLoader()
{
    Teardown();
}

HMODULE DelayLoadLocatorHook(unsigned dliNotify, DelayLoadInfo* pdli)
{
    return DllDelayLoader::Instance().OnNotification(dliNotify, pdli);
}

void ThrowDelayLoadDllLoadFailureException()
{
    ThrowTavikException<ExceptionDelayLoadDllLoadFailure>("utilitiesstaticlib/dlldelayloader", __LINE__,
                                                          "ThrowDelayLoadDllLoadFailureException");
}
