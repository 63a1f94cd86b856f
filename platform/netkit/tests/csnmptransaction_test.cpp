// SNMP transactions against a real snmpd on a loopback port, and against
// devices that never answer or answer garbage.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "netkit/csnmptransaction.h"
#include "snmpdpeer.h"
#include "toolbelt/registrykey.h"
#include "udpdevicepeer.h"
#include "win/manualresetevent.h"

namespace csnmptransaction_test {

using tavik::peers::SnmpdPeer;
using tavik::peers::UdpDevicePeer;
using Clock = std::chrono::steady_clock;

const char* const kNumber = "1.3.6.1.4.1.57319.1.1.0";
const char* const kText = "1.3.6.1.4.1.57319.1.2.0";
const char* const kSettable = "1.3.6.1.4.1.57319.1.3.0";
const char* const kMissing = "1.3.6.1.4.1.57319.1.9.0";
const char* const kLocation = "1.3.6.1.2.1.1.6.0";

void SetSetting(const char* name, std::int32_t value)
{
    RegistryKey(3, "Software\\Tavik\\netkit", KEY_ALL_ACCESS, true).SetLongValue(name, value);
}

// One agent for the program: starting one costs more than the requests.
class SnmpTransactionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_agent = std::make_unique<SnmpdPeer>(std::vector<std::string>{
            std::string("override .") + kNumber + " integer 42",
            std::string("override .") + kText + " octet_str \"hello\"",
            std::string("override -rw .") + kSettable + " integer 5",
        });
    }
    static void TearDownTestSuite() { s_agent.reset(); }
    void SetUp() override
    {
        SetSetting("SnmpTimeout", 300);
        SetSetting("SnmpRetries", 0);
    }

    static CXString Agent() { return CXString::FromUtf8(s_agent->Address()); }
    static std::unique_ptr<SnmpdPeer> s_agent;
};

std::unique_ptr<SnmpdPeer> SnmpTransactionTest::s_agent;

TEST_F(SnmpTransactionTest, GetFillsTheRecordWithTheValueAndItsType)
{
    CSNMPTransaction transaction(nullptr);
    SimpleOID number(kNumber);
    ASSERT_NE(transaction.ExecuteOneOID(Agent(), &number), 0);
    EXPECT_EQ(number.m_iType, SimpleOID::kInteger);
    EXPECT_EQ(number.m_iValue, 42);
    EXPECT_EQ(number.m_iValueOrLength, 42);
    EXPECT_EQ(number.m_strValue, CXString("42"));

    SimpleOID text(CXString(".") + kText);  // a leading dot is accepted
    ASSERT_NE(transaction.ExecuteOneOID(Agent(), &text), 0);
    EXPECT_EQ(text.m_iType, SimpleOID::kOctetString);
    EXPECT_EQ(text.m_strValue, CXString("hello"));
    EXPECT_EQ(text.m_iValueOrLength, 5);

    SimpleOID missing(kMissing);
    missing.m_strValue = "stale";
    EXPECT_EQ(transaction.ExecuteOneOID(Agent(), &missing), 0);
    EXPECT_EQ(missing.m_strValue, CXString());
}

TEST_F(SnmpTransactionTest, OneRequestGetsAListAndVersion2cMarksWhatIsMissing)
{
    CSNMPTransaction transaction(nullptr);
    CSimpleOIDList list(1);
    list.AddOID(kLocation);
    list.AddOID(kMissing);
    SimpleOID copied(kNumber);
    list.AddItem(copied);
    ASSERT_NE(transaction.ExecuteMultOID(Agent(), &list), 0);
    EXPECT_EQ(list[0]->m_strValue, CXString(SnmpdPeer::kLocation));
    EXPECT_EQ(list[1]->m_strValue, CXString());
    EXPECT_EQ(list[1]->m_iType, 0x80);  // noSuchObject
    EXPECT_EQ(list[2]->m_iValue, 42);
    EXPECT_EQ(list.GetSize(), 3);
}

