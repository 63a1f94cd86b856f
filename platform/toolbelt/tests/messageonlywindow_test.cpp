/*
 * Drives a message-only window through its life: creation, posting, pumping and destruction.
 * Posted messages wait in the queue of the thread that created the window until PumpThreadMessages
 * runs there, which hands them to the object's virtual procedure. The tests therefore post first,
 * pump next and look at the recorded messages last.
 */
#include <gtest/gtest.h>

#include "tavik/expectthrow.h"

#include <thread>
#include <vector>

#include "toolbelt/exceptions.h"
#include "toolbelt/messageonlywindow.h"
#include "toolbelt/throwexception.h"

namespace messageonlywindow_test {

// Sorts what the procedure receives: messages below WM_APP go to framing and on to the default
// procedure, the others to received.
class RecordingWindow : public MessageOnlyWindow {
public:
    LRESULT MessageOnlyWinProc(HWND window, UINT message, WPARAM, LPARAM lParam) override
    {
        // This holds for WM_NCCREATE and WM_NCDESTROY too, so the object must know its handle
        // before creation returns and keep it until destruction is through.
        EXPECT_EQ(window, GetMessageWindowHandle());
        if (message < WM_APP) {
            framing.push_back(message);
            return DefWindowProcW(window, message, 0, lParam);
        }
        // A negative lParam is the tests' way to make the procedure throw.
        if (lParam < 0) {
            ThrowTavikException<ExceptionApplicationFailure>("tests/messageonlywindow", __LINE__, "Proc");
        }
        // Puts message and parameter into one number: WM_APP + 1 with 7 gives 1 * 100 + 7 = 107.
        received.push_back(static_cast<int>(message - WM_APP) * 100 + static_cast<int>(lParam));
        return 1;
    }
    std::vector<int> received;
    std::vector<UINT> framing;
};

TEST(MessageOnlyWindow, MessagesPostedFromAnyThreadReachTheObjectOnItsOwnersThread)
{
    RecordingWindow window;
    EXPECT_EQ(window.GetMessageWindowHandle(), nullptr);
    ASSERT_TRUE(window.CreateMessageWindow("bidiMOW"));
    // One object has one window at a time; the first keeps its handle and name.
    EXPECT_FALSE(window.CreateMessageWindow("again"));
    const HWND handle = window.GetMessageWindowHandle();
    EXPECT_EQ(GetMessageWindowName(handle), u"bidiMOW");

    // Joining before the next post fixes the order, 42 ahead of 107.
    std::thread([handle] { PostMessageW(handle, WM_APP, 0, 42); }).join();
    PostMessageW(handle, WM_APP + 1, 0, 7);
    EXPECT_EQ(PumpThreadMessages(INFINITE), 2u);
    EXPECT_EQ(window.received, (std::vector<int>{42, 107}));

    window.DestroyMessageWindow();
    EXPECT_EQ(window.GetMessageWindowHandle(), nullptr);
    EXPECT_FALSE(PostMessageW(handle, WM_APP, 0, 1));
}

TEST(MessageOnlyWindow, AnExceptionInTheProcedureIsReportedAndGoesNoFurther)
{
    tavik::test::TraceCapture trace;
    RecordingWindow window;
    window.CreateMessageWindow("w");
    PostMessageW(window.GetMessageWindowHandle(), WM_APP, 0, -1);
    PostMessageW(window.GetMessageWindowHandle(), WM_APP, 0, 5);
    // The message whose procedure threw counts as handled, and the one behind it still arrives.
    EXPECT_EQ(PumpThreadMessages(INFINITE), 2u);
    EXPECT_EQ(window.received, (std::vector<int>{5}));
    bool reported = false;
    for (const std::string& line : trace.lines) {
        // rfind with position 0 matches only at the start of the line.
        reported = reported || line.rfind("*Exception* in MessageOnlyWindow::MessageOnlyWinProc", 0) == 0;
    }
    EXPECT_TRUE(reported);
}

TEST(MessageOnlyWindow, TheDestructorDestroysTheWindow)
{
    HWND handle = nullptr;
    {
        RecordingWindow window;
        window.CreateMessageWindow("w");
        handle = window.GetMessageWindowHandle();
        PostMessageW(handle, WM_APP, 0, 1);
    }
    EXPECT_FALSE(PostMessageW(handle, WM_APP, 0, 1));
    // The message posted before destruction went with its window, so nothing is left to pump.
    EXPECT_EQ(PumpThreadMessages(0), 0u);
}

TEST(MessageOnlyWindow, TheProcedureSeesTheWindowMadeAndDestroyedButNotAfterTheObjectWent)
{
    HWND handle = nullptr;
    {
        RecordingWindow window;
        window.CreateMessageWindow("WfMOW");
        EXPECT_EQ(window.framing, (std::vector<UINT>{WM_NCCREATE}));
        EXPECT_TRUE(window.IsMessageWindowActive());
        window.DestroyMessageWindow();
        EXPECT_EQ(window.framing, (std::vector<UINT>{WM_NCCREATE, WM_NCDESTROY}));
        EXPECT_FALSE(window.IsMessageWindowActive());
        // A window left to the destructor goes without its procedure.
        window.CreateMessageWindow("WfMOW");
        handle = window.GetMessageWindowHandle();
    }
    EXPECT_FALSE(PostMessageW(handle, WM_APP, 0, 1));
}

}  // namespace messageonlywindow_test
