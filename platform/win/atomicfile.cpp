/*
 * Writes the bytes to a temporary file in the target's own folder, syncs it, then renames or links
 * it to the target name. Staying in one folder keeps both names on one file system, which rename
 * and link need. The folder is synced last, once the new name exists.
 */
#include "win/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool WriteAllBytes(int descriptor, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t now = ::write(descriptor, bytes + written, size - written);
        if (now < 0 && errno == EINTR) {
            continue;
        }
        if (now <= 0) {
            // A zero return sets no errno, so EIO gives the caller a reason.
            if (now == 0) {
                errno = EIO;
            }
            return false;
        }
        written += static_cast<std::size_t>(now);
    }
    return true;
}

// The folder's entry for the new name reaches the disk too.
void SyncParentFolder(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    // "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace

int PlaceFileAtomically(const std::string& target, const void* data, std::size_t size, mode_t mode, bool replace,
                        bool keepOpen)
{
    std::string temporary = target + ".tmp-XXXXXX";
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return -1;
    }
    // The mask drops file-type bits: 0100644 becomes 0644. The chain stops at the first failure,
    // keeping its errno.
    bool placed = ::fchmod(descriptor, mode & 07777) == 0 && WriteAllBytes(descriptor, data, size) &&
                  ::fsync(descriptor) == 0;
    if (placed) {
        if (replace) {
            placed = ::rename(temporary.c_str(), target.c_str()) == 0;
        } else {
            // link fails when the target exists; the temporary name goes after.
            placed = ::link(temporary.c_str(), target.c_str()) == 0;
        }
    }
    // Saved because unlink and close below may overwrite errno.
    const int error = errno;
    if (!placed || !replace) {
        ::unlink(temporary.c_str());
    }
    if (!placed) {
        ::close(descriptor);
        errno = error;
        return -1;
    }
    SyncParentFolder(target);
    if (keepOpen) {
        return descriptor;
    }
    ::close(descriptor);
    return 0;
}
