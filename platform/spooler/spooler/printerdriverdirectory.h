// The spooler's printer-driver directory: <state folder>/spool/drivers/x64,
// with the version-3 drivers in its "3" subfolder.
#pragma once

#include "win/windows.h"

// Narrow form of the spooler call; level 1 only. The directory (with a
// terminating zero) is written to buffer when it fits; needed receives its
// size in bytes. Returns FALSE when it does not fit or cannot be resolved.
BOOL GetPrinterDriverDirectoryA(LPSTR serverName, LPSTR environment, DWORD level, BYTE* buffer, DWORD bufferSize,
                                DWORD* needed);
