/*
 * Shows a modal warning and hands the user's two choices back as bytes in the caller's record.
 * ShowPrintingProblemsDialog passes the record to the dialog procedure, where InitDialog stores it
 * as a window property for the later messages and fills in the texts. The bytes are cleared at the
 * start and written only on OK, so a cancelled dialog leaves both at 0.
 */
#include "complugins/dialogs/printingproblemsdialog.h"

#include "complugins/dialogs/printtimedialogsupport.h"
#include "complugins/dialogs/printtimedialogtemplates.h"
#include "toolbelt/application.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/hotkeyhandler.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/textresourceloader.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"

namespace printingproblemsdialog_detail {

using namespace PrintTimeDialogSupport;

constexpr const char16_t* kThreadDataProperty = u"TVK_ACROBAT_READER_UI_THREAD_DATA";
constexpr int kExplanation = 2000;
constexpr int kFix = 2007;
constexpr int kDoNotFix = 2005;
constexpr int kDoNotFixAtAll = 2004;
constexpr int kDoNotShowAgain = 2006;

// The application's major version: its version string up to the first '.'.
CXString MajorVersion()
{
    const std::u16string version = Application::GetCallingApplicationOrDllVersionString().Str();
    // "23.6.1" gives "23". Without a dot, find returns npos and substr keeps the whole string, so
    // "23" stays "23" and an empty string stays empty.
    return CXString(version.substr(0, version.find(u'.')));
}

// The text with the version put in for its "%s"; a text without one (or
// with other placeholders) stays as it is.
CXString WithVersion(std::uint32_t id, const CXString& version)
{
    const CXString text = LoadText(id);
    try {
        return TavikUtilities::formatString(text, version);
    } catch (const TavikException&) {
        return text;
    }
}

void InitDialog(HWND dialog, PrintingProblemsDialogRecord& record)
{
    // Set before anything else, since the procedure ignores messages for a dialog without it.
    SetPropW(dialog, kThreadDataProperty, &record);
    PostMessageW(dialog, kForegroundMessage, 0, 0);
    const CXString version = MajorVersion();
    SetLoadedText(dialog, 0, 1689);
    // The three texts share one format: each "%s" is the version.
    const CXString joined = LoadText(4568) + CXString("\n\n") + LoadText(4570) + CXString("\n\n") + LoadText(4569);
    CXString explanation;
    // The fallback is all or nothing: if formatString throws, the three joined texts are all shown
    // with their placeholders, not just the one that did not fit.
    try {
        explanation = TavikUtilities::formatString(joined, version, version, version);
    } catch (const TavikException&) {
        explanation = joined;
    }
    SetDlgItemTextW(dialog, kExplanation, explanation.c_str());
    SetDlgItemTextW(dialog, kFix, WithVersion(4567, version).c_str());
    SetDlgItemTextW(dialog, kDoNotFix, WithVersion(4572, version).c_str());
    SetDlgItemTextW(dialog, kDoNotFixAtAll, LoadText(378).c_str());
    SetDlgItemTextW(dialog, kDoNotShowAgain, LoadText(3371).c_str());
    // Written without a null check; ShowPrintingProblemsDialog makes sure that result points to
    // something. A caller's own buffer needs room for two bytes.
    record.result[0] = 0;
    record.result[1] = 0;
    // The fix is the default, so pressing OK at once writes 1 and 0.
    CheckRadioButton(dialog, kDoNotFixAtAll, kFix, kFix);
}

INT_PTR PrintingProblemsDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        InitDialog(dialog, *reinterpret_cast<PrintingProblemsDialogRecord*>(lParam));
        // InitDialog sets no focus, so TRUE leaves it to Windows to choose the first control.
        return TRUE;
    }
    auto* record = static_cast<PrintingProblemsDialogRecord*>(GetPropW(dialog, kThreadDataProperty));
    if (record == nullptr) {
        return FALSE;
    }
    const bool close = message == WM_CLOSE;
    if (message == kForegroundMessage) {
        BringToFront(dialog);
        return TRUE;
    }
    // A hot key with another id falls through to the FALSE at the end and counts as not handled.
    if (message == WM_HOTKEY && wParam == record->hotKeyId) {
        HotKeyHandler::HandleSetForegroundHotKey(dialog, record->hotKeyId);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        // Only kFix gives 1. The other two radio buttons both give 0, so the caller cannot tell
        // them apart.
        record->result[0] = IsDlgButtonChecked(dialog, kFix) == BST_CHECKED ? 1 : 0;
        record->result[1] = IsDlgButtonChecked(dialog, kDoNotShowAgain) == BST_CHECKED ? 1 : 0;
        // Removed before EndDialog, so messages that still arrive no longer reach the record.
        RemovePropW(dialog, kThreadDataProperty);
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    // Closing the window counts as cancelling. The result bytes keep the zeros from InitDialog,
    // even if the user had changed the choices.
    if (close || (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)) {
        RemovePropW(dialog, kThreadDataProperty);
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

}  // namespace printingproblemsdialog_detail

INT_PTR ShowPrintingProblemsDialog(PrintingProblemsDialogRecord& record)
{
    using namespace printingproblemsdialog_detail;
    // Stands in for a missing result buffer, so the dialog can write its bytes as usual.
    // DialogBoxParamW returns only once the dialog has ended, so this local array outlives its
    // use.
    std::uint8_t scratch[2] = {0, 0};
    if (record.result == nullptr) {
        record.result = scratch;
    }
    // There is no activation context to enter on this platform.
    const INT_PTR result =
        DialogBoxParamW(record.templateModule, MAKEINTRESOURCEW(static_cast<std::uintptr_t>(record.templateId)),
                        nullptr, &PrintingProblemsDialogProcedure, reinterpret_cast<LPARAM>(&record));
    // Puts the null back, or the caller's record would keep a pointer into this function's stack.
    if (record.result == scratch) {
        record.result = nullptr;
    }
    // Only a real cancel sets the flag. If the dialog cannot be made, cancelled keeps the value
    // the caller gave it, and only the return value shows the failure.
    if (result == IDCANCEL) {
        record.cancelled = 1;
    }
    return result;
}
