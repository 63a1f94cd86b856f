// The platform's version query. This machine reports the version of the
// platform the driver family is built for: 10.0, build 19045.
#pragma once

#include "win/windows.h"

struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
};
static_assert(sizeof(OSVERSIONINFOW) == 276);

constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

// FALSE, nothing written, for a null pointer or a size field that is not
// sizeof(OSVERSIONINFOW).
BOOL GetVersionExW(OSVERSIONINFOW* info);
