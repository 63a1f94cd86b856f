#include "win/headlessuser.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <set>
#include <utility>

#include "win/messagewindow.h"

namespace {

// A control of a running dialog.
struct Control {
    int id = 0;
    DialogControlKind kind = DialogControlKind::kStatic;
    DWORD style = 0;
    std::u16string text;
    std::size_t limit = 30000;
    std::size_t selStart = 0;
    std::size_t selEnd = 0;
    char16_t passwordChar = 0;
    bool visible = true;
    bool checked = false;
    std::vector<std::u16string> entries;
    int selection = -1;
    RECT rect{};  // client coordinates, pixels
    WNDPROC procedure = nullptr;
    std::map<std::u16string, HANDLE> properties;
};

struct PostedDialogMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct RunningDialog {
    DialogBoxShown shown;
    std::set<int> controls;
    bool ended = false;
    // Described controls, in template order (the tab order).
    bool described = false;
    std::vector<Control> described_controls;
    DLGPROC procedure = nullptr;
    RECT rect{};  // screen coordinates
    std::map<std::u16string, HANDLE> properties;
    std::deque<PostedDialogMessage> posted;
};

struct HeadlessUserState {
    std::mutex mutex;
    std::map<std::pair<HMODULE, std::uintptr_t>, std::set<int>> templates;
    std::map<std::pair<HMODULE, std::uintptr_t>, DialogTemplate> describedTemplates;
    std::u16string clipboard;
    std::vector<DWORD> beepFrequencies;
    std::vector<std::u16string> openedDocuments;
    std::vector<std::u16string> helpRequests;
    HWND focus = nullptr;
    std::vector<DialogBoxShown> dialogBoxes;
    int beeps = 0;
    // Dialog windows get numbers of their own, far above the message windows'.
    // Each takes a block of numbers: its controls follow it.
    std::uintptr_t nextDialog = 0x40000000;
    std::map<std::uintptr_t, RunningDialog> running;
    HCURSOR cursor = nullptr;
    std::set<HWND> disabled;
    HWND foreground = nullptr;
    HWND active = nullptr;
    std::vector<WindowCall> windowCalls;
    HeadlessUser::DocumentOpener documentOpener;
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

constexpr std::uintptr_t kDialogStep = 0x1000;

// A control's window: its dialog's number plus its place in the template.
HWND ControlWindow(std::uintptr_t dialog, std::size_t index)
{
    return reinterpret_cast<HWND>(dialog + 1 + index);
}

// Calls f on a control of a running dialog (under the lock); false when the
// window is none.
template <class F>
bool WithControl(HWND window, F&& f)
{
    HeadlessUserState& state = UserState();
    const std::lock_guard<std::mutex> lock(state.mutex);
    const auto number = reinterpret_cast<std::uintptr_t>(window);
    const std::uintptr_t offset = number % kDialogStep;
    const auto found = state.running.find(number - offset);
    if (offset == 0 || found == state.running.end() || offset > found->second.described_controls.size()) {
        return false;
    }
    return f(found->second, found->second.described_controls[offset - 1]);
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
        state.describedTemplates.clear();
        state.clipboard.clear();
        state.beepFrequencies.clear();
        state.openedDocuments.clear();
        state.helpRequests.clear();
        state.focus = nullptr;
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

namespace {

bool IsRunningAndOpen(HWND window)
{
    bool open = false;
    WithRunningDialog(window, [&](RunningDialog& dialog) { return open = !dialog.ended; });
    return open;
}

// Runs the messages posted to the dialog, in their order, until none is left
// or the dialog has ended.
void PumpDialog(HWND window)
{
    for (int round = 0; round < 1000; ++round) {
        PostedDialogMessage next{};
        DLGPROC procedure = nullptr;
        const bool any = WithRunningDialog(window, [&](RunningDialog& dialog) {
            if (dialog.ended || dialog.posted.empty()) {
                return false;
            }
            next = dialog.posted.front();
            dialog.posted.pop_front();
            procedure = dialog.procedure;
            return true;
        });
        if (!any) {
            return;
        }
        procedure(window, next.message, next.wParam, next.lParam);
    }
}

// The editable fields (visible, enabled, not read-only edits) in template
// order, after the one given (0: from the first).
std::vector<int> EditableFieldsAfter(HWND window, int after)
{
    std::vector<int> fields;
    HeadlessUserState& state = UserState();
    const std::lock_guard<std::mutex> lock(state.mutex);
    const auto found = state.running.find(reinterpret_cast<std::uintptr_t>(window));
    if (found == state.running.end()) {
        return fields;
    }
    bool seen = after == 0;
    for (std::size_t i = 0; i < found->second.described_controls.size(); ++i) {
        const Control& control = found->second.described_controls[i];
        if (!seen) {
            seen = control.id == after;
            continue;
        }
        const HWND handle = ControlWindow(found->first, i);
        if (control.kind == DialogControlKind::kEdit && control.visible && (control.style & ES_READONLY) == 0 &&
            state.disabled.count(handle) == 0) {
            fields.push_back(control.id);
        }
    }
    return fields;
}

bool IsPasswordField(HWND dialog, int id)
{
    bool password = false;
    WithControl(GetDlgItem(dialog, id), [&](RunningDialog&, Control& control) {
        return password = (control.style & ES_PASSWORD) != 0;
    });
    return password;
}

void TypeInto(HWND dialog, int id, const std::u16string& text)
{
    const HWND field = GetDlgItem(dialog, id);
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, 0, -1);
    for (const char16_t c : text) {
        if (!IsRunningAndOpen(dialog)) {
            return;
        }
        SendMessageW(field, WM_CHAR, c, 0);
    }
}

void PlayAction(HWND window, const DialogAction& action)
{
    switch (action.kind) {
    case DialogAction::Kind::kType:
        TypeInto(window, action.control, action.text);
        break;
    case DialogAction::Kind::kPaste: {
        const HWND field = GetDlgItem(window, action.control);
        HeadlessUser::SetClipboardText(action.text);
        SetFocus(field);
        SendMessageW(field, WM_PASTE, 0, 0);
        break;
    }
    case DialogAction::Kind::kPress: {
        const HWND control = GetDlgItem(window, action.control);
        // A disabled button cannot be pressed; Escape (IDCANCEL) always works.
        if (control != nullptr && action.control != IDCANCEL && !IsWindowEnabled(control)) {
            break;
        }
        if (control != nullptr) {
            SendMessageW(control, BM_CLICK, 0, 0);
        } else {
            SendMessageW(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(action.control), BN_CLICKED), 0);
        }
        break;
    }
    case DialogAction::Kind::kSelect: {
        const HWND list = GetDlgItem(window, action.control);
        if (list != nullptr && IsWindowEnabled(list)) {
            SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(action.index), 0);
            SendMessageW(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(action.control), CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(list));
        }
        break;
    }
    case DialogAction::Kind::kFill: {
        // One text for a prompt that starts with a password field fills
        // every password field: a passcode and its confirmation.
        const std::vector<int> fields = EditableFieldsAfter(window, 0);
        if (action.texts.size() == 1 && !fields.empty() && IsPasswordField(window, fields.front())) {
            for (const int id : fields) {
                if (IsPasswordField(window, id)) {
                    TypeInto(window, id, action.texts[0]);
                }
            }
            break;
        }
        // Each text goes into the next field that takes one now: typing a
        // field may enable the one after it.
        int last = 0;
        for (const std::u16string& text : action.texts) {
            const std::vector<int> next = EditableFieldsAfter(window, last);
            if (next.empty() || !IsRunningAndOpen(window)) {
                break;
            }
            last = next.front();
            TypeInto(window, last, text);
        }
        break;
    }
    case DialogAction::Kind::kInspect:
        if (action.inspect) {
            action.inspect(window);
        }
        break;
    }
}

std::u16string ShownText(const Control& control)
{
    if ((control.style & ES_PASSWORD) != 0 || control.passwordChar != 0) {
        return std::u16string(control.text.size(), control.passwordChar != 0 ? control.passwordChar : u'*');
    }
    return control.text;
}

// How many answers a person gives one dialog that keeps refusing them.
constexpr int kDialogAnswerAttempts = 8;

// Where a dialog appears on the screen, in pixels.
constexpr LONG kDialogLeft = 100;
constexpr LONG kDialogTop = 80;

LONG HorizontalPixels(LONG units)
{
    return units * 6 / 4;
}

LONG VerticalPixels(LONG units)
{
    return units * 13 / 8;
}

}  // namespace

