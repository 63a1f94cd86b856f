// Every question the code asks a person goes through one service: yes/no
// questions, notices, error messages (message boxes, whichever way a module
// shows them) and the button a dialog is closed with. Nobody sits in front
// of this machine, so what the person answers is what a test or the host
// scripted, and what was asked is recorded for them to read.
//
// Without an answer the safe one is taken, never a yes: a yes/no question
// is answered "no", a box with Cancel is cancelled, a notice or an error
// (an OK box) is acknowledged with OK, and a dialog is closed (cancelled).
//
// Scripted answers are taken one per question, oldest first; an answer
// function, when set, answers the questions that no scripted answer is
// left for. The host (tavik-host) reads its scripted answers from a file
// (LoadAnswersFile) that only its owner may read or write.
//
// A dialog is answered by what the person does in it (DialogAnswer): texts
// typed or pasted into fields, controls pressed or chosen. Scripted dialog
// answers are taken one per dialog, in the one queue of answers: a dialog
// takes the next answer when it is a dialog answer or a line of the answers
// file; a message box takes it when it is a box answer (a line that is a
// word or a number counts as one) and otherwise leaves it for the next
// dialog. Without a dialog answer the person presses the dialog button
// given, else closes the dialog. A dialog that refuses the answer with a
// message box and stays open asks again: the person gives the next answer,
// a few times at most, and the refusal goes to the refused-answer sink.
//
// The record and the answers are process-wide; Reset empties them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win/windows.h"

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_CANCELTRYCONTINUE = 0x00000006;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_RTLREADING = 0x00002000;
constexpr UINT MB_SETFOREGROUND = 0x00010000;
constexpr UINT MB_TOPMOST = 0x00040000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// What a person was asked.
struct MessageBoxShown {
    HWND owner;
    std::u16string text;
    std::u16string caption;
    UINT type;
    int answer;
};

// One step of a person in a dialog.
struct DialogAction {
    enum class Kind {
        kType,     // select the field's text and type text over it, key by key
        kPaste,    // paste text at the field's selection
        kPress,    // press the control (a button, or Escape for IDCANCEL)
        kSelect,   // choose entry index of a drop-down list
        kFill,     // texts: fill the dialog's fields that take text, in their order
                   // (one text for a prompt that starts with a password field
                   // fills every password field), as an answers-file line does
        kInspect,  // look: the function reads what the dialog shows now
    };
    Kind kind;
    int control = 0;
    std::u16string text;
    int index = 0;
    std::vector<std::u16string> texts;
    std::function<void(HWND dialog)> inspect;
};

struct DialogAnswer {
    std::vector<DialogAction> actions;

    static DialogAction Type(int control, std::u16string text);
    static DialogAction Paste(int control, std::u16string text);
    static DialogAction Press(int control);
    static DialogAction Select(int control, int index);
    static DialogAction Fill(std::vector<std::u16string> texts);
    static DialogAction Inspect(std::function<void(HWND dialog)> inspect);
    // An answers-file line: "cancel" presses Cancel (Escape), "ok" presses
    // OK; any other line's tab-separated texts fill the fields, then OK.
    static DialogAnswer FromLine(const std::u16string& line);
};

class PromptService {
public:
    using Answer = std::function<int(const MessageBoxShown&)>;

    // The kinds of question, by the box's buttons and icon.
    enum class Kind { kYesNo, kNotice, kError, kOkCancel, kOther };
    static Kind KindOf(UINT type);
    // The answer a question of that type gets when nobody answers it.
    static int UnansweredResult(UINT type);

    // Asks: the next scripted answer, else the answer function's, else the
    // unanswered result. The question and its answer are recorded.
    static int Ask(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type);

    // Answers for the next questions, appended to those still waiting.
    static void ScriptAnswers(const std::vector<int>& answers);
    // Null: questions without a scripted answer get the unanswered result.
    static void SetAnswer(Answer answer);
    // What the person does in the next dialogs, after the answers waiting.
    static void ScriptDialog(DialogAnswer answer);
    // For a dialog that starts: the next answer when it is one for a dialog
    // (taken off the queue); false otherwise.
    static bool TakeDialogAnswer(DialogAnswer& answer);
    // Answers the dialogs no scripted answer is left for (the host reads the
    // terminal); null: none. Gets the dialog's caption.
    using DialogAnswerSource = std::function<bool(const std::u16string& caption, DialogAnswer& answer)>;
    static void SetDialogAnswerSource(DialogAnswerSource source);
    // The source's answer for a dialog no scripted answer is left for.
    static bool AskDialogAnswerSource(const std::u16string& caption, DialogAnswer& answer);

    // 0: the person closes dialogs; otherwise the person presses that control.
    static void SetDialogButton(int controlId);
    static int GetDialogButton();

    // What was asked since the last call, oldest first.
    static std::vector<MessageBoxShown> TakeMessageBoxes();
    // How many boxes were asked since the last Reset (TakeMessageBoxes does
    // not lower it), and the last of them (empty texts before the first).
    static std::uint64_t CountMessageBoxes();
    static MessageBoxShown LastMessageBox();

    // A dialog that refused the person's answer with a message box and asks
    // again: the dialog layer hands the box's caption and text to the sink
    // (the host writes them on standard error), then takes the next answer.
    using RefusedAnswerSink = std::function<void(const std::u16string& caption, const std::u16string& text)>;
    static void SetRefusedAnswerSink(RefusedAnswerSink sink);
    static void NoteRefusedAnswer(const std::u16string& caption, const std::u16string& text);
    // While a dialog plays a person's answer on this thread (the dialog
    // layer enters and leaves around it), a box with OK alone (the
    // dialog's warning that it refused the answer, say) is read and closed
    // with OK: it takes no line of the answers file, which belongs to the
    // dialog's next try ("4827" after a refused passcode is the next
    // passcode, not the warning's answer). Scripted box answers it takes
    // as before.
    static void EnterDialogAnswer();
    static void LeaveDialogAnswer();
    // A dialog that nobody answered (no scripted answer, none from the
    // answer source, no dialog button) and that was closed: the dialog
    // layer notes its caption, so that a caller can say why what the dialog
    // asked for is missing.
    static void NoteUnansweredDialog(const std::u16string& caption);
    // The captions noted since the last call, oldest first.
    static std::vector<std::u16string> TakeUnansweredDialogs();

    // Reads scripted answers from a file, one a line, each for the next
    // prompt: for a message box "yes", "no", "ok", "cancel", "abort",
    // "retry", "ignore" or a number; for a dialog "ok", "cancel" or texts
    // separated by tabs (DialogAnswer::FromLine). Blank lines and lines
    // starting with '#' are skipped. The file must be a regular file (not a
    // link) of the calling user that no one else may read or write; a file
    // that is not, a line holding control characters other than tabs or
    // text that is not UTF-8, or a failing read gives false and the
    // reason, and no answer is taken. The texts (passcodes among them) are
    // wiped from memory once a dialog has taken them.
    static bool LoadAnswersFile(const std::string& path, std::string& error);

    // Forgets the answers, the dialog button, the record and the sink.
    static void Reset();
};
