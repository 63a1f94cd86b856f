// Drops a spooler thread's impersonation of its client for a while. Threads
// of one Linux process share one identity, so there is no identity to drop:
// the guard records, per thread, that the thread acts as itself, for code
// that asks (IsThreadActingAsItself), and sets aside the token the thread
// acts for (SetThreadTokenWrapper) until it ends.
#pragma once

#include "win/windows.h"

class RevertToPrinterSelfWrapper {
public:
    // In the spooler, the calling thread acts as itself until the guard ends;
    // elsewhere the guard does nothing. Guards nest.
    static RevertToPrinterSelfWrapper RemoveImpersonationTokenOnlyIfInSpooler();
    // The calling thread acts as itself until the guard ends, in any process.
    static RevertToPrinterSelfWrapper RemoveImpersonationToken();

    // Whether a guard of this thread is in force.
    static bool IsThreadActingAsItself();

    RevertToPrinterSelfWrapper(RevertToPrinterSelfWrapper&& other) noexcept;
    ~RevertToPrinterSelfWrapper();
    RevertToPrinterSelfWrapper(const RevertToPrinterSelfWrapper&) = delete;
    RevertToPrinterSelfWrapper& operator=(const RevertToPrinterSelfWrapper&) = delete;
    RevertToPrinterSelfWrapper& operator=(RevertToPrinterSelfWrapper&&) = delete;

private:
    explicit RevertToPrinterSelfWrapper(bool active);

    bool m_active;
    HANDLE m_token = nullptr;
};
