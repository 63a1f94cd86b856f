/*
 * Runs a single pop-up as a small state machine behind a message-only window and mirrors it as a
 * desktop notification. Open takes the pending NotificationInfo, creates the window and starts the
 * fade timer; from then on WindowProc hands timer ticks, pointer messages, commands and the
 * server's reports to the handlers, until Close ends it. A non-null m_hWindow is what counts as
 * showing. The observer called by Signal can open the next pop-up in the middle of a handler, and
 * m_generation tells the handler that this has happened.
 */
#include "jobmonitor/popups/notificationpopup.h"

#include "jobmonitor/popups/trackeruservalues.h"
#include "jobmonitor/trackermessages.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "win/desktopnotifications.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"

namespace {

constexpr std::uint32_t kEmptyLineBText = 1301;
constexpr std::uint32_t kMenuButtonTip = 3694;
constexpr std::uint32_t kCloseButtonTip = 2995;
constexpr UINT kMouseMoveMessage = 0x0200;
constexpr UINT kMouseLeaveMessage = 0x02A3;
// The dialogs' font: Arial 8 at 96 pixels an inch.
constexpr ControlFont kDialogFont{-10, 400, false, false};

std::u16string PopupText(std::uint32_t id)
{
    return TextResourceLoader::LoadStringW(id).Str();
}

}  // namespace

NotificationPopup::NotificationPopup(HWND trackerDialog, HWND mainWindow)
    : m_hTracker(trackerDialog), m_hMainWindow(mainWindow)
{
}

// A pop-up still up is taken down without Close: no position is stored, nothing is posted to the
// tracker and the observer is not called.
NotificationPopup::~NotificationPopup()
{
    if (m_hWindow != nullptr) {
        SetDesktopNotificationTarget(nullptr, 0);
        CloseDesktopNotification(m_desktopId);
        DestroyWindow(m_hWindow);
    }
}

void NotificationPopup::Place(int storedLeft, int storedTop, const PopupWorkArea& workArea, int& left, int& top)
{
    // Both values must be kNoPosition to mean the corner: with right 1280 and bottom 990 that is
    // 920 and 876.
    if (storedLeft == kNoPosition && storedTop == kNoPosition) {
        left = workArea.right - kWidth;
        top = workArea.bottom - kHeight;
        return;
    }
    // A stored place off the screen is centred, each way for itself.
    left = storedLeft < 0 || storedLeft >= workArea.screenWidth ? (workArea.screenWidth - kWidth) / 2 : storedLeft;
    // Centring uses the whole screen, not the work area. On 1280 x 1024 a stored 5000, 100 gives
    // 460, 100, and a stored 50, 5000 gives 50, 455. A value equal to the screen size is already
    // outside.
    top = storedTop < 0 || storedTop >= workArea.screenHeight ? (workArea.screenHeight - kHeight) / 2 : storedTop;
}

ControlFont NotificationPopup::GetControlFont(int control) const
{
    if (control == kMessageLine) {
        return m_messageFont;
    }
    return control == kLinkLine && m_info.kind >= 2 ? m_linkFont : kDialogFont;
}

CXString NotificationPopup::GetShownLineB() const
{
    CXString line = m_info.lineB;
    // Trim runs on a temporary copy, so a line that is not blank is returned with its own spaces.
    if (m_info.kind == 4 && CXString(line).Trim().IsEmpty()) {
        return TextResourceLoader::LoadStringW(kEmptyLineBText);
    }
    return m_info.kind >= 2 ? line : CXString();
}

