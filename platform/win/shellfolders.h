// The user's special folders, inside the state folder (the stand-in of the
// machine): <state folder>/Users/<user id>/AppData is the application-data
// folder. The folder is made (owner only) when missing.
#pragma once

#include "win/windows.h"

constexpr int CSIDL_APPDATA = 0x001A;
constexpr int CSIDL_FLAG_CREATE = 0x8000;
constexpr DWORD SHGFP_TYPE_CURRENT = 0;
constexpr int MAX_PATH = 260;

// Fills path (MAX_PATH characters) with the folder, no closing separator.
// Only CSIDL_APPDATA (with or without CSIDL_FLAG_CREATE) is known; E_INVALIDARG
// for another folder or a null path, E_FAIL when the folder cannot be had.
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