TEST_F(SnmpTransactionTest, Version1FailsAListWithAMissingObject)
{
    SetSetting("SnmpVersion", 1);
    CSNMPTransaction transaction(nullptr);
    CSimpleOIDList list(1);
    list.AddOID(kLocation);
    EXPECT_NE(transaction.ExecuteMultOID(Agent(), &list), 0);
    list.AddOID(kMissing);
    EXPECT_EQ(transaction.ExecuteMultOID(Agent(), &list), 0);
    EXPECT_EQ(list[0]->m_strValue, CXString());
}

TEST_F(SnmpTransactionTest, GetNextNamesTheObjectThatAnswered)
{
    CSNMPTransaction transaction(nullptr);
    SimpleOID record("1.3.6.1.4.1.57319.1.1");
    ASSERT_NE(transaction.ExecuteGetNextOID(Agent(), nullptr, &record), 0);
    EXPECT_EQ(record.m_strName, CXString(kNumber));
    EXPECT_EQ(record.m_iValue, 42);
    ASSERT_NE(transaction.ExecuteGetNextOID(Agent(), nullptr, &record), 0);
    EXPECT_EQ(record.m_strName, CXString(kText));

    SimpleOID end("1.3.6.1.6.3.99999");  // past everything the agent has
    EXPECT_EQ(transaction.ExecuteGetNextOID(Agent(), nullptr, &end), 0);
}

TEST_F(SnmpTransactionTest, SetNeedsTheWriteCommunity)
{
    CSNMPTransaction reader(nullptr);
    SimpleOID value(kSettable);
    value.m_iType = SimpleOID::kInteger;
    value.m_iValue = 1414;
    EXPECT_EQ(reader.ExecuteSetOneOID(Agent(), &value), 0);  // "public" may only read
    EXPECT_EQ(value.m_iType, SimpleOID::kInteger);
    EXPECT_EQ(value.m_iValue, 1414);

    CSNMPTransaction writer(nullptr);
    writer.initialize("public", "private");
    ASSERT_NE(writer.ExecuteSetOneOID(Agent(), &value), 0);
    SimpleOID readBack(kSettable);
    ASSERT_NE(writer.ExecuteOneOID(Agent(), &readBack), 0);
    EXPECT_EQ(readBack.m_iValue, 1414);

    value.m_iType = 64;  // only integers and octet strings are set
    EXPECT_EQ(writer.ExecuteSetOneOID(Agent(), &value), 0);
    value.m_iValue = 5;
    value.m_iType = SimpleOID::kInteger;
    EXPECT_NE(writer.ExecuteSetOneOID(Agent(), &value), 0);
}

// A request that is not answered says why in net-snmp's own words: the
// error status of the device's answer, or the library's time-out.
TEST_F(SnmpTransactionTest, AnUnansweredRequestTellsWhy)
{
    CSNMPTransaction writer(nullptr);
    writer.initialize("public", "private");
    SimpleOID readOnly(kNumber);
    readOnly.m_iType = SimpleOID::kInteger;
    readOnly.m_iValue = 7;
    EXPECT_EQ(writer.ExecuteSetOneOID(Agent(), &readOnly), 0);
    EXPECT_NE(writer.GetLastError().find("notWritable"), std::string::npos) << writer.GetLastError();

    SimpleOID number(kNumber);
    ASSERT_NE(writer.ExecuteOneOID(Agent(), &number), 0);
    EXPECT_EQ(writer.GetLastError(), "");
    SimpleOID missing(kMissing);
    EXPECT_EQ(writer.ExecuteOneOID(Agent(), &missing), 0);
    EXPECT_EQ(writer.GetLastError(), "the device holds no such object");

    UdpDevicePeer device(UdpDevicePeer::Behaviour::kSilent);
    EXPECT_EQ(writer.ExecuteOneOID(CXString::FromUtf8(device.Address()), &number), 0);
    EXPECT_EQ(writer.GetLastError(), "Timeout");
    EXPECT_EQ(writer.ExecuteOneOID(CXString("192.0.2.7"), &number), 0);
    EXPECT_FALSE(writer.GetLastError().empty());
}

