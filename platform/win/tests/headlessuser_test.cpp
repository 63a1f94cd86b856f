#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "win/headlessuser.h"
#include "win/messagewindow.h"
#include "win/moduleapi.h"

namespace headlessuser_test {

// Resets on both sides: before, so that earlier use in the process cannot leak in, and after, so
// that nothing set here reaches later tests.
class HeadlessUserTest : public ::testing::Test {
protected:
    HeadlessUserTest() { HeadlessUser::Reset(); }
    ~HeadlessUserTest() override { HeadlessUser::Reset(); }
};

TEST_F(HeadlessUserTest, NoQuestionIsAnsweredYesUnlessATestSaysSo)
{
    // With no answer set, the box is cancelled, so code that asks before deleting does not go
    // ahead.
    EXPECT_EQ(MessageBoxW(nullptr, u"Delete?", u"Title", MB_OKCANCEL), IDCANCEL);
    // The function sees the whole box and decides by its caption, so one setting can answer
    // several questions differently.
    PromptService::SetAnswer([](const MessageBoxShown& box) { return box.caption == u"Yes" ? IDOK : IDCANCEL; });
    EXPECT_EQ(MessageBoxW(nullptr, u"Text", u"Yes", MB_OKCANCEL | MB_ICONWARNING), IDOK);
    EXPECT_EQ(MessageBoxW(nullptr, u"Text", u"No", MB_OKCANCEL), IDCANCEL);
    const auto boxes = PromptService::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, u"Delete?");
    EXPECT_EQ(boxes[1].type, MB_OKCANCEL | MB_ICONWARNING);
    // Taking the boxes empties the list; a second take finds nothing.
    EXPECT_TRUE(PromptService::TakeMessageBoxes().empty());
    MessageBeep(MB_ICONWARNING);
    // The count is exactly 1 although a box with a warning icon was shown before, so showing a box
    // does not count as a beep.
    EXPECT_EQ(HeadlessUser::TakeBeepCount(), 1);
}

// Fills the dialog from lParam when it starts and ends it with 7 when control 12 is pressed.
// Everything else returns 0, meaning not handled, which leaves closing to the default.
INT_PTR SampleDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowTextW(dialog, reinterpret_cast<LPCWSTR>(lParam));
        SetDlgItemTextW(dialog, 10, u"message");
        // Control 99 is not in the template the test registers. The text must be dropped without
        // disturbing the dialog, and the test checks that it is not recorded.
        SetDlgItemTextW(dialog, 99, u"no such control");
        SendDlgItemMessageW(dialog, 11, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_WARNING)), 0);
    } else if (message == WM_COMMAND && LOWORD(wParam) == 12) {
        EndDialog(dialog, 7);
    }
    return 0;
}

TEST_F(HeadlessUserTest, DialogsNeedTheirTemplateAndEndAsTheirProcedureSays)
{
    HMODULE program = GetModuleHandleW(nullptr);
    ASSERT_NE(program, nullptr);
    // Without a registered template the dialog cannot be made, and -1 tells this apart from a
    // result given to EndDialog.
    EXPECT_EQ(DialogBoxParamW(program, MAKEINTRESOURCEW(187), nullptr, &SampleDialogProcedure, 0), -1);

    HeadlessUser::RegisterDialogTemplate(program, 187, {10, 11, 12});
    const auto title = reinterpret_cast<LPARAM>(u"Title");
    // Closed by the user: the procedure ignores WM_CLOSE, so the dialog is cancelled.
    EXPECT_EQ(DialogBoxParamW(program, MAKEINTRESOURCEW(187), nullptr, &SampleDialogProcedure, title), IDCANCEL);
    // From here on control 12 is pressed, which reaches the procedure as WM_COMMAND and ends the
    // dialog with 7 instead of IDCANCEL.
    PromptService::SetDialogButton(12);
    EXPECT_EQ(DialogBoxParamW(program, MAKEINTRESOURCEW(187), nullptr, &SampleDialogProcedure, title), 7);
    const auto dialogs = HeadlessUser::TakeDialogBoxes();
    // Two dialogs are recorded: the cancelled one and the one ended with 7. The attempt without a
    // template leaves no record.
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].templateId, 187u);
    EXPECT_EQ(dialogs[1].title, u"Title");
    // The map holds only control 10: controls 11 and 12 got no text, and 99 does not exist.
    EXPECT_EQ(dialogs[1].controlTexts, (std::map<int, std::u16string>{{10, u"message"}}));
    EXPECT_EQ(dialogs[1].controlIcons.at(11), LoadIconW(nullptr, IDI_WARNING));
    EXPECT_FALSE(EndDialog(reinterpret_cast<HWND>(0x40000000), 1));  // no longer running
}

