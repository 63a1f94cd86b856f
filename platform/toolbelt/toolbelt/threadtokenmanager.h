// Lets worker threads act under the identity of the thread that made the
// manager. On Windows a worker may otherwise run without the owner's
// impersonation; the threads of one Linux process share one identity, so
// there is nothing to switch here and the call only reports success.
#pragma once

#include "win/windows.h"

class ThreadTokenManager {
public:
    // Made on the owner's thread.
    ThreadTokenManager();
    ThreadTokenManager(const ThreadTokenManager&) = delete;
    ThreadTokenManager& operator=(const ThreadTokenManager&) = delete;

    // Called first on a worker; true when the worker runs under the owner's identity.
    bool SetThreadToken() const;
    DWORD GetOwnerThreadId() const { return m_ownerThreadId; }

private:
    DWORD m_ownerThreadId;
};
