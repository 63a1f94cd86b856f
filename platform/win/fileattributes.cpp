#include "win/fileattributes.h"

#include <sys/stat.h>

#include "win/filehandleio.h"
#include "win/unicodetext.h"

DWORD GetFileAttributesW(LPCWSTR fileName)
{
    struct stat info {};
    if (fileName == nullptr || ::stat(Utf16ToUtf8(fileName).c_str(), &info) != 0) {
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = S_ISDIR(info.st_mode) ? 0x10 : 0;
    if ((info.st_mode & S_IWUSR) == 0) {
        attributes |= FILE_ATTRIBUTE_READONLY;
    }
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

BOOL SetFileAttributesW(LPCWSTR fileName, DWORD attributes)
{
    struct stat info {};
    if (fileName == nullptr) {
        return FALSE;
    }
    const std::string path = Utf16ToUtf8(fileName);
    if (::stat(path.c_str(), &info) != 0) {
        return FALSE;
    }
    mode_t mode = info.st_mode & 07777;
    mode = (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
    return ::chmod(path.c_str(), mode) == 0 ? TRUE : FALSE;
}