// A field that takes no vowel: subclassed the way the driver's dialogs
// filter their fields.
WNDPROC g_previousFieldProcedure = nullptr;
// Shows that a subclassed field gets its WM_DESTROY. The test sets it to 0 before each dialog and
// expects 1 afterwards.
int g_destroyedFields = 0;

LRESULT NoVowelProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only typed characters arrive as WM_CHAR, so pasted text passes this filter. Returning 0
    // swallows the character before the field's own procedure sees it.
    if (message == WM_CHAR && std::u16string(u"aeiou").find(static_cast<char16_t>(wParam)) != std::u16string::npos) {
        return 0;
    }
    if (message == WM_DESTROY) {
        ++g_destroyedFields;
        // Puts the earlier procedure back before the field goes away. The message is still passed
        // on below, so the field can do its own cleanup.
        SetWindowLongPtrW(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previousFieldProcedure));
    }
    return CallWindowProcW(g_previousFieldProcedure, field, message, wParam, lParam);
}

// What the procedure saw during one dialog. The test owns it on its stack, and the dialog holds a
// pointer to it in a window property.
struct ControlsRecord {
    std::vector<std::u16string> updates;
    int posted = 0;
};

INT_PTR ControlsDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The property is null until WM_INITDIALOG has set it and again after IDOK removes it, hence
    // the null checks in the branches that use the record.
    auto* record = static_cast<ControlsRecord*>(GetPropW(dialog, u"record"));
    if (message == WM_INITDIALOG) {
        SetPropW(dialog, u"record", reinterpret_cast<HANDLE>(lParam));
        SendDlgItemMessageW(dialog, 21, EM_LIMITTEXT, 4, 0);
        const HWND name = GetDlgItem(dialog, 22);
        g_previousFieldProcedure =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(name, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NoVowelProcedure)));
        // OK starts disabled, and the EN_UPDATE branch enables it only while field 21 holds
        // exactly 4 characters.
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
        // A posted message waits in the queue until the dialog's message loop runs, unlike a sent
        // one. The test expects it exactly once, even for a dialog that is cancelled.
        PostMessageW(dialog, WM_APP + 1, 0, 0);
    } else if (record != nullptr && message == WM_APP + 1) {
        ++record->posted;
    } else if (record != nullptr && message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE) {
        WCHAR text[32] = {};
        GetDlgItemTextW(dialog, LOWORD(wParam), text, 32);
        record->updates.push_back(text);
        EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthW(GetDlgItem(dialog, 21)) == 4);
    } else if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        // The property goes before the dialog ends, so a message that still arrives finds no
        // record.
        RemovePropW(dialog, u"record");
        EndDialog(dialog, IDOK);
    }
    return 0;
}

