// A message-only window whose messages reach the object's
// MessageOnlyWinProc. The thread that creates the window owns it: messages
// posted to it from any thread run on that thread when it pumps its messages
// (PumpThreadMessages). An exception that leaves MessageOnlyWinProc is
// reported and goes no further.
//
// As a window of the platform's does, the window's procedure gets
// WM_NCCREATE when the window is made (before CreateMessageWindow returns)
// and WM_NCDESTROY when DestroyMessageWindow destroys it; the destructor of
// this base destroys a window still left without calling the procedure,
// since the derived object is gone by then.
#pragma once

#include "toolbelt/cxstring.h"
#include "win/messagewindow.h"
#include "win/windows.h"

class MessageOnlyWindow {
public:
    MessageOnlyWindow() = default;
    MessageOnlyWindow(const MessageOnlyWindow&) = delete;
    MessageOnlyWindow& operator=(const MessageOnlyWindow&) = delete;

    // Virtual operations, in this order. The destructor destroys the window.
    virtual ~MessageOnlyWindow();
    virtual LRESULT MessageOnlyWinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void Dump() const {}

    // Makes the window on the calling thread; false when the object has one already.
    bool CreateMessageWindow(const CXString& name);
    void DestroyMessageWindow();
    // Null while there is no window.
    HWND GetMessageWindowHandle() const { return m_window; }
    // Whether the object has a window now.
    bool IsMessageWindowActive() const { return m_window != nullptr; }

private:
    HWND m_window = nullptr;
    bool m_bDelivering = true;
};