INT_PTR DialogBoxParamW(HINSTANCE module, LPCWSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter)
{
    HeadlessUserState& state = UserState();
    const auto templateId = reinterpret_cast<std::uintptr_t>(templateName);
    std::uintptr_t number = 0;
    const int button = PromptService::GetDialogButton();
    std::u16string caption;
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        const auto found = state.templates.find({module, templateId});
        const auto described = state.describedTemplates.find({module, templateId});
        if (procedure == nullptr || (found == state.templates.end() && described == state.describedTemplates.end())) {
            return -1;
        }
        number = state.nextDialog;
        state.nextDialog += kDialogStep;
        RunningDialog& dialog = state.running[number];
        dialog.shown = DialogBoxShown{module, templateId, owner, {}, {}, {}, 0};
        dialog.procedure = procedure;
        if (described != state.describedTemplates.end()) {
            const DialogTemplate& layout = described->second;
            dialog.described = true;
            dialog.shown.title = caption = layout.caption;
            dialog.rect = RECT{kDialogLeft, kDialogTop, kDialogLeft + HorizontalPixels(layout.cx),
                               kDialogTop + VerticalPixels(layout.cy)};
            for (const DialogControlTemplate& control : layout.controls) {
                Control made;
                made.id = control.id;
                made.kind = control.kind;
                made.style = control.style;
                made.text = control.text;
                made.rect = RECT{HorizontalPixels(control.x), VerticalPixels(control.y),
                                 HorizontalPixels(control.x + control.cx), VerticalPixels(control.y + control.cy)};
                dialog.controls.insert(control.id);
                if ((control.style & WS_DISABLED) != 0) {
                    state.disabled.insert(ControlWindow(number, dialog.described_controls.size()));
                }
                dialog.described_controls.push_back(std::move(made));
            }
        } else {
            dialog.controls = found->second;
        }
    }
    const auto window = reinterpret_cast<HWND>(number);
    procedure(window, WM_INITDIALOG, 0, parameter);
    PumpDialog(window);
    DialogAnswer answer;
    const auto nextAnswer = [&]() {
        return IsRunningAndOpen(window) &&
               (PromptService::TakeDialogAnswer(answer) || PromptService::AskDialogAnswerSource(caption, answer));
    };
    const bool answered = nextAnswer();
    if (answered) {
        // A dialog that refuses the answer with a message and stays open
        // asks again: the person reads why and gives the next answer.
        for (int attempt = 1;; ++attempt) {
            const std::uint64_t boxes = PromptService::CountMessageBoxes();
            {
                // The dialog's own boxes meanwhile take no answers-file line.
                struct Playing {
                    Playing() { PromptService::EnterDialogAnswer(); }
                    ~Playing() { PromptService::LeaveDialogAnswer(); }
                } playing;
                for (const DialogAction& action : answer.actions) {
                    if (!IsRunningAndOpen(window)) {
                        break;
                    }
                    PlayAction(window, action);
                    PumpDialog(window);
                }
            }
            if (!IsRunningAndOpen(window) || PromptService::CountMessageBoxes() == boxes) {
                break;
            }
            const MessageBoxShown refusal = PromptService::LastMessageBox();
            PromptService::NoteRefusedAnswer(refusal.caption, refusal.text);
            answer = DialogAnswer();
            if (attempt >= kDialogAnswerAttempts || !nextAnswer()) {
                break;
            }
        }
    } else if (IsRunningAndOpen(window) && button != 0) {
        procedure(window, WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(button)), 0);
        PumpDialog(window);
    } else if (IsRunningAndOpen(window)) {
        PromptService::NoteUnansweredDialog(caption);
    }
    // The person is done: what is still open, they close.
    if (IsRunningAndOpen(window)) {
        procedure(window, WM_CLOSE, 0, 0);
    }
    // The controls go: each hears WM_DESTROY through its own procedure (a
    // subclassing one puts the previous back).
    std::size_t controlCount = 0;
    WithRunningDialog(window, [&](RunningDialog& dialog) {
        controlCount = dialog.described_controls.size();
        return true;
    });
    for (std::size_t i = 0; i < controlCount; ++i) {
        SendMessageW(ControlWindow(number, i), WM_DESTROY, 0, 0);
    }
    const std::lock_guard<std::mutex> lock(state.mutex);
    RunningDialog dialog = std::move(state.running[number]);
    state.running.erase(number);
    if (!dialog.ended) {
        dialog.shown.result = IDCANCEL;
    }
    for (std::size_t i = 0; i < dialog.described_controls.size(); ++i) {
        const Control& control = dialog.described_controls[i];
        if (control.kind == DialogControlKind::kEdit || !control.text.empty()) {
            dialog.shown.controlTexts[control.id] = ShownText(control);
        }
        state.disabled.erase(ControlWindow(number, i));
        if (state.focus == ControlWindow(number, i)) {
            state.focus = nullptr;
        }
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
    if (WithControl(window, [](RunningDialog&, Control&) { return true; })) {
        return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
    }
    return WithRunningDialog(window, [&](RunningDialog& running) {
               running.shown.title = TextOf(text);
               return true;
           })
               ? TRUE
               : FALSE;
}

