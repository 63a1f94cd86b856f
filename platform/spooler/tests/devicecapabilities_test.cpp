#include <gtest/gtest.h>

#include <cstring>

#include "spooler/devicecapabilities.h"
#include "win/devicecapabilities.h"

namespace devicecapabilities_test {

TEST(DeviceCapabilities, APrinterAnswersThroughItsInstalledAnswerOnly)
{
    EXPECT_EQ(DeviceCapabilitiesW(u"Nobody", nullptr, DC_MAXEXTENT, nullptr, nullptr), -1);
    EXPECT_EQ(DeviceCapabilitiesW(nullptr, nullptr, DC_MAXEXTENT, nullptr, nullptr), -1);
    EXPECT_EQ(DeviceCapabilitiesW(u"", nullptr, DC_MAXEXTENT, nullptr, nullptr), -1);

    WORD asked = 0;
    const DEVMODEW* passed = nullptr;
    ScopedDeviceCapabilitiesAnswer answer(u"Office", [&](WORD capability, LPWSTR output, const DEVMODEW* devmode) {
        asked = capability;
        passed = devmode;
        if (output != nullptr) {
            const std::int32_t margins[4] = {1, 2, 3, 4};
            std::memcpy(output, margins, sizeof margins);
        }
        return 16;
    });
    DEVMODEW devmode{};
    std::int32_t margins[4] = {};
    EXPECT_EQ(DeviceCapabilitiesW(u"Office", u"LPT1:", DCX_IMAGEABLEMARGINS, reinterpret_cast<LPWSTR>(margins),
                                  &devmode),
              16);
    EXPECT_EQ(asked, DCX_IMAGEABLEMARGINS);
    EXPECT_EQ(passed, &devmode);
    EXPECT_EQ(margins[3], 4);
    EXPECT_EQ(DeviceCapabilitiesW(u"office", nullptr, DC_MAXEXTENT, nullptr, nullptr), -1);
}

TEST(DeviceCapabilities, AScopedAnswerPutsBackTheOneBefore)
{
    SetDeviceCapabilitiesAnswer(u"Office", [](WORD, LPWSTR, const DEVMODEW*) { return 1; });
    {
        ScopedDeviceCapabilitiesAnswer inner(u"Office", [](WORD, LPWSTR, const DEVMODEW*) { return 2; });
        EXPECT_EQ(DeviceCapabilitiesW(u"Office", nullptr, DC_MINEXTENT, nullptr, nullptr), 2);
    }
    EXPECT_EQ(DeviceCapabilitiesW(u"Office", nullptr, DC_MINEXTENT, nullptr, nullptr), 1);
    SetDeviceCapabilitiesAnswer(u"Office", nullptr);
    EXPECT_EQ(DeviceCapabilitiesW(u"Office", nullptr, DC_MINEXTENT, nullptr, nullptr), -1);
}

TEST(DeviceCapabilities, AnAnswerThatThrowsIsNoAnswer)
{
    ScopedDeviceCapabilitiesAnswer answer(u"Office", [](WORD, LPWSTR, const DEVMODEW*) -> int { throw 1; });
    EXPECT_EQ(DeviceCapabilitiesW(u"Office", nullptr, DCX_PAPERRECORDS, nullptr, nullptr), -1);
}

}  // namespace devicecapabilities_test
