#include "win/threadhandle.h"

#include <utility>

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
