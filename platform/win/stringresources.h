// String resources of loaded modules, as LoadStringW reads them. A module's
// table is held by its handle; the stand-ins of the system's modules and
// the tests fill the tables they need. Modules the system itself carries
// (the core drivers' user-interface libraries) can also be named, so that
// GetModuleHandleW finds them by file name.
#pragma once

#include <string>

#include "win/windows.h"

// Copies the module's string into the buffer: at most bufferMax - 1 units,
// then a terminating zero; answers the units copied. 0 (an empty buffer)
// for a string the module lacks, a null module or buffer, or a bufferMax
// below 1.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int bufferMax);

// Sets or replaces one string of the module's table.
void SetModuleStringResource(HMODULE module, UINT id, const std::u16string& text);
// Drops the module's whole table and its name.
void ClearModuleStringResources(HMODULE module);

// Makes GetModuleHandleW answer the handle for the file name (compared
// without regard to ASCII case, on the part after the last '\' or '/');
// a null handle removes the name.
void SetNamedModuleHandle(const std::u16string& fileName, HMODULE module);
// The handle named so; null when none.
HMODULE FindNamedModuleHandle(LPCWSTR fileName);
