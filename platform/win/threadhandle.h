// A worker thread and the event that tells it has ended. The thread starts
// with the object; destroying the object waits for the thread (it never
// leaves one running behind a freed handle). Its body must catch its own
// exceptions: one that escapes ends the thread quietly.
#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "win/manualresetevent.h"
#include "win/windows.h"

class ThreadHandle {
public:
    // Throws std::system_error when no thread can be started.
    explicit ThreadHandle(std::function<void()> body);
    ~ThreadHandle();
    ThreadHandle(const ThreadHandle&) = delete;
    ThreadHandle& operator=(const ThreadHandle&) = delete;

    bool IsRunning() const { return !m_ended->IsSet(); }
    // True when the thread has ended, or ends within the time (INFINITE: no limit).
    bool Wait(DWORD timeoutMilliseconds) const { return m_ended->Wait(timeoutMilliseconds); }
    // Set once the body has returned; for waits on several things at once.
    const ManualResetEvent& GetEndedEvent() const { return *m_ended; }

private:
    // Shared with the thread, which may outlive a handle it dropped itself.
    std::shared_ptr<ManualResetEvent> m_ended;
    std::thread m_thread;
};

// The platform's call that drops a library reference and ends the calling
// thread in one step has no counterpart: a thread cannot unmap the code it
// is to return into. A thread that means to end and let its library go
// hands its own handle and the reference here, then returns: a reaper
// thread of this library waits for that thread to end (destroying its
// handle) and only then frees the library. Either may be null.
void FreeLibraryAfterThreadEnds(std::unique_ptr<ThreadHandle> thread, HMODULE module);

// The threads this library keeps running for itself: 1 once the reaper has
// started, else 0. The reaper only ends threads and frees libraries, so a
// process whose other threads are all its own may end without waiting for it.
int ThreadLibraryHelperThreads();
