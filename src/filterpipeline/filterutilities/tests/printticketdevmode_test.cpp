// The DEVMODE a print ticket carries: where its private block is found, the
// PageDevmodeSnapshot written and read back (checked by python3 on the
// Base64 text), and the settings of the block's entry 1 decoded, cached and
// committed back into the block and the ticket.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "filterpipeline/filterutilities/printticketattributebytesreaderwriter.h"
#include "filterpipeline/filterutilities/printticketxmldocument.h"
#include "filterticketsettings.h"
#include "printschematesting.h"
#include "spooler/coredriverdevmode.h"
#include "tavik/devmodebuilder.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/base64.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/globalcaches.h"

namespace printticketdevmode_test {

using namespace printschematesting;
using filterticketsettings::Base64;
using tavik::test::CoreLayout;
using tavik::test::DevmodeBuilder;
using ReaderWriter = PrintTicketAttributeBytesReaderWriter;

// The pointer looks straight into the vector's storage, so header fields can be both read and
// changed through it. It goes stale as soon as the vector is resized or moved, which is why
// callers ask for it anew each time instead of keeping it.
DEVMODEW* AsDevmode(std::vector<std::uint8_t>& bytes)
{
    return reinterpret_cast<DEVMODEW*>(bytes.data());
}

// Copies the buffer out, because gtest can compare and print vectors.
std::vector<std::uint8_t> Bytes(const ByteBuffer& buffer)
{
    return std::vector<std::uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

// A ticket declaring the private name space, with a snapshot of the text
// when one is given.
std::string TicketText(const std::string* snapshot = nullptr)
{
    // One ordinary feature gives the root a child besides the snapshot, so a test can see where a
    // snapshot is placed relative to other content.
    std::string body = "<psf:Feature name=\"psk:PageOrientation\"><psf:Option name=\"psk:Portrait\"/></psf:Feature>";
    if (snapshot != nullptr) {
        body += "<psf:ParameterInit name=\"tk:PageDevmodeSnapshot\"><psf:Value xsi:type=\"xsd:string\">" + *snapshot +
                "</psf:Value></psf:ParameterInit>";
    }
    // The tk prefix has to be declared here because the snapshot's name attribute,
    // tk:PageDevmodeSnapshot, uses it.
    return Document(UsualDeclarations() + " xmlns:tk=\"" + kPrivate + "\"", body);
}

// The snapshot's Base64 text as the document holds it.
std::string SnapshotText(IXMLDOMDocument2* document)
{
    // Matching on local-name() spares the query a binding for the psf prefix. The name attribute
    // is compared as plain text, so the prefix written there must really be tk.
    const auto values = SelectAll(document, "//*[local-name() = 'ParameterInit'][@name = 'tk:PageDevmodeSnapshot']"
                                            "/*[local-name() = 'Value']");
    EXPECT_EQ(values.size(), 1u) << Saved(document);
    // The EXPECT above does not stop the test, so an empty result must not reach front(). It gives
    // empty text, which then fails the caller's comparison.
    return values.empty() ? std::string() : Text(values.front());
}

AttributeBytesIndexedList IntegerList(std::int32_t feature, std::int32_t value)
{
    AttributeBytesIndexedList list;
    list.SetAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                                          std::make_unique<AttributeBytesIntegerValue>(value, true)));
    return list;
}

// An entry-1 state holding one integer in the document properties.
std::vector<std::uint8_t> PersistedState(std::int32_t feature, std::int32_t value)
{
    // The bytes are made by the product's own writer: the list becomes a raw list, that is filed
    // under the document-properties name space id, and PersistentAttributes serialises the whole.
    // Tests therefore take the length of the state from this function instead of spelling out a
    // number.
    AttributeBytesRawList raw;
    raw.ImportFromIndexedList(IntegerList(feature, value));
    AttributeBytesNameSpaces spaces;
    spaces.SetNameSpaceAttributes(PersistentAttributes::GetDataModelDocPropNameSpaceId(), raw);
    return Bytes(PersistentAttributes(spaces).GetPersistentAttributesState());
}

