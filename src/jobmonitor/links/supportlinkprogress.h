// The progress dialog of one support-link click: a window of the
// user-interface thread whose procedure (ProgressDialogProc, handing on to
// HandleProgressMessage) advances a bar on timer 7 of the message clock,
// one step every 1200 ms, and closes once the bar reached its end (100
// steps: the worker's 120 s) or the click's done flag is set. Cancel
// (WM_COMMAND 2) and WM_CLOSE end it at once.
//
// Nobody is asked anything: the dialog does not go through the prompts of
// the headless user interface, and it does not hold the thread in a loop
// of its own while it runs. Its end is told to the owner through the
// callback, once, on this thread; the object stays (no longer running)
// until its owner lets it go.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "jobmonitor/links/supportlinkrequest.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

class SupportLinkProgress {
public:
    static constexpr UINT_PTR kTimer = 7;
    static constexpr UINT kTickMilliseconds = 1200;
    static constexpr int kEndPosition = 100;
    // The templates: left to right, and right to left for Hebrew and Arabic.
    static constexpr int kLeftToRightTemplate = 5111;
    static constexpr int kRightToLeftTemplate = 5114;
    static constexpr int kProgressBar = 5112;
    static constexpr int kStaticText = 5113;
    static constexpr int kCancel = 2;

    // Opens the dialog (WM_INITDIALOG) over the owner window and starts
    // its timer.
    SupportLinkProgress(HWND owner, std::shared_ptr<SupportLinkRequest> request, std::function<void()> ended);
    ~SupportLinkProgress();
    SupportLinkProgress(const SupportLinkProgress&) = delete;
    SupportLinkProgress& operator=(const SupportLinkProgress&) = delete;

    // The template for a user-interface language ("he-il"): 5114 when its
    // primary language is Hebrew or Arabic, else 5111.
    static int TemplateFor(const CXString& userInterfaceLanguage);

    LRESULT HandleProgressMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND GetWindow() const { return m_hWindow; }
    HWND GetOwner() const { return m_hOwner; }
    bool IsRunning() const { return m_bRunning; }
    int GetTemplate() const { return m_template; }
    int GetPosition() const { return m_position; }
    int GetTickCount() const { return m_ticks; }
    // What the dialog shows: caption, static text and the Cancel button's text.
    const CXString& GetCaption() const { return m_caption; }
    const CXString& GetText() const { return m_text; }
    const CXString& GetCancelText() const { return m_cancelText; }
    // The dialog as the page's state shows it: a JSON object.
    std::string Describe() const;

private:
    void End();

    HWND m_hOwner;
    std::shared_ptr<SupportLinkRequest> m_request;
    std::function<void()> m_ended;
    HWND m_hWindow = nullptr;
    bool m_bRunning = false;
    int m_template;
    UINT m_interval = 0;
    int m_endPosition = 0;
    int m_position = 0;
    int m_ticks = 0;
    CXString m_caption;
    CXString m_text;
    CXString m_cancelText;
};
