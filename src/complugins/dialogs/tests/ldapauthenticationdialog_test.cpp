/*
 * Runs the LDAP authentication dialog against a test directory in a headless user interface. Mode
 * 1 asks for an e-mail address and password in a scripted dialog, while mode 2 looks up a user who
 * is already known and shows nothing. The fixture stores the directory settings, builds a
 * phonebook from them and lends it to the record the dialog works on. The tests then read the
 * outcome from that record, the message boxes and the trace.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "complugins/dialogs/ldapauthenticationdialog.h"
#include "complugins/dialogs/printtimedialogtemplates.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "lanfax/ldapphonebook/tests/ldapphonebooktesting.h"
#include "win/headlessuser.h"

namespace ldapauthenticationdialog_test {

using namespace ldapphonebooktesting;

// Control ids of the two fields, which must match the dialog's template.
constexpr int kEmail = 1021;
constexpr int kPassword = 1017;

// The dialog against the test directory over LDAPS (the printer's settings
// point both servers at its secure port).
class LdapAuthenticationDialog : public ::testing::Test {
protected:
    LdapAuthenticationDialog()
    {
        HeadlessUser::Reset();
        PrintTimeDialogTemplates::Register(GetThisModuleHandle());
        // The client policy gets the test directory's own CA file, against which its LDAPS
        // certificate can be checked.
        SetClientPolicy(Directory().CaFile());
        // Two tests look for text that must not be in the trace. Without tracing they would pass
        // on an empty one.
        EnableTracing();
        StoreDirectorySettings(Directory().SecurePort(), Directory().SecurePort());
        m_directory = StoredPhonebook();
        // The record holds a plain pointer and does not own the phonebook. The owning member is
        // declared first, so it is destroyed after the record.
        m_record.directory = m_directory.get();
        m_record.authenticationMode = 1;
    }
    ~LdapAuthenticationDialog() override { HeadlessUser::Reset(); }

    std::unique_ptr<LDAPPhonebook> m_directory;
    LdapAuthenticationRecord m_record;
};

TEST_F(LdapAuthenticationDialog, AWrongPasswordKeepsItOpenAndTheRightOneClosesIt)
{
    std::vector<std::u16string> stillShown;
    // The second attempt types just the password, so it can succeed only if the address from the
    // first is still in its field.
    PromptService::ScriptDialog(DialogAnswer{{
        DialogAnswer::Type(kEmail, u"jdoe@example.test"),
        DialogAnswer::Type(kPassword, u"wrong-password"),
        DialogAnswer::Press(IDOK),
        DialogAnswer::Inspect([&](HWND dialog) {
            WCHAR text[64] = {};
            GetDlgItemTextW(dialog, kEmail, text, 64);
            stillShown.push_back(text);
        }),
        DialogAnswer::Type(kPassword, u"right-password"),
        DialogAnswer::Press(IDOK),
    }});
    EXPECT_TRUE(ShowLdapAuthenticationDialogOnUiThread(nullptr, nullptr, CXString(), m_record));
    EXPECT_EQ(stillShown, (std::vector<std::u16string>{u"jdoe@example.test"}));
    EXPECT_EQ(m_record.user, CXString("jdoe@example.test"));
    // The password is gone from the record even after success; the caller gets the user alone.
    EXPECT_TRUE(m_record.password.IsEmpty());
    // The refusal was told once, by a box of the dialog.
    const auto boxes = PromptService::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"The directory did not accept the e-mail address and password.");
    // The box has an owner window, so it was not shown on its own.
    EXPECT_NE(boxes[0].owner, nullptr);
    const std::string trace = ReadTrace();
    // Both the refused and the accepted password must stay out of the trace.
    for (const char* secret : {"right-password", "wrong-password"}) {
        EXPECT_EQ(trace.find(secret), std::string::npos) << secret;
    }
}

TEST_F(LdapAuthenticationDialog, OkWaitsForBothFieldsAndAKnownUserStartsInThePassword)
{
    // A user already in the record makes the dialog open with the focus in the password field.
    m_record.user = CXString("jdoe@example.test");
    std::vector<bool> okEnabled;
    HWND focus = nullptr;
    HWND passwordField = nullptr;
    const auto noteOk = [&](HWND dialog) { okEnabled.push_back(IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE); };
    PromptService::ScriptDialog(DialogAnswer{{
        DialogAnswer::Inspect([&](HWND dialog) {
            focus = GetFocus();
            passwordField = GetDlgItem(dialog, kPassword);
        }),
        DialogAnswer::Type(kEmail, u"jdoe@example.test"),
        DialogAnswer::Inspect(noteOk),
        DialogAnswer::Type(kPassword, u"x"),
        DialogAnswer::Inspect(noteOk),
        // Everything selected and deleted.
        DialogAnswer::Type(kEmail, u"\b"),
        DialogAnswer::Inspect(noteOk),
    }});
    EXPECT_FALSE(ShowLdapAuthenticationDialogOnUiThread(nullptr, nullptr, CXString(), m_record));
    EXPECT_EQ(focus, passwordField);
    // OK is off with the address alone, on with both fields filled, and off again once the address
    // is deleted.
    EXPECT_EQ(okEnabled, (std::vector<bool>{false, true, false}));
}

TEST_F(LdapAuthenticationDialog, EscapeWarnsAndLeavesNoUser)
{
    m_record.user = CXString("jdoe@example.test");
    PromptService::ScriptDialog(DialogAnswer::FromLine(u"cancel"));
    EXPECT_FALSE(ShowLdapAuthenticationDialogOnUiThread(nullptr, nullptr, CXString(), m_record));
    // The user was set before the dialog opened, so cancelling must clear it, or the caller would
    // go on with a name nobody confirmed.
    EXPECT_TRUE(m_record.user.IsEmpty());
    const auto boxes = PromptService::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"LDAP Printing");
    // Nobody answering closes the dialog: cancelled too.
    m_record.user = CXString("jdoe@example.test");
    // No script is queued for this second dialog.
    EXPECT_FALSE(ShowLdapAuthenticationDialogOnUiThread(nullptr, nullptr, CXString(), m_record));
}

// A known user passes when the directory answers. When it cannot be reached,
// passWhenDirectoryUnreachable decides, but an answer that the user is unknown is final.
TEST_F(LdapAuthenticationDialog, TheDomainModeRefusesAnUnknownUserUnlessTheDirectoryIsAwayAndTheSettingLetsItPass)
{
    struct Case {
        const char* user;
        bool directoryDown;
        bool passWhenUnreachable;
        bool goesOn;
    } const cases[] = {
        {"jdoe@example.test", false, false, true},
        {"nobody@example.test", false, false, false},
        // A refused user never passes, whatever the setting.
        {"nobody@example.test", false, true, false},
        {"jdoe@example.test", true, false, false},
        {"jdoe@example.test", true, true, true},
    };
    for (const Case& c : cases) {
        if (c.directoryDown) {
            // A port nothing listens on.
            StoreDirectorySettings(1, 1);
        } else {
            StoreDirectorySettings(Directory().SecurePort(), Directory().SecurePort());
        }
        // Built anew for each case, after the settings are stored, so that it uses this case's
        // port.
        std::unique_ptr<LDAPPhonebook> directory = StoredPhonebook();
        LdapAuthenticationRecord record;
        record.user = CXString(c.user);
        record.authenticationMode = 2;
        record.directory = directory.get();
        record.passWhenDirectoryUnreachable = c.passWhenUnreachable;
        // This entry point is called without the UI thread part, as mode 2 has no dialog to run.
        EXPECT_EQ(ShowLdapAuthenticationDialog(nullptr, nullptr, CXString(), record), c.goesOn) << c.user;
        // No dialog and no box in the domain mode.
        EXPECT_TRUE(HeadlessUser::TakeDialogBoxes().empty());
        EXPECT_TRUE(PromptService::TakeMessageBoxes().empty());
    }
}

// Many LDAP servers answer a bind with a name and an empty password as an anonymous success, which
// would look like a correct sign-in. The dialog must therefore fail without trying one.
TEST_F(LdapAuthenticationDialog, AnEmptyPasswordIsNeverSentToTheDirectory)
{
    m_record.passwordRequired = false;
    PromptService::ScriptDialog(
        DialogAnswer{{DialogAnswer::Type(kEmail, u"jdoe@example.test"), DialogAnswer::Press(IDOK)}});
    EXPECT_FALSE(ShowLdapAuthenticationDialogOnUiThread(nullptr, nullptr, CXString(), m_record));
    // The missing trace entry shows that no attempt was made, which the false result alone would
    // not.
    EXPECT_EQ(ReadTrace().find("TryAuthentication"), std::string::npos);
}

}  // namespace ldapauthenticationdialog_test
