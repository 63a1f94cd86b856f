#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "complugins/compluginsexceptions.h"
#include "complugins/devmode/xdevmode.h"
#include "tavik/devmodebuilder.h"
#include "tavik/expectthrow.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/crc32.h"
#include "toolbelt/globalcaches.h"
#include "toolbelt/hash32.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"

namespace xdevmode_test {

using tavik::test::CoreLayout;
using tavik::test::DevmodeBuilder;

constexpr std::array<CoreLayout, 2> kLayouts = {CoreLayout::PostScript, CoreLayout::Unidrv};

std::string LayoutName(CoreLayout layout)
{
    return layout == CoreLayout::PostScript ? "PostScript core" : "other core";
}

DEVMODEW* AsDevmode(std::vector<std::uint8_t>& bytes)
{
    return reinterpret_cast<DEVMODEW*>(bytes.data());
}

std::uint8_t* PrivatePart(std::vector<std::uint8_t>& bytes)
{
    return bytes.data() + AsDevmode(bytes)->dmSize;
}

// The block's place from the private part's start; -1 when there is none.
long BlockOffset(std::vector<std::uint8_t>& bytes)
{
    tagOEMDEV* block = XDevmode::GetOemDevmodeFromDevmode(AsDevmode(bytes));
    return block == nullptr ? -1 : static_cast<long>(reinterpret_cast<std::uint8_t*>(block) - PrivatePart(bytes));
}

std::vector<std::uint8_t> Utf16(const std::u16string& text)
{
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

AttributeBytesIndexedList IntegerList(std::int32_t feature, std::int32_t value)
{
    AttributeBytesIndexedList list;
    list.SetAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                                          std::make_unique<AttributeBytesIntegerValue>(value, true)));
    return list;
}

// An entry-1 state holding one integer in the document properties.
ByteBuffer PersistedState(std::int32_t feature, std::int32_t value)
{
    AttributeBytesRawList raw;
    raw.ImportFromIndexedList(IntegerList(feature, value));
    AttributeBytesNameSpaces spaces;
    spaces.SetNameSpaceAttributes(PersistentAttributes::GetDataModelDocPropNameSpaceId(), raw);
    return PersistentAttributes(spaces).GetPersistentAttributesState();
}