// Ten distinct bytes, listed by the snapshot check as 5:10. The entry stands before entry 1, so a
// commit that changes the length of entry 1 must leave it in place.
const std::vector<std::uint8_t> kBefore = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Five bytes, of which the check prints the first four as 78563412. A commit turns those four into
// 00000000 while the entry keeps its length of 5.
const std::vector<std::uint8_t> kHash = {0x78, 0x56, 0x34, 0x12, 0xAA};

// A DEVMODE of the layout with entries 5, 1 (feature 900 = 5), 23 and 7.
std::vector<std::uint8_t> SettingsDevmode(CoreLayout layout, const std::vector<std::uint8_t>& after = {0x41, 0, 0x42, 0})
{
    // The order matters: entry 5 lies before the settings and stays put, while 23 and 7 lie behind
    // them and have to move when entry 1 grows or shrinks. The default data of entry 7 prints as
    // 41004200, which shows whether it survived the move.
    return DevmodeBuilder(layout)
        .Entry(5, kBefore)
        .Entry(1, PersistedState(900, 5))
        .Entry(23, kHash)
        .Entry(7, after)
        .Build();
}

// The python3 check of a snapshot's text: the bytes are dmSize +
// dmDriverExtra long, the layout's word points at a TVN1 block whose CRC
// covers bytes 60 to 5955; then the entries (key:length, in order), entry
// 23's first four data bytes, entry 7's data and whether the block is 0
// after its last entry.
const char* const kSnapshotCheck = R"(
import base64, struct, sys, zlib
text = open(sys.argv[1], 'rb').read().decode()
data = base64.b64decode(text, validate=True)
size, extra = struct.unpack_from('<HH', data, 68)
assert len(data) == size + extra, (len(data), size, extra)
word = LAYOUT_WORD
offset = struct.unpack_from('<H', data, size + word)[0]
block = data[size + offset:size + offset + 5956]
assert len(block) == 5956
length, signature, version, payload = struct.unpack_from('<IIII', block, 0)
assert (length, signature, version, payload) == (5956, 0x54564E31, 1, 5900), (length, signature, version, payload)
crc = struct.unpack_from('<I', block, 56)[0]
assert crc == zlib.crc32(block[60:5956]), 'crc'
count = struct.unpack_from('<H', block, 60)[0]
at, entries, hash23, data7 = 62, [], None, None
for _ in range(count):
    key, n = struct.unpack_from('<HH', block, at)
    entries.append('%d:%d' % (key, n))
    if key == 23: hash23 = block[at + 4:at + 8].hex()
    if key == 7: data7 = block[at + 4:at + 4 + n].hex()
    at += 4 + n
print(len(data), offset, ' '.join(entries), hash23, data7, 'tail-zero' if not any(block[at:]) else 'tail-dirty')
)";

// Has an independent program judge the bytes, so that a mistake shared by the product's reader and
// writer cannot hide. The result is one line: total length, block offset, the entries as
// key:length, the two data samples and the state of the tail. A failed assert in the script ends
// it before that line is printed.
std::string CheckSnapshot(const std::string& text, CoreLayout layout)
{
    // The two layouts keep the block's offset in different 16-bit words of the private part. The
    // script has no default for LAYOUT_WORD, so the assignment must come before its text.
    const std::string word = layout == CoreLayout::PostScript ? "114" : "8";
    return tavik::test::Python3Output("LAYOUT_WORD = " + word + "\n" + kSnapshotCheck, text);
}

class PrintTicketDevmodeTest : public tavik::test::StateRootTest {
protected:
    // Decoded blocks of one test never serve another.
    PrintTicketDevmodeTest() { GlobalCaches::Clear(); }
    // Clearing again on the way out keeps blocks decoded here from reaching whatever test runs
    // next in the same process.
    ~PrintTicketDevmodeTest() override { GlobalCaches::Clear(); }
};

// ---- Where the block is ----

struct LocatorCase {
    const char* name;
    CoreLayout layout;
    // Applied to a builder already set up for the layout, before Build(), so a case states just
    // its difference from a good DEVMODE.
    std::function<void(DevmodeBuilder&)> change;
    // The bytes handed over end at dmSize + dmDriverExtra (so a read past
    // them is caught by the address sanitizer).
    bool cutToClaimedSize;
    // From the private part's start; -1 for no block.
    long expected;
};

