// The job monitor's one user-interface thread: GLib's main context runs the
// posts and timers of the thread's message windows, the descriptors the
// program watches (the instance socket; the bus and the display come the
// same way) and ends when Quit is called. Timers run on the message clock,
// which TAVIK_MESSAGE_CLOCK_RATE (1 to 1000) lets whole-program tests speed
// up: at rate 20, 600 s of the program pass in 30 s.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class TrackerLoop {
public:
    // The rate of the environment's TAVIK_MESSAGE_CLOCK_RATE: a whole number
    // of 1 to 1000; anything else (or nothing) is 1.
    static int ClockRateFromEnvironment();
    // Installs the message clock at that rate, starting from now.
    static void InstallMessageClock(int rate);

    explicit TrackerLoop(int clockRate);
    ~TrackerLoop();
    TrackerLoop(const TrackerLoop&) = delete;
    TrackerLoop& operator=(const TrackerLoop&) = delete;

    // Calls the function on this thread each time the descriptor is
    // readable (or hung up), until the loop ends or it is unwatched.
    void WatchDescriptor(int descriptor, std::function<void()> onReadable);
    // Runs until Quit; the messages posted before run first.
    void Run();
    // Ends Run after the current dispatch (any thread may call it).
    void Quit();
    int GetClockRate() const { return m_rate; }

    // The loop of the running program, for the windows' procedures; null
    // while none runs.
    static TrackerLoop* Current();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_rate;
};