BOOL SetDlgItemTextW(HWND dialog, int controlId, LPCWSTR text)
{
    if (const HWND control = GetDlgItem(dialog, controlId); control != nullptr) {
        return SetWindowTextW(control, text);
    }
    return WithRunningDialog(dialog, [&](RunningDialog& running) {
               if (running.described || running.controls.count(controlId) == 0) {
                   return false;
               }
               running.shown.controlTexts[controlId] = TextOf(text);
               return true;
           })
               ? TRUE
               : FALSE;
}

LRESULT SendDlgItemMessageW(HWND dialog, int controlId, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const HWND control = GetDlgItem(dialog, controlId); control != nullptr && message != STM_SETICON) {
        return SendMessageW(control, message, wParam, lParam);
    }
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

// ---- The controls of a running dialog ----

namespace {

// Tells the dialog of a field what changed, as an edit control does.
void NotifyParent(HWND control, WORD code)
{
    const HWND dialog = GetParent(control);
    const int id = GetDlgCtrlID(control);
    if (dialog != nullptr) {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), code), reinterpret_cast<LPARAM>(control));
    }
}

// Replaces the field's selection by the text when the limit allows it;
// false (nothing changed) otherwise.
bool ReplaceSelection(Control& control, const std::u16string& text)
{
    const std::size_t start = std::min(control.selStart, control.selEnd);
    const std::size_t end = std::min(std::max(control.selStart, control.selEnd), control.text.size());
    const std::size_t room = control.limit - std::min(control.limit, control.text.size() - (end - start));
    const std::u16string taken = text.substr(0, room);
    if (taken.empty() && end == start) {
        return false;
    }
    control.text.replace(start, end - start, taken);
    control.selStart = control.selEnd = start + taken.size();
    return true;
}

