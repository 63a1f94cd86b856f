// The utility library's small progress window that tells the user that
// longer work goes on: a title and one line of text that the work updates,
// or, in its busy form, the wait cursor while a long step runs on the
// owner's thread. The window layer here is headless, so what an indicator
// shows is kept in a process-wide record that tests (and the demo host) read.
#pragma once

#include <string>
#include <vector>

#include "toolbelt/cxstring.h"
#include "win/headlessuser.h"
#include "win/windows.h"

class CActivityIndicator {
public:
    // The owner window may be null.
    explicit CActivityIndicator(HWND owner);
    // The busy form; its kind and data only describe it.
    CActivityIndicator(HWND owner, int kind, const void* data);
    // A started indicator is stopped.
    ~CActivityIndicator();
    CActivityIndicator(const CActivityIndicator&) = delete;
    CActivityIndicator& operator=(const CActivityIndicator&) = delete;

    // Shows the window with its title; a started one keeps showing.
    void Start(const CXString& title);
    // The line of text under the title, while started.
    void SetText(const CXString& text);
    // Hides the window.
    void Stop();
    bool IsStarted() const { return m_started; }

    // The busy form: shows the text with the wait cursor until stopped.
    bool StartActivity(const CXString& text, const CXString& secondText, int first, int second);
    void StopActivity(bool done);
    bool IsActive() const { return m_started; }

    // What indicators showed since the last call, oldest first, one line
    // per step: "start TITLE", "text TEXT", "stop" (UTF-8).
    static std::vector<std::string> TakeShown();

private:
    HWND m_owner;
    bool m_started = false;
    bool m_bCursorShown = false;
    HCURSOR m_hPrevious = nullptr;
};
