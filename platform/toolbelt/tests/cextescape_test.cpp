#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolbelt/cextescape.h"
#include "win/extescape.h"

namespace {

class PassThroughDevice : public IPrinterDcDevice {
public:
    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG, void*) override
    {
        const auto* bytes = static_cast<const unsigned char*>(input);
        codes.push_back(escape);
        const unsigned count = bytes[0] | (bytes[1] << 8);
        counts.push_back(count);
        EXPECT_EQ(inputSize, count + 2);
        stream.append(reinterpret_cast<const char*>(bytes) + 2, count);
        return refuse ? -1 : static_cast<int>(count);
    }
    std::vector<ULONG> codes;
    std::vector<unsigned> counts;
    std::string stream;
    bool refuse = false;
};

TEST(CExtEscape, BytesGoOutAsPassThroughEscapesOfAtMost512InOrder)
{
    int anchor = 0;
    HDC dc = reinterpret_cast<HDC>(&anchor);
    PassThroughDevice device;
    RegisterPrinterDcDevice(dc, &device);
    std::string sent;
    for (int i = 0; i < 1100; ++i) {
        sent.push_back(static_cast<char>('a' + i % 26));
    }
    {
        CExtEscape writer(dc);
        writer.SendBlockToBuffer(sent.substr(0, 700));
        writer.SendBlockToBuffer(sent.data() + 700, 400);
        EXPECT_EQ(device.counts, (std::vector<unsigned>{512u, 512u})) << "a full buffer goes at once";
        EXPECT_TRUE(writer.FlushBuffer());
        EXPECT_TRUE(writer.FlushBuffer()) << "an empty buffer sends nothing";
    }
    EXPECT_EQ(device.counts, (std::vector<unsigned>{512u, 512u, 76u}));
    EXPECT_EQ(device.codes, (std::vector<ULONG>(3, PASSTHROUGH)));
    EXPECT_EQ(device.stream, sent);

    device.refuse = true;
    CExtEscape refused(dc);
    refused.SendBlockToBuffer(std::string(600, 'x'));
    EXPECT_TRUE(refused.Failed());
    EXPECT_FALSE(refused.FlushBuffer());
    RegisterPrinterDcDevice(dc, nullptr);
}

}  // namespace