TEST_F(HeadlessUserTest, DescribedControlsTakeTypingPastingAndPressingAsTheirKindsDo)
{
    HMODULE program = GetModuleHandleW(nullptr);
    HeadlessUser::RegisterDialogTemplate(
        program, 300,
        DialogTemplate{u"Controls", 100, 60,
                       {{21, DialogControlKind::kEdit, 5, 5, 40, 12, ES_NUMBER, u""},
                        {22, DialogControlKind::kEdit, 5, 20, 40, 12, 0, u""},
                        {23, DialogControlKind::kEdit, 5, 35, 40, 12, ES_READONLY, u""},
                        {IDOK, DialogControlKind::kDefaultButton, 50, 45, 20, 12, 0, u"OK"}}});
    // The scripted actions for one dialog, with the result and the final texts of fields 21 and
    // 22.
    struct Case {
        std::vector<DialogAction> actions;
        INT_PTR result;
        std::u16string number;
        std::u16string name;
    };
    std::vector<Case> cases;
    // Digits only, at most 4 of them; a pressed OK that is disabled does nothing.
    cases.push_back({{DialogAnswer::Type(21, u"1a2b345"), DialogAnswer::Press(IDOK)}, IDOK, u"1234", u""});
    // Two digits leave OK disabled, so the press has no effect. The script then runs out with the
    // dialog still open, which cancels it, but the typed "12" is still recorded.
    cases.push_back({{DialogAnswer::Type(21, u"12"), DialogAnswer::Press(IDOK)}, IDCANCEL, u"12", u""});
    // The subclassed field drops vowels when typed, not when pasted.
    cases.push_back({{DialogAnswer::Type(22, u"tavik"), DialogAnswer::Paste(22, u"ou"), DialogAnswer::Type(21, u"9999"),
                      DialogAnswer::Press(IDOK)},
                     IDOK, u"9999", u"tvkou"});
    // An answers-file line fills the fields that take text, in their order.
    cases.push_back({DialogAnswer::FromLine(u"4321\tbrk").actions, IDOK, u"4321", u"brk"});
    // The line "cancel" is a command and not text: neither field receives it.
    cases.push_back({DialogAnswer::FromLine(u"cancel").actions, IDCANCEL, u"", u""});
    for (const Case& c : cases) {
        g_destroyedFields = 0;
        ControlsRecord record;
        // The answer must be queued before the dialog opens, as the next call does not return
        // until the dialog is over.
        PromptService::ScriptDialog(DialogAnswer{c.actions});
        EXPECT_EQ(DialogBoxParamW(program, MAKEINTRESOURCEW(300), nullptr, &ControlsDialogProcedure,
                                  reinterpret_cast<LPARAM>(&record)),
                  c.result);
        const auto shown = HeadlessUser::TakeDialogBoxes();
        // Taking the records clears them, so each pass finds just its own dialog.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, u"Controls");
        EXPECT_EQ(shown[0].controlTexts.at(21), c.number);
        EXPECT_EQ(shown[0].controlTexts.at(22), c.name);
        EXPECT_EQ(record.posted, 1);
        EXPECT_EQ(g_destroyedFields, 1);
    }
    // Nothing in this test calls MessageBeep itself, so the beeps come from how the controls
    // handle the scripted actions.
    EXPECT_GT(HeadlessUser::TakeBeepCount(), 0);
}

// A dialog whose OK takes only "fine" in its field: anything else is refused
// with a warning, and the dialog stays open.
INT_PTR RefusingDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        WCHAR text[16] = {};
        GetDlgItemTextW(dialog, 31, text, 16);
        // The comparison is exact, and a refusal does not call EndDialog, so the dialog keeps
        // running and can be answered again.
        if (std::u16string(text) == u"fine") {
            EndDialog(dialog, IDOK);
        } else {
            MessageBoxW(dialog, u"Type fine.", u"Refusing", MB_OK | MB_ICONWARNING);
        }
    } else if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    }
    return 0;
}