TEST_F(SnmpTransactionTest, TheCommunityComesFromTheSettingsUntilInitializeNamesOne)
{
    RegistryKey(3, "Software\\Tavik\\netkit", KEY_ALL_ACCESS, true).SetStringValue("SnmpCommunity", "other");
    CSNMPTransaction transaction(nullptr);
    SimpleOID record(kNumber);
    EXPECT_EQ(transaction.ExecuteOneOID(Agent(), &record), 0);  // the agent ignores an unknown community
    transaction.initialize("public", "public");
    EXPECT_NE(transaction.ExecuteOneOID(Agent(), &record), 0);
}

TEST_F(SnmpTransactionTest, UnusableNamesAndAddressesSendNothing)
{
    UdpDevicePeer device(UdpDevicePeer::Behaviour::kSilent);
    CSNMPTransaction transaction(nullptr);
    for (const char* name : {"", "1", "1..3", "1.3.", "a.b", "1.3.6.1.99999999999", "1.3 .6"}) {
        SimpleOID record(name);
        EXPECT_EQ(transaction.ExecuteOneOID(CXString::FromUtf8(device.Address()), &record), 0) << name;
    }
    for (const char* address : {"", "tcp:127.0.0.1", "127.0.0.1/8", "host name", "unix:/tmp/x"}) {
        SimpleOID record(kNumber);
        EXPECT_EQ(transaction.ExecuteOneOID(address, &record), 0) << address;
    }
    EXPECT_EQ(device.Received(), 0);
}

TEST(SnmpDevices, ASilentOrGarbledDeviceIsNoAnswerAfterTheTimeOut)
{
    SetSetting("SnmpTimeout", 100);
    SetSetting("SnmpRetries", 1);
    for (const auto behaviour : {UdpDevicePeer::Behaviour::kSilent, UdpDevicePeer::Behaviour::kGarbage}) {
        UdpDevicePeer device(behaviour);
        CSNMPTransaction transaction(nullptr);
        SimpleOID record(kNumber);
        EXPECT_EQ(transaction.ExecuteOneOID(CXString::FromUtf8(device.Address()), &record), 0);
        EXPECT_EQ(device.Received(), 2);  // the try and its retry
    }
}

// The calling thread's processor time: a wait that blocks costs next to none.
std::chrono::nanoseconds ThreadProcessorTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

TEST(SnmpDevices, ARequestWaitsForItsAnswerBlockedNotPolling)
{
    SetSetting("SnmpTimeout", 300);
    SetSetting("SnmpRetries", 1);
    UdpDevicePeer device(UdpDevicePeer::Behaviour::kSilent);
    CSNMPTransaction transaction(nullptr);
    SimpleOID record(kNumber);
    const auto processorBefore = ThreadProcessorTime();
    const auto started = Clock::now();
    EXPECT_EQ(transaction.ExecuteOneOID(CXString::FromUtf8(device.Address()), &record), 0);
    const auto waited = Clock::now() - started;
    const auto used = ThreadProcessorTime() - processorBefore;
    EXPECT_EQ(device.Received(), 2);
    EXPECT_GE(waited, std::chrono::milliseconds(550));  // two tries of 300 ms
    EXPECT_LT(used, waited / 5) << "the wait took "
                                << std::chrono::duration_cast<std::chrono::milliseconds>(used).count()
                                << " ms of processor time";
}

TEST(SnmpDevices, AnAddressReservedForDocumentationIsNoAnswerAtOnce)
{
    SetSetting("SnmpTimeout", 3000);
    SetSetting("SnmpRetries", 1);
    CSNMPTransaction transaction(nullptr);
    for (const char* address : {"192.0.2.78", "198.51.100.7:161", "[2001:db8::7]:161", "printer.example",
                                "192.000.002.017", "3221226001:161", "0xc0.0.2.17"}) {
        SimpleOID record(kNumber);
        const auto started = Clock::now();
        EXPECT_EQ(transaction.ExecuteOneOID(address, &record), 0) << address;
        EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(500)) << address;
    }
}

