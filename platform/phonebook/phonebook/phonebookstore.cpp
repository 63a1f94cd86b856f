/*
 * Keeps a table from file descriptor to parsed phone book, and saves each change by writing a
 * whole new file and moving the caller's descriptor onto it with dup3. Open and Create obtain the
 * file and enter it through Register. Read and Update begin with Lookup, which checks that the
 * descriptor still names the recorded file. Read then follows a replacement by another writer
 * through Refresh, while Update takes the file's flock, applies the change and places the result.
 * The mutex guards the table and the save buffer among threads; the flock orders writers across
 * processes.
 */
#include "phonebook/phonebookstore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "win/atomicfile.h"
#include "win/filebytes.h"

namespace {

using namespace PhonebookResult;

// How long a writer waits for another one before it reports kBusy.
constexpr int kPhonebookLockAttempts = 500;
// 500 attempts with 10 ms between them give about five seconds before kBusy. Update waits with
// m_lock held, so other calls that need the table wait too.
constexpr auto kPhonebookLockPause = std::chrono::milliseconds(10);

// Callers hand over errno before a further call can overwrite it. An error not listed, such as
// ENOSPC from a full disk, becomes kWriteFault.
std::int32_t PhonebookCodeFromErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return kFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return kAccessDenied;
    case EEXIST:
        return kFileExists;
    default:
        return kWriteFault;
    }
}

// Refresh and Update return to the path long after the open, so a later change of the working
// folder must not lead them elsewhere. In the folder /srv, "faxes/a" becomes "/srv/faxes/a". An
// empty path stays empty, which Open and Create refuse; if getcwd fails, the path stays relative.
std::string AbsolutePhonebookPath(const std::string& path)
{
    if (path.empty() || path.front() == '/') {
        return path;
    }
    std::vector<char> folder(4096);
    if (::getcwd(folder.data(), folder.size()) == nullptr) {
        return path;
    }
    return std::string(folder.data()) + "/" + path;
}

// Reads the whole (regular, not too large) file of the descriptor and parses it.
std::int32_t ReadPhonebookFile(int descriptor, std::shared_ptr<const PhonebookFile>& content)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(descriptor, bytes, PhonebookFile::kMaximumFileSize)) {
        return errno == EFBIG ? kInvalidData : kAccessDenied;
    }
    // Parsed into a new object, so content keeps its former value unless the whole file is sound.
    auto parsed = std::make_shared<PhonebookFile>();
    const std::int32_t code = PhonebookFile::Parse(bytes, *parsed);
    if (code == kSuccess) {
        content = std::move(parsed);
    }
    return code;
}

// While a descriptor holds the old file open, its inode number cannot be given to a replacement,
// so a differing pair means that the path was replaced.
bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A template because OpenFile is a private type of PhonebookStore and cannot be named here. Just
// the two members that SameFile compares are filled.
template <class OpenFile>
struct stat OpenFileStatus(const OpenFile& file)
{
    struct stat status {};
    status.st_dev = file.device;
    status.st_ino = file.inode;
    return status;
}

// Holds the exclusive lock of the file now at the path.
class PhonebookFileLock {
public:
    ~PhonebookFileLock()
    {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);  // releases the lock
        }
    }

    // Tries without blocking and pauses between tries, so the wait has an end. The path is opened
    // anew each time, because the writer waited for usually leaves another file there.
    std::int32_t Acquire(const std::string& path)
    {
        for (int attempt = 0; attempt < kPhonebookLockAttempts; ++attempt) {
            m_descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (m_descriptor < 0) {
                return PhonebookCodeFromErrno(errno);
            }
            if (::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0) {
                // A writer that held the lock may have replaced the file
                // meanwhile: the lock counts only on the file at the path.
                struct stat locked {};
                struct stat current {};
                if (::fstat(m_descriptor, &locked) == 0 && ::stat(path.c_str(), &current) == 0 &&
                    SameFile(locked, current)) {
                    m_status = locked;
                    return kSuccess;
                }
            } else if (errno != EWOULDBLOCK && errno != EINTR) {
                return kAccessDenied;
            } else {
                std::this_thread::sleep_for(kPhonebookLockPause);
            }
            ::close(m_descriptor);
            // Cleared so that the destructor does not close the number a second time.
            m_descriptor = -1;
        }
        return kBusy;
    }

    int Descriptor() const { return m_descriptor; }
    const struct stat& Status() const { return m_status; }

