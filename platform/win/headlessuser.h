// Message boxes, dialog boxes, beeps, icons, cursors and the state of
// windows of the Windows user interface, with no screen. Nobody sits in
// front of this machine: every box and dialog asks its question through
// PromptService, which records it and gives what a test (or the host)
// scripted, else the safe answer (never a yes).
//
// - A message box is PromptService::Ask.
// - A dialog box needs its template among the module's resources (tests
//   and hosts register templates with their control ids); without one it
//   fails with -1. After WM_INITDIALOG the person closes it (WM_CLOSE), or
//   presses the button PromptService was given (WM_COMMAND); a dialog its
//   procedure does not end then ends with IDCANCEL.
// - Windows other than message-only ones are numbers the caller chose: which
//   of them is disabled, which is in the foreground and which is active is
//   kept and every change is recorded.
//
// The record is process-wide; tests empty it with Reset.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "win/promptservice.h"
#include "win/windows.h"

using HICON = void*;
using HCURSOR = void*;
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Resource ids as texts, as the platform passes them.
inline LPCWSTR MAKEINTRESOURCEW(std::uintptr_t id)
{
    return reinterpret_cast<LPCWSTR>(id);
}
constexpr WORD LOWORD(std::uintptr_t value)
{
    return static_cast<WORD>(value & 0xFFFF);
}

constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT STM_SETICON = 0x0170;

inline const LPCWSTR IDI_WARNING = MAKEINTRESOURCEW(32515);
inline const LPCWSTR IDC_ARROW = MAKEINTRESOURCEW(32512);
inline const LPCWSTR IDC_WAIT = MAKEINTRESOURCEW(32514);

struct DialogBoxShown {
    HMODULE module;
    std::uintptr_t templateId;
    HWND owner;
    std::u16string title;
    std::map<int, std::u16string> controlTexts;
    std::map<int, HICON> controlIcons;
    INT_PTR result;
};

// A change of a window's state.
struct WindowCall {
    enum class Kind { kEnable, kDisable, kForeground, kActivate };
    Kind kind;
    HWND window;
};

class HeadlessUser {
public:
    // A dialog template of a module: its controls by id.
    static void RegisterDialogTemplate(HMODULE module, std::uintptr_t templateId, std::vector<int> controlIds);

    // What was shown since the last call, oldest first, and the beeps.
    static std::vector<DialogBoxShown> TakeDialogBoxes();
    static int TakeBeepCount();
    // The window changes since the last call, oldest first.
    static std::vector<WindowCall> TakeWindowCalls();

    // Forgets templates, records, beeps and window states, and resets
    // PromptService.
    static void Reset();
};

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
BOOL MessageBeep(UINT type);

// Runs the dialog modally: the result EndDialog gave, or -1 when the
// template is missing or the procedure is null.
INT_PTR DialogBoxParamW(HINSTANCE module, LPCWSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter);
// For a dialog that is running; FALSE for any other window.
BOOL EndDialog(HWND dialog, INT_PTR result);
BOOL SetWindowTextW(HWND window, LPCWSTR text);
BOOL SetDlgItemTextW(HWND dialog, int controlId, LPCWSTR text);
// STM_SETICON only; 0 for anything else.
LRESULT SendDlgItemMessageW(HWND dialog, int controlId, UINT message, WPARAM wParam, LPARAM lParam);

// The system's icons and cursors (module null): a handle per id.
HICON LoadIconW(HINSTANCE module, LPCWSTR name);
HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name);
// Returns the cursor shown before.
HCURSOR SetCursor(HCURSOR cursor);

// Windows are enabled until disabled. EnableWindow answers whether the
// window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
// The foreground and the active window: null until set. The desktop window
// is a fixed number of its own.
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND window);
HWND GetActiveWindow();
// Returns the window that was active before.
HWND SetActiveWindow(HWND window);
HWND GetDesktopWindow();
