// The entry point of the module that carries the print-ticket provider,
// run by the library's load hook as the platform loader would run it: it
// keeps the module handle and an attached flag. It answers TRUE for every
// reason and does nothing on detach; the module's static destruction
// releases the providers still alive (TavikPtProvider).
#pragma once

#include "win/windows.h"

BOOL TicketsDllMain(HINSTANCE module, DWORD reason, LPVOID reserved);

// The module's handle (its load address), stored at process attach.
HINSTANCE GetTicketsModuleHandle();
bool IsTicketsModuleAttached();