LRESULT EditProcedure(HWND window, Control& control, UINT message, WPARAM wParam, LPARAM lParam, bool& changed,
                      bool& beep)
{
    switch (message) {
    case WM_CHAR: {
        const auto c = static_cast<char16_t>(wParam);
        if ((control.style & ES_READONLY) != 0) {
            beep = true;
            return 0;
        }
        if (c == 8) {
            if (control.selStart != control.selEnd) {
                changed = ReplaceSelection(control, std::u16string());
            } else if (control.selStart > 0 && control.selStart <= control.text.size()) {
                control.text.erase(control.selStart - 1, 1);
                control.selStart = control.selEnd = control.selStart - 1;
                changed = true;
            }
            return 0;
        }
        if (c < 0x20) {
            return 0;
        }
        if ((control.style & ES_NUMBER) != 0 && (c < u'0' || c > u'9')) {
            beep = true;
            return 0;
        }
        changed = ReplaceSelection(control, std::u16string(1, c));
        beep = !changed;
        return 0;
    }
    case WM_PASTE: {
        std::u16string text;
        {
            text = UserState().clipboard;
        }
        if ((control.style & ES_READONLY) != 0) {
            return 0;
        }
        if ((control.style & ES_NUMBER) != 0 &&
            std::any_of(text.begin(), text.end(), [](char16_t c) { return c < u'0' || c > u'9'; })) {
            beep = true;
            return 0;
        }
        changed = ReplaceSelection(control, text);
        return 0;
    }
    case WM_SETTEXT:
        control.text = TextOf(reinterpret_cast<LPCWSTR>(lParam));
        control.selStart = control.selEnd = 0;
        changed = true;
        return TRUE;
    case EM_GETSEL:
        if (wParam != 0) {
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(control.selStart);
        }
        if (lParam != 0) {
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(control.selEnd);
        }
        return static_cast<LRESULT>(MAKEWPARAM(static_cast<WORD>(control.selStart), static_cast<WORD>(control.selEnd)));
    case EM_SETSEL: {
        const auto length = control.text.size();
        const auto start = static_cast<std::intptr_t>(wParam);
        const auto end = static_cast<std::intptr_t>(lParam);
        if (start == -1) {
            control.selStart = control.selEnd = std::min(control.selEnd, length);
        } else {
            control.selStart = std::min(static_cast<std::size_t>(std::max<std::intptr_t>(start, 0)), length);
            control.selEnd = end < 0 ? length : std::min(static_cast<std::size_t>(end), length);
        }
        return 0;
    }
    case EM_LIMITTEXT:
        control.limit = wParam == 0 ? 0x7FFFFFFE : static_cast<std::size_t>(wParam);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(control.limit);
    case EM_SETPASSWORDCHAR:
        control.passwordChar = static_cast<char16_t>(wParam);
        if (wParam != 0) {
            control.style |= ES_PASSWORD;
        } else {
            control.style &= ~ES_PASSWORD;
        }
        return 0;
    case EM_GETPASSWORDCHAR:
        return control.passwordChar;
    default:
        (void)window;
        return 0;
    }
}

}  // namespace

