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
// waiting there reaches its next safe point. More signals while the job
// ends are the same request: Ctrl-C pressed twice, or timeout's signal to
// the command and then to its whole process group, never end the process
// before its job is cleaned up (SIGQUIT, Ctrl-\, still does). Signals
// ignored when the guard starts (a command started in the background) stay
// ignored.
//
// The guard's end gives the signals back their handling from before and,
// when one came, raises it again: the process ends by it, its exit status
// the one a shell expects of an interrupted command.
//
// The program records the signals from its start, before its libraries'
// initialisers run (RecordFromStart, which main.cpp places first): the
// first guard takes that recording over, so a command that takes
// interrupts has one that came while the program started at its first
// safe point. Any other command ends the recording before it runs
// (EndRecordingFromStart), and an interrupt that came ends the process then,
// as it would have at once.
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

    // Records the signals from now on as a guard does, until a guard takes
    // the recording over or EndRecordingFromStart ends it. Safe to call
    // before anything else of the program has run.
    static void RecordFromStart();
    // Unless a guard took it over: the signals get their handling back, and
    // one that came is raised again. Does nothing once done.
    static void EndRecordingFromStart();

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction m_before[sizeof kSignals / sizeof kSignals[0]] {};
    bool m_installed[sizeof kSignals / sizeof kSignals[0]] {};
};
