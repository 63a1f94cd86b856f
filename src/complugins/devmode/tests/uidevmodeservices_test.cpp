// The user-interface side's DEVMODE services: the convert and merge of the
// private block over one table of inputs and outputs (sizes, signatures,
// one block as both), the bad requests, the name terminators, and a job-data
// item read by escape from a device that answers as the test scripts it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "complugins/devmode/uidevmodeservices.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/devmode/xoempdev.h"
#include "tavik/devmodebuilder.h"
#include "tavik/fakeprintcorehelper.h"
#include "tavik/testsupport.h"
#include "toolbelt/crc32.h"
#include "win/extescape.h"
#include "win/hresult.h"
#include "win/lasterror.h"

namespace uidevmodeservices_test {

using Block = std::array<std::uint8_t, XDevmode::kOemDevmodeSize>;

// Copies with memcpy because a byte array promises no alignment for a 32-bit read. The four bytes
// from at must lie inside the block.
std::uint32_t Dword(const Block& block, std::size_t at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, block.data() + at, 4);
    return value;
}

void PutDword(Block& block, std::size_t at, std::uint32_t value)
{
    std::memcpy(block.data() + at, &value, 4);
}

// A block as XDevmode writes it: one entry under its CRC.
Block OneEntryBlock()
{
    Block block{};
    XDevmode::ClearOemDevmode(reinterpret_cast<tagOEMDEV*>(block.data()));
    const std::uint8_t entry[] = {2, 0, 4, 0, 'a', 0, 'b', 0};
    // The entry count sits at offset 60 and the first entry follows at 62. The eight entry bytes
    // end before offset 70.
    block[60] = 1;
    std::memcpy(block.data() + 62, entry, sizeof entry);
    // Has to come last: the CRC covers the 5896 bytes from offset 60 to the end of the block (60 +
    // 5896 = 5956), so a later change to the entries would make it wrong.
    PutDword(block, 56, Crc32::GetCrc(block.data() + 60, 5896));
    return block;
}

Block EmptyBlock()
{
    Block block{};
    XDevmode::ClearOemDevmode(reinterpret_cast<tagOEMDEV*>(block.data()));
    return block;
}

// Checks the four words that head each block: the full size 5956, the signature, the value 1, and
// 5900, which is the full size less the 56 bytes in front of the CRC.
void ExpectHeader(const Block& block)
{
    EXPECT_EQ(Dword(block, 0), 5956u);
    EXPECT_EQ(Dword(block, 4), 0x54564E31u);
    EXPECT_EQ(Dword(block, 8), 1u);
    EXPECT_EQ(Dword(block, 12), 5900u);
}

struct CopyCase {
    const char* name;
    // The size the input claims for itself, which may differ from the 5956 bytes really there. The
    // copy is bounded by the smaller of the two, so a claim of 0xFFFFFFFF still copies 5956.
    std::uint32_t inputSizeField;
    bool outputSigned;
    // Of the input's bytes, how many the output holds; the rest is zero
    // but for the header.
    std::size_t copied;
};

TEST(UiDevmodeServicesTest, ConvertAndMergeCopyTheInputIntoASignedOutputAsFarAsItsSizeSays)
{
    const CopyCase cases[] = {
        {"a whole block", 5956, true, 5956},
        {"a size field of 100", 100, true, 100},
        {"a size field past the block", 0xFFFFFFFFu, true, 5956},
        {"a size field of 0", 0, true, 0},
        {"an output without the signature", 5956, false, 0},
    };
    // Convert and merge are held to the same results, so one table serves both.
    for (const DWORD mode : {OEMDM_CONVERT, OEMDM_MERGE}) {
        for (const CopyCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", mode " << mode);
            Block input = OneEntryBlock();
            PutDword(input, 0, c.inputSizeField);
            Block output{};
            // The signature in the output, not the one in the input, decides whether anything is
            // copied. Without it the call still succeeds and leaves an empty block.
            if (c.outputSigned) {
                PutDword(output, 4, XDevmode::kOemDevmodeSignature);
            }
            // The filler shows that bytes beyond the copy are really cleared. The first 16 bytes
            // are spared, because they hold the header and the signature just set.
            std::fill(output.begin() + 16, output.end(), 0xEE);
            OEMDMPARAM param{};
            param.pOEMDMIn = input.data();
            param.pOEMDMOut = output.data();
            ASSERT_EQ(HandleOemDevmodeConvertMerge(mode, &param), S_OK);
            ExpectHeader(output);
            Block expected = c.copied == 0 ? EmptyBlock() : input;
            // For a size of 100 the expected block keeps the input up to byte 99 and is zero from
            // there on. For a size of 0 the loop starts at 16, since the header is checked
            // separately.
            for (std::size_t at = std::max<std::size_t>(c.copied, 16); at < expected.size(); ++at) {
                expected[at] = 0;
            }
            PutDword(expected, 0, 5956);
            EXPECT_TRUE(std::equal(output.begin() + 16, output.end(), expected.begin() + 16));
            XDevmode reader;
            // Attaching works when the entry came across. It begins at 62 and ends before 70, so a
            // copy of 100 bytes still holds all of it and a copy of 0 holds none.
            EXPECT_EQ(reader.AttachDevmode(nullptr, reinterpret_cast<tagOEMDEV*>(output.data())), c.copied > 62);
        }
    }
}