// Each case builds a DEVMODE, changes one aspect and compares where the block was found. The cases
// cover both offset words, the block's size and signature, and the bounds set by dmDriverExtra.
TEST_F(PrintTicketDevmodeTest, LocatorAcceptsOnlyAWholeSignedBlockThroughEitherWord)
{
    const long ps = static_cast<long>(PsCoreDevmode::kSize);
    const long unidrv = static_cast<long>(UnidrvCoreDevmode::kSize);
    // A second block placed directly behind the first, which is 5956 bytes long.
    const long second = ps + 5956;
    // Builds two whole blocks, with the word at 114 naming the first and the word at 8 the second,
    // then spoils one byte of the first. The locator must go on to the second word instead of
    // giving up after the first.
    auto corruptFirst = [](std::size_t fieldOffset, std::uint8_t value) {
        return [=](DevmodeBuilder& b) {
            b.BlockAt(PsCoreDevmode::kSize).BlockAt(PsCoreDevmode::kSize + 5956).OffsetAt8(PsCoreDevmode::kSize + 5956);
            // The byte index adds the public DEVMODEW, the core's private part and the field's
            // offset in the block. The size 5956 is 0x1744, so 0x43 in its low byte makes 5955;
            // 0x32 in the low byte of the signature 0x54564E31 makes 0x54564E32.
            b.Bytes([=](std::vector<std::uint8_t>& bytes) {
                bytes[sizeof(DEVMODEW) + PsCoreDevmode::kSize + fieldOffset] = value;
            });
        };
    };
    // Bounds are tested on both sides. A block ending exactly at dmDriverExtra is accepted, and
    // one byte less is refused. With the offset 300 and dmDriverExtra 312, offset + 12 equals the
    // limit and is refused too. At dmDriverExtra 100 the word at 114 lies outside the private part
    // and must not be read.
    const LocatorCase cases[] = {
        {"PostScript core's word at 114", CoreLayout::PostScript, [](DevmodeBuilder&) {}, true, ps},
        {"other core's word at 8", CoreLayout::Unidrv, [](DevmodeBuilder&) {}, true, unidrv},
        {"dmDriverExtra 10: no block", CoreLayout::Unidrv, [](DevmodeBuilder& b) { b.DmDriverExtra(10); }, true, -1},
        {"dmDriverExtra 100: only word 8 read", CoreLayout::Unidrv, [](DevmodeBuilder& b) { b.DmDriverExtra(100); },
         true, -1},
        {"word 114 of 0 and word 8 of 0", CoreLayout::PostScript, [](DevmodeBuilder& b) { b.OffsetAt114(0); }, true,
         -1},
        {"size 5955", CoreLayout::PostScript, [](DevmodeBuilder& b) { b.BlockSizeField(5955); }, true, -1},
        {"size 5957", CoreLayout::PostScript, [](DevmodeBuilder& b) { b.BlockSizeField(5957); }, true, -1},
        {"signature TVN2", CoreLayout::PostScript, [](DevmodeBuilder& b) { b.Signature(0x54564E32); }, true, -1},
        {"last byte beyond dmDriverExtra", CoreLayout::PostScript,
         [](DevmodeBuilder& b) { b.DmDriverExtra(static_cast<std::uint16_t>(PsCoreDevmode::kSize + 5955)); }, false,
         -1},
        {"block ends at dmDriverExtra", CoreLayout::PostScript,
         [](DevmodeBuilder& b) { b.DmDriverExtra(static_cast<std::uint16_t>(PsCoreDevmode::kSize + 5956)); }, true,
         ps},
        {"offset + 12 reaches dmDriverExtra", CoreLayout::Unidrv,
         [](DevmodeBuilder& b) { b.OffsetAt8(300).DmDriverExtra(312); }, true, -1},
        {"bad size at 114, good block at 8", CoreLayout::PostScript, corruptFirst(0, 0x43), true, second},
        {"bad signature at 114, good block at 8", CoreLayout::PostScript, corruptFirst(4, 0x32), true, second},
        {"word 114 beyond the private part, word 8 good", CoreLayout::Unidrv,
         [](DevmodeBuilder& b) { b.OffsetAt114(0xFFF0); }, true, unidrv},
    };
    for (const auto& c : cases) {
        DevmodeBuilder builder(c.layout);
        c.change(builder);
        std::vector<std::uint8_t> bytes = builder.Build();
        // The case that keeps its full bytes has the whole block in memory, so its refusal must
        // come from dmDriverExtra and not from a lack of data.
        if (c.cutToClaimedSize) {
            // Both fields are read before the resize takes effect, and the pointer is fetched
            // again afterwards since the storage may move.
            bytes.resize(AsDevmode(bytes)->dmSize + AsDevmode(bytes)->dmDriverExtra);
            bytes.shrink_to_fit();
        }
        tagOEMDEV* block = ReaderWriter::GetOemDevmodeFromDevmode(AsDevmode(bytes));
        // Subtracting dmSize turns the position in the buffer into one counted from the private
        // part, the same base the offset words use.
        const long found =
            block == nullptr ? -1
                             : static_cast<long>(reinterpret_cast<std::uint8_t*>(block) - bytes.data() -
                                                 AsDevmode(bytes)->dmSize);
        EXPECT_EQ(found, c.expected) << c.name;
    }
    // A null DEVMODE is an error of the caller and throws, whereas a DEVMODE without a block gives
    // a null result.
    EXPECT_THROW(ReaderWriter::GetOemDevmodeFromDevmode(nullptr), ExceptionInvalidArgumentNullPointer);
}