bool NotificationPopup::Open(const PopupWorkArea& workArea)
{
    if (!m_info.pending || m_info.kind < 1 || m_info.kind > 4) {
        return false;
    }
    m_info.pending = false;
    // One pop-up at a time: the window of an earlier one goes first.
    if (m_hWindow != nullptr) {
        // Close runs the observer, which can write to m_info through Info(), so the new
        // notification is kept in a copy across the call. Its left and top still count, not the
        // position Close has just stored.
        const NotificationInfo next = m_info;
        Close();
        m_info = next;
    }
    m_hWindow = CreateMessageOnlyWindow(u"NotificationPopup", [this](HWND window, UINT message, WPARAM wParam,
                                                                     LPARAM lParam) {
        return WindowProc(window, message, wParam, lParam);
    });
    ++m_generation;
    m_toolTips = std::make_unique<ToolTips>();
    m_toolTips->Create(m_hWindow, nullptr);
    Place(m_info.left, m_info.top, workArea, m_left, m_top);
    m_toolTips->AddTool(m_hWindow, kMenuButton, TextResourceLoader::LoadStringW(kMenuButtonTip));
    m_toolTips->AddTool(m_hWindow, kCloseButton, TextResourceLoader::LoadStringW(kCloseButtonTip));
    // The texts: the message in bold, the link line underlined.
    m_messageFont = SetControlFont(kDialogFont, kFontAttributeKept, kFontAttributeKept, kFontAttributeOn);
    m_linkFont = SetControlFont(kDialogFont, kFontAttributeOn, kFontAttributeOff, kFontAttributeOff);
    m_bLayered = false;
    m_alpha = 255;
    m_elapsed = 0;
    ShowOnDesktop();
    StartFade();
    return true;
}

void NotificationPopup::ShowOnDesktop()
{
    // The body is escaped for markup when the server takes it, so an ampersand then goes out as an
    // entity. The summary and the action labels are sent without escaping.
    const bool markup = DesktopNotificationsTakeMarkup();
    const auto line = [markup](const CXString& text) { return DesktopNotificationText(text.Str(), markup); };
    DesktopNotification notification;
    notification.appName = u"printwatch";
    notification.icon = m_info.printerImagePath.Str();
    notification.summary = DesktopNotificationText(m_info.message.Str(), false);
    // The line breaks are added after the texts have been converted. Kind 1 gets two lines, kind 3
    // gets three (document, printer, line B), kinds 2 and 4 get four with line A before line B.
    std::u16string body = line(m_info.documentName) + u"\n" + line(m_info.printerString);
    if (m_info.kind == 2 || m_info.kind == 4) {
        body += u"\n" + line(m_info.lineA);
    }
    if (m_info.kind >= 2) {
        body += u"\n" + line(GetShownLineB());
    }
    notification.body = body;
    // The click: the link line where the kind has one, else the printer image.
    notification.actions.emplace_back(u"default", m_info.kind >= 2 ? DesktopNotificationText(GetShownLineB().Str(), false)
                                                                   : m_info.printerString.Str());
    // The action's key is the command number in decimal, such as "5454"; OnDesktopReport passes
    // that number on to OnCommand. The check mark shows the flag as it is at this moment.
    const auto option = [&notification](UINT command, std::uint32_t text, const char* value) {
        const bool checked = value != nullptr && TrackerUserValues::GetFlag(value);
        notification.actions.emplace_back(CXString::FromUtf8(std::to_string(command)).Str(),
                                          (checked ? u"\u2713 " : u"") + PopupText(text));
    };
    option(kNotifyOnCompletedCommand, 3475, TrackerUserValues::kNotifyOnCompletedJobs);
    option(kNotifyOnOtherCommand, 2180, TrackerUserValues::kNotifyOnOtherJobs);
    option(kPlaySoundCommand, 1809, TrackerUserValues::kPlaySound);
    option(kShowTrackerCommand, 4424, nullptr);
    // The sound is the server's to play: nothing plays on this thread.
    notification.playSound = m_info.playSound;
    m_bAskedForSound = m_info.playSound;
    notification.expireMilliseconds = -1;
    SetDesktopNotificationTarget(m_hWindow, kDesktopMessage);
    m_desktopId = NotifyDesktop(notification);
}

