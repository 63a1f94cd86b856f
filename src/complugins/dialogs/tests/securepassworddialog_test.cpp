/*
 * Drives the secure print passcode dialog without a screen and checks its hint, the passcodes OK
 * takes or refuses, the warnings and what the record holds afterwards. A test fills a
 * SecurePrintPromptData, queues the person's steps or an answers file where it needs any, then
 * calls ShowSecurePrintDialogOnUiThread, whose result says whether a passcode was confirmed. The
 * steps have to be queued before that call, because it returns only when the dialog is done. What
 * was shown is then fetched from HeadlessUser and PromptService. HeadlessUser's state is shared
 * between tests, so the fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "complugins/dialogs/printtimedialogtemplates.h"
#include "complugins/dialogs/securepassworddialog.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "win/headlessuser.h"

namespace securepassworddialog_test {

// The ids have to match the controls of the registered dialog template, since GetDlgItem and the
// typing steps find the two fields by them.
constexpr int kPasscode = 1017;
constexpr int kConfirmation = 1019;

class SecurePrintDialog : public ::testing::Test {
protected:
    // The reset has to come first: it also drops registered templates, so registering before it
    // would leave the dialog without one.
    SecurePrintDialog()
    {
        HeadlessUser::Reset();
        PrintTimeDialogTemplates::Register(GetThisModuleHandle());
    }
    ~SecurePrintDialog() override { HeadlessUser::Reset(); }

    // Leaves record.passcode alone, so the dialog starts with empty fields unless a test sets a
    // passcode itself.
    static void Fill(SecurePrintPromptData& record, int minimum, int maximum, const char* allowed)
    {
        record.userName = CXString("jdoe");
        record.minimumLength = minimum;
        record.maximumLength = maximum;
        record.allowedCharacters = CXString(allowed);
        // Derived from the set just stored, so the order of these lines matters. In
        // "0123456789abc" the first character that is no digit is at index 10, which gives true;
        // the ten digits alone give npos and so false.
        record.freeCharacters = std::u16string(record.allowedCharacters.Str()).find_first_not_of(u"0123456789") !=
                                std::u16string::npos;
    }

    // Looks at OK now: appended to the person's steps.
    static DialogAction NoteOk(std::vector<bool>& seen)
    {
        // The step keeps a reference to seen, so the vector has to live until the dialog has
        // returned. Each run adds one entry, which lets a test tell from the size that the step
        // ran once.
        return DialogAnswer::Inspect(
            [&seen](HWND dialog) { seen.push_back(IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE); });
    }

    static std::u16string FieldText(HWND dialog, int id)
    {
        // Room for 299 characters and the closing null. The zeroed buffer gives an empty string
        // when nothing is copied.
        WCHAR buffer[300] = {};
        GetDlgItemTextW(dialog, id, buffer, 300);
        return buffer;
    }
};

// "Digits" needs both a single length and a set of digits only: 4 to 8 digits still reads "(4-8
// Characters)", and six of "0123456789abc" reads "(6 Characters)".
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
        // No steps are queued, so the dialog is closed unanswered and returns false, but its texts
        // are recorded all the same.
        EXPECT_FALSE(ShowSecurePrintDialogOnUiThread(nullptr, nullptr, CXString(), record));
        // Taking the boxes also empties the list, which is why each pass finds exactly one.
        const auto shown = HeadlessUser::TakeDialogBoxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, u"Secure Print");
        EXPECT_EQ(shown[0].controlTexts.at(1023), c.hint);
        EXPECT_EQ(shown[0].controlTexts.at(1024), c.hint);
        EXPECT_EQ(shown[0].controlTexts.at(1021), u"jdoe");
    }
}

// OK can be pressed once both fields hold text, or once a field left out a
// character typed into it; it takes only the passcode typed, of the rule's
// length and characters, the same in both fields. Anything else is refused
// with a warning naming the rule (or the fields that differ), the fields
// emptied and the dialog left open; with no other answer the dialog is
// closed, which cancels it.
TEST_F(SecurePrintDialog, OkTakesOnlyThePasscodeTypedAndRefusesAnyOtherWithItsRule)
{
    const std::u16string digits = u"The passcode must be 4 to 8 digits.";
    const std::u16string hex = u"The passcode must be 4 to 8 characters of 0-9 and a-f.";
    const std::u16string differ = u"The passcode and its confirmation differ.";
    // A row has one of three outcomes: OK stays disabled (enabled is false), the passcode is taken
    // (enabled with a null refusal), or it is refused with the given text.
    struct Case {
        const char* allowed;
        const char16_t* first;
        const char16_t* second;
        bool enabled;
        // Null: taken; else the refusal.
        const std::u16string* refusal;
    } const cases[] = {
        {"0123456789", u"1234", u"", false, nullptr},
        {"0123456789", u"", u"", false, nullptr},
        {"0123456789", u"1234", u"1234", true, nullptr},
        {"0123456789", u"12345678", u"12345678", true, nullptr},
        {"0123456789", u"1234", u"1243", true, &differ},
        {"0123456789", u"123", u"123", true, &digits},
        // What the fields leave out: a letter, a blank, a ninth digit.
        {"0123456789", u"12a34", u"12a34", true, &digits},
        {"0123456789", u"12 34", u"1234", true, &digits},
        {"0123456789", u"123456789", u"123456789", true, &digits},
        {"0123456789", u"abcd", u"abcd", true, &digits},
        {"0123456789abcdef", u"ab12", u"ab12", true, nullptr},
        {"0123456789abcdef", u"ab1z", u"ab1z", true, &hex},
        {"0123456789abcdef", u"abcdef123", u"abcdef123", true, &hex},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since all rows share the same checks.
        SCOPED_TRACE(CXString(c.first).ToUtf8() + " / " + CXString(c.second).ToUtf8() + " of " + c.allowed);
        SecurePrintPromptData record;
        Fill(record, 4, 8, c.allowed);
        std::vector<bool> seen;
        // The steps run in this order, so NoteOk sees the button after both fields are typed and
        // before it is pressed.
        PromptService::ScriptDialog(DialogAnswer{{DialogAnswer::Type(kPasscode, c.first),
                                                  DialogAnswer::Type(kConfirmation, c.second), NoteOk(seen),
                                                  DialogAnswer::Press(IDOK)}});
        // A null refusal alone is not enough: "1234" with an empty second field has none either,
        // but its OK is disabled and the press confirms nothing.
        const bool taken = c.enabled && c.refusal == nullptr;
        EXPECT_EQ(ShowSecurePrintDialogOnUiThread(nullptr, nullptr, CXString(), record), taken);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], c.enabled);
        // The record gets the passcode only when it is taken. After "12a34" it stays empty,
        // although the digits left in the field would make a valid 1234.
        EXPECT_EQ(record.passcode, CXString(taken ? c.first : u""));
        const auto boxes = PromptService::TakeMessageBoxes();
        if (c.refusal != nullptr) {
            EXPECT_EQ(record.refusal, CXString(*c.refusal));
            // The warning, then the cancel box of the dialog closed.
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[0].caption, u"Secure Print");
            EXPECT_EQ(boxes[0].text, *c.refusal + u" Type it again.");
            EXPECT_EQ(boxes[0].type, MB_ICONWARNING);
        } else {
            EXPECT_TRUE(record.refusal.IsEmpty());
            // A taken passcode shows no box. With OK disabled there is no refusal, only the one
            // cancel warning from closing the dialog.
            EXPECT_EQ(boxes.size(), taken ? 0u : 1u);
        }
    }
}

// A refused passcode is asked for again: the next answer is the person's
// next try, a number among them (the warning box takes no answers line),
// and the fields hold none of the refused one.
TEST_F(SecurePrintDialog, ARefusedPasscodeIsAskedForAgainAndTheNextAnswerTaken)
{
    std::vector<std::u16string> refused;
    PromptService::SetRefusedAnswerSink(
        [&refused](const std::u16string& caption, const std::u16string& text) { refused.push_back(caption + u": " + text); });
    // A writable array, because mkdtemp replaces the six X's in place.
    char folder[] = "/tmp/securepassworddialog.XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string answers = std::string(folder) + "/answers";
    // One passcode of the shortest length allowed and one of the longest, 4 and 8 digits.
    for (const char* next : {"4827", "60381947"}) {
        SecurePrintPromptData record;
        Fill(record, 4, 8, "0123456789");
        // The sink adds to the same vector in both rounds, so it is emptied for the comparison
        // below to see this round alone.
        refused.clear();
        {
            // The unnamed stream is destroyed at the end of the statement, which writes out and
            // closes the file before it is loaded. The nine digits of the first line exceed the
            // maximum of 8 and are refused; the second line is the next try.
            std::ofstream(answers) << "123456789\n" << next << "\n";
        }
        ASSERT_EQ(chmod(answers.c_str(), 0600), 0);
        std::string error;
        ASSERT_TRUE(PromptService::LoadAnswersFile(answers, error)) << error;
        EXPECT_TRUE(ShowSecurePrintDialogOnUiThread(nullptr, nullptr, CXString(), record));
        EXPECT_EQ(record.passcode, CXString(next));
        EXPECT_TRUE(record.refusal.IsEmpty());
        // Exactly one refusal: the second line went to the passcode dialog and was not used up by
        // the warning box.
        EXPECT_EQ(refused, (std::vector<std::u16string>{u"Secure Print: The passcode must be 4 to 8 digits. Type it again."}));
    }
    PromptService::SetRefusedAnswerSink(nullptr);
    std::filesystem::remove_all(folder);
}

TEST_F(SecurePrintDialog, AFreeCharacterOutsideTheSetBeepsAndRestoresTheLastAcceptedText)
{
    SecurePrintPromptData record;
    Fill(record, 4, 8, "0123456789abcdef");
    std::u16string first;
    std::u16string second;
    // A start value the caret cannot have here, so finding 3 later proves that EM_GETSEL wrote it.
    DWORD caret = 99;
    PromptService::ScriptDialog(DialogAnswer{{
        DialogAnswer::Type(kPasscode, u"ab1z"),
        DialogAnswer::Inspect([&](HWND dialog) {
            // Read between the two typing steps, before anything typed into the second field can
            // change the text.
            first = FieldText(dialog, kPasscode);
            SendMessageW(GetDlgItem(dialog, kPasscode), EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
        }),
        // One copy for both fields: a rejected character in the second
        // field brings back what the first field last accepted.
        DialogAnswer::Type(kConfirmation, u"Q"),
        DialogAnswer::Inspect([&](HWND dialog) { second = FieldText(dialog, kConfirmation); }),
    }});
    // The steps never press OK, so the dialog ends unconfirmed whatever the fields hold.
    EXPECT_FALSE(ShowSecurePrintDialogOnUiThread(nullptr, nullptr, CXString(), record));
    EXPECT_EQ(first, u"ab1");
    // The caret is back behind the last accepted character, so typing can go on at the end of
    // "ab1".
    EXPECT_EQ(caret, 3u);
    EXPECT_EQ(second, u"ab1");
    // One beep for the z and one for the Q; the accepted characters make none.
    EXPECT_EQ(HeadlessUser::TakeBeepFrequencies(), (std::vector<DWORD>{1000, 1000}));
}

TEST_F(SecurePrintDialog, APasscodeAlreadyKnownEnablesOkAtOnceAndOkReadsTheConfirmation)
{
    SecurePrintPromptData record;
    Fill(record, 4, 8, "0123456789");
    record.passcode = CXString("5678");
    std::vector<bool> seen;
    // Nothing is typed, so OK can be enabled only through the passcode already in the record.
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

// The record starts with a passcode, so the check for an empty one shows that cancelling clears
// it. The flag secondCancelTexts chooses the caption of the warning.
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
        // The warning belongs to a window, unlike the box of ShowWarningMessageBoxOnThread, which
        // has no owner.
        EXPECT_NE(boxes[0].owner, nullptr);
    }
}

TEST_F(SecurePrintDialog, AnAnswersLineFillsBothFieldsAndTheDialogComesToTheFront)
{
    SecurePrintPromptData record;
    Fill(record, 4, 8, "0123456789");
    // A single line is enough to fill both fields and confirm; no separate press of OK is queued.
    PromptService::ScriptDialog(DialogAnswer::FromLine(u"4321"));
    EXPECT_TRUE(ShowSecurePrintDialogOnUiThread(nullptr, nullptr, CXString(), record));
    EXPECT_EQ(record.passcode, CXString("4321"));
    bool topmost = false;
    bool foreground = false;
    // Each flag stays true once set, so other window calls in between and the order of the two do
    // not matter.
    for (const WindowCall& call : HeadlessUser::TakeWindowCalls()) {
        topmost = topmost || call.kind == WindowCall::Kind::kTopmost;
        foreground = foreground || call.kind == WindowCall::Kind::kForeground;
    }
    EXPECT_TRUE(topmost);
    EXPECT_TRUE(foreground);
}

TEST_F(SecurePrintDialog, WithoutItsTemplateTheDialogConfirmsNothing)
{
    // Undoes the registration made by the fixture's constructor, so the dialog has no template to
    // open.
    HeadlessUser::Reset();
    SecurePrintPromptData record;
    Fill(record, 4, 4, "0123456789");
    record.passcode = CXString("1234");
    EXPECT_FALSE(ShowSecurePrintDialogOnUiThread(nullptr, nullptr, CXString(), record));
    // A failed dialog also clears the passcode it was given, so the caller is not left with one
    // that nobody confirmed.
    EXPECT_TRUE(record.passcode.IsEmpty());
}

}  // namespace securepassworddialog_test
