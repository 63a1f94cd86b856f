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
// - A dialog whose template describes its controls (DialogTemplate) gets
//   them as windows of their own: edit fields keep their text, selection,
//   input limit and styles and take WM_CHAR, WM_PASTE and WM_SETTEXT as an
//   edit control does, telling the dialog EN_UPDATE and EN_CHANGE; buttons
//   keep their check, drop-down lists their entries and selection; every
//   window keeps its properties, visibility, position and, for a field
//   subclassed through SetWindowLongPtrW, its window procedure. Messages
//   posted to a dialog run between the person's steps.
// - What the person does in a dialog comes from PromptService's dialog
//   answers (typing, pasting, pressing, choosing); once they are done, or
//   without any, the person closes the dialog.
//
// The record is process-wide; tests empty it with Reset.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "win/geometrytypes.h"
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
    // controlTexts: the texts the dialog showed when it ended (a password
    // field's as its password characters).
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
    enum class Kind { kEnable, kDisable, kForeground, kActivate, kTopmost, kToTop };
    Kind kind;
    HWND window;
};

// Window messages, styles and notifications of the dialog controls.
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_HOTKEY = 0x0312;
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
constexpr UINT EM_GETPASSWORDCHAR = 0x00D2;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr LRESULT CB_ERR = -1;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD BN_CLICKED = 0;
constexpr WORD CBN_SELCHANGE = 1;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_NUMBER = 0x2000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr int GWL_STYLE = -16;
constexpr int GWLP_WNDPROC = -4;
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
// ShellExecuteW: nothing opens a document of this kind.
constexpr int SE_ERR_NOASSOC = 31;
constexpr int SW_SHOW = 5;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));
constexpr UINT HELP_CONTEXTPOPUP = 0x0008;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

constexpr WPARAM MAKEWPARAM(WORD low, WORD high)
{
    return static_cast<WPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr WORD HIWORD(std::uintptr_t value)
{
    return static_cast<WORD>((value >> 16) & 0xFFFF);
}

// The controls a dialog template describes.
enum class DialogControlKind { kStatic, kEdit, kPushButton, kDefaultButton, kCheckBox, kRadioButton, kDropDownList, kBitmap };

struct DialogControlTemplate {
    int id;
    DialogControlKind kind;
    // Dialog units.
    short x, y, cx, cy;
    // The control's own styles (ES_..., WS_DISABLED).
    DWORD style = 0;
    std::u16string text;
};

struct DialogTemplate {
    std::u16string caption;
    // Dialog units.
    short cx = 0, cy = 0;
    // In their order in the template (the tab order).
    std::vector<DialogControlTemplate> controls;
};

class HeadlessUser {
public:
    // A dialog template of a module: its controls by id.
    static void RegisterDialogTemplate(HMODULE module, std::uintptr_t templateId, std::vector<int> controlIds);
    // A dialog template with its controls described.
    static void RegisterDialogTemplate(HMODULE module, std::uintptr_t templateId, DialogTemplate dialogTemplate);

    // The text a person's paste puts in.
    static void SetClipboardText(const std::u16string& text);
    // The frequencies of the beeps (Beep) since the last call.
    static std::vector<DWORD> TakeBeepFrequencies();
    // The documents opened (ShellExecuteW) and the help asked for (WinHelpW)
    // since the last call, oldest first.
    static std::vector<std::u16string> TakeOpenedDocuments();
    static std::vector<std::u16string> TakeHelpRequests();
    // What opens the documents ShellExecuteW is given (a program's link
    // opener): it answers whether it opened the document. With none set
    // (the tests' default), a call is only recorded. Reset keeps it: it is
    // the program's, not a test's record.
    using DocumentOpener = std::function<bool(const std::u16string& document)>;
    static void SetDocumentOpener(DocumentOpener opener);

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

// ---- The controls of a running dialog ----

HWND GetDlgItem(HWND dialog, int controlId);
int GetDlgCtrlID(HWND control);
// The dialog of a control; null for any other window.
HWND GetParent(HWND window);
UINT GetDlgItemTextW(HWND dialog, int controlId, LPWSTR buffer, int capacity);
int GetWindowTextW(HWND window, LPWSTR buffer, int capacity);
int GetWindowTextLengthW(HWND window);
// To a control: its window procedure (the built-in one, or the one that
// subclassed it); to a dialog: the dialog procedure; to a message window of
// the calling thread: its procedure. 0 for other windows.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// GWLP_WNDPROC and GWL_STYLE of a control.
LONG_PTR GetWindowLongPtrW(HWND window, int index);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
BOOL SetPropW(HWND window, LPCWSTR name, HANDLE data);
HANDLE GetPropW(HWND window, LPCWSTR name);
HANDLE RemovePropW(HWND window, LPCWSTR name);
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
// Screen coordinates; the dialog's client area starts at its top left.
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// "MS Shell Dlg" 8 at 96 dots per inch: 4 dialog units are 6 pixels across,
// 8 are 13 down.
BOOL MapDialogRect(HWND dialog, RECT* rect);
BOOL SetWindowPos(HWND window, HWND after, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND window);
HWND SetFocus(HWND window);
HWND GetFocus();
BOOL CheckDlgButton(HWND dialog, int controlId, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int controlId);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
BOOL Beep(DWORD frequency, DWORD duration);
// Recorded, then given to the document opener when one is set; above 32
// when opened (or only recorded), SE_ERR_NOASSOC when the opener refused.
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder, int show);
BOOL WinHelpW(HWND window, LPCWSTR helpFile, UINT command, ULONG_PTR data);

// A post to a running dialog (PostMessageW hands it over); false when the
// window is no running dialog.
bool PostToHeadlessDialog(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