void NotificationPopup::Close()
{
    if (m_hWindow == nullptr) {
        return;
    }
    StopFade();
    // Left goes in the low 16 bits and top in the high ones: 70 and 115 give 70 + 115 * 65536 =
    // 7536710.
    TrackerUserValues::SetLong(TrackerUserValues::kPopupPosition,
                               static_cast<std::int32_t>((m_left & 0xFFFF) | (m_top << 16)));
    SetDesktopNotificationTarget(nullptr, 0);
    CloseDesktopNotification(m_desktopId);
    m_desktopId = 0;
    // m_hWindow is cleared before the window is destroyed, so that a Close reached from inside
    // DestroyWindow returns at once.
    const HWND window = m_hWindow;
    m_hWindow = nullptr;
    DestroyWindow(window);
    // Its tools went with its window.
    m_toolTips.reset();
    m_bLayered = false;
    m_bMouseInside = false;
    m_bDragging = false;
    m_bClosePressed = m_bLinkPressed = m_bImagePressed = false;
    // Posted, so the tracker handles it after Close has returned. Signal comes last because the
    // observer may call Open, whose fresh state the lines above would otherwise clear.
    PostMessageW(m_hTracker, TRACKER_MSG_POPUP_CLOSED, 0, 0);
    Signal();
}

void NotificationPopup::StartFade()
{
    if (m_hWindow != nullptr) {
        SetTimer(m_hWindow, kFadeTimer, kFadeStepMilliseconds, nullptr);
        m_bFadeTimer = true;
    }
}

void NotificationPopup::StopFade()
{
    // The timer can be killed only while the window handle is known, which is why Close stops the
    // fade before it clears m_hWindow.
    if (m_bFadeTimer && m_hWindow != nullptr) {
        KillTimer(m_hWindow, kFadeTimer);
    }
    m_bFadeTimer = false;
}

void NotificationPopup::OnFadeTick()
{
    // Time is counted in ticks, not read from a clock: tick 48 makes 2976 and returns, tick 49
    // makes 3038 and goes on.
    m_elapsed += static_cast<int>(kFadeStepMilliseconds);
    if (m_elapsed <= kOpaqueMilliseconds) {
        return;
    }
    const unsigned generation = m_generation;
    Signal();
    if (generation != m_generation || m_hWindow == nullptr) {
        return;  // the observer put another pop-up in this one's place
    }
    // Alpha falls from 255 in steps of 4, so it reaches 3 after 63 steps and never goes below 0.
    // Close signals too; the two resets after it equal what Open sets, so they do not disturb a
    // pop-up the observer has opened.
    if (m_alpha < 5) {
        StopFade();
        Close();
        m_elapsed = 0;
        m_alpha = 255;
    } else if (!m_bLayered || m_bMouseInside) {
        // The first tick past the opaque time just turns layering on; alpha starts to fall with
        // the next one.
        m_bLayered = true;
        m_alpha = 255;
    } else {
        m_alpha -= 4;
    }
}

void NotificationPopup::OnMouseMove(int x, int y, int control)
{
    if (m_hWindow == nullptr) {
        return;
    }
    if (m_toolTips != nullptr) {
        m_toolTips->RelayEvent(m_hWindow, kMouseMoveMessage, static_cast<WPARAM>(control), 0);
    }
    if (m_bFadeTimer) {
        StopFade();
        const unsigned generation = m_generation;
        Signal();
        if (generation != m_generation || m_hWindow == nullptr) {
            return;
        }
        m_bLayered = false;
        m_alpha = 255;
        m_elapsed = 0;
        m_bLeaveRequested = true;
    }
    m_bMouseInside = true;
    if (m_bDragging) {
        // x and y are relative to the pop-up, so after the shift the grabbed point is under the
        // pointer again, and m_dragX and m_dragY stay as they are.
        m_left += x - m_dragX;
        m_top += y - m_dragY;
    }
    m_bHandCursor = control == kLinkLine || control == kPrinterImage;
}

void NotificationPopup::OnMouseLeave(int x, int y)
{
    if (m_hWindow == nullptr) {
        return;
    }
    if (x >= 2 && y >= 2 && x < kWidth - 2 && y < kHeight - 2) {
        // Onto one of its controls: still over the pop-up.
        m_bLeaveRequested = true;
        return;
    }
    m_bLeaveRequested = false;
    m_bMouseInside = false;
    m_bHandCursor = false;
    // The opaque time starts from zero here because OnMouseMove cleared m_elapsed when it stopped
    // the timer.
    StartFade();
}

