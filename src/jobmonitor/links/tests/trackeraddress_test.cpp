// The device address in the form the pages put into addresses.
#include <gtest/gtest.h>

#include "jobmonitor/links/trackeraddress.h"

namespace trackeraddress_test {

TEST(TrackerAddress, IPv6IsWrittenOutAndBracketedOthersStayAsGiven)
{
    const struct {
        const char* given;
        const char* expected;
    } cases[] = {
        {"fe80::1", "[fe80:0:0:0:0:0:0:1]"},
        {"::1", "[0:0:0:0:0:0:0:1]"},
        {"fe80::", "[fe80:0:0:0:0:0:0:0]"},
        {"2001:db8::8:800:200c:417a", "[2001:db8:0:0:8:800:200c:417a]"},
        {"1:2:3:4:5:6:7::", "[1:2:3:4:5:6:7:0:0]"},  // seven colons already: no more groups
        {"fe80:0:0:0:0:0:0:1", "[fe80:0:0:0:0:0:0:1]"},
        {"[fe80::1]", "[fe80:0:0:0:0:0:0:1]"},
        {"[::1]:8161", "[0:0:0:0:0:0:0:1]:8161"},
        {"127.0.0.1", "127.0.0.1"},
        {"127.0.0.1:1161", "127.0.0.1:1161"},
        {"::ffff:10.0.0.1", "0:0:0:0:0:0:ffff:10.0.0.1"},  // a full stop: no brackets
        {"printer.example", "printer.example"},
        {"printer:8080", "printer:8080"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceAddressInUrlForm(CXString(c.given)).ToUtf8(), c.expected) << c.given;
    }
}

}  // namespace trackeraddress_test
