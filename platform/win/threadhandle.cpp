#include "win/threadhandle.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <utility>

#include "win/moduleapi.h"

namespace {

// The reaper: one thread, started on first use, that ends the handed-over
// threads and then frees their libraries, in the order handed over.
//
// Once the process has begun to exit no library is freed: the exiting
// thread may be running a library's own clean-up (its static objects'
// destructors, its exit handlers), and a free from the reaper would unmap
// that code under it. The exit watch is an exit handler, so it runs before
// the handlers registered ahead of it; the reaper is therefore made when a
// thread is first started (see ThreadHandle), after the static objects of
// the library that starts it. Freeing and the exit watch share a lock: a
// free under way when the process begins to exit ends before the watch
// returns, and none starts after it.
class ThreadLibraryReaper {
public:
    ThreadLibraryReaper()
    {
        std::atexit([] { TheThreadLibraryReaper().MarkProcessExiting(); });
    }

    static ThreadLibraryReaper& TheThreadLibraryReaper();

    void MarkProcessExiting()
    {
        std::lock_guard<std::mutex> freeing(m_freeLock);
        m_processExiting = true;
    }

    void Hand(std::unique_ptr<ThreadHandle> thread, HMODULE module)
    {
        // A watch registered now runs ahead of the clean-up of every library
        // loaded before this hand-over (exit handlers run last first), so a
        // process that begins to exit while this free is pending or under
        // way waits for it, and no library is freed under its own clean-up.
        if (module != nullptr) {
            std::atexit([] { TheThreadLibraryReaper().MarkProcessExiting(); });
        }
        std::lock_guard<std::mutex> hold(m_lock);
        m_pending.push_back({std::move(thread), module});
        if (!m_worker.joinable()) {
            m_worker = std::thread([this] { Run(); });
        }
        m_changed.notify_one();
    }

    int HelperThreads()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_worker.joinable() ? 1 : 0;
    }

private:
    struct Pending {
        std::unique_ptr<ThreadHandle> thread;
        HMODULE module;
    };
    void Run()
    {
        std::unique_lock<std::mutex> hold(m_lock);
        for (;;) {
            m_changed.wait(hold, [this] { return !m_pending.empty(); });
            Pending next = std::move(m_pending.front());
            m_pending.pop_front();
            hold.unlock();
            next.thread.reset();
            if (next.module != nullptr) {
                std::lock_guard<std::mutex> freeing(m_freeLock);
                if (!m_processExiting) {
                    FreeLibrary(next.module);
                }
            }
            hold.lock();
        }
    }

    std::mutex m_lock;
    // Held while a library is freed and while the exit watch runs.
    std::mutex m_freeLock;
    bool m_processExiting = false;
    std::condition_variable m_changed;
    std::deque<Pending> m_pending;
    std::thread m_worker;
};

// The reaper lives as long as the process: an owner thread may still hand
// itself over while the process's static objects are being destroyed, so
// the reaper is never destroyed (its worker ends with the process).
ThreadLibraryReaper& ThreadLibraryReaper::TheThreadLibraryReaper()
{
    static ThreadLibraryReaper* const reaper = new ThreadLibraryReaper;
    return *reaper;
}

// A thread's ended event. The reaper is made first, before any thread can
// hand itself over, so that its exit watch is in place ahead of the
// clean-up of the library starting the thread.
std::shared_ptr<ManualResetEvent> MakeEndedEvent()
{
    ThreadLibraryReaper::TheThreadLibraryReaper();
    return std::make_shared<ManualResetEvent>();
}

}  // namespace

ThreadHandle::ThreadHandle(std::function<void()> body)
    : m_ended(MakeEndedEvent()), m_thread([ended = m_ended, body = std::move(body)] {
          try {
              body();
          } catch (...) {
          }
          ended->Set();
      })
{
}

ThreadHandle::~ThreadHandle()
{
    // A thread that drops the last handle to itself cannot wait for itself.
    if (m_thread.get_id() == std::this_thread::get_id()) {
        m_thread.detach();
    } else if (m_thread.joinable()) {
        m_thread.join();
    }
}

void FreeLibraryAfterThreadEnds(std::unique_ptr<ThreadHandle> thread, HMODULE module)
{
    ThreadLibraryReaper::TheThreadLibraryReaper().Hand(std::move(thread), module);
}

int ThreadLibraryHelperThreads()
{
    return ThreadLibraryReaper::TheThreadLibraryReaper().HelperThreads();
}
