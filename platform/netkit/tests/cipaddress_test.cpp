#include <gtest/gtest.h>

#include "netkit/cipaddress.h"
#include "netkit/printingdevice.h"

namespace cipaddress_test {

TEST(CIPAddress, OnlyIPv6LiteralsAreBracketedForURLs)
{
    const struct {
        const char* address;
        const char* wrapped;
    } rows[] = {
        {"fe80::1", "[fe80::1]"},       {"::1", "[::1]"},     {"[::1]", "[::1]"}, {"192.0.2.7", "192.0.2.7"},
        {"printer.example", "printer.example"}, {"127.0.0.1:161", "127.0.0.1:161"}, {"", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CIPAddress::WrapIPv6URLIfNeeded(row.address).ToUtf8(), row.wrapped) << row.address;
    }
}

TEST(CIPAddress, TheVersionOfAnAddressIsOneForIPv4TwoForIPv6AndZeroOtherwise)
{
    const struct {
        const char* address;
        std::int32_t version;
    } rows[] = {
        {"192.0.2.7", 1}, {"fe80::1", 2}, {"[fe80::1]", 2}, {"::ffff:192.0.2.7", 2}, {"00:1B:44:11:3A:B7", 0},
        {"printer.example", 0}, {"", 0}, {"[192.0.2.7]", 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CIPAddress(CXString(row.address)).GetIPVer(), row.version) << row.address;
    }
}

TEST(CIPAddress, AddressesAreValidatedForTheVersionAskedFor)
{
    const struct {
        const char* address;
        bool v4;
        bool v6;
    } rows[] = {
        {"192.0.2.7", true, false},      {"fe80::1", false, true},      {"[fe80::1]", false, true},
        {"[192.0.2.7]", false, false},   {"printer.example", false, false}, {"127.0.0.1:161", false, false},
        {"", false, false},              {"999.1.1.1", false, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CIPAddress::ValidateIPFormat(row.address, CIPAddress::kIPv4, false), row.v4) << row.address;
        EXPECT_EQ(CIPAddress::ValidateIPFormat(row.address, CIPAddress::kIPv6, false), row.v6) << row.address;
        EXPECT_EQ(CIPAddress::ValidateIPFormat(row.address, CIPAddress::kIPv4OrIPv6, false), row.v4 || row.v6)
            << row.address;
    }
}

TEST(CIPAddress, AddressesAndNamesReservedForDocumentationAreTold)
{
    const struct {
        const char* address;
        bool reserved;
    } rows[] = {
        {"192.0.2.78", true},          {"192.0.2.17:161", true},      {"198.51.100.1", true},
        {"203.0.113.255", true},       {"2001:db8::7", true},         {"[2001:DB8::7]:161", true},
        {"[::ffff:192.0.2.7]", true},  {"printer.example", true},     {"PRINTER.EXAMPLE.:80", true},
        {"downloads.tavik.invalid", true}, {"ldap.example.com", true}, {"a.test", true},
        {"example", true},
        {"127.0.0.1", false},          {"127.0.0.1:16100", false},    {"[::1]:161", false},
        {"::1", false},                {"192.0.3.1", false},          {"198.51.101.1", false},
        {"203.0.112.1", false},        {"2001:db9::1", false},        {"localhost", false},
        {"printer.examples", false},   {"myexample", false},          {"notexample.com", false},
        {"10.1.2.3", false},           {"", false},
        // Numeric spellings the resolvers take (inet_aton's): octal and
        // hexadecimal parts, fewer parts, one 32-bit number.
        {"192.000.002.017", true},     {"192.000.002.017:161", true}, {"3221226001", true},
        {"0xc0.0.2.17", true},         {"0300.0.2.17", true},         {"192.0.529", true},
        {"0xC0000211:161", true},      {"198.51.0x64.1", true},       {"010.001.002.003", false},
        {"2130706433", false},         {"192.0.2.17.1", false},       {"0x1G.0.2.17", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CIPAddress::IsReservedForDocumentation(row.address), row.reserved) << row.address;
    }
}

TEST(CIPAddress, ANumericHostIsReadAsTheResolversReadIt)
{
    const struct {
        const char* address;
        const char* read;      // empty: a host name
        const char* refusal;   // empty: in its usual form, or a name
    } rows[] = {
        {"192.0.2.17", "192.0.2.17", ""},
        {"127.0.0.1:9100", "127.0.0.1", ""},
        {"[::1]:161", "::1", ""},
        {"2001:DB8:0::5", "2001:db8::5", ""},
        // Reserved for documentation, and refused as such.
        {"192.000.002.017", "192.0.2.15", ""},
        {"3221226001", "192.0.2.17", ""},
        {"010.001.002.003:161", "8.1.2.3", "010.001.002.003 is read as the address 8.1.2.3: give the address in that form"},
        {"2130706433", "127.0.0.1", "2130706433 is read as the address 127.0.0.1: give the address in that form"},
        {"0x7f.1", "127.0.0.1", "0x7f.1 is read as the address 127.0.0.1: give the address in that form"},
        {"printer.lab", "", ""},
        {"192.0.2.17.1", "", ""},
        {"", "", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CIPAddress::GetNumericHostAddress(CXString(row.address)).ToUtf8(), row.read) << row.address;
        EXPECT_EQ(CIPAddress::GetOtherSpellingRefusal(CXString(row.address)).ToUtf8(), row.refusal) << row.address;
    }
}

TEST(PrintingDevice, OnlyIdentifiersUnderTheMakersEnterpriseNameItsDevices)
{
    EXPECT_TRUE(PrintingDevice::IsTavikDevice("1.3.6.1.4.1.57319.1.2"));
    EXPECT_TRUE(PrintingDevice::IsTavikDevice("1.3.6.1.4.1.57319"));
    EXPECT_FALSE(PrintingDevice::IsTavikDevice("1.3.6.1.4.1.573190.1"));
    EXPECT_FALSE(PrintingDevice::IsTavikDevice("1.3.6.1.4.1.11.2"));
    EXPECT_FALSE(PrintingDevice::IsTavikDevice(""));
}

}  // namespace cipaddress_test
