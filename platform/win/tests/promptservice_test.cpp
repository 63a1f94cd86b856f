#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tavik/testsupport.h"
#include "win/headlessuser.h"
#include "win/moduleapi.h"
#include "win/promptservice.h"

namespace promptservice_test {

class PromptServiceTest : public tavik::test::StateRootTest {
protected:
    PromptServiceTest() { PromptService::Reset(); }
    ~PromptServiceTest() override { PromptService::Reset(); }

    std::string WriteAnswers(const std::string& name, const std::string& text, mode_t mode)
    {
        const std::string path = m_root + "/" + name;
        std::ofstream(path) << text;
        ::chmod(path.c_str(), mode);
        return path;
    }
};

TEST_F(PromptServiceTest, NobodyAnsweringGivesTheSafeAnswerOfEveryKindOfBox)
{
    struct Case {
        UINT type;
        PromptService::Kind kind;
        int answer;
    };
    const Case cases[] = {
        {MB_YESNO | MB_ICONWARNING, PromptService::Kind::kYesNo, IDNO},
        {MB_YESNOCANCEL, PromptService::Kind::kYesNo, IDCANCEL},
        {MB_OK | MB_ICONWARNING, PromptService::Kind::kNotice, IDOK},
        {MB_OK | MB_ICONERROR, PromptService::Kind::kError, IDOK},
        {MB_OKCANCEL, PromptService::Kind::kOkCancel, IDCANCEL},
        {MB_RETRYCANCEL, PromptService::Kind::kOther, IDCANCEL},
        {MB_ABORTRETRYIGNORE, PromptService::Kind::kOther, IDABORT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PromptService::KindOf(c.type), c.kind) << c.type;
        EXPECT_EQ(MessageBoxW(nullptr, u"Question", u"Title", c.type), c.answer) << c.type;
    }
    const auto asked = PromptService::TakeMessageBoxes();
    ASSERT_EQ(asked.size(), std::size(cases));
    EXPECT_EQ(asked[0].answer, IDNO);
    EXPECT_EQ(asked[0].text, u"Question");
}

TEST_F(PromptServiceTest, ScriptedAnswersGoOnePerQuestionBeforeTheAnswerFunction)
{
    PromptService::ScriptAnswers({IDYES, IDOK});
    PromptService::SetAnswer([](const MessageBoxShown& box) { return box.caption == u"f" ? IDRETRY : IDIGNORE; });
    EXPECT_EQ(MessageBoxW(nullptr, u"1", u"f", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBoxW(nullptr, u"2", u"f", MB_OK), IDOK);
    EXPECT_EQ(MessageBoxW(nullptr, u"3", u"f", MB_RETRYCANCEL), IDRETRY);
    PromptService::SetAnswer(nullptr);
    EXPECT_EQ(MessageBoxW(nullptr, u"4", u"f", MB_YESNO), IDNO);
    EXPECT_EQ(PromptService::TakeMessageBoxes().size(), 4u);
    EXPECT_TRUE(PromptService::TakeMessageBoxes().empty());
}

TEST_F(PromptServiceTest, TheAnswersFileMustBeTheUsersOwnRegularFile)
{
    std::string error;
    const std::string good = WriteAnswers("answers", "# the host's answers\nyes\n\n  no \nOK\n6\n", 0600);
    ASSERT_TRUE(PromptService::LoadAnswersFile(good, error)) << error;
    EXPECT_EQ(MessageBoxW(nullptr, u"", u"", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBoxW(nullptr, u"", u"", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, u"", u"", MB_OKCANCEL), IDOK);
    EXPECT_EQ(MessageBoxW(nullptr, u"", u"", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBoxW(nullptr, u"", u"", MB_YESNO), IDNO);  // the file's answers are used up

    const std::string readable = WriteAnswers("readable", "yes\n", 0644);
    EXPECT_FALSE(PromptService::LoadAnswersFile(readable, error));
    EXPECT_NE(error.find("0600"), std::string::npos);
    const std::string link = m_root + "/link";
    ASSERT_EQ(::symlink(good.c_str(), link.c_str()), 0);
    EXPECT_FALSE(PromptService::LoadAnswersFile(link, error));
    EXPECT_FALSE(PromptService::LoadAnswersFile(m_root, error));
    const std::string wrong = WriteAnswers("wrong", "yes\nmay\x01" "be\n", 0600);
    EXPECT_FALSE(PromptService::LoadAnswersFile(wrong, error));
    EXPECT_NE(error.find(":2:"), std::string::npos);
    EXPECT_FALSE(PromptService::LoadAnswersFile(m_root + "/missing", error));
    // None of the refused files gave an answer.
    EXPECT_EQ(MessageBoxW(nullptr, u"", u"", MB_YESNO), IDNO);
}

TEST_F(PromptServiceTest, EachAnswersLineAnswersTheNextPromptOfItsKind)
{
    HMODULE program = GetModuleHandleW(nullptr);
    HeadlessUser::RegisterDialogTemplate(
        program, 400,
        DialogTemplate{u"Fields", 100, 60,
                       {{11, DialogControlKind::kEdit, 5, 5, 40, 12, ES_PASSWORD, u""},
                        {12, DialogControlKind::kEdit, 5, 20, 40, 12, ES_PASSWORD, u""},
                        {13, DialogControlKind::kEdit, 5, 35, 40, 12, 0, u""}}});
    std::string error;
    // Blanks inside a dialog's texts are kept; a box's word may stand between blanks.
    const std::string answers =
        WriteAnswers("answers", "# answers\n  yes \n 12 34\tname\nsecret\ncancel\n7\n", 0600);
    ASSERT_TRUE(PromptService::LoadAnswersFile(answers, error)) << error;
    std::vector<std::map<int, std::u16string>> typed;
    const auto procedure = [](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            SetPropW(dialog, u"typed", reinterpret_cast<HANDLE>(lParam));
        } else if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
            auto* record = static_cast<std::vector<std::map<int, std::u16string>>*>(GetPropW(dialog, u"typed"));
            std::map<int, std::u16string> texts;
            for (const int id : {11, 12, 13}) {
                WCHAR text[32] = {};
                GetDlgItemTextW(dialog, id, text, 32);
                texts[id] = text;
            }
            record->push_back(texts);
            EndDialog(dialog, LOWORD(wParam));
        }
        return 0;
    };
    const auto run = [&] {
        return DialogBoxParamW(program, MAKEINTRESOURCEW(400), nullptr, procedure, reinterpret_cast<LPARAM>(&typed));
    };
    // A dialog leaves a box's word to the box.
    EXPECT_EQ(MessageBoxW(nullptr, u"", u"", MB_YESNO), IDYES);
    EXPECT_EQ(run(), IDOK);
    // A box leaves a dialog's texts to the dialog: it gets the safe answer.
    EXPECT_EQ(MessageBoxW(nullptr, u"", u"", MB_YESNO), IDNO);
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(run(), IDCANCEL);
    // A number answers a box, or is typed into a dialog.
    EXPECT_EQ(run(), IDOK);
    // Every dialog so far was answered, the one cancelled by its line too.
    EXPECT_TRUE(PromptService::TakeUnansweredDialogs().empty());
    // Used up: the safe answers, and the dialog nobody answered is noted once.
    EXPECT_EQ(MessageBoxW(nullptr, u"", u"", MB_YESNO), IDNO);
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_EQ(PromptService::TakeUnansweredDialogs(), std::vector<std::u16string>{u"Fields"});
    EXPECT_TRUE(PromptService::TakeUnansweredDialogs().empty());
    // A dialog closed with the dialog button given was answered by it.
    PromptService::SetDialogButton(IDOK);
    EXPECT_EQ(run(), IDOK);
    EXPECT_TRUE(PromptService::TakeUnansweredDialogs().empty());
    ASSERT_EQ(typed.size(), 5u);
    EXPECT_EQ(typed[0], (std::map<int, std::u16string>{{11, u" 12 34"}, {12, u"name"}, {13, u""}}));
    // One text fills the password fields alike.
    EXPECT_EQ(typed[1], (std::map<int, std::u16string>{{11, u"secret"}, {12, u"secret"}, {13, u""}}));
    EXPECT_EQ(typed[2], (std::map<int, std::u16string>{{11, u""}, {12, u""}, {13, u""}}));
    EXPECT_EQ(typed[3], (std::map<int, std::u16string>{{11, u"7"}, {12, u"7"}, {13, u""}}));
}

TEST(HeadlessWindows, EnablingTheForegroundAndTheActiveWindowAreKeptAndRecorded)
{
    HeadlessUser::Reset();
    const auto window = reinterpret_cast<HWND>(0x5100);
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    SetForegroundWindow(window);
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_FALSE(EnableWindow(window, FALSE));
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_TRUE(EnableWindow(window, TRUE));
    EXPECT_EQ(SetActiveWindow(window), nullptr);
    EXPECT_EQ(GetActiveWindow(), window);
    const auto calls = HeadlessUser::TakeWindowCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, WindowCall::Kind::kForeground);
    EXPECT_EQ(calls[1].kind, WindowCall::Kind::kDisable);
    EXPECT_EQ(calls[2].kind, WindowCall::Kind::kEnable);
    EXPECT_EQ(calls[3].kind, WindowCall::Kind::kActivate);
    EXPECT_NE(GetDesktopWindow(), nullptr);
    HeadlessUser::Reset();
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

}  // namespace promptservice_test
