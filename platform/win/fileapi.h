// Files as the Windows calls see them, on the Linux file system. Paths are
// UTF-16 and are handed to Linux as UTF-8. A file its owner may not write
// carries the read-only attribute; as on Windows, that holds for the
// superuser too. File handles are file descriptors: HANDLE holds the number,
// HFILE is the number itself.
#pragma once

#include <cstdint>

#include "win/windows.h"

using HFILE = std::int32_t;
constexpr HFILE HFILE_ERROR = -1;

// Closes a file opened by number; HFILE_ERROR when it was not open.
HFILE _lclose(HFILE file);
// Closes a file handle or a file-mapping handle (win/namedobjects.h); FALSE
// for INVALID_HANDLE_VALUE or a handle not open.
BOOL CloseHandle(HANDLE object);

// Copies a regular file. The copy is written whole beside the target before
// it takes the target's name, so a failed or interrupted copy leaves the
// target as it was. failIfExists: an existing target makes the copy fail.
BOOL CopyFileW(LPCWSTR existingFile, LPCWSTR newFile, BOOL failIfExists);
// Deletes a file (never a folder); FALSE when there is none or it stays.
BOOL DeleteFileW(LPCWSTR file);

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
// Renames a file at once; an existing target is replaced only with
// MOVEFILE_REPLACE_EXISTING (and is never a folder).
BOOL MoveFileExW(LPCWSTR existingFile, LPCWSTR newFile, DWORD flags);

// The Windows folder: <state folder>/Windows (not created here). Returns the
// length without the terminator when it fits, else the size needed with
// it; 0 when the state folder cannot be resolved.
UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size);

// The C runtime's file search, for one file name: wildcards are not
// expanded, so a name finds that file or nothing.
constexpr unsigned _A_NORMAL = 0x00;
constexpr unsigned _A_RDONLY = 0x01;
constexpr unsigned _A_SUBDIR = 0x10;

struct _wfinddata64i32_t {
    unsigned attrib;
    std::int64_t time_create;
    std::int64_t time_access;
    std::int64_t time_write;
    std::uint32_t size;
    WCHAR name[260];
};

// A search handle (not -1) with the file's data, or -1 when there is no
// such file.
std::intptr_t _wfindfirst64i32(const WCHAR* fileName, _wfinddata64i32_t* data);
int _findclose(std::intptr_t handle);