std::vector<std::uint8_t> Bytes(const ByteBuffer& buffer)
{
    return std::vector<std::uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

std::uint16_t Word(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t Dword(const std::uint8_t* at)
{
    return Word(at) | (std::uint32_t{Word(at + 2)} << 16);
}

class XDevmodeTest : public tavik::test::StateRootTest {
protected:
    // Decoded blocks of one test never serve another.
    XDevmodeTest() { GlobalCaches::Clear(); }
    ~XDevmodeTest() override { GlobalCaches::Clear(); }
};

// ---- Where the block is ----

struct PlaceCase {
    const char* name;
    std::function<void(DevmodeBuilder&)> change;
    // From the private part's start; -1 for no block; 0 for the layout's own.
    long expected;
};

TEST_F(XDevmodeTest, TheBlockIsFoundOnlyWhereEveryTestPasses)
{
    const std::vector<PlaceCase> cases = {
        {"as the core lays it out", [](DevmodeBuilder&) {}, 0},
        {"a public part of 219 bytes", [](DevmodeBuilder& b) { b.DmSize(219); }, -1},
        {"offset 0", [](DevmodeBuilder& b) { b.OffsetAt114(0).OffsetAt8(0); }, -1},
        {"a wrong signature", [](DevmodeBuilder& b) { b.Signature(0x54564E32); }, -1},
        {"a wrong size field", [](DevmodeBuilder& b) { b.BlockSizeField(5955); }, -1},
        {"the block ends one byte beyond dmDriverExtra",
         [](DevmodeBuilder& b) { b.DmDriverExtra(static_cast<std::uint16_t>(b.FirstBlockOffset() + 5955)); }, -1},
        {"the block ends exactly at dmDriverExtra",
         [](DevmodeBuilder& b) { b.DmDriverExtra(static_cast<std::uint16_t>(b.FirstBlockOffset() + 5956)); }, 0},
        {"a private part of 10 bytes", [](DevmodeBuilder& b) { b.DmDriverExtra(10); }, -1},
    };
    for (const CoreLayout layout : kLayouts) {
        for (const PlaceCase& c : cases) {
            DevmodeBuilder builder(layout);
            c.change(builder);
            std::vector<std::uint8_t> bytes = builder.Build();
            const long expected = c.expected == 0 ? static_cast<long>(builder.FirstBlockOffset()) : c.expected;
            EXPECT_EQ(BlockOffset(bytes), expected) << LayoutName(layout) << ": " << c.name;
        }
    }
}

TEST_F(XDevmodeTest, TheOffsetAtByte114WinsAndTheOneAtByte8IsTriedAfterIt)
{
    // Two valid blocks: the one named at byte 114 wins.
    std::vector<std::uint8_t> both =
        DevmodeBuilder(CoreLayout::PostScript).BlockAt(160).BlockAt(6200).OffsetAt114(160).OffsetAt8(6200).Build();
    EXPECT_EQ(BlockOffset(both), 160);
    // Byte 114 names zeros inside the core's part: byte 8 is tried.
    std::vector<std::uint8_t> garbage =
        DevmodeBuilder(CoreLayout::PostScript).BlockAt(6200).OffsetAt114(20).OffsetAt8(6200).Build();
    EXPECT_EQ(BlockOffset(garbage), 6200);
    // With no more than 116 bytes of private part, byte 114 is not read.
    std::vector<std::uint8_t> small = DevmodeBuilder(CoreLayout::Unidrv).Build();
    AsDevmode(small)->dmDriverExtra = 116;
    EXPECT_EQ(BlockOffset(small), -1);
}

TEST_F(XDevmodeTest, ANullDevmodeThrowsFromTheConstructorButNotFromAttach)
{
    tavik::test::ExpectTavikThrow<ExceptionInvalidArgumentNullPointer>([] { XDevmode devmode(nullptr); },
                                                                        "complugins/devmode/xdevmode", 0, "XDevmode::XDevmode");
    tavik::test::ExpectTavikThrow<ExceptionInvalidArgumentNullPointer>(
        [] { XDevmode::GetOemDevmodeFromDevmode(nullptr); }, "complugins/devmode/xdevmode", 0,
        "XDevmode::GetOemDevmodeFromDevmode");
    std::vector<std::uint8_t> bytes = DevmodeBuilder().StringEntry(2, u"excel.exe").Build();
    XDevmode devmode(AsDevmode(bytes));
    EXPECT_FALSE(devmode.AttachDevmode(nullptr));
    CXString application;
    EXPECT_TRUE(devmode.GetStringValue(2, application));
    EXPECT_EQ(application, CXString("excel.exe"));
}

// ---- Reading ----

struct ReadCase {
    const char* name;
    std::function<void(DevmodeBuilder&)> build;
    bool attached;
    tagOemDevmodeDamageEnum damage;
    // Entry 2 as read; empty for absent.
    std::u16string application;
};

TEST_F(XDevmodeTest, BlocksReadAsTheirEntriesOrAsEmpty)
{
    // Two entries of key 2 followed by zeros that a count of 2000 would
    // have to read as entries running past the block's end.
    const std::vector<ReadCase> cases = {
        {"entries under a good CRC", [](DevmodeBuilder& b) { b.StringEntry(2, u"excel.exe"); }, true, OEMDEV_DAMAGE_NONE,
         u"excel.exe"},
        {"a fresh block (CRC 0, count 0)", [](DevmodeBuilder& b) { b.Fresh(); }, false, OEMDEV_DAMAGE_NONE, u""},
        {"an empty block under its real CRC", [](DevmodeBuilder&) {}, true, OEMDEV_DAMAGE_NONE, u""},
        {"a CRC that does not match", [](DevmodeBuilder& b) { b.StringEntry(2, u"excel.exe").Crc(0x12345678); }, true,
         OEMDEV_DAMAGE_CRC_MISMATCH, u""},
        {"a count with a CRC of 0", [](DevmodeBuilder& b) { b.StringEntry(2, u"excel.exe").Crc(0); }, true,
         OEMDEV_DAMAGE_CRC_MISMATCH, u""},
        {"one byte changed inside an entry",
         [](DevmodeBuilder& b) {
             b.StringEntry(2, u"excel.exe").Bytes([&b](std::vector<std::uint8_t>& bytes) {
                 bytes[reinterpret_cast<DEVMODEW*>(bytes.data())->dmSize + b.FirstBlockOffset() + 62 + 4] ^= 1;
             });
         },
         true, OEMDEV_DAMAGE_CRC_MISMATCH, u""},
        {"an entry whose length runs past the block",
         [](DevmodeBuilder& b) { b.Count(1).RawEntries({2, 0, 0x10, 0x17}); }, true,
         OEMDEV_DAMAGE_ENTRY_OVERRUN, u""},
        {"a count of entries running past the block", [](DevmodeBuilder& b) { b.Count(2000); }, true,
         OEMDEV_DAMAGE_ENTRY_OVERRUN, u""},
        {"the same key twice",
         [](DevmodeBuilder& b) { b.StringEntry(2, u"first.exe").StringEntry(2, u"second.exe"); }, true,
         OEMDEV_DAMAGE_NONE, u"first.exe"},
    };
    for (const CoreLayout layout : kLayouts) {
        for (const ReadCase& c : cases) {
            GlobalCaches::Clear();
            DevmodeBuilder builder(layout);
            c.build(builder);
            std::vector<std::uint8_t> bytes = builder.Build();
            XDevmode devmode;
            const std::string where = LayoutName(layout) + ": " + c.name;
            EXPECT_EQ(devmode.AttachDevmode(AsDevmode(bytes)), c.attached) << where;
            const bool damaged = c.damage != OEMDEV_DAMAGE_NONE;
            EXPECT_EQ(devmode.ReadOemDevmode(), !damaged) << where;
            EXPECT_EQ(devmode.IsOemDevmodeDamaged(), damaged) << where;
            EXPECT_EQ(devmode.GetOemDevmodeDamage(), c.damage) << where;
            CXString application;
            EXPECT_EQ(devmode.GetStringValue(2, application), !c.application.empty()) << where;
            EXPECT_EQ(application.Str(), c.application) << where;
            if (damaged) {
                EXPECT_TRUE(devmode.GetPropertyBag().empty()) << where;
            }
        }
    }
}

TEST_F(XDevmodeTest, EntriesOfTheWrongFormReadAsAbsent)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder().Entry(12, {1, 2, 3}).Entry(2, {'x'}).Build();
    XDevmode devmode(AsDevmode(bytes));
    std::int32_t hash = 7;
    EXPECT_FALSE(devmode.GetLongValue(12, hash));
    EXPECT_EQ(hash, 7);
    CXString text("unchanged");
    EXPECT_FALSE(devmode.GetStringValue(2, text));
    EXPECT_EQ(text, CXString("unchanged"));
    ASSERT_NE(devmode.GetBytesValue(12), nullptr);
    EXPECT_EQ(devmode.GetBytesValue(12)->GetSize(), 3u);
}

// ---- Writing ----

TEST_F(XDevmodeTest, AWriteEmitsAscendingKeysUnderARealCrcAndZeroFill)
{
    for (const CoreLayout layout : kLayouts) {
        DevmodeBuilder builder(layout);
        std::vector<std::uint8_t> bytes = builder.Fresh().Build();
        XDevmode devmode;
        EXPECT_FALSE(devmode.AttachDevmode(AsDevmode(bytes)));
        devmode.SetBytesValue(25, ByteBuffer::createFromIntValue(1));
        devmode.SetBytesValue(2, ByteBuffer(CXString("report.exe")));
        devmode.SetBytesValueAndWrite(12, ByteBuffer::createFromIntValue(305419896));

        const std::uint8_t* block = PrivatePart(bytes) + builder.FirstBlockOffset();
        EXPECT_EQ(Dword(block), 5956u);
        EXPECT_EQ(Dword(block + 4), 0x54564E31u);
        EXPECT_EQ(Dword(block + 8), 1u);
        EXPECT_EQ(Dword(block + 12), 5900u);
        EXPECT_EQ(Word(block + 60), 3u);
        EXPECT_EQ(Dword(block + 56), Crc32::GetCrc(block + 60, 5896));
        std::vector<std::uint16_t> keys;
        std::size_t at = 62;
        for (int i = 0; i < 3; ++i) {
            keys.push_back(Word(block + at));
            at += 4 + Word(block + at + 2);
        }
        EXPECT_EQ(keys, (std::vector<std::uint16_t>{2, 12, 25})) << LayoutName(layout);
        EXPECT_EQ(Dword(block + 62 + 4 + 20 + 4), 305419896u);
        for (std::size_t fill = at; fill < 5956; ++fill) {
            ASSERT_EQ(block[fill], 0) << "fill byte " << fill;
        }
        // A second object reads what was written.
        XDevmode reader(AsDevmode(bytes));
        CXString application;
        EXPECT_TRUE(reader.GetStringValue(2, application));
        EXPECT_EQ(application, CXString("report.exe"));
    }
}

TEST_F(XDevmodeTest, AFreshBlockAcceptsEntriesAndADamagedOneIsReplacedByTheBag)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder().StringEntry(4, u"mallory").Crc(1).Build();
    XDevmode devmode(AsDevmode(bytes));
    EXPECT_FALSE(devmode.ReadOemDevmode());
    EXPECT_EQ(devmode.GetOemDevmodeDamage(), OEMDEV_DAMAGE_CRC_MISMATCH);
    devmode.SetBytesValueAndWrite(2, ByteBuffer(CXString("winword.exe")));
    EXPECT_EQ(devmode.GetOemDevmodeDamage(), OEMDEV_DAMAGE_NONE) << "the write replaced the damaged contents";
    XDevmode reader(AsDevmode(bytes));
    EXPECT_FALSE(reader.HasAttribute(4));
    EXPECT_TRUE(reader.HasAttribute(2));
    EXPECT_EQ(reader.GetPropertyBag().size(), 1u);
}

