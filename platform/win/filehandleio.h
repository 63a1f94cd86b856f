// Reading and writing files through handles, as the Windows calls do it, on
// the Linux file system. A handle is a file descriptor (see win/fileapi.h,
// which closes it with CloseHandle and deletes files with DeleteFileW).
// Paths are UTF-16 and go to Linux as UTF-8. Overlapped (asynchronous) I/O
// is not offered: the OVERLAPPED arguments must be null.
#pragma once

#include <cstdint>

#include "win/windows.h"

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;

// Sharing modes are accepted and not enforced: Linux has no mandatory
// sharing locks.
constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x100;
constexpr DWORD FILE_FLAG_RANDOM_ACCESS = 0x10000000;

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// Opens or creates a file. The last path component is never followed when
// it is a symbolic link (the call fails). A file created with the temporary
// or hidden attribute is readable and writable by its owner only; others
// get 0666 less the umask. INVALID_HANDLE_VALUE on failure; hints such as
// FILE_FLAG_RANDOM_ACCESS are accepted and have no effect.
HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);

// Reads up to count bytes at the file position; fewer only at the end of the
// file. FALSE on a read error (bytesRead then holds what was read).
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, DWORD* bytesRead, LPOVERLAPPED overlapped);
// Writes all count bytes at the file position, or fails: FALSE with
// bytesWritten holding what reached the file.
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, DWORD* bytesWritten, LPOVERLAPPED overlapped);

constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;

// Moves the file position; distanceHigh, when given, holds the upper 32 bits
// of the distance and receives those of the new position. Returns the lower
// 32 bits of the new position, INVALID_SET_FILE_POINTER on failure.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod);
// Cuts (or extends) the file at its current position.
BOOL SetEndOfFile(HANDLE file);
// The file's size in bytes; FALSE for a handle that is not a file.
BOOL GetFileSizeEx(HANDLE file, std::int64_t* size);
