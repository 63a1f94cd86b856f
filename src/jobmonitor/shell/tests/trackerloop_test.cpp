// The user-interface thread's loop: posts from other threads and timers of
// the thread's message windows run in it, a watched descriptor calls back,
// and timers follow the message clock's rate.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <unistd.h>

#include "jobmonitor/shell/trackerloop.h"
#include "win/messagewindow.h"

namespace trackerloop_test {

TEST(TrackerLoop, PostsAndDescriptorsRunOnTheLoopUntilItQuits)
{
    TrackerLoop loop(1);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    std::vector<int> seen;
    HWND window = CreateMessageOnlyWindow(u"loop", [&](HWND, UINT message, WPARAM wParam, LPARAM) {
        seen.push_back(static_cast<int>(wParam));
        if (message == WM_APP && wParam == 2) {
            // The posts are in; the descriptor comes next.
            const char byte = 'x';
            EXPECT_EQ(write(pipeEnds[1], &byte, 1), 1);
        }
        return LRESULT(0);
    });
    loop.WatchDescriptor(pipeEnds[0], [&] {
        char byte = 0;
        EXPECT_EQ(read(pipeEnds[0], &byte, 1), 1);
        seen.push_back(99);
        loop.Quit();
    });
    std::thread poster([window] {
        PostMessageW(window, WM_APP, 1, 0);
        PostMessageW(window, WM_APP, 2, 0);
    });
    loop.Run();
    poster.join();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 99}));
    DestroyWindow(window);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

TEST(TrackerLoop, TimersRunOnTheMessageClockAtItsRate)
{
    TrackerLoop::InstallMessageClock(100);
    TrackerLoop loop(100);
    HWND window = CreateMessageOnlyWindow(u"loop", [&](HWND window, UINT message, WPARAM, LPARAM) {
        if (message == WM_TIMER) {
            KillTimer(window, 1);
            loop.Quit();
        }
        return LRESULT(0);
    });
    const auto start = std::chrono::steady_clock::now();
    // 20 s of the message clock: a fifth of a second at rate 100.
    SetTimer(window, 1, 20000, nullptr);
    loop.Run();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    DestroyWindow(window);
    TrackerLoop::InstallMessageClock(1);
}

TEST(TrackerLoop, TheRateIsAWholeNumberOfOneToAThousand)
{
    const struct {
        const char* value;
        int rate;
    } cases[] = {{nullptr, 1}, {"", 1}, {"20", 20}, {"1000", 1000}, {"1001", 1}, {"0", 1},
                 {"-5", 1},    {"2x", 1}, {" 3", 1}, {"99999", 1}};
    for (const auto& c : cases) {
        if (c.value == nullptr) {
            unsetenv("TAVIK_MESSAGE_CLOCK_RATE");
        } else {
            setenv("TAVIK_MESSAGE_CLOCK_RATE", c.value, 1);
        }
        EXPECT_EQ(TrackerLoop::ClockRateFromEnvironment(), c.rate) << (c.value != nullptr ? c.value : "unset");
    }
    unsetenv("TAVIK_MESSAGE_CLOCK_RATE");
}

}  // namespace trackerloop_test