TEST_F(HeadlessUserTest, ADialogThatRefusesAnAnswerWithAMessageAsksAgainAFewTimesAtMost)
{
    HMODULE program = GetModuleHandleW(nullptr);
    HeadlessUser::RegisterDialogTemplate(
        program, 301,
        DialogTemplate{u"Refusing", 80, 40,
                       {{31, DialogControlKind::kEdit, 5, 5, 40, 12, 0, u""},
                        {IDOK, DialogControlKind::kDefaultButton, 50, 20, 20, 12, 0, u"OK"}}});
    std::vector<std::u16string> noted;
    // The sink holds a reference to a local vector, so it must be taken off before the test
    // returns, as the last line does.
    PromptService::SetRefusedAnswerSink(
        [&noted](const std::u16string& caption, const std::u16string& text) { noted.push_back(caption + u": " + text); });
    const auto show = [&] {
        return DialogBoxParamW(program, MAKEINTRESOURCEW(301), nullptr, &RefusingDialogProcedure, 0);
    };
    // Refused twice, then taken: the later answers answer the same dialog,
    // and each refusal reaches the sink.
    for (const char16_t* line : {u"no", u"nope", u"fine"}) {
        PromptService::ScriptDialog(DialogAnswer::FromLine(line));
    }
    EXPECT_EQ(show(), IDOK);
    // Two refusals are noted, for "no" and "nope". The third answer, "fine", is accepted without a
    // message.
    EXPECT_EQ(noted, (std::vector<std::u16string>{u"Refusing: Type fine.", u"Refusing: Type fine."}));
    // No answer left: the refused dialog is closed.
    noted.clear();
    PromptService::ScriptDialog(DialogAnswer::FromLine(u"no"));
    // The one answer is used up by the refusal, and with none left the dialog is cancelled instead
    // of waiting for ever.
    EXPECT_EQ(show(), IDCANCEL);
    EXPECT_EQ(noted.size(), 1u);
    // An answer source that never gives up is asked a few times, not for ever.
    noted.clear();
    int asked = 0;
    PromptService::SetDialogAnswerSource([&asked](const std::u16string&, DialogAnswer& answer) {
        ++asked;
        answer = DialogAnswer::FromLine(u"wrong");
        return true;
    });
    EXPECT_EQ(show(), IDCANCEL);
    // The limit counts the first answer too: eight answers, eight refusals, then the dialog is
    // cancelled.
    EXPECT_EQ(asked, 8);
    EXPECT_EQ(noted.size(), 8u);
    // Without a refusal no second answer is taken: it stays for the next dialog.
    PromptService::SetDialogAnswerSource(nullptr);
    // This answer types "fine" but does not press OK, so no message box appears. The dialog is
    // cancelled, and the second queued answer must not be used for it.
    PromptService::ScriptDialog(DialogAnswer{{DialogAnswer::Type(31, u"fine")}});
    PromptService::ScriptDialog(DialogAnswer::FromLine(u"fine"));
    EXPECT_EQ(show(), IDCANCEL);
    // Succeeds because the second answer is still in the queue.
    EXPECT_TRUE(PromptService::TakeDialogAnswer(*std::make_unique<DialogAnswer>()));
    PromptService::SetRefusedAnswerSink(nullptr);
}

