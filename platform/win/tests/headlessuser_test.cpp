#include <gtest/gtest.h>

#include "win/headlessuser.h"
#include "win/moduleapi.h"

namespace headlessuser_test {

class HeadlessUserTest : public ::testing::Test {
protected:
    HeadlessUserTest() { HeadlessUser::Reset(); }
    ~HeadlessUserTest() override { HeadlessUser::Reset(); }
};

TEST_F(HeadlessUserTest, NoQuestionIsAnsweredYesUnlessATestSaysSo)
{
    EXPECT_EQ(MessageBoxW(nullptr, u"Delete?", u"Title", MB_OKCANCEL), IDCANCEL);
    PromptService::SetAnswer([](const MessageBoxShown& box) { return box.caption == u"Yes" ? IDOK : IDCANCEL; });
    EXPECT_EQ(MessageBoxW(nullptr, u"Text", u"Yes", MB_OKCANCEL | MB_ICONWARNING), IDOK);
    EXPECT_EQ(MessageBoxW(nullptr, u"Text", u"No", MB_OKCANCEL), IDCANCEL);
    const auto boxes = PromptService::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, u"Delete?");
    EXPECT_EQ(boxes[1].type, MB_OKCANCEL | MB_ICONWARNING);
    EXPECT_TRUE(PromptService::TakeMessageBoxes().empty());
    MessageBeep(MB_ICONWARNING);
    EXPECT_EQ(HeadlessUser::TakeBeepCount(), 1);
}

INT_PTR SampleDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowTextW(dialog, reinterpret_cast<LPCWSTR>(lParam));
        SetDlgItemTextW(dialog, 10, u"message");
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
    EXPECT_EQ(DialogBoxParamW(program, MAKEINTRESOURCEW(187), nullptr, &SampleDialogProcedure, 0), -1);

    HeadlessUser::RegisterDialogTemplate(program, 187, {10, 11, 12});
    const auto title = reinterpret_cast<LPARAM>(u"Title");
    // Closed by the user: the procedure ignores WM_CLOSE, so the dialog is cancelled.
    EXPECT_EQ(DialogBoxParamW(program, MAKEINTRESOURCEW(187), nullptr, &SampleDialogProcedure, title), IDCANCEL);
    PromptService::SetDialogButton(12);
    EXPECT_EQ(DialogBoxParamW(program, MAKEINTRESOURCEW(187), nullptr, &SampleDialogProcedure, title), 7);
    const auto dialogs = HeadlessUser::TakeDialogBoxes();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].templateId, 187u);
    EXPECT_EQ(dialogs[1].title, u"Title");
    EXPECT_EQ(dialogs[1].controlTexts, (std::map<int, std::u16string>{{10, u"message"}}));
    EXPECT_EQ(dialogs[1].controlIcons.at(11), LoadIconW(nullptr, IDI_WARNING));
    EXPECT_FALSE(EndDialog(reinterpret_cast<HWND>(0x40000000), 1));  // no longer running
}

}  // namespace headlessuser_test
