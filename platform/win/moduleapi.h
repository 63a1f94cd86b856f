// Loaded modules as the Windows calls see them: a module handle is the
// handle the dynamic loader gave.
#pragma once

#include <string>

#include "win/windows.h"

using FARPROC = void (*)();

// The entry point of that name, or null.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// The process's main program for a null name; for a file name, the module
// named so (stringresources.h), else null.
HMODULE GetModuleHandleW(LPCWSTR moduleName);

// ---- Loading libraries by path ----
// The flag the plug-ins pass; a library's own dependencies resolve through
// its RUNPATH in any case.
constexpr DWORD LOAD_WITH_ALTERED_SEARCH_PATH = 0x00000008;

// Loads the library file (dlopen with RTLD_NOW | RTLD_LOCAL) and returns its
// handle, or null with the thread's last error set. Only an absolute path is
// taken: no search path is ever consulted (ERROR_MOD_NOT_FOUND otherwise). A
// file that group or others may write, or that belongs to a user other than
// the caller or root, is refused with ERROR_ACCESS_DENIED. The file and the
// flags other than those above are not used.
HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags);
// Drops one reference of a handle LoadLibraryExW gave; FALSE for null.
BOOL FreeLibrary(HMODULE module);

constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x00000002;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x00000004;
// Only the form that finds the module holding an address (moduleName is then
// that address) without taking a reference: both flags above are required.
BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module);

// The path of the file of that name in the folder of the library that
// holds the address (the caller passes an address of its own library);
// empty when the library cannot be told.
std::string GetFileBesideLibraryOf(const void* address, const char* fileName);
