// The tray handler: the user tray mappings in the printer data, as python3
// reads and writes them, the stored blob as outside input, the look-ups over
// the user records and the device's bins, and a second process's save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/trayhandler.h"
#include "complugins/tests/servicestesting.h"
#include "tavik/childprocess.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/cabcompressedbuffer.h"
#include "toolbelt/crc32.h"
#include "toolbelt/productstringloader.h"

namespace trayhandler_test {

using namespace servicestesting;
using namespace DataModelIds;

constexpr std::int32_t kTop = 7147;
constexpr std::int32_t kMiddle = 7149;
constexpr std::int32_t kBypass = 7151;
constexpr std::int32_t kTray1 = 7153;
constexpr std::int32_t kAutomatic = 7165;
// Longer than the 24 units of a name field, of which the last is the terminator. A stored copy
// therefore ends after 23 characters, as "Tray of thirty characte".
const char* const kThirtyCharacters = "Tray of thirty characters 1234";

// Gives the text a stored entry holds in place of the tray number. The tests ask the model for it,
// so they need not spell out any keyword.
std::string Keyword(std::int32_t tray)
{
    return ValueId(static_cast<tagValueEnum>(tray)).GetAsCpssString().ToUtf8();
}

std::string Name(const _tag_InputBinRec& record)
{
    return GetDevCapsName(record.name, sizeof record.name).ToUtf8();
}

// Gives each test a printer to store mappings in, plus helpers that write the stored pair by hand.
// With them a test can produce pairs that SetTrayMappings would not write.
class TrayMappings : public tavik::test::StateRootTest {
protected:
    // The stored pair as another writer leaves it: the blob compressed, and
    // the CRC value.
    void StorePair(const ByteBuffer& blob, std::uint32_t crc) const
    {
        ByteBuffer compressed;
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(CabCompressedBuffer::CompressBuffer(blob, compressed, -1));
        printer.printer.SetPrinterDataBytes(CXString(TrayHandler::kTrayMappingsValue), compressed);
        printer.printer.SetPrinterDataDword(CXString(TrayHandler::kTrayMappingCrcValue), crc);
    }
    // Takes the blob by value, because the CRC is computed with its own four bytes set to zero and
    // the caller's blob must keep what it has there.
    static std::uint32_t CrcOf(ByteBuffer blob)
    {
        std::memset(blob.GetData(), 0, 4);
        return Crc32::GetCrc(blob.GetData(), blob.GetSize(), TrayHandler::kTrayMappingsCrcSeed);
    }
    // Overwrites four bytes at a byte offset and does not check the size, so the blob must reach
    // at least to that offset plus four. The tests use 4 for the count, 8 for the start of the
    // mapping name and 520 for the version.
    static void Put(ByteBuffer& blob, std::size_t at, std::uint32_t word)
    {
        std::memcpy(blob.GetData() + at, &word, 4);
    }

