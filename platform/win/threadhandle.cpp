#include "win/threadhandle.h"

#include <condition_variable>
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

// The reaper: one thread, started on first use, that ends the handed-over
// threads and then frees their libraries, in the order handed over.
class ThreadLibraryReaper {
public:
    void Hand(std::unique_ptr<ThreadHandle> thread, HMODULE module)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_pending.push_back({std::move(thread), module});
        if (!m_worker.joinable()) {
            m_worker = std::thread([this] { Run(); });
        }
        m_changed.notify_one();
    }
    ~ThreadLibraryReaper()
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_stopping = true;
            m_changed.notify_one();
        }
        if (m_worker.joinable()) {
            m_worker.join();
        }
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
            m_changed.wait(hold, [this] { return m_stopping || !m_pending.empty(); });
            if (m_pending.empty()) {
                return;
            }
            Pending next = std::move(m_pending.front());
            m_pending.pop_front();
            hold.unlock();
            next.thread.reset();
            if (next.module != nullptr) {
                FreeLibrary(next.module);
            }
            hold.lock();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Pending> m_pending;
    bool m_stopping = false;
    std::thread m_worker;
};

ThreadLibraryReaper& TheThreadLibraryReaper()
{
    static ThreadLibraryReaper reaper;
    return reaper;
}

}  // namespace

void FreeLibraryAfterThreadEnds(std::unique_ptr<ThreadHandle> thread, HMODULE module)
{
    TheThreadLibraryReaper().Hand(std::move(thread), module);
}