// The window procedure every control starts with.
LRESULT HeadlessControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool changed = false;
    bool beep = false;
    bool isEdit = false;
    bool paste = false;
    bool click = false;
    LRESULT result = 0;
    WithControl(window, [&](RunningDialog& dialog, Control& control) {
        isEdit = control.kind == DialogControlKind::kEdit;
        switch (message) {
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<LPWSTR>(lParam);
            const std::size_t capacity = static_cast<std::size_t>(wParam);
            if (buffer != nullptr && capacity > 0) {
                const std::size_t count = std::min(capacity - 1, control.text.size());
                std::copy_n(control.text.begin(), count, buffer);
                buffer[count] = 0;
                result = static_cast<LRESULT>(count);
            }
            return true;
        }
        case WM_GETTEXTLENGTH:
            result = static_cast<LRESULT>(control.text.size());
            return true;
        case BM_GETCHECK:
            result = control.checked ? BST_CHECKED : BST_UNCHECKED;
            return true;
        case BM_SETCHECK:
            control.checked = wParam == BST_CHECKED;
            return true;
        case BM_CLICK:
            click = true;
            if (control.kind == DialogControlKind::kCheckBox) {
                control.checked = !control.checked;
            } else if (control.kind == DialogControlKind::kRadioButton) {
                // The dialog's radio buttons are one group (the templates
                // here start no second one).
                for (Control& other : dialog.described_controls) {
                    if (other.kind == DialogControlKind::kRadioButton) {
                        other.checked = &other == &control;
                    }
                }
            }
            return true;
        case CB_ADDSTRING:
            control.entries.push_back(TextOf(reinterpret_cast<LPCWSTR>(lParam)));
            result = static_cast<LRESULT>(control.entries.size() - 1);
            return true;
        case CB_RESETCONTENT:
            control.entries.clear();
            control.selection = -1;
            return true;
        case CB_GETCOUNT:
            result = static_cast<LRESULT>(control.entries.size());
            return true;
        case CB_SETCURSEL: {
            const auto index = static_cast<std::intptr_t>(wParam);
            control.selection = index >= 0 && static_cast<std::size_t>(index) < control.entries.size()
                                    ? static_cast<int>(index)
                                    : -1;
            control.text = control.selection >= 0 ? control.entries[static_cast<std::size_t>(control.selection)]
                                                  : std::u16string();
            result = control.selection >= 0 ? control.selection : CB_ERR;
            return true;
        }
        case CB_GETCURSEL:
            result = control.selection >= 0 ? control.selection : CB_ERR;
            return true;
        case CB_GETLBTEXTLEN:
        case CB_GETLBTEXT: {
            const auto index = static_cast<std::size_t>(wParam);
            if (index >= control.entries.size()) {
                result = CB_ERR;
                return true;
            }
            const std::u16string& entry = control.entries[index];
            if (message == CB_GETLBTEXT && lParam != 0) {
                auto* buffer = reinterpret_cast<LPWSTR>(lParam);
                std::copy(entry.begin(), entry.end(), buffer);
                buffer[entry.size()] = 0;
            }
            result = static_cast<LRESULT>(entry.size());
            return true;
        }
        default:
            break;
        }
        if (isEdit) {
            if (message == WM_CHAR && wParam == 0x16) {
                paste = true;
                return true;
            }
            result = EditProcedure(window, control, message, wParam, lParam, changed, beep);
        } else if (message == WM_SETTEXT) {
            control.text = TextOf(reinterpret_cast<LPCWSTR>(lParam));
            result = TRUE;
        }
        return true;
    });
    if (paste) {
        return SendMessageW(window, WM_PASTE, 0, 0);
    }
    if (beep) {
        MessageBeep(0);
    }
    if (changed && isEdit) {
        NotifyParent(window, EN_UPDATE);
        NotifyParent(window, EN_CHANGE);
    }
    if (click) {
        NotifyParent(window, BN_CLICKED);
    }
    return result;
}