// ---- The snapshot ----

TEST_F(PrintTicketDevmodeTest, SnapshotRoundTripsBothLayoutsByteForByte)
{
    // The two layouts differ in which word names the block and in how far into the private part it
    // lies, so the round trip runs for both.
    for (const CoreLayout layout : {CoreLayout::PostScript, CoreLayout::Unidrv}) {
        SCOPED_TRACE(layout == CoreLayout::PostScript ? "PostScript" : "Unidrv");
        std::vector<std::uint8_t> devmode = SettingsDevmode(layout);
        const std::size_t claimed = AsDevmode(devmode)->dmSize + AsDevmode(devmode)->dmDriverExtra;
        // The buffer must be exactly as long as its header claims. Otherwise the comparison with
        // the bytes read back would also be measuring surplus bytes.
        ASSERT_EQ(devmode.size(), claimed);
        auto dom = Load(TicketText());
        PrintTicketXmlDocument ticket(dom);
        ASSERT_EQ(ticket.AddOrReplacePageDevmodeSnapshotInPrintTicket(AsDevmode(devmode)), S_OK);
        // Replacing keeps one snapshot, the root's last child.
        ASSERT_EQ(ticket.AddOrReplacePageDevmodeSnapshotInPrintTicket(AsDevmode(devmode)), S_OK);
        EXPECT_EQ(Faults(dom), "");
        CComPtr<IXMLDOMElement> root;
        dom->get_documentElement(&root);
        EXPECT_EQ(Attribute(LastChild(root), "name"), "tk:PageDevmodeSnapshot");

        // The expected offset is the size of the core's own private part, since the block follows
        // directly behind it.
        const std::string offset = std::to_string(layout == CoreLayout::PostScript ? PsCoreDevmode::kSize
                                                                                    : UnidrvCoreDevmode::kSize);
        // Storing a snapshot is a plain copy: entry 23 still reads 78563412 here, while a settings
        // commit would have zeroed it.
        EXPECT_EQ(CheckSnapshot(SnapshotText(dom), layout),
                  std::to_string(claimed) + " " + offset + " 5:10 1:" + std::to_string(PersistedState(900, 5).size()) +
                      " 23:5 7:4 78563412 41004200 tail-zero\n");

        ByteBuffer back;
        EXPECT_EQ(ticket.GetDevmodeFromPrintTicket(back), S_OK);
        EXPECT_EQ(Bytes(back), devmode);
    }
}