TEST(UiDevmodeServicesTest, OneBlockAsInputAndOutputKeepsItsEntries)
{
    // Input and output are the same memory here, so clearing the output before the input is read
    // would wipe the entries. The block must come back byte for byte, CRC included.
    Block block = OneEntryBlock();
    const Block before = block;
    OEMDMPARAM param{};
    param.pOEMDMIn = block.data();
    param.pOEMDMOut = block.data();
    ASSERT_EQ(HandleOemDevmodeConvertMerge(OEMDM_MERGE, &param), S_OK);
    EXPECT_EQ(block, before);
}

TEST(UiDevmodeServicesTest, OtherRequestsFailWithAnInvalidParameterAndTouchNothing)
{
    Block input = OneEntryBlock();
    Block output{};
    PutDword(output, 4, XDevmode::kOemDevmodeSignature);
    const Block before = output;
    OEMDMPARAM param{};
    param.pOEMDMIn = input.data();
    param.pOEMDMOut = output.data();
    for (const DWORD mode : {DWORD{1}, DWORD{2}, DWORD{5}}) {
        // Reset before each call, so the error code checked can only come from that call.
        SetLastError(0);
        EXPECT_EQ(HandleOemDevmodeConvertMerge(mode, &param), E_FAIL);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    SetLastError(0);
    EXPECT_EQ(HandleOemDevmodeConvertMerge(OEMDM_MERGE, nullptr), E_FAIL);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // Must stay ahead of the merge with a null input at the end, which succeeds and does change
    // the output.
    EXPECT_EQ(output, before);

    // A missing block copies nothing; a merge still heads the output.
    EXPECT_FALSE(CopyOemDevmodeBlock(nullptr, reinterpret_cast<tagOEMDEV*>(output.data())));
    EXPECT_FALSE(CopyOemDevmodeBlock(reinterpret_cast<tagOEMDEV*>(input.data()), nullptr));
    EXPECT_EQ(output, before);
    param.pOEMDMIn = nullptr;
    EXPECT_EQ(HandleOemDevmodeConvertMerge(OEMDM_MERGE, &param), S_OK);
    ExpectHeader(output);
    EXPECT_TRUE(std::all_of(output.begin() + 16, output.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(UiDevmodeServicesTest, OnlyADevmodeOfThePublicSizeHasItsNamesTerminated)
{
    EXPECT_FALSE(TerminateDevmodeStrings(nullptr));
    // 220 is the size of the public DEVMODEW and 219 is one byte short. The short one must be
    // refused with both names untouched, since its size does not vouch for the whole structure.
    for (const std::uint16_t size : {std::uint16_t{219}, std::uint16_t{220}}) {
        std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder()
                                              .DmSize(size)
                                              .Public([](DEVMODEW& dm) {
                                                  // Both names are filled to the last of their 32
                                                  // characters, so a zero at index 31 can only come
                                                  // from the call.
                                                  std::fill(std::begin(dm.dmDeviceName), std::end(dm.dmDeviceName), u'x');
                                                  std::fill(std::begin(dm.dmFormName), std::end(dm.dmFormName), u'y');
                                              })
                                              .Build();
        auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
        EXPECT_EQ(TerminateDevmodeStrings(dm), size == 220);
        EXPECT_EQ(dm->dmDeviceName[31], size == 220 ? 0 : u'x');
        EXPECT_EQ(dm->dmFormName[31], size == 220 ? 0 : u'y');
    }
}

// A device that answers the size and get escapes as the case says.
class ScriptedJobDataDevice : public IPrinterDcDevice {
public:
    // Results follow the escape convention: positive for success, 0 for an escape the device does
    // not know, negative for a failure.
    int sizeResult = 1;
    std::uint32_t size = 0;
    int getResult = 1;
    // Item numbers in call order for either escape; 0 is logged when the input is not four bytes
    // long.
    std::vector<std::uint32_t> asked;

    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output) override
    {
        std::uint32_t item = 0;
        if (inputSize == 4) {
            std::memcpy(&item, input, 4);
        }
        asked.push_back(item);
        if (escape == XOemPdev::kEscapeGetJobDataSize && outputSize == 4) {
            // The size is handed out even when sizeResult reports a failure, so a caller that
            // ignored the result would see 6 and read on.
            std::memcpy(output, &size, 4);
            return sizeResult;
        }
        if (escape == XOemPdev::kEscapeGetJobData) {
            // Fills the buffer even when getResult is a failure, so that row shows the bytes being
            // thrown away.
            std::memset(output, 0x5A, outputSize);
            return getResult;
        }
        return 0;
    }
};

struct EscapeCase {
    const char* name;
    int sizeResult;
    std::uint32_t size;
    int getResult;
    bool found;
};

TEST(UiDevmodeServicesTest, AJobDataItemIsReadBySizeThenBytesAndAFailedReadLeavesNothing)
{
    const EscapeCase cases[] = {
        {"an item of 6 bytes", 1, 6, 1, true},
        {"a size of 0", 1, 0, 1, false},
        {"a failed size escape", -1, 6, 1, false},
        {"an unknown size escape", 0, 6, 1, false},
        {"a failed second escape", 1, 6, -1, false},
    };
    int dcTag = 0;
    // The address of a local serves as the key the device is registered under; there is no real
    // device context.
    const HDC dc = reinterpret_cast<HDC>(&dcTag);
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedJobDataDevice device;
        device.sizeResult = c.sizeResult;
        device.size = c.size;
        device.getResult = c.getResult;
        RegisterPrinterDcDevice(dc, &device);
        // Starts with three bytes, so a failed read must be seen to empty the buffer and not just
        // to leave it alone.
        ByteBuffer bytes(std::size_t{3});
        EXPECT_EQ(GetJobDataItemByEscape(dc, 19, bytes), c.found);
        // Removed while the device still exists, since dc would otherwise lead to an object that
        // ends with this loop pass.
        RegisterPrinterDcDevice(dc, nullptr);
        EXPECT_EQ(bytes.GetSize(), c.found ? 6u : 0u);
        if (c.found) {
            EXPECT_EQ(bytes[0], 0x5A);
        }
        ASSERT_FALSE(device.asked.empty());
        EXPECT_EQ(device.asked.front(), 19u);
    }
    ByteBuffer bytes(std::size_t{3});
    // No device is registered for dc any more. The read fails and empties the buffer, as it does
    // when an escape fails.
    EXPECT_FALSE(GetJobDataItemByEscape(dc, 19, bytes));
    EXPECT_EQ(bytes.GetSize(), 0u);
}

}  // namespace uidevmodeservices_test

namespace uidevmodeservices_probe_test {

using tavik::test::DevmodeBuilder;
using tavik::test::FakePrintCoreHelper;

// The probe asks a keyword no core has: an accepting core says it does not
// know it, a refusing one that the DEVMODE is not its own.
TEST(UiDevmodeServicesTest, TheProbeAcceptsADevmodeTheCoreReadsAndNeverReadsPastTheHeldBytes)
{
    // The third argument of the probe is the number of bytes really held, which is checked against
    // what the DEVMODE claims before the core is asked. The call counter tells the two kinds of
    // refusal apart: it rises when the core refuses and stays at 0 when the size check does.
    std::vector<std::uint8_t> ps = DevmodeBuilder().Build();
    const auto* devmode = reinterpret_cast<const DEVMODEW*>(ps.data());
    FakePrintCoreHelper psCore(FakePrintCoreHelper::Core::PostScript);

    EXPECT_EQ(ProbeDevmodeWithCoreHelper(nullptr, devmode, ps.size()), E_POINTER);
    EXPECT_EQ(ProbeDevmodeWithCoreHelper(&psCore, devmode, ps.size()), S_OK);
    EXPECT_EQ(psCore.Calls(), 1);
    // A private part too small for the core: the core refuses the DEVMODE.
    std::vector<std::uint8_t> foreign = DevmodeBuilder().DmDriverExtra(16).Build();
    // The claim and the held bytes agree here, so the probe passes the DEVMODE on and the refusal
    // comes from the core, as the second call shows.
    EXPECT_EQ(ProbeDevmodeWithCoreHelper(&psCore, reinterpret_cast<const DEVMODEW*>(foreign.data()), foreign.size()),
              E_FAIL);
    EXPECT_EQ(psCore.Calls(), 2);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t held;
    };
    // dmSize is 219 with no private part and the buffer is cut to match, so the claim fits the
    // held bytes and only the short public part is left to refuse.
    std::vector<std::uint8_t> shortOne = DevmodeBuilder().DmSize(219).DmDriverExtra(0).Build();
    shortOne.resize(219);
    std::vector<std::uint8_t> unsized = ps;
    reinterpret_cast<DEVMODEW*>(unsized.data())->dmSize = 0;
    const std::vector<Case> refused = {
        {"219 bytes", shortOne, shortOne.size()},
        {"a claim past the held bytes", ps, ps.size() - 1},
        {"no dmSize", unsized, unsized.size()},
    };
    for (const Case& c : refused) {
        // A new core for each row, so that its count starts at 0.
        FakePrintCoreHelper core(FakePrintCoreHelper::Core::PostScript);
        EXPECT_EQ(ProbeDevmodeWithCoreHelper(&core, reinterpret_cast<const DEVMODEW*>(c.bytes.data()), c.held), E_FAIL)
            << c.what;
        EXPECT_EQ(core.Calls(), 0) << c.what;
    }
    EXPECT_EQ(ProbeDevmodeWithCoreHelper(&psCore, nullptr, 0), E_FAIL);
}

}  // namespace uidevmodeservices_probe_test
