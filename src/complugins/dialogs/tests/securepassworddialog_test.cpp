#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "complugins/dialogs/printtimedialogtemplates.h"
#include "complugins/dialogs/securepassworddialog.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "win/headlessuser.h"

namespace securepassworddialog_test {

constexpr int kPasscode = 1017;
constexpr int kConfirmation = 1019;

class SecurePrintDialog : public ::testing::Test {
protected:
    SecurePrintDialog()
    {
        HeadlessUser::Reset();
        PrintTimeDialogTemplates::Register(GetThisModuleHandle());
    }
    ~SecurePrintDialog() override { HeadlessUser::Reset(); }

    static void Fill(SecurePrintPromptData& record, int minimum, int maximum, const char* allowed)
    {
        record.userName = CXString("jdoe");
        record.minimumLength = minimum;
        record.maximumLength = maximum;
        record.allowedCharacters = CXString(allowed);
        record.freeCharacters = std::u16string(record.allowedCharacters.Str()).find_first_not_of(u"0123456789") !=
                                std::u16string::npos;
    }

    // Looks at OK now: appended to the person's steps.
    static DialogAction NoteOk(std::vector<bool>& seen)
    {
        return DialogAnswer::Inspect(
            [&seen](HWND dialog) { seen.push_back(IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE); });
    }

    static std::u16string FieldText(HWND dialog, int id)
    {
        WCHAR buffer[300] = {};
        GetDlgItemTextW(dialog, id, buffer, 300);
        return buffer;
    }
};

TEST_F(SecurePrintDialog, TheHintTellsTheLengthsAndTheKindOfCharacters)
{
    struct Case {
        int minimum;
        int maximum;
        const char* allowed;
        const char16_t* hint;
    } const cases[] = {
        {4, 4, "0123456789", u"(4 Digits)"},
        {6, 6, "0123456789abc", u"(6 Characters)"},
        {4, 8, "0123456789", u"(4-8 Characters)"},
    };
    for (const Case& c : cases) {
        SecurePrintPromptData record;
        Fill(record, c.minimum, c.maximum, c.allowed);
        EXPECT_FALSE(ShowSecurePrintDialogOnUiThread(nullptr, nullptr, CXString(), record));
        const auto shown = HeadlessUser::TakeDialogBoxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, u"Secure Print");
        EXPECT_EQ(shown[0].controlTexts.at(1023), c.hint);
        EXPECT_EQ(shown[0].controlTexts.at(1024), c.hint);
        EXPECT_EQ(shown[0].controlTexts.at(1021), u"jdoe");
    }
}

TEST_F(SecurePrintDialog, OkWaitsForTheSamePasscodeOfAnAllowedLengthInBothFields)
{
    struct Case {
        const char16_t* first;
        const char16_t* second;
        bool enabled;
    } const cases[] = {
        {u"1234", u"", false},     {u"1234", u"1234", true}, {u"1234", u"1243", false},
        {u"123", u"123", false},   {u"", u"", false},        {u"12a34", u"1234", true},
    };
    for (const Case& c : cases) {
        SecurePrintPromptData record;
        Fill(record, 4, 4, "0123456789");
        std::vector<bool> seen;
        PromptService::ScriptDialog(DialogAnswer{{DialogAnswer::Type(kPasscode, c.first),
                                                  DialogAnswer::Type(kConfirmation, c.second), NoteOk(seen),
                                                  DialogAnswer::Press(IDOK)}});
        const bool confirmed = ShowSecurePrintDialogOnUiThread(nullptr, nullptr, CXString(), record);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], c.enabled) << CXString(c.first).ToUtf8() << " / " << CXString(c.second).ToUtf8();
        EXPECT_EQ(confirmed, c.enabled);
        EXPECT_EQ(record.passcode, CXString(c.enabled ? u"1234" : u""));
    }
    // Digits only: the letter typed was not taken, with a beep.
    EXPECT_GT(HeadlessUser::TakeBeepCount(), 0);
}

