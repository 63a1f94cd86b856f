/*
 * Checks the accounting dialog from its parts up to the whole. The first tests feed tables of
 * cases to the functions that choose the template, filter characters, enable OK and build the help
 * address. The fixture's tests then run the real dialog in a headless user interface: they queue a
 * script of typing, pasting and presses with PromptService, call ShowAccountingDialogOnUiThread,
 * and read back the record, the message boxes and the fields. The script must be queued before the
 * call, which returns when the dialog has closed. A script that ends without an accepted OK leaves
 * the dialog cancelled, so several tests expect false although nothing in them presses Cancel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "complugins/dialogs/accountingdialog.h"
#include "complugins/dialogs/accountingdialogprocedure.h"
#include "complugins/dialogs/accountinginputfilter.h"
#include "complugins/dialogs/accountingokrule.h"
#include "complugins/dialogs/printtimedialogtemplates.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "win/headlessuser.h"

namespace accountingdialog_test {

using Field = AccountingInputFilter::Field;

// Control ids of the dialog's fields. The scripts and GetDlgItem find the controls by these
// numbers, so they must match the templates. Two buttons are pressed by bare number further down:
// 1006 opens the help, 1014 chooses entering the ids here.
constexpr int kUserId = 1001;
constexpr int kAccountId = 1005;
constexpr int kUserPasscode = 1008;
constexpr int kBillingId = 1010;
constexpr int kBillingPasscode = 1012;
constexpr int kAtDevice = 1013;

// Values of the record's settings: 7621 to 7631 go into accountingSystem, 7642 and 7643 into
// fdiOption, 7650 into saveIds. They are written out here, so a changed number in the dialog's
// code shows up as a failing test.
constexpr std::int32_t kStandard = 7621;
constexpr std::int32_t kNetwork = 7622;
constexpr std::int32_t kUserOnly = 7623;
constexpr std::int32_t kAccountOnly = 7624;
constexpr std::int32_t kBillingOnly = 7625;
constexpr std::int32_t kUserAndAccount = 7626;
constexpr std::int32_t kAll = 7627;
constexpr std::int32_t kLocalBillingSecure = 7628;
constexpr std::int32_t kNetworkBilling = 7629;
constexpr std::int32_t kInternal = 7630;
constexpr std::int32_t kBilling = 7631;
constexpr std::int32_t kFdiInstalled = 7643;
constexpr std::int32_t kFdiNotInstalled = 7642;
constexpr std::int32_t kSaveIdsOn = 7650;

// The FDI option decides just between templates 7 and 1 of the standard and network systems; the
// others are chosen by the system. An option of 0, the last row, counts like not installed: the
// network system then gets template 1.
TEST(AccountingTemplates, EverySystemAndFdiOptionHasItsTemplate)
{
    struct Case {
        std::int32_t system;
        std::int32_t fdi;
        std::int32_t templateId;
    } const cases[] = {
        {kUserOnly, kFdiNotInstalled, 3},       {kAccountOnly, kFdiNotInstalled, 5},
        {kBillingOnly, kFdiNotInstalled, 4},    {kUserAndAccount, kFdiNotInstalled, 2},
        {kAll, kFdiNotInstalled, 6},            {kLocalBillingSecure, kFdiNotInstalled, 6},
        {kNetworkBilling, kFdiInstalled, 6},    {kInternal, kFdiNotInstalled, 6},
        {kBilling, kFdiInstalled, 6},           {kStandard, kFdiInstalled, 7},
        {kNetwork, kFdiInstalled, 7},           {kStandard, kFdiNotInstalled, 1},
        {kNetwork, 0, 1},
    };
    for (const Case& c : cases) {
        AccountIdsRecord values;
        values.accountingSystem = c.system;
        values.fdiOption = c.fdi;
        EXPECT_EQ(AccountingTemplateFor(values), c.templateId) << c.system << " " << c.fdi;
    }
}

// Accepted and rejected characters stand side by side for a variant and field. Backspace is listed
// as accepted in variant 1, since a filter that refused it would keep the person from correcting a
// typing error.
TEST(AccountingInputFilters, EachVariantTakesItsCharactersPerField)
{
    struct Case {
        std::int32_t variant;
        Field field;
        // Matters to variant 0 in this table: its user id takes a comma when this is true and
        // rejects it when false, while a semicolon is rejected both ways.
        bool commaAllowed;
        const char16_t* accepted;
        // Both texts are walked up to their terminating zero, so an empty one checks nothing. For
        // variant 1's user passcode the test therefore proves just that the characters listed as
        // accepted pass.
        const char16_t* rejected;
    } const cases[] = {
        {1, Field::kUserId, true, u"aZ09\b", u" -,;.\x01"},
        {1, Field::kUserPasscode, true, u"anything ,;", u""},  // not filtered
        {2, Field::kUserId, true, u" ~\u00e9\u00ff", u"\x1f\u0100\"\u0085"},  // nothing the header cannot carry
        {2, Field::kBillingId, true, u" \u00ff", u"\u0101"},
        {2, Field::kAccountId, true, u" ~", u"\u00e9\x7f"},
        {2, Field::kUserPasscode, true, u" ~", u"\u00e9"},
        {3, Field::kAccountId, true, u"aZ9 -~!@#$%^&*()_=\\:/.'{|}", u"+,;<>?`][\""},
        {4, Field::kUserId, true, u"a -{+,;<>?`][", u"\u00e9\x02\""},
        {0, Field::kUserId, true, u"aZ9,{|} ():./\\-=~!@#$%^*_&", u";'+<>?\""},
        {0, Field::kUserId, false, u"a", u",;'"},
    };
    for (const Case& c : cases) {
        const AccountingInputFilter filter(c.variant, c.field, c.commaAllowed);
        for (const char16_t* p = c.accepted; *p != 0; ++p) {
            // The character is printed as its number, so that a control or non-ASCII one can still
            // be recognised in the failure message.
            EXPECT_TRUE(filter.Accepts(*p)) << c.variant << " " << static_cast<int>(*p);
        }
        for (const char16_t* p = c.rejected; *p != 0; ++p) {
            EXPECT_FALSE(filter.Accepts(*p)) << c.variant << " " << static_cast<int>(*p);
        }
    }
    // Variant 2's billing passcode is typed freely, but never pasted into.
    EXPECT_TRUE(AccountingInputFilter(2, Field::kBillingPasscode, true).RefusesPaste());
    // The paste ban belongs to the field as well as to the variant: the user passcode of the same
    // variant 2 may be pasted into.
    EXPECT_FALSE(AccountingInputFilter(2, Field::kUserPasscode, true).RefusesPaste());
    // Filtered drops the refused characters and joins what is left. With commas off, "a;b,c" loses
    // both its semicolon and its comma and becomes "abc".
    EXPECT_EQ(AccountingInputFilter(0, Field::kUserId, false).Filtered(CXString("a;b,c")), CXString("abc"));
}

// A field of blanks is not the same as an empty one. An empty passcode is fine where it is
// optional, but one of blanks keeps OK disabled: for the user-only system, "u" with passcode ""
// enables OK, and "u" with two blanks does not.
TEST(AccountingOkRules, EachSystemNeedsItsIds)
{
    struct Case {
        std::int32_t templateId;
        std::int32_t system;
        const char* user;
        const char* account;
        const char* billing;
        const char* userPasscode;
        const char* billingPasscode;
        // In list mode the account comes from a selection instead of the typed text. Network
        // billing with user "u" and no account is disabled, but the same user with a selected list
        // entry is enabled. Local billing needs no account, so there a list without a selection is
        // enabled too.
        bool listMode;
        bool selected;
        // The account type's index, -1 for none. With the standard system, type 0 is content with
        // a user id, while types 1 and 2 want an account as well: "u" alone is enabled for 0 and
        // disabled for 1.
        std::int32_t type;
        // Tried with template 7: when set, OK is enabled with no id filled in at all; when not,
        // the same empty fields disable it.
        bool atDevice;
        bool enabled;
    } const cases[] = {
        // Templates 1 and 7.
        {1, kStandard, "u", "", "", "", "", false, false, 0, false, true},
        {1, kStandard, "u", "", "", "", "", false, false, 1, false, false},
        {1, kStandard, "u", "a", "", "", "", false, false, 2, false, true},
        {1, kStandard, " ", "a", "", "", "", false, false, 1, false, false},
        {1, kNetwork, "u", "", "", "", "", false, false, -1, false, true},
        {1, kStandard, "u", "", "", "", "", true, false, 1, false, false},
        {1, kStandard, "u", "", "", "", "", true, true, 1, false, true},
        {7, kStandard, "", "", "", "", "", false, false, 1, true, true},
        {7, kStandard, "", "", "", "", "", false, false, 1, false, false},
        // The basalt systems.
        {3, kUserOnly, "u", "", "", "", "", false, false, -1, false, true},
        {3, kUserOnly, "u", "", "", "  ", "", false, false, -1, false, false},
        {5, kAccountOnly, "", "a", "", "", "", false, false, -1, false, true},
        {5, kAccountOnly, "", "", "", "", "", true, true, -1, false, true},
        {5, kAccountOnly, "", " ", "", "", "", false, false, -1, false, false},
        {2, kUserAndAccount, "u", "", "", "", "", false, false, -1, false, false},
        {2, kUserAndAccount, "u", "a", "", "", "", false, false, -1, false, true},
        {6, kAll, "u", "a", "", "", "", false, false, -1, false, false},
        {6, kAll, "u", "a", "b", "", "", false, false, -1, false, true},
        {4, kBillingOnly, "", "", "b", "", "", false, false, -1, false, true},
        {4, kBillingOnly, "", "", " ", "", "", false, false, -1, false, false},
        // The table-driven systems.
        {6, kInternal, "u", "", "", "", "", false, false, -1, false, true},
        {6, kInternal, "u", "", "", " ", "", false, false, -1, false, false},
        {6, kInternal, "", "", "", "p", "", false, false, -1, false, false},
        {6, kNetworkBilling, "u", "", "", "", "", false, false, -1, false, false},
        {6, kNetworkBilling, "u", "a", "", "", "", false, false, -1, false, true},
        {6, kNetworkBilling, "u", "", "", "", "", true, true, -1, false, true},
        {6, kLocalBillingSecure, "u", "", "", "", "", false, false, -1, false, true},
        {6, kLocalBillingSecure, "u", "  ", "", "", "", false, false, -1, false, false},
        {6, kLocalBillingSecure, "u", "", "", "", "", true, false, -1, false, true},
        {6, kBilling, "", "", "b", "", "", false, false, -1, false, true},
        {6, kBilling, "", "", "b", "  ", "  ", false, false, -1, false, false},
        {6, kBilling, "", "", "", "", "", false, false, -1, false, false},
    };
    for (const Case& c : cases) {
        // A new state for each case, so nothing carries over from the row before.
        AccountingFieldState state;
        state.userId = CXString(c.user);
        state.accountId = CXString(c.account);
        state.billingId = CXString(c.billing);
        state.userPasscode = CXString(c.userPasscode);
        state.billingPasscode = CXString(c.billingPasscode);
        state.listMode = c.listMode;
        state.accountSelected = c.selected;
        state.typeIndex = c.type;
        state.enterAtDevice = c.atDevice;
        EXPECT_EQ(AccountingOkRule::IsEnabled(c.templateId, c.system, state), c.enabled)
            << c.templateId << " " << c.system << " '" << c.user << "' '" << c.account << "' '" << c.billing << "'";
    }
}

// The address is a format whose %s becomes the topic "db_accounting". The scheme is compared
// without regard to case, and a format with another scheme, or an empty one, gives an empty
// address.
TEST(AccountingHelp, OnlyAnHttpsAddressOpensAndItIsUrlEncoded)
{
    // Encoding works on the UTF-8 bytes: U+00E9 is the two bytes C3 A9 and becomes %C3%A9, a blank
    // becomes %20, and a double quote %22. Slashes and the colon stay, or the address would no
    // longer open.
    struct Case {
        const char16_t* format;
        const char16_t* opened;
    } const cases[] = {
        {u"https://help.example.test/%s.htm", u"https://help.example.test/db_accounting.htm"},
        {u"HTTPS://help.example.test/a b/%s\"<x>", u"HTTPS://help.example.test/a%20b/db_accounting%22%3Cx%3E"},
        {u"https://help.example.test/\u00e9/%s", u"https://help.example.test/%C3%A9/db_accounting"},
        {u"http://help.example.test/%s", u""},
        {u"file:///etc/passwd", u""},
        {u"javascript:alert(1)", u""},
        {u"", u""},
    };
    for (const Case& c : cases) {
        // The failure message needs the format as UTF-8, because a narrow stream does not print
        // char16_t text.
        EXPECT_EQ(AccountingHelpAddress(CXString(c.format)), CXString(c.opened)) << CXString(c.format).ToUtf8();
    }
}

// Gives each dialog test a fresh headless user interface with the dialog templates registered for
// this module. The tests pass null for the first two arguments of the dialog function.
class AccountingDialog : public ::testing::Test {
protected:
    AccountingDialog()
    {
        // The headless state is static and shared by the process, so it is reset before a test as
        // well as after it: leftovers of tests outside this fixture would otherwise be counted
        // here.
        HeadlessUser::Reset();
        PrintTimeDialogTemplates::Register(GetThisModuleHandle());
    }
    ~AccountingDialog() override { HeadlessUser::Reset(); }

    // Makes a script step that appends whether a control is enabled at that moment. The step runs
    // later, inside the dialog, so the vector is held by reference and must outlive the dialog
    // call, while the control id is copied because the parameter is gone by then.
    static DialogAction Note(std::vector<bool>& seen, int control)
    {
        return DialogAnswer::Inspect(
            [&seen, control](HWND dialog) { seen.push_back(IsWindowEnabled(GetDlgItem(dialog, control)) != FALSE); });
    }

    static std::u16string Text(HWND dialog, int control)
    {
        // Room for 299 characters and the terminator; GetDlgItemTextW cuts a longer text. The
        // longest text typed in these tests has 33 characters.
        WCHAR text[300] = {};
        GetDlgItemTextW(dialog, control, text, 300);
        return text;
    }
};

// Three characters are one too few, four are accepted, and an empty passcode passes because the
// user-only system does not demand one. A refusal does not end the dialog; it closes here because
// the script has no further answer.
TEST_F(AccountingDialog, AShortPasscodeKeepsTheDialogOpenWithTheLengthWarning)
{
    struct Case {
        const char16_t* passcode;
        bool accepted;
    } const cases[] = {{u"123", false}, {u"1234", true}, {u"", true}};
    for (const Case& c : cases) {
        AccountIdsRecord values;
        values.accountingSystem = kUserOnly;
        values.saveIds = kSaveIdsOn;
        // Variant 2 lets digits into the user passcode, so the length alone decides these cases.
        values.filterVariant = 2;
        PromptService::ScriptDialog(DialogAnswer{{DialogAnswer::Type(kUserId, u"jdoe"),
                                                  DialogAnswer::Type(kUserPasscode, c.passcode),
                                                  DialogAnswer::Press(IDOK)}});
        EXPECT_EQ(ShowAccountingDialogOnUiThread(nullptr, nullptr, CXString(), values), c.accepted);
        // Taking the boxes also empties the list. Each case therefore counts its own boxes, and an
        // accepted case after a refused one can expect none.
        const auto boxes = PromptService::TakeMessageBoxes();
        if (c.accepted) {
            EXPECT_EQ(values.userId, CXString("jdoe"));
            EXPECT_EQ(values.userPasscode, CXString(c.passcode));
            EXPECT_TRUE(boxes.empty());
        } else {
            // The length warning, then (the person gives up) the cancel warning.
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[0].text, u"A passcode must have at least 4 characters.");
            EXPECT_EQ(boxes[1].text, u"The job was cancelled: it needs accounting IDs.");
            // Cancelled: every id is gone.
            EXPECT_TRUE(values.userId.IsEmpty());
            EXPECT_TRUE(values.userPasscode.IsEmpty());
            EXPECT_EQ(values.accountType, -1);
        }
    }
}

// Shows what the filter leaves in the field and that OK does not quietly accept it. If "a-b c9" is
// typed in variant 1, the field shows "abc9", yet OK refuses, since the person meant another id
// than the one that would be sent.
TEST_F(AccountingDialog, TypingAndPastingGoThroughTheFieldsFiltersAndOkTakesNoIdButTheOneTyped)
{
    struct Case {
        std::int32_t variant;
        bool longIds;
        std::vector<DialogAction> steps;
        // Null where the shown text is not compared. A row without a refusal must fill it in,
        // because the accepted user id is checked against it too.
        const char16_t* shown;
        // The filter or the field's limit left something out: OK refuses it.
        const char16_t* refusal;
    };
    // One character more than the 32 a short user id may have.
    const std::u16string longId(33, u'u');
    const std::vector<Case> cases = {
        // Variant 0 with long ids: a typed comma is dropped; a paste keeps the letters only.
        {0, true, {DialogAnswer::Type(kUserId, u"a,b")}, u"ab",
         u"The user ID may hold only ASCII letters and digits, blanks and the signs ! # $ % & ( ) * - . / : = @ \\ "
         u"^ _ { | } ~. Type it again."},
        {0, true, {DialogAnswer::Paste(kUserId, u"x;y,z")}, u"xyz", u"The user ID may hold only"},
        // Short ids of a product that is not excluded take a comma.
        {0, false, {DialogAnswer::Type(kUserId, u"a,b")}, u"a,b", nullptr},
        {1, false, {DialogAnswer::Type(kUserId, u"a-b c9")}, u"abc9",
         u"The user ID may hold only ASCII letters and digits. Type it again."},
        {1, false, {DialogAnswer::Paste(kUserId, u"a-b c9")}, u"abc9", u"The user ID may hold only"},
        {3, false, {DialogAnswer::Type(kUserId, u"a+b{c}")}, u"ab{c}", u"The user ID may hold only"},
        {4, false, {DialogAnswer::Type(kUserId, u"a+b\u00e9")}, u"a+b", u"The user ID may hold only"},
        // Variant 4 takes a double quote, which the job's header cannot carry.
        {4, false, {DialogAnswer::Type(kUserId, u"al\"ice")}, u"alice", u"The user ID may hold only"},
        // Control characters but backspace do nothing (the paste shortcut
        // among them): keys, not text, so nothing typed is left out.
        {1, false, {DialogAnswer::Type(kUserId, u"ab\bc\x16")}, u"ac", nullptr},
        // The field's limit (32 with short ids) leaves the 33rd character out.
        {1, false, {DialogAnswer::Type(kUserId, longId)}, nullptr,
         u"The user ID takes at most 32 characters. Type it again."},
    };
    for (const Case& c : cases) {
        AccountIdsRecord values;
        values.accountingSystem = kNetwork;
        values.saveIds = kSaveIdsOn;
        values.filterVariant = c.variant;
        values.longIds = c.longIds;
        // With short ids the read length of 33 is one more than the 32 characters the field takes.
        values.idReadLength = c.longIds ? 65 : 33;
        std::u16string shown;
        std::vector<DialogAction> steps = c.steps;
        // The field is read just before OK is pressed. After a refusal it would be too late,
        // because the dialog empties the field.
        steps.push_back(DialogAnswer::Inspect([&](HWND dialog) { shown = Text(dialog, kUserId); }));
        steps.push_back(DialogAnswer::Press(IDOK));
        PromptService::ScriptDialog(DialogAnswer{steps});
        // Each row starts with an empty clipboard, so the text in the field comes from that row's
        // own steps.
        HeadlessUser::SetClipboardText(u"");
        const bool accepted = ShowAccountingDialogOnUiThread(nullptr, nullptr, CXString(), values);
        const auto boxes = PromptService::TakeMessageBoxes();
        if (c.shown != nullptr) {
            EXPECT_EQ(shown, c.shown) << c.variant;
        }
        if (c.refusal == nullptr) {
            EXPECT_TRUE(accepted) << c.variant;
            EXPECT_EQ(values.userId, CXString(c.shown)) << c.variant;
            EXPECT_TRUE(boxes.empty()) << c.variant;
            continue;
        }
        // Refused with the warning, then (nobody answers again) cancelled.
        EXPECT_FALSE(accepted) << c.variant;
        // Cancelling clears the record, so even the part the filter let through does not reach the
        // caller.
        EXPECT_TRUE(values.userId.IsEmpty()) << c.variant;
        // ASSERT ends the test when the count is wrong; the lines below would otherwise index past
        // the end of the list.
        ASSERT_EQ(boxes.size(), 2u) << c.variant;
        EXPECT_EQ(boxes[0].caption, u"Job Accounting");
        // A search from the back limited to position 0 finds the text only at the start, which
        // makes this a "begins with" test.
        EXPECT_EQ(boxes[0].text.rfind(c.refusal, 0), 0u) << CXString(boxes[0].text).ToUtf8();
        EXPECT_EQ(boxes[1].text, u"The job was cancelled: it needs accounting IDs.");
    }
    // Refused, the person answers again: the next answer fills the emptied
    // field, and the refusal reached the sink the host writes out.
    std::vector<std::u16string> noted;
    // The sink keeps a reference to the local vector and stays set in the service after this
    // block, so it has to be removed before the vector goes.
    PromptService::SetRefusedAnswerSink(
        [&noted](const std::u16string& caption, const std::u16string& text) { noted.push_back(caption + u": " + text); });
    {
        AccountIdsRecord values;
        values.accountingSystem = kNetwork;
        values.saveIds = kSaveIdsOn;
        PromptService::ScriptDialog(DialogAnswer{{DialogAnswer::Type(kUserId, u"Jos\u00e9"), DialogAnswer::Press(IDOK)}});
        // Both answers are queued up front and used in turn by the same dialog: the first is
        // refused for its accented letter, the second is plain ASCII and accepted.
        PromptService::ScriptDialog(DialogAnswer{{DialogAnswer::Type(kUserId, u"Jose"), DialogAnswer::Press(IDOK)}});
        EXPECT_TRUE(ShowAccountingDialogOnUiThread(nullptr, nullptr, CXString(), values));
        EXPECT_EQ(values.userId, CXString("Jose"));
        ASSERT_EQ(noted.size(), 1u);
        EXPECT_EQ(noted[0].rfind(u"Job Accounting: The user ID may hold only ASCII letters", 0), 0u);
        // One box, the refusal. The cancel warning of the earlier rows is missing because the
        // second answer was accepted.
        EXPECT_EQ(PromptService::TakeMessageBoxes().size(), 1u);
    }
    PromptService::SetRefusedAnswerSink(nullptr);
    // Variant 2's billing passcode refuses a paste with a warning beep.
    AccountIdsRecord values;
    values.accountingSystem = kBillingOnly;
    values.saveIds = kSaveIdsOn;
    values.filterVariant = 2;
    std::u16string passcode;
    // The script has no OK, so the passcode must be read by a step while the dialog is open;
    // afterwards the dialog is cancelled.
    PromptService::ScriptDialog(DialogAnswer{{DialogAnswer::Type(kBillingId, u"b1"),
                                              DialogAnswer::Paste(kBillingPasscode, u"9999"),
                                              DialogAnswer::Inspect([&](HWND d) { passcode = Text(d, kBillingPasscode); })}});
    EXPECT_FALSE(ShowAccountingDialogOnUiThread(nullptr, nullptr, CXString(), values));
    EXPECT_EQ(passcode, u"");
    // The empty field alone would not show that the paste was noticed; the beep does. Its exact
    // number is left open.
    EXPECT_GT(HeadlessUser::TakeBeepCount(), 0);
}

// In both systems the passcode starts disabled while there is no user id. Typing one enables it
// for local billing and changes nothing for network billing.
TEST_F(AccountingDialog, NetworkBillingNeverEnablesTheUserPasscode)
{
    struct Case {
        std::int32_t system;
        bool enabled;
    } const cases[] = {{kNetworkBilling, false}, {kLocalBillingSecure, true}};
    for (const Case& c : cases) {
        AccountIdsRecord values;
        values.accountingSystem = c.system;
        values.saveIds = kSaveIdsOn;
        std::vector<bool> seen;
        // The field is noted before and after the user id is typed. The expected pairs are false,
        // false for network billing and false, true for local billing.
        PromptService::ScriptDialog(
            DialogAnswer{{Note(seen, kUserPasscode), DialogAnswer::Type(kUserId, u"jdoe"), Note(seen, kUserPasscode)}});
        EXPECT_FALSE(ShowAccountingDialogOnUiThread(nullptr, nullptr, CXString(), values));
        EXPECT_EQ(seen, (std::vector<bool>{false, c.enabled})) << c.system;
    }
}

TEST_F(AccountingDialog, EnteringTheIdsAtTheDeviceNeedsNoIds)
{
    AccountIdsRecord values;
    values.accountingSystem = kStandard;
    // The standard system with FDI installed gets template 7, the one with the choice of entering
    // the ids at the device.
    values.fdiOption = kFdiInstalled;
    values.saveIds = kSaveIdsOn;
    values.accountType = 0;
    values.enterAtDevice = true;
    std::vector<bool> seen;
    PromptService::ScriptDialog(
        DialogAnswer{{Note(seen, IDOK), Note(seen, kUserId), Note(seen, kAccountId), DialogAnswer::Press(IDOK)}});
    EXPECT_TRUE(ShowAccountingDialogOnUiThread(nullptr, nullptr, CXString(), values));
    // OK is ready at once, and both id fields are disabled because nothing is to be typed here.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(values.enterAtDevice);
    // Choosing to enter them here asks for a user id again.
    values.enterAtDevice = true;
    // The record and the vector are used for a second dialog; without clearing, the first three
    // notes would stand before the new ones.
    seen.clear();
    PromptService::ScriptDialog(DialogAnswer{{DialogAnswer::Press(1014), Note(seen, IDOK), Note(seen, kUserId),
                                              DialogAnswer::Type(kUserId, u"jdoe"), Note(seen, IDOK),
                                              DialogAnswer::Press(IDOK)}});
    EXPECT_TRUE(ShowAccountingDialogOnUiThread(nullptr, nullptr, CXString(), values));
    // OK is disabled once the choice is switched, the user field becomes usable, and typing an id
    // enables OK again. Account type 0 asks for no account id, so "jdoe" is enough.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(values.enterAtDevice);
    EXPECT_EQ(values.userId, CXString("jdoe"));
    EXPECT_EQ(values.accountType, 0);
    // Taken once after both dialogs, so it shows that neither of them warned.
    EXPECT_EQ(PromptService::TakeMessageBoxes().size(), 0u);
    (void)kAtDevice;
}

// With short ids the user field takes 12 characters, and the account field 5 for account type 1
// and 3 for type 2: typing "1234567" leaves "12345" or "123". With long ids the same seven digits
// and a user id of 13 characters fit.
TEST_F(AccountingDialog, TheStandardSystemsLimitsFollowTheIdLengthAndTheAccountType)
{
    struct Case {
        bool longIds;
        std::int32_t type;
        // At 12 characters the saved id is shown; at 13 the field stays empty instead of showing
        // the first 12, which would be another user's id.
        const char* savedUser;
        std::u16string typedAccount;
        std::u16string keptUser;
        std::u16string keptAccount;
    } const cases[] = {
        {false, 1, "abcdefghijkl", u"1234567", u"abcdefghijkl", u"12345"},
        // A saved user id longer than the field takes is not shown.
        {false, 1, "abcdefghijklm", u"12", u"", u"12"},
        {false, 2, "jdoe", u"1234567", u"jdoe", u"123"},
        {true, 1, "abcdefghijklm", u"1234567", u"abcdefghijklm", u"1234567"},
    };
    for (const Case& c : cases) {
        AccountIdsRecord values;
        values.accountingSystem = kStandard;
        values.saveIds = kSaveIdsOn;
        values.longIds = c.longIds;
        values.idReadLength = c.longIds ? 65 : 33;
        values.accountType = c.type;
        values.userId = CXString(c.savedUser);
        std::u16string user;
        // The user id is read as the dialog opens, before anything is typed, so it is the
        // prefilled text that is compared.
        PromptService::ScriptDialog(DialogAnswer{{DialogAnswer::Inspect([&](HWND d) { user = Text(d, kUserId); }),
                                                  DialogAnswer::Type(kAccountId, c.typedAccount)}});
        EXPECT_FALSE(ShowAccountingDialogOnUiThread(nullptr, nullptr, CXString(), values));
        EXPECT_EQ(user, c.keptUser) << c.savedUser;
        // The typed account is read from the headless record of the closed dialog. Taking it each
        // time keeps the count at one per case.
        const auto shown = HeadlessUser::TakeDialogBoxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].controlTexts.at(kAccountId), c.keptAccount) << c.savedUser;
    }
}

TEST_F(AccountingDialog, TheRememberedIdsArePrefilledWhenTheDeviceSavesIds)
{
    // The device's suspension of the prompt does not empty the dialog: the
    // prompt after it offers the ids of the last accounted job again.
    struct Case {
        // Both 7650 and 7651 bring the ids back, 0 does not, and promptSuspension makes no
        // difference in either group.
        std::int32_t saveIds;
        bool promptSuspension;
        bool prefilled;
    } const cases[] = {
        {kSaveIdsOn, false, true},
        {kSaveIdsOn, true, true},
        {7651, true, true},
        {0, false, false},
        {0, true, false},
    };
    for (const Case& c : cases) {
        AccountIdsRecord values;
        values.accountingSystem = kNetwork;
        values.saveIds = c.saveIds;
        values.promptSuspension = c.promptSuspension;
        values.userId = CXString("alice");
        values.accountId = CXString("acct-17");
        std::u16string user;
        std::u16string account;
        PromptService::ScriptDialog(DialogAnswer{{DialogAnswer::Inspect([&](HWND d) {
                                                      user = Text(d, kUserId);
                                                      account = Text(d, kAccountId);
                                                  }),
                                                  DialogAnswer::Press(IDOK)}});
        // The result is checked further down for the prefilled cases alone, where OK can be
        // pressed without typing anything.
        const bool accepted = ShowAccountingDialogOnUiThread(nullptr, nullptr, CXString(), values);
        // Taken just to empty the list; this test makes no statement about warnings.
        PromptService::TakeMessageBoxes();
        const std::string label = std::to_string(c.saveIds) + (c.promptSuspension ? " suspended" : "");
        EXPECT_EQ(user, c.prefilled ? u"alice" : u"") << label;
        EXPECT_EQ(account, c.prefilled ? u"acct-17" : u"") << label;
        if (c.prefilled) {
            EXPECT_TRUE(accepted) << label;
            EXPECT_EQ(values.userId, CXString("alice")) << label;
            EXPECT_EQ(values.accountId, CXString("acct-17")) << label;
        }
    }
}

TEST_F(AccountingDialog, TheHelpButtonOpensOnlyAnHttpsAddress)
{
    struct Case {
        const char16_t* help;
        std::vector<std::u16string> opened;
        // One box is the warning of the cancelled dialog, since the script stops after the help
        // button. The http address adds a second one and opens nothing.
        std::size_t boxes;
    };
    const std::vector<Case> cases = {
        {u"https://help.example.test/%s", {u"https://help.example.test/db_accounting"}, 1},
        {u"http://help.example.test/%s", {}, 2},
    };
    for (const Case& c : cases) {
        AccountIdsRecord values;
        values.accountingSystem = kNetwork;
        PromptService::ScriptDialog(DialogAnswer{{DialogAnswer::Press(1006)}});
        EXPECT_FALSE(ShowAccountingDialogOnUiThread(nullptr, nullptr, CXString(c.help), values));
        EXPECT_EQ(HeadlessUser::TakeOpenedDocuments(), c.opened);
        EXPECT_EQ(PromptService::TakeMessageBoxes().size(), c.boxes);
    }
}

// The conversion needs a live dialog to measure by, so it is called from a step. One negative and
// one positive offset are tried, each with another value of the flag, and both come back
// unchanged.
TEST_F(AccountingDialog, LayoutMovesKeepTheirPixelsAtTheReferenceScale)
{
    // The headless dialog is laid out at the reference scale.
    std::vector<int> offsets;
    AccountIdsRecord values;
    values.accountingSystem = kNetwork;
    PromptService::ScriptDialog(DialogAnswer{{DialogAnswer::Inspect([&](HWND dialog) {
        offsets.push_back(ConvertLayoutOffset(dialog, -48, true));
        offsets.push_back(ConvertLayoutOffset(dialog, 30, false));
    })}});
    EXPECT_FALSE(ShowAccountingDialogOnUiThread(nullptr, nullptr, CXString(), values));
    // Also shows that the step ran; with an empty vector the two comparisons below would read past
    // its end.
    ASSERT_EQ(offsets.size(), 2u);
    EXPECT_EQ(offsets[0], -48);
    EXPECT_EQ(offsets[1], 30);
}

}  // namespace accountingdialog_test
