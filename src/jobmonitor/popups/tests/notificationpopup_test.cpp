// The pop-up as a model: its fade on timer 2 (3 s opaque, then alpha down
// by 4 a tick until below 5), the mouse that stops the fade and the 3 s
// that start anew when it leaves, dragging, its controls and option menu,
// where it stands, its tool tips; which outcome raises one for which user
// values; the about box; the texts a notification server gets.
#include <gtest/gtest.h>

#include <chrono>

#include "jobmonitor/popups/notificationpopup.h"
#include "jobmonitor/popups/showaboutbox.h"
#include "jobmonitor/popups/trackeruservalues.h"
#include "jobmonitor/shell/trackerloop.h"
#include "jobmonitor/tracker/trackerdlg.h"
#include "jobmonitor/trackermessages.h"
#include "toolbelt/textresourceloader.h"
#include "win/desktopnotifications.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"

namespace notificationpopup_test {

// Builds the least that Open accepts: pending set and a kind from the caller. Left and top stay
// -5000, so the pop-up stands in the work area's corner unless a test sets them.
NotificationInfo Pending(int kind)
{
    NotificationInfo info;
    info.message = CXString("Your document has printed.");
    info.documentName = CXString("Report.pdf");
    info.printerString = CXString("Office");
    info.pending = true;
    info.kind = kind;
    return info;
}

// Feeds the timer message straight to WindowProc, so a test counts the fade in ticks and does not
// wait for real time; one tick stands for 62 ms.
void Tick(NotificationPopup& popup)
{
    popup.WindowProc(popup.GetWindow(), WM_TIMER, NotificationPopup::kFadeTimer, 0);
}

// Ticks until the pop-up closes; how many it took (at most the bound).
int TicksUntilClosed(NotificationPopup& popup, int bound = 1000)
{
    // The bound ends the loop for a pop-up that would not close, as with the mouse inside, where
    // OnFadeTick keeps alpha at 255; the result is then the bound itself.
    int ticks = 0;
    while (popup.IsShowing() && ticks < bound) {
        Tick(popup);
        ++ticks;
    }
    return ticks;
}

// Walks the fade tick by tick. 49 * 62 = 3038 ms is the first sum above 3000, so tick 49 is the
// first with an effect; one tick later alpha is 251, and 62 more ticks bring it to 3.
TEST(NotificationPopup, ItStaysOpaqueForThreeSecondsThenFadesByFourATick)
{
    NotificationPopup popup(nullptr, nullptr);
    popup.Info() = Pending(1);
    ASSERT_TRUE(popup.Open(PopupWorkArea()));
    for (int tick = 1; tick <= 48; ++tick) {
        Tick(popup);
    }
    // 48 ticks are 2976 ms: still opaque and not layered.
    EXPECT_FALSE(popup.IsLayered());
    EXPECT_EQ(popup.GetAlpha(), 255);
    Tick(popup);
    EXPECT_TRUE(popup.IsLayered());
    EXPECT_EQ(popup.GetAlpha(), 255);
    Tick(popup);
    EXPECT_EQ(popup.GetAlpha(), 251);
    // 7.0 s in all: tick 113 closes it (alpha 3 is below 5).
    EXPECT_EQ(50 + TicksUntilClosed(popup), 113);
    EXPECT_FALSE(popup.IsShowing());
    EXPECT_EQ(popup.GetToolTips(), nullptr) << "its tools went with its window";
}

TEST(NotificationPopup, TheMouseMakesItOpaqueAndLeavingStartsTheThreeSecondsAnew)
{
    NotificationPopup popup(nullptr, nullptr);
    popup.Info() = Pending(3);
    ASSERT_TRUE(popup.Open(PopupWorkArea()));
    for (int tick = 0; tick < 60; ++tick) {
        Tick(popup);
    }
    // Ticks 50 to 60 took 4 each, so alpha is 211 here.
    ASSERT_LT(popup.GetAlpha(), 255);
    // The observer is set after the ticks, so that the count holds just the signal of the mouse
    // move and not those of the fade steps.
    int signals = 0;
    popup.SetSignalObserver([&signals] { ++signals; });
    popup.OnMouseMove(100, 50, 0);
    EXPECT_EQ(signals, 1);
    EXPECT_FALSE(popup.IsFading());
    EXPECT_FALSE(popup.IsLayered());
    EXPECT_EQ(popup.GetAlpha(), 255);
    EXPECT_EQ(popup.GetElapsed(), 0);
    EXPECT_TRUE(popup.IsMouseInside());
    // Onto a control, still inside the window shrunk by 2 pixels: no fade.
    popup.OnMouseLeave(10, 10);
    EXPECT_FALSE(popup.IsFading());
    popup.OnMouseMove(10, 10, NotificationPopup::kLinkLine);
    EXPECT_TRUE(popup.IsHandCursorShown());
    // Out of the window: the fade starts again, 3 s opaque first.
    popup.OnMouseLeave(1, 50);
    // An x of 1 is within the 2 pixel margin, which counts as outside, so this leave restarts the
    // timer.
    EXPECT_TRUE(popup.IsFading());
    EXPECT_FALSE(popup.IsMouseInside());
    // The count is again 113, as for a newly opened pop-up, because the mouse move put m_elapsed
    // back to 0 and alpha back to 255.
    EXPECT_EQ(TicksUntilClosed(popup), 113);
}

// The pointer as other programs move it, through the pop-up's window
// messages: WM_MOUSEMOVE stops its fade, WM_MOUSELEAVE starts it anew.
TEST(NotificationPopup, ItsWindowTakesThePointerComingAndGoing)
{
    NotificationPopup popup(nullptr, nullptr);
    popup.Info() = Pending(1);
    ASSERT_TRUE(popup.Open(PopupWorkArea()));
    for (int tick = 0; tick < 60; ++tick) {
        Tick(popup);
    }
    // lParam packs the position, x 20 in the low word and y 30 in the high one. WindowProc passes
    // control 0, so this is a move over the bare surface.
    popup.WindowProc(popup.GetWindow(), 0x0200, 0, 20 + 30 * 65536);
    EXPECT_TRUE(popup.IsMouseInside());
    EXPECT_FALSE(popup.IsFading());
    EXPECT_EQ(popup.GetAlpha(), 255);
    EXPECT_EQ(popup.GetElapsed(), 0);
    // Its timer is off: nothing closes it while the pointer stays.
    EXPECT_TRUE(popup.IsShowing());
    // The message brings no position here; WindowProc passes -1, -1 on, which lies outside the
    // pop-up and so restarts the fade.
    popup.WindowProc(popup.GetWindow(), 0x02A3, 0, 0);
    EXPECT_FALSE(popup.IsMouseInside());
    EXPECT_TRUE(popup.IsFading());
    EXPECT_EQ(TicksUntilClosed(popup), 113);
}

TEST(NotificationPopup, ItIsDraggedAndItsControlsActOnlyWhenPressedAndReleasedOverThem)
{
    NotificationPopup popup(nullptr, nullptr);
    popup.Info() = Pending(2);
    popup.Info().left = 50;
    popup.Info().top = 100;
    ASSERT_TRUE(popup.Open(PopupWorkArea()));
    // Control 0 is the bare surface, the case that starts a drag. The grab is at 10, 10 and the
    // move goes to 30, 25, so 50, 100 becomes 70, 115.
    popup.OnLeftButtonDown(10, 10, 0);
    EXPECT_TRUE(popup.IsDragging());
    popup.OnMouseMove(30, 25, 0);
    popup.OnLeftButtonUp(0);
    EXPECT_FALSE(popup.IsDragging());
    EXPECT_EQ(popup.GetLeft(), 70);
    EXPECT_EQ(popup.GetTop(), 115);
    // Pressed on the close button, released elsewhere: nothing.
    popup.OnLeftButtonDown(0, 0, NotificationPopup::kCloseButton);
    // The release over the link line does not act for the link either, because no press was seen
    // there. It also clears the close press, so the next pair starts fresh.
    popup.OnLeftButtonUp(NotificationPopup::kLinkLine);
    EXPECT_TRUE(popup.IsShowing());
    popup.OnLeftButtonDown(0, 0, NotificationPopup::kCloseButton);
    popup.OnLeftButtonUp(NotificationPopup::kCloseButton);
    EXPECT_FALSE(popup.IsShowing());
    // Where it stood is stored: left in the low 16 bits.
    EXPECT_EQ(TrackerUserValues::GetLong(TrackerUserValues::kPopupPosition), 70 + 115 * 65536);
}

// Turns each flag twice, once by WM_COMMAND and once by a direct OnCommand, so both ways are tried
// and the value ends as it began. The test needs the three flags on at the start.
TEST(NotificationPopup, TheOptionMenuTurnsTheUserValues)
{
    NotificationPopup popup(nullptr, nullptr);
    popup.Info() = Pending(1);
    ASSERT_TRUE(popup.Open(PopupWorkArea()));
    const struct {
        UINT command;
        const char* value;
    } cases[] = {{NotificationPopup::kNotifyOnCompletedCommand, TrackerUserValues::kNotifyOnCompletedJobs},
                 {NotificationPopup::kNotifyOnOtherCommand, TrackerUserValues::kNotifyOnOtherJobs},
                 {NotificationPopup::kPlaySoundCommand, TrackerUserValues::kPlaySound}};
    for (const auto& c : cases) {
        EXPECT_TRUE(TrackerUserValues::GetFlag(c.value)) << c.value;
        popup.WindowProc(popup.GetWindow(), WM_COMMAND, c.command, 0);
        EXPECT_FALSE(TrackerUserValues::GetFlag(c.value)) << c.value;
        popup.OnCommand(c.command);
        EXPECT_TRUE(TrackerUserValues::GetFlag(c.value)) << c.value;
    }
    EXPECT_TRUE(popup.IsShowing()) << "a menu choice leaves the pop-up up";
    EXPECT_FALSE(TrackerUserValues::GetFlag(TrackerUserValues::kOnlyMyJobs));
}

TEST(NotificationPopup, ItStandsAtTheWorkAreasCornerOrWhereItWasStored)
{
    // The work area is made lower than the screen, 990 against 1024, so that a corner taken from
    // the work area and a centre taken from the screen give different numbers.
    PopupWorkArea area;
    area.right = 1280;
    area.bottom = 990;  // a task bar below
    // These come to 460 and 455. The rows show that each axis is judged alone (5000, 100 keeps its
    // top) and that 1280 and 1024, one past the last pixel, are off the screen.
    const int centreLeft = (1280 - NotificationPopup::kWidth) / 2;
    const int centreTop = (1024 - NotificationPopup::kHeight) / 2;
    const struct {
        int storedLeft, storedTop, left, top;
    } cases[] = {
        {NotificationPopup::kNoPosition, NotificationPopup::kNoPosition, 1280 - NotificationPopup::kWidth,
         990 - NotificationPopup::kHeight},
        {50, 100, 50, 100},
        {5000, 100, centreLeft, 100},
        {50, 5000, 50, centreTop},
        {-20, 100, centreLeft, 100},
        {1280, 1024, centreLeft, centreTop},
    };
    for (const auto& c : cases) {
        int left = 0;
        int top = 0;
        NotificationPopup::Place(c.storedLeft, c.storedTop, area, left, top);
        EXPECT_EQ(left, c.left) << c.storedLeft << "," << c.storedTop;
        EXPECT_EQ(top, c.top) << c.storedLeft << "," << c.storedTop;
    }
}

TEST(NotificationPopup, ItsToolTipsAreItsTwoButtonsWhileItIsUp)
{
    NotificationPopup popup(nullptr, nullptr);
    popup.Info() = Pending(4);
    // Two refusals first: a valid kind that is not pending, then a pending one with kind 5.
    // Neither creates a window, so the third Open starts from nothing.
    popup.Info().pending = false;
    EXPECT_FALSE(popup.Open(PopupWorkArea())) << "not pending";
    popup.Info().pending = true;
    popup.Info().kind = 5;
    EXPECT_FALSE(popup.Open(PopupWorkArea())) << "a kind outside 1 to 4";
    popup.Info() = Pending(4);
    ASSERT_TRUE(popup.Open(PopupWorkArea()));
    ASSERT_NE(popup.GetToolTips(), nullptr);
    const std::vector<ToolTips::Tool> tools = popup.GetToolTips()->GetTools();
    ASSERT_EQ(tools.size(), 2u);
    EXPECT_EQ(tools[0].control, 5103);
    EXPECT_EQ(tools[0].text, TextResourceLoader::LoadStringW(3694));
    EXPECT_EQ(tools[1].control, 5104);
    EXPECT_EQ(tools[1].text, TextResourceLoader::LoadStringW(2995));
    // Kind 4 without a line B shows text 1301.
    EXPECT_EQ(popup.GetShownLineB(), TextResourceLoader::LoadStringW(1301));
    popup.WindowProc(popup.GetWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(popup.GetToolTips(), nullptr);
}

// Here the timer messages come through the loop and not from Tick, so this tries the timer set by
// StartFade and the posted closing message together.
TEST(NotificationPopup, ALonePopUpClosesByItselfOnTheMessageClockAndTellsTheTracker)
{
    TrackerLoop::InstallMessageClock(1000);
    TrackerLoop loop(1000);
    int closed = 0;
    // This window stands in for the tracker dialog. Its handler is what ends loop.Run(), so a
    // closing message that is never posted would keep the test from returning.
    HWND tracker = CreateMessageOnlyWindow(u"tracker", [&](HWND, UINT message, WPARAM, LPARAM) {
        if (message == TRACKER_MSG_POPUP_CLOSED) {
            ++closed;
            loop.Quit();
        }
        return LRESULT(0);
    });
    NotificationPopup popup(tracker, nullptr);
    popup.Info() = Pending(1);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(popup.Open(PopupWorkArea()));
    loop.Run();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup.IsShowing());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    DestroyWindow(tracker);
    TrackerLoop::InstallMessageClock(1);
}

TEST(ControlFont, EachSwitchKeepsTurnsOnOrTurnsOffItsAttribute)
{
    // The start font has both attributes on, so that kept and turned off give different results.
    // In ControlFont's braces the last two values are underline, then italic, as the second and
    // third rows show.
    const ControlFont italicUnderlined{-10, 400, true, true};
    const struct {
        int underline, italic, bold, dpi;
        ControlFont font;
    } cases[] = {
        {kFontAttributeKept, kFontAttributeKept, kFontAttributeKept, 96, {-10, 400, true, true}},
        {kFontAttributeOff, kFontAttributeKept, kFontAttributeOn, 96, {-10, 700, false, true}},
        {kFontAttributeKept, kFontAttributeOff, kFontAttributeOff, 120, {-13, 400, true, false}},
        {kFontAttributeOn, kFontAttributeOn, kFontAttributeKept, 144, {-16, 400, true, true}},
    };
    // The expected heights fit 8 points at the given dpi, cut to whole pixels: 8 * 96 / 72 gives
    // 10, 120 gives 13, 144 gives 16. Scaling the start height of 10 by 144 / 96 would give 15
    // instead.
    for (const auto& c : cases) {
        EXPECT_EQ(SetControlFont(italicUnderlined, c.underline, c.italic, c.bold, c.dpi), c.font)
            << c.underline << c.italic << c.bold << " " << c.dpi;
    }
    // A bold control stays bold when its switch keeps it.
    EXPECT_TRUE(SetControlFont(ControlFont{-10, 700, false, false}, 2, 2, 2).IsBold());
}

TEST(NotificationPopup, TheMessageIsBoldAndTheLinkLineUnderlined)
{
    NotificationPopup popup(nullptr, nullptr);
    // Kind 2 is chosen because GetControlFont hands out the link font from kind 2 on; kind 1 would
    // get the plain dialog font for the same control.
    popup.Info() = Pending(2);
    ASSERT_TRUE(popup.Open(PopupWorkArea()));
    EXPECT_TRUE(popup.GetControlFont(NotificationPopup::kMessageLine).IsBold());
    EXPECT_FALSE(popup.GetControlFont(NotificationPopup::kMessageLine).underline);
    EXPECT_TRUE(popup.GetControlFont(NotificationPopup::kLinkLine).underline);
    EXPECT_FALSE(popup.GetControlFont(NotificationPopup::kLinkLine).IsBold());
    EXPECT_EQ(popup.GetControlFont(NotificationPopup::kLinkLine).height, -10);
    EXPECT_FALSE(popup.GetControlFont(5096).IsBold());
}

TEST(TrackerDlg, OutcomesRaiseAPopUpByTheUserValuesAndTheJobNotifications)
{
    // The rows fit these rules. Completed needs job notifications and the completed flag; errors
    // and an abort need job notifications and the other flag; restrictions need job notifications
    // and either flag. Canceled and not sent go by the other flag alone: they raise kind 3 even
    // with job notifications off.
    enum Operation { kCompleted, kWithErrors, kWithRestrictions, kCanceled, kAborted, kNotSent };
    const struct {
        Operation operation;
        bool jobNotifications, completed, other;
        int kind;  // 0: none
    } cases[] = {
        {kCompleted, true, true, true, 1},
        {kCompleted, false, true, true, 0},
        {kCompleted, true, false, true, 0},
        {kWithErrors, true, true, true, 2},
        {kWithErrors, true, true, false, 0},
        {kWithErrors, false, true, true, 0},
        {kWithRestrictions, true, true, false, 2},
        {kWithRestrictions, true, false, true, 2},
        {kWithRestrictions, true, false, false, 0},
        {kWithRestrictions, false, true, true, 0},
        {kCanceled, false, true, true, 3},
        {kCanceled, true, true, false, 0},
        {kAborted, true, false, true, 2},
        {kAborted, true, true, false, 0},
        {kAborted, false, true, true, 0},
        {kNotSent, false, true, true, 3},
        {kNotSent, true, true, false, 0},
    };
    for (const auto& c : cases) {
        TrackerUserValues::SetFlag(TrackerUserValues::kNotifyOnCompletedJobs, c.completed);
        TrackerUserValues::SetFlag(TrackerUserValues::kNotifyOnOtherJobs, c.other);
        TrackerDlg tracker(nullptr);
        tracker.SetJobNotificationsOn(c.jobNotifications);
        const CXString document("Report.pdf");
        switch (c.operation) {
        case kCompleted:
            tracker.NotifyJobCompleted(document);
            break;
        case kWithErrors:
            tracker.NotifyJobCompletedWithErrors(document, CXString("errors"));
            break;
        case kWithRestrictions:
            tracker.NotifyJobCompletedWithRestrictions(document, CXString("restricted"));
            break;
        case kCanceled:
            tracker.NotifyJobCanceled(document);
            break;
        case kAborted:
            tracker.NotifyJobAbortedByRestrictions(document, CXString("restricted"));
            break;
        case kNotSent:
            tracker.NotifyJobNotSent(document);
            break;
        }
        // The kind is read only while a pop-up is up, since Close leaves Info as it was.
        const int shown = tracker.IsPopupOpen() ? tracker.GetPopup().Info().kind : 0;
        EXPECT_EQ(shown, c.kind) << c.operation << " " << c.jobNotifications << c.completed << c.other;
    }
}

TEST(TrackerDlg, APopUpTakesTheStoredPositionAndTheSoundValue)
{
    // Packed as Close packs it: left 50 in the low word, top 100 in the high word. Both are
    // expected to come through unchanged, as a position on the screen does in Place.
    TrackerUserValues::SetLong(TrackerUserValues::kPopupPosition, 50 + 100 * 65536);
    TrackerUserValues::SetFlag(TrackerUserValues::kPlaySound, false);
    TrackerDlg tracker(nullptr);
    tracker.SetPrinterString(CXString("Office-10.0.0.5"));
    tracker.NotifyJobCanceled(CXString("Report.pdf"));
    ASSERT_TRUE(tracker.IsPopupOpen());
    const NotificationPopup& popup = tracker.GetPopup();
    EXPECT_EQ(popup.GetLeft(), 50);
    EXPECT_EQ(popup.GetTop(), 100);
    EXPECT_FALSE(popup.Info().playSound);
    EXPECT_EQ(popup.Info().printerString, CXString("Office-10.0.0.5"));
    EXPECT_EQ(popup.Info().message, TextResourceLoader::LoadStringW(1468));
    // A canceled job is kind 3, for which GetShownLineB returns line B as it is. Text 1301
    // therefore comes from the tracker here and not from the fallback for kind 4.
    EXPECT_EQ(popup.GetShownLineB(), TextResourceLoader::LoadStringW(1301));
    // A second pop-up takes the place of the first.
    tracker.ShowNotification(CXString("Held"), CXString("Other.pdf"), CXString("A"), CXString(), 4);
    EXPECT_EQ(tracker.GetPopup().Info().documentName, CXString("Other.pdf"));
    EXPECT_EQ(tracker.GetPopup().Info().lineA, CXString("A"));
}

TEST(ShowAboutBox, TheCompanyGivesTheBrandAndNoneShowsNoBox)
{
    const struct {
        const char* company;
        bool information;
        int brand;  // -1: no box
    } cases[] = {
        {"tkdv-printer-company-name-tavik", false, 0},
        {"tkdv-printer-company-name-marl", true, 0},
        {"tkdv-printer-company-name-velmar", false, 0},
        {"tkdv-printer-company-name-norvella", false, 1},
        {"tkdv-printer-company-name-other", false, -1},
        {"", false, -1},
    };
    for (const auto& c : cases) {
        const std::optional<_AboutBoxParameters> shown =
            ShowAboutBox(CXString("Office - Tavik Print Watch"), CXString(c.company), c.information, nullptr);
        // A mismatch ends the test here, before shown is read through; a row that rightly has no
        // box leaves by the continue.
        ASSERT_EQ(shown.has_value(), c.brand >= 0) << c.company;
        if (!shown) {
            continue;
        }
        EXPECT_EQ(shown->brand, c.brand) << c.company;
        // The number is looked for inside the line, since the text around the placeholder comes
        // from the resources.
        EXPECT_NE(shown->version.ToUtf8().find("5.645.7.0N 2018.11.30"), std::string::npos);
        ASSERT_EQ(shown->lines.size(), 2u);
        EXPECT_NE(shown->lines[0].ToUtf8().find("2000"), std::string::npos);
        EXPECT_EQ(shown->lines[1], TextResourceLoader::LoadStringW(c.information ? 1291 : 4617)) << c.company;
    }
}

TEST(DesktopNotifications, DeviceTextsArePlainTextForTheServer)
{
    // With markup the special characters become entities, without it they stay. In the third row
    // the control characters go: of an escape sequence just the ESC itself is removed, so "[31m"
    // remains as plain text. Line breaks inside a text go too, which leaves the breaks
    // ShowOnDesktop adds to divide the body.
    const struct {
        const char16_t* text;
        bool markup;
        const char16_t* plain;
    } cases[] = {
        {u"Tray 2 <empty> & open", true, u"Tray 2 &lt;empty&gt; &amp; open"},
        {u"Tray 2 <empty> & open", false, u"Tray 2 <empty> & open"},
        {u"line\none\ttab\x1b[31m\x7f\x85", false, u"lineonetab[31m"},
        {u"Caf\u00e9", true, u"Caf\u00e9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopNotificationText(c.text, c.markup), std::u16string(c.plain));
    }
}

}  // namespace notificationpopup_test

namespace notificationpopup_test {

// What the tracker asks of the main window after a message: the exit
// request, or nothing.
class TrackerClosing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Counts the exit requests and ignores other messages. The window is made before the
        // tracker, which is given its handle.
        mainWindow = CreateMessageOnlyWindow(u"main", [this](HWND, UINT message, WPARAM, LPARAM) {
            if (message == APP_MSG_EXIT) {
                ++exits;
            }
            return LRESULT(0);
        });
        tracker = std::make_unique<TrackerDlg>(mainWindow);
        tracker->SetJobNotificationsOn(true);
    }
    void TearDown() override
    {
        // The tracker goes first, then messages still queued are delivered, and the window goes
        // last, so a late message reaches a handler whose fixture is still there.
        tracker.reset();
        PumpThreadMessages(0);
        DestroyWindow(mainWindow);
    }
    int Exits()
    {
        // The requests wait in the queue until they are pumped. Zeroing the count first makes the
        // result the requests made since the last call, not a running total.
        exits = 0;
        PumpThreadMessages(0);
        return exits;
    }
    LRESULT Send(UINT message, WPARAM wParam = 0) { return tracker->DialogProc(nullptr, message, wParam, 0); }

