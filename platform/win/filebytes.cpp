#include "win/filebytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool ReadFileBytes(int descriptor, std::vector<std::uint8_t>& bytes, std::size_t maxBytes)
{
    bytes.clear();
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return false;
    }
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes) {
        errno = EFBIG;
        return false;
    }
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    std::uint8_t chunk[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t now = ::pread(descriptor, chunk, sizeof chunk, offset);
        if (now < 0 && errno == EINTR) {
            continue;
        }
        if (now < 0) {
            return false;
        }
        if (now == 0) {
            return true;
        }
        bytes.insert(bytes.end(), chunk, chunk + now);
        offset += now;
        // The file may grow while it is read.
        if (bytes.size() > maxBytes) {
            errno = EFBIG;
            return false;
        }
    }
}

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes, mode_t* mode)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    struct stat status {};
    const bool read = ::fstat(descriptor, &status) == 0 && ReadFileBytes(descriptor, bytes, maxBytes);
    const int error = errno;
    ::close(descriptor);
    if (mode != nullptr) {
        *mode = status.st_mode;
    }
    errno = error;
    return read;
}