    // Stands for the printer data that outlives any one set of services. Tests that want to see
    // what was really stored read through it, or open new services on its handle.
    ServicesPrinter printer;
};

TEST_F(TrayMappings, ASavedBlobDecodesInPythonWithItsCrc)
{
    PrinterServices held(printer.handle);
    // The second name is the one that is too long, so the decoded output also shows where a name
    // is cut.
    ASSERT_TRUE(held.services.SetTrayMappings(
        CXString("Emulation of the Model 40"),
        {Bin(7, kTop, "Upper drawer"), Bin(260, kBypass, kThirtyCharacters)}));

    ByteBuffer stored;
    ASSERT_TRUE(printer.printer.GetPrinterDataBytes(CXString("TrayMappings"), stored));
    // A missing CRC value becomes 0 here, which then fails the comparison with the CRC the program
    // prints.
    const std::uint32_t storedCrc = printer.printer.GetPrinterDataDword(CXString("TrayMappingCRC")).value_or(0);
    // The program checks the layout independently of the C++ code. Four bytes of size come before
    // the zlib stream; the blob is a header of 4 + 4 + 512 + 4 = 524 bytes and then 2 + 128 + 48 =
    // 178 bytes for each entry. Two entries make 880. The CRC is recomputed with zeros in its own
    // place, and text fields must hold nothing but zeros after the terminator.
    const std::string program =
        "import struct, sys, zlib\n"
        "data = open(sys.argv[1], 'rb').read()\n"
        "size, = struct.unpack_from('<I', data, 0)\n"
        "blob = zlib.decompress(data[4:])\n"
        "assert len(blob) == size, (len(blob), size)\n"
        "crc, count = struct.unpack_from('<II', blob, 0)\n"
        "assert len(blob) == 524 + 178 * count, len(blob)\n"
        "assert zlib.crc32(bytes(4) + blob[4:], 0x534B47AE) == crc, 'crc'\n"
        "version, = struct.unpack_from('<I', blob, 520)\n"
        "def text(field):\n"
        "    units = struct.unpack('<%dH' % (len(field) // 2), field)\n"
        "    end = units.index(0)\n"
        "    assert not any(units[end:]), 'bytes after the terminator'\n"
        "    return field[:2 * end].decode('utf-16-le')\n"
        "print(crc, count, version, text(blob[8:520]), sep='|')\n"
        "for i in range(count):\n"
        "    entry = blob[524 + 178 * i:][:178]\n"
        "    bin, = struct.unpack_from('<H', entry, 0)\n"
        "    print(bin, text(entry[2:130]), text(entry[130:178]), sep='|')\n";
    const std::string output = tavik::test::Python3Output(
        program, std::string(reinterpret_cast<const char*>(stored.GetData()), stored.GetSize()));
    // One line for the header and one for each entry. Version 1 follows the count of 2, and the
    // long name appears with its first 23 characters.
    const std::string expected = std::to_string(storedCrc) + "|2|1|Emulation of the Model 40\n" + "7|" + Keyword(kTop) +
                                 "|Upper drawer\n" + "260|" + Keyword(kBypass) + "|" +
                                 std::string(kThirtyCharacters).substr(0, 23) + "\n";
    EXPECT_EQ(output, expected);
}

TEST_F(TrayMappings, APythonMadeBlobIsReadBack)
{
    // Entries: a known tray, a keyword this model does not know, and a name
    // that fills its field to the last character.
    const std::string program =
        "import struct, sys, zlib\n"
        "top, unknown = sys.argv[2], 'no-such-tray'\n"
        "def field(text, chars):\n"
        "    raw = text.encode('utf-16-le')[:2 * chars]\n"
        "    return raw + bytes(2 * chars - len(raw))\n"
        "entries = [(3, top, 'Made by python'), (9, unknown, 'Unknown'), (12, top, 'N' * 24)]\n"
        "blob = bytearray(struct.pack('<II', 0, len(entries)) + field('From python', 256) + struct.pack('<I', 1))\n"
        "for bin, keyword, name in entries:\n"
        "    blob += struct.pack('<H', bin) + field(keyword, 64) + field(name, 24)\n"
        "crc = zlib.crc32(bytes(blob), 0x534B47AE)\n"
        "struct.pack_into('<I', blob, 0, crc)\n"
        "print(crc, (struct.pack('<I', len(blob)) + zlib.compress(bytes(blob))).hex())\n";
    // The tray's keyword reaches the program as its second argument.
    const std::string withArgument = "import sys\nsys.argv.append('" + Keyword(kTop) + "')\n" + program;
    // The program prints the CRC and the compressed bytes as hex, separated by a space, which the
    // two extractions below take apart.
    std::istringstream output(tavik::test::Python3Output(withArgument));
    std::uint32_t crc = 0;
    std::string hex;
    output >> crc >> hex;
    // Empty when the program failed before it printed; going on would store an empty value and
    // blame the reader for it.
    ASSERT_FALSE(hex.empty());
    ByteBuffer compressed;
    // Two digits make one byte, so "78" becomes 120. The condition needs both digits to be there,
    // so a single digit left at the end would be ignored.
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        const std::uint8_t byte = static_cast<std::uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16));
        compressed.Append(&byte, 1);
    }
    printer.printer.SetPrinterDataBytes(CXString("TrayMappings"), compressed);
    printer.printer.SetPrinterDataDword(CXString("TrayMappingCRC"), crc);

    // Opened after both values are in place, so these services have only the Python-made pair to
    // read.
    PrinterServices held(printer.handle);
    std::vector<_tag_InputBinRec> mappings;
    held.services.GetTrayMappings(mappings);
    // The entry with the unknown keyword counts as well: it keeps its bin and name and only its
    // tray falls back to automatic.
    ASSERT_EQ(mappings.size(), 3u);
    EXPECT_EQ(mappings[0].binId, 3);
    EXPECT_EQ(mappings[0].trayValue, kTop);
    EXPECT_EQ(Name(mappings[0]), "Made by python");
    EXPECT_EQ(mappings[1].trayValue, kAutomatic) << "a keyword of no tray";
    // The program filled all 24 units and left no terminator. The reader still returns 23
    // characters, the same length a name stored by the C++ side can have.
    EXPECT_EQ(Name(mappings[2]), std::string(23, 'N'));
    EXPECT_EQ(held.services.GetTrayMappingName(), CXString("From python"));
    EXPECT_EQ(held.services.GetTrayValueForMsBinId(3).GetValueEnum(), kTop);
}

