#include "complugins/dialogs/securepassworddialog.h"

#include <algorithm>

#include "complugins/dialogs/printtimedialogsupport.h"
#include "complugins/dialogs/printtimedialogtemplates.h"
#include "complugins/dialogs/securepasscodeinputrules.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "toolbelt/secretbytes.h"
#include "toolbelt/textresourceloader.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"

namespace securepassworddialog_detail {

using namespace PrintTimeDialogSupport;

constexpr const char16_t* kThreadDataProperty = u"TVK_ADVSECPRT_UI_THREAD_DATA";
// A passcode field's own procedure, while the dialog watches what it takes.
constexpr const char16_t* kFieldProcedureProperty = u"TVK_ADVSECPRT_FIELD_PROC";

constexpr int kPasscodeField = 1017;
constexpr int kConfirmationField = 1019;
constexpr int kUserNameField = 1021;
constexpr int kFirstHint = 1023;
constexpr int kSecondHint = 1024;

constexpr std::uint32_t kCaptionText = 1169;
constexpr std::uint32_t kCancelCaption = 1169;
constexpr std::uint32_t kCancelMessage = 1349;
constexpr std::uint32_t kSecondCancelCaption = 1802;
constexpr std::uint32_t kSecondCancelMessage = 1758;
constexpr std::uint32_t kMismatchText = 4773;
constexpr std::uint32_t kTypeAgainText = 4768;

struct ThreadRecord {
    WorkflowObjectWithReusableDataModel* dataModel;
    HMODULE templateModule;
    HMODULE textModule;
    CXString helpPath;
    SecurePrintPromptData* record;
    std::int32_t cancelled = 0;
    std::uint16_t hotKeyId = 0;
    std::int32_t templateId = PrintTimeDialogTemplates::kSecurePrint;
    // A character typed into the passcode field, or the confirmation
    // field, that the field did not take, since the field was last typed
    // over whole: OK then refuses what the field holds, which is not what
    // was typed.
    bool dropped[2] = {false, false};
};

ThreadRecord* RecordOf(HWND dialog)
{
    return static_cast<ThreadRecord*>(GetPropW(dialog, kThreadDataProperty));
}

SecurePasscodeInputRules RulesOf(const SecurePrintPromptData& record)
{
    return SecurePasscodeInputRules(record.minimumLength, record.maximumLength, record.freeCharacters,
                                    record.allowedCharacters);
}

// OK may be pressed once both fields hold text, or once a field left out
// what was typed into it: what breaks the rule is refused with the rule
// when OK is pressed, so that a person who cannot see the fields (a prompt
// answered from a file or a terminal) is told why.
void UpdateOkButton(HWND dialog)
{
    const ThreadRecord* thread = RecordOf(dialog);
    const bool dropped = thread != nullptr && (thread->dropped[0] || thread->dropped[1]);
    const bool filled = GetWindowTextLengthW(GetDlgItem(dialog, kPasscodeField)) > 0 &&
                        GetWindowTextLengthW(GetDlgItem(dialog, kConfirmationField)) > 0;
    EnableWindow(GetDlgItem(dialog, IDOK), filled || dropped ? TRUE : FALSE);
}

// The passcode fields are subclassed: a typed character that the field did
// not take (the digits-only style, the length limit, the character check)
// is remembered for OK.
LRESULT PasscodeFieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(field, kFieldProcedureProperty));
    if (previous == nullptr) {
        return 0;
    }
    if (message == WM_DESTROY) {
        RemovePropW(field, kFieldProcedureProperty);
        SetWindowLongPtrW(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        return CallWindowProcW(previous, field, message, wParam, lParam);
    }
    ThreadRecord* thread = RecordOf(GetParent(field));
    if (thread == nullptr || message != WM_CHAR || wParam < 32) {
        return CallWindowProcW(previous, field, message, wParam, lParam);
    }
    bool& dropped = thread->dropped[GetDlgCtrlID(field) == kPasscodeField ? 0 : 1];
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const auto length = static_cast<DWORD>(GetWindowTextLengthW(field));
    // Typing over the whole text (or into an empty field) starts anew.
    if (length == 0 || (std::min(start, end) == 0 && std::max(start, end) >= length)) {
        dropped = false;
    }
    const DWORD selected = std::min(std::max(start, end) - std::min(start, end), length);
    const LRESULT result = CallWindowProcW(previous, field, message, wParam, lParam);
    if (static_cast<DWORD>(GetWindowTextLengthW(field)) != length - selected + 1) {
        dropped = true;
        UpdateOkButton(GetParent(field));
    }
    return result;
}