TEST_F(XDevmodeTest, TwoEntriesOfOneKeyBecomeOneAtTheNextWrite)
{
    std::vector<std::uint8_t> bytes =
        DevmodeBuilder().StringEntry(2, u"first.exe").StringEntry(2, u"second.exe").StringEntry(4, u"ann").Build();
    XDevmode devmode(AsDevmode(bytes));
    devmode.SetBytesValueAndWrite(6, ByteBuffer(CXString("first.exe")));
    XDevmode reader(AsDevmode(bytes));
    EXPECT_EQ(reader.GetOemDevmode()->wEntryCount, 3u);
    CXString application;
    reader.GetStringValue(2, application);
    EXPECT_EQ(application, CXString("first.exe"));
}

TEST_F(XDevmodeTest, ABagThatDoesNotFitIsRefusedAndTheBlockKept)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder().StringEntry(2, u"excel.exe").Build();
    const std::vector<std::uint8_t> before = bytes;
    XDevmode devmode(AsDevmode(bytes));
    // The entries take 4 + length bytes each, 5894 in all: beside entry 2
    // (4 + 18 bytes) an entry of 5868 bytes fits exactly, one of 5869 not.
    devmode.SetBytesValue(20, ByteBuffer(std::size_t{5869}));
    tavik::test::ExpectTavikThrow<ExceptionPrivateDevmodeBlockFull>([&] { devmode.WriteOemDevmode(); },
                                                                     "complugins/devmode/xdevmode", 0,
                                                                     "XDevmode::WriteOemDevmode");
    EXPECT_EQ(bytes, before);
    devmode.SetBytesValue(20, ByteBuffer(std::size_t{5868}));
    devmode.WriteOemDevmode();
    XDevmode reader(AsDevmode(bytes));
    ASSERT_NE(reader.GetBytesValue(20), nullptr);
    EXPECT_EQ(reader.GetBytesValue(20)->GetSize(), 5868u);
}

