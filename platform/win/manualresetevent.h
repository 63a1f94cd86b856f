// A manual-reset event: once set it stays set, for every waiter, until it is
// reset. It lives on an eventfd, so a transfer can poll it next to its
// sockets and end at once when the event asks it to stop.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "win/windows.h"

// What WaitForAnyEvent returns when no event was set in time.
constexpr DWORD WAIT_TIMEOUT = 258;

class ManualResetEvent {
public:
    // Not set. Throws std::system_error when the process has no descriptor left.
    ManualResetEvent();
    ~ManualResetEvent();
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;
    // True when the event is set or becomes set within the time (INFINITE: no limit).
    bool Wait(DWORD timeoutMilliseconds) const;

    // Readable (POLLIN) while the event is set; never read or written by the caller.
    int GetDescriptor() const { return m_descriptor; }

private:
    friend DWORD WaitForAnyEvent(const std::vector<const ManualResetEvent*>& events, DWORD timeoutMilliseconds);

    int m_descriptor;
    // Counts the sets, so that what a thread wrote before it set the event
    // is ordered before what a waiter reads after the wait (the descriptor's
    // poll orders it too, but not in the language's memory model).
    mutable std::atomic<std::uint64_t> m_sets{0};
};

// The position of the first event that is set, waiting up to the time for
// one to become set; WAIT_TIMEOUT when none did. Null entries are skipped.
DWORD WaitForAnyEvent(std::initializer_list<const ManualResetEvent*> events, DWORD timeoutMilliseconds);
DWORD WaitForAnyEvent(const std::vector<const ManualResetEvent*>& events, DWORD timeoutMilliseconds);
