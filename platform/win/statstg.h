// What IStream::Stat reports about a stream.
#pragma once

#include <cstdint>

#include "win/windows.h"

constexpr DWORD STGTY_STREAM = 2;
constexpr DWORD STATFLAG_DEFAULT = 0;
constexpr DWORD STATFLAG_NONAME = 1;

struct STATSTG {
    WCHAR* pwcsName;  // CoTaskMemAlloc'ed, for the caller; null with STATFLAG_NONAME
    DWORD type;
    ULONGLONG cbSize;
    FILETIME mtime;
    FILETIME ctime;
    FILETIME atime;
    DWORD grfMode;
    DWORD grfLocksSupported;
    CLSID clsid;
    DWORD grfStateBits;
    DWORD reserved;
};
