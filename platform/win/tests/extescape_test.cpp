#include <gtest/gtest.h>

#include <vector>

#include "win/devmode.h"
#include "win/extescape.h"

namespace extescape_test {

class EchoDevice : public IPrinterDcDevice {
public:
    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output) override
    {
        last = escape;
        if (outputSize >= inputSize && input != nullptr && output != nullptr) {
            std::memcpy(output, input, inputSize);
        }
        return static_cast<int>(inputSize) + 1;
    }
    ULONG last = 0;
};

TEST(ExtEscape, TheDeviceRegisteredForTheDcAnswers)
{
    EchoDevice device;
    int anchor = 0;
    const auto dc = reinterpret_cast<HDC>(&anchor);
    EXPECT_EQ(ExtEscape(dc, 1, 0, nullptr, 0, nullptr), 0);
    RegisterPrinterDcDevice(dc, &device);
    const char input[4] = {'a', 'b', 'c', 'd'};
    char output[4] = {};
    EXPECT_EQ(ExtEscape(dc, static_cast<int>(0xF43574AAu), 4, input, 4, output), 5);
    EXPECT_EQ(device.last, 0xF43574AAu);
    EXPECT_EQ(std::string(output, 4), "abcd");
    EXPECT_EQ(ExtEscape(nullptr, 1, 0, nullptr, 0, nullptr), -1);
    EXPECT_EQ(ExtEscape(dc, 1, -1, input, 0, nullptr), -1);
    RegisterPrinterDcDevice(dc, nullptr);
    EXPECT_EQ(ExtEscape(dc, 1, 4, input, 0, nullptr), 0);
}

TEST(DevmodeBytes, TheSizeFieldsMustLieWithinTheBytesHeld)
{
    struct Case {
        std::size_t held;
        WORD size;
        WORD extra;
        bool usable;
    };
    const std::vector<Case> cases = {
        {220, 220, 0, true},   {219, 156, 0, false}, {300, 220, 80, true},
        {300, 220, 81, false}, {300, 156, 144, true}, {300, 65535, 65535, false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(c.held, 0);
        if (c.held >= sizeof(DEVMODEW)) {
            auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
            dm->dmSize = c.size;
            dm->dmDriverExtra = c.extra;
        }
        EXPECT_EQ(IsDevmodeWithinBytes(bytes.data(), bytes.size()), c.usable) << c.held << " " << c.size << " " << c.extra;
    }
    EXPECT_FALSE(IsDevmodeWithinBytes(nullptr, 1000));
}

}  // namespace extescape_test
