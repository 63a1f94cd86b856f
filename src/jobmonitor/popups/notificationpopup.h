// NotificationPopup: the one pop-up of the tracker that tells of a job's
// outcome, a held or stopped job or a device alert, as a model: its kind
// and texts, where it stands, its fade (timer 2 every 62 ms: 3 s opaque,
// then alpha 255 down by 4 a tick until below 5, when it closes), the
// mouse over it (which makes it opaque again; leaving starts the 3 s
// anew), dragging, the pressed controls and the option menu's commands.
// Its closing posts TRACKER_MSG_POPUP_CLOSED to the tracker dialog and
// stores where it stood as "Pos".
//
// The desktop shows it as a freedesktop notification (see
// win/desktopnotifications.h): summary the message, body the kind's lines,
// actions for the link line (or the printer image) and the option menu.
// The server's NotificationClosed is the close button, its ActionInvoked a
// click or a menu command. Without a notification server the model runs
// the same and nothing is shown.
//
// Everything runs on the user-interface thread; the pop-up's window is a
// message window of it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "jobmonitor/popups/controlfont.h"
#include "jobmonitor/popups/tooltips.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

// The pending notification.
struct NotificationInfo {
    CXString message;
    CXString documentName;
    CXString printerString;
    CXString printerImagePath;
    CXString lineA;
    CXString lineB;
    // -5000 and -5000: no stored position.
    int left = -5000;
    int top = -5000;
    bool playSound = true;
    bool pending = false;
    // 0 none; 1 completed; 2 completed with errors or restrictions, aborted
    // by restrictions; 3 canceled or aborted; 4 held, stopped, device alert.
    int kind = 0;
};

// The screen the pop-up stands on and the part of it free of task bars.
struct PopupWorkArea {
    int left = 0;
    int top = 0;
    int right = 1280;
    int bottom = 1024;
    int screenWidth = 1280;
    int screenHeight = 1024;
};

class NotificationPopup {
public:
    static constexpr int kNoPosition = -5000;
    static constexpr UINT_PTR kFadeTimer = 2;
    static constexpr UINT kFadeStepMilliseconds = 62;
    static constexpr int kOpaqueMilliseconds = 3000;
    // The size of the kinds' dialogs (240 x 70 dialog units).
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 114;
    // Its controls.
    static constexpr int kMessageLine = 5095;
    static constexpr int kLinkLine = 5099;
    static constexpr int kMenuButton = 5103;
    static constexpr int kCloseButton = 5104;
    static constexpr int kPrinterImage = 5105;
    // The option menu's commands.
    static constexpr UINT kNotifyOnCompletedCommand = 5454;
    static constexpr UINT kNotifyOnOtherCommand = 5455;
    static constexpr UINT kPlaySoundCommand = 5456;
    static constexpr UINT kShowTrackerCommand = 5457;
    // What the desktop's notification server reports (wParam its id,
    // lParam the action).
    static constexpr UINT kDesktopMessage = 0x8101;

    NotificationPopup(HWND trackerDialog, HWND mainWindow);
    ~NotificationPopup();
    NotificationPopup(const NotificationPopup&) = delete;
    NotificationPopup& operator=(const NotificationPopup&) = delete;

    // The tracker dialog told of the pop-up's closing.
    void SetTrackerDialog(HWND trackerDialog) { m_hTracker = trackerDialog; }
    NotificationInfo& Info() { return m_info; }
    const NotificationInfo& Info() const { return m_info; }
    // Opens the pending notification of kind 1 to 4 on the work area; a
    // kind outside shows nothing. False when nothing opened.
    bool Open(const PopupWorkArea& workArea);
    // Stops the fade, takes the window away, stores "Pos" and tells the tracker.
    void Close();
    bool IsShowing() const { return m_hWindow != nullptr; }

    // The event: signalled at every fade step, when the mouse stops a fade
    // and when the pop-up closes.
    void SetSignalObserver(std::function<void()> observer) { m_signalObserver = std::move(observer); }

    // ---- The mouse, in the pop-up's own pixels, and its controls ----
    // control: the control under the mouse, 0 for none.
    void OnMouseMove(int x, int y, int control);
    // The mouse left the window: still inside the window shrunk by 2
    // pixels when it went onto a child control.
    void OnMouseLeave(int x, int y);
    void OnLeftButtonDown(int x, int y, int control);
    void OnLeftButtonUp(int control);
    void OnCommand(UINT command);
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // ---- The model ----
    int GetLeft() const { return m_left; }
    int GetTop() const { return m_top; }
    int GetAlpha() const { return m_alpha; }
    int GetElapsed() const { return m_elapsed; }
    bool IsLayered() const { return m_bLayered; }
    bool IsFading() const { return m_bFadeTimer; }
    bool IsMouseInside() const { return m_bMouseInside; }
    bool IsDragging() const { return m_bDragging; }
    bool IsHandCursorShown() const { return m_bHandCursor; }
    HWND GetWindow() const { return m_hWindow; }
    // The line B the pop-up shows (kind 4 without one: text 1301).
    CXString GetShownLineB() const;
    const ToolTips* GetToolTips() const { return m_toolTips.get(); }
    // The desktop notification's id; 0 while none is shown.
    std::uint32_t GetDesktopId() const { return m_desktopId; }
    // The font of a text control (the message line bold, the link line
    // underlined); the dialog's own font for the others.
    ControlFont GetControlFont(int control) const;
    // Whether this pop-up asked the desktop for its sound.
    bool AskedForSound() const { return m_bAskedForSound; }

    // Where a pop-up of that size stands on the work area, for the stored
    // left and top (kNoPosition for none).
    static void Place(int storedLeft, int storedTop, const PopupWorkArea& workArea, int& left, int& top);

private:
    void Signal()
    {
        // A copy: the observer may replace itself while it runs.
        const std::function<void()> observer = m_signalObserver;
        if (observer) {
            observer();
        }
    }
    void StartFade();
    void StopFade();
    void OnFadeTick();
    void ShowTrackerTab(WPARAM key);
    void ShowOnDesktop();
    void OnDesktopReport(std::uint32_t id, LPARAM action);
    // The tab key the link line (kind 2: the restrictions) and the
    // printer image (kind 2: the status) open.
    WPARAM LinkTabKey() const { return m_info.kind == 2 ? 5 : 0; }
    WPARAM ImageTabKey() const { return m_info.kind == 2 ? 1 : 0; }

    HWND m_hTracker;
    HWND m_hMainWindow;
    HWND m_hWindow = nullptr;
    NotificationInfo m_info;
    int m_left = 0;
    int m_top = 0;
    int m_dragX = 0;
    int m_dragY = 0;
    bool m_bLeaveRequested = false;
    bool m_bDragging = false;
    bool m_bLayered = false;
    bool m_bClosePressed = false;
    bool m_bMouseInside = false;
    bool m_bHandCursor = false;
    bool m_bLinkPressed = false;
    bool m_bImagePressed = false;
    bool m_bFadeTimer = false;
    int m_alpha = 255;
    int m_elapsed = 0;
    std::unique_ptr<ToolTips> m_toolTips;
    std::uint32_t m_desktopId = 0;
    ControlFont m_messageFont;
    ControlFont m_linkFont;
    bool m_bAskedForSound = false;
    std::function<void()> m_signalObserver;
    // Counts the pop-ups opened: an observer of the event may open the
    // next one while a step of this one runs.
    unsigned m_generation = 0;
};
