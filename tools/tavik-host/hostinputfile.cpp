/*
 * Tries a path by stat and then by a real open, returning the first obstacle as text.
 */
#include "hostinputfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hostfailure.h"

std::string InputFileRefusal(const std::string& path)
{
    const std::string shown = QuotedInput(path);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return shown + (errno == ENOENT ? ": does not exist" : ": cannot be read (" + std::string(std::strerror(errno)) + ")");
    }
    if (S_ISDIR(info.st_mode)) {
        return shown + ": is a directory";
    }
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here. The open also tests
    // the actual permissions.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return shown + ": cannot be read (" + std::strerror(errno) + ")";
    }
    ::close(fd);
    return std::string();
}
