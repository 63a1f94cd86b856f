/*
 * Opens a stream in two steps, open and then fdopen, because fopen's standard modes cannot express
 * O_NOFOLLOW or the mode of a new file.
 */
#include "win/wstdio.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "win/unicodetext.h"

std::FILE* _wfopen(const WCHAR* path, const WCHAR* mode)
{
    if (path == nullptr || mode == nullptr) {
        return nullptr;
    }
    const std::string name = Utf16ToUtf8(path);
    const std::string how = Utf16ToUtf8(mode);
    if (name.empty() || how.empty()) {
        return nullptr;
    }
    int flags = O_NOFOLLOW | O_CLOEXEC;
    const bool plus = how.find('+') != std::string::npos;
    // The first letter and a '+' anywhere choose the flags: "r+b" and "rb+" both give O_RDWR
    // without O_CREAT, so a missing file stays an error.
    switch (how[0]) {
    case 'r':
        flags |= plus ? O_RDWR : O_RDONLY;
        break;
    case 'w':
        flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
        break;
    case 'a':
        flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        break;
    default:
        return nullptr;
    }
    const int descriptor = ::open(name.c_str(), flags, 0600);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* stream = ::fdopen(descriptor, how.c_str());
    if (stream == nullptr) {
        ::close(descriptor);
    }
    return stream;
}