TEST_F(HeadlessUserTest, ButtonsListsPropertiesAndPositionsOfARunningDialog)
{
    HMODULE program = GetModuleHandleW(nullptr);
    HeadlessUser::RegisterDialogTemplate(
        program, 301,
        DialogTemplate{u"Choices", 100, 60,
                       {{31, DialogControlKind::kRadioButton, 4, 4, 40, 10, 0, u"A"},
                        {32, DialogControlKind::kStatic, 4, 16, 40, 10, 0, u""},
                        {33, DialogControlKind::kRadioButton, 4, 28, 40, 10, 0, u"B"},
                        {34, DialogControlKind::kDropDownList, 4, 40, 40, 40, 0, u""}}});
    std::vector<std::u16string> seen;
    PromptService::ScriptDialog(DialogAnswer{{
        DialogAnswer::Press(31),
        DialogAnswer::Press(33),
        DialogAnswer::Select(34, 1),
        DialogAnswer::Inspect([&](HWND dialog) {
            // Radio button 31 was pressed first and 33 after it. Pressing 33 clears 31, even with
            // a static control between them, so this gives "-" and the next line "B".
            seen.push_back(IsDlgButtonChecked(dialog, 31) == BST_CHECKED ? u"A" : u"-");
            seen.push_back(IsDlgButtonChecked(dialog, 33) == BST_CHECKED ? u"B" : u"-");
            WCHAR entry[16] = {};
            // The selected index is 1, counted from 0, which is the entry "second".
            SendDlgItemMessageW(dialog, 34, CB_GETLBTEXT, static_cast<WPARAM>(
                SendDlgItemMessageW(dialog, 34, CB_GETCURSEL, 0, 0)), reinterpret_cast<LPARAM>(entry));
            seen.push_back(entry);
            RECT rect{};
            GetWindowRect(GetDlgItem(dialog, 33), &rect);
            POINT corner{rect.left, rect.top};
            // GetWindowRect gives screen positions, but MoveWindow takes a child's position
            // relative to its parent's client area, so the corner is converted first.
            ScreenToClient(dialog, &corner);
            MoveWindow(GetDlgItem(dialog, 33), corner.x, corner.y + 10, 60, 15, TRUE);
            GetWindowRect(GetDlgItem(dialog, 33), &rect);
            // Turns the new height into one digit that can be compared: 15 / 5 = 3, so u"3" shows
            // that the move took effect.
            seen.push_back(std::u16string(1, static_cast<char16_t>(u'0' + (rect.bottom - rect.top) / 5)));
            // A rectangle of 4 by 8 dialog units is one base unit each way, so the mapped size
            // gives the base units directly: 6 wide and 13 high.
            RECT units{0, 0, 4, 8};
            MapDialogRect(dialog, &units);
            seen.push_back(units.right == 6 && units.bottom == 13 ? u"mapped" : u"?");
            ShowWindow(GetDlgItem(dialog, 32), SW_HIDE);
            seen.push_back(IsWindowVisible(GetDlgItem(dialog, 32)) ? u"shown" : u"hidden");
        }),
    }});
    const auto procedure = [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            // The entries are added while the dialog starts, before the scripted selection needs
            // them.
            SendDlgItemMessageW(dialog, 34, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"first"));
            SendDlgItemMessageW(dialog, 34, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"second"));
        }
        return 0;
    };
    // None of the scripted actions ends the dialog, so it is cancelled when they run out.
    EXPECT_EQ(DialogBoxParamW(program, MAKEINTRESOURCEW(301), nullptr, procedure, 0), IDCANCEL);
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"-", u"B", u"second", u"3", u"mapped", u"hidden"}));
}

// Every document is recorded; a set opener decides whether it opened, and
// its refusal is the shell's "nothing opens this" answer.
TEST_F(HeadlessUserTest, ShellExecuteRecordsEveryDocumentAndTheOpenerDecides)
{
    // ShellExecuteW reports success as a value above 32 and an error as a smaller one, carried in
    // a handle type, so the result is turned into a number.
    const auto result = [](const char16_t* document) {
        return reinterpret_cast<std::uintptr_t>(
            ShellExecuteW(nullptr, u"open", document, nullptr, nullptr, SW_SHOWNORMAL));
    };
    EXPECT_GT(result(u"https://a.example/"), 32u) << "no opener: recorded only";
    std::vector<std::u16string> given;
    HeadlessUser::SetDocumentOpener([&](const std::u16string& document) {
        given.push_back(document);
        return document.rfind(u"https://", 0) == 0;
    });
    EXPECT_GT(result(u"https://b.example/"), 32u);
    EXPECT_EQ(result(u"file:///etc/passwd"), static_cast<std::uintptr_t>(SE_ERR_NOASSOC));
    // Reset clears the recorded documents but leaves the opener in place, as the next call shows.
    HeadlessUser::Reset();
    EXPECT_EQ(result(u"https://c.example/"), 42u) << "Reset keeps the program's opener";
    // Since Reset keeps the opener, it has to be removed by hand; it refers to a local vector that
    // ends with this test.
    HeadlessUser::SetDocumentOpener(nullptr);
    EXPECT_EQ(given,
              (std::vector<std::u16string>{u"https://b.example/", u"file:///etc/passwd", u"https://c.example/"}));
    // Only the document opened after Reset is left in the record, while the opener itself was
    // given three.
    EXPECT_EQ(HeadlessUser::TakeOpenedDocuments(), std::vector<std::u16string>{u"https://c.example/"});
}

}  // namespace headlessuser_test
