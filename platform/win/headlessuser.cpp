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
    HeadlessUser::MessageBoxAnswer answer;
    int dialogButton = 0;
    std::map<std::pair<HMODULE, std::uintptr_t>, std::set<int>> templates;
    std::vector<MessageBoxShown> messageBoxes;
    std::vector<DialogBoxShown> dialogBoxes;
    int beeps = 0;
    // Dialog windows get numbers of their own, far above the message windows'.
    std::uintptr_t nextDialog = 0x40000000;
    std::map<std::uintptr_t, RunningDialog> running;
    HCURSOR cursor = nullptr;
};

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

void HeadlessUser::SetMessageBoxAnswer(MessageBoxAnswer answer)
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    UserState().answer = std::move(answer);
}

void HeadlessUser::SetDialogButton(int controlId)
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    UserState().dialogButton = controlId;
}

void HeadlessUser::RegisterDialogTemplate(HMODULE module, std::uintptr_t templateId, std::vector<int> controlIds)
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    UserState().templates[{module, templateId}] = std::set<int>(controlIds.begin(), controlIds.end());
}

std::vector<MessageBoxShown> HeadlessUser::TakeMessageBoxes()
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    return std::exchange(UserState().messageBoxes, {});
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
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.answer = nullptr;
    state.dialogButton = 0;
    state.templates.clear();
    state.messageBoxes.clear();
    state.dialogBoxes.clear();
    state.beeps = 0;
    state.cursor = nullptr;
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    MessageBoxShown shown{owner, TextOf(text), TextOf(caption), type, 0};
    HeadlessUser::MessageBoxAnswer answer;
    {
        const std::lock_guard<std::mutex> lock(UserState().mutex);
        answer = UserState().answer;
    }
    // The answer runs unlocked: it may look at what was shown before.
    shown.answer = answer ? answer(shown) : 0;
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    UserState().messageBoxes.push_back(shown);
    return shown.answer;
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
    int button = 0;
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
        button = state.dialogButton;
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