TEST_F(PrintTicketDevmodeTest, SnapshotsThatDoNotHoldTheirDevmodeGiveEFailAndAnEmptyBuffer)
{
    const std::vector<std::uint8_t> good = SettingsDevmode(CoreLayout::PostScript);
    // Index of the block in the byte vector, used by the cases below that change single header
    // fields.
    const std::size_t block = sizeof(DEVMODEW) + PsCoreDevmode::kSize;
    // Works on a fresh copy of the good bytes, so the changes of one case do not leak into the
    // next.
    auto changed = [&](std::function<void(std::vector<std::uint8_t>&)> change) {
        std::vector<std::uint8_t> bytes = good;
        change(bytes);
        return Base64(bytes);
    };
    struct SnapshotCase {
        const char* name;
        std::string text;
        HRESULT expected;
    };
    // Version, payload and signature sit at bytes 8, 12 and 4 of the block, ahead of the CRC's
    // range that starts at byte 60, so the stored CRC still matches in those cases. The payload
    // 5900 is 0x170C, hence 0x0B in the low byte gives 5899. A lone last Base64 character holds
    // six bits, too few for a byte. Empty text counts as no snapshot and gives S_FALSE, not a
    // failure.
    const SnapshotCase cases[] = {
        {"whole", Base64(good), S_OK},
        {"one byte short", changed([](auto& b) { b.pop_back(); }), E_FAIL},
        {"the public part only", changed([](auto& b) { b.resize(sizeof(DEVMODEW)); }), E_FAIL},
        {"shorter than the public part", changed([](auto& b) { b.resize(60); }), E_FAIL},
        {"dmDriverExtra claims more", changed([](auto& b) { AsDevmode(b)->dmDriverExtra += 100; }), E_FAIL},
        {"dmSize claims more", changed([](auto& b) { AsDevmode(b)->dmSize += 8; }), E_FAIL},
        {"version 2", changed([&](auto& b) { b[block + 8] = 2; }), E_FAIL},
        {"payload 5899", changed([&](auto& b) { b[block + 12] = 0x0B; }), E_FAIL},
        {"signature", changed([&](auto& b) { b[block + 4] = 0; }), E_FAIL},
        {"no block", Base64(DevmodeBuilder().NoBlock().Build()), E_FAIL},
        {"not Base64", "!!!!" + Base64(good), E_FAIL},
        {"Base64 cut inside", Base64(good).substr(0, 4001) + "*" + Base64(good).substr(4001), E_FAIL},
        {"a lone last character", Base64(good) + "A", E_FAIL},
        {"empty text", "", S_FALSE},
    };
    for (const auto& c : cases) {
        auto dom = Load(TicketText(&c.text));
        PrintTicketXmlDocument ticket(dom);
        // The buffer starts with five old bytes, so a call that fails without clearing its output
        // is noticed.
        ByteBuffer devmode(reinterpret_cast<const std::uint8_t*>("stale"), 5);
        EXPECT_EQ(ticket.GetDevmodeFromPrintTicket(devmode), c.expected) << c.name;
        EXPECT_EQ(devmode.GetSize(), c.expected == S_OK ? good.size() : 0u) << c.name;
    }
    // A ticket without any snapshot gives the same S_FALSE and empty buffer as one whose snapshot
    // is empty.
    auto dom = Load(TicketText());
    PrintTicketXmlDocument ticket(dom);
    ByteBuffer devmode(reinterpret_cast<const std::uint8_t*>("stale"), 5);
    EXPECT_EQ(ticket.GetDevmodeFromPrintTicket(devmode), S_FALSE);
    EXPECT_EQ(devmode.GetSize(), 0u);
}

// ---- The settings of entry 1 ----

std::int32_t ValueOf(ReaderWriter& reader, std::int32_t feature)
{
    // Absence is reported as -1, so the tests store no setting of that value. The flag decides,
    // not the returned number alone.
    bool found = false;
    const std::int32_t value = reader.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(feature), &found, -1);
    return found ? value : -1;
}

void SetInteger(ReaderWriter& reader, std::int32_t feature, std::int32_t value)
{
    // Changes the list held by the reader and nothing else. The block and the ticket follow when
    // CommitChangesToPrintTicket is called.
    reader.GetAttributeBytesIndexedListRef().SetAttributeBytes(
        AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                       std::make_unique<AttributeBytesIntegerValue>(value, true)));
}

