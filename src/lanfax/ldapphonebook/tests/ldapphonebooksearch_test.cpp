/*
 * Exercises directory searches, logins and settings checks of LDAPPhonebook against loopback
 * directory servers, judging them by return values, recipient lists, posted window messages and
 * the text of the trace file. The fixture first writes the client policy, the tracing switch and
 * the printer's directory settings, and StoredPhonebook then builds an object on what is stored. A
 * changed setting therefore has to be stored before the object that should see it is made, which
 * is why many tests make a fresh object for each call. The settings check is the exception: it
 * reads the settings when it runs and reports through a window that the test itself must pump.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ldapphonebooktesting.h"
#include "peerprocess.h"
#include "silenttcppeer.h"
#include "win/messagewindow.h"

namespace ldapphonebooksearch_test {

using namespace ldapphonebooktesting;

// Expected in the kind field of a recipient that came out of a directory search.
constexpr std::int32_t kDirectoryEntry = 10447;

class LDAPPhonebookSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The authority of the shared directory has to be named first, as the default settings
        // below lead to its LDAPS port.
        SetClientPolicy(Directory().CaFile());
        EnableTracing();
        // Primary and backup are the same server here, so a test that wants a dead, slow or plain
        // LDAP server must overwrite both ports.
        StoreDirectorySettings(Directory().SecurePort(), Directory().SecurePort());
    }
};

// Copies the recipients into a map keyed by UTF-8 name, so a test need not depend on the order in
// which the server answers. Of two recipients with the same name the later one wins, so the number
// of hits has to be checked on the search result and not on the map.
std::map<std::string, FAX_RECIPIENT> ByName(const FaxRecipientList& recipients)
{
    std::map<std::string, FAX_RECIPIENT> named;
    for (const TvkSharedPtr<FAX_RECIPIENT>& recipient : recipients) {
        named[FaxRecipientFieldText(recipient->name).ToUtf8()] = *recipient;
    }
    return named;
}

std::string Text(const CXString& text) { return text.ToUtf8(); }

TEST_F(LDAPPhonebookSearch, FindsFaxRecipientsByNameOverLdapAndLdaps)
{
    for (const std::uint32_t port : {std::uint32_t(Directory().Port()), std::uint32_t(Directory().SecurePort())}) {
        SCOPED_TRACE(port == Directory().Port() ? "LDAP" : "LDAPS");
        StoreDirectorySettings(port, port);
        FaxRecipientList recipients;
        // Three entries match J, but the one without a fax number is dropped, which leaves 2.
        ASSERT_EQ(StoredPhonebook()->SearchLDAPPhonebook("J", recipients), 2);
        const auto named = ByName(recipients);
        ASSERT_EQ(named.count("John Doe"), 1u);
        ASSERT_EQ(named.count("Jane Smith"), 1u);
        EXPECT_EQ(named.count("Jack Nofax"), 0u);  // no fax number: no fax recipient
        const FAX_RECIPIENT& john = named.at("John Doe");
        EXPECT_EQ(Text(FaxRecipientFieldText(john.faxNumber)), "+1 555 0101");
        EXPECT_EQ(Text(FaxRecipientFieldText(john.voicePhone)), "+1 555 0100");
        EXPECT_EQ(Text(FaxRecipientFieldText(john.emailAddress)), "jdoe@example.test");
        // The stored settings name attributes for login, name, mail, phone and fax but none for an
        // organization, so the field stays empty.
        EXPECT_EQ(Text(FaxRecipientFieldText(john.organization)), "");
        EXPECT_EQ(john.mailboxNumber, 0u);
        EXPECT_EQ(john.kind, kDirectoryEntry);
        // Numbered by the results, from 1, among them the entry without a fax number.
        std::set<std::int32_t> ids;
        for (const auto& recipient : recipients) {
            ids.insert(recipient->id);
        }
        // The server may answer in any order. If the entry without a fax number comes first, the
        // ids are 2 and 3; if it comes last, they are 1 and 2. Hence only distinct ids within 1 to
        // 3 are asked for.
        EXPECT_TRUE(ids.size() == 2 && *ids.begin() >= 1 && *ids.rbegin() <= 3);
    }
}

TEST_F(LDAPPhonebookSearch, LongNamesLoseTheirSpacesBeforeTheyAreCut)
{
    FaxRecipientList recipients;
    auto phonebook = StoredPhonebook();
    ASSERT_EQ(phonebook->SearchLDAPPhonebook("Alexandra", recipients), 1);
    // Without its spaces the name still exceeds the field and is cut to 31 characters: 9 + 9 + 10
    // + 3.
    EXPECT_EQ(Text(FaxRecipientFieldText(recipients[0]->name)), "AlexandraKatharinaMontgomeryWhi");
    ASSERT_EQ(phonebook->SearchLDAPPhonebook("Christopher", recipients), 1);
    // Here both spaces survive and 30 characters remain: 11 + 1 + 8 + 1 + 9. That recipients[0] is
    // now this name also shows that a search replaces the list instead of appending to it.
    EXPECT_EQ(Text(FaxRecipientFieldText(recipients[0]->name)), "Christopher Jonathan Wellingto");
}

TEST_F(LDAPPhonebookSearch, WhatTheUserTypesIsSearchedForLiterally)
{
    auto phonebook = StoredPhonebook();
    FaxRecipientList recipients;
    EXPECT_EQ(phonebook->SearchLDAPPhonebook("Star", recipients), 2);
    // As a wildcard the asterisk would give the same 2 hits as the line before; taken literally it
    // leaves the one name that contains it.
    ASSERT_EQ(phonebook->SearchLDAPPhonebook("Star*", recipients), 1);
    EXPECT_EQ(Text(FaxRecipientFieldText(recipients[0]->name)), "Star*Power (Sales)");
    EXPECT_EQ(phonebook->SearchLDAPPhonebook("Star*Power (", recipients), 1);
    EXPECT_EQ(phonebook->SearchLDAPPhonebook("*", recipients), 0);
    // Read as filter syntax, this text would close the comparison and open a second one. Escaped,
    // it is just the beginning of a name that nobody has.
    EXPECT_EQ(phonebook->SearchLDAPPhonebook("J*)(cn=*", recipients), 0);
    EXPECT_TRUE(recipients.empty());
}

TEST_F(LDAPPhonebookSearch, SearchFindsOneEntryByNumberWithTheAttributesAsked)
{
    auto phonebook = StoredPhonebook();
    // The tests that call Search directly ask for the connection first; SearchLDAPPhonebook is
    // used without this step.
    ASSERT_TRUE(phonebook->IsLDAPConnectionUp());
    std::map<CXString, CXString> found;
    ASSERT_TRUE(phonebook->Search("telephoneNumber", "+1 555 0100", {"cn", "MAIL", "pager"}, found));
    // The three are the distinguished name, which is added unasked, cn and mail; pager has no
    // value and gets no entry. The size is checked before the lookups below because operator[]
    // would insert a missing key. Keys come back in lower case, so the requested MAIL is found as
    // mail.
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(found[CXString("distinguishedname")], CXString("uid=jdoe,ou=people,dc=example,dc=test"));
    EXPECT_EQ(found[CXString("cn")], CXString("John Doe"));
    EXPECT_EQ(found[CXString("mail")], CXString("jdoe@example.test"));

    EXPECT_FALSE(phonebook->Search("mail", "*", {"cn"}, found));  // no address is an asterisk
    EXPECT_TRUE(found.empty());
    // An attribute name with filter characters in it is refused, where such characters in a value
    // are escaped.
    EXPECT_FALSE(phonebook->Search("mail=*)(cn", "x", {"cn"}, found));
    const std::string trace = ReadTrace();
    EXPECT_NE(trace.find("Search - Attribute #3 is pager"), std::string::npos);
    // In an LDAP filter a backslash and two hex digits stand for one byte, and 2a is the asterisk.
    // The plus sign and the spaces of the phone number in the next check need no escaping.
    EXPECT_NE(trace.find("Search - Search filter is (mail=\\2a)"), std::string::npos);
    EXPECT_NE(trace.find("Search - ldap_search_s(dc=example,dc=test, LDAP_SCOPE_SUBTREE, "
                         "(telephoneNumber=+1 555 0100), ...) returned LDAP_SUCCESS"),
              std::string::npos);
    EXPECT_NE(trace.find("Search - ldap_get_dn(...) returned uid=jdoe,ou=people,dc=example,dc=test"),
              std::string::npos);
}

TEST_F(LDAPPhonebookSearch, ANameAttributeThatIsNoAttributeFindsNothing)
{
    for (const char* name : {"", "cn=*)(uid"}) {
        // Stored before StoredPhonebook runs, as the object takes its settings when it is made.
        StoreSetting("XLDAPAttribName", name);
        FaxRecipientList recipients;
        EXPECT_EQ(StoredPhonebook()->SearchLDAPPhonebook("J", recipients), 0) << name;
        EXPECT_TRUE(recipients.empty());
    }
}

TEST_F(LDAPPhonebookSearch, MoreEntriesThanTheLimitReportOneMore)
{
    auto phonebook = StoredPhonebook();
    ASSERT_EQ(phonebook->GetMaxLDAPSearchResults(), 1000);
    FaxRecipientList recipients;
    // The bulk entries run from Bulk 10000 to Bulk 11000, which is 1001 of them. The list stops at
    // 1000 and the return value of 1001 tells the caller that there is more. The server's own
    // limit is 5000, so the cut is the phone book's. The prefix Bulk 100 further down matches
    // 10000 to 10099, exactly 100 entries.
    EXPECT_EQ(phonebook->SearchLDAPPhonebook("Bulk", recipients), 1001);
    ASSERT_EQ(recipients.size(), 1000u);
    for (const auto& recipient : recipients) {
        ASSERT_NE(recipient->name[0], 0);
        ASSERT_NE(recipient->faxNumber[0], 0);
    }
    // Exactly the limit, as the server counts: no more than were given.
    EXPECT_EQ(phonebook->SearchLDAPPhonebook("Bulk 100", recipients), 100);
}

TEST_F(LDAPPhonebookSearch, ABlankSearchRootComesFromTheServer)
{
    StoreSetting("XLDAPDirRoot", "  ");
    auto phonebook = StoredPhonebook();
    FaxRecipientList recipients;
    ASSERT_TRUE(phonebook->IsLDAPConnectionUp());
    std::map<CXString, CXString> found;
    ASSERT_TRUE(phonebook->Search("uid", "jsmith", {"cn"}, found));
    // The two blanks in the setting have been replaced by the base that the server reported, so
    // the root is read only after the connection and the search.
    EXPECT_EQ(phonebook->GetSearchDirectoryRoot(), CXString(SlapdPeer::kBaseDn));
    EXPECT_EQ(phonebook->SearchLDAPPhonebook("Jane", recipients), 1);
    // Only the object keeps it.
    EXPECT_EQ(StoredPhonebook()->GetSearchDirectoryRoot(), CXString("  "));
}

TEST_F(LDAPPhonebookSearch, ServerAuthenticationChecksThePasswordAndNeverTracesIt)
{
    CXString user = "jdoe@example.test";
    CXString right = "right-password";
    CXString wrong = "wrong-password";
    // Mode 1 checks a password in three steps, which the trace shows in order: an anonymous bind,
    // a search for the mail address to get the distinguished name, and a bind with that name and
    // the password.
    ASSERT_TRUE(StoredPhonebook()->LDAPAuthentication(user, right, 1));
    std::string trace = ReadTrace();
    EXPECT_NE(trace.find("LDAPServerAuthentication - ldap_simple_bind_s(LDAPConnection, null, null) = LDAP_SUCCESS"),
              std::string::npos);
    EXPECT_NE(trace.find("LDAPServerAuthentication - Search(mail, jdoe@example.test) returned Success"),
              std::string::npos);
    EXPECT_NE(trace.find("TryAuthentication - ldap_simple_bind_s(uid=jdoe,ou=people,dc=example,dc=test) returned "
                         "LDAP_SUCCESS"),
              std::string::npos);

    auto phonebook = StoredPhonebook();
    EXPECT_FALSE(phonebook->LDAPAuthentication(user, wrong, 1));
    trace = ReadTrace();
    // After the name found by the search is rejected, a second one put together from uid, ou and o
    // is tried. Its result code is left open here.
    EXPECT_NE(trace.find("TryAuthentication with DistinguishedName(127.0.0.1, " +
                         std::to_string(Directory().SecurePort()) +
                         ", uid=jdoe,ou=people,dc=example,dc=test) returned LDAP_INVALID_CREDENTIALS"),
              std::string::npos);
    EXPECT_NE(trace.find("TryAuthentication with UIDCountryOrgUnitOrg(127.0.0.1, " +
                         std::to_string(Directory().SecurePort()) + ", uid=jdoe,ou=people,o=Example) returned"),
              std::string::npos);
    // The failure marks the directory unavailable for the object.
    FaxRecipientList recipients;
    EXPECT_EQ(phonebook->SearchLDAPPhonebook("J", recipients), 0);
    // The same search gives 2 hits on a fresh object. An unchanged trace shows that this one gave
    // up before any step that is traced.
    EXPECT_EQ(ReadTrace(), trace);

    for (const char* secret : {"right-password", "wrong-password"}) {
        EXPECT_EQ(trace.find(secret), std::string::npos) << secret;
    }
}

TEST_F(LDAPPhonebookSearch, AnUnknownUserIsNotAuthenticated)
{
    CXString user = "nobody@example.test";
    CXString password = "right-password";
    EXPECT_FALSE(StoredPhonebook()->LDAPAuthentication(user, password, 1));
    EXPECT_NE(ReadTrace().find("LDAPServerAuthentication - returning LDAP_NO_RESULTS_RETURNED"), std::string::npos);
    CXString empty;
    EXPECT_FALSE(StoredPhonebook()->LDAPAuthentication(empty, password, 1));
    CXString noPassword;
    CXString known = "jdoe@example.test";
    // A simple bind with a name and an empty password is an unauthenticated bind in LDAP, which a
    // server may accept without checking anything. An empty password must therefore fail even for
    // a known user.
    EXPECT_FALSE(StoredPhonebook()->LDAPAuthentication(known, noPassword, 1));
}

TEST_F(LDAPPhonebookSearch, APasswordTravelsOverPlainLdapOnlyWhenTheSettingsAllowIt)
{
    // Both servers are on the plain port, so no LDAPS backup can make the first login succeed.
    StoreDirectorySettings(Directory().Port(), Directory().Port());
    CXString user = "jdoe@example.test";
    CXString password = "right-password";
    EXPECT_FALSE(StoredPhonebook()->LDAPAuthentication(user, password, 1));
    EXPECT_NE(ReadTrace().find("the password is not sent over plain LDAP"), std::string::npos);
    StoreSetting("XLDAPAllowPasswordOverPlainLDAP", 1);
    EXPECT_TRUE(StoredPhonebook()->LDAPAuthentication(user, password, 1));
}

TEST_F(LDAPPhonebookSearch, TheBackupServerAuthenticatesWhenThePrimaryIsDown)
{
    StoreDirectorySettings(tavik::peers::FreeLoopbackPort(false), Directory().SecurePort());
    CXString user = "jsmith@example.test";
    CXString password = "jane-password";
    EXPECT_TRUE(StoredPhonebook()->LDAPAuthentication(user, password, 1));
}

TEST_F(LDAPPhonebookSearch, DomainAuthenticationGivesTheDirectorysLoginName)
{
    for (const std::int32_t mode : {0, 2}) {
        // In modes 0 and 2 the second argument is an output: the login name found in the directory
        // overwrites it, and no password is checked.
        CXString user = "jsmith@example.test";
        CXString login = "someone";
        EXPECT_TRUE(StoredPhonebook()->LDAPAuthentication(user, login, mode)) << mode;
        EXPECT_EQ(login, CXString("jsmith")) << mode;
    }
    const std::string trace = ReadTrace();
    // Search adds the distinguished name to the requested uid, which makes two entries, and the
    // map's key order puts uid second.
    EXPECT_NE(trace.find("SimpleLDAPAuthentication - Returned the 2 map entries"), std::string::npos);
    EXPECT_NE(trace.find("Entry 2 - (uid, jsmith)"), std::string::npos);
    EXPECT_NE(trace.find("SimpleLDAPAuthentication - Mapping search of (jsmith@example.test) returned (jsmith)"),
              std::string::npos);

    CXString unknown = "nobody@example.test";
    CXString login = "someone";
    EXPECT_FALSE(StoredPhonebook()->LDAPAuthentication(unknown, login, 2));
    // A failed lookup leaves the caller's text as it was.
    EXPECT_EQ(login, CXString("someone"));
}

TEST_F(LDAPPhonebookSearch, DownSlowAndRefusingServersGiveNoResults)
{
    // Replaces the fixture's 15 second time-out, with which the 20 second bound below could not
    // hold for several waits.
    SetClientPolicy(Directory().CaFile(), 300);
    tavik::peers::SilentTcpPeer silent;
    const struct {
        const char* what;
        std::uint32_t primary;
        std::uint32_t backup;
    } cases[] = {
        {"down and slow", tavik::peers::FreeLoopbackPort(false), silent.Port()},
        {"refusing anonymous binds", RefusingDirectory().Port(), RefusingDirectory().SecurePort()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoreDirectorySettings(c.primary, c.backup);
        // One clock covers the search and both logins. At 300 ms a time-out, 20 seconds leave room
        // for some 66 of them, enough for two servers per call on a loaded machine.
        const auto started = std::chrono::steady_clock::now();
        FaxRecipientList recipients;
        EXPECT_EQ(StoredPhonebook()->SearchLDAPPhonebook("J", recipients), 0);
        CXString user = "jdoe@example.test";
        CXString password = "right-password";
        EXPECT_FALSE(StoredPhonebook()->LDAPAuthentication(user, password, 1));
        CXString login = "someone";
        EXPECT_FALSE(StoredPhonebook()->LDAPAuthentication(user, login, 2));
        // Each of the three waits a few time-outs at most, never for the server.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    }
}

// The owner of a settings check: a window on the test's thread.
class CheckOwner {
public:
    // The window's handler captures this, so the object must stay where it was made for as long as
    // the window exists.
    CheckOwner()
        : m_window(CreateMessageOnlyWindow(u"LDAP check owner", [this](HWND, UINT message, WPARAM, LPARAM) {
              m_messages.push_back(message);
              return LRESULT(0);
          }))
    {
    }
    ~CheckOwner() { DestroyWindow(m_window); }
    HWND Window() const { return m_window; }

    // Pumps until count messages have arrived or the time has passed.
    const std::vector<UINT>& Pump(std::size_t count, std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // The count is a total since the window was made, not the number of new messages. With one
        // message already in, Pump(1) returns at once and Pump(2) waits for one more.
        while (m_messages.size() < count && std::chrono::steady_clock::now() < deadline) {
            PumpThreadMessages(20);
        }
        return m_messages;
    }

private:
    HWND m_window;
    std::vector<UINT> m_messages;
};

TEST_F(LDAPPhonebookSearch, TheSettingsCheckPostsItsResultToTheOwner)
{
    const struct {
        std::uint32_t port;
        UINT expected;
    } cases[] = {{Directory().SecurePort(), LDAPPhonebook::kSettingsCheckSucceeded},
                 {tavik::peers::FreeLoopbackPort(false), LDAPPhonebook::kSettingsCheckFailed}};
    for (const auto& c : cases) {
        // Declared before the phone book and so destroyed after it, which keeps the window valid
        // until the phone book is gone.
        CheckOwner owner;
        LDAPPhonebook phonebook;
        phonebook.Initialize(owner.Window(), kPrinter, kPort);
        StoreDirectorySettings(c.port, c.port);  // read by the check itself
        phonebook.CheckLDAPSettings();
        phonebook.CheckLDAPSettings();  // one check runs at a time
        ASSERT_EQ(owner.Pump(1, std::chrono::seconds(20)), std::vector<UINT>{c.expected});
        // Gives a second result 200 ms to turn up; a list that still holds one message shows that
        // the repeated call started nothing.
        EXPECT_EQ(owner.Pump(2, std::chrono::milliseconds(200)), std::vector<UINT>{c.expected});
        // The port was stored after Initialize, so finding it here proves that the check loaded
        // the settings itself.
        EXPECT_EQ(phonebook.GetHostPort(), c.port);
        // Once the result is in, the next check may start.
        phonebook.CheckLDAPSettings();
        EXPECT_EQ(owner.Pump(2, std::chrono::seconds(20)), (std::vector<UINT>{c.expected, c.expected}));
    }
}

TEST_F(LDAPPhonebookSearch, NoCheckRunsBeforeInitializeAndAStoppedCheckPostsNothing)
{
    CheckOwner owner;
    {
        LDAPPhonebook phonebook;
        phonebook.CheckLDAPSettings();
    }
    SetClientPolicy(Directory().CaFile(), 300);
    tavik::peers::SilentTcpPeer silent;
    // A server that never answers keeps the check busy until its time-out, so the phone book below
    // is destroyed while the check is still running.
    StoreDirectorySettings(silent.Port(), silent.Port());
    {
        LDAPPhonebook phonebook;
        phonebook.Initialize(owner.Window(), kPrinter, kPort);
        phonebook.CheckLDAPSettings();
    }  // waits for the check, which posts nothing
    EXPECT_TRUE(owner.Pump(1, std::chrono::milliseconds(300)).empty());
}

}  // namespace ldapphonebooksearch_test