void WatchField(HWND dialog, int control)
{
    const HWND field = GetDlgItem(dialog, control);
    if (field == nullptr) {
        return;
    }
    const LONG_PTR previous =
        SetWindowLongPtrW(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PasscodeFieldProcedure));
    SetPropW(field, kFieldProcedureProperty, reinterpret_cast<HANDLE>(previous));
}

void InitDialog(HWND dialog, ThreadRecord& thread)
{
    SecurePrintPromptData& record = *thread.record;
    SetPropW(dialog, kThreadDataProperty, &thread);
    if (thread.dataModel != nullptr) {
        TextResourceLoader::Initialize(thread.dataModel, false);
    }
    PostMessageW(dialog, kForegroundMessage, thread.hotKeyId, 0);

    SetLoadedText(dialog, 0, kCaptionText);
    static const struct {
        int control;
        std::uint32_t text;
    } kTexts[] = {{IDOK, 3705}, {IDCANCEL, 2433}, {1016, 83}, {1018, 2373}, {1020, 4317}, {1022, 113}};
    for (const auto& entry : kTexts) {
        SetLoadedText(dialog, entry.control, entry.text);
    }
    const CXString hint = RulesOf(record).LengthHint();
    SetDlgItemTextW(dialog, kFirstHint, hint.c_str());
    SetDlgItemTextW(dialog, kSecondHint, hint.c_str());

    for (const int field : {kPasscodeField, kConfirmationField}) {
        const HWND window = GetDlgItem(dialog, field);
        SendMessageW(window, EM_LIMITTEXT, static_cast<WPARAM>(record.maximumLength), 0);
        if (!record.freeCharacters) {
            SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | ES_NUMBER);
        }
    }
    SetDlgItemTextW(dialog, kUserNameField, record.userName.c_str());
    SetDlgItemTextW(dialog, kPasscodeField, record.passcode.c_str());
    SetDlgItemTextW(dialog, kConfirmationField, record.passcode.c_str());
    WatchField(dialog, kPasscodeField);
    WatchField(dialog, kConfirmationField);
    SetFocus(GetDlgItem(dialog, kPasscodeField));
    EnableWindow(GetDlgItem(dialog, IDOK), record.passcode.IsEmpty() ? FALSE : TRUE);
}

// A character outside the allowed set: beep, put the last accepted text
// back and the caret one before where the selection started.
void CheckTypedCharacters(HWND dialog, int field, SecurePrintPromptData& record)
{
    TavikUtilities::WipeSecret(record.passcode);
    record.passcode = ReadField(dialog, field, static_cast<std::size_t>(record.maximumLength) + 1);
    if (RulesOf(record).FirstRejected(record.passcode) == std::u16string::npos) {
        UpdateOkButton(dialog);
        TavikUtilities::WipeSecret(record.lastAcceptedText);
        record.lastAcceptedText = record.passcode;
        return;
    }
    Beep(1000, 200);
    DWORD start = 0;
    const HWND window = GetDlgItem(dialog, field);
    SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    SetWindowTextW(window, record.lastAcceptedText.c_str());
    const WPARAM caret = start > 0 ? start - 1 : 0;
    SendMessageW(window, EM_SETSEL, caret, static_cast<LPARAM>(caret));
}

// A passcode OK does not take: the warning says why (the rule, or the two
// fields that differ), the fields are emptied, and the dialog stays open.
void RefusePasscode(HWND dialog, ThreadRecord& thread, const CXString& why)
{
    SecurePrintPromptData& record = *thread.record;
    TavikUtilities::WipeSecret(record.passcode);
    record.passcode.Empty();
    TavikUtilities::WipeSecret(record.lastAcceptedText);
    record.lastAcceptedText.Empty();
    record.refusal = why;
    SetDlgItemTextW(dialog, kPasscodeField, u"");
    SetDlgItemTextW(dialog, kConfirmationField, u"");
    thread.dropped[0] = thread.dropped[1] = false;
    UpdateOkButton(dialog);
    ShowWarning(dialog, LoadText(kCaptionText), why + CXString(" ") + LoadText(kTypeAgainText));
}

