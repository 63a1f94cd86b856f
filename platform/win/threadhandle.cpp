#include "win/threadhandle.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <utility>

#include "win/moduleapi.h"

ThreadHandle::ThreadHandle(std::function<void()> body)
    : m_ended(std::make_shared<ManualResetEvent>()), m_thread([ended = m_ended, body = std::move(body)] {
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

namespace {

// Set once the process has begun to exit: from then on no library is freed,
// since the exiting thread may be running the library's own clean-up.
std::atomic<bool> g_processExiting{false};

// The reaper: one thread, started on first use, that ends the handed-over
// threads and then frees their libraries, in the order handed over.
class ThreadLibraryReaper {
public:
    ThreadLibraryReaper()
    {
        std::atexit([] { g_processExiting.store(true); });
    }

    void Hand(std::unique_ptr<ThreadHandle> thread, HMODULE module)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_pending.push_back({std::move(thread), module});
        if (!m_worker.joinable()) {
            m_worker = std::thread([this] { Run(); });
        }
        m_changed.notify_one();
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
            if (next.module != nullptr && !g_processExiting.load()) {
                FreeLibrary(next.module);
            }
            hold.lock();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Pending> m_pending;
    std::thread m_worker;
};

// The reaper lives as long as the process: an owner thread may still hand
// itself over while the process's static objects are being destroyed, so
// the reaper is never destroyed (its worker ends with the process).
ThreadLibraryReaper& TheThreadLibraryReaper()
{
    static ThreadLibraryReaper* const reaper = new ThreadLibraryReaper;
    return *reaper;
}

}  // namespace

void FreeLibraryAfterThreadEnds(std::unique_ptr<ThreadHandle> thread, HMODULE module)
{
    TheThreadLibraryReaper().Hand(std::move(thread), module);
}
