// The pass-through writer: bytes go to the DC's device in PASSTHROUGH
// records of at most 512 bytes, in order, the rest at the flush; a refused
// record stops every later one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "toolbelt/cextescape.h"
#include "win/extescape.h"

namespace cextescape_test {

class RecordingDevice : public IPrinterDcDevice {
public:
    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG /*outputSize*/, void* /*output*/) override
    {
        escapes.push_back(escape);
        const auto* bytes = static_cast<const unsigned char*>(input);
        counts.push_back(bytes[0] | (bytes[1] << 8));
        sizes.push_back(inputSize);
        received.append(reinterpret_cast<const char*>(bytes) + 2, inputSize - 2);
        return refuseFrom != 0 && escapes.size() >= refuseFrom ? -1 : 1;
    }
    std::vector<ULONG> escapes;
    std::vector<int> counts;
    std::vector<ULONG> sizes;
    std::string received;
    std::size_t refuseFrom = 0;
};

class CExtEscapeTest : public ::testing::Test {
protected:
    CExtEscapeTest() { RegisterPrinterDcDevice(Dc(), &m_device); }
    ~CExtEscapeTest() override { RegisterPrinterDcDevice(Dc(), nullptr); }
    HDC Dc() { return reinterpret_cast<HDC>(&m_anchor); }
    int m_anchor = 0;
    RecordingDevice m_device;
};

TEST_F(CExtEscapeTest, BytesGoOutInRecordsOfAtMostTheBufferInOrder)
{
    std::string text;
    for (int i = 0; i < 1300; ++i) {
        text.push_back(static_cast<char>('a' + i % 26));
    }
    CExtEscape writer(Dc());
    ASSERT_TRUE(writer.SendBlockToBuffer(text.data(), 100));
    EXPECT_TRUE(m_device.escapes.empty()) << "nothing goes before the buffer is full";
    ASSERT_TRUE(writer.SendBlockToBuffer(text.data() + 100, text.size() - 100));
    ASSERT_TRUE(writer.FlushBuffer());
    ASSERT_TRUE(writer.FlushBuffer()) << "an empty buffer sends nothing";
    EXPECT_EQ(m_device.received, text);
    EXPECT_EQ(m_device.counts, (std::vector<int>{512, 512, 276}));
    EXPECT_EQ(m_device.sizes, (std::vector<ULONG>{514, 514, 278}));
    for (const ULONG escape : m_device.escapes) {
        EXPECT_EQ(escape, PASSTHROUGH);
    }
}

TEST_F(CExtEscapeTest, ARefusedRecordStopsTheRest)
{
    m_device.refuseFrom = 1;
    const std::string text(600, 'x');
    CExtEscape writer(Dc());
    EXPECT_FALSE(writer.SendBlockToBuffer(text.data(), text.size()));
    EXPECT_FALSE(writer.SendBlockToBuffer("y", 1));
    EXPECT_FALSE(writer.FlushBuffer());
    EXPECT_EQ(m_device.escapes.size(), 1u) << "nothing after the refused record";
}

}  // namespace cextescape_test