void OnOk(HWND dialog, ThreadRecord& thread)
{
    SecurePrintPromptData& record = *thread.record;
    const SecurePasscodeInputRules rules = RulesOf(record);
    CXString first = ReadField(dialog, kPasscodeField, SecurePasscodeInputRules::kFieldReadLength + 1);
    TavikUtilities::WipeSecret(record.passcode);
    record.passcode = ReadField(dialog, kConfirmationField, SecurePasscodeInputRules::kFieldReadLength + 1);
    const bool typedAsHeld = !thread.dropped[0] && !thread.dropped[1];
    const bool valid = typedAsHeld && rules.IsValid(first) && rules.IsValid(record.passcode);
    const bool same = first == record.passcode;
    TavikUtilities::WipeSecret(first);
    if (!valid) {
        RefusePasscode(dialog, thread, rules.RuleText());
        return;
    }
    if (!same) {
        RefusePasscode(dialog, thread, LoadText(kMismatchText));
        return;
    }
    record.refusal.Empty();
    RemovePropW(dialog, kThreadDataProperty);
    EndDialog(dialog, IDOK);
}

void OnCancel(HWND dialog, ThreadRecord& thread)
{
    const bool second = thread.record->secondCancelTexts;
    ShowWarning(dialog, LoadText(second ? kSecondCancelCaption : kCancelCaption),
                LoadText(second ? kSecondCancelMessage : kCancelMessage));
    RemovePropW(dialog, kThreadDataProperty);
    EndDialog(dialog, IDCANCEL);
}

INT_PTR SecurePrintDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        InitDialog(dialog, *reinterpret_cast<ThreadRecord*>(lParam));
        return FALSE;
    }
    ThreadRecord* thread = RecordOf(dialog);
    if (thread == nullptr) {
        return FALSE;
    }
    switch (message) {
    case kForegroundMessage:
        // The message carries the hot key id it was posted with.
        BringToFront(dialog);
        AnswerHotKey(dialog, wParam, thread->hotKeyId);
        return TRUE;
    case WM_HOTKEY:
        AnswerHotKey(dialog, wParam, thread->hotKeyId);
        return TRUE;
    case WM_CLOSE:
        OnCancel(dialog, *thread);
        return TRUE;
    case WM_COMMAND: {
        const int control = LOWORD(wParam);
        if (HIWORD(wParam) == EN_UPDATE && (control == kPasscodeField || control == kConfirmationField)) {
            if (thread->record->freeCharacters) {
                CheckTypedCharacters(dialog, control, *thread->record);
            } else {
                UpdateOkButton(dialog);
            }
        } else if (control == IDOK && HIWORD(wParam) == BN_CLICKED) {
            OnOk(dialog, *thread);
        } else if (control == IDCANCEL && HIWORD(wParam) == BN_CLICKED) {
            OnCancel(dialog, *thread);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

}  // namespace securepassworddialog_detail

SecurePrintPromptData::~SecurePrintPromptData()
{
    using namespace securepassworddialog_detail;
    TavikUtilities::WipeSecret(passcode);
    TavikUtilities::WipeSecret(lastAcceptedText);
}

bool ShowSecurePrintDialogOnUiThread(WorkflowObjectWithReusableDataModel* dataModel, HMODULE textModule,
                                     const CXString& helpPath, SecurePrintPromptData& record)
{
    using namespace securepassworddialog_detail;
    ThreadRecord thread{dataModel, GetThisModuleHandle(), textModule, helpPath, &record};
    // There is no activation context to enter on this platform: the dialog
    // runs straight from the module's template.
    // Only OK confirms.
    const bool confirmed = ShowPromptOnOwnThread(thread, &SecurePrintDialogProcedure, true);
    TavikUtilities::WipeSecret(record.lastAcceptedText);
    if (!confirmed) {
        TavikUtilities::WipeSecret(record.passcode);
    }
    return confirmed;
}
