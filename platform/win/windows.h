// Windows scalar types, result codes and thread calls as this code base uses
// them. Widths follow Windows x64: long, LONG and DWORD are 32-bit here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/guid.h"
#include "win/hresult.h"

using BYTE = std::uint8_t;
using BOOLEAN = std::uint8_t;
using WORD = std::uint16_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using ULONG = std::uint32_t;
using LONG = std::int32_t;
using INT = std::int32_t;
using BOOL = std::int32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using DWORD64 = std::uint64_t;
using UINT_PTR = std::uintptr_t;
using ULONG_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using INT_PTR = std::intptr_t;
using SIZE_T = std::size_t;
using LPARAM = std::intptr_t;
using WPARAM = std::uintptr_t;
using LRESULT = std::intptr_t;
using WCHAR = char16_t;
using CHAR = char;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPSTR = char*;
using LPCSTR = const char*;
using PVOID = void*;
using LPVOID = void*;
using LPCVOID = const void*;
using HANDLE = void*;
using HMODULE = void*;
using HINSTANCE = void*;
using HWND = void*;
using HDC = void*;

// The handle value that stands for "no handle" besides null.
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// DllMain reasons.
constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;

// The calling thread's system-wide id (gettid on Linux).
DWORD GetCurrentThreadId();

// The calling process's id (kept, and asked afresh in a fork() child).
DWORD GetCurrentProcessId();

// True when a debugger is attached to this process.
bool IsDebuggerPresent();

// Breaks into an attached debugger; does nothing when none is attached.
void DebugBreak();

// A point in time in 100-nanosecond intervals since 1601-01-01 UTC.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

// The current UTC time.
void GetSystemTimeAsFileTime(FILETIME* now);

// A wait without a time limit.
constexpr DWORD INFINITE = 0xFFFFFFFF;

// Suspends the calling thread for at least the given time.
void Sleep(DWORD milliseconds);

// Milliseconds since the system started (wraps after 49.7 days).
DWORD GetTickCount();

// Registry and printer-data value types.
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
