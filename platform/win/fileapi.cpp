/*
 * Carries out a set of Windows file calls with POSIX ones. Paths pass through FileApiPath, which
 * turns UTF-16 into UTF-8 and a null path into an empty one, which the file operations refuse. A
 * file handle is a plain descriptor number, which is why CloseHandle must first rule out a named
 * object.
 */
#include "win/fileapi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "win/atomicfile.h"
#include "win/filebytes.h"
#include "win/namedobjects.h"
#include "win/statedatabase.h"
#include "win/unicodetext.h"

namespace {

std::string FileApiPath(LPCWSTR path)
{
    return path != nullptr ? Utf16ToUtf8(path) : std::string();
}

}  // namespace

HFILE _lclose(HFILE file)
{
    return file >= 0 && ::close(file) == 0 ? 0 : HFILE_ERROR;
}

BOOL CloseHandle(HANDLE object)
{
    if (CloseNamedObjectHandle(object)) {
        return TRUE;
    }
    const auto number = reinterpret_cast<std::intptr_t>(object);
    // The upper bound keeps the cast to int from cutting a large value down to an unrelated
    // descriptor: 0x100000003 would otherwise close 3.
    if (object == INVALID_HANDLE_VALUE || number < 0 || number > INT32_MAX) {
        return FALSE;
    }
    return ::close(static_cast<int>(number)) == 0 ? TRUE : FALSE;
}

// Reads the whole source into memory before the target is touched, so a source that cannot be read
// leaves the target as it was. The mask passes on the permission bits but not set-user-ID,
// set-group-ID or sticky.
BOOL CopyFileW(LPCWSTR existingFile, LPCWSTR newFile, BOOL failIfExists)
{
    const std::string source = FileApiPath(existingFile);
    const std::string target = FileApiPath(newFile);
    std::vector<std::uint8_t> bytes;
    mode_t mode = 0;
    if (source.empty() || target.empty() || !ReadFileBytes(source, bytes, SIZE_MAX, &mode)) {
        return FALSE;
    }
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        return FALSE;
    }
    return PlaceFileAtomically(target, bytes.data(), bytes.size(), mode & 0777, failIfExists == FALSE, false) == 0
               ? TRUE
               : FALSE;
}

BOOL DeleteFileW(LPCWSTR file)
{
    const std::string path = FileApiPath(file);
    struct stat status {};
    // lstat looks at the link itself, so a symbolic link to a directory can be deleted while a
    // directory is refused.
    if (path.empty() || ::lstat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
        return FALSE;
    }
    return ::unlink(path.c_str()) == 0 ? TRUE : FALSE;
}

BOOL MoveFileExW(LPCWSTR existingFile, LPCWSTR newFile, DWORD flags)
{
    const std::string source = FileApiPath(existingFile);
    const std::string target = FileApiPath(newFile);
    struct stat status {};
    if (source.empty() || target.empty() || ::lstat(source.c_str(), &status) != 0) {
        return FALSE;
    }
    // Without the replace flag the move is a hard link and then an unlink, so it works only within
    // one file system and not for directories.
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) {
        // link refuses an existing target; the old name goes after.
        if (::link(source.c_str(), target.c_str()) != 0) {
            return FALSE;
        }
        ::unlink(source.c_str());
        return TRUE;
    }
    if (::stat(target.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        return FALSE;
    }
    return ::rename(source.c_str(), target.c_str()) == 0 ? TRUE : FALSE;
}

// Returns the length without the terminator on success, but the size needed with it when the
// buffer is null or too small. For a path of 20 units, a size of 20 returns 21 and a size of 21
// returns 20.
UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size)
{
    std::u16string folder;
    try {
        folder = Utf8ToUtf16(StateDatabase::StateFolder() + "/Windows");
    } catch (const StateDatabaseError&) {
        return 0;
    }
    const auto length = static_cast<UINT>(folder.size());
    if (buffer == nullptr || size <= length) {
        return length + 1;
    }
    folder.copy(buffer, folder.size());
    buffer[length] = 0;
    return length;
}

// Looks up one exact path; a pattern with wildcards gives -1. No search state is kept, so the
// handle is a constant and _findclose has nothing to release.
std::intptr_t _wfindfirst64i32(const WCHAR* fileName, _wfinddata64i32_t* data)
{
    const std::string path = FileApiPath(fileName);
    struct stat status {};
    if (path.empty() || data == nullptr || path.find_first_of("*?") != std::string::npos ||
        ::stat(path.c_str(), &status) != 0) {
        return -1;
    }
    *data = {};
    data->attrib = S_ISDIR(status.st_mode) ? _A_SUBDIR : _A_NORMAL;
    // Only the owner's write bit decides this, not whether the caller could write the file.
    if ((status.st_mode & S_IWUSR) == 0) {
        data->attrib |= _A_RDONLY;
    }
    data->time_create = status.st_ctime;
    data->time_access = status.st_atime;
    data->time_write = status.st_mtime;
    data->size = static_cast<std::uint32_t>(status.st_size);
    const std::size_t slash = path.rfind('/');
    const std::u16string name = Utf8ToUtf16(slash == std::string::npos ? path : path.substr(slash + 1));
    // The record was zeroed above, so a name cut to 259 units still ends in a null.
    name.copy(data->name, std::min<std::size_t>(name.size(), 259));
    return 1;
}

int _findclose(std::intptr_t handle)
{
    return handle == -1 ? -1 : 0;
}