HWND GetDlgItem(HWND dialog, int controlId)
{
    HWND found = nullptr;
    WithRunningDialog(dialog, [&](RunningDialog& running) {
        for (std::size_t i = 0; i < running.described_controls.size(); ++i) {
            if (running.described_controls[i].id == controlId) {
                found = ControlWindow(reinterpret_cast<std::uintptr_t>(dialog), i);
                return true;
            }
        }
        return false;
    });
    return found;
}

int GetDlgCtrlID(HWND control)
{
    int id = 0;
    WithControl(control, [&](RunningDialog&, Control& found) { return (id = found.id), true; });
    return id;
}

HWND GetParent(HWND window)
{
    const auto number = reinterpret_cast<std::uintptr_t>(window);
    return WithControl(window, [](RunningDialog&, Control&) { return true; })
               ? reinterpret_cast<HWND>(number - number % kDialogStep)
               : nullptr;
}

UINT GetDlgItemTextW(HWND dialog, int controlId, LPWSTR buffer, int capacity)
{
    const HWND control = GetDlgItem(dialog, controlId);
    if (control == nullptr) {
        if (buffer != nullptr && capacity > 0) {
            buffer[0] = 0;
        }
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(control, buffer, capacity));
}

int GetWindowTextW(HWND window, LPWSTR buffer, int capacity)
{
    if (buffer == nullptr || capacity <= 0) {
        return 0;
    }
    buffer[0] = 0;
    return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(capacity),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND window)
{
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC procedure = nullptr;
    if (WithControl(window, [&](RunningDialog&, Control& control) {
            procedure = control.procedure != nullptr ? control.procedure : &HeadlessControlProcedure;
            return true;
        })) {
        return procedure(window, message, wParam, lParam);
    }
    DLGPROC dialogProcedure = nullptr;
    if (WithRunningDialog(window, [&](RunningDialog& dialog) {
            dialogProcedure = dialog.procedure;
            return dialogProcedure != nullptr;
        })) {
        return dialogProcedure(window, message, wParam, lParam);
    }
    // A message window of this thread (a tab control, a page's control).
    LRESULT answer = 0;
    CallMessageWindowProcedure(window, message, wParam, lParam, answer);
    return answer;
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

LONG_PTR GetWindowLongPtrW(HWND window, int index)
{
    LONG_PTR value = 0;
    WithControl(window, [&](RunningDialog&, Control& control) {
        if (index == GWLP_WNDPROC) {
            value = reinterpret_cast<LONG_PTR>(control.procedure != nullptr ? control.procedure
                                                                            : &HeadlessControlProcedure);
        } else if (index == GWL_STYLE) {
            value = static_cast<LONG_PTR>(control.style);
        }
        return true;
    });
    return value;
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value)
{
    LONG_PTR previous = 0;
    WithControl(window, [&](RunningDialog&, Control& control) {
        if (index == GWLP_WNDPROC) {
            previous = reinterpret_cast<LONG_PTR>(control.procedure != nullptr ? control.procedure
                                                                               : &HeadlessControlProcedure);
            control.procedure = reinterpret_cast<WNDPROC>(value);
        } else if (index == GWL_STYLE) {
            previous = static_cast<LONG_PTR>(control.style);
            control.style = static_cast<DWORD>(value);
        }
        return true;
    });
    return previous;
}

namespace {

template <class F>
bool WithProperties(HWND window, F&& f)
{
    return WithControl(window, [&](RunningDialog&, Control& control) { return f(control.properties); }) ||
           WithRunningDialog(window, [&](RunningDialog& dialog) { return f(dialog.properties); });
}

}  // namespace

BOOL SetPropW(HWND window, LPCWSTR name, HANDLE data)
{
    return WithProperties(window, [&](std::map<std::u16string, HANDLE>& properties) {
               properties[TextOf(name)] = data;
               return true;
           })
               ? TRUE
               : FALSE;
}

HANDLE GetPropW(HWND window, LPCWSTR name)
{
    HANDLE data = nullptr;
    WithProperties(window, [&](std::map<std::u16string, HANDLE>& properties) {
        const auto found = properties.find(TextOf(name));
        data = found != properties.end() ? found->second : nullptr;
        return true;
    });
    return data;
}

HANDLE RemovePropW(HWND window, LPCWSTR name)
{
    HANDLE data = nullptr;
    WithProperties(window, [&](std::map<std::u16string, HANDLE>& properties) {
        const auto found = properties.find(TextOf(name));
        if (found != properties.end()) {
            data = found->second;
            properties.erase(found);
        }
        return true;
    });
    return data;
}

BOOL ShowWindow(HWND window, int command)
{
    bool wasVisible = false;
    WithControl(window, [&](RunningDialog&, Control& control) {
        wasVisible = control.visible;
        control.visible = command != SW_HIDE;
        return true;
    });
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    bool visible = false;
    if (!WithControl(window, [&](RunningDialog&, Control& control) { return (visible = control.visible), true; })) {
        visible = WithRunningDialog(window, [](RunningDialog&) { return true; });
    }
    return visible ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    if (rect == nullptr) {
        return FALSE;
    }
    if (WithControl(window, [&](RunningDialog& dialog, Control& control) {
            *rect = RECT{dialog.rect.left + control.rect.left, dialog.rect.top + control.rect.top,
                         dialog.rect.left + control.rect.right, dialog.rect.top + control.rect.bottom};
            return true;
        })) {
        return TRUE;
    }
    return WithRunningDialog(window, [&](RunningDialog& dialog) { return (*rect = dialog.rect), true; }) ? TRUE
                                                                                                        : FALSE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    return point != nullptr && WithRunningDialog(window, [&](RunningDialog& dialog) {
               point->x -= dialog.rect.left;
               point->y -= dialog.rect.top;
               return true;
           })
               ? TRUE
               : FALSE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL)
{
    return WithControl(window, [&](RunningDialog&, Control& control) {
               control.rect = RECT{x, y, x + width, y + height};
               return true;
           })
               ? TRUE
               : FALSE;
}

BOOL MapDialogRect(HWND dialog, RECT* rect)
{
    if (rect == nullptr || !WithRunningDialog(dialog, [](RunningDialog&) { return true; })) {
        return FALSE;
    }
    *rect = RECT{HorizontalPixels(rect->left), VerticalPixels(rect->top), HorizontalPixels(rect->right),
                 VerticalPixels(rect->bottom)};
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND after, int, int, int, int, UINT)
{
    if (after == HWND_TOPMOST) {
        const std::lock_guard<std::mutex> lock(UserState().mutex);
        UserState().windowCalls.push_back({WindowCall::Kind::kTopmost, window});
    }
    return window != nullptr ? TRUE : FALSE;
}

BOOL BringWindowToTop(HWND window)
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    UserState().windowCalls.push_back({WindowCall::Kind::kToTop, window});
    return window != nullptr ? TRUE : FALSE;
}