    HWND mainWindow = nullptr;
    std::unique_ptr<TrackerDlg> tracker;
    int exits = 0;
};

TEST_F(TrackerClosing, APolledJobListWithNothingWatchedEndsAHiddenTrackerUnlessAPopUpIsUp)
{
    // The pop-up alone holds the tracker back here: no job is watched, so with it gone both the
    // closing message and the next poll ask for the exit.
    tracker->NotifyJobCanceled(CXString("Report.pdf"));
    ASSERT_TRUE(tracker->IsPopupOpen());
    // Timer 33284 is a change of the job list.
    Send(WM_TIMER, kJobPollTimer);
    EXPECT_EQ(Exits(), 0) << "the pop-up is up";
    Send(WM_CLOSE);
    EXPECT_EQ(Exits(), 0) << "closing while a pop-up is up only hides";
    EXPECT_FALSE(tracker->IsShown());
    tracker->GetPopup().Close();
    // The pop-up's closing reaches a hidden tracker with nothing to watch.
    Send(TRACKER_MSG_POPUP_CLOSED);
    EXPECT_EQ(Exits(), 1);
    // The request is not a one-time one: a later poll with nothing to wait for makes it again.
    Send(WM_TIMER, kJobPollTimer);
    EXPECT_EQ(Exits(), 1);
}

