#include "hostinterrupt.h"

#include <cstdio>

namespace {

// The signal that came while a guard lived; 0 while none has.
volatile std::sig_atomic_t g_hostInterruptSignal = 0;

// All a signal handler does: record the first signal. Everything else
// waits for a safe point.
void RecordHostInterrupt(int signal)
{
    if (g_hostInterruptSignal == 0) {
        g_hostInterruptSignal = signal;
    }
}

// The recording from the program's start: the handling each signal had
// before it, for those it records.
constexpr int kRecordedSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kRecordedCount = sizeof kRecordedSignals / sizeof kRecordedSignals[0];
struct sigaction g_beforeStart[kRecordedCount] {};
bool g_recordedFromStart[kRecordedCount] {};
bool g_recordingFromStart = false;

// The handler of every recorded signal. No SA_RESTART: a call the signal
// breaks off fails, so a job waiting in one goes on to its next safe point.
// The handler stays for the signals that follow: they are the same request.
bool InstallRecorder(int signal)
{
    struct sigaction recorded {};
    recorded.sa_handler = &RecordHostInterrupt;
    sigemptyset(&recorded.sa_mask);
    for (const int other : kRecordedSignals) {
        sigaddset(&recorded.sa_mask, other);
    }
    recorded.sa_flags = 0;
    return ::sigaction(signal, &recorded, nullptr) == 0;
}

}  // namespace

HostInterruptGuard::HostInterruptGuard()
{
    static_assert(sizeof kSignals == sizeof kRecordedSignals, "the guard records the signals recorded from the start");
    const bool takeOver = g_recordingFromStart;
    g_recordingFromStart = false;
    for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        if (takeOver) {
            // The handling from before the program's start is the one to give back.
            m_before[i] = g_beforeStart[i];
            m_installed[i] = g_recordedFromStart[i];
            continue;
        }
        if (::sigaction(kSignals[i], nullptr, &m_before[i]) != 0 || m_before[i].sa_handler == SIG_IGN) {
            continue;
        }
        m_installed[i] = InstallRecorder(kSignals[i]);
    }
}

void HostInterruptGuard::RecordFromStart()
{
    for (std::size_t i = 0; i < kRecordedCount; ++i) {
        g_recordedFromStart[i] = ::sigaction(kRecordedSignals[i], nullptr, &g_beforeStart[i]) == 0 &&
                                 g_beforeStart[i].sa_handler != SIG_IGN && InstallRecorder(kRecordedSignals[i]);
    }
    g_recordingFromStart = true;
}

void HostInterruptGuard::EndRecordingFromStart()
{
    if (!g_recordingFromStart) {
        return;
    }
    g_recordingFromStart = false;
    for (std::size_t i = 0; i < kRecordedCount; ++i) {
        if (g_recordedFromStart[i]) {
            ::sigaction(kRecordedSignals[i], &g_beforeStart[i], nullptr);
        }
    }
    const int signal = g_hostInterruptSignal;
    if (signal != 0) {
        g_hostInterruptSignal = 0;
        std::raise(signal);
    }
}

HostInterruptGuard::~HostInterruptGuard()
{
    // What the command wrote goes out before the signal ends the process:
    // a job that printed just ahead of the interrupt keeps its summary line
    // (standard output to a file is buffered).
    if (g_hostInterruptSignal != 0) {
        std::fflush(nullptr);
    }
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