void SetString(ReaderWriter& reader, std::int32_t feature, const std::u16string& text)
{
    reader.GetAttributeBytesIndexedListRef().SetAttributeBytes(
        AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                       std::make_unique<AttributeBytesStringValue>(CXString(text), true)));
}

// Runs one writer through a growing and then a shrinking commit. After each, python3 checks the
// raw block and a new reader checks the settings, so both the layout and the meaning are covered.
TEST_F(PrintTicketDevmodeTest, CommitMovesTheLaterEntriesZeroesTheTailAndEntry23AndRenewsTheCrc)
{
    for (const CoreLayout layout : {CoreLayout::PostScript, CoreLayout::Unidrv}) {
        SCOPED_TRACE(layout == CoreLayout::PostScript ? "PostScript" : "Unidrv");
        const std::string snapshot = Base64(SettingsDevmode(layout));
        auto dom = Load(TicketText(&snapshot));
        PrintTicketXmlDocument ticket(dom);
        ReaderWriter writer(&ticket, true);
        // This read also decodes entry 1, and a commit needs decoded settings to write back.
        ASSERT_EQ(ValueOf(writer, 900), 5);

        // Grown.
        SetInteger(writer, 901, 77);
        // At two bytes a character the text alone takes 600 bytes, so entries 23 and 7 have to
        // move by more than that.
        SetString(writer, 902, std::u16string(300, u'x'));
        ASSERT_EQ(writer.CommitChangesToPrintTicket(), S_OK);
        EXPECT_EQ(Faults(dom), "");
        const std::string grown = CheckSnapshot(SnapshotText(dom), layout);
        EXPECT_NE(grown.find(" 5:10 1:"), std::string::npos) << grown;
        // Entry 7 arrives intact at its new place, entry 23 keeps its length with its first four
        // bytes zeroed, and the CRC has already been checked by the script before it prints.
        EXPECT_NE(grown.find(" 23:5 7:4 00000000 41004200 tail-zero"), std::string::npos) << grown;

        // Bypasses the cache, so the values must come from the snapshot in the ticket and not from
        // what the writer left in memory.
        ReaderWriter reader(&ticket, true);
        EXPECT_EQ(ValueOf(reader, 900), 5);
        EXPECT_EQ(ValueOf(reader, 901), 77);
        EXPECT_EQ(reader.GetStringValueFromAttributeBytes(AttributeBytesFeatureId(902)),
                  CXString(std::u16string(300, u'x')));

        // Shrunk below where it started: the bytes it gave up read 0.
        writer.GetAttributeBytesIndexedListRef().DeleteAllAttributeBytes();
        SetInteger(writer, 903, 1);
        ASSERT_EQ(writer.CommitChangesToPrintTicket(), S_OK);
        const std::string shrunk = CheckSnapshot(SnapshotText(dom), layout);
        EXPECT_NE(shrunk.find(" 23:5 7:4 00000000 41004200 tail-zero"), std::string::npos) << shrunk;
        ReaderWriter again(&ticket, true);
        // Feature 900 was in the original state; its absence shows that the commit replaces entry
        // 1 as a whole and does not merge into it.
        EXPECT_EQ(ValueOf(again, 900), -1);
        EXPECT_EQ(ValueOf(again, 903), 1);
        // The entry lengths: grown above the first state, shrunk below the grown one.
        const auto entryOneLength = [](const std::string& line) {
            // With a line such as "... 5:10 1:40 23:5 ..." the search stops at the blank before
            // 1:, three characters on begins 40, and the next blank ends it. The leading blank
            // keeps a key that merely ends in 1 from matching.
            const std::size_t at = line.find(" 1:") + 3;
            return std::stoul(line.substr(at, line.find(' ', at) - at));
        };
        EXPECT_GT(entryOneLength(grown), PersistedState(900, 5).size());
        // The 600 bytes are the 300 characters of the deleted string, so the shrunk entry must
        // have lost at least the text.
        EXPECT_LT(entryOneLength(shrunk) + 600, entryOneLength(grown));
    }
}

