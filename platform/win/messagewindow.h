// Message-only windows: a window is owned by the thread that creates it, any
// thread may post to it, and its procedure runs only on its owner's thread,
// when that thread pumps its messages (the demo host and the tests pump;
// there is no system message loop here). A window handle is a number that is
// never reused, so a post to a destroyed window fails instead of reaching
// another one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "win/windows.h"

constexpr UINT WM_APP = 0x8000;

using MessageWindowProcedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// A window owned by the calling thread.
HWND CreateMessageOnlyWindow(std::u16string_view name, MessageWindowProcedure procedure);
// Messages still queued for the window are dropped. FALSE for a window that does not exist.
BOOL DestroyWindow(HWND window);
// The name the window was created with; empty for a window that does not exist.
std::u16string GetMessageWindowName(HWND window);

// Queues the message for the window's owner thread and returns at once;
// FALSE when the window does not exist.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The default procedure: does nothing and answers 0.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the procedures of the messages queued for the calling thread's
// windows, in the order posted, waiting up to the time (INFINITE: no limit)
// for the first. Messages posted while they run wait for the next call.
// Returns how many were dispatched.
std::size_t PumpThreadMessages(DWORD timeoutMilliseconds);
