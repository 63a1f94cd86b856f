/*
 * Messages posted from one thread are run by the handler on the thread that made the window, and
 * only while that thread pumps. The tests cover order, ownership, destruction, timers and the
 * descriptor that lets poll watch a thread's queue. PumpThreadMessages returns how many messages
 * it ran, which most checks rest on. Timer tests mostly replace the message clock, which is shared
 * state and has to be put back before the replacement's captured data goes away.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <cstdint>
#include <poll.h>

#include "win/messagewindow.h"

namespace messagewindow_test {

struct Received {
    DWORD thread;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

TEST(MessageWindow, PostedMessagesRunOnTheOwnersThreadInOrderWhenItPumps)
{
    std::vector<Received> received;
    HWND window = CreateMessageOnlyWindow(u"bidiMOW", [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
        received.push_back(Received{GetCurrentThreadId(), message, wParam, lParam});
        return LRESULT(1);
    });
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetMessageWindowName(window), u"bidiMOW");

    std::thread poster([window] {
        EXPECT_TRUE(PostMessageW(window, WM_APP, 0, 21042));
        EXPECT_TRUE(PostMessageW(window, WM_APP + 1, 7, -3));
    });
    // Joining before the pump puts both posts in the queue, so a single pump call must run the two
    // of them and return 2.
    poster.join();
    EXPECT_TRUE(received.empty());  // nothing runs until the owner pumps

    EXPECT_EQ(PumpThreadMessages(INFINITE), 2u);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].thread, GetCurrentThreadId());
    EXPECT_EQ(received[0].message, WM_APP);
    EXPECT_EQ(received[0].lParam, 21042);
    EXPECT_EQ(received[1].message, WM_APP + 1u);
    EXPECT_EQ(received[1].wParam, 7u);
    // A negative lParam has to come through the queue with its sign kept.
    EXPECT_EQ(received[1].lParam, -3);

    EXPECT_EQ(PumpThreadMessages(0), 0u);
    EXPECT_TRUE(DestroyWindow(window));
}

TEST(MessageWindow, ADestroyedWindowGetsNothingAndItsHandleIsNeverReused)
{
    int calls = 0;
    HWND window = CreateMessageOnlyWindow(u"gone", [&](HWND, UINT, WPARAM, LPARAM) {
        ++calls;
        return LRESULT(0);
    });
    // The post has to succeed first: it leaves a message waiting, so the later pump shows that
    // destruction removes queued messages as well as refusing new ones.
    EXPECT_TRUE(PostMessageW(window, WM_APP, 0, 0));
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_FALSE(PostMessageW(window, WM_APP, 0, 0));
    EXPECT_EQ(PumpThreadMessages(0), 0u);  // the queued message was dropped
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(GetMessageWindowName(window), u"");

    HWND next = CreateMessageOnlyWindow(u"next", [](HWND, UINT, WPARAM, LPARAM) { return LRESULT(0); });
    EXPECT_NE(next, window);
    DestroyWindow(next);
}

TEST(MessageWindow, EachThreadPumpsOnlyItsOwnWindows)
{
    int mine = 0;
    HWND window = CreateMessageOnlyWindow(u"mine", [&](HWND, UINT, WPARAM, LPARAM) {
        ++mine;
        return LRESULT(0);
    });
    PostMessageW(window, WM_APP, 0, 0);
    // The start value cannot be mistaken for the expected 0, so the result must have come from the
    // other thread's pump.
    std::size_t pumpedElsewhere = 99;
    std::thread other([&] { pumpedElsewhere = PumpThreadMessages(0); });
    other.join();
    EXPECT_EQ(pumpedElsewhere, 0u);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(PumpThreadMessages(0), 1u);
    EXPECT_EQ(mine, 1);
    DestroyWindow(window);
}

TEST(MessageWindow, APumpWithATimeOutReturnsWhenNothingCame)
{
    EXPECT_EQ(PumpThreadMessages(5), 0u);
    EXPECT_EQ(DefWindowProcW(nullptr, WM_APP, 0, 0), 0);
}

}  // namespace messagewindow_test

namespace messagewindow_timer_test {

// A message clock a test moves on by hand.
struct HandClock {
    // The clock function captures this, so the object must stay alive and in place while it is
    // installed; the destructor removes it for the tests that follow.
    HandClock()
    {
        SetMessageClock([this] { return now; });
    }
    ~HandClock() { SetMessageClock(nullptr); }
    std::uint64_t now = 1000;
};

TEST(MessageWindowTimers, ATimerPostsOneTimerMessagePerPeriodWhenTheOwnerPumps)
{
    HandClock clock;
    std::vector<WPARAM> ticks;
    HWND window = CreateMessageOnlyWindow(u"WfMOW", [&](HWND, UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_TIMER) {
            ticks.push_back(wParam);
        }
        return LRESULT(0);
    });
    EXPECT_EQ(SetTimer(window, 1, 500, nullptr), 1u);
    // A timer id of 0 is refused for a window, as is a handle that names no window; both give 0,
    // while success gives back the id.
    EXPECT_EQ(SetTimer(window, 0, 500, nullptr), 0u);
    EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x7FFFFFF0), 1, 500, nullptr), 0u);

    // The timer was set at 1000 with a period of 500, so it is due at 1500: at 1499 nothing is
    // posted, and one millisecond later there is one message.
    clock.now += 499;
    EXPECT_EQ(PumpThreadMessages(0), 0u);
    clock.now += 1;
    EXPECT_EQ(PumpThreadMessages(0), 1u);
    EXPECT_EQ(ticks, (std::vector<WPARAM>{1}));
    // Time that passed while nobody pumped gives one message, not three.
    clock.now += 1500;
    EXPECT_EQ(PumpThreadMessages(0), 1u);
    EXPECT_EQ(PumpThreadMessages(0), 0u);

    EXPECT_TRUE(KillTimer(window, 1));
    EXPECT_FALSE(KillTimer(window, 1));
    clock.now += 5000;
    EXPECT_EQ(PumpThreadMessages(0), 0u);

    // The same id can be set again after KillTimer, and this time the timer is left running when
    // its window is destroyed.
    SetTimer(window, 1, 500, nullptr);
    EXPECT_TRUE(DestroyWindow(window));  // its timer goes with it
    clock.now += 5000;
    EXPECT_EQ(PumpThreadMessages(0), 0u);
    // One tick came at 1500 and one for the long gap after it; the killed timer and the destroyed
    // window's timer added none.
    EXPECT_EQ(ticks.size(), 2u);
}

TEST(MessageWindowTimers, OnTheSteadyClockAPumpWaitsForTheTimer)
{
    int ticks = 0;
    HWND window = CreateMessageOnlyWindow(u"timed", [&](HWND, UINT message, WPARAM, LPARAM) {
        ticks += message == WM_TIMER ? 1 : 0;
        return LRESULT(0);
    });
    SetTimer(window, 7, 20, nullptr);
    std::size_t dispatched = 0;
    // Up to 50 pumps of 100 ms give a slow machine about five seconds. The loop stops at the first
    // dispatch, so a repeating timer still leaves ticks at exactly 1.
    for (int i = 0; i < 50 && dispatched == 0; ++i) {
        dispatched = PumpThreadMessages(100);
    }
    EXPECT_EQ(ticks, 1);
    DestroyWindow(window);
}

}  // namespace messagewindow_timer_test

namespace messagewindow_test {

TEST(MessageWindow, TheThreadsDescriptorIsReadableWhilePostsWaitAndItsNextTimerIsKnown)
{
    HWND window = CreateMessageOnlyWindow(u"loop", [](HWND, UINT, WPARAM, LPARAM) { return LRESULT(0); });
    const int descriptor = GetThreadMessageDescriptor();
    ASSERT_GE(descriptor, 0);
    // Asking again gives the same descriptor, so a caller may keep it in its poll set.
    EXPECT_EQ(GetThreadMessageDescriptor(), descriptor);
    pollfd waiting{descriptor, POLLIN, 0};
    EXPECT_EQ(poll(&waiting, 1, 0), 0);
    std::thread poster([window] { PostMessageW(window, WM_APP, 1, 2); });
    // This poll may wait up to ten seconds for the poster, while the polls with a time-out of 0
    // only look at the present state. The pump must empty the queue for the descriptor to stop
    // being readable.
    EXPECT_EQ(poll(&waiting, 1, 10000), 1);
    poster.join();
    EXPECT_EQ(PumpThreadMessages(0), 1u);
    EXPECT_EQ(poll(&waiting, 1, 0), 0);

    // UINT64_MAX means that no timer is set.
    EXPECT_EQ(GetMillisecondsToNextTimer(), UINT64_MAX);
    std::uint64_t now = 1000;
    SetMessageClock([&now] { return now; });
    SetTimer(window, 7, 5000, nullptr);
    now += 1200;
    // 1200 of the 5000 ms have passed, which leaves 3800.
    EXPECT_EQ(GetMillisecondsToNextTimer(), 3800u);
    // The clock reads the local variable now by reference, so it must be removed before this
    // function returns.
    SetMessageClock(nullptr);
    DestroyWindow(window);
}

}  // namespace messagewindow_test