void NotificationPopup::OnLeftButtonDown(int x, int y, int control)
{
    if (control == kCloseButton) {
        m_bClosePressed = true;
    } else if (control == kLinkLine && m_info.kind >= 2) {
        m_bLinkPressed = true;
    } else if (control == kPrinterImage) {
        m_bImagePressed = true;
    } else {
        m_bDragging = true;
        m_dragX = x;
        m_dragY = y;
    }
}

void NotificationPopup::OnLeftButtonUp(int control)
{
    m_bDragging = false;
    if (m_bClosePressed && control == kCloseButton) {
        Close();
    } else if (m_bLinkPressed && control == kLinkLine) {
        // The tab key depends on m_info.kind, so it is taken before Close, whose observer can put
        // another notification there.
        ShowTrackerTab(LinkTabKey());
        Close();
    } else if (m_bImagePressed && control == kPrinterImage) {
        ShowTrackerTab(ImageTabKey());
        Close();
    }
    m_bClosePressed = m_bLinkPressed = m_bImagePressed = false;
}

void NotificationPopup::ShowTrackerTab(WPARAM key)
{
    PostMessageW(m_hMainWindow, APP_MSG_SHOW_TAB, key, 0);
}

void NotificationPopup::OnCommand(UINT command)
{
    switch (command) {
    case kCloseButton:
        Signal();
        Close();
        return;
    case kNotifyOnCompletedCommand:
        TrackerUserValues::SetFlag(TrackerUserValues::kNotifyOnCompletedJobs,
                                   !TrackerUserValues::GetFlag(TrackerUserValues::kNotifyOnCompletedJobs));
        return;
    case kNotifyOnOtherCommand:
        TrackerUserValues::SetFlag(TrackerUserValues::kNotifyOnOtherJobs,
                                   !TrackerUserValues::GetFlag(TrackerUserValues::kNotifyOnOtherJobs));
        return;
    case kPlaySoundCommand:
        TrackerUserValues::SetFlag(TrackerUserValues::kPlaySound,
                                   !TrackerUserValues::GetFlag(TrackerUserValues::kPlaySound));
        return;
    case kShowTrackerCommand:
        ShowTrackerTab(0);
        return;
    default:
        return;
    }
}

void NotificationPopup::OnDesktopReport(std::uint32_t id, LPARAM action)
{
    // A report for an earlier notification is dropped, and so is one that comes after Close has
    // set the id to 0.
    if (id == 0 || id != m_desktopId) {
        return;
    }
    TavikTrace::Write(action == kDesktopNotificationClosed
                          ? CXString("printwatch: the pop-up was closed at the desktop")
                          : CXString::FromUtf8("printwatch: the pop-up's action " + std::to_string(action)));
    if (action == kDesktopNotificationClosed) {
        // The server's close button.
        m_desktopId = 0;
        OnCommand(kCloseButton);
    } else if (action == 0) {
        // A click: on the link line where the kind has one, else on the image.
        const int control = m_info.kind >= 2 ? kLinkLine : kPrinterImage;
        OnLeftButtonDown(0, 0, control);
        OnLeftButtonUp(control);
    } else {
        OnCommand(static_cast<UINT>(action));
    }
}

LRESULT NotificationPopup::WindowProc(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (wParam == kFadeTimer) {
            OnFadeTick();
        }
        return 0;
    case kDesktopMessage:
        OnDesktopReport(static_cast<std::uint32_t>(wParam), lParam);
        return 0;
    case WM_COMMAND:
        OnCommand(static_cast<UINT>(wParam & 0xFFFF));
        return 0;
    case WM_CLOSE:
        Close();
        return 0;
    case kMouseMoveMessage:
        // The pointer over the pop-up's body (x and y in the low and high
        // words): it stays opaque until the pointer leaves.
        OnMouseMove(static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF),
                    0);
        return 0;
    case kMouseLeaveMessage:
        // The pointer went off the pop-up: it fades again.
        OnMouseLeave(-1, -1);
        return 0;
    default:
        return 0;
    }
}
