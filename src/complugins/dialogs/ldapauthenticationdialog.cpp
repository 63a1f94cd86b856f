/*
 * Authenticates the printing user against a directory, with a prompt or without one. The prompt's
 * entry point passes a ThreadRecord to LdapDialogProcedure, which finds it again through a window
 * property that InitDialog sets. OK copies the fields into the caller's LdapAuthenticationRecord
 * and runs AuthenticationStep, and the dialog closes with OK only if that succeeds. The entry
 * point without a dialog runs the same step directly, with no owner window.
 */
#include "complugins/dialogs/ldapauthenticationdialog.h"

#include "complugins/dialogs/printtimedialogsupport.h"
#include "complugins/dialogs/printtimedialogtemplates.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "lanfax/ldapphonebook/ldapphonebook.h"
#include "toolbelt/activityindicator.h"
#include "toolbelt/secretbytes.h"
#include "toolbelt/textresourceloader.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"

namespace ldapauthenticationdialog_detail {

using namespace PrintTimeDialogSupport;

constexpr const char16_t* kThreadDataProperty = u"TVK_LDAPPRT_UI_THREAD_DATA";
constexpr int kEmailField = 1021;
constexpr int kPasswordField = 1017;
constexpr std::size_t kFieldLength = 256;

constexpr std::uint32_t kCaptionText = 4538;
constexpr std::uint32_t kRefusedMessage = 4553;
constexpr std::uint32_t kCancelMessage = 4541;
constexpr std::uint32_t kCheckingDirectory = 4542;
constexpr std::uint32_t kCheckingDomain = 4556;

// Both entry points fill the first five fields by position, so their order must not change. The
// record pointer leads to the caller's object, which is how the typed user gets back to the
// caller.
struct ThreadRecord {
    WorkflowObjectWithReusableDataModel* dataModel;
    HMODULE templateModule;
    HMODULE textModule;
    CXString helpPath;
    LdapAuthenticationRecord* record;
    std::uint8_t cancelled = 0;
    std::uint16_t hotKeyId = 0;
    std::int32_t templateId = PrintTimeDialogTemplates::kLdapAuthentication;
};

// Whether neither of the directory's servers answers at all.
bool DirectoryUnreachable(LDAPPhonebook& directory)
{
    // Any result other than 0 counts as not reached. A server is tried only if it has both a host
    // and a port, and the backup only if the first did not answer. With neither set up, reached
    // stays false and the result is true.
    constexpr std::uint32_t kLdapSuccess = 0;
    bool reached = false;
    if (!directory.GetHost().IsEmpty() && directory.GetHostPort() != 0) {
        reached = directory.LDAPConnectionUsingPreferredMethod(directory.GetHost(), directory.GetHostPort()) ==
                  kLdapSuccess;
        // Closed whatever the result was, so that the backup attempt starts without an open
        // connection.
        directory.CloseConnection();
    }
    if (!reached && !directory.GetBackupHost().IsEmpty() && directory.GetBackupPort() != 0) {
        reached = directory.LDAPConnectionUsingPreferredMethod(directory.GetBackupHost(), directory.GetBackupPort()) ==
                  kLdapSuccess;
        directory.CloseConnection();
    }
    return !reached;
}

// The check against the directory, behind the busy indicator. The
// directory-server mode never sends an empty password (a simple bind with
// one would be an unauthenticated bind that the directory accepts).
bool AuthenticationStep(HWND owner, ThreadRecord& thread)
{
    LdapAuthenticationRecord& record = *thread.record;
    CActivityIndicator indicator(owner, 4, nullptr);
    indicator.StartActivity(LoadText(record.authenticationMode == 1 ? kCheckingDirectory : kCheckingDomain),
                            CXString(), 100, 200);
    // Starts as false, so a missing directory, or an empty password in mode 1, counts as a refusal
    // without a call to the directory.
    bool authenticated = false;
    if (record.directory != nullptr && !(record.authenticationMode == 1 && record.password.IsEmpty())) {
        authenticated = record.directory->LDAPAuthentication(record.user, record.password, record.authenticationMode);
    }
    // Stopped before the warning below, so that the busy indicator does not run on behind the
    // message.
    indicator.StopActivity(true);
    // Mode 1 ends here, so passWhenDirectoryUnreachable has no effect on it.
    if (record.authenticationMode == 1) {
        if (!authenticated) {
            ShowWarning(owner, LoadText(kCaptionText), LoadText(kRefusedMessage));
        }
        return authenticated;
    }
    // The domain mode: a refused user does not print either; only the
    // administrator's setting lets a job pass while the directory cannot be
    // reached at all.
    if (!authenticated && record.passWhenDirectoryUnreachable && record.directory != nullptr) {
        // A failed LDAPAuthentication does not tell a refusal from a dead server, so the servers
        // are contacted again. If the first one answers, the user was refused and the result is
        // false; if neither answers, the result is true and the job passes.
        return DirectoryUnreachable(*record.directory);
    }
    return authenticated;
}

void UpdateOkButton(HWND dialog, const LdapAuthenticationRecord& record)
{
    const CXString email = ReadField(dialog, kEmailField, kFieldLength + 1);
    CXString password = ReadField(dialog, kPasswordField, kFieldLength + 1);
    // With passwordRequired off, OK is enabled with an empty password, but in mode 1
    // AuthenticationStep still turns it down.
    const bool enabled = !email.IsEmpty() && (!record.passwordRequired || !password.IsEmpty());
    // The password was copied out of the control only to see whether it is empty, so the copy is
    // wiped at once; this runs at each edit of either field.
    TavikUtilities::WipeSecret(password);
    EnableWindow(GetDlgItem(dialog, IDOK), enabled ? TRUE : FALSE);
}

void InitDialog(HWND dialog, ThreadRecord& thread)
{
    // Comes first because, apart from WM_INITDIALOG, the dialog procedure ignores messages until
    // this property is set, including any notification raised by filling the fields below.
    SetPropW(dialog, kThreadDataProperty, &thread);
    // Posted, not sent, so the dialog comes to the front only after this function has finished.
    PostMessageW(dialog, kLdapForegroundMessage, 0, 0);
    TextResourceLoader::Initialize(thread.dataModel, false);
    SetLoadedText(dialog, 0, kCaptionText);
    SetLoadedText(dialog, 1020, 1416);
    SetLoadedText(dialog, 1016, 4537);
    SetLoadedText(dialog, IDOK, 3705);
    SendDlgItemMessageW(dialog, kEmailField, EM_LIMITTEXT, kFieldLength, 0);
    SendDlgItemMessageW(dialog, kPasswordField, EM_LIMITTEXT, kFieldLength, 0);
    SetDlgItemTextW(dialog, kEmailField, thread.record->user.c_str());
    // The focus goes to the first field still to be filled: the password if the user is already
    // known. The procedure then returns FALSE for WM_INITDIALOG, or Windows would move the focus
    // to its default control.
    SetFocus(GetDlgItem(dialog, thread.record->user.IsEmpty() ? kEmailField : kPasswordField));
}

void OnOk(HWND dialog, ThreadRecord& thread)
{
    LdapAuthenticationRecord& record = *thread.record;
    record.user = ReadField(dialog, kEmailField, kFieldLength + 1);
    // Wiped before the assignment, which might otherwise leave an earlier password behind in
    // released memory.
    TavikUtilities::WipeSecret(record.password);
    record.password = ReadField(dialog, kPasswordField, kFieldLength + 1);
    const bool authenticated = AuthenticationStep(dialog, thread);
    // Comes before the test of the result, so the password is wiped after a refusal as well.
    TavikUtilities::WipeSecret(record.password);
    if (!authenticated) {
        // The dialog stays open with its property in place, so the user can correct the fields and
        // press OK again.
        return;
    }
    // From here on the procedure finds no record and ignores messages that still arrive while the
    // dialog closes.
    RemovePropW(dialog, kThreadDataProperty);
    EndDialog(dialog, IDOK);
}

void OnCancel(HWND dialog, ThreadRecord& thread)
{
    // Shown first, while the dialog is still there to own the message. The user is emptied later,
    // by the entry point.
    ShowWarning(dialog, LoadText(kCaptionText), LoadText(kCancelMessage));
    TavikUtilities::WipeSecret(thread.record->password);
    RemovePropW(dialog, kThreadDataProperty);
    EndDialog(dialog, IDCANCEL);
}

INT_PTR LdapDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        InitDialog(dialog, *reinterpret_cast<ThreadRecord*>(lParam));
        // The focus is set.
        return FALSE;
    }
    auto* thread = static_cast<ThreadRecord*>(GetPropW(dialog, kThreadDataProperty));
    // True for messages that arrive before WM_INITDIALOG and after the dialog was ended.
    if (thread == nullptr) {
        return FALSE;
    }
    // The secure-print prompt's switch has this form; each prompt's controls and their checks are its own.
    switch (message) {
    case kLdapForegroundMessage:
        BringToFront(dialog);
        return TRUE;
    case WM_HOTKEY:
        AnswerHotKey(dialog, wParam, thread->hotKeyId);
        return TRUE;
    case WM_CLOSE:
        OnCancel(dialog, *thread);
        return TRUE;
    case WM_COMMAND: {
        const int control = LOWORD(wParam);
        if (HIWORD(wParam) == EN_UPDATE && (control == kEmailField || control == kPasswordField)) {
            UpdateOkButton(dialog, *thread->record);
        } else if (control == IDOK && HIWORD(wParam) == BN_CLICKED) {
            OnOk(dialog, *thread);
        } else if (control == IDCANCEL) {
            OnCancel(dialog, *thread);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

}  // namespace ldapauthenticationdialog_detail

LdapAuthenticationRecord::~LdapAuthenticationRecord()
{
    using namespace ldapauthenticationdialog_detail;
    // Catches a password left by any path that did not wipe it. The destructor's body runs before
    // the members are destroyed, so the buffer still exists.
    TavikUtilities::WipeSecret(password);
}

bool ShowLdapAuthenticationDialogOnUiThread(WorkflowObjectWithReusableDataModel* dataModel, HMODULE textModule,
                                            const CXString& helpPath, LdapAuthenticationRecord& record)
{
    using namespace ldapauthenticationdialog_detail;
    // Lives on this function's stack and is used by the other thread, so it must not go out of
    // scope before the prompt has ended.
    ThreadRecord thread{dataModel, GetThisModuleHandle(), textModule, helpPath, &record};
    // Only OK is an authenticated user.
    const bool authenticated = ShowPromptOnOwnThread(thread, &LdapDialogProcedure, false);
    TavikUtilities::WipeSecret(record.password);
    if (!authenticated) {
        // Keeps a typed but unproven identity from being taken for the authenticated user.
        record.user.Empty();
    }
    return authenticated;
}

bool ShowLdapAuthenticationDialog(WorkflowObjectWithReusableDataModel* dataModel, HMODULE textModule,
                                  const CXString& helpPath, LdapAuthenticationRecord& record)
{
    using namespace ldapauthenticationdialog_detail;
    ThreadRecord thread{dataModel, GetThisModuleHandle(), textModule, helpPath, &record};
    // The null owner means there is no window behind the indicator or a warning. Unlike the
    // prompt's entry point, this leaves record.user as it is on failure, so the caller must go by
    // the return value.
    return AuthenticationStep(nullptr, thread);
}
