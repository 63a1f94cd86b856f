// The rendering-time device object: its item encodings and escape records
// read back by python3's struct module, the item-1 rule, the typed
// operations through a subclass's storage, the encryption state made once,
// the record size worked out in 64 bits, and the XPS path's variant.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "complugins/pdlencryption/pdlencryption.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/devmode/xoempdev.h"
#include "complugins/devmode/xoempdevxps.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "win/extescape.h"

namespace xoempdev_test {

std::string Bytes(const ByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

// Keeps what the escapes on its DC carry.
class CapturingDevice : public IPrinterDcDevice {
public:
    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output) override
    {
        escapes.push_back(escape);
        outputs.push_back(outputSize + (output != nullptr ? 1u : 0u));
        records.emplace_back(static_cast<const char*>(input), inputSize);
        return 1;
    }
    std::vector<ULONG> escapes;
    std::vector<ULONG> outputs;
    std::vector<std::string> records;
};

class CapturedDc {
public:
    explicit CapturedDc(IPrinterDcDevice& device) { RegisterPrinterDcDevice(Dc(), &device); }
    ~CapturedDc() { RegisterPrinterDcDevice(Dc(), nullptr); }
    CapturedDc(const CapturedDc&) = delete;
    CapturedDc& operator=(const CapturedDc&) = delete;
    HDC Dc() { return reinterpret_cast<HDC>(&m_anchor); }

private:
    int m_anchor = 0;
};

using XOemPdevTest = tavik::test::StateRootTest;

TEST_F(XOemPdevTest, RecordsAndItemsReadByPythonStruct)
{
    CapturingDevice capture;
    CapturedDc dc(capture);
    const ByteBuffer ten("0123456789", 10);
    ASSERT_TRUE(XOemPdev::SendJobDataEscape(dc.Dc(), 16, ten));
    ASSERT_EQ(capture.escapes, std::vector<ULONG>{0xF43574AA});
    EXPECT_EQ(capture.outputs[0], 0u) << "no output buffer";
    EXPECT_EQ(tavik::test::Python3Output("import sys, struct\n"
                                         "data = open(sys.argv[1], 'rb').read()\n"
                                         "item, n = struct.unpack_from('<II', data)\n"
                                         "assert len(data) == 8 + n + 3, len(data)\n"
                                         "assert data[8 + n:] == b'\\0\\0\\0'\n"
                                         "print(len(data), item, n, data[8:8 + n].decode())\n",
                                         capture.records[0]),
              "21 16 10 0123456789\n");

    // An empty item still has its header and three zeros.
    ASSERT_TRUE(XOemPdev::SendJobDataEscape(dc.Dc(), 7, ByteBuffer()));
    EXPECT_EQ(capture.records[1], std::string("\x07\0\0\0\0\0\0\0\0\0\0", 11));

    XOemPdev device;
    device.SetString(7, CXString());
    device.SetString(33, CXString("winword.exe"));
    device.SetLong(16, 0xFFFFFFFEu);
    ByteBuffer item7;
    ByteBuffer item33;
    ByteBuffer item16;
    ASSERT_TRUE(device.GetBytes(7, item7));
    ASSERT_TRUE(device.GetBytes(33, item33));
    ASSERT_TRUE(device.GetBytes(16, item16));
    EXPECT_EQ(tavik::test::Python3Output("import sys, struct\n"
                                         "data = open(sys.argv[1], 'rb').read()\n"
                                         "empty, text, number = data[:2], data[2:26], data[26:]\n"
                                         "assert empty == b'\\0\\0', empty\n"
                                         "assert text[-2:] == b'\\0\\0'\n"
                                         "print(text[:-2].decode('utf-16-le'), struct.unpack('<i', number)[0])\n",
                                         Bytes(item7) + Bytes(item33) + Bytes(item16)),
              "winword.exe -2\n");
    // Storing item 1 empties item 22: the size answers of the two, as the
    // user-interface side reads them.
    device.SetString(22, CXString("derived"));
    device.SetBytes(1, ByteBuffer("DM", 2));
    std::string sizes;
    for (const std::uint32_t id : {22u, 1u}) {
        std::uint8_t size[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        device.DrvEscape(XOemPdev::kEscapeGetJobDataSize, sizeof id, &id, sizeof size, size);
        sizes.append(reinterpret_cast<const char*>(size), sizeof size);
    }
    EXPECT_EQ(tavik::test::Python3Output("import sys, struct\n"
                                         "print(*struct.unpack('<II', open(sys.argv[1], 'rb').read()))\n",
                                         sizes),
              "0 2\n");
    CXString text("left over");
    EXPECT_TRUE(device.GetString(7, text));
    EXPECT_TRUE(text.IsEmpty());
    std::int32_t number = 0;
    EXPECT_TRUE(device.GetLong(16, number));
    EXPECT_EQ(number, -2);
}

TEST_F(XOemPdevTest, StoringItemOneEmptiesItemTwentyTwo)
{
    XOemPdev device;
    ByteBuffer bytes;
    EXPECT_FALSE(device.GetBytes(22, bytes));
    device.SetString(22, CXString("derived"));
    device.SetBytes(1, ByteBuffer("DEVMODE", 7));
    ASSERT_TRUE(device.GetBytes(22, bytes));
    EXPECT_EQ(bytes.GetSize(), 0u);
    // Through the escape too.
    device.SetString(22, CXString("derived again"));
    const std::uint8_t record[] = {1, 0, 0, 0, 2, 0, 0, 0, 'D', 'M', 0, 0, 0};
    EXPECT_EQ(device.DrvEscape(XOemPdev::kEscapeSetJobData, sizeof record, record, 0, nullptr), 1);
    ASSERT_TRUE(device.GetBytes(22, bytes));
    EXPECT_EQ(bytes.GetSize(), 0u);
    ASSERT_TRUE(device.GetBytes(1, bytes));
    EXPECT_EQ(Bytes(bytes), "DM");

    // A second store replaces; clear leaves nothing.
    device.SetLong(16, 5);
    device.SetLong(16, 6);
    std::int32_t number = 0;
    EXPECT_TRUE(device.GetLong(16, number));
    EXPECT_EQ(number, 6);
    device.clear();
    CXString text("x");
    EXPECT_FALSE(device.GetLong(16, number));
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(device.GetString(1, text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(device.GetBytes(22, bytes));
}

// Keeps items in a store of its own: the typed operations follow.
class OwnStorePdev : public XOemPdev {
public:
    bool GetBytes(std::int32_t id, ByteBuffer& bytes) const override
    {
        ++reads;
        const auto found = store.find(id);
        bytes = found != store.end() ? found->second : ByteBuffer();
        return found != store.end();
    }
    void SetBytes(std::int32_t id, const ByteBuffer& bytes) override { store[id] = bytes; }
    std::map<std::int32_t, ByteBuffer> store;
    mutable int reads = 0;
};

TEST_F(XOemPdevTest, TypedOperationsGoThroughTheVirtualByteOperations)
{
    OwnStorePdev device;
    device.SetString(45, CXString("ada"));
    device.SetLong(16, 42);
    ASSERT_EQ(device.store.size(), 2u);
    EXPECT_EQ(device.store[16].GetSize(), 4u);
    EXPECT_EQ(device.store[45].GetSize(), 8u);
    CXString name;
    std::int32_t id = 0;
    EXPECT_TRUE(device.GetString(45, name));
    EXPECT_TRUE(device.GetLong(16, id));
    EXPECT_EQ(name, CXString("ada"));
    EXPECT_EQ(id, 42);
    EXPECT_EQ(device.reads, 2);
    // A number item is not a string of 4 bytes read as a number, nor the other way round.
    EXPECT_FALSE(device.GetLong(45, id));
}

TEST_F(XOemPdevTest, TheEncryptionStateIsMadeOnceAndOutlivesClear)
{
    XOemPdev device;
    PDLEncryption& first = device.GetPasscodeEncryption();
    first.SetEncryptionEnabled(true);
    device.clear();
    EXPECT_EQ(&device.GetPasscodeEncryption(), &first);
    EXPECT_TRUE(device.GetPasscodeEncryption().IsEncryptionEnabled());
    EXPECT_FALSE(device.IsPdlEncryptionDecided());
    EXPECT_FALSE(device.GetPdlEncryptionSwitch());
}

TEST(XOemPdevRecord, TheRecordSizeIsWorkedOutInSixtyFourBits)
{
    const struct {
        std::uint64_t item;
        bool fits;
        std::int32_t size;
    } rows[] = {
        {0, true, 11},
        {10, true, 21},
        {0x7FFFFFF4u, true, 0x7FFFFFFF},
        {0x7FFFFFF5u, false, 0},
        {0xFFFFFFF5u, false, 0},    // n + 11 wraps to 0 in 32 bits
        {0xFFFFFFFFu, false, 0},    // and to 10
        {0x100000005ull, false, 0}, // a length that does not fit its own field
    };
    for (const auto& row : rows) {
        std::int32_t size = -1;
        EXPECT_EQ(XOemPdev::GetJobDataRecordSize(row.item, size), row.fits) << row.item;
        EXPECT_EQ(size, row.size) << row.item;
    }
}

TEST_F(XOemPdevTest, TheXpsVariantKeepsItemsAsTheBaseAndHasALanFaxFeatureOfItsOwn)
{
    XOemPdevXps first;
    XOemPdevXps second;
    EXPECT_NE(&first.GetLanFaxVerticalFeature(), &second.GetLanFaxVerticalFeature());
    XOemPdev& base = first;
    base.SetString(7, CXString("fax cover"));
    base.SetBytes(XOemPdev::kDevmodeItem, ByteBuffer("dm", 2));
    CXString name;
    ASSERT_TRUE(base.GetString(7, name));
    EXPECT_EQ(name, CXString("fax cover"));
    ByteBuffer derived("x", 1);
    EXPECT_TRUE(base.GetBytes(XOemPdev::kDerivedFromDevmodeItem, derived));
    EXPECT_EQ(derived.GetSize(), 0u);
    EXPECT_EQ(&base.GetPasscodeEncryption(), &first.GetPasscodeEncryption());
    // Deleting through the base pointer takes the LAN-fax feature too (the
    // sanitizer build reports a leak otherwise).
    std::unique_ptr<XOemPdev> owned = std::make_unique<XOemPdevXps>();
    owned->SetLong(16, 76);
    owned.reset();
}

}  // namespace xoempdev_test
