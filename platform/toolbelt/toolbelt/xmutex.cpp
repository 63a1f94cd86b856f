#include "toolbelt/xmutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "toolbelt/hash32.h"
#include "win/statedatabase.h"

namespace {

bool XMutexNameIsSafe(const std::string& name)
{
    if (name.empty() || name.size() > 200) {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

XMutex::XMutex(const CXString& name) : m_path(PathOf(name)) {}

std::string XMutex::PathOf(const CXString& name)
{
    const std::string file = name.ToUtf8();
    if (!XMutexNameIsSafe(file)) {
        return std::string();
    }
    try {
        return StateDatabase::StateFolder() + "/Locks/" + file + ".lock";
    } catch (const StateDatabaseError&) {
        return std::string();
    }
}

XMutex::~XMutex()
{
    Release();
    if (m_file >= 0) {
        ::close(m_file);
    }
}

void XMutex::Release()
{
    if (!m_held) {
        return;
    }
    m_held = false;
    if (m_openedBy == GetCurrentProcessId()) {
        ::flock(m_file, LOCK_UN);
    } else {
        // The parent's open file: unlocking it would free the parent's hold.
        ::close(m_file);
        m_file = -1;
    }
}

int XMutex::OpenLockFile()
{
    if (m_file >= 0) {
        // Kept from an earlier hold: still this process's own open file of
        // the file the path names? A lock on a file removed or replaced
        // since would exclude nobody, and one on the parent's open file
        // would not exclude the parent.
        struct stat named {};
        struct stat kept {};
        if (m_openedBy == GetCurrentProcessId() && ::stat(m_path.c_str(), &named) == 0 && ::fstat(m_file, &kept) == 0 &&
            named.st_dev == kept.st_dev && named.st_ino == kept.st_ino) {
            return m_file;
        }
        ::close(m_file);
        m_file = -1;
    }
    m_openedBy = GetCurrentProcessId();
    const std::string folder = m_path.substr(0, m_path.rfind('/'));
    const std::string state = folder.substr(0, folder.rfind('/'));
    struct stat folderStatus {};
    // Most locks find their folder made; only a missing one is made (with
    // the state folder when that is missing too).
    if (::lstat(folder.c_str(), &folderStatus) != 0) {
        ::mkdir(state.c_str(), 0700);
        ::mkdir(folder.c_str(), 0700);
        if (::lstat(folder.c_str(), &folderStatus) != 0) {
            return -1;
        }
    }
    if (!S_ISDIR(folderStatus.st_mode) ||
        folderStatus.st_uid != ::geteuid() || (folderStatus.st_mode & 022) != 0) {
        return -1;
    }
    const int descriptor = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return -1;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
        ::close(descriptor);
        return -1;
    }
    m_file = descriptor;
    return m_file;
}

bool XMutex::WaitWithRetry(std::int32_t intervalMs, std::int32_t limitMs)
{
    if (m_held) {
        return true;
    }
    if (m_path.empty() || OpenLockFile() < 0) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs < 0 ? 0 : limitMs);
    const auto pause = std::chrono::milliseconds(intervalMs < 1 ? 1 : intervalMs);
    for (;;) {
        if (::flock(m_file, LOCK_EX | LOCK_NB) == 0) {
            m_held = true;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            break;
        }
        if (std::chrono::steady_clock::now() + pause > deadline) {
            break;
        }
        std::this_thread::sleep_for(pause);
    }
    return false;
}

bool XMutex::Wait()
{
    if (m_held) {
        return true;
    }
    if (m_path.empty() || OpenLockFile() < 0) {
        return false;
    }
    for (;;) {
        if (::flock(m_file, LOCK_EX) == 0) {
            m_held = true;
            return true;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

CXString TavikUtilities::GetUniqueMutexName(const CXString& objectName, const CXString& purpose)
{
    const ByteBuffer bytes(objectName);
    char hash[9] = {};
    std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(Hash32::GetHash32(bytes)));
    return purpose + CXString("_") + CXString(hash);
}
