#include "hostinterrupt.h"

namespace {

// The signal that came while a guard lived; 0 while none has.
volatile std::sig_atomic_t g_hostInterruptSignal = 0;

// All a signal handler does: record. Everything else waits for a safe point.
void RecordHostInterrupt(int signal)
{
    g_hostInterruptSignal = signal;
}

}  // namespace

HostInterruptGuard::HostInterruptGuard()
{
    for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        if (::sigaction(kSignals[i], nullptr, &m_before[i]) != 0 || m_before[i].sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction recorded {};
        recorded.sa_handler = &RecordHostInterrupt;
        sigemptyset(&recorded.sa_mask);
        for (const int other : kSignals) {
            sigaddset(&recorded.sa_mask, other);
        }
        // No SA_RESTART: a call the signal breaks off fails, so a job waiting
        // in one goes on to its next safe point. A second signal finds the
        // handling from before.
        recorded.sa_flags = SA_RESETHAND;
        m_installed[i] = ::sigaction(kSignals[i], &recorded, nullptr) == 0;
    }
}

HostInterruptGuard::~HostInterruptGuard()
{
    for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        if (m_installed[i]) {
            ::sigaction(kSignals[i], &m_before[i], nullptr);
        }
    }
    const int signal = g_hostInterruptSignal;
    if (signal != 0) {
        g_hostInterruptSignal = 0;
        std::raise(signal);
    }
}

void HostInterruptGuard::StopIfInterrupted()
{
    const int signal = g_hostInterruptSignal;
    if (signal != 0) {
        throw HostInterrupted(signal);
    }
}

bool HostInterruptGuard::Interrupted()
{
    return g_hostInterruptSignal != 0;
}
