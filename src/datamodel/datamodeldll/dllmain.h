// The core library's entry point, run by the library's load and thread-exit
// hooks as the platform loader would.
#pragma once

#include "win/windows.h"

__attribute__((visibility("hidden"))) BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);

// The library's module handle (its load address), stored at process attach.
__attribute__((visibility("hidden"))) HINSTANCE GetKeystoneModuleHandle();
