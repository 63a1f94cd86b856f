// Message boxes, dialog boxes, beeps, icons and cursors of the Windows user
// interface, with no screen. Nobody sits in front of this machine: a box or
// dialog is recorded, and what the user does with it is what a test chose.
//
// - A message box is answered by the answer function; without one it
//   cannot be shown and answers 0, as the platform does when no box can be
//   shown, so no question is ever taken as a yes.
// - A dialog box needs its template among the module's resources (tests
//   and hosts register templates with their control ids); without one it
//   fails with -1. After WM_INITDIALOG the user closes it (WM_CLOSE), or
//   presses the button a test chose (WM_COMMAND); a dialog its procedure
//   does not end then ends with IDCANCEL.
//
// The record is process-wide; tests empty it with Reset.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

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

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_RTLREADING = 0x00002000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT STM_SETICON = 0x0170;

inline const LPCWSTR IDI_WARNING = MAKEINTRESOURCEW(32515);
inline const LPCWSTR IDC_ARROW = MAKEINTRESOURCEW(32512);
inline const LPCWSTR IDC_WAIT = MAKEINTRESOURCEW(32514);

// What was shown.
struct MessageBoxShown {
    HWND owner;
    std::u16string text;
    std::u16string caption;
    UINT type;
    int answer;
};

struct DialogBoxShown {
    HMODULE module;
    std::uintptr_t templateId;
    HWND owner;
    std::u16string title;
    std::map<int, std::u16string> controlTexts;
    std::map<int, HICON> controlIcons;
    INT_PTR result;
};

class HeadlessUser {
public:
    using MessageBoxAnswer = std::function<int(const MessageBoxShown&)>;

    // Null: boxes cannot be shown (answer 0).
    static void SetMessageBoxAnswer(MessageBoxAnswer answer);
    // 0: the user closes dialogs; otherwise the user presses that control.
    static void SetDialogButton(int controlId);
    // A dialog template of a module: its controls by id.
    static void RegisterDialogTemplate(HMODULE module, std::uintptr_t templateId, std::vector<int> controlIds);

    // What was shown since the last call, oldest first, and the beeps.
    static std::vector<MessageBoxShown> TakeMessageBoxes();
    static std::vector<DialogBoxShown> TakeDialogBoxes();
    static int TakeBeepCount();

    // Forgets answers, templates, records and beeps.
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