TEST_F(PrintTicketDevmodeTest, ACommitThatDoesNotFitLeavesBlockAndTicketAsTheyWere)
{
    struct FitCase {
        const char* name;
        std::vector<std::uint8_t> after;  // entry 7's data
        std::size_t stringLength;         // of the setting added
    };
    // Entries start at byte 62, which leaves 5894 bytes. In the second case four headers of 4
    // bytes, the 10 and 5 bytes of entries 5 and 23 and the 5600 of entry 7 take 5631, leaving 263
    // for entry 1, while 200 more characters need 400. In the first case 2800 characters make 5600
    // bytes, already above the limit of 5400.
    const FitCase cases[] = {
        // The settings alone pass 5400 bytes.
        {"settings over 5400 bytes", {1, 2}, 2800},
        // The settings fit, but entry 7 would be pushed past byte 5956.
        {"later entries pushed out", std::vector<std::uint8_t>(5600, 0x5A), 200},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> devmode = SettingsDevmode(CoreLayout::PostScript, c.after);
        const std::string snapshot = Base64(devmode);
        auto dom = Load(TicketText(&snapshot));
        PrintTicketXmlDocument ticket(dom);
        ReaderWriter writer(&ticket, true);
        ASSERT_EQ(ValueOf(writer, 900), 5) << c.name;
        SetString(writer, 902, std::u16string(c.stringLength, u'y'));
        EXPECT_EQ(writer.CommitChangesToPrintTicket(), ReaderWriter::kSettingsDoNotFit) << c.name;
        // The full comparison also covers entry 23, which a successful commit zeroes. The size
        // must therefore be checked before the first byte of the block is changed.
        EXPECT_EQ(Bytes(writer.GetDevmodeBytes()), devmode) << c.name;
        EXPECT_EQ(SnapshotText(dom), snapshot) << c.name;
        // The refused settings are still the reader's to shrink and commit.
        SetString(writer, 902, u"short");
        EXPECT_EQ(writer.CommitChangesToPrintTicket(), S_OK) << c.name;
        ReaderWriter reader(&ticket, true);
        EXPECT_EQ(reader.GetStringValueFromAttributeBytes(AttributeBytesFeatureId(902)), CXString(u"short")) << c.name;
    }
}

// A cached list is enough for reading but not for writing. The return value of a commit tells the
// two apart: S_FALSE when the reader holds no decoded settings, S_OK when it does.
TEST_F(PrintTicketDevmodeTest, TheProcessWideCacheServesASecondReaderWithoutDecoding)
{
    const std::string snapshot = Base64(SettingsDevmode(CoreLayout::Unidrv));
    auto dom = Load(TicketText(&snapshot));
    PrintTicketXmlDocument ticket(dom);
    // Passing false lets this reader use the cache, and its first read fills the entry that the
    // second one finds.
    ReaderWriter first(&ticket, false);
    ASSERT_EQ(ValueOf(first, 900), 5);

    // The second is served by the cache: the list, but no decoded settings,
    // so there is nothing it could commit.
    ReaderWriter second(&ticket, false);
    EXPECT_EQ(ValueOf(second, 900), 5);
    EXPECT_EQ(second.CommitChangesToPrintTicket(), S_FALSE);
    // The first decoded entry 1 and so may commit.
    EXPECT_EQ(first.CommitChangesToPrintTicket(), S_OK);
    // A reader that bypasses the cache decodes.
    ReaderWriter bypassing(&ticket, true);
    EXPECT_EQ(ValueOf(bypassing, 900), 5);
    EXPECT_EQ(bypassing.CommitChangesToPrintTicket(), S_OK);
}

