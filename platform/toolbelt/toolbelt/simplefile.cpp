/*
 * Reads a whole regular file into a buffer, and replaces a whole file from one. Reading collects
 * everything, up to kMaxReadBytes, before it touches the caller's buffer; writing fills a
 * temporary file and renames it over the target, so a failed write leaves the former contents in
 * place. Failed system calls are thrown with the path and the text of errno, except that
 * interrupted reads and writes are repeated.
 */
#include "toolbelt/simplefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kSimpleFileSource = "toolbelt/simplefile";

[[noreturn]] void ThrowFileFailure(int line, const char* method, const CXString& path, int error)
{
    ThrowTavikException<ExceptionOperatingSystemFailure>(kSimpleFileSource, line, method, "%s: %s", path,
                                                         CXString::FromUtf8(std::strerror(error)));
}

// A file descriptor closed when it goes.
class SimpleFileDescriptor {
public:
    // A negative descriptor, from a failed open, is accepted and not closed.
    explicit SimpleFileDescriptor(int fd) : m_fd(fd) {}
    SimpleFileDescriptor(const SimpleFileDescriptor&) = delete;
    SimpleFileDescriptor& operator=(const SimpleFileDescriptor&) = delete;
    ~SimpleFileDescriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int Get() const { return m_fd; }
    // The close result; the descriptor is gone afterwards.
    int Close()
    {
        const int result = ::close(m_fd);
        // Cleared even when close fails: Linux has released the number by then, and closing it
        // again could hit a file opened meanwhile.
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

}  // namespace

// Opens nothing, so a bad path shows only at the first read or write. The number is ignored.
SimpleFile::SimpleFile(const CXString& path, std::uint32_t) : m_path(path) {}

void SimpleFile::ReadTheFile(ByteBuffer& buffer, std::uint32_t) const
{
    const char* const method = "SimpleFile::ReadTheFile";
    const std::string path = m_path.ToUtf8();
    SimpleFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        ThrowFileFailure(__LINE__, method, m_path, errno);
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        ThrowFileFailure(__LINE__, method, m_path, errno);
    }
    if (!S_ISREG(status.st_mode) || static_cast<std::size_t>(status.st_size) > kMaxReadBytes) {
        ThrowTavikException<ExceptionOperatingSystemFailure>(kSimpleFileSource, __LINE__, method,
                                                             "%s: not a file of at most %zu bytes", m_path,
                                                             kMaxReadBytes);
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t count = ::read(file.Get(), chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            ThrowFileFailure(__LINE__, method, m_path, errno);
        }
        if (count == 0) {
            break;
        }
        // The file may have grown since fstat, so the limit is checked again on what was really
        // read.
        if (bytes.size() + static_cast<std::size_t>(count) > kMaxReadBytes) {
            ThrowTavikException<ExceptionOperatingSystemFailure>(kSimpleFileSource, __LINE__, method,
                                                                 "%s: larger than %zu bytes", m_path, kMaxReadBytes);
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    buffer = ByteBuffer(bytes.data(), bytes.size());
}

void SimpleFile::WriteTheFile(const ByteBuffer& buffer, std::uint32_t) const
{
    const char* const method = "SimpleFile::WriteTheFile";
    const std::string path = m_path.ToUtf8();
    // Lies in the target's own directory, so that the rename stays within one file system.
    // mkostemp fills in the six X characters in place, which is why this string is not const.
    std::string temporary = path + ".XXXXXX";
    SimpleFileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0) {
        ThrowFileFailure(__LINE__, method, m_path, errno);
    }
    const auto fail = [&](int line) {
        // Saved first, since unlink may change errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        ThrowFileFailure(line, method, m_path, error);
    };
    std::size_t written = 0;
    while (written < buffer.GetSize()) {
        const ssize_t count = ::write(file.Get(), buffer.GetData() + written, buffer.GetSize() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            fail(__LINE__);
        }
        // A write may take less than asked: if 65536 of 100000 bytes went, the next call starts at
        // 65536 with 34464 left.
        written += static_cast<std::size_t>(count);
    }
    // The data must reach the disk before the rename makes it visible. Close is tested too, as it
    // can report a late write error; if fsync fails, the destructor closes the file.
    if (::fsync(file.Get()) != 0 || file.Close() != 0) {
        fail(__LINE__);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        fail(__LINE__);
    }
}
