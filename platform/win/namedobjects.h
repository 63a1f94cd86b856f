// Named objects of one process: page-file backed file mappings and locks.
//
// A named file mapping here is an object of this process only: its bytes
// are process memory, its name is known to this process's modules alone, so
// no other process can open it, take its name first or read what it holds
// (an address stored in it never leaves the process). Several modules of
// the process that use the same name meet at the same object, which is the
// rendezvous the plug-ins need. The object lives while a handle to it or a
// view of it does; with the last one its name is free again.
#pragma once

#include <mutex>

#include "win/windows.h"

constexpr DWORD PAGE_READWRITE = 0x04;
constexpr DWORD FILE_MAP_WRITE = 0x0002;
constexpr DWORD FILE_MAP_READ = 0x0004;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

// Mappings larger than this are refused (ERROR_NOT_ENOUGH_MEMORY).
constexpr DWORD kLargestFileMapping = 64u * 1024 * 1024;

// file must be INVALID_HANDLE_VALUE (page-file backed). A new mapping is
// zero-filled. When the name is taken, the existing mapping is opened
// instead (its size stays) and the last error is ERROR_ALREADY_EXISTS;
// otherwise it is ERROR_SUCCESS. Null with the last error set on failure.
// attributes are not used.
HANDLE CreateFileMappingW(HANDLE file, void* attributes, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCWSTR name);
// A new handle to the mapping of that name; null (ERROR_FILE_NOT_FOUND) when
// there is none.
HANDLE OpenFileMappingW(DWORD desiredAccess, BOOL inheritHandle, LPCWSTR name);
// The mapping's bytes from the offset; bytes 0 means to the end. Null
// (ERROR_INVALID_PARAMETER) for a range outside the mapping.
LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD fileOffsetHigh, DWORD fileOffsetLow,
                     SIZE_T bytesToMap);
BOOL UnmapViewOfFile(LPCVOID baseAddress);

// CloseHandle's part for mapping handles: true when the handle was one
// (and is now closed).
bool CloseNamedObjectHandle(HANDLE object);

// A lock of the whole process known by name: every module that asks for the
// same name gets the same lock, which lives as long as the process.
std::mutex& GetProcessNamedLock(LPCSTR name);
