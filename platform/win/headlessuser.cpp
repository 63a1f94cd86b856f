#include "win/headlessuser.h"

#include <mutex>
#include <set>
#include <utility>

namespace {

struct RunningDialog {
    DialogBoxShown shown;
    std::set<int> controls;
    bool ended = false;
};

struct HeadlessUserState {
    std::mutex mutex;
    std::map<std::pair<HMODULE, std::uintptr_t>, std::set<int>> templates;
    std::vector<DialogBoxShown> dialogBoxes;
    int beeps = 0;
    // Dialog windows get numbers of their own, far above the message windows'.
    std::uintptr_t nextDialog = 0x40000000;
    std::map<std::uintptr_t, RunningDialog> running;
    HCURSOR cursor = nullptr;
    std::set<HWND> disabled;
    HWND foreground = nullptr;
    HWND active = nullptr;
    std::vector<WindowCall> windowCalls;
};

// The number of the desktop window, apart from every other kind.
constexpr std::uintptr_t kDesktopWindow = 0x10010;

HeadlessUserState& UserState()
{
    static HeadlessUserState state;
    return state;
}

std::u16string TextOf(LPCWSTR text)
{
    return text != nullptr ? std::u16string(text) : std::u16string();
}

// Calls f on the running dialog; false when the window is none.
template <class F>
bool WithRunningDialog(HWND dialog, F&& f)
{
    HeadlessUserState& state = UserState();
    const std::lock_guard<std::mutex> lock(state.mutex);
    const auto found = state.running.find(reinterpret_cast<std::uintptr_t>(dialog));
    if (found == state.running.end()) {
        return false;
    }
    return f(found->second);
}

}  // namespace

void HeadlessUser::RegisterDialogTemplate(HMODULE module, std::uintptr_t templateId, std::vector<int> controlIds)
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    UserState().templates[{module, templateId}] = std::set<int>(controlIds.begin(), controlIds.end());
}

std::vector<WindowCall> HeadlessUser::TakeWindowCalls()
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    return std::exchange(UserState().windowCalls, {});
}

std::vector<DialogBoxShown> HeadlessUser::TakeDialogBoxes()
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    return std::exchange(UserState().dialogBoxes, {});
}

int HeadlessUser::TakeBeepCount()
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    return std::exchange(UserState().beeps, 0);
}

void HeadlessUser::Reset()
{
    HeadlessUserState& state = UserState();
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.templates.clear();
        state.dialogBoxes.clear();
        state.beeps = 0;
        state.cursor = nullptr;
        state.disabled.clear();
        state.foreground = nullptr;
        state.active = nullptr;
        state.windowCalls.clear();
    }
    PromptService::Reset();
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    return PromptService::Ask(owner, TextOf(text), TextOf(caption), type);
}

BOOL MessageBeep(UINT)
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    ++UserState().beeps;
    return TRUE;
}

INT_PTR DialogBoxParamW(HINSTANCE module, LPCWSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter)
{
    HeadlessUserState& state = UserState();
    const auto templateId = reinterpret_cast<std::uintptr_t>(templateName);
    std::uintptr_t number = 0;
    const int button = PromptService::GetDialogButton();
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        const auto found = state.templates.find({module, templateId});
        if (procedure == nullptr || found == state.templates.end()) {
            return -1;
        }
        number = state.nextDialog++;
        RunningDialog& dialog = state.running[number];
        dialog.shown = DialogBoxShown{module, templateId, owner, {}, {}, {}, 0};
        dialog.controls = found->second;
    }
    const auto window = reinterpret_cast<HWND>(number);
    procedure(window, WM_INITDIALOG, 0, parameter);
    bool ended = false;
    WithRunningDialog(window, [&](RunningDialog& dialog) { return ended = dialog.ended; });
    if (!ended) {
        if (button != 0) {
            procedure(window, WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(button)), 0);
        } else {
            procedure(window, WM_CLOSE, 0, 0);
        }
    }
    const std::lock_guard<std::mutex> lock(state.mutex);
    RunningDialog dialog = std::move(state.running[number]);
    state.running.erase(number);
    if (!dialog.ended) {
        dialog.shown.result = IDCANCEL;
    }
    state.dialogBoxes.push_back(dialog.shown);
    return dialog.shown.result;
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    return WithRunningDialog(dialog, [&](RunningDialog& running) {
               if (!running.ended) {
                   running.ended = true;
                   running.shown.result = result;
               }
               return true;
           })
               ? TRUE
               : FALSE;
}

BOOL SetWindowTextW(HWND window, LPCWSTR text)
{
    return WithRunningDialog(window, [&](RunningDialog& running) {
               running.shown.title = TextOf(text);
               return true;
           })
               ? TRUE
               : FALSE;
}

BOOL SetDlgItemTextW(HWND dialog, int controlId, LPCWSTR text)
{
    return WithRunningDialog(dialog, [&](RunningDialog& running) {
               if (running.controls.count(controlId) == 0) {
                   return false;
               }
               running.shown.controlTexts[controlId] = TextOf(text);
               return true;
           })
               ? TRUE
               : FALSE;
}

LRESULT SendDlgItemMessageW(HWND dialog, int controlId, UINT message, WPARAM wParam, LPARAM)
{
    HICON previous = nullptr;
    const bool set = message == STM_SETICON && WithRunningDialog(dialog, [&](RunningDialog& running) {
                         if (running.controls.count(controlId) == 0) {
                             return false;
                         }
                         HICON& icon = running.shown.controlIcons[controlId];
                         previous = std::exchange(icon, reinterpret_cast<HICON>(wParam));
                         return true;
                     });
    return set ? reinterpret_cast<LRESULT>(previous) : 0;
}

HICON LoadIconW(HINSTANCE module, LPCWSTR name)
{
    return module == nullptr ? const_cast<WCHAR*>(name) : nullptr;
}

HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name)
{
    return module == nullptr ? const_cast<WCHAR*>(name) : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    return std::exchange(UserState().cursor, cursor);
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    HeadlessUserState& state = UserState();
    const std::lock_guard<std::mutex> lock(state.mutex);
    const bool wasDisabled = state.disabled.count(window) != 0;
    if (enable != FALSE) {
        state.disabled.erase(window);
    } else {
        state.disabled.insert(window);
    }
    state.windowCalls.push_back({enable != FALSE ? WindowCall::Kind::kEnable : WindowCall::Kind::kDisable, window});
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window)
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    return UserState().disabled.count(window) == 0 ? TRUE : FALSE;
}

HWND GetForegroundWindow()
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    return UserState().foreground;
}

BOOL SetForegroundWindow(HWND window)
{
    HeadlessUserState& state = UserState();
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.foreground = window;
    state.windowCalls.push_back({WindowCall::Kind::kForeground, window});
    return window != nullptr ? TRUE : FALSE;
}

HWND GetActiveWindow()
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    return UserState().active;
}

HWND SetActiveWindow(HWND window)
{
    HeadlessUserState& state = UserState();
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.windowCalls.push_back({WindowCall::Kind::kActivate, window});
    return std::exchange(state.active, window);
}

HWND GetDesktopWindow()
{
    return reinterpret_cast<HWND>(kDesktopWindow);
}