TEST_F(TrayMappings, TheStoredPairIsCheckedBeforeAnyOfItIsUsed)
{
    // Three entries, so 524 + 3 * 178 = 1058 bytes. The changes below start from this blob.
    const ByteBuffer good = TrayHandler::BuildTrayMappingsBlob(
        CXString("Stored"), {Bin(3, kTop, "One"), Bin(4, kMiddle, "Two"), Bin(5, kBypass, "Three")});
    // Acceptance and number of records are separate expectations, because a valid blob may hold no
    // entries at all.
    struct Case {
        const char* what;
        std::function<void(ByteBuffer&)> change;
        bool crcFollows;  // the CRC value names the changed blob
        std::size_t records;
        bool accepted;
    };
    // Each row changes one thing. Version 2 comes with a matching CRC, so only the version check
    // can refuse it. A count of 90 is limited to the three entries present. Cutting 100 bytes
    // leaves 958, and (958 - 524) / 178 gives two whole entries. 300 bytes are less than a header.
    const Case cases[] = {
        {"as written", [](ByteBuffer&) {}, true, 3, true},
        {"version 2", [](ByteBuffer& b) { Put(b, 520, 2); }, true, 0, false},
        {"CRC value of another blob", [](ByteBuffer& b) { Put(b, 8, 0x41); }, false, 0, false},
        {"count past the entries", [](ByteBuffer& b) { Put(b, 4, 90); }, true, 3, true},
        {"count with a part entry", [](ByteBuffer& b) { b.SetSize(b.GetSize() - 100); }, true, 2, true},
        {"header cut", [](ByteBuffer& b) { b.SetSize(300); }, true, 0, false},
        {"no entries", [](ByteBuffer& b) { Put(b, 4, 0); b.SetSize(524); }, true, 0, true},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, so that the changes do not add up.
        ByteBuffer blob = good;
        c.change(blob);
        // Without crcFollows the stored value still belongs to the unchanged blob, which is the
        // mismatch that row is about.
        StorePair(blob, c.crcFollows ? CrcOf(blob) : CrcOf(good));
        // New services for each row, because a handler that already holds records skips the load
        // when the CRC is unchanged.
        PrinterServices held(printer.handle);
        TrayHandler& handler = *held.services.GetTrayHandler(false);
        handler.LoadUserTrayMappings();
        EXPECT_EQ(handler.GetUserMappings().size(), c.records) << c.what;
        // A refused pair leaves the handler's CRC at 0, which is how the test tells a refusal from
        // an accepted blob without entries.
        EXPECT_EQ(handler.GetMappingsCrc() != 0, c.accepted) << c.what;
        EXPECT_EQ(handler.GetMappingName() == CXString("Stored"), c.accepted) << c.what;
        // Mapping counts as enabled when there are records, not when the blob is accepted: the row
        // without entries is accepted and still not enabled.
        EXPECT_EQ(held.services.IsTrayMappingEnabled(), c.records != 0) << c.what;
    }
}