HWND SetFocus(HWND window)
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    return std::exchange(UserState().focus, window);
}

HWND GetFocus()
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    return UserState().focus;
}

BOOL CheckDlgButton(HWND dialog, int controlId, UINT check)
{
    const HWND button = GetDlgItem(dialog, controlId);
    return button != nullptr && (SendMessageW(button, BM_SETCHECK, check, 0), true) ? TRUE : FALSE;
}

UINT IsDlgButtonChecked(HWND dialog, int controlId)
{
    const HWND button = GetDlgItem(dialog, controlId);
    return button != nullptr ? static_cast<UINT>(SendMessageW(button, BM_GETCHECK, 0, 0)) : BST_UNCHECKED;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    for (int id = firstId; id <= lastId; ++id) {
        CheckDlgButton(dialog, id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}

BOOL Beep(DWORD frequency, DWORD)
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    UserState().beepFrequencies.push_back(frequency);
    return TRUE;
}

HINSTANCE ShellExecuteW(HWND, LPCWSTR, LPCWSTR file, LPCWSTR, LPCWSTR, int)
{
    const std::u16string document = TextOf(file);
    HeadlessUser::DocumentOpener opener;
    {
        const std::lock_guard<std::mutex> lock(UserState().mutex);
        UserState().openedDocuments.push_back(document);
        opener = UserState().documentOpener;
    }
    // The opener runs unlocked: it may take its time starting a program.
    const bool opened = !opener || opener(document);
    // Above 32: done.
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(opened ? 42 : SE_ERR_NOASSOC));
}

