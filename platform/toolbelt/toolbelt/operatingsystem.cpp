#include "toolbelt/operatingsystem.h"

#include <atomic>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "win/statedatabase.h"
#include "win/winnls.h"

namespace {

// One answer of the locale settings: "1" or another digit.
bool LocaleAnswerIsOne(LCTYPE type)
{
    WCHAR answer[3] = {};
    return GetLocaleInfoW(LOCALE_USER_DEFAULT, type, answer, 3) == 2 && answer[0] == u'1';
}

}  // namespace

bool OperatingSystem::UseEnglishPaperSizes()
{
    return LocaleAnswerIsOne(LOCALE_IPAPERSIZE);
}

bool OperatingSystem::IsMetricCountry()
{
    return !LocaleAnswerIsOne(LOCALE_IMEASURE);
}

HMODULE OperatingSystem::LoadModule(const CXString& path, bool searchPath)
{
    const std::string file = path.ToUtf8();
    if (file.empty() || (!searchPath && file.find('/') == std::string::npos)) {
        return nullptr;
    }
    return ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void OperatingSystem::UnloadModule(HMODULE module)
{
    if (module != nullptr) {
        ::dlclose(module);
    }
}

bool OperatingSystem::FileExists(const CXString& path)
{
    struct stat status {};
    return !path.IsEmpty() && ::stat(path.ToUtf8().c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool OperatingSystem::IsAbsolutePathToRegularFile(const CXString& path)
{
    const std::string name = path.ToUtf8();
    struct stat status {};
    return !name.empty() && name.front() == '/' && ::stat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool OperatingSystem::CreateDirectoryW(const CXString& path)
{
    if (path.IsEmpty()) {
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(path.ToUtf8(), ignored);
    return std::filesystem::is_directory(path.ToUtf8(), ignored);
}

bool OperatingSystem::DeleteFileW(const CXString& path)
{
    if (path.IsEmpty()) {
        return false;
    }
    struct stat status {};
    if (::lstat(path.ToUtf8().c_str(), &status) != 0) {
        return true;
    }
    return !S_ISDIR(status.st_mode) && ::unlink(path.ToUtf8().c_str()) == 0;
}

bool OperatingSystem::CreateOwnerOnlyDirectory(const CXString& path)
{
    const std::string folder = path.ToUtf8();
    if (folder.empty() || folder[0] != '/') {
        return false;
    }
    for (std::size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        ::mkdir(part.c_str(), 0700);
        if (slash == std::string::npos) {
            break;
        }
    }
    return IsUsersOwnFolder(path);
}

bool OperatingSystem::IsUsersOwnFolder(const CXString& path)
{
    struct stat status {};
    return !path.IsEmpty() && ::lstat(path.ToUtf8().c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool OperatingSystem::IsUsersOwnFile(const CXString& path)
{
    const int slash = path.ReverseFind(u'/');
    if (slash <= 0 || !IsUsersOwnFolder(path.Left(slash))) {
        return false;
    }
    struct stat status {};
    return ::lstat(path.ToUtf8().c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

bool OperatingSystem::SetFileReadonlyHidden(const CXString& path, bool readonlyHidden)
{
    if (!IsUsersOwnFile(path)) {
        return false;
    }
    // Opened without following a link, so that the mode changed is the
    // file's that was checked.
    const int descriptor = ::open(path.ToUtf8().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    struct stat status {};
    bool changed = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
    if (changed) {
        const mode_t mode = readonlyHidden ? (status.st_mode & 07555) : (status.st_mode | S_IWUSR);
        changed = ::fchmod(descriptor, mode & 07777) == 0;
    }
    ::close(descriptor);
    return changed;
}

CXString OperatingSystem::GetDisplayableOsVersion()
{
    struct utsname names {};
    if (uname(&names) != 0 || names.sysname[0] == '\0') {
        return CXString("Unknown");
    }
    return CXString::FromUtf8(std::string(names.sysname) + " " + names.release);
}

namespace {

// The session TAVIK_ICA_SESSION names; false when it names none.
bool IcaSessionFromEnvironment(DWORD& session)
{
    const char* text = std::getenv("TAVIK_ICA_SESSION");
    if (text == nullptr || *text == '\0' || std::strlen(text) > 9) {
        return false;
    }
    DWORD value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') {
            return false;
        }
        value = value * 10 + static_cast<DWORD>(*c - '0');
    }
    session = value;
    return true;
}

}  // namespace

bool OperatingSystem::IsIcaCitrixSession()
{
    DWORD session = 0;
    return IcaSessionFromEnvironment(session);
}

DWORD OperatingSystem::GetTerminalServicesSessionId()
{
    DWORD session = 0;
    return IcaSessionFromEnvironment(session) ? session : 0;
}

CXString OperatingSystem::GetTempPathW()
{
    std::string folder;
    try {
        folder = StateDatabase::StateFolder() + "/Temp";
    } catch (const StateDatabaseError&) {
        return CXString();
    }
    ::mkdir(folder.c_str(), 0700);
    return CXString::FromUtf8(folder);
}

namespace {

std::atomic<std::int32_t> g_currentOs{22};

}  // namespace

std::int32_t OperatingSystem::GetCurrentOS()
{
    return g_currentOs.load();
}

void OperatingSystem::SetCurrentOS(std::int32_t type)
{
    g_currentOs.store(type);
}
