// filtkit's entry point, run by the library's load hook as the platform
// loader would. It keeps the module handle and an attached flag, which the
// delay-load locator reads to load sibling libraries from this module's folder.
#pragma once

#include "win/windows.h"

BOOL FiltkitDllMain(HINSTANCE module, DWORD reason, LPVOID reserved);

// The library's module handle (its load address), stored at process attach.
HINSTANCE GetFiltkitModuleHandle();
bool IsFiltkitModuleAttached();
