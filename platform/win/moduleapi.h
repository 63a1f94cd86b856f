// Loaded modules as the Windows calls see them: a module handle is the
// handle the dynamic loader gave.
#pragma once

#include "win/windows.h"

using FARPROC = void (*)();

// The entry point of that name, or null.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// Only the process's main program (a null name) is offered: its handle.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
