// A lock known by name across the processes and threads of the user: the
// exclusive flock of a lock file of the state folder
// (<state folder>/Locks/<name>.lock, folder 0700, file 0600, never through a
// symbolic link). Two XMutex objects of one name exclude each other in one
// process as well, since each holds its own open file.
//
// An XMutex keeps its lock file open after Release, so the next wait of the
// same object costs a check that the path still names that file and the
// lock call; a file removed or replaced meanwhile is opened afresh. In a
// child made by fork() the inherited file is only closed, never unlocked
// (it shares its lock with the parent's), and the child opens its own.
//
// Names come from GetUniqueMutexName, which turns any printer name into a
// file name of its own: the purpose, then the FNV-1a hash of the name's
// UTF-16 bytes, so a printer name never reaches a path.
#pragma once

#include <cstdint>
#include <string>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class XMutex {
public:
    explicit XMutex(const CXString& name);
    ~XMutex();  // releases the lock when held
    XMutex(const XMutex&) = delete;
    XMutex& operator=(const XMutex&) = delete;

    // Tries at once, then every intervalMs until limitMs have passed; true
    // once the lock is held. False when it stays taken, or when the lock
    // file cannot be made or is refused (a link, another user's file).
    bool WaitWithRetry(std::int32_t intervalMs, std::int32_t limitMs);
    // Waits as long as the holder keeps the lock (the system wakes the
    // waiter when it goes, and a holder that ends lets it go); true once it
    // is held, false when the lock file cannot be made or is refused.
    bool Wait();
    void Release();
    bool IsHeld() const { return m_held; }
    // The lock file's path; empty when the state folder cannot be resolved.
    const std::string& GetPath() const { return m_path; }
    // The path an XMutex of the name made now would take (empty for a name
    // that is no lock).
    static std::string PathOf(const CXString& name);

private:
    // The lock file opened (or kept open) for the path, checked as a lock
    // file must be; -1 when there is none or it is refused.
    int OpenLockFile();

    std::string m_path;
    int m_file = -1;  // the lock file, kept open between holds
    DWORD m_openedBy = 0;  // the process that opened m_file
    bool m_held = false;
};

namespace TavikUtilities {

// "<purpose>_<8 hex digits of the object name's hash>", of letters, digits
// and '_' only when the purpose is.
CXString GetUniqueMutexName(const CXString& objectName, const CXString& purpose);

}  // namespace TavikUtilities