TEST_F(TrackerClosing, ClosingOnlyHidesWhileAJobStartedForItIsWatched)
{
    tracker->AddWatchedJob(CXString("Report.pdf"), CXString("\"J-1\""), CXString());
    ASSERT_EQ(tracker->GetWatchedJobs().size(), 1u);
    EXPECT_EQ(tracker->GetWatchedJobs().front().clientJobId, CXString("J-1")) << "quotes removed";
    EXPECT_EQ(tracker->GetRefreshIntervals(), (std::pair<std::int32_t, std::int32_t>{5000, 5000}));
    Send(WM_CLOSE);
    EXPECT_EQ(Exits(), 0);
    Send(WM_TIMER, kJobPollTimer);
    EXPECT_EQ(Exits(), 0) << "a job is watched";
    // Opened by the user, the same close ends the program.
    tracker->SetOpenedByUser(true);
    Send(WM_COMMAND, kTrackerPrinterCloseCommand);
    EXPECT_EQ(Exits(), 1);
}

}  // namespace notificationpopup_test

namespace notificationpopup_test {

// Makes an entry of the device's job list. By the names of the rows below, state 3 is pending, 4
// held, 5 printing, 6 stopped and 9 ended. The document name is fixed, so jobs differ by their id.
DeviceJobItem ActiveJob(const char* id, int state, std::vector<const char*> reasons = {})
{
    DeviceJobItem job;
    job.clientJobId = CXString(id);
    job.name = CXString("Report.pdf");
    job.state = state;
    for (const char* reason : reasons) {
        job.reasons.emplace_back(reason);
    }
    return job;
}

// The detailed text is a fixed word that no row expects, so a pop-up that took it in place of the
// brief one would fail.
DeviceAlertItem Alert(const char* severity, const char* area, const char* brief)
{
    return DeviceAlertItem{CXString(severity), CXString(area), CXString(brief), CXString("detailed")};
}

// The first row lists j-1 while J-1 is watched, so ids have to match without regard to case. Held
// and stopped jobs need job notifications and the other flag. Alerts need just the other flag,
// must be critical and not of the scanner, and count for a job that is pending or printing but not
// for one that has ended.
TEST(TrackerDlg, HeldStoppedAndAlertPopUpsOfAWatchedJob)
{
    const struct {
        const char* name;
        bool jobNotifications, other;
        std::vector<DeviceJobItem> jobs;
        std::vector<DeviceAlertItem> alerts;
        const char* message;  // null: no pop-up
    } cases[] = {
        {"held on create", true, true, {ActiveJob("j-1", 4, {"job-held-on-create"})}, {}, "4747"},
        {"stopped", true, true, {ActiveJob("J-1", 6)}, {}, "3897"},
        {"held for a password", true, true, {ActiveJob("J-1", 4, {"job-password-wait"})}, {}, ""},
        {"held, job notifications off", false, true, {ActiveJob("J-1", 4)}, {}, nullptr},
        {"held, other jobs off", true, false, {ActiveJob("J-1", 4)}, {}, nullptr},
        {"another job held", true, true, {ActiveJob("J-2", 4)}, {}, nullptr},
        {"a critical alert while printing", true, true, {ActiveJob("J-1", 5)}, {Alert("critical", "marker", "Toner out")}, "Toner out"},
        {"a critical alert while pending, job notifications off", false, true, {ActiveJob("J-1", 3)},
         {Alert("critical", "marker", "Toner out")}, "Toner out"},
        {"a critical scanner alert", true, true, {ActiveJob("J-1", 5)}, {Alert("critical", "scan", "Scanner jam")}, nullptr},
        {"a warning", true, true, {ActiveJob("J-1", 5)}, {Alert("warning", "marker", "Toner low")}, nullptr},
        {"an alert, other jobs off", true, false, {ActiveJob("J-1", 5)}, {Alert("critical", "marker", "Toner out")}, nullptr},
        {"an alert after the job ended", true, true, {ActiveJob("J-1", 9)}, {Alert("critical", "marker", "Toner out")}, nullptr},
    };
    for (const auto& c : cases) {
        TrackerUserValues::SetFlag(TrackerUserValues::kNotifyOnOtherJobs, c.other);
        TrackerDlg tracker(nullptr);
        tracker.SetJobNotificationsOn(c.jobNotifications);
        tracker.AddWatchedJob(CXString("Report.pdf"), CXString("J-1"), CXString());
        tracker.CheckActiveJobAlerts(c.jobs, c.alerts);
        ASSERT_EQ(tracker.IsPopupOpen(), c.message != nullptr) << c.name;
        EXPECT_EQ(tracker.GetWatchedJobs().front().notified, c.message != nullptr) << c.name;
        if (c.message == nullptr) {
            continue;
        }
        const NotificationInfo& info = tracker.GetPopup().Info();
        EXPECT_EQ(info.kind, 4) << c.name;
        const std::string message = c.message;
        // The two numbers are text ids and are loaded from the resources; any other message is
        // compared as it stands.
        const CXString expected = message == "4747" || message == "3897"
                                      ? TextResourceLoader::LoadStringW(static_cast<std::uint32_t>(std::stoi(message)))
                                      : CXString::FromUtf8(message);
        EXPECT_EQ(info.message, expected) << c.name;
        EXPECT_EQ(info.documentName, CXString("Report.pdf")) << c.name;
        // Held and stopped jobs tell the user the printer needs attention.
        EXPECT_EQ(info.lineA, c.alerts.empty() ? TextResourceLoader::LoadStringW(747) : CXString()) << c.name;
        // Raised once: the next change of the lists raises nothing more.
        tracker.GetPopup().Close();
        // The same lists come again with the pop-up closed. The job carries its notified mark by
        // now, so no second one may be raised.
        tracker.CheckActiveJobAlerts(c.jobs, c.alerts);
        EXPECT_FALSE(tracker.IsPopupOpen()) << c.name;
    }
    TrackerUserValues::SetFlag(TrackerUserValues::kNotifyOnOtherJobs, true);
}

TEST(TrackerDlg, AfterADeletionTheNextPopUpWaitsForTheCurrentOnesEvent)
{
    TrackerDlg tracker(nullptr);
    tracker.AddWatchedJob(CXString("First.pdf"), CXString("J-1"), CXString());
    tracker.NotifyJobCanceled(CXString("First.pdf"));
    ASSERT_TRUE(tracker.IsPopupOpen());
    // With its job marked deleted, the open pop-up is not replaced at once: the next one is held
    // until the first signals.
    tracker.MarkFirstWatchedJobDeleted();
    tracker.NotifyJobCanceled(CXString("Second.pdf"));
    // The loop goes on: the first pop-up is still up, the second waits.
    EXPECT_EQ(tracker.GetPopup().Info().documentName, CXString("First.pdf"));
    NotificationPopup& popup = tracker.GetPopup();
    for (int tick = 0; tick < 48; ++tick) {
        popup.WindowProc(popup.GetWindow(), WM_TIMER, NotificationPopup::kFadeTimer, 0);
    }
    EXPECT_EQ(tracker.GetPopup().Info().documentName, CXString("First.pdf")) << "no fade step signalled yet";
    // Tick 49 signals, and the second pop-up opens while OnFadeTick of the first is still running.
    popup.WindowProc(popup.GetWindow(), WM_TIMER, NotificationPopup::kFadeTimer, 0);
    EXPECT_EQ(tracker.GetPopup().Info().documentName, CXString("Second.pdf"));
    EXPECT_TRUE(tracker.IsPopupOpen());
    // The new one starts its own 3 s, opaque.
    EXPECT_EQ(tracker.GetPopup().GetAlpha(), 255);
    // OnFadeTick sees the changed m_generation and returns. If it went on, it would turn layering
    // on for the new pop-up in the same tick, which this line would catch.
    EXPECT_FALSE(tracker.GetPopup().IsLayered());
    EXPECT_EQ(tracker.GetPopup().GetElapsed(), 0);
}

}  // namespace notificationpopup_test
