// A job interrupted as a person interrupts a command (SIGINT, the Ctrl-C
// of a terminal; SIGTERM and SIGHUP alike) goes the way of a failed job:
// its record and its spool file are deleted, then the process ends by the
// signal, as it would have at once.
//
// While a HostInterruptGuard lives, those signals' handler only records
// which one came (a handler may do nothing more that is safe); the job's
// code asks at its safe points (StopIfInterrupted, between the pages and
// before the job goes out), which throws HostInterrupted so that the
// job's own clean-up runs as the stack unwinds. A call the signal breaks
// off (a read of the terminal, the open of a pipe) fails at once, so a job
// waiting there reaches its next safe point. A second signal of the same
// kind ends the process at once, as without the guard. Signals ignored
// when the guard starts (a command started in the background) stay ignored.
//
// The guard's end gives the signals back their handling from before and,
// when one came, raises it again: the process ends by it, its exit status
// the one a shell expects of an interrupted command.
#pragma once

#include <csignal>

class HostInterrupted {
public:
    explicit HostInterrupted(int signal) : m_signal(signal) {}
    int Signal() const { return m_signal; }

private:
    int m_signal;
};

class HostInterruptGuard {
public:
    HostInterruptGuard();
    ~HostInterruptGuard();
    HostInterruptGuard(const HostInterruptGuard&) = delete;
    HostInterruptGuard& operator=(const HostInterruptGuard&) = delete;

    // Throws HostInterrupted once one of the signals has come.
    static void StopIfInterrupted();
    // Whether one has come.
    static bool Interrupted();

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction m_before[sizeof kSignals / sizeof kSignals[0]] {};
    bool m_installed[sizeof kSignals / sizeof kSignals[0]] {};
};