void HeadlessUser::SetDocumentOpener(DocumentOpener opener)
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    UserState().documentOpener = std::move(opener);
}

BOOL WinHelpW(HWND, LPCWSTR helpFile, UINT, ULONG_PTR)
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    UserState().helpRequests.push_back(TextOf(helpFile));
    return TRUE;
}

bool PostToHeadlessDialog(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return WithRunningDialog(window, [&](RunningDialog& dialog) {
        dialog.posted.push_back({message, wParam, lParam});
        return true;
    });
}

void HeadlessUser::RegisterDialogTemplate(HMODULE module, std::uintptr_t templateId, DialogTemplate dialogTemplate)
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    UserState().describedTemplates[{module, templateId}] = std::move(dialogTemplate);
}

void HeadlessUser::SetClipboardText(const std::u16string& text)
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    UserState().clipboard = text;
}

std::vector<DWORD> HeadlessUser::TakeBeepFrequencies()
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    return std::exchange(UserState().beepFrequencies, {});
}

std::vector<std::u16string> HeadlessUser::TakeOpenedDocuments()
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    return std::exchange(UserState().openedDocuments, {});
}

std::vector<std::u16string> HeadlessUser::TakeHelpRequests()
{
    const std::lock_guard<std::mutex> lock(UserState().mutex);
    return std::exchange(UserState().helpRequests, {});
}
