#include "win/shellfolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "win/statedatabase.h"
#include "win/unicodetext.h"

namespace {

bool ShellFolderMake(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    return false;
}

}  // namespace

HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path)
{
    if (path == nullptr || (folder & ~CSIDL_FLAG_CREATE) != CSIDL_APPDATA) {
        return E_INVALIDARG;
    }
    path[0] = 0;
    std::string current;
    try {
        current = StateDatabase::StateFolder();
    } catch (...) {
        return E_FAIL;
    }
    if (current.empty() || !ShellFolderMake(current)) {
        return E_FAIL;
    }
    for (const std::string& part : {std::string("Users"), std::to_string(::getuid()), std::string("AppData")}) {
        current += "/" + part;
        if (!ShellFolderMake(current)) {
            return E_FAIL;
        }
    }
    const std::u16string wide = Utf8ToUtf16(current);
    if (wide.size() >= static_cast<std::size_t>(MAX_PATH)) {
        return E_FAIL;
    }
    wide.copy(path, wide.size());
    path[wide.size()] = 0;
    return S_OK;
}
