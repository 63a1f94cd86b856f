#include "toolbelt/keyfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "toolbelt/cxstring.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/trace.h"
#include "win/atomicfile.h"

namespace {

void KeyFileTraceRefusal(const char* owner, const std::string& path, const char* why)
{
    if (TavikTrace::IsEnabled()) {
        TavikTrace::Write(TavikUtilities::formatString("%s: the key file %s is refused: %s", owner,
                                                       CXString::FromUtf8(path), why));
    }
}

// Reads a key file that is there; false (traced) when it is refused or
// cannot be read, with errno ENOENT when there is none.
bool ReadKeyFileBytes(const std::string& path, const char* owner, std::size_t maxSize, const KeyFile::Check& check,
                      SecretBytes& bytes)
{
    TavikUtilities::WipeSecret(bytes.Bytes());
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        const int error = errno;
        if (error == ELOOP) {
            KeyFileTraceRefusal(owner, path, "a symbolic link");
        } else if (error != ENOENT) {
            KeyFileTraceRefusal(owner, path, "it cannot be opened");
        }
        errno = error;
        return false;
    }
    struct stat status {};
    bool ok = ::fstat(descriptor, &status) == 0;
    const char* why = "it cannot be examined";
    if (ok && !S_ISREG(status.st_mode)) {
        ok = false;
        why = "not a regular file";
    } else if (ok && status.st_uid != ::geteuid()) {
        ok = false;
        why = "another user's file";
    } else if (ok && (status.st_mode & 07777) != 0600) {
        ok = false;
        why = "its mode is not 0600";
    } else if (ok && static_cast<std::size_t>(status.st_size) > maxSize) {
        ok = false;
        why = "not a key of its form";
    }
    if (ok) {
        bytes.Bytes().resize(static_cast<std::size_t>(status.st_size));
    }
    std::size_t got = 0;
    while (ok && got < bytes.Size()) {
        const ssize_t now = ::read(descriptor, bytes.Data() + got, bytes.Size() - got);
        if (now < 0 && errno == EINTR) {
            continue;
        }
        if (now <= 0) {
            ok = false;
            why = "it cannot be read";
            break;
        }
        got += static_cast<std::size_t>(now);
    }
    ::close(descriptor);
    if (ok && !check(bytes.Data(), bytes.Size())) {
        ok = false;
        why = "not a key of its form";
    }
    if (!ok) {
        TavikUtilities::WipeSecret(bytes.Bytes());
        KeyFileTraceRefusal(owner, path, why);
        errno = EACCES;
    }
    return ok;
}

}  // namespace

namespace KeyFile {

bool LoadOrMake(const std::string& path, const char* owner, std::size_t maxSize, const Check& check,
                std::size_t madeSize, const Make& make, SecretBytes& bytes)
{
    if (path.empty()) {
        return false;
    }
    if (ReadKeyFileBytes(path, owner, maxSize, check, bytes)) {
        return true;
    }
    if (errno != ENOENT) {
        return false;
    }
    SecretBytes made(madeSize);
    if (!make(made.Data(), made.Size())) {
        KeyFileTraceRefusal(owner, path, "no key could be drawn");
        return false;
    }
    if (PlaceFileAtomically(path, made.Data(), made.Size(), 0600, false, false) != 0 && errno != EEXIST) {
        KeyFileTraceRefusal(owner, path, "it cannot be made");
        return false;
    }
    // Whichever file took the name is read back under the same checks.
    return ReadKeyFileBytes(path, owner, maxSize, check, bytes);
}

}  // namespace KeyFile
