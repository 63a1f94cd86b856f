/*
 * Runs the UTF-16 LDAP client against a directory on the loopback address, over plain and TLS
 * connections, and against ports that are closed, silent or speak the other protocol. Most tests
 * share a fixture that stores the directory's CA file in the client policy first. The client reads
 * that policy while connecting, so a test changes its behaviour by writing the policy before it
 * connects. Trust in OpenLDAP's own settings is tested in child processes of this program, which
 * report back through their exit codes.
 */
#include "ldap/winldap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "peerprocess.h"
#include "silenttcppeer.h"
#include "slapdpeer.h"
#include "tavik/childprocess.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/registrykey.h"

namespace winldap_test {

using tavik::peers::SlapdPeer;

// One directory for the whole program; no test changes it.
SlapdPeer& Directory()
{
    // Constructed on the first call, so a child process that gets its port from the environment
    // and does not call this has no directory of its own.
    static SlapdPeer peer;
    return peer;
}

// An empty file name or a timeout of 0 leaves the stored value as it is and does not remove it. A
// value written by one test stays until another write replaces it or it is deleted.
void SetClientPolicy(const std::string& caFile, std::int32_t timeoutMilliseconds = 0)
{
    RegistryKey key(12, "Policies\\LDAP Client", KEY_ALL_ACCESS, true);
    if (!caFile.empty()) {
        key.SetStringValue("CACertificateFile", CXString::FromUtf8(caFile));
    }
    if (timeoutMilliseconds > 0) {
        key.SetLongValue("TimeoutMilliseconds", timeoutMilliseconds);
    }
}

// Unbinds at the end of the scope, also when a failed ASSERT leaves the test early. It must not be
// copied, since both copies would unbind the same pointer; Plain and Secure return it built in
// place. ld is null when the client refused the host.
struct Handle {
    explicit Handle(LDAP* made) : ld(made) {}
    ~Handle()
    {
        if (ld != nullptr) {
            ldap_unbind(ld);
        }
    }
    LDAP* ld;
};

Handle Plain(unsigned short port)
{
    return Handle(ldap_initW(u"127.0.0.1", port));
}

Handle Secure(unsigned short port)
{
    return Handle(ldap_sslinitW(u"127.0.0.1", port, 1));
}

using Entry = std::map<std::u16string, std::vector<std::u16string>>;

// Every entry of a search, by distinguished name; the message is released.
std::map<std::u16string, Entry> ReadEntries(LDAP* ld, LDAPMessage* result)
{
    std::map<std::u16string, Entry> entries;
    for (LDAPMessage* entry = ldap_first_entry(ld, result); entry != nullptr; entry = ldap_next_entry(ld, entry)) {
        WCHAR* dn = ldap_get_dnW(ld, entry);
        // The key is a copy of the text, so dn can be freed right away. The reference stays good
        // while more entries are added, because a std::map does not move its elements.
        Entry& read = entries[dn];
        ldap_memfreeW(dn);
        BerElement* cursor = nullptr;
        for (WCHAR* name = ldap_first_attributeW(ld, entry, &cursor); name != nullptr;
             name = ldap_next_attributeW(ld, entry, cursor)) {
            WCHAR** values = ldap_get_valuesW(ld, entry, name);
            for (ULONG i = 0; i < ldap_count_valuesW(values); ++i) {
                // The attribute's key is created here, with its first value, so an attribute
                // without values leaves no trace in the map.
                read[name].push_back(values[i]);
            }
            ldap_value_freeW(values);
            ldap_memfreeW(name);
        }
        // Needed after the loop whatever number of names came, as the cursor is not released by
        // running to the end.
        ber_free(cursor, 0);
    }
    // The result is gone after this, so a caller that wants the entry count has to take it before
    // calling.
    ldap_msgfree(result);
    return entries;
}

class WinLdap : public ::testing::Test {
protected:
    // Repeated before each test of the fixture, because one of them replaces the CA file and then
    // deletes it.
    void SetUp() override { SetClientPolicy(Directory().CaFile()); }
};

TEST_F(WinLdap, SearchesOverLdapAndOverLdaps)
{
    for (const bool secure : {false, true}) {
        SCOPED_TRACE(secure ? "LDAPS" : "LDAP");
        Handle handle = secure ? Secure(Directory().SecurePort()) : Plain(Directory().Port());
        ASSERT_NE(handle.ld, nullptr);
        int version = LDAP_VERSION3;
        EXPECT_EQ(ldap_set_optionW(handle.ld, LDAP_OPT_PROTOCOL_VERSION, &version), LDAP_SUCCESS);
        ASSERT_EQ(ldap_connect(handle.ld, nullptr), LDAP_SUCCESS);
        // Starts at a value the client does not report, which shows that the call really wrote 0
        // or 1.
        int ssl = -1;
        EXPECT_EQ(ldap_get_optionW(handle.ld, LDAP_OPT_SSL, &ssl), LDAP_SUCCESS);
        EXPECT_EQ(ssl, secure ? 1 : 0);
        ASSERT_EQ(ldap_simple_bind_sW(handle.ld, u"", u""), LDAP_SUCCESS);

        // Arrays and not literals, because the attribute list takes pointers to writable
        // characters.
        WCHAR cn[] = u"cn";
        // Asked for in capitals but looked up as "mail" below: the names in a result are spelled
        // as the server sends them.
        WCHAR mail[] = u"MAIL";
        WCHAR* attributes[] = {cn, mail, nullptr};
        LDAPMessage* result = nullptr;
        ASSERT_EQ(ldap_search_sW(handle.ld, u"dc=example,dc=test", LDAP_SCOPE_SUBTREE, u"(cn=J*)", attributes, 0,
                                 &result),
                  LDAP_SUCCESS);
        ASSERT_NE(result, nullptr);
        // Has to come before ReadEntries, which releases the result.
        EXPECT_EQ(ldap_count_entries(handle.ld, result), 3u);
        const auto entries = ReadEntries(handle.ld, result);
        ASSERT_EQ(entries.count(u"uid=jdoe,ou=people,dc=example,dc=test"), 1u);
        const Entry& jdoe = entries.at(u"uid=jdoe,ou=people,dc=example,dc=test");
        EXPECT_EQ(jdoe.at(u"cn"), std::vector<std::u16string>{u"John Doe"});
        EXPECT_EQ(jdoe.at(u"mail"), std::vector<std::u16string>{u"jdoe@example.test"});
        EXPECT_EQ(jdoe.count(u"facsimileTelephoneNumber"), 0u);  // not asked for
        EXPECT_EQ(entries.count(u"uid=jsmith,ou=people,dc=example,dc=test"), 1u);
    }
}

TEST_F(WinLdap, ValuesAreFoundWhateverTheCaseOfTheAttributeName)
{
    Handle handle = Plain(Directory().Port());
    LDAPMessage* result = nullptr;
    // No connect or bind comes first: the search opens the connection itself and runs anonymously.
    // The null list asks for all attributes, so the missing password below is the server's
    // decision and not a matter of what was requested.
    ASSERT_EQ(ldap_search_sW(handle.ld, u"dc=example,dc=test", LDAP_SCOPE_SUBTREE, u"(uid=jdoe)", nullptr, 0,
                             &result),
              LDAP_SUCCESS);
    LDAPMessage* entry = ldap_first_entry(handle.ld, result);
    ASSERT_NE(entry, nullptr);
    WCHAR** values = ldap_get_valuesW(handle.ld, entry, u"FACSIMILETELEPHONENUMBER");
    ASSERT_EQ(ldap_count_valuesW(values), 1u);
    EXPECT_EQ(std::u16string(values[0]), u"+1 555 0101");
    ldap_value_freeW(values);
    EXPECT_EQ(ldap_get_valuesW(handle.ld, entry, u"pager"), nullptr);
    // The password is not for anonymous eyes.
    EXPECT_EQ(ldap_get_valuesW(handle.ld, entry, u"userPassword"), nullptr);
    EXPECT_EQ(ldap_next_entry(handle.ld, entry), nullptr);
    // The refusal frees nothing, so the result is still whole for the release that follows.
    EXPECT_EQ(ldap_msgfree(entry), LDAP_PARAM_ERROR);  // an entry goes with its result
    ldap_msgfree(result);
}

TEST_F(WinLdap, SizeLimitReturnsTheEntriesReceivedWithItsCode)
{
    Handle handle = Plain(Directory().Port());
    // More than two entries match the filter, so the server has to stop early. The test expects
    // both the error code and the two entries that came before it.
    const int limit = 2;
    ASSERT_EQ(ldap_set_optionW(handle.ld, LDAP_OPT_SIZELIMIT, &limit), LDAP_SUCCESS);
    LDAPMessage* result = nullptr;
    EXPECT_EQ(ldap_search_sW(handle.ld, u"dc=example,dc=test", LDAP_SCOPE_SUBTREE, u"(objectClass=inetOrgPerson)",
                             nullptr, 0, &result),
              LDAP_SIZELIMIT_EXCEEDED);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(ldap_count_entries(handle.ld, result), 2u);
    ldap_msgfree(result);
}

TEST_F(WinLdap, SimpleBindChecksThePassword)
{
    for (const bool secure : {false, true}) {
        SCOPED_TRACE(secure ? "LDAPS" : "LDAP");
        const struct {
            const char16_t* password;
            ULONG expected;
        } cases[] = {{u"right-password", LDAP_SUCCESS}, {u"wrong-password", LDAP_INVALID_CREDENTIALS}};
        for (const auto& c : cases) {
            // A new handle for each password, so that no bind runs on a connection that an earlier
            // one has used.
            Handle handle = secure ? Secure(Directory().SecurePort()) : Plain(Directory().Port());
            EXPECT_EQ(ldap_simple_bind_sW(handle.ld, u"uid=jdoe,ou=people,dc=example,dc=test", c.password),
                      c.expected);
        }
    }
}

TEST_F(WinLdap, TheCallingUsersLogonIsNotADirectoryLogon)
{
    Handle handle = Plain(Directory().Port());
    // The first bind also connects; the code expected here comes from the client once the server
    // has answered. The anonymous bind at the end uses the same handle and shows that the refusals
    // did not spoil the connection.
    EXPECT_EQ(ldap_bind_sW(handle.ld, nullptr, nullptr, LDAP_AUTH_NEGOTIATE), LDAP_INVALID_CREDENTIALS);
    EXPECT_EQ(ldap_bind_sW(handle.ld, nullptr, nullptr, LDAP_AUTH_DIGEST), LDAP_INVALID_CREDENTIALS);
    EXPECT_EQ(ldap_bind_sW(handle.ld, u"", u"", LDAP_AUTH_SIMPLE), LDAP_SUCCESS);
}

TEST_F(WinLdap, LdapsTrustsOnlyTheConfiguredAuthority)
{
    {
        Handle handle = Secure(Directory().SecurePort());
        EXPECT_EQ(ldap_connect(handle.ld, nullptr), LDAP_SUCCESS);
    }
    // Reaches the next handle because the policy is read on connecting; the connection above has
    // already been closed with its scope.
    SetClientPolicy(Directory().OtherCaFile());
    {
        Handle handle = Secure(Directory().SecurePort());
        EXPECT_NE(ldap_connect(handle.ld, nullptr), LDAP_SUCCESS);
        // The failed connect left no session, so the bind tries to connect again and fails at the
        // certificate. The password is the right one, so it cannot be the reason.
        EXPECT_NE(ldap_simple_bind_sW(handle.ld, u"uid=jdoe,ou=people,dc=example,dc=test", u"right-password"),
                  LDAP_SUCCESS);
    }
    // SetClientPolicy skips an empty name, so going back to no CA file takes a deletion.
    RegistryKey(12, "Policies\\LDAP Client", KEY_ALL_ACCESS).DeleteValue("CACertificateFile");
    {
        // The system's authorities know nothing of the test authority.
        Handle handle = Secure(Directory().SecurePort());
        EXPECT_NE(ldap_connect(handle.ld, nullptr), LDAP_SUCCESS);
    }
}

// OpenLDAP reads its own configuration (LDAPTLS_CACERT, ldap.conf) once per
// process, so each case connects in a child of its own, with the variable
// set, a state folder of its own and the machine's CA file, when the case
// names one, set there. The parent keeps the directory running.
constexpr const char* kChildPort = "TAVIK_TEST_LDAPS_PORT";
constexpr const char* kChildMachineCaFile = "TAVIK_TEST_LDAPS_MACHINE_CA";
constexpr const char* kChildTrusts = "TAVIK_TEST_LDAPS_TRUSTS";

// A plain TEST without the fixture, so that no CA file is stored before the child writes its own
// and the child does not construct a directory.
TEST(WinLdapAuthorities, WithoutAMachineCaFileLdapsTrustsTheAuthorityOpenLdapIsGiven)
{
    // The variable tells the two roles apart: the parent runs without it and starts the children,
    // while a child finds it, does the connecting and returns before it could start more.
    if (const char* port = std::getenv(kChildPort)) {
        // Empty in the first two cases, which writes nothing; in a fresh state folder that leaves
        // the client without a machine CA file.
        SetClientPolicy(std::getenv(kChildMachineCaFile));
        const bool trusts = std::string(std::getenv(kChildTrusts)) == "yes";
        Handle handle = Secure(static_cast<unsigned short>(std::stoi(port)));
        // Compares two truth values, so one line serves the cases that must connect and those that
        // must be refused.
        EXPECT_EQ(ldap_connect(handle.ld, nullptr) == LDAP_SUCCESS, trusts);
        const ULONG bound =
            ldap_simple_bind_sW(handle.ld, u"uid=jdoe,ou=people,dc=example,dc=test", u"right-password");
        EXPECT_EQ(bound == LDAP_SUCCESS, trusts) << bound;
        return;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    const std::string& authority = Directory().CaFile();
    const std::string& other = Directory().OtherCaFile();
    // The last two cases swap the files to show which one counts. With the right authority as the
    // machine's file the connection succeeds despite OpenLDAP's wrong one; with the right one at
    // OpenLDAP only it fails, so the two are not added together.
    const struct {
        const char* what;
        std::string openLdapCaFile;
        std::string machineCaFile;
        bool trusts;
    } cases[] = {
        {"OpenLDAP's authority", authority, "", true},
        {"another authority of OpenLDAP's", other, "", false},
        {"the machine's authority before OpenLDAP's", other, authority, true},
        {"the machine's authority alone", authority, other, false},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so no child sees the CA file stored by the one before. It
        // has to last until the child's exit code has been read.
        tavik::test::TemporaryFolder root("tavik-root");
        const pid_t child = tavik::test::SpawnThisProgram(
            name, {"TAVIK_ROOT=" + root.Path(), "LDAPTLS_CACERT=" + c.openLdapCaFile,
                   std::string(kChildPort) + "=" + std::to_string(Directory().SecurePort()),
                   std::string(kChildMachineCaFile) + "=" + c.machineCaFile,
                   std::string(kChildTrusts) + "=" + (c.trusts ? "yes" : "no")});
        // An EXPECT, so the remaining cases still run after one has failed.
        EXPECT_EQ(tavik::test::ExitCode(child), 0) << c.what << " (the child's output is above)";
    }
}

TEST_F(WinLdap, EachProtocolFailsAgainstThePortOfTheOther)
{
    Handle tlsToPlain = Secure(Directory().Port());
    EXPECT_NE(ldap_connect(tlsToPlain.ld, nullptr), LDAP_SUCCESS);
    // A TCP connection to this port succeeds by itself; the failure comes from the client's first
    // read, which gets no LDAP answer.
    Handle plainToTls = Plain(Directory().SecurePort());
    EXPECT_NE(ldap_connect(plainToTls.ld, nullptr), LDAP_SUCCESS);
    // LDAP_OPT_SSL switches a handle that has not connected yet.
    Handle switched = Plain(Directory().SecurePort());
    // Possible only before connecting: the same option is refused at the end of the test, once a
    // session exists.
    ASSERT_EQ(ldap_set_optionW(switched.ld, LDAP_OPT_SSL, LDAP_OPT_ON), LDAP_SUCCESS);
    ASSERT_EQ(ldap_connect(switched.ld, nullptr), LDAP_SUCCESS);
    EXPECT_EQ(ldap_set_optionW(switched.ld, LDAP_OPT_SSL, LDAP_OPT_OFF), LDAP_LOCAL_ERROR);
}

TEST_F(WinLdap, ServersThatAreDownOrSilentEndWithinTheTimeOut)
{
    // Shortens the wait to 300 ms; the empty name keeps the CA file stored by the fixture.
    SetClientPolicy(std::string(), 300);
    const unsigned short closed = tavik::peers::FreeLoopbackPort(false);
    Handle down = Plain(closed);
    EXPECT_EQ(ldap_connect(down.ld, nullptr), LDAP_SERVER_DOWN);
    // The failure is not remembered: the bind makes an attempt of its own and reports the same
    // code.
    EXPECT_EQ(ldap_simple_bind_sW(down.ld, u"", u""), LDAP_SERVER_DOWN);

    tavik::peers::SilentTcpPeer silent;
    for (const bool secure : {false, true}) {
        SCOPED_TRACE(secure ? "LDAPS" : "LDAP");
        const auto started = std::chrono::steady_clock::now();
        Handle handle = secure ? Secure(silent.Port()) : Plain(silent.Port());
        const ULONG code = ldap_connect(handle.ld, nullptr);
        EXPECT_NE(code, LDAP_SUCCESS);
        // Well above the 300 ms set here, to allow for a slow machine, yet below the default of 15
        // s, so a client that ignored the policy would fail the test.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    }
}

TEST_F(WinLdap, AStoppedServerEndsASearchWithTheTimeOut)
{
    SetClientPolicy(std::string(), 300);
    Handle handle = Plain(Directory().Port());
    // Connected before the pause, so that the wait under test is the search's and not the
    // connection's.
    ASSERT_EQ(ldap_connect(handle.ld, nullptr), LDAP_SUCCESS);
    Directory().Pause();
    LDAPMessage* result = nullptr;
    const ULONG code = ldap_search_sW(handle.ld, u"dc=example,dc=test", LDAP_SCOPE_SUBTREE, u"(uid=jdoe)", nullptr,
                                      0, &result);
    // Comes before the checks, because the other tests use the same directory and would find it
    // stopped.
    Directory().Resume();
    EXPECT_EQ(code, LDAP_TIMEOUT);
    // No result came from the server, so there is no message, unlike with a size limit.
    EXPECT_EQ(result, nullptr);
    if (result != nullptr) {
        ldap_msgfree(result);
    }
}

TEST_F(WinLdap, RefusesHostsThatAreNoHostsAndBadArguments)
{
    // Refused in turn for being empty, for the characters of a URI's path and query, for a space,
    // for an "@", and for a bracket that is not closed.
    for (const char16_t* host : {u"", u"127.0.0.1/dc=x??sub?(cn=*)", u"host name", u"a@b", u"[::1"}) {
        EXPECT_EQ(ldap_initW(host, 389), nullptr) << CXString(host).ToUtf8();
    }
    EXPECT_EQ(ldap_initW(nullptr, 389), nullptr);
    // Makes a handle without connecting, so the machine needs no IPv6 for this. Port 0 stands for
    // 389.
    Handle ipv6 = Handle(ldap_initW(u"::1", 0));
    EXPECT_NE(ipv6.ld, nullptr);

    Handle handle = Plain(Directory().Port());
    int value = 0;
    EXPECT_EQ(ldap_get_optionW(handle.ld, 0x7777, &value), LDAP_PARAM_ERROR);
    EXPECT_EQ(ldap_set_optionW(handle.ld, 0x7777, &value), LDAP_PARAM_ERROR);
    const int version = 4;
    EXPECT_EQ(ldap_set_optionW(handle.ld, LDAP_OPT_PROTOCOL_VERSION, &version), LDAP_PARAM_ERROR);
    LDAPMessage* result = nullptr;
    // The search connects before it deals with the filter, so even this case needs the directory
    // running.
    EXPECT_EQ(ldap_search_sW(handle.ld, u"dc=example,dc=test", LDAP_SCOPE_SUBTREE, u"(cn=unbalanced", nullptr, 0,
                             &result),
              LDAP_FILTER_ERROR);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(ldap_connect(nullptr, nullptr), LDAP_PARAM_ERROR);
    EXPECT_EQ(ldap_unbind(nullptr), LDAP_PARAM_ERROR);
}

}  // namespace winldap_test
