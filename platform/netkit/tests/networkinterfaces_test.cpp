// The host's network interfaces and its one IPv4 address: the list as the
// fixing variable gives it (loopback recognised, bad entries left out), the
// first interface that is up and not the loopback as the host's address,
// and the machine's own list, which never answers with the loopback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netkit/cipaddress.h"
#include "netkit/networkinterfaces.h"
#include "tavik/testsupport.h"

namespace networkinterfaces_test {

TEST(NetworkInterfaces, TheFixedListKeepsItsOrderAndLeavesOutWhatIsNoIPv4Address)
{
    tavik::test::ScopedEnvironment fixed(NetworkInterfaces::kInterfacesEnvironment,
                                         "lo=127.0.0.1,bad=300.1.1.1,=10.0.0.1,v6=::1,eth0=192.168.1.20");
    const std::vector<NetworkInterfaceRecord> list = NetworkInterfaces::GetIPv4Interfaces();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name.ToUtf8(), "lo");
    EXPECT_TRUE(list[0].loopback);
    EXPECT_EQ(list[1].name.ToUtf8(), "eth0");
    EXPECT_EQ(list[1].ipv4Address.ToUtf8(), "192.168.1.20");
    EXPECT_TRUE(list[1].up);
    EXPECT_FALSE(list[1].loopback);
}

TEST(CIPAddress, TheHostsAddressIsTheFirstInterfaceThatIsNotTheLoopback)
{
    // Row two holds two loopback addresses, so the second must not pass as the host's address
    // merely because it is not the first. In row four the only entry is left out as bad, and the
    // result is an empty string.
    const struct {
        const char* list;
        const char* address;
    } rows[] = {
        {"lo=127.0.0.1,eth0=192.168.1.20,eth1=10.0.0.5", "192.168.1.20"},
        {"lo=127.0.0.1,lo2=127.0.1.1", ""},
        {"wlan0=172.16.0.9", "172.16.0.9"},
        {"eth0=not-an-address", ""},
    };
    for (const auto& row : rows) {
        // The value changes with each row inside one process, so an answer remembered from an
        // earlier row would fail here.
        tavik::test::ScopedEnvironment fixed(NetworkInterfaces::kInterfacesEnvironment, row.list);
        EXPECT_EQ(CIPAddress::GetSingleIPv4HostInterface().ToUtf8(), row.address) << row.list;
    }
}

TEST(CIPAddress, TheMachinesOwnAddressIsAnIPv4AddressOutsideTheLoopbackOrNone)
{
    tavik::test::ScopedEnvironment unfixed(NetworkInterfaces::kInterfacesEnvironment, nullptr);
    bool loopbackListed = false;
    for (const NetworkInterfaceRecord& record : NetworkInterfaces::GetIPv4Interfaces()) {
        EXPECT_TRUE(CIPAddress::ValidateIPFormat(record.ipv4Address, CIPAddress::kIPv4, false));
        loopbackListed = loopbackListed || record.loopback;
    }
    EXPECT_TRUE(loopbackListed) << "every Linux host lists its loopback interface";
    const CXString address = CIPAddress::GetSingleIPv4HostInterface();
    // A host with nothing but its loopback has no address to give, so an empty result passes.
    if (!address.IsEmpty()) {
        EXPECT_TRUE(CIPAddress::ValidateIPFormat(address, CIPAddress::kIPv4, false));
        EXPECT_NE(address.ToUtf8().rfind("127.", 0), 0u);
    }
}

TEST(NetworkInterfaces, TheInternetIsReachableOnlyThroughAnInterfaceBesideTheLoopback)
{
    // In row three "nowhere" is no address, so only the loopback remains and the answer is false.
    const struct {
        const char* list;
        bool reachable;
    } cases[] = {
        {"lo=127.0.0.1", false},
        {"lo=127.0.0.1,eth0=192.168.1.20", true},
        {"lo=127.0.0.1,eth0=nowhere", false},
        {"lo2=127.0.0.2", false},
    };
    for (const auto& c : cases) {
        tavik::test::ScopedEnvironment fixed(NetworkInterfaces::kInterfacesEnvironment, c.list);
        EXPECT_EQ(NetworkInterfaces::CanUserAccessInternet(), c.reachable) << c.list;
    }
}

}  // namespace networkinterfaces_test
