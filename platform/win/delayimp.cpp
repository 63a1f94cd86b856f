/*
 * Loads libraries by name on first request and finds procedures in them, with hooks able to step
 * in at each stage. DelayLoadProcAddress goes through DelayLoadModule, which keeps one handle per
 * name in a mutex-guarded table until FUnloadDelayLoadedDLL2 removes it. Failures reach the caller
 * as DelayLoadFailure, after the failure hook has had its chance to supply a replacement.
 */
#include "win/delayimp.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

PfnDliHook pfnDliNotifyHook2 = nullptr;
PfnDliHook pfnDliFailureHook2 = nullptr;

namespace {

// The module's import table: one handle per library name. Built before and
// destroyed after every other static of the module, whose teardown may still
// unload libraries through it.
std::mutex g_importMutex __attribute__((init_priority(150)));
std::map<std::string, HMODULE> g_importTable __attribute__((init_priority(150)));

std::mutex& ImportMutex() { return g_importMutex; }
std::map<std::string, HMODULE>& ImportTable() { return g_importTable; }

HMODULE Notify(PfnDliHook hook, unsigned note, DelayLoadInfo& info)
{
    // No hook counts as a null answer, which callers take as "not handled" and carry on with the
    // default step.
    return hook != nullptr ? hook(note, &info) : nullptr;
}

bool HasPathSeparator(const char* name)
{
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') {
            return true;
        }
    }
    return false;
}

}  // namespace

HMODULE DelayLoadModule(const char* dllName)
{
    // dlopen treats a name with a slash as a path and skips the library search, so such names are
    // refused before any hook runs.
    if (dllName == nullptr || *dllName == '\0' || HasPathSeparator(dllName)) {
        throw DelayLoadFailure("delayed import refused: not a plain library name");
    }
    {
        // The lock ends with this block, so hooks and dlopen run without it. A hook may therefore
        // request another library without deadlocking on this mutex.
        std::lock_guard<std::mutex> lock(ImportMutex());
        auto it = ImportTable().find(dllName);
        if (it != ImportTable().end()) {
            return it->second;
        }
    }
    DelayLoadInfo info{sizeof(DelayLoadInfo), dllName, {true, nullptr}, nullptr, nullptr, 0};
    Notify(pfnDliNotifyHook2, dliStartProcessing, info);
    // A non-null answer is used as the module and dlopen is skipped.
    HMODULE module = Notify(pfnDliNotifyHook2, dliNotePreLoadLibrary, info);
    if (module == nullptr) {
        // The standard search: the system library path, never the current folder.
        module = ::dlopen(dllName, RTLD_NOW | RTLD_LOCAL);
    }
    if (module == nullptr) {
        info.dwLastError = 126;  // the platform's "module not found"
        module = Notify(pfnDliFailureHook2, dliFailLoadLib, info);
    }
    if (module == nullptr) {
        // Sent before the throw too, so a hook that saw the start note also sees the end.
        Notify(pfnDliNotifyHook2, dliNoteEndProcessing, info);
        throw DelayLoadFailure(std::string("delayed import failed: ") + dllName + " was not found");
    }
    {
        std::lock_guard<std::mutex> lock(ImportMutex());
        // When two threads load the same name, the first to insert wins. dlopen counts references,
        // so the loser's dlclose leaves the winner's handle valid.
        auto [it, inserted] = ImportTable().emplace(dllName, module);
        if (!inserted) {
            // Another thread resolved it meanwhile; keep one reference.
            ::dlclose(module);
            module = it->second;
        }
    }
    info.hmodCur = module;
    Notify(pfnDliNotifyHook2, dliNoteEndProcessing, info);
    return module;
}

void* DelayLoadProcAddress(const char* dllName, const char* procName)
{
    // Throws on its own if the library cannot be loaded, so module is not null below.
    HMODULE module = DelayLoadModule(dllName);
    DelayLoadInfo info{sizeof(DelayLoadInfo), dllName, {true, procName}, module, nullptr, 0};
    void* proc = Notify(pfnDliNotifyHook2, dliNotePreGetProcAddress, info);
    if (proc == nullptr) {
        // Procedure addresses are not cached; each call asks the hook and then dlsym again.
        proc = ::dlsym(module, procName);
    }
    if (proc == nullptr) {
        info.dwLastError = 127;  // the platform's "procedure not found"
        proc = Notify(pfnDliFailureHook2, dliFailGetProc, info);
    }
    if (proc == nullptr) {
        throw DelayLoadFailure(std::string("delayed import failed: ") + procName + " is not in " + dllName);
    }
    return proc;
}

bool FUnloadDelayLoadedDLL2(const char* dllName)
{
    HMODULE module = nullptr;
    {
        std::lock_guard<std::mutex> lock(ImportMutex());
        auto it = ImportTable().find(dllName != nullptr ? dllName : "");
        if (it == ImportTable().end()) {
            return false;
        }
        module = it->second;
        // Removed from the table before closing, so a later request loads the library afresh
        // instead of finding a closed handle. Addresses obtained from the library must not be used
        // after this.
        ImportTable().erase(it);
    }
    ::dlclose(module);
    return true;
}
