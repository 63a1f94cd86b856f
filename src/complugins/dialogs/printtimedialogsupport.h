// What the print-time prompts share: their texts (from the text module, at
// most 256 characters each), the warning boxes they show, the steps that
// bring a prompt of a background application to the front, and the thread
// a prompt runs on while the application's printing thread waits.
#pragma once

#include <cstdint>
#include <functional>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

namespace PrintTimeDialogSupport {

// The private messages the prompts post to themselves at their start.
constexpr UINT kForegroundMessage = 0x8000 + 100;
constexpr UINT kLdapForegroundMessage = 0x8000 + 300;

// The text, cut to the buffer of 257 characters the dialogs load into; empty
// when there is none.
CXString LoadText(std::uint32_t id);
// Sets the control's (or, with id 0, the dialog's) text when the text
// loads; false (nothing changed) when it does not.
bool SetLoadedText(HWND dialog, int controlId, std::uint32_t textId);

// Foreground, topmost without moving or sizing, to the top.
void BringToFront(HWND dialog);
// A prompt's answer to a hot key message (or a message that carries one):
// HotKeyHandler::HandleSetForegroundHotKey when it is the prompt's own.
void AnswerHotKey(HWND dialog, WPARAM hotKey, std::uint16_t hotKeyId);

// MB_ICONWARNING, with MB_RTLREADING for a right-to-left language.
UINT WarningStyle();
void ShowWarning(HWND owner, const CXString& caption, const CXString& message);

// The field's text, at most capacity - 1 characters.
CXString ReadField(HWND dialog, int controlId, std::size_t capacity);

// Shows the module's dialog template with its procedure and waits for it
// to end; true only when it ended with OK (a dialog that could not be made
// answers -1, which confirms nothing).
bool ShowDialogEndedWithOk(HMODULE module, std::int32_t templateId, INT_PTR (*procedure)(HWND, UINT, WPARAM, LPARAM),
                           LPARAM parameter);

// ShowDialogEndedWithOk on a thread of its own (RunOnOwnThread), waiting
// for the dialog to end.
bool ShowDialogOnOwnThread(HMODULE module, std::int32_t templateId, INT_PTR (*procedure)(HWND, UINT, WPARAM, LPARAM),
                           LPARAM parameter, bool pumpCallerMessages);

// A print-time prompt's dialog on its own thread, over the prompt's thread
// record (its template and the dialog's parameter): a dialog that did not
// end with OK marks the record cancelled. True when the record is not
// cancelled.
template <class ThreadRecord>
bool ShowPromptOnOwnThread(ThreadRecord& thread, INT_PTR (*procedure)(HWND, UINT, WPARAM, LPARAM),
                           bool pumpCallerMessages)
{
    if (!ShowDialogOnOwnThread(thread.templateModule, thread.templateId, procedure, reinterpret_cast<LPARAM>(&thread),
                               pumpCallerMessages)) {
        thread.cancelled = 1;
    }
    return thread.cancelled == 0;
}

// Runs the work on a thread of its own and waits for it. With
// pumpCallerMessages the waiting thread looks at its message queue every
// 100 ms (without removing anything), so that messages sent to it are
// delivered meanwhile.
void RunOnOwnThread(const std::function<void()>& work, bool pumpCallerMessages);

}  // namespace PrintTimeDialogSupport
