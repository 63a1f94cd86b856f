#include "hostoutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hostfailure.h"
#include "win/atomicfile.h"

namespace {

// The first reason a write to standard output failed; 0 while none has.
struct StandardOutputState {
    int firstError = 0;
};

StandardOutputState& TheStandardOutputState()
{
    static StandardOutputState state;
    return state;
}

std::FILE*& TheStandardOutputStream()
{
    static std::FILE* stream = nullptr;
    return stream;
}

// All the bytes to the descriptor; 0, or the reason they did not all go.
int WriteAllBytes(int descriptor, const char* bytes, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t step = ::write(descriptor, bytes + done, size - done);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step < 0) {
            return errno;
        }
        if (step == 0) {
            return EIO;
        }
        done += static_cast<std::size_t>(step);
    }
    return 0;
}

// The stream's write: short of all the bytes, the C library marks the
// stream failed; the reason is kept here.
ssize_t WriteStandardOutput(void* cookie, const char* bytes, std::size_t size)
{
    auto* state = static_cast<StandardOutputState*>(cookie);
    const int error = WriteAllBytes(STDOUT_FILENO, bytes, size);
    if (error != 0) {
        if (state->firstError == 0) {
            state->firstError = error;
        }
        return -1;
    }
    return static_cast<ssize_t>(size);
}

std::string CannotBeWritten(const std::string& shown, int error)
{
    return shown + ": cannot be written" + (error != 0 ? " (" + std::string(std::strerror(error)) + ")" : "");
}

}  // namespace

std::FILE* OpenStandardOutput()
{
    std::FILE*& stream = TheStandardOutputStream();
    if (stream != nullptr) {
        return stream;
    }
    const cookie_io_functions_t functions{nullptr, &WriteStandardOutput, nullptr, nullptr};
    stream = ::fopencookie(&TheStandardOutputState(), "w", functions);
    if (stream == nullptr) {
        return stdout;  // out of memory: the C library's own, unchecked reasons
    }
    if (::isatty(STDOUT_FILENO) != 0) {
        std::setvbuf(stream, nullptr, _IOLBF, BUFSIZ);
    }
    return stream;
}

std::string WriteOutputStream(std::FILE* out, const void* bytes, std::size_t size)
{
    // In pieces no larger than the stream's buffer, up to the first that
    // fails: the C library's write of a larger piece past a buffer it could
    // not empty goes on reading beyond the bytes given (a write to a full
    // disk read past a job's end).
    const auto* at = static_cast<const char*>(bytes);
    for (std::size_t done = 0; done < size && std::ferror(out) == 0;) {
        const std::size_t piece = std::min<std::size_t>(size - done, BUFSIZ);
        if (std::fwrite(at + done, 1, piece, out) != piece) {
            break;
        }
        done += piece;
    }
    return StandardOutputFailure(out);
}

std::string StandardOutputFailure(std::FILE* out)
{
    errno = 0;
    const bool flushed = std::fflush(out) == 0;
    const int flushError = errno;
    if (flushed && std::ferror(out) == 0) {
        return std::string();
    }
    int reason = out == TheStandardOutputStream() ? TheStandardOutputState().firstError : 0;
    if (reason == 0 && !flushed) {
        reason = flushError;
    }
    return CannotBeWritten("standard output", reason);
}

std::string WriteOutputFile(const std::string& path, const void* bytes, std::size_t size)
{
    const std::string shown = QuotedInput(path);
    const char* data = static_cast<const char*>(bytes);
    if (path.empty()) {
        return "an empty file name cannot be written";
    }
    struct stat named {};
    const bool exists = ::stat(path.c_str(), &named) == 0;
    if (exists && S_ISDIR(named.st_mode)) {
        return shown + ": is a directory";
    }
    if (exists && !S_ISREG(named.st_mode)) {
        // A device, a pipe or a socket: nothing to replace, written as a stream.
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0) {
            return CannotBeWritten(shown, errno);
        }
        int error = WriteAllBytes(descriptor, data, size);
        if (::close(descriptor) != 0 && error == 0 && errno != EINTR) {
            error = errno;
        }
        return error != 0 ? CannotBeWritten(shown, error) : std::string();
    }
    // The file the path names, through its links, is replaced whole.
    std::string target = path;
    if (exists) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    if (PlaceFileAtomically(target, data, size, 0600, true, false) != 0) {
        return CannotBeWritten(shown, errno);
    }
    return std::string();
}