TEST_F(SecurePrintDialog, AFreeCharacterOutsideTheSetBeepsAndRestoresTheLastAcceptedText)
{
    SecurePrintPromptData record;
    Fill(record, 4, 8, "0123456789abcdef");
    std::u16string first;
    std::u16string second;
    DWORD caret = 99;
    PromptService::ScriptDialog(DialogAnswer{{
        DialogAnswer::Type(kPasscode, u"ab1z"),
        DialogAnswer::Inspect([&](HWND dialog) {
            first = FieldText(dialog, kPasscode);
            SendMessageW(GetDlgItem(dialog, kPasscode), EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
        }),
        // One copy for both fields: a rejected character in the second
        // field brings back what the first field last accepted.
        DialogAnswer::Type(kConfirmation, u"Q"),
        DialogAnswer::Inspect([&](HWND dialog) { second = FieldText(dialog, kConfirmation); }),
    }});
    EXPECT_FALSE(ShowSecurePrintDialogOnUiThread(nullptr, nullptr, CXString(), record));
    EXPECT_EQ(first, u"ab1");
    EXPECT_EQ(caret, 3u);
    EXPECT_EQ(second, u"ab1");
    EXPECT_EQ(HeadlessUser::TakeBeepFrequencies(), (std::vector<DWORD>{1000, 1000}));
}

TEST_F(SecurePrintDialog, APasscodeAlreadyKnownEnablesOkAtOnceAndOkReadsTheConfirmation)
{
    SecurePrintPromptData record;
    Fill(record, 4, 8, "0123456789");
    record.passcode = CXString("5678");
    std::vector<bool> seen;
    PromptService::ScriptDialog(DialogAnswer{{NoteOk(seen), DialogAnswer::Press(IDOK)}});
    EXPECT_TRUE(ShowSecurePrintDialogOnUiThread(nullptr, nullptr, CXString(), record));
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    EXPECT_EQ(record.passcode, CXString("5678"));
    // What the dialog showed of the passcode was its password characters.
    const auto shown = HeadlessUser::TakeDialogBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].controlTexts.at(kPasscode), u"****");
    EXPECT_TRUE(PromptService::TakeMessageBoxes().empty());
}

TEST_F(SecurePrintDialog, CancelWarnsFirstAndEmptiesThePasscode)
{
    struct Case {
        bool secondTexts;
        bool scripted;
        const char16_t* caption;
    } const cases[] = {
        {false, true, u"Secure Print"},
        {true, true, u"Secure Print Passcode"},
        // Nobody answers: the dialog is closed, which cancels it too.
        {false, false, u"Secure Print"},
    };
    for (const Case& c : cases) {
        SecurePrintPromptData record;
        Fill(record, 4, 4, "0123456789");
        record.passcode = CXString("1234");
        record.secondCancelTexts = c.secondTexts;
        if (c.scripted) {
            PromptService::ScriptDialog(DialogAnswer{{DialogAnswer::Press(IDCANCEL)}});
        }
        EXPECT_FALSE(ShowSecurePrintDialogOnUiThread(nullptr, nullptr, CXString(), record));
        EXPECT_TRUE(record.passcode.IsEmpty());
        const auto boxes = PromptService::TakeMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, c.caption);
        EXPECT_EQ(boxes[0].type, MB_ICONWARNING);
        EXPECT_NE(boxes[0].owner, nullptr);
    }
}

TEST_F(SecurePrintDialog, AnAnswersLineFillsBothFieldsAndTheDialogComesToTheFront)
{
    SecurePrintPromptData record;
    Fill(record, 4, 8, "0123456789");
    PromptService::ScriptDialog(DialogAnswer::FromLine(u"4321"));
    EXPECT_TRUE(ShowSecurePrintDialogOnUiThread(nullptr, nullptr, CXString(), record));
    EXPECT_EQ(record.passcode, CXString("4321"));
    bool topmost = false;
    bool foreground = false;
    for (const WindowCall& call : HeadlessUser::TakeWindowCalls()) {
        topmost = topmost || call.kind == WindowCall::Kind::kTopmost;
        foreground = foreground || call.kind == WindowCall::Kind::kForeground;
    }
    EXPECT_TRUE(topmost);
    EXPECT_TRUE(foreground);
}

TEST_F(SecurePrintDialog, WithoutItsTemplateTheDialogConfirmsNothing)
{
    HeadlessUser::Reset();
    SecurePrintPromptData record;
    Fill(record, 4, 4, "0123456789");
    record.passcode = CXString("1234");
    EXPECT_FALSE(ShowSecurePrintDialogOnUiThread(nullptr, nullptr, CXString(), record));
    EXPECT_TRUE(record.passcode.IsEmpty());
}

}  // namespace securepassworddialog_test