private:
    int m_descriptor = -1;
    struct stat m_status {};
};

}  // namespace

PhonebookStore& PhonebookStore::Instance()
{
    static PhonebookStore store;
    return store;
}

// The caller holds m_lock and keeps ownership of the descriptor on failure. The sweep also lets go
// of the parsed content of closed phone books, since no call tells the store about a close.
std::int32_t PhonebookStore::Register(int descriptor, const std::string& path, bool writable,
                                      std::shared_ptr<const PhonebookFile> content)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return kAccessDenied;
    }
    // Entries of descriptors their owners closed go first.
    for (auto it = m_files.begin(); it != m_files.end();) {
        struct stat now {};
        const bool stale = ::fstat(it->first, &now) != 0 || now.st_dev != it->second.device ||
                           now.st_ino != it->second.inode;
        it = stale ? m_files.erase(it) : std::next(it);
    }
    m_files[descriptor] = OpenFile{path, status.st_dev, status.st_ino, writable, std::move(content)};
    return kSuccess;
}

std::int32_t PhonebookStore::Open(const std::string& path, bool readOnly, int& descriptor,
                                  std::shared_ptr<const PhonebookFile>& content)
{
    const std::string absolute = AbsolutePhonebookPath(path);
    struct stat status {};
    if (absolute.empty() || ::stat(absolute.c_str(), &status) != 0) {
        return kFileNotFound;
    }
    if (!S_ISREG(status.st_mode)) {
        return kAccessDenied;
    }
    // A file its owner may not write is read-only, even for the superuser.
    if (!readOnly && (status.st_mode & S_IWUSR) == 0) {
        return kAccessDenied;
    }
    const int opened = ::open(absolute.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (opened < 0) {
        return PhonebookCodeFromErrno(errno);
    }
    // Reading and parsing happen before m_lock is taken, so a large file does not hold up calls on
    // other phone books.
    std::int32_t code = ReadPhonebookFile(opened, content);
    if (code == kSuccess) {
        const std::lock_guard<std::mutex> lock(m_lock);
        code = Register(opened, absolute, !readOnly, content);
    }
    if (code != kSuccess) {
        ::close(opened);
        return code;
    }
    descriptor = opened;
    return kSuccess;
}

std::int32_t PhonebookStore::Create(const std::string& path, PhonebookFile::Format format, int& descriptor,
                                    std::shared_ptr<const PhonebookFile>& content)
{
    const std::string absolute = AbsolutePhonebookPath(path);
    if (absolute.empty()) {
        return kInvalidParameter;
    }
    auto created = std::make_shared<PhonebookFile>(format);
    const std::vector<std::uint8_t> bytes = created->Serialize();
    // The new file is readable and writable by its owner alone. The result is a descriptor open on
    // it, or negative with the reason in errno.
    const int placed = PlaceFileAtomically(absolute, bytes.data(), bytes.size(), 0600, false, true);
    if (placed < 0) {
        return PhonebookCodeFromErrno(errno);
    }
    const std::lock_guard<std::mutex> lock(m_lock);
    const std::int32_t code = Register(placed, absolute, true, created);
    if (code != kSuccess) {
        ::close(placed);
        return code;
    }
    descriptor = placed;
    content = std::move(created);
    return kSuccess;
}

// Called with m_lock held. A null result becomes kInvalidHandle in Read and Update; a stale entry
// stays until the next Register sweeps it out.
PhonebookStore::OpenFile* PhonebookStore::Lookup(int descriptor)
{
    const auto found = m_files.find(descriptor);
    struct stat status {};
    if (found == m_files.end() || ::fstat(descriptor, &status) != 0 || status.st_dev != found->second.device ||
        status.st_ino != found->second.inode) {
        return nullptr;
    }
    return &found->second;
}

std::int32_t PhonebookStore::Refresh(int descriptor, OpenFile& file)
{
    struct stat current {};
    if (::stat(file.path.c_str(), &current) != 0 ||
        (current.st_dev == file.device && current.st_ino == file.inode)) {
        return kSuccess;  // unchanged, or gone: the open file is what there is
    }
    const int reopened = ::open(file.path.c_str(), (file.writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (reopened < 0) {
        return PhonebookCodeFromErrno(errno);
    }
    // The replacement is parsed before dup3, so an unsound file leaves the descriptor and the old
    // content as they were.
    std::shared_ptr<const PhonebookFile> content;
    std::int32_t code = ReadPhonebookFile(reopened, content);
    struct stat status {};
    if (code == kSuccess && (::fstat(reopened, &status) != 0 || ::dup3(reopened, descriptor, O_CLOEXEC) < 0)) {
        code = kAccessDenied;
    }
    ::close(reopened);
    if (code == kSuccess) {
        // The recorded identity must follow the descriptor, or the next Lookup would refuse it.
        file.device = status.st_dev;
        file.inode = status.st_ino;
        file.content = std::move(content);
    }
    return code;
}

// Hands out a shared snapshot. As long as a caller keeps it, Update sees the extra reference and
// works on a copy, so the snapshot does not change under its reader.
std::int32_t PhonebookStore::Read(int descriptor, std::shared_ptr<const PhonebookFile>& content)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    OpenFile* file = Lookup(descriptor);
    if (file == nullptr) {
        return kInvalidHandle;
    }
    const std::int32_t code = Refresh(descriptor, *file);
    if (code == kSuccess) {
        content = file->content;
    }
    return code;
}

std::int32_t PhonebookStore::Update(int descriptor, const std::function<std::int32_t(PhonebookFile&)>& change)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    OpenFile* file = Lookup(descriptor);
    if (file == nullptr) {
        return kInvalidHandle;
    }
    if (!file->writable) {
        return kReadOnly;
    }
    PhonebookFileLock fileLock;
    std::int32_t code = fileLock.Acquire(file->path);
    if (code != kSuccess) {
        return code;
    }
    // Placed files never change, so the one this descriptor holds is the
    // current one when the lock is on it; another is read.
    std::shared_ptr<const PhonebookFile> current = file->content;
    if (!SameFile(fileLock.Status(), OpenFileStatus(*file))) {
        code = ReadPhonebookFile(fileLock.Descriptor(), current);
        if (code != kSuccess) {
            return code;
        }
    }
    // Changed in place when only the open-file table holds the phone book
    // (the file operations change nothing when they fail), else on a copy.
    const bool inPlace = current == file->content && current.use_count() == 2;
    // A count of 2 means the table's pointer and current, with no reader left. Content just read
    // from a replacement differs from the table's pointer and is therefore copied.
    std::shared_ptr<PhonebookFile> changed =
        inPlace ? std::const_pointer_cast<PhonebookFile>(current) : std::make_shared<PhonebookFile>(*current);
    current.reset();
    code = change(*changed);
    // Nothing has been written yet; the destructor of fileLock gives up the lock.
    if (code != kSuccess) {
        return code;
    }
    // The shared buffer may be used here because m_lock is held until the return. The mask keeps
    // the permission bits of the old file: 0100640 gives 0640.
    changed->Serialize(m_buffer);
    const int placed = PlaceFileAtomically(file->path, m_buffer.data(), m_buffer.size(),
                                           fileLock.Status().st_mode & 07777, true, true);
    if (placed < 0) {
        // Taken before the reread below, which can overwrite errno.
        const std::int32_t failed = PhonebookCodeFromErrno(errno);
        if (inPlace) {
            // The file the descriptor holds is still the one before the change.
            std::shared_ptr<const PhonebookFile> unchanged;
            // The content in memory already carries the change that was not saved, so it is read
            // again. If that fails too, the entry goes and later calls give kInvalidHandle; file
            // must not be used after the erase.
            if (ReadPhonebookFile(descriptor, unchanged) == kSuccess) {
                file->content = std::move(unchanged);
            } else {
                m_files.erase(descriptor);
            }
        }
        return failed;
    }
    struct stat status {};
    // dup3 closes the old file and puts the new one under the same number in one step, so the
    // caller's descriptor stays valid. O_CLOEXEC is given again because a duplicate does not
    // inherit it.
    const bool moved = ::fstat(placed, &status) == 0 && ::dup3(placed, descriptor, O_CLOEXEC) >= 0;
    ::close(placed);
    if (!moved) {
        // The new file is in place; only this descriptor still names the old one.
        return kInvalidHandle;
    }
    file->device = status.st_dev;
    file->inode = status.st_ino;
    file->content = std::move(changed);
    return kSuccess;
}
