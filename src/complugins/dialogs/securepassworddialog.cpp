#include "complugins/dialogs/securepassworddialog.h"

#include "complugins/dialogs/printtimedialogsupport.h"
#include "complugins/dialogs/printtimedialogtemplates.h"
#include "complugins/dialogs/securepasscodeinputrules.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "toolbelt/hotkeyhandler.h"
#include "toolbelt/secretbytes.h"
#include "toolbelt/textresourceloader.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"

namespace securepassworddialog_detail {

using namespace PrintTimeDialogSupport;

constexpr const char16_t* kThreadDataProperty = u"TVK_ADVSECPRT_UI_THREAD_DATA";

constexpr int kPasscodeField = 1017;
constexpr int kConfirmationField = 1019;
constexpr int kUserNameField = 1021;
constexpr int kFirstHint = 1023;
constexpr int kSecondHint = 1024;

constexpr std::uint32_t kCaptionText = 1169;
constexpr std::uint32_t kLengthCaption = 2412;
constexpr std::uint32_t kCancelCaption = 1169;
constexpr std::uint32_t kCancelMessage = 1349;
constexpr std::uint32_t kSecondCancelCaption = 1802;
constexpr std::uint32_t kSecondCancelMessage = 1758;

struct ThreadRecord {
    WorkflowObjectWithReusableDataModel* dataModel;
    HMODULE templateModule;
    HMODULE textModule;
    CXString helpPath;
    SecurePrintPromptData* record;
    std::int32_t cancelled = 0;
    std::uint16_t hotKeyId = 0;
    std::int32_t templateId = PrintTimeDialogTemplates::kSecurePrint;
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

void UpdateOkButton(HWND dialog, const SecurePrintPromptData& record)
{
    CXString first = ReadField(dialog, kPasscodeField, SecurePasscodeInputRules::kFieldReadLength + 1);
    CXString second = ReadField(dialog, kConfirmationField, SecurePasscodeInputRules::kFieldReadLength + 1);
    EnableWindow(GetDlgItem(dialog, IDOK), RulesOf(record).IsAcceptable(first, second) ? TRUE : FALSE);
    TavikUtilities::WipeSecret(first);
    TavikUtilities::WipeSecret(second);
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
        UpdateOkButton(dialog, record);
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

void OnOk(HWND dialog, ThreadRecord& thread)
{
    SecurePrintPromptData& record = *thread.record;
    TavikUtilities::WipeSecret(record.passcode);
    record.passcode = ReadField(dialog, kConfirmationField, static_cast<std::size_t>(record.maximumLength) + 1);
    const SecurePasscodeInputRules rules = RulesOf(record);
    if (!rules.IsLengthAllowed(record.passcode.Str().size())) {
        ShowWarning(dialog, LoadText(kLengthCaption), rules.LengthWarning(LoadText(kCaptionText)));
        return;
    }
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
        BringToFront(dialog);
        if (wParam == thread->hotKeyId) {
            HotKeyHandler::HandleSetForegroundHotKey(dialog, thread->hotKeyId);
        }
        return TRUE;
    case WM_HOTKEY:
        if (wParam == thread->hotKeyId) {
            HotKeyHandler::HandleSetForegroundHotKey(dialog, thread->hotKeyId);
        }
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
                UpdateOkButton(dialog, *thread->record);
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
    RunOnOwnThread(
        [&thread] {
            // Only OK confirms.
            if (!PrintTimeDialogSupport::ShowDialogEndedWithOk(thread.templateModule, thread.templateId,
                                                               &SecurePrintDialogProcedure,
                                                               reinterpret_cast<LPARAM>(&thread))) {
                thread.cancelled = 1;
            }
        },
        true);
    TavikUtilities::WipeSecret(record.lastAcceptedText);
    if (thread.cancelled != 0) {
        TavikUtilities::WipeSecret(record.passcode);
        return false;
    }
    return true;
}