TEST_F(XDevmodeTest, NothingIsWrittenWithoutABlock)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder().NoBlock().Build();
    const std::vector<std::uint8_t> before = bytes;
    XDevmode devmode(AsDevmode(bytes));
    EXPECT_TRUE(devmode.SetBytesValueAndWrite(2, ByteBuffer(CXString("excel.exe"))));
    EXPECT_TRUE(devmode.HasAttribute(2));
    EXPECT_TRUE(devmode.GetAttributeBytesIndexedListRef().GetNumberOfAttributeBytes() == 0);
    // Only the two name terminators may change.
    EXPECT_EQ(bytes, before);
}

TEST_F(XDevmodeTest, AttachingTerminatesTheTwoNameFields)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder()
                                          .Public([](DEVMODEW& dm) {
                                              for (std::size_t i = 0; i < 32; ++i) {
                                                  dm.dmDeviceName[i] = u'D';
                                                  dm.dmFormName[i] = u'F';
                                              }
                                          })
                                          .Build();
    XDevmode devmode(AsDevmode(bytes));
    EXPECT_EQ(AsDevmode(bytes)->dmDeviceName[31], 0);
    EXPECT_EQ(AsDevmode(bytes)->dmFormName[31], 0);
    EXPECT_EQ(AsDevmode(bytes)->dmFormName[30], u'F');
}

// ---- Entry 1 and its lists ----

TEST_F(XDevmodeTest, SettingEntry1KeepsEntry23TheHashOfItsDocumentProperties)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder().Build();
    XDevmode devmode(AsDevmode(bytes));
    const ByteBuffer state = PersistedState(900, 42);
    devmode.SetBytesValueAndWrite(1, state);
    AttributeBytesRawList raw;
    PersistentAttributes(state, false, nullptr)
        .GetAttributeBytesListForNameSpace(PersistentAttributes::GetDataModelDocPropNameSpaceId(), raw);
    std::int32_t hash = 0;
    EXPECT_TRUE(devmode.GetLongValue(23, hash));
    EXPECT_EQ(static_cast<std::uint32_t>(hash), Hash32::GetHash32(raw.GetAttributeBytesRawListState()));
    EXPECT_EQ(devmode.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(900)), 42);

    devmode.SetBytesValueAndWrite(1, ByteBuffer());
    EXPECT_TRUE(devmode.GetLongValue(23, hash));
    EXPECT_EQ(hash, 0);
    EXPECT_EQ(devmode.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(900)), 0);
}

