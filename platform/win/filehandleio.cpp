#include "win/filehandleio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "win/unicodetext.h"

namespace {

// The descriptor a handle holds; -1 for INVALID_HANDLE_VALUE or a value
// that cannot be one.
int HandleDescriptor(HANDLE file)
{
    const auto number = reinterpret_cast<std::intptr_t>(file);
    if (file == INVALID_HANDLE_VALUE || number < 0 || number > INT32_MAX) {
        return -1;
    }
    return static_cast<int>(number);
}

int CreationFlags(DWORD disposition)
{
    switch (disposition) {
    case CREATE_NEW:
        return O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
        return O_CREAT | O_TRUNC;
    case OPEN_EXISTING:
        return 0;
    case OPEN_ALWAYS:
        return O_CREAT;
    case TRUNCATE_EXISTING:
        return O_TRUNC;
    default:
        return -1;
    }
}

}  // namespace

HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD /*shareMode*/, LPSECURITY_ATTRIBUTES /*security*/,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE /*templateFile*/)
{
    const int creation = CreationFlags(creationDisposition);
    if (fileName == nullptr || *fileName == 0 || creation < 0) {
        return INVALID_HANDLE_VALUE;
    }
    const bool reads = (desiredAccess & GENERIC_READ) != 0;
    const bool writes = (desiredAccess & GENERIC_WRITE) != 0;
    // Truncating needs write access, as on Windows.
    if ((creation & O_TRUNC) != 0 && !writes) {
        return INVALID_HANDLE_VALUE;
    }
    int flags = reads && writes ? O_RDWR : (writes ? O_WRONLY : O_RDONLY);
    flags |= creation | O_NOFOLLOW | O_CLOEXEC;
    const mode_t mode = (flagsAndAttributes & (FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN)) != 0 ? 0600 : 0666;
    const std::string path = Utf16ToUtf8(fileName);
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), flags, mode);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return INVALID_HANDLE_VALUE;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return INVALID_HANDLE_VALUE;
    }
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(descriptor));
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, DWORD* bytesRead, LPOVERLAPPED overlapped)
{
    if (bytesRead != nullptr) {
        *bytesRead = 0;
    }
    const int descriptor = HandleDescriptor(file);
    if (descriptor < 0 || overlapped != nullptr || (buffer == nullptr && count != 0)) {
        return FALSE;
    }
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    DWORD done = 0;
    while (done < count) {
        const ssize_t got = ::read(descriptor, bytes + done, count - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            if (bytesRead != nullptr) {
                *bytesRead = done;
            }
            return FALSE;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<DWORD>(got);
    }
    if (bytesRead != nullptr) {
        *bytesRead = done;
    }
    return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, DWORD* bytesWritten, LPOVERLAPPED overlapped)
{
    if (bytesWritten != nullptr) {
        *bytesWritten = 0;
    }
    const int descriptor = HandleDescriptor(file);
    if (descriptor < 0 || overlapped != nullptr || (buffer == nullptr && count != 0)) {
        return FALSE;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    DWORD done = 0;
    BOOL result = TRUE;
    while (done < count) {
        const ssize_t put = ::write(descriptor, bytes + done, count - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            result = FALSE;
            break;
        }
        done += static_cast<DWORD>(put);
    }
    if (bytesWritten != nullptr) {
        *bytesWritten = done;
    }
    return result;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod)
{
    const int descriptor = HandleDescriptor(file);
    int whence = 0;
    switch (moveMethod) {
    case FILE_BEGIN:
        whence = SEEK_SET;
        break;
    case FILE_CURRENT:
        whence = SEEK_CUR;
        break;
    case FILE_END:
        whence = SEEK_END;
        break;
    default:
        return INVALID_SET_FILE_POINTER;
    }
    if (descriptor < 0) {
        return INVALID_SET_FILE_POINTER;
    }
    // Without the high part the distance is a signed 32-bit number; with it
    // the two halves make one signed 64-bit distance.
    const std::int64_t offset =
        distanceHigh != nullptr
            ? static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(*distanceHigh)) << 32) |
                                        static_cast<std::uint32_t>(distance))
            : distance;
    const off_t position = ::lseek(descriptor, offset, whence);
    if (position < 0) {
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh != nullptr) {
        *distanceHigh = static_cast<LONG>(static_cast<std::uint64_t>(position) >> 32);
    }
    return static_cast<DWORD>(static_cast<std::uint64_t>(position) & 0xFFFFFFFFu);
}

BOOL SetEndOfFile(HANDLE file)
{
    const int descriptor = HandleDescriptor(file);
    if (descriptor < 0) {
        return FALSE;
    }
    const off_t position = ::lseek(descriptor, 0, SEEK_CUR);
    return position >= 0 && ::ftruncate(descriptor, position) == 0 ? TRUE : FALSE;
}

BOOL GetFileSizeEx(HANDLE file, std::int64_t* size)
{
    const int descriptor = HandleDescriptor(file);
    struct stat status {};
    if (descriptor < 0 || size == nullptr || ::fstat(descriptor, &status) != 0) {
        return FALSE;
    }
    *size = static_cast<std::int64_t>(status.st_size);
    return TRUE;
}
