// The platform's delayed-import helper, as a module sees it. A module that
// binds a sibling library by delayed import calls DelayLoadModule with the
// library's file name on first use; the helper asks the module's notification
// hook first, then falls back to the standard library search. Every module
// links its own copy (hidden symbols), with its own hooks and import table.
#pragma once

#include <stdexcept>
#include <string>

#include "win/windows.h"

enum {
    dliStartProcessing = 0,
    dliNoteStartProcessing = dliStartProcessing,
    dliNotePreLoadLibrary = 1,
    dliNotePreGetProcAddress = 2,
    dliFailLoadLib = 3,
    dliFailGetProc = 4,
    dliNoteEndProcessing = 5,
};

struct DelayLoadProc {
    bool fImportByName;
    const char* szProcName;
};

struct DelayLoadInfo {
    DWORD cb;
    const char* szDll;
    DelayLoadProc dlp;
    HMODULE hmodCur;
    void* pfnCur;
    DWORD dwLastError;
};

using PfnDliHook = HMODULE (*)(unsigned dliNotify, DelayLoadInfo* pdli);

// The module's notification and failure hooks; null means none.
extern PfnDliHook pfnDliNotifyHook2;
extern PfnDliHook pfnDliFailureHook2;

// What the helper raises when a library or entry point cannot be resolved.
class DelayLoadFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The handle of a delay-loaded library, loading it on first use. A name
// holding a path separator is refused.
HMODULE DelayLoadModule(const char* dllName);

// An entry point of a delay-loaded library.
void* DelayLoadProcAddress(const char* dllName, const char* procName);

// Unloads a library that was delay-loaded, so that a later use loads it
// again. False when the library was not loaded through the helper.
bool FUnloadDelayLoadedDLL2(const char* dllName);
