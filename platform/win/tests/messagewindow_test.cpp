#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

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
    poster.join();
    EXPECT_TRUE(received.empty());  // nothing runs until the owner pumps

    EXPECT_EQ(PumpThreadMessages(INFINITE), 2u);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].thread, GetCurrentThreadId());
    EXPECT_EQ(received[0].message, WM_APP);
    EXPECT_EQ(received[0].lParam, 21042);
    EXPECT_EQ(received[1].message, WM_APP + 1u);
    EXPECT_EQ(received[1].wParam, 7u);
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
