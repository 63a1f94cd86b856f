// The LAN-fax passcode probe against a fixture device of a real snmpd: what
// the device answers for the product's passcode mapping decides, through
// XFerrygate with the probe installed; a silent device is not ready and
// holds nobody beyond the time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "bidisourcetesting.h"
#include "deviceinterface/lanfaxpasscodeprobe.h"
#include "netkit/xferrygate.h"
#include "statusmodeltesting.h"
#include "tavik/testsupport.h"
#include "udpdevicepeer.h"

namespace lanfaxpasscodeprobe_test {

using namespace bidisourcetesting;
using tavik::peers::UdpDevicePeer;

// The passcode setting sits in a table whose row a variable names.
const char* const kAcf =
    "ACF_VALUE_EQUALS_MAP;installable-hard-drive-actual;1.3.6.1.4.1.57319.5.1.0;\n"
    "   installed;installed;\n"
    "   default;not-installed;\n"
    "end;\n"
    "ACF_VALUE_EQUALS_MAP;*VARFAXROW*;1.3.6.1.4.1.57319.5.7.0;\n"
    "   3;3;\n"
    "   default;UNSPECIFIED;\n"
    "end;\n"
    "ACF_VALUE_EQUALS_MAP;tkdv-ui-installable-fax-passcode;1.3.6.1.4.1.57319.5.8.*VARFAXROW*;\n"
    "   1;tkdv-ui-fax-passcode-enable;\n"
    "   default;tkdv-ui-fax-passcode-disable;\n"
    "end;\n";

std::string Device(const char* passcodeSetting)
{
    return std::string(".1.3.6.1.4.1.57319.5.1.0 string installed\n"
                       ".1.3.6.1.4.1.57319.5.7.0 integer 3\n"
                       ".1.3.6.1.4.1.57319.5.8.3 integer ") +
           passcodeSetting + "\n";
}

class LanFaxPasscodeProbeTest : public ::testing::Test {
protected:
    LanFaxPasscodeProbeTest()
    {
        SetSnmpTimings(300, 0);
        UseAcf(kAcf);
    }
    void UseAcf(const std::string& text)
    {
        std::ofstream(acfPath, std::ios::trunc) << text;
        product.SetPath(0, CXString::FromUtf8(acfPath));
    }
    // Both answers, asked as the passcode handler asks them.
    std::pair<bool, bool> Ask(const std::string& address)
    {
        const LanFaxPasscodeProbe::Installation installed(product, "public");
        XFerrygate device(CXString::FromUtf8(address), true);
        const bool ready = device.IsReady();
        return {ready, ready && device.IsPasswordRequired()};
    }

    tavik::test::TemporaryFolder folder{"tavik-passcode"};
    std::string acfPath = folder.Path() + "/device.acf";
    ProductData product;
};

TEST_F(LanFaxPasscodeProbeTest, TheDevicesPasscodeSettingDecides)
{
    struct Case {
        const char* setting;
        bool required;
    };
    for (const Case& c : {Case{"1", true}, Case{"0", false}}) {
        tavik::peers::SnmpdPeer& agent = statusmodeltesting::FixtureAgent(Device(c.setting));
        EXPECT_EQ(Ask(agent.Address()), std::make_pair(true, c.required)) << c.setting;
    }
}

TEST_F(LanFaxPasscodeProbeTest, WithoutAPasscodeMappingOrAnAnswerNoPasscodeIsRequired)
{
    tavik::peers::SnmpdPeer& agent = statusmodeltesting::FixtureAgent(Device("1"));
    UseAcf("ACF_VALUE_EQUALS_MAP;installable-hard-drive-actual;1.3.6.1.4.1.57319.5.1.0;\n"
           "   installed;installed;\n"
           "end;\n");
    EXPECT_EQ(Ask(agent.Address()), std::make_pair(true, false)) << "no mapping";
    UseAcf(kAcf);
    // The row the variable names is gone: the mapping keeps its default.
    agent.ReplaceFixtureTable(".1.3.6.1.4.1.57319.5.1.0 string installed\n.1.3.6.1.4.1.57319.5.8.3 integer 1\n");
    EXPECT_EQ(Ask(agent.Address()), std::make_pair(true, false)) << "no row";
    product.SetPath(0, CXString::FromUtf8(folder.Path() + "/missing.acf"));
    EXPECT_EQ(Ask(agent.Address()), std::make_pair(true, false)) << "no file";
}

TEST_F(LanFaxPasscodeProbeTest, ASilentDeviceIsNotReadyAndTheAnswerComesWithinTheTimeOut)
{
    UdpDevicePeer silent(UdpDevicePeer::Behaviour::kSilent);
    LanFaxPasscodeProbe probe(CXString::FromUtf8(silent.Address()), product, "public");
    EXPECT_FALSE(probe.IsReady());
    EXPECT_FALSE(probe.IsPasswordRequired());
    EXPECT_FALSE(LanFaxPasscodeProbe(CXString(), product, "public").IsReady());

    // A probe that takes longer than the installed time-out counts as not
    // ready. The SNMP requests would wait a minute in all: an answer well
    // within it came from the installed time-out, however busy the machine.
    SetSnmpTimings(30000, 1);
    const LanFaxPasscodeProbe::Installation installed(product, "public", std::chrono::milliseconds(300));
    XFerrygate device(CXString::FromUtf8(silent.Address()), true);
    const auto started = Clock::now();
    EXPECT_FALSE(device.IsReady());
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(20));
}

}  // namespace lanfaxpasscodeprobe_test
