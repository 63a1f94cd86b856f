// File attributes as the Windows calls see them, on the Linux file system.
// Read-only is the owner's write bit (as win/fileapi.h has it). Hidden has no
// Linux meaning: it is accepted and never reported.
#pragma once

#include "win/windows.h"

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// FILE_ATTRIBUTE_READONLY (win/filehandleio.h) for a file its owner may not
// write, FILE_ATTRIBUTE_NORMAL for another file, the folder bit 0x10 for a
// folder; INVALID_FILE_ATTRIBUTES when there is nothing at the path.
DWORD GetFileAttributesW(LPCWSTR fileName);
// Sets or clears the owner's write bit by FILE_ATTRIBUTE_READONLY; the other
// bits are ignored. FALSE when the file is missing or the mode cannot change.
BOOL SetFileAttributesW(LPCWSTR fileName, DWORD attributes);