TEST_F(XDevmodeTest, SettingOneNameSpaceDropsTheOthers)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder().Build();
    XDevmode devmode(AsDevmode(bytes));
    devmode.SetAttributeBytesIndexedList(PersistentAttributes::GetMsDeviceCapabilitiesNameSpaceId(),
                                         IntegerList(7, 3));
    EXPECT_EQ(devmode.GetAttributeBytesIndexedListRef(PersistentAttributes::GetMsDeviceCapabilitiesNameSpaceId())
                  .GetIntegerValue(AttributeBytesFeatureId(7)),
              3);
    devmode.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), IntegerList(900, 5));

    XDevmode reader(AsDevmode(bytes));
    EXPECT_EQ(reader.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(900)), 5);
    EXPECT_EQ(reader.GetAttributeBytesIndexedListRef(PersistentAttributes::GetMsDeviceCapabilitiesNameSpaceId())
                  .GetNumberOfAttributeBytes(),
              0u);
}

TEST_F(XDevmodeTest, AnEntry1ThatDoesNotReadGivesNoSettings)
{
    std::vector<std::uint8_t> bytes = DevmodeBuilder().Entry(1, {0xFF, 0xFF, 0xFF, 0x7F, 1, 2}).Build();
    XDevmode devmode(AsDevmode(bytes));
    EXPECT_EQ(devmode.GetAttributeBytesIndexedListRef().GetNumberOfAttributeBytes(), 0u);
    EXPECT_EQ(XDevmode::ComputeDocPropListHash(ByteBuffer(std::vector<std::uint8_t>{1, 2, 3}.data(), 3)),
              Hash32::GetHash32(AttributeBytesRawList().GetAttributeBytesRawListState()));
}

// The hash of the settings follows their bytes whatever was hashed before:
// the same settings again, other settings of the same size, and back.
TEST_F(XDevmodeTest, TheSettingsHashFollowsTheBytesHashedEachTime)
{
    const auto expected = [](const ByteBuffer& bytes) {
        const PersistentAttributes attributes(bytes, true, nullptr);
        AttributeBytesRawList raw;
        attributes.GetAttributeBytesListForNameSpace(PersistentAttributes::GetDataModelDocPropNameSpaceId(), raw);
        return Hash32::GetHash32(raw.GetAttributeBytesRawListState());
    };
    const ByteBuffer five = PersistedState(900, 5);
    const ByteBuffer six = PersistedState(900, 6);
    ASSERT_EQ(five.GetSize(), six.GetSize());
    EXPECT_NE(expected(five), expected(six));
    for (const ByteBuffer* bytes : {&five, &five, &six, &five, &six, &six}) {
        EXPECT_EQ(XDevmode::ComputeDocPropListHash(*bytes), expected(*bytes));
    }
    EXPECT_EQ(XDevmode::ComputeDocPropListHash(ByteBuffer()), 0u);
    EXPECT_EQ(XDevmode::ComputeDocPropListHash(six), expected(six));
}

TEST_F(XDevmodeTest, TheIcmMethodEntryMovesIntoThePublicField)
{
    for (const CoreLayout layout : kLayouts) {
        std::vector<std::uint8_t> bytes =
            DevmodeBuilder(layout).StringEntry(2, u"excel.exe").LongEntry(19, 4321).Build();
        XDevmode devmode(AsDevmode(bytes));
        devmode.MigrateIcmMethodEntry();
        EXPECT_EQ(AsDevmode(bytes)->dmICMMethod, 4321u);
        XDevmode reader(AsDevmode(bytes));
        EXPECT_FALSE(reader.HasAttribute(19));
        EXPECT_EQ(reader.GetOemDevmode()->wEntryCount, 1u) << LayoutName(layout);
    }
}

// ---- The process caches ----

