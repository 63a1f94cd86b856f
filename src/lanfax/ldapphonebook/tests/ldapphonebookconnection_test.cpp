/*
 * Runs LDAPPhonebook against directory servers on the loopback address and checks which protocol,
 * bind and port it tries, in which order and what it remembers. Much of this does not show in
 * return values, so the tests read the trace that the object writes. Two things outlive a call and
 * steer the next one: the protocol remembered for a server and port, and the "LDAP Port" in the
 * user's preferences. The fixture sets the trusted authority and the tracing before each test, and
 * tests that need another policy replace it before they connect.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "ldapphonebooktesting.h"
#include "peerprocess.h"
#include "silenttcppeer.h"
#include "toolbelt/printer.h"

namespace ldapphonebookconnection_test {

using namespace ldapphonebooktesting;

class LDAPPhonebookConnection : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the directory's own authority the LDAPS connections would be refused, as the
        // test with the other authority shows.
        SetClientPolicy(Directory().CaFile());
        EnableTracing();
    }

    // An object aimed at the loopback servers, tracing.
    static std::unique_ptr<LDAPPhonebook> Phonebook(std::uint32_t primaryPort, std::uint32_t backupPort = 0)
    {
        // This constructor reads no store, so the object knows only what the block below gives it.
        auto phonebook = std::make_unique<LDAPPhonebook>(nullptr, kPrinter);
        LDAPPhonebook::_XLDAPServerData data{};
        data.pPrimaryIP = u"127.0.0.1";
        data.pBackupIP = u"127.0.0.1";
        data.uiPrimaryPort = primaryPort;
        data.uiBackupPort = backupPort;
        phonebook->SetLDAPServerData(&data);
        return phonebook;
    }

    static std::uint32_t PlainPort() { return Directory().Port(); }
    static std::uint32_t SecurePort() { return Directory().SecurePort(); }
};

TEST_F(LDAPPhonebookConnection, ServerNamesAreMd5DigestsOfAsManyBytesAsTheTextHasCharacters)
{
    // A fixed digest pins the value name: if it were built differently, protocols remembered
    // earlier would no longer be found.
    EXPECT_EQ(ServerValueName("localhost", 389), CXString("806598ECD537EDDC13DE5B796923BF7D"));
    // The name of "LocalHost" at 389 is that of "localhost": a remembered 1 makes LDAP the first try.
    RememberProtocol("localhost", 389, 1);
    auto phonebook = Phonebook(0);
    // The result is ignored, because it depends on whether something listens on port 389 of this
    // machine. Only the order of the attempts counts.
    phonebook->LDAPConnectionUsingPreferredMethod("LocalHost", 389);
    const std::string trace = ReadTrace();
    EXPECT_NE(trace.find("LDAPAttemptConnection (LocalHost:389), Protocol = LDAP\r\n"), std::string::npos) << trace;
    // If LDAP connects at once, there is no LDAPS line and find returns npos, the largest value,
    // so the comparison still holds.
    EXPECT_LT(trace.find("Protocol = LDAP\r\n"), trace.find("Protocol = LDAPS\r\n"));
}

TEST_F(LDAPPhonebookConnection, LdapsComesFirstAndAWorkingFallbackToLdapIsRemembered)
{
    auto phonebook = Phonebook(PlainPort());
    // 0 means that nothing is remembered, 1 stands for LDAP and 2 for LDAPS.
    EXPECT_EQ(RememberedProtocol("127.0.0.1", PlainPort()), 0);
    ASSERT_EQ(phonebook->LDAPConnectionUsingPreferredMethod("127.0.0.1", PlainPort()), 0u);
    EXPECT_EQ(RememberedProtocol("127.0.0.1", PlainPort()), 1);
    std::string trace = ReadTrace();
    const std::string port = std::to_string(PlainPort());
    EXPECT_LT(trace.find("LDAPAttemptConnection (127.0.0.1:" + port + "), Protocol = LDAPS"),
              trace.find("trying alternate method of connecting..."));
    // The LDAPS handle is valid even on a plain port, because ldap_sslinit does not contact the
    // server. The failure comes only when the connection is used.
    EXPECT_NE(trace.find("ldap_sslinit(127.0.0.1, " + port + ") returned a valid connection"), std::string::npos);
    EXPECT_NE(trace.find("connected over plain LDAP, which the settings allow"), std::string::npos);
    EXPECT_NE(trace.find("LDAPAttemptConnection - preferred method is LDAP\r\n\r\n"), std::string::npos);

    // The next connection starts with LDAP and needs no alternate.
    const std::size_t before = trace.size();
    ASSERT_EQ(phonebook->LDAPConnectionUsingPreferredMethod("127.0.0.1", PlainPort()), 0u);
    // ReadTrace returns everything since the trace began, so the part of the first connection is
    // cut off; its LDAPS lines would spoil the checks below.
    trace = ReadTrace().substr(before);
    EXPECT_NE(trace.find("Protocol = LDAP\r\n"), std::string::npos);
    EXPECT_EQ(trace.find("Protocol = LDAPS"), std::string::npos);
    EXPECT_EQ(trace.find("alternate"), std::string::npos);
}

TEST_F(LDAPPhonebookConnection, ARememberedProtocolThatFailsGivesWayToTheOther)
{
    auto phonebook = Phonebook(SecurePort());
    RememberProtocol("127.0.0.1", SecurePort(), 1);
    ASSERT_EQ(phonebook->LDAPConnectionUsingPreferredMethod("127.0.0.1", SecurePort()), 0u);
    // The remembered LDAP failed on the secure port, and the LDAPS that worked has taken its
    // place, so the next call starts with the right one.
    EXPECT_EQ(RememberedProtocol("127.0.0.1", SecurePort()), 2);

    // Any value but 2 tries LDAP first, then both protocols.
    RememberProtocol("127.0.0.1", SecurePort(), 3);
    const std::size_t before = ReadTrace().size();
    ASSERT_EQ(phonebook->LDAPConnectionUsingPreferredMethod("127.0.0.1", SecurePort()), 0u);
    const std::string trace = ReadTrace().substr(before);
    // LDAP appears once as the first try and once more when both protocols are gone through. LDAPS
    // then works, and 2 replaces the 3.
    EXPECT_EQ(CountOf(trace, "Protocol = LDAP\r\n"), 2u) << trace;
    EXPECT_EQ(CountOf(trace, "Protocol = LDAPS\r\n"), 1u);
    EXPECT_EQ(RememberedProtocol("127.0.0.1", SecurePort()), 2);
}

TEST_F(LDAPPhonebookConnection, WithoutPermissionLdapsIsNeverDowngraded)
{
    StoreDirectorySettings(PlainPort(), PlainPort());
    // The permission is withdrawn before the object is made, so it is in the store whenever the
    // object reads its settings.
    StoreSetting("XLDAPAllowPlainLDAP", 0);
    auto phonebook = StoredPhonebook();
    EXPECT_NE(phonebook->LDAPConnectionUsingPreferredMethod("127.0.0.1", PlainPort()), 0u);
    // A failed connection must leave no trace of a protocol, or later calls would start from one
    // that never worked.
    EXPECT_EQ(RememberedProtocol("127.0.0.1", PlainPort()), 0);
    // A remembered LDAP is not used either.
    RememberProtocol("127.0.0.1", PlainPort(), 1);
    EXPECT_NE(phonebook->LDAPConnectionUsingPreferredMethod("127.0.0.1", PlainPort()), 0u);
    EXPECT_FALSE(phonebook->IsLDAPConnectionUp());
    const std::string trace = ReadTrace();
    EXPECT_EQ(trace.find("Protocol = LDAP\r\n"), std::string::npos);
    EXPECT_NE(trace.find("plain LDAP is not tried: the settings do not allow it"), std::string::npos);
    // LDAPS itself still works.
    EXPECT_EQ(phonebook->LDAPConnectionUsingPreferredMethod("127.0.0.1", SecurePort()), 0u);
}

TEST_F(LDAPPhonebookConnection, AServerCertificateOfAnUnknownAuthorityIsRefused)
{
    // The client now trusts an authority that did not issue the server's certificate, so LDAPS
    // must fail on a server that is otherwise working.
    SetClientPolicy(Directory().OtherCaFile());
    auto phonebook = Phonebook(SecurePort(), SecurePort());
    EXPECT_NE(phonebook->LDAPConnectionUsingPreferredMethod("127.0.0.1", SecurePort()), 0u);
    EXPECT_FALSE(phonebook->IsLDAPConnectionUp());
    CXString user = "jdoe@example.test";
    CXString password = "right-password";
    // Signing in as a named user must be refused as well, not only the general connection.
    EXPECT_FALSE(phonebook->LDAPServerAuthentication("127.0.0.1", SecurePort(), user, password));
}

TEST_F(LDAPPhonebookConnection, BindsTryTheUsersLogonThenAnonymous)
{
    auto phonebook = Phonebook(SecurePort());
    // With false, the user's logon is tried through Negotiate and Digest first. The directory
    // rejects both here, and the simple bind then succeeds, so the call as a whole returns true.
    ASSERT_TRUE(phonebook->EstablishLDAPConnection("127.0.0.1", SecurePort(), false));
    std::string trace = ReadTrace();
    EXPECT_NE(trace.find("EstablishLDAPConnection (127.0.0.1:" + std::to_string(SecurePort()) +
                         "), Non-Anonymous Authentication"),
              std::string::npos);
    EXPECT_NE(trace.find("ldap_bind_s(LDAP_AUTH_NEGOTIATE) returned LDAP_INVALID_CREDENTIALS"), std::string::npos);
    EXPECT_NE(trace.find("ldap_bind_s(LDAP_AUTH_DIGEST) returned LDAP_INVALID_CREDENTIALS"), std::string::npos);
    EXPECT_NE(trace.find("ldap_bind_s(LDAP_AUTH_SIMPLE) returned LDAP_SUCCESS"), std::string::npos);

    const std::size_t before = trace.size();
    // With true, the two logon methods must not be tried at all, even on an object that used them
    // a moment ago.
    ASSERT_TRUE(phonebook->EstablishLDAPConnection("127.0.0.1", SecurePort(), true));
    trace = ReadTrace().substr(before);
    EXPECT_NE(trace.find("Anonymous Only Authentication"), std::string::npos);
    EXPECT_EQ(trace.find("NEGOTIATE"), std::string::npos);
    EXPECT_EQ(trace.find("DIGEST"), std::string::npos);
}

TEST_F(LDAPPhonebookConnection, AServerThatRefusesTheBindIsNotUp)
{
    // The refusing server is given as primary and as backup, so IsLDAPConnectionUp has no working
    // one to fall back on.
    auto phonebook = Phonebook(RefusingDirectory().Port(), RefusingDirectory().Port());
    EXPECT_FALSE(phonebook->EstablishLDAPConnection("127.0.0.1", RefusingDirectory().Port(), true));
    EXPECT_NE(ReadTrace().find("ldap_bind_s(LDAP_AUTH_SIMPLE) returned LDAP_INAPPROPRIATE_AUTH"),
              std::string::npos);
    EXPECT_FALSE(phonebook->IsLDAPConnectionUp());
}

TEST_F(LDAPPhonebookConnection, AfterBothServersFailedTheDirectoryIsNotAskedAgain)
{
    // The limit is in milliseconds. 300 keeps the wait for the silent server short.
    SetClientPolicy(Directory().CaFile(), 300);
    tavik::peers::SilentTcpPeer silent;
    const std::uint32_t down = tavik::peers::FreeLoopbackPort(false);
    // The two servers fail in different ways: nothing listens on the primary's port, while the
    // backup never answers.
    auto phonebook = Phonebook(down, silent.Port());
    EXPECT_FALSE(phonebook->IsLDAPConnectionUp());
    const std::string trace = ReadTrace();
    EXPECT_NE(trace.find("returned LDAP_SERVER_DOWN"), std::string::npos);
    // One line for the primary and one for the backup. The second question below must add none,
    // because the object remembers that both failed.
    EXPECT_EQ(CountOf(trace, "EstablishLDAPConnection ("), 2u);
    EXPECT_FALSE(phonebook->IsLDAPConnectionUp());
    EXPECT_EQ(ReadTrace(), trace);  // no attempt, no line
    // A successful connection through another call makes the directory usable again.
    ASSERT_TRUE(phonebook->EstablishLDAPConnection("127.0.0.1", SecurePort(), false));
    LDAPPhonebook::_XLDAPServerData data{};
    data.pPrimaryIP = u"127.0.0.1";
    data.uiPrimaryPort = SecurePort();
    // The object still points at the two dead servers, so it is aimed at the working one before it
    // is asked again.
    phonebook->SetLDAPServerData(&data);
    EXPECT_TRUE(phonebook->IsLDAPConnectionUp());
}

TEST_F(LDAPPhonebookConnection, ThePortOfTheUserIsReadWithoutProbing)
{
    auto phonebook = Phonebook(PlainPort());
    User user("PrinterDriver");
    EXPECT_EQ(phonebook->GetLDAPPort(0, false), 0);
    user.StoreUserDataLongInRegistry(LanFaxPreferencesKey(), "LDAP Port", 389);
    EXPECT_EQ(phonebook->GetLDAPPort(0, false), 389);
    // Even when a probe is allowed, a stored port is returned without a connection, and so is a
    // requested port equal to it.
    EXPECT_EQ(phonebook->GetLDAPPort(0, true), 389);
    EXPECT_EQ(phonebook->GetLDAPPort(389, true), 389);
    EXPECT_EQ(ReadTrace().find("EstablishLDAPConnection"), std::string::npos);

    // Another port that answers is used, and the stored one stays.
    EXPECT_EQ(phonebook->GetLDAPPort(static_cast<std::int32_t>(PlainPort()), true),
              static_cast<std::int32_t>(PlainPort()));
    // A port passed in by the caller serves that call only; the user's stored choice is not
    // overwritten.
    EXPECT_EQ(user.GetUserDataLongFromRegistry(LanFaxPreferencesKey(), "LDAP Port", 0), 389);
}

TEST_F(LDAPPhonebookConnection, AProbeThatFindsNoServerStoresNoPort)
{
    for (const std::uint16_t port : {389, 636, 3268, 3269}) {
        // These are the ports the probe tries by default. A server on any of them would answer and
        // change the result, so the test is skipped then.
        if (tavik::peers::LoopbackPortAccepts(port)) {
            GTEST_SKIP() << "a server listens on the loopback port " << port;
        }
    }
    auto phonebook = Phonebook(0);
    // When no port answers the result is 3269, not 0. That nothing was found shows in the
    // preference, which stays 0.
    EXPECT_EQ(phonebook->GetLDAPPort(0, true), 3269);
    const std::string trace = ReadTrace();
    for (const char* port : {":389)", ":636)", ":3268)", ":3269)"}) {
        EXPECT_NE(trace.find(std::string("EstablishLDAPConnection (127.0.0.1") + port), std::string::npos) << port;
    }
    EXPECT_EQ(User("PrinterDriver").GetUserDataLongFromRegistry(LanFaxPreferencesKey(), "LDAP Port", 0), 0);

    // A port that does not answer leads to the probe as well.
    const std::uint32_t down = tavik::peers::FreeLoopbackPort(false);
    EXPECT_EQ(phonebook->GetLDAPPort(static_cast<std::int32_t>(down), true), 3269);
    EXPECT_EQ(User("PrinterDriver").GetUserDataLongFromRegistry(LanFaxPreferencesKey(), "LDAP Port", 0), 0);
}

TEST_F(LDAPPhonebookConnection, TheProbeTriesItsPortsInOrderAndStoresTheFirstThatAnswers)
{
    const auto down = static_cast<std::int32_t>(tavik::peers::FreeLoopbackPort(false));
    const auto plain = static_cast<std::int32_t>(PlainPort());
    const auto secure = static_cast<std::int32_t>(SecurePort());
    // Replaces the probed ports while this object lives, so it must exist before GetLDAPPort is
    // called.
    const ScopedProbedPorts ports({down, plain, secure});
    auto phonebook = Phonebook(0);
    EXPECT_EQ(phonebook->GetLDAPPort(0, true), plain);
    EXPECT_EQ(User("PrinterDriver").GetUserDataLongFromRegistry(LanFaxPreferencesKey(), "LDAP Port", 0), plain);
    const std::string trace = ReadTrace();
    const auto attempt = [](std::int32_t port) {
        return "EstablishLDAPConnection (127.0.0.1:" + std::to_string(port) + ")";
    };
    ASSERT_NE(trace.find(attempt(down)), std::string::npos) << trace;
    // The dead port comes first, then the plain one, which answers and ends the probe; the secure
    // port is therefore missing from the trace.
    EXPECT_LT(trace.find(attempt(down)), trace.find(attempt(plain)));
    EXPECT_EQ(trace.find(attempt(secure)), std::string::npos);
    // Once stored, the port is answered without a connection.
    const std::size_t before = trace.size();
    EXPECT_EQ(phonebook->GetLDAPPort(0, true), plain);
    EXPECT_EQ(ReadTrace().substr(before).find("EstablishLDAPConnection"), std::string::npos);
}

TEST_F(LDAPPhonebookConnection, AServerThatNeverAnswersHoldsTheProbeOnlyBriefly)
{
    // The client's own limit is far longer than the probe's.
    SetClientPolicy(Directory().CaFile(), 120000);
    tavik::peers::SilentTcpPeer silent;
    const auto plain = static_cast<std::int32_t>(PlainPort());
    const ScopedProbedPorts ports({static_cast<std::int32_t>(silent.Port()), plain});
    auto phonebook = Phonebook(0);
    // The probe runs on its own thread so that the wait can give up after 60 seconds. The future's
    // destructor still waits for that thread, and because it is declared last it does so before
    // the objects used by the lambda are destroyed.
    std::future<std::int32_t> found = std::async(std::launch::async, [&] { return phonebook->GetLDAPPort(0, true); });
    // Two attempts of the probe's length on the silent port, then the directory;
    // the client's limit would take four minutes there.
    ASSERT_EQ(found.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(found.get(), plain);
    EXPECT_NE(ReadTrace().find("returned LDAP_TIMEOUT"), std::string::npos);
}

TEST_F(LDAPPhonebookConnection, AnObjectWithoutSettingsProbesThePrintersDirectory)
{
    StoreDirectorySettings(PlainPort(), PlainPort());
    // The object below gets no port name, so the printer is told its port here; the settings are
    // stored under it.
    Printer(CXString(kPrinter)).SetCurrentPrinterIPOrHost(kPort);
    const auto plain = static_cast<std::int32_t>(PlainPort());
    const auto down = static_cast<std::int32_t>(tavik::peers::FreeLoopbackPort(false));
    const ScopedProbedPorts ports({plain, down});
    LDAPPhonebook phonebook(nullptr, kPrinter);
    // Without a probe nothing is read and nothing is asked.
    EXPECT_EQ(phonebook.GetLDAPPort(0, false), 0);
    EXPECT_TRUE(phonebook.GetHost().IsEmpty());
    EXPECT_EQ(phonebook.GetLDAPPort(0, true), plain);
    // The probe has loaded the printer's settings into the object, so the host that was empty
    // before is now known.
    EXPECT_EQ(phonebook.GetHost(), CXString("127.0.0.1"));
    EXPECT_EQ(User("PrinterDriver").GetUserDataLongFromRegistry(LanFaxPreferencesKey(), "LDAP Port", 0), plain);
}

}  // namespace ldapphonebookconnection_test
