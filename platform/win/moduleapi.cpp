#include "win/moduleapi.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "win/lasterror.h"
#include "win/stringresources.h"
#include "win/unicodetext.h"

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    if (module == nullptr || procName == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(::dlsym(module, procName));
}

HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    if (moduleName != nullptr) {
        return FindNamedModuleHandle(moduleName);
    }
    // The main program is always loaded: this takes no reference worth dropping.
    static HMODULE const program = ::dlopen(nullptr, RTLD_NOW);
    return program;
}

namespace {

// Whether the library file may be loaded: a regular file that only its
// owner may write, owned by the caller or by root.
DWORD CheckLibraryFileIsTrusted(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return ERROR_MOD_NOT_FOUND;
    }
    if (!S_ISREG(status.st_mode) || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return ERROR_ACCESS_DENIED;
    }
    if (status.st_uid != ::geteuid() && status.st_uid != 0) {
        return ERROR_ACCESS_DENIED;
    }
    return ERROR_SUCCESS;
}

}  // namespace

HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE /*file*/, DWORD /*flags*/)
{
    if (fileName == nullptr || *fileName == u'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string path = Utf16ToUtf8(fileName);
    if (path.empty() || path.front() != '/') {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    if (const DWORD refused = CheckLibraryFileIsTrusted(path); refused != ERROR_SUCCESS) {
        SetLastError(refused);
        return nullptr;
    }
    HMODULE module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
    }
    return module;
}

BOOL FreeLibrary(HMODULE module)
{
    if (module == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return ::dlclose(module) == 0 ? TRUE : FALSE;
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module)
{
    constexpr DWORD kRequired = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (module == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *module = nullptr;
    // The loader's handle of an object is its link map, which the look-up of
    // the address gives without taking a reference: it stays valid for as
    // long as the module stays loaded.
    Dl_info info{};
    link_map* map = nullptr;
    if ((flags & kRequired) != kRequired || moduleName == nullptr ||
        ::dladdr1(reinterpret_cast<const void*>(moduleName), &info, reinterpret_cast<void**>(&map),
                  RTLD_DL_LINKMAP) == 0 ||
        map == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    *module = map;
    return TRUE;
}

std::string GetFileBesideLibraryOf(const void* address, const char* fileName)
{
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return std::string();
    }
    std::string folder = info.dli_fname;
    const std::size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
    return folder + "/" + fileName;
}
