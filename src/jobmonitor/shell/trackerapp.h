// TrackerApp, the job monitor's application object: start-up from the
// command line, one instance per printer and device address (a second
// start hands its job or its wish to open the tracker to the running one
// and ends), the hidden main window, the tray icon's record, and the
// program's answer to messages of other programs.
//
// The main window is a message window of the user-interface thread; the
// instance's socket (InstanceWindowClass) is the window that other
// processes find by its class name: requests that arrive there run the
// main window's procedure (or the tracker dialog's) as SendMessageW would,
// on this thread, and a state request answers the model as one JSON object.
//
// Sources (one class, several files):
//   trackerapp.cpp        start-up, language data, message boxes, the toner images
//   trackerappwindow.cpp  the main window's procedure, the tray, the instance's requests
//   trackerappstate.cpp   the model as JSON
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "jobmonitor/shell/trackercommandline.h"
#include "jobmonitor/shell/trackerstrings.h"
#include "jobmonitor/tracker/trackerdlg.h"
#include "toolbelt/cxstring.h"
#include "win/instancewindow.h"
#include "win/shellnotifyicon.h"
#include "win/windows.h"

// The tray icon's record, as the shell keeps it.
struct TrayIconData {
    std::uint32_t id = 0;
    UINT callbackMessage = 0;
    CXString tip;  // at most 127 characters
    // How often the icon was added (again after the shell restarted).
    int added = 0;
};

class WindowFrontEnd;

class TrackerApp {
public:
    // The program's own string table: its name and its window title.
    static constexpr std::uint32_t kClassNameText = kTrackerClassNameText;
    static constexpr std::uint32_t kWindowTitleText = kTrackerWindowTitleText;
    static CXString LoadProgramString(std::uint32_t id);
    // The status page's toner images: four colours by seven levels.
    static const std::array<CXString, 28>& TonerImagePaths();

    TrackerApp();
    ~TrackerApp();
    TrackerApp(const TrackerApp&) = delete;
    TrackerApp& operator=(const TrackerApp&) = delete;

    // Start-up; true when the message loop is to run.
    bool Initialize(const TrackerCommandLine& commandLine);
    // The main window's procedure.
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The tracker's title for the current printer string: the tracker's
    // own when it exists, else text 3248 (plain) or 3276.
    CXString GetTrackerTitle(bool plain) const;
    // Opens the tracker on the tab of the key for the user.
    void ShowTracker(int key);

    // Serves one request waiting at the instance's socket.
    void ServeInstanceRequest();
    // The model as one JSON object (see docs/printwatch.md).
    std::string DescribeState() const;

    // Whether the message loop should end (the main window is gone).
    bool HasEnded() const { return m_bEnded; }
    HWND GetMainWindow() const { return m_hMainWindow; }
    TrackerDlg* GetTracker() const { return m_tracker.get(); }
    const InstanceWindowClass* GetInstance() const { return m_instance.get(); }

private:
    NOTIFYICONDATAW TrayRecord() const;
    void AddTrayIcon();
    void ModifyTrayIcon();
    void DeleteTrayIcon();
    void ExitRequest();
    void ShowMessage(HWND owner, std::uint32_t text, std::uint32_t caption);
    LRESULT OnCopyData(const std::uint8_t* data, std::size_t size);
    void AnswerRequest(const InstanceRequest& request, InstanceAnswer& answer);
    bool HandOver(const CXString& className);
    void UpdateFrontEnd();

    HWND m_hMainWindow = nullptr;
    CXString m_className;
    CXString m_windowTitle;
    CXString m_ownerWindowText;
    std::unique_ptr<TrackerDlg> m_tracker;
    // The tracker drawn on a display, when there is one.
    std::unique_ptr<WindowFrontEnd> m_frontEnd;
    TrayIconData m_tray;
    bool m_bTrayAdded = false;
    bool m_bTrayShown = false;
    std::unique_ptr<InstanceWindowClass> m_instance;
    TrackerCommandLine m_commandLine;
    CXString m_currentPrinter;
    bool m_bStartupFailed = false;
    bool m_bEnded = false;
};