// Four bytes at `at` of the body chosen so that its CRC becomes `target`
// (a CRC is affine in its input bits, so 32 free bits reach any value).
void ForceBodyCrc(std::uint8_t* body, std::size_t size, std::size_t at, std::uint32_t target)
{
    std::memset(body + at, 0, 4);
    const std::uint32_t base = Crc32::GetCrc(body, size);
    std::array<std::uint32_t, 32> columns{};
    for (int bit = 0; bit < 32; ++bit) {
        body[at + bit / 8] = static_cast<std::uint8_t>(1u << (bit % 8));
        columns[bit] = Crc32::GetCrc(body, size) ^ base;
        body[at + bit / 8] = 0;
    }
    // Solve: which columns XOR to target ^ base (over GF(2)).
    std::array<std::uint32_t, 32> basis{};
    std::array<std::uint32_t, 32> combination{};
    for (int i = 0; i < 32; ++i) {
        std::uint32_t vector = columns[i];
        std::uint32_t combo = 1u << i;
        for (int bit = 31; bit >= 0 && vector != 0; --bit) {
            if (((vector >> bit) & 1u) == 0) {
                continue;
            }
            if (basis[bit] == 0) {
                basis[bit] = vector;
                combination[bit] = combo;
                break;
            }
            vector ^= basis[bit];
            combo ^= combination[bit];
        }
    }
    std::uint32_t want = target ^ base;
    std::uint32_t chosen = 0;
    for (int bit = 31; bit >= 0; --bit) {
        if (((want >> bit) & 1u) != 0) {
            ASSERT_NE(basis[bit], 0u);
            want ^= basis[bit];
            chosen ^= combination[bit];
        }
    }
    for (int bit = 0; bit < 32; ++bit) {
        if ((chosen >> bit) & 1u) {
            body[at + bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        }
    }
    ASSERT_EQ(Crc32::GetCrc(body, size), target);
}

TEST_F(XDevmodeTest, TwoBlocksWithOneCrcNeverShareDecodedEntries)
{
    DevmodeBuilder first;
    first.StringEntry(2, u"first.exe").Entry(1, Bytes(PersistedState(900, 1)));
    std::vector<std::uint8_t> a = first.Build();
    DevmodeBuilder second;
    second.StringEntry(2, u"other.exe").Entry(1, Bytes(PersistedState(900, 2)));
    std::vector<std::uint8_t> b = second.Build();
    // The second block's fill gets the first block's CRC.
    std::uint8_t* blockA = PrivatePart(a) + first.FirstBlockOffset();
    std::uint8_t* blockB = PrivatePart(b) + second.FirstBlockOffset();
    ForceBodyCrc(blockB + 60, 5896, 5000, Dword(blockA + 56));
    std::memcpy(blockB + 56, blockA + 56, 4);

    XDevmode readA(AsDevmode(a));
    CXString application;
    readA.GetStringValue(2, application);
    EXPECT_EQ(application, CXString("first.exe"));
    EXPECT_EQ(readA.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(900)), 1);

    XDevmode readB(AsDevmode(b));
    EXPECT_FALSE(readB.IsOemDevmodeDamaged());
    readB.GetStringValue(2, application);
    EXPECT_EQ(application, CXString("other.exe"));
    EXPECT_EQ(readB.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(900)), 2);
}

TEST_F(XDevmodeTest, AnEqualBlockIsServedFromTheProcessCaches)
{
    std::vector<std::uint8_t> a = DevmodeBuilder().Entry(1, Bytes(PersistedState(900, 9))).Build();
    std::vector<std::uint8_t> b = a;
    XDevmode first(AsDevmode(a));
    ASSERT_NE(first.GetBytesValue(1), nullptr);
    EXPECT_EQ(first.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(900)), 9);
    XDevmode second(AsDevmode(b));
    // The decoded value is the very buffer the first object decoded.
    EXPECT_EQ(second.GetBytesValue(1), first.GetBytesValue(1));
    EXPECT_EQ(second.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(900)), 9);

    // Without the caches (the default constructor) the value is decoded anew.
    XDevmode plain;
    plain.AttachDevmode(AsDevmode(b));
    EXPECT_NE(plain.GetBytesValue(1), first.GetBytesValue(1));
}

TEST_F(XDevmodeTest, AChangedEntry1ThatIsNotWrittenNeverEntersTheListCache)
{
    std::vector<std::uint8_t> a = DevmodeBuilder().Entry(1, Bytes(PersistedState(900, 1))).Build();
    std::vector<std::uint8_t> copy = a;
    {
        XDevmode changer(AsDevmode(a));
        changer.SetBytesValue(1, PersistedState(900, 2));
        EXPECT_EQ(changer.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(900)), 2);
    }
    XDevmode reader(AsDevmode(copy));
    EXPECT_EQ(reader.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(900)), 1);
}