TEST_F(TrayMappings, CompressedBytesThatDoNotOpenAreNoMappings)
{
    const std::uint8_t garbage[] = {0x20, 0x00, 0x00, 0x00, 0x78, 0x9C, 0x01, 0x02, 0x03};
    printer.printer.SetPrinterDataBytes(CXString("TrayMappings"), ByteBuffer(garbage, sizeof garbage));
    printer.printer.SetPrinterDataDword(CXString("TrayMappingCRC"), 5);
    PrinterServices held(printer.handle);
    // The failure to uncompress is not reported as an error. The look-ups behave as on a printer
    // without any mappings, so bin 3 answers automatic.
    EXPECT_FALSE(held.services.IsTrayMappingEnabled());
    EXPECT_EQ(held.services.GetTrayValueForMsBinId(3).GetValueEnum(), kAutomatic);
}

TEST_F(TrayMappings, ANameThatFillsItsRecordIsStoredWithinItsField)
{
    // A record from a caller whose name has no terminator in its field.
    _tag_InputBinRec record = Bin(2, kTray1, "");
    // Overwrites every unit, the last one included, so that no terminator is left within the
    // field.
    for (char16_t& unit : record.name) {
        unit = u'X';
    }
    PrinterServices held(printer.handle);
    ASSERT_TRUE(held.services.SetTrayMappings(CXString("Full"), {record}));
    // A second set of services has to get the name from the printer data, so the check covers what
    // was stored and not what the first one holds in memory.
    PrinterServices reader(printer.handle);
    EXPECT_EQ(reader.services.GetTrayNameForMsBinId(2), CXString(std::string(23, 'X').c_str()));
}

TEST_F(TrayMappings, ASaveWithoutAValidPrinterWritesNothing)
{
    // These are the two values that count as no printer. The save must refuse both and say so by
    // returning false.
    for (HANDLE handle : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
        PrinterServices held(handle);
        EXPECT_FALSE(held.services.SetTrayMappings(CXString("None"), {Bin(3, kTop, "Top")}));
    }
    ByteBuffer stored;
    // Looks at the fixture's real printer, which must not have received the mappings as a side
    // effect.
    EXPECT_FALSE(printer.printer.GetPrinterDataBytes(CXString("TrayMappings"), stored));
}

// ---- Look-ups ----

TEST_F(TrayMappings, Bin15IsAlwaysAutomaticAndAnUnknownBinOnlyByValue)
{
    PrinterServices held(printer.handle);
    ApplicationFeatureServices& services = held.services;
    EXPECT_EQ(services.GetTrayValueForMsBinId(15).GetValueEnum(), kAutomatic);
    EXPECT_TRUE(services.IsMsBinIdMapped(15));
    EXPECT_TRUE(services.IsTrayValueMapped(ValueId(static_cast<tagValueEnum>(kAutomatic))));
    // An unknown bin gets two different answers: this look-up falls back to automatic, while the
    // enum look-up below says unspecified. Code that has to know whether a bin is mapped must use
    // the second or IsMsBinIdMapped.
    EXPECT_EQ(services.GetTrayValueForMsBinId(42).GetValueEnum(), kAutomatic);
    EXPECT_EQ(services.GetTrayValueEnumForMsBinId(42), VALUE_ENUM_UNSPECIFIED);
    EXPECT_FALSE(services.IsMsBinIdMapped(42));
    // Zero is the answer for a tray without a bin.
    EXPECT_EQ(services.GetMsBinIdForTrayValue(ValueId(static_cast<tagValueEnum>(kTop)), false), 0u);
    // A user record of bin 15 does not change what bin 15 is.
    ASSERT_TRUE(services.SetTrayMappings(CXString("Fifteen"), {Bin(15, kTop, "Top")}));
    EXPECT_EQ(services.GetTrayValueForMsBinId(15).GetValueEnum(), kAutomatic);
    // The enum look-up reports the record as it stands, whereas the value look-up above applies
    // the rule for bin 15 first.
    EXPECT_EQ(services.GetTrayValueEnumForMsBinId(15), kTop);
}