TEST(SnmpDevices, ANumericAddressInAnotherSpellingIsRefusedUnasked)
{
    // 2130706433 is 127.0.0.1, the device's address, as the resolvers read
    // it: the request is refused with the address it stands for, and the
    // device receives nothing (a request sent would have arrived within its
    // time-out).
    SetSetting("SnmpTimeout", 500);
    SetSetting("SnmpRetries", 0);
    UdpDevicePeer device(UdpDevicePeer::Behaviour::kGarbage);
    const std::string port = device.Address().substr(device.Address().find(':'));
    CSNMPTransaction transaction(nullptr);
    SimpleOID record(kNumber);
    EXPECT_EQ(transaction.ExecuteOneOID(CXString::FromUtf8("2130706433" + port), &record), 0);
    EXPECT_EQ(transaction.GetLastError(), "2130706433 is read as the address 127.0.0.1: give the address in that form");
    EXPECT_EQ(device.Received(), 0);
    // Its dotted form is asked.
    EXPECT_EQ(transaction.ExecuteOneOID(CXString::FromUtf8(device.Address()), &record), 0);
    EXPECT_GT(device.Received(), 0);
}

TEST(SnmpDevices, AStopEventEndsARequestInFlightAtOnce)
{
    SetSetting("SnmpTimeout", 20000);
    SetSetting("SnmpRetries", 0);
    UdpDevicePeer device(UdpDevicePeer::Behaviour::kSilent);
    ManualResetEvent stop;
    std::thread stopper([&] {
        while (device.Received() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        stop.Set();
    });
    CSNMPTransaction transaction(&stop);
    SimpleOID record(kNumber);
    const auto started = Clock::now();
    EXPECT_EQ(transaction.ExecuteOneOID(CXString::FromUtf8(device.Address()), &record), 0);
    stopper.join();
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(10));  // well inside the request's time-out
    // A set stop event sends nothing more.
    EXPECT_EQ(transaction.ExecuteOneOID(CXString::FromUtf8(device.Address()), &record), 0);
    EXPECT_EQ(device.Received(), 1);
}

// A loopback port nobody listens on, as the system last handed it out.
int ClosedLoopbackPort()
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (probe < 0 || ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return -1;
    }
    ::close(probe);
    return ntohs(address.sin_port);
}

// A port that refuses (the loopback's ICMP port unreachable) is the end of
// the request with the system's reason, not a wait through a long time-out
// and its retries for an answer that cannot come.
TEST(SnmpDevices, APortThatRefusesEndsTheRequestWithItsReason)
{
    SetSetting("SnmpTimeout", 20000);
    SetSetting("SnmpRetries", 2);
    const int port = ClosedLoopbackPort();
    ASSERT_GT(port, 0);
    std::vector<std::string> addresses{"127.0.0.1:" + std::to_string(port)};
    // The IPv6 loopback too, where the machine has one.
    const int probe6 = ::socket(AF_INET6, SOCK_DGRAM, 0);
    sockaddr_in6 loopback6{};
    loopback6.sin6_family = AF_INET6;
    loopback6.sin6_addr = in6addr_loopback;
    if (probe6 >= 0 && ::bind(probe6, reinterpret_cast<sockaddr*>(&loopback6), sizeof loopback6) == 0) {
        addresses.push_back("[::1]:" + std::to_string(port));
    }
    if (probe6 >= 0) {
        ::close(probe6);
    }
    CSNMPTransaction transaction(nullptr);
    for (const std::string& address : addresses) {
        SimpleOID record(kNumber);
        EXPECT_EQ(transaction.ExecuteOneOID(CXString::FromUtf8(address), &record), 0) << address;
        EXPECT_EQ(transaction.GetLastError(), "Connection refused") << address;
        EXPECT_TRUE(record.m_strValue.IsEmpty());
    }
}

}  // namespace csnmptransaction_test
