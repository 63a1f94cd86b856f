/*
 * Keeps the state of an event in the counter of a non-blocking eventfd and waits for it with poll.
 * Set makes the counter non-zero and so the descriptor readable; Reset reads it back to zero. A
 * wait polls without reading, which leaves the event set for other waiters. IsSet, Wait and the
 * list form all end in the vector form of WaitForAnyEvent.
 */
#include "win/manualresetevent.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <system_error>
#include <vector>

namespace {

// Milliseconds left until the deadline for poll: -1 without a limit.
int RemainingMilliseconds(bool limited, std::chrono::steady_clock::time_point deadline)
{
    if (!limited) {
        return -1;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Round up, so that a wait never ends before its time.
    return left.count() <= 0 ? 0 : static_cast<int>(left.count()) + 1;
}

}  // namespace

ManualResetEvent::ManualResetEvent() : m_descriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (m_descriptor < 0) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
}

ManualResetEvent::~ManualResetEvent()
{
    ::close(m_descriptor);
}

void ManualResetEvent::Set()
{
    // The counter only has to be non-zero; a write that would overflow it
    // (EAGAIN) finds the event set already.
    m_sets.fetch_add(1, std::memory_order_release);
    const std::uint64_t one = 1;
    while (::write(m_descriptor, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void ManualResetEvent::Reset()
{
    std::uint64_t count = 0;
    // One read takes the whole counter, so a single Reset undoes any number of sets. When the
    // event is not set, the read fails with EAGAIN and the loop ends instead of blocking.
    while (::read(m_descriptor, &count, sizeof count) < 0 && errno == EINTR) {
    }
}

bool ManualResetEvent::IsSet() const
{
    return Wait(0);
}

bool ManualResetEvent::Wait(DWORD timeoutMilliseconds) const
{
    return WaitForAnyEvent({this}, timeoutMilliseconds) == 0;
}

DWORD WaitForAnyEvent(std::initializer_list<const ManualResetEvent*> events, DWORD timeoutMilliseconds)
{
    return WaitForAnyEvent(std::vector<const ManualResetEvent*>(events), timeoutMilliseconds);
}

DWORD WaitForAnyEvent(const std::vector<const ManualResetEvent*>& events, DWORD timeoutMilliseconds)
{
    std::vector<pollfd> descriptors;
    std::vector<const ManualResetEvent*> waited;
    std::vector<DWORD> positions;
    DWORD position = 0;
    for (const ManualResetEvent* event : events) {
        if (event != nullptr) {
            // Null entries get no descriptor but still count as positions: for {null, a, b} the
            // descriptors are a and b with positions 1 and 2, so b alone being set returns 2.
            descriptors.push_back(pollfd{event->GetDescriptor(), POLLIN, 0});
            waited.push_back(event);
            positions.push_back(position);
        }
        ++position;
    }
    const bool limited = timeoutMilliseconds != INFINITE;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limited ? timeoutMilliseconds : 0);
    for (;;) {
        const int ready = ::poll(descriptors.data(), descriptors.size(), RemainingMilliseconds(limited, deadline));
        if (ready > 0) {
            for (std::size_t i = 0; i < descriptors.size(); ++i) {
                if ((descriptors[i].revents & POLLIN) != 0) {
                    // The value is not needed: the acquire load pairs with the release in Set, so
                    // the caller sees what the setting thread wrote before it.
                    waited[i]->m_sets.load(std::memory_order_acquire);
                    return positions[i];
                }
            }
        }
        if (ready < 0 && errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        if (ready == 0 && RemainingMilliseconds(limited, deadline) == 0) {
            return WAIT_TIMEOUT;
        }
    }
}