TEST_F(TrayMappings, AUserRecordWinsOverTheDevicesBinUnlessIgnored)
{
    // Stored before the services open the printer, so that the device's bins are there when the
    // tray names are first loaded.
    printer.StoreBins({Bin(1, kTop, "Device top"), Bin(2, kMiddle, "Device middle")});
    PrinterServices held(printer.handle);
    ApplicationFeatureServices& services = held.services;
    ASSERT_TRUE(services.SetTrayMappings(CXString("Users"), {Bin(1, kBypass, "User bypass")}));

    const ValueId top(static_cast<tagValueEnum>(kTop));
    const ValueId middle(static_cast<tagValueEnum>(kMiddle));
    const ValueId bypass(static_cast<tagValueEnum>(kBypass));
    struct Case {
        const char* what;
        std::uint32_t answer;
        std::uint32_t expected;
    };
    // The answers are computed while the array is built. Bin 1 has a user record, so the device's
    // bin 1 is left out of the names map, and ignoring the user records does not bring its top
    // tray back. Bin 2 has no user record and keeps the device's answer.
    const Case cases[] = {
        {"bin 1's tray", static_cast<std::uint32_t>(services.GetTrayValueEnumForMsBinId(1)), kBypass},
        {"bin 2's tray, from the device", static_cast<std::uint32_t>(services.GetTrayValueEnumForMsBinId(2)), kMiddle},
        {"the user's tray", services.GetMsBinIdForTrayValue(bypass, false), 1},
        {"the user's tray, user records ignored", services.GetMsBinIdForTrayValue(bypass, true), 0},
        {"the device's tray of bin 1 never entered", services.GetMsBinIdForTrayValue(top, true), 0},
        {"the device's tray of bin 2", services.GetMsBinIdForTrayValue(middle, false), 2},
        {"bin 1 mapped", services.IsMsBinIdMapped(1), 1},
        {"bin 2 mapped", services.IsMsBinIdMapped(2), 1},
        {"top not mapped", services.IsTrayValueMapped(top), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.answer, c.expected) << c.what;
    }
    EXPECT_EQ(services.GetTrayNameForMsBinId(1), CXString("User bypass"));
    EXPECT_EQ(services.GetTrayDisplayName(bypass, false), CXString("User bypass"));
    // The device bin's own name is not used: the tray's name is the product's.
    EXPECT_NE(services.GetTrayNameForMsBinId(2), CXString("Device middle"));
    // For a device bin, the name by bin and the name by tray value without user records must
    // agree, since both lead to the product's text.
    EXPECT_EQ(services.GetTrayNameForMsBinId(2), services.GetTrayDisplayName(middle, true));
}

TEST_F(TrayMappings, NamesComeFromTheProductElseTheValueElseTheFallback)
{
    // Holds a text for one tray only, so the middle tray shows the product's name and the top tray
    // has to fall back to the display string of its value.
    ProductStringLoader strings;
    strings.SetStringForValue(kMiddle, CXString("Middle drawer"));
    PrinterServices held(printer.handle, &strings);
    ApplicationFeatureServices& services = held.services;
    EXPECT_EQ(services.GetTrayDisplayName(ValueId(static_cast<tagValueEnum>(kMiddle)), false),
              CXString("Middle drawer"));
    EXPECT_EQ(services.GetTrayDisplayName(ValueId(static_cast<tagValueEnum>(kTop)), false),
              ValueId(static_cast<tagValueEnum>(kTop)).GetDisplayString());
    // This is the text the handler loads for a tray it cannot name. Bin 0 reaches it because 0 is
    // not looked up among the bins.
    strings.SetString(2218, CXString("Some tray"));
    EXPECT_EQ(services.GetTrayNameForMsBinId(0), CXString("Some tray"));
    // A name given to a bin replaces the bin's entry.
    services.SetTrayNameForMsBinId(static_cast<tagValueEnum>(kTop), 4, CXString("Named by hand"));
    EXPECT_EQ(services.GetTrayNameForMsBinId(4), CXString("Named by hand"));
    // Replaces the tray as well as the name: bin 4 moves from top to middle and, with no name
    // given, takes the product's text for middle.
    services.ResetTrayName(ValueId(static_cast<tagValueEnum>(kMiddle)), 4);
    EXPECT_EQ(services.GetTrayNameForMsBinId(4), CXString("Middle drawer"));
    EXPECT_EQ(services.GetTrayValueEnumForMsBinId(4), kMiddle);
}

