// Message-only windows: a window is owned by the thread that creates it, any
// thread may post to it, and its procedure runs only on its owner's thread,
// when that thread pumps its messages (the demo host and the tests pump;
// there is no system message loop here). A window handle is a number that is
// never reused, so a post to a destroyed window fails instead of reaching
// another one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "win/manualresetevent.h"
#include "win/windows.h"

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_COPYDATA = 0x004A;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_APP = 0x8000;

// The block WM_COPYDATA carries (lParam points to it while the message runs).
struct COPYDATASTRUCT {
    ULONG_PTR dwData;
    DWORD cbData;
    PVOID lpData;
};

using MessageWindowProcedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// A window owned by the calling thread.
HWND CreateMessageOnlyWindow(std::u16string_view name, MessageWindowProcedure procedure);
// Messages still queued for the window are dropped and its timers stop.
// FALSE for a window that does not exist.
BOOL DestroyWindow(HWND window);
// The name the window was created with; empty for a window that does not exist.
std::u16string GetMessageWindowName(HWND window);

// Queues the message for the window's owner thread and returns at once;
// FALSE when the window does not exist.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the window's procedure at once, as SendMessageW does, when the
// window belongs to the calling thread; false for any other window.
bool CallMessageWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer);
// The default procedure: does nothing and answers 0.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the procedures of the messages queued for the calling thread's
// windows, in the order posted, waiting up to the time (INFINITE: no limit)
// for the first. Messages posted while they run wait for the next call.
// Returns how many were dispatched.
std::size_t PumpThreadMessages(DWORD timeoutMilliseconds);

// Starts (or restarts) the window's timer of that id with the period in
// milliseconds; the id, or 0 for a window that does not exist, an id of 0
// or a timer procedure (only window messages are supported).
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT periodMilliseconds, void* timerProcedure);
// FALSE when the window has no such timer.
BOOL KillTimer(HWND window, UINT_PTR id);

// For a main loop of another library that waits on descriptors: a
// descriptor that is readable while messages posted to the calling thread's
// windows wait (PumpThreadMessages empties it; timers falling due do not
// make it readable), and how long, on the message clock, until the thread's
// next timer is due (UINT64_MAX: none runs).
int GetThreadMessageDescriptor();
std::uint64_t GetMillisecondsToNextTimer();

// The message clock in milliseconds; null restores the steady clock. The
// rate says how many of the clock's milliseconds pass in a real one (a
// clock that runs faster than real time gives its factor), so that a wait
// on the clock knows how long to sleep; a clock a test moves on by hand
// keeps rate 1 and calls MessageClockMoved when it has moved it.
using MessageClock = std::function<std::uint64_t()>;
void SetMessageClock(MessageClock clock, std::uint32_t rate = 1);
// Now on the message clock, in milliseconds: what timers count by.
std::uint64_t GetMessageClockTime();
// Wakes the waits on the message clock (WaitForAnyEventOnMessageClock) of
// every thread to read the clock again.
void MessageClockMoved();
// Waits, on any thread, until one of the events is set or the message
// clock has gone on by the time (INFINITE: no limit): the position of the
// first event that is set, else WAIT_TIMEOUT. A wait never ends before its
// time on the clock; a new clock or MessageClockMoved makes it look again.
DWORD WaitForAnyEventOnMessageClock(std::initializer_list<const ManualResetEvent*> events,
                                    DWORD clockMilliseconds);