TEST_F(PrintTicketDevmodeTest, BlocksThatDoNotReadGiveAnEmptyListAndTheNextRequestTriesAgain)
{
    // Entry 1 may hold at most 5400 bytes, but that limit is not applied to other keys. As entry 9
    // this filler puts the header of entry 1 at byte 62 + 4 + 5400 = 5466, still inside the block.
    const std::vector<std::uint8_t> exactly5400(5400, 0);
    struct ListCase {
        const char* name;
        std::vector<std::uint8_t> devmode;
        std::int32_t expected;
    };
    // A count of 0xFFFF does no harm where entry 1 is second, because it is reached before the
    // walk would leave the block. A wrong stored CRC, however, rejects the block even though its
    // entries are sound.
    const ListCase cases[] = {
        {"good", SettingsDevmode(CoreLayout::PostScript), 5},
        {"stored CRC differs", DevmodeBuilder().Entry(1, PersistedState(900, 5)).Crc(0x1234).Build(), -1},
        {"count past the block",
         DevmodeBuilder().Entry(5, kBefore).Entry(1, PersistedState(900, 5)).Count(0xFFFF).Build(), 5},
        {"an earlier entry's length runs past the block",
         DevmodeBuilder().Entry(5, std::vector<std::uint8_t>(4, 0)).Bytes([](std::vector<std::uint8_t>& b) {
             // Byte 62 starts the first entry, so its length is at 64 and 65; F0 FF makes it
             // 65520.
             const std::size_t at = sizeof(DEVMODEW) + PsCoreDevmode::kSize;
             b[at + 62 + 2] = 0xF0;
             b[at + 62 + 3] = 0xFF;
             // The CRC is computed again after the change, so that the block is not turned away
             // for its checksum.
             const std::uint32_t crc = DevmodeBuilder::BodyCrc(b.data() + at);
             std::memcpy(b.data() + at + 56, &crc, 4);
         }).Build(), -1},
        {"entry 1 of 5401 bytes", DevmodeBuilder().Entry(1, std::vector<std::uint8_t>(5401, 0)).Build(), -1},
        {"entry 1 after one of 5400 bytes", DevmodeBuilder().Entry(9, exactly5400).Entry(1, PersistedState(900, 5)).Build(),
         5},
        {"no entries", DevmodeBuilder().Fresh().Build(), -1},
    };
    for (const auto& c : cases) {
        ReaderWriter reader;
        reader.SetDevmode(ByteBuffer(c.devmode.data(), c.devmode.size()));
        EXPECT_EQ(ValueOf(reader, 900), c.expected) << c.name;
        // The second request must give the same answer: a failed decode may not leave behind a
        // half-filled list or a wrong value.
        EXPECT_EQ(ValueOf(reader, 900), c.expected) << c.name << " (again)";
    }
    // Bytes fewer than the DEVMODE describes hold no block.
    std::vector<std::uint8_t> cut = SettingsDevmode(CoreLayout::PostScript);
    // One byte less than dmSize + dmDriverExtra is enough for the reader to offer no DEVMODE at
    // all, and so nothing to read or commit.
    cut.pop_back();
    ReaderWriter reader;
    reader.SetDevmode(ByteBuffer(cut.data(), cut.size()));
    EXPECT_EQ(reader.GetPublicDevmodePtr(), nullptr);
    EXPECT_EQ(ValueOf(reader, 900), -1);
    EXPECT_EQ(reader.CommitChangesToPrintTicket(), S_FALSE);
}

TEST_F(PrintTicketDevmodeTest, AssignmentTakesOverTheDecodedListAndSettings)
{
    const std::vector<std::uint8_t> devmode = SettingsDevmode(CoreLayout::PostScript);
    // There is no ticket here, and a commit still succeeds on the reader's own DEVMODE bytes.
    ReaderWriter source(nullptr, true);
    source.SetDevmode(ByteBuffer(devmode.data(), devmode.size()));
    ASSERT_EQ(ValueOf(source, 900), 5);
    ReaderWriter target;
    // The assignment changes its source as well: the decoded settings go over to the target, so
    // just one of the two can commit until the source has been read again.
    target = source;
    EXPECT_EQ(ValueOf(target, 900), 5);
    EXPECT_EQ(target.CommitChangesToPrintTicket(), S_OK);
    // The source kept its bytes but not its settings; it decodes again.
    EXPECT_EQ(source.CommitChangesToPrintTicket(), S_FALSE);
    EXPECT_EQ(ValueOf(source, 900), 5);
    EXPECT_EQ(source.CommitChangesToPrintTicket(), S_OK);
}

}  // namespace printticketdevmode_test