// A block just written is read again by the next object attached to it: its
// sum is remembered with its bytes, and any byte changed from outside since
// is still caught by the check.
TEST_F(XDevmodeTest, AWrittenBlockIsNotSummedAgainButAChangedByteIsStillCaught)
{
    DevmodeBuilder builder;
    builder.StringEntry(2, u"excel.exe");
    std::vector<std::uint8_t> bytes = builder.Build();
    std::uint8_t* block = PrivatePart(bytes) + builder.FirstBlockOffset();
    {
        XDevmode writer(AsDevmode(bytes));
        writer.SetStringValue(4, CXString("someone"));
        ASSERT_TRUE(writer.WriteOemDevmode());
    }
    std::uint32_t remembered = 0;
    ASSERT_TRUE(GlobalCaches::CheckXDevmodeCrcCache(block + 60, 5896, remembered));
    EXPECT_EQ(remembered, Dword(block + 56));
    EXPECT_EQ(remembered, Crc32::GetCrc(block + 60, 5896));

    struct ChangeCase {
        const char* name;
        std::function<void()> change;
        tagOemDevmodeDamageEnum damage;
        std::u16string user;
    };
    const std::vector<std::uint8_t> written(block, block + 5956);
    const std::vector<ChangeCase> cases = {
        {"unchanged", [] {}, OEMDEV_DAMAGE_NONE, u"someone"},
        {"one byte of an entry changed", [block] { block[62 + 4] ^= 1; }, OEMDEV_DAMAGE_CRC_MISMATCH, u""},
        {"the last byte of the block changed", [block] { block[5955] ^= 1; }, OEMDEV_DAMAGE_CRC_MISMATCH, u""},
        {"the stored CRC changed", [block] { block[56] ^= 1; }, OEMDEV_DAMAGE_CRC_MISMATCH, u""},
        {"a byte changed under a CRC made again",
         [block] {
             // Entry 2 (four bytes of key and length, 18 of text), then
             // entry 4: its second letter becomes a capital.
             block[62 + 4 + 18 + 4 + 2] ^= 0x20;
             const std::uint32_t crc = Crc32::GetCrc(block + 60, 5896);
             std::memcpy(block + 56, &crc, 4);
         },
         OEMDEV_DAMAGE_NONE, u"sOmeone"},
    };
    for (const ChangeCase& c : cases) {
        std::memcpy(block, written.data(), written.size());
        c.change();
        XDevmode reader(AsDevmode(bytes));
        EXPECT_EQ(reader.GetOemDevmodeDamage(), c.damage) << c.name;
        CXString user;
        reader.GetStringValue(4, user);
        EXPECT_EQ(user.Str(), c.user) << c.name;
    }
}

// ---- The printer's default ----

class XDevmodePrinterTest : public XDevmodeTest {
protected:
    XDevmodePrinterTest() : m_printer(CXString("Tavik XDevmode Printer"))
    {
        m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
    }
    Printer m_printer;
};

TEST_F(XDevmodePrinterTest, TheUserDefaultComesFromTheCoreDriverWithAFreshBlock)
{
    XDevmode devmode;
    EXPECT_FALSE(devmode.LoadUserDefaultDevmode(m_printer.GetPrinterHandle(false)));
    ASSERT_NE(devmode.GetDevmode(), nullptr);
    EXPECT_EQ(devmode.GetDevmode()->dmSize, 220);
    ASSERT_NE(devmode.GetOemDevmode(), nullptr);
    EXPECT_EQ(devmode.GetOemDevmode()->dwCrc, 0u);
    EXPECT_EQ(devmode.GetOemDevmode()->wEntryCount, 0u);
    EXPECT_TRUE(devmode.SetBytesValueAndWrite(2, ByteBuffer(CXString("excel.exe"))));
    EXPECT_NE(devmode.GetOemDevmode()->dwCrc, 0u);
}

TEST_F(XDevmodePrinterTest, AStoredDefaultIsLoadedAndAnOversizedOneIgnored)
{
    std::vector<std::uint8_t> stored = DevmodeBuilder().LongEntry(19, 2).StringEntry(2, u"excel.exe").Build();
    m_printer.SetPrinterDataBytes(Printer::kUserDefaultDevmodeValue, ByteBuffer(stored.data(), stored.size()));
    XDevmode devmode;
    EXPECT_TRUE(devmode.LoadUserDefaultDevmode(m_printer.GetPrinterHandle(false)));
    EXPECT_EQ(devmode.GetDevmode()->dmICMMethod, 2u);
    EXPECT_FALSE(devmode.HasAttribute(19));
    EXPECT_TRUE(devmode.HasAttribute(2));

    // A DEVMODE whose sizes claim more than is stored counts as absent.
    reinterpret_cast<DEVMODEW*>(stored.data())->dmDriverExtra = 65535;
    m_printer.SetPrinterDataBytes(Printer::kUserDefaultDevmodeValue, ByteBuffer(stored.data(), stored.size()));
    XDevmode fallback;
    EXPECT_FALSE(fallback.LoadUserDefaultDevmode(m_printer.GetPrinterHandle(false)));
    EXPECT_FALSE(fallback.HasAttribute(2));
    EXPECT_EQ(fallback.GetDevmode()->dmDriverExtra, 160 + 5956);
}

}  // namespace xdevmode_test