TEST_F(TrayMappings, TheDebugLineOfABin)
{
    PrinterServices held(printer.handle);
    ASSERT_TRUE(held.services.SetTrayMappings(CXString("Debug"), {Bin(6, kTop, "Top drawer")}));
    // The line joins the record's name, the bin number and the tray's keyword; a bin without a
    // record gives the short form checked next.
    EXPECT_EQ(held.services.DescribeTrayMapping(6),
              CXString(("\"Top drawer\" (6) is mapped to \"" + Keyword(kTop) + "\"").c_str()));
    EXPECT_EQ(held.services.DescribeTrayMapping(8), CXString("Unmapped (8)"));
    EXPECT_EQ(held.services.GetTrayMappingName(), CXString("Debug"));
}

TEST_F(TrayMappings, NoBuiltInTrayIsAMediaType)
{
    PrinterServices held(printer.handle);
    for (const std::int32_t tray : {kTop, kMiddle, kBypass, kAutomatic}) {
        // The media type feature is asked for the tray's keyword. For these four trays it has
        // none, so the media type look-up must give unspecified.
        EXPECT_FALSE(held.services.IsTrayMediaType(ValueId(static_cast<tagValueEnum>(tray)))) << tray;
        EXPECT_EQ(held.services.GetTrayMediaType(ValueId(static_cast<tagValueEnum>(tray))), VALUE_ENUM_UNSPECIFIED);
    }
}

// ---- Another process ----

// Run only as the child of the test below: saves the mappings it is told.
TEST_F(TrayMappings, DISABLED_SavesForAnotherProcess)
{
    // Set by the parent test. GoogleTest skips tests whose name starts with DISABLED_ unless told
    // otherwise, so an ordinary run does not get here without the variable.
    const char* bin = std::getenv("TAVIK_TEST_TRAY_BIN");
    ASSERT_NE(bin, nullptr);
    const char* root = std::getenv("TAVIK_TEST_PARENT_ROOT");
    ASSERT_NE(root, nullptr);
    // Points this process at the parent's state for the rest of the test, so that both work on the
    // same printer data.
    const tavik::test::ScopedEnvironment parentRoot("TAVIK_ROOT", root);
    // Created after the root has been switched. The fixture's own printer was made before that and
    // would not serve here.
    const ServicesPrinter shared;
    PrinterServices held(shared.handle);
    ASSERT_TRUE(held.services.SetTrayMappings(
        CXString("From the child"),
        {Bin(static_cast<std::uint16_t>(std::atoi(bin)), kMiddle, "Saved elsewhere")}));
}

TEST_F(TrayMappings, ASaveByAnotherProcessIsSeenOnTheNextLookUp)
{
    PrinterServices held(printer.handle);
    ApplicationFeatureServices& services = held.services;
    // Gives the services records and a CRC to remember; only then does the later look-up show that
    // a remembered list is replaced.
    ASSERT_TRUE(services.SetTrayMappings(CXString("Here"), {Bin(3, kTop, "Top")}));
    EXPECT_EQ(services.GetTrayValueEnumForMsBinId(3), kTop);
    // Bin 4 has to be unknown before the child runs, otherwise finding it afterwards would prove
    // nothing.
    EXPECT_EQ(services.GetTrayValueEnumForMsBinId(4), VALUE_ENUM_UNSPECIFIED);

    // Starts this same test program for the one disabled test and passes the bin and this
    // process's root through the environment.
    const pid_t child = tavik::test::SpawnThisProgram(
        "TrayMappings.DISABLED_SavesForAnotherProcess",
        {"TAVIK_TEST_TRAY_BIN=4", std::string("TAVIK_TEST_PARENT_ROOT=") + std::getenv("TAVIK_ROOT")});
    // Waits for the child and requires success; without its save the checks below would fail for
    // another reason.
    ASSERT_EQ(tavik::test::ExitCode(child), 0);

    // Nothing is reloaded explicitly. The look-up itself has to notice that the stored CRC is no
    // longer the one it remembers.
    EXPECT_EQ(services.GetTrayValueEnumForMsBinId(4), kMiddle);
    // A save replaces the whole list and does not merge: the child stored only bin 4, so bin 3 is
    // gone here too.
    EXPECT_EQ(services.GetTrayValueEnumForMsBinId(3), VALUE_ENUM_UNSPECIFIED);
    EXPECT_EQ(services.GetTrayMappingName(), CXString("From the child"));
}

}  // namespace trayhandler_test
