// Lets the calling thread act for a user, given the user's security token,
// for the lifetime of a guard. The threads of one Linux process share one
// identity, so nothing about the process changes: the guard only sets the
// thread's current token, which code that must run for the user asks about
// (IsThisThreadImpersonating), and puts back the token it found when it ends.
// Guards nest.
#pragma once

#include "win/windows.h"

class SetThreadTokenWrapper {
public:
    // A token other than null and INVALID_HANDLE_VALUE becomes the thread's
    // current token. Null makes the thread act as itself (no token) until the
    // guard ends. INVALID_HANDLE_VALUE is no token: nothing changes and
    // Succeeded is false.
    explicit SetThreadTokenWrapper(HANDLE token);
    // A guard that changes nothing until it is given a token.
    SetThreadTokenWrapper();
    ~SetThreadTokenWrapper();
    SetThreadTokenWrapper(const SetThreadTokenWrapper&) = delete;
    SetThreadTokenWrapper& operator=(const SetThreadTokenWrapper&) = delete;

    bool Succeeded() const { return m_set; }
    // The token becomes the thread's current token until the guard ends (it
    // replaces one this guard applied before). Null and
    // INVALID_HANDLE_VALUE are no token: nothing changes and the answer is
    // false.
    bool ApplyImpersonationToken(HANDLE token);

    // Whether the calling thread acts for a user now.
    static bool IsThisThreadImpersonating();
    // The calling thread's current token; null when it acts as itself.
    static HANDLE GetThreadToken();

private:
    friend class RevertToPrinterSelfWrapper;
    // Makes the token the thread's current one; returns the one it had.
    static HANDLE ExchangeThreadToken(HANDLE token);

    HANDLE m_previous;
    bool m_set;
};