namespace xdevmode_test {

// A block apart from any DEVMODE, as the core driver hands it over.
struct LooseBlock {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(XDevmode::kOemDevmodeSize);
    LooseBlock() { XDevmode::ClearOemDevmode(Get()); }
    tagOEMDEV* Get() { return reinterpret_cast<tagOEMDEV*>(bytes.data()); }
};

TEST(XDevmodeBlockTest, AnEmptyBlockAttachesOnlyOnceAnEntryWasWrittenIntoIt)
{
    LooseBlock block;
    XDevmode devmode;
    EXPECT_FALSE(devmode.AttachDevmode(nullptr, block.Get()));
    EXPECT_FALSE(devmode.HasAnyAttribute());
    EXPECT_TRUE(devmode.SetLongValue(12, 0x01020304));
    EXPECT_TRUE(devmode.SetStringValue(2, CXString("calc.exe")));
    ASSERT_TRUE(devmode.WriteOemDevmode(block.Get()));
    EXPECT_EQ(block.Get()->wEntryCount, 2u);
    EXPECT_EQ(Dword(block.bytes.data() + 56), Crc32::GetCrc(block.bytes.data() + 60, 5896));
    // Key 2's text in UTF-16, then key 12's four bytes, low first.
    EXPECT_EQ(Word(block.bytes.data() + 62), 2u);
    EXPECT_EQ(Word(block.bytes.data() + 64), 16u);
    EXPECT_EQ(block.bytes[66], 'c');
    EXPECT_EQ(Word(block.bytes.data() + 82), 12u);
    EXPECT_EQ(Dword(block.bytes.data() + 86), 0x01020304u);

    XDevmode reader;
    ASSERT_TRUE(reader.AttachDevmode(nullptr, block.Get()));
    CXString application;
    EXPECT_TRUE(reader.GetStringValue(2, application));
    EXPECT_EQ(application, CXString("calc.exe"));
    // Entries, but no settings list.
    EXPECT_FALSE(reader.HasAnyAttribute());
    reader.SetBytesValue(XDevmode::kEntryPersistedSettings, ByteBuffer());
    EXPECT_FALSE(reader.HasAnyAttribute());
    reader.SetBytesValue(XDevmode::kEntryPersistedSettings, PersistedState(43, 2));
    EXPECT_TRUE(reader.HasAnyAttribute());
}

TEST(XDevmodeBlockTest, WithoutChangesNothingIsWrittenAndWithChangesANullBlockIsRefused)
{
    XDevmode devmode;
    EXPECT_TRUE(devmode.WriteOemDevmode(nullptr));
    LooseBlock block;
    const std::vector<std::uint8_t> before = block.bytes;
    EXPECT_TRUE(devmode.WriteOemDevmode(block.Get()));
    EXPECT_EQ(block.bytes, before);
    devmode.SetLongValue(12, 7);
    EXPECT_FALSE(devmode.WriteOemDevmode(nullptr));
    EXPECT_FALSE(devmode.WriteOemDevmode());
    EXPECT_TRUE(devmode.WriteOemDevmode(block.Get()));
    EXPECT_EQ(block.Get()->wEntryCount, 1u);
}

TEST(XDevmodeBlockTest, ABlockOfAnotherSizeOrSignatureIsNeitherReadNorWritten)
{
    for (const auto& [what, at, value] : {std::tuple{"size", 0, 5955u}, std::tuple{"signature", 4, 0x54564E32u}}) {
        SCOPED_TRACE(what);
        LooseBlock block;
        XDevmode writer;
        writer.SetLongValue(12, 7);
        writer.WriteOemDevmode(block.Get());
        std::memcpy(block.bytes.data() + at, &value, 4);
        const std::vector<std::uint8_t> before = block.bytes;
        XDevmode devmode;
        EXPECT_FALSE(devmode.AttachDevmode(nullptr, block.Get()));
        EXPECT_FALSE(devmode.HasAttribute(12));
        devmode.SetLongValue(12, 8);
        EXPECT_FALSE(devmode.WriteOemDevmode());
        EXPECT_EQ(block.bytes, before);
    }
}

}  // namespace xdevmode_test
