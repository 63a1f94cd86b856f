/*
 * Checks how printer capability answers are copied out, validated, stored, read back and
 * dispatched, and how an object binds to a printer. Copy-out tests feed hand-made blobs, mostly to
 * an object bound to no printer; storage tests let BuiltPrinter fill a printer's caches from a
 * model and then ask a second object, so that only stored data can answer. Buffers are filled with
 * a marker value beforehand so that a write past the reported count shows. Several settings are
 * process-wide and are put back by destructors, which also run when an ASSERT leaves a test early.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "complugins/compluginsexceptions.h"
#include "complugins/devicecapabilities/mscacheddevicecapabilities.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/xdevmode.h"
#include "tavik/devmodebuilder.h"
#include "tavik/expectthrow.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/crc32.h"
#include "toolbelt/persistentattributes.h"
#include "complugins/devicecapabilities/tests/capabilityanswerblob.h"
#include "devcapsdevicemodel.h"
#include "devicelikemodel.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printer.h"
#include "win/devicecapabilities.h"

namespace msdevicecapabilities_test {

using Answer = MSDeviceCapabilities::AnswerKind;

// Restores the process switches a test changes.
struct ProcessSwitches {
    ~ProcessSwitches()
    {
        DriverLoadedContext::SetSpoolerContext(false);
        // An empty name brings back the one the program was started under.
        OperatingSystem::SetNameOfModule(CXString());
    }
};

// Width and length grow with the identifier, so that a copy from the wrong record or a swap of the
// two fields is noticed: paper 3 is 2103 by 2973.
_tag_FormsInfoRec Paper(std::uint16_t id, std::int32_t type, const char* name)
{
    _tag_FormsInfoRec record{};
    record.paperId = id;
    record.width = 2100 + id;
    record.length = 2970 + id;
    record.type = type;
    SetDevCapsName(record.name, sizeof record.name, CXString(name));
    return record;
}

// Ten papers: three of the maker's own types first, as the blob sorts them.
ByteBuffer TenPapers()
{
    std::vector<_tag_FormsInfoRec> papers;
    for (std::uint16_t i = 1; i <= 10; ++i) {
        // Papers 1 to 3 get types 25001 to 25003, which the program filter lets through; 4 to 10
        // get 25005, which it drops. A filtered list therefore holds exactly the first three.
        papers.push_back(Paper(i, i <= 3 ? 25000 + i : 25005, ("paper " + std::to_string(i)).c_str()));
    }
    // The header's last field is the record count and must agree with the vector, because the
    // helper writes the header as it is given.
    return CapabilityAnswerBlob(DevCapsPaperHeader{0, 0, 0, 10}, papers);
}

// Fields not set here stay zero, so the record's name is empty.
DevCapsResolutionRec ResolutionRecord(std::int32_t kind, std::int32_t x, std::int32_t y)
{
    DevCapsResolutionRec record{};
    record.kind = kind;
    record.x = x;
    record.y = y;
    return record;
}

// ---- The counting rule of the lists ----

TEST(DeviceCapabilitiesCopyOuts, PapersCountInAndOutOfTheSpoolersContext)
{
    // Without a buffer the capacity argument steers the count. In the spooler an unknown capacity
    // gives 374 and a given one is handed straight back (500 gives 500), whatever the list holds;
    // outside it the real 10 are counted. With a buffer both contexts give the smaller of capacity
    // and list: 20 gives 10, and 5 gives 5.
    struct Case {
        bool spooler;
        bool withBuffer;
        std::uint32_t capacity;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {true, false, DEVCAPS_UNKNOWN_CAPACITY, 374}, {true, false, 500, 500}, {true, true, 20, 10},
        {false, false, DEVCAPS_UNKNOWN_CAPACITY, 10}, {false, true, 5, 5},     {false, true, 20, 10},
    };
    const ByteBuffer papers = TenPapers();
    for (const Case& c : cases) {
        ProcessSwitches restore;
        DriverLoadedContext::SetSpoolerContext(c.spooler);
        MSDeviceCapabilities caps;
        // 32 slots are more than the largest buffered capacity of 20, so reading out[result] below
        // stays inside the vector.
        std::vector<std::uint16_t> out(32, 0xEEEE);
        std::uint32_t result = 0;
        const HRESULT code =
            caps.CopyPaperCapabilities(&papers, DC_PAPERS, c.withBuffer ? out.data() : nullptr, c.capacity, &result);
        EXPECT_TRUE(SUCCEEDED(code));
        EXPECT_EQ(result, c.expected) << "spooler " << c.spooler << " capacity " << c.capacity;
        if (c.withBuffer) {
            for (std::uint32_t i = 0; i < result; ++i) {
                EXPECT_EQ(out[i], i + 1);
            }
            // Nothing past what was reported, nor past the capacity.
            EXPECT_EQ(out[result], 0xEEEE);
        }
    }
}

// Copying a name field straight into an answer slot writes the bytes that
// going through the name's text writes: cut to the slot, terminated, the
// rest zeroed, a field without a terminator read to its end.
TEST(DeviceCapabilitiesCopyOuts, NameCopiedStraightIsTheNameThroughItsText)
{
    // Sizes are in 16-bit units. The edges are at the terminator: 23 characters just fit a slot of
    // 24, 64 characters are cut to 23 plus a terminator, and a slot of one unit has room for the
    // terminator alone.
    struct Case {
        const char* what;
        std::u16string field;  // the field's units, no terminator added
        std::size_t fieldUnits;
        std::size_t slotUnits;
    };
    const Case cases[] = {
        {"empty", u"", 24, 64},
        {"short", u"A4", 24, 64},
        {"fills the field, no terminator", std::u16string(24, u'x'), 24, 64},
        {"longer than the slot", std::u16string(64, u'y'), 64, 24},
        {"as long as the slot", std::u16string(23, u'z'), 64, 24},
        {"a lone surrogate kept", std::u16string{u'a', char16_t(0xD800), u'b'}, 24, 64},
        {"an odd field size", u"odd", 5, 64},
        {"a one-unit slot", u"abc", 24, 1},
    };
    for (const Case& c : cases) {
        // Only the 5-unit case gets an extra byte, 11 in all, so its last byte is half a
        // character.
        std::vector<std::uint8_t> field(c.fieldUnits * 2 + (c.fieldUnits == 5 ? 1 : 0), 0);
        std::memcpy(field.data(), c.field.data(), std::min(field.size(), c.field.size() * 2));
        // Both slots start as 0xEE and not as zero, so a tail that is left uncleared differs from
        // one that is cleared.
        std::vector<std::uint8_t> straight(c.slotUnits * 2, 0xEE);
        std::vector<std::uint8_t> throughText(c.slotUnits * 2, 0xEE);
        // Both helpers take sizes in bytes, not in characters. Comparing the whole slots covers
        // the padding as well as the text.
        CopyDevCapsName(straight.data(), straight.size(), field.data(), field.size());
        SetDevCapsName(throughText.data(), throughText.size(), GetDevCapsName(field.data(), field.size()));
        EXPECT_EQ(straight, throughText) << c.what;
    }
}

TEST(DeviceCapabilitiesCopyOuts, TwoProgramsSeeOnlyTheMakersOwnSizes)
{
    const ByteBuffer papers = TenPapers();
    // The upper-case spelling shows that the program's name is matched without regard to case; the
    // third program is the unfiltered control.
    for (const char* program : {"acad.exe", "ADDPLWIZ.EXE", "tavik-host"}) {
        ProcessSwitches restore;
        OperatingSystem::SetNameOfModule(CXString(program));
        MSDeviceCapabilities caps;
        std::uint32_t result = 0;
        ASSERT_TRUE(SUCCEEDED(caps.CopyPaperCapabilities(&papers, DC_PAPERNAMES, nullptr, DEVCAPS_UNKNOWN_CAPACITY,
                                                         &result)));
        const bool filtered = std::string(program) != "tavik-host";
        EXPECT_EQ(result, filtered ? 3u : 10u) << program;
        // Each name takes a slot of 64 characters, and there is room for all ten, so that a fourth
        // name written in a filtered program lands in the buffer and is seen.
        std::vector<char16_t> names(64 * 10, u'?');
        // The count from the first call serves as the capacity of the second: it is passed by
        // value before the same variable takes the new result.
        caps.CopyPaperCapabilities(&papers, DC_PAPERNAMES, names.data(), result, &result);
        // The third slot starts at character 128, and its size is given in bytes, 64 characters
        // being 128 bytes.
        EXPECT_EQ(GetDevCapsName(names.data() + 64 * 2, 128), CXString("paper 3"));
        if (filtered) {
            EXPECT_EQ(names[64 * 3], u'?') << "a fourth name was written";
        }
    }
}

// Each paper index copies its fields of each record, in order, into slots of
// its own size; the two programs get the maker's own sizes only.
TEST(DeviceCapabilitiesCopyOuts, EachPaperIndexCopiesItsFieldsOfEachRecord)
{
    const ByteBuffer papers = TenPapers();
    std::vector<_tag_FormsInfoRec> records(10);
    // The expected records are taken from the blob itself, behind its 16-byte header, so both
    // sides of the comparison start from the same bytes.
    std::memcpy(records.data(), papers.GetData() + sizeof(DevCapsPaperHeader), records.size() * sizeof records[0]);
    // The bytes the index gives for one record.
    const auto expected = [](std::uint16_t index, const _tag_FormsInfoRec& record) {
        std::vector<std::uint8_t> bytes;
        const auto put = [&](const void* from, std::size_t size) {
            const auto* at = static_cast<const std::uint8_t*>(from);
            bytes.insert(bytes.end(), at, at + size);
        };
        switch (index) {
        case DC_PAPERS:
            put(&record.paperId, 2);
            break;
        case DC_PAPERSIZE:
            put(&record.width, 4);
            put(&record.length, 4);
            break;
        case DC_PAPERNAMES:
            bytes.resize(128);
            SetDevCapsName(bytes.data(), bytes.size(), GetDevCapsName(record.name, sizeof record.name));
            break;
        default:
            put(&record, sizeof record);
        }
        return bytes;
    };
    for (const char* program : {"tavik-host", "acad.exe"}) {
        for (const std::uint16_t index : {DC_PAPERS, DC_PAPERSIZE, DC_PAPERNAMES, DCX_PAPERRECORDS}) {
            ProcessSwitches restore;
            OperatingSystem::SetNameOfModule(CXString(program));
            // Whole records are exempt from the program filter, so acad.exe still gets all ten of
            // them.
            const bool filtered = std::string(program) == "acad.exe" && index != DCX_PAPERRECORDS;
            std::vector<std::uint8_t> want;
            for (const _tag_FormsInfoRec& record : records) {
                if (!filtered || (record.type >= 25001 && record.type <= 25003)) {
                    const std::vector<std::uint8_t> one = expected(index, record);
                    want.insert(want.end(), one.begin(), one.end());
                }
            }
            const std::size_t slot = expected(index, records[0]).size();
            // One slot more than the capacity of ten, so the byte after a full answer can still be
            // examined.
            std::vector<std::uint8_t> out(10 * slot + slot, 0xEE);
            MSDeviceCapabilities caps;
            std::uint32_t result = 0;
            ASSERT_TRUE(SUCCEEDED(caps.CopyPaperCapabilities(&papers, index, out.data(), 10, &result)));
            // The result counts records and not bytes, so it is multiplied by the slot size: three
            // filtered DC_PAPERSIZE records are 3 * 8 = 24 bytes.
            EXPECT_EQ(result * slot, want.size()) << program << " index " << index;
            EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(want.size())),
                      want)
                << program << " index " << index;
            EXPECT_EQ(out[want.size()], 0xEE) << "written past the answer: " << program << " index " << index;
        }
    }
}

// The answer for the program's name is kept between calls: every change of
// the name, either way and back, is still seen by the next call.
TEST(DeviceCapabilitiesCopyOuts, TheOwnSizesAnswerFollowsEveryChangeOfTheProgramsName)
{
    const ByteBuffer papers = TenPapers();
    // Held outside the loop, because the name has to carry over from step to step; the same object
    // is asked throughout so that a stale kept answer would show.
    const ProcessSwitches restore;
    MSDeviceCapabilities caps;
    const struct {
        const char* program;  // nullptr: the name the program was started under
        // Repeating acad.exe checks the unchanged name, and AcAd.ExE checks that a change of case
        // alone keeps the filter. Going back to the started name must lift it again.
        std::uint32_t papers;
    } steps[] = {{nullptr, 10}, {"acad.exe", 3}, {"acad.exe", 3}, {"writer.exe", 10},
                 {"AcAd.ExE", 3}, {nullptr, 10}, {"addplwiz.exe", 3}};
    for (const auto& step : steps) {
        OperatingSystem::SetNameOfModule(step.program != nullptr ? CXString(step.program) : CXString());
        for (int call = 0; call < 2; ++call) {  // the second call meets the kept answer
            std::uint32_t result = 0;
            ASSERT_TRUE(SUCCEEDED(
                caps.CopyPaperCapabilities(&papers, DC_PAPERS, nullptr, DEVCAPS_UNKNOWN_CAPACITY, &result)));
            EXPECT_EQ(result, step.papers) << (step.program != nullptr ? step.program : "(own name)");
        }
    }
}

// An object never bound reports a list with S_DEVCAPS_LIST_FROM_CACHE, a success code other than
// S_OK, while a missing blob is a plain E_FAIL.
TEST(DeviceCapabilitiesCopyOuts, ResultCodeFollowsCallerModeAndIndex)
{
    const ByteBuffer papers = TenPapers();
    MSDeviceCapabilities caps;  // caller mode 2 until a binding sets another
    std::uint32_t result = 0;
    EXPECT_EQ(caps.CopyPaperCapabilities(&papers, DC_PAPERS, nullptr, DEVCAPS_UNKNOWN_CAPACITY, &result),
              S_DEVCAPS_LIST_FROM_CACHE);
    EXPECT_EQ(caps.CopyPaperCapabilities(nullptr, DC_PAPERS, nullptr, DEVCAPS_UNKNOWN_CAPACITY, &result), E_FAIL);
}

TEST(DeviceCapabilitiesCopyOuts, PackedNamesReportTheCharactersTheyNeedAndKeepToTheCapacity)
{
    const ByteBuffer papers = TenPapers();
    MSDeviceCapabilities caps;
    std::uint32_t needed = 0;
    caps.CopyPaperCapabilities(&papers, DCX_PAPERNAMESMULTISZ, nullptr, DEVCAPS_UNKNOWN_CAPACITY, &needed);
    // "paper 1" .. "paper 9" are 8 characters with their NUL, "paper 10" 9.
    EXPECT_EQ(needed, 9u * 8u + 9u);
    std::vector<char16_t> out(20, u'?');
    std::uint32_t written = 0;
    // A capacity of 17 holds two names of 8 characters. The third would need 24, so it is left out
    // whole and 16 is reported; character 16 stays as it was, which shows that neither part of a
    // name nor a closing terminator is written.
    caps.CopyPaperCapabilities(&papers, DCX_PAPERNAMESMULTISZ, out.data(), 17, &written);
    EXPECT_EQ(written, 16u);
    EXPECT_EQ(out[16], u'?');
    EXPECT_EQ(std::u16string(out.data(), 7), u"paper 1");
    EXPECT_EQ(out[7], u'\0');
}

// A pair takes 8 bytes: the bin number in bytes 0 and 1, the tray value in bytes 4 to 7. Bytes 2
// and 3 belong to the caller and must keep their 0xAB.
TEST(DeviceCapabilitiesCopyOuts, BinPairsKeepTheCallersMiddleBytes)
{
    std::vector<_tag_InputBinCapsRec> bins(2);
    bins[0].binId = 15;
    bins[0].trayValue = 7165;
    bins[1].binId = 257;
    bins[1].trayValue = 7147;
    const ByteBuffer blob = CapabilityAnswerBlob(DevCapsListHeader{0, 2}, bins);
    MSDeviceCapabilities caps;
    std::vector<std::uint8_t> out(16, 0xAB);
    std::uint32_t result = 0;
    caps.CopyBinCapabilities(&blob, DCX_BINPAIRS, out.data(), 2, &result);
    ASSERT_EQ(result, 2u);
    for (int pair = 0; pair < 2; ++pair) {
        std::uint16_t bin;
        std::int32_t value;
        // The buffer is plain bytes, so the fields are copied out by offset and not read through a
        // cast pointer.
        std::memcpy(&bin, out.data() + 8 * pair, 2);
        std::memcpy(&value, out.data() + 8 * pair + 4, 4);
        EXPECT_EQ(bin, bins[pair].binId);
        EXPECT_EQ(value, bins[pair].trayValue);
        EXPECT_EQ(out[8 * pair + 2], 0xAB);
        EXPECT_EQ(out[8 * pair + 3], 0xAB);
    }
}

TEST(DeviceCapabilitiesCopyOuts, EnumResolutionsKeepsTheDefaultWhenCut)
{
    // Three records are stored, one of them 200 by 200 with the header's flag for it set; none of
    // the expected lists below contains that pair.
    DevCapsResolutionHeader header{};
    header.count = 3;
    header.has200x200 = 1;
    const ByteBuffer blob = CapabilityAnswerBlob(header, std::vector<DevCapsResolutionRec>{ResolutionRecord(1, 1200, 1200),
                                                                           ResolutionRecord(0, 600, 600),
                                                                           ResolutionRecord(2, 200, 200)});
    struct Case {
        bool seeding;  // caller mode 2
        std::uint32_t capacity;
        std::vector<std::int32_t> expected;
    };
    // Expected values are x and y in turn. In caller mode 2 with no known capacity the two
    // remaining pairs come back once. In mode 1 with room for four, 1200 is followed by 600 three
    // times, so the free slots are filled up with the default.
    const Case cases[] = {
        {true, DEVCAPS_UNKNOWN_CAPACITY, {1200, 1200, 600, 600}},
        {false, 4, {1200, 1200, 600, 600, 600, 600, 600, 600}},
        // One slot: the default overwrites the first pair.
        {true, 1, {600, 600}},
    };
    for (const Case& c : cases) {
        MSDeviceCapabilities caps;
        Printer printer(CXString("Resolution Printer"));
        if (!c.seeding) {
            // A fresh object is in caller mode 2, so only the other case needs a binding, here
            // with mode 1.
            caps.Initialize(printer.GetPrinterHandle(false), nullptr, false, 1, 0, 1);
        }
        std::vector<std::int32_t> out(16, -1);
        std::uint32_t result = 0;
        caps.CopyResolutions(&blob, DC_ENUMRESOLUTIONS, out.data(), c.capacity, &result);
        // The result counts pairs, and each pair is two integers: 2 pairs are 4 values, and 4
        // pairs are 8.
        ASSERT_EQ(result * 2, c.expected.size()) << "capacity " << c.capacity;
        EXPECT_EQ(std::vector<std::int32_t>(out.begin(), out.begin() + result * 2), c.expected);
        EXPECT_EQ(out[result * 2], -1);
    }
}

TEST(DeviceCapabilitiesCopyOuts, DeviceRecordFieldsCountOnlyWithTheirPresenceBits)
{
    DevCapsDeviceRec record{};
    // These bits decide which fields of the record may be used. A field that holds a value but
    // lacks its bit, as duplex does below, has to be treated as not there.
    record.presence = DevCapsPresence::kHasColor | DevCapsPresence::kHasPrintRateUnit | DevCapsPresence::kHasCopies;
    record.color = 1;
    record.maxCopies = 999;
    record.printRateUnit = 7704;
    record.duplex = 1;  // without its bit
    ByteBuffer blob(reinterpret_cast<const std::uint8_t*>(&record), sizeof record);
    struct Case {
        std::uint16_t index;
        std::uint32_t oldValue;
        std::uint32_t expected;
    };
    // A set bit is not enough for every index. Colour gives the record's 1 when the old value is
    // 5, but an old value of 0 stays 0. The print rate unit keeps its old 42 although the record
    // holds another value. Copies takes 999 from the record, duplex without its bit keeps 77, and
    // the tray mapping turns 9 into 0.
    const Case cases[] = {
        {DC_COLORDEVICE, 0, 0}, {DC_COLORDEVICE, 5, 1},      {DC_PRINTRATEUNIT, 42, 42},
        {DC_COPIES, 0, 999},    {DC_DUPLEX, 77, 77},         {DCX_TRAYMAPPING, 9, 0},
    };
    MSDeviceCapabilities caps;
    for (const Case& c : cases) {
        std::uint32_t result = c.oldValue;
        // Each case returns S_OK, also those where the old value is what comes back, so a caller
        // cannot tell from the code which of the two it got.
        EXPECT_EQ(caps.CopyDeviceCapabilityValue(&blob, c.index, &blob, c.oldValue, &result), S_OK);
        EXPECT_EQ(result, c.expected) << "index " << c.index;
    }
}

// A valid blob with no records is a success, and the result is the 123 passed in and not a count
// of 0.
TEST(DeviceCapabilitiesCopyOuts, EmptyMediaReadyLeavesTheOldValue)
{
    const ByteBuffer blob = CapabilityAnswerBlob(DevCapsListHeader{0, 0}, std::vector<DevCapsMediaReadyRec>{});
    MSDeviceCapabilities caps;
    std::uint32_t result = 0;
    EXPECT_EQ(caps.CopyMediaReadyCapabilities(&blob, DC_MEDIAREADY, nullptr, 123, &result), S_OK);
    EXPECT_EQ(result, 123u);
}

TEST(DeviceCapabilitiesCopyOuts, MediaReadyAndFilesKeepToTheCapacity)
{
    std::vector<DevCapsMediaReadyRec> ready(3);
    // Only the first record has a media type name. Its answer joins both names with a comma and a
    // space, while a record without one gives the paper name alone.
    SetDevCapsName(ready[0].paperName, sizeof ready[0].paperName, CXString("A4"));
    SetDevCapsName(ready[0].mediaTypeName, sizeof ready[0].mediaTypeName, CXString("plain"));
    SetDevCapsName(ready[1].paperName, sizeof ready[1].paperName, CXString("Letter"));
    SetDevCapsName(ready[2].paperName, sizeof ready[2].paperName, CXString("A5"));
    const ByteBuffer readyBlob = CapabilityAnswerBlob(DevCapsListHeader{0, 3}, ready);
    std::vector<DevCapsFileNameRec> files(3);
    for (std::size_t i = 0; i < files.size(); ++i) {
        SetDevCapsName(files[i].name, sizeof files[i].name, CXString(("file" + std::to_string(i)).c_str()));
    }
    const ByteBuffer filesBlob = CapabilityAnswerBlob(DevCapsListHeader{0, 3}, files);
    MSDeviceCapabilities caps;
    for (const bool mediaReady : {true, false}) {
        // Three slots for a capacity of two: the third is there only to catch a write beyond the
        // limit.
        std::vector<char16_t> slots(64 * 3, u'?');
        std::uint32_t result = 0;
        if (mediaReady) {
            caps.CopyMediaReadyCapabilities(&readyBlob, DC_MEDIAREADY, slots.data(), 2, &result);
        } else {
            caps.CopyDependentFiles(&filesBlob, DC_FILEDEPENDENCIES, slots.data(), 2, &result);
        }
        EXPECT_EQ(result, 2u);
        EXPECT_EQ(slots[128], u'?') << "the third slot was written";
        // The slot's size is in bytes, so 128 covers its 64 characters.
        EXPECT_EQ(GetDevCapsName(slots.data(), 128), CXString(mediaReady ? "A4, plain" : "file0"));
    }
    // Packed: without a buffer the characters needed, "A4, plain", "Letter", "A5".
    std::uint32_t needed = 0;
    caps.CopyMediaReadyCapabilities(&readyBlob, DCX_MEDIAREADYMULTISZ, nullptr, DEVCAPS_UNKNOWN_CAPACITY, &needed);
    // Each text is counted with its terminator: 9 + 1, 6 + 1 and 2 + 1, together 20. The second
    // and third carry no separator, as they have no media type.
    EXPECT_EQ(needed, 10u + 7u + 3u);
}

// ---- Outside bytes ----

TEST(DeviceCapabilitiesBlobs, RecordsThatRunPastTheBlobCountAsAbsent)
{
    struct Case {
        Answer answer;
        std::size_t header;
        std::size_t record;
    };
    // Header and record sizes are written out as numbers and not taken from the structures, so a
    // changed structure shows up as a failure here. The resolution header is 12 bytes against 8
    // for the other lists, and the paper header is 16.
    const Case cases[] = {
        {MSDeviceCapabilities::kAnswerPapers, 16, 152},   {MSDeviceCapabilities::kAnswerBins, 8, 56},
        {MSDeviceCapabilities::kAnswerMediaTypes, 8, 132}, {MSDeviceCapabilities::kAnswerStaplingOptions, 8, 136},
        {MSDeviceCapabilities::kAnswerMediaReady, 8, 256}, {MSDeviceCapabilities::kAnswerDependentFiles, 8, 128},
        {MSDeviceCapabilities::kAnswerResolutions, 12, 76},
    };
    for (const Case& c : cases) {
        const MSDeviceCapabilities::AnswerLayout& layout = MSDeviceCapabilities::GetAnswerLayout(c.answer);
        // Two zeroed records behind a zeroed header; for papers that is 16 + 2 * 152 = 320 bytes.
        // The count is then written at the kind's own offset, so the blob is consistent until the
        // next step overwrites it.
        ByteBuffer blob(std::vector<std::uint8_t>(c.header + 2 * c.record, 0).data(), c.header + 2 * c.record);
        const std::uint32_t two = 2;
        std::memcpy(blob.GetData() + layout.countOffset, &two, 4);
        EXPECT_TRUE(MSDeviceCapabilities::IsAnswerBlobValid(c.answer, blob)) << layout.valueName;
        // The largest possible count claims far more records than the two that are there.
        const std::uint32_t huge = 0xFFFFFFFFu;
        std::memcpy(blob.GetData() + layout.countOffset, &huge, 4);
        EXPECT_FALSE(MSDeviceCapabilities::IsAnswerBlobValid(c.answer, blob)) << layout.valueName;
        // One byte less than the header must be refused before any record is considered. For the
        // 8-byte headers the missing byte is the last one of the count itself.
        const ByteBuffer shortBlob(blob.GetData(), c.header - 1);
        EXPECT_FALSE(MSDeviceCapabilities::IsAnswerBlobValid(c.answer, shortBlob)) << layout.valueName;
    }
}

// These two kinds hold one record and no count, so their size alone decides: 48 bytes pass and 47
// do not, and likewise 8 and 7.
TEST(DeviceCapabilitiesBlobs, FixedRecordsShorterThanTheirLayoutCountAsAbsent)
{
    const std::vector<std::uint8_t> bytes(48, 0);
    EXPECT_TRUE(MSDeviceCapabilities::IsAnswerBlobValid(MSDeviceCapabilities::kAnswerDeviceRecord,
                                                        ByteBuffer(bytes.data(), 48)));
    EXPECT_FALSE(MSDeviceCapabilities::IsAnswerBlobValid(MSDeviceCapabilities::kAnswerDeviceRecord,
                                                         ByteBuffer(bytes.data(), 47)));
    EXPECT_TRUE(MSDeviceCapabilities::IsAnswerBlobValid(MSDeviceCapabilities::kAnswerStaple, ByteBuffer(bytes.data(), 8)));
    EXPECT_FALSE(MSDeviceCapabilities::IsAnswerBlobValid(MSDeviceCapabilities::kAnswerStaple, ByteBuffer(bytes.data(), 7)));
}

TEST(DeviceCapabilitiesBins, RepeatedNamesGetSuffixesWithoutNegativeLengths)
{
    using Bin = MSDeviceCapabilities::TrayBin;
    // Three equal names show the numbering going on, two one-letter names show the short case. The
    // identifiers are out of order on purpose of the data only; names are compared in the order
    // given.
    std::vector<Bin> bins = {{4, 7151, CXString("Tray")}, {1, 7147, CXString("Tray")}, {3, 7149, CXString("Tray")},
                             {5, 1, CXString("a")},       {6, 2, CXString("a")}};
    MSDeviceCapabilities::MakeBinNamesUnique(bins);
    std::vector<CXString> names;
    for (const Bin& bin : bins) {
        names.push_back(bin.name);
    }
    // The first bin of a name keeps it, and later ones give up their last two characters for the
    // suffix: "Tray" becomes "Tr~1", then "Tr~2". Numbering starts afresh for each name. A
    // one-letter name has fewer characters than the suffix needs, so nothing of it is left and the
    // result is "~1".
    EXPECT_EQ(names, (std::vector<CXString>{CXString("Tray"), CXString("Tr~1"), CXString("Tr~2"), CXString("a"),
                                            CXString("~1")}));
}

// ---- Answers built from a populated model ----

struct BuiltPrinter {
    explicit BuiltPrinter(const char* name = "Devcaps Printer") : printer(CXString(name))
    {
        // The cache is keyed by the port, so a printer without one could store nothing. A port
        // that is already there is kept.
        if (printer.GetPrinterPort().IsEmpty()) {
            printer.SetCurrentPrinterIPOrHost(CXString("192.0.2.44"));
        }
        handle = printer.GetPrinterHandle(false);
    }
    // The order matters: the builder is bound first, the model then works on it as it is
    // constructed, and FinishInitialization comes last, while model and services still exist.
    // Afterwards the answers can be had from the builder itself or, by another object, from the
    // printer's caches.
    void Build(MSDeviceCapabilities& builder)
    {
        builder.Initialize(handle, nullptr, false, 1, 0, 0);
        ApplicationFeatureServices services(nullptr, &devicelikemodel::NoProductStrings(), nullptr, handle, &builder);
        devcapsdevicemodel::DevcapsModel model({&builder}, services);
        builder.FinishInitialization();
    }
    Printer printer;
    HANDLE handle = nullptr;
};

TEST(DeviceCapabilitiesBlobs, EveryBlobDecodesInPythonWithItsCrc)
{
    // Stays in force until the end of the test, so it covers the model built below.
    tavik::test::ScopedEnvironment sizes("TAVIK_PAPER_SIZES", "metric");
    BuiltPrinter built;
    MSDeviceCapabilities builder;
    built.Build(builder);
    struct Case {
        Answer answer;
        const char* layout;  // header size, record size, count offset, CRC offset, name offset, name bytes
    };
    // An offset of -1 for the count marks a kind with a single fixed record; the script then
    // checks only its size and its CRC.
    const Case cases[] = {
        {MSDeviceCapabilities::kAnswerPapers, "16,152,12,4,24,128"},
        {MSDeviceCapabilities::kAnswerBins, "8,56,4,0,8,48"},
        {MSDeviceCapabilities::kAnswerMediaTypes, "8,132,4,0,4,128"},
        {MSDeviceCapabilities::kAnswerMediaReady, "8,256,4,0,0,128"},
        {MSDeviceCapabilities::kAnswerResolutions, "12,76,4,0,12,64"},
        {MSDeviceCapabilities::kAnswerDeviceRecord, "48,0,-1,0,0,0"},
        {MSDeviceCapabilities::kAnswerStaple, "8,0,-1,0,0,0"},
    };
    for (const Case& c : cases) {
        const ByteBuffer* blob = builder.GetAnswer(c.answer);
        ASSERT_NE(blob, nullptr) << MSDeviceCapabilities::GetAnswerLayout(c.answer).valueName;
        // Decodes the bytes independently of the C++ structures. The length must be exactly header
        // plus count times record, so 4 bins would take 8 + 4 * 56 = 232 bytes, and each name
        // field needs a terminator. The CRC is computed over the whole blob with its own four
        // bytes set to zero, starting from the builder's seed, since the stored value cannot cover
        // itself.
        const std::string program = std::string("import struct, sys, zlib\n"
                                                "header, size, count_at, crc_at, name_at, name_bytes = ") +
                                    c.layout + "\nseed = " + std::to_string(builder.GetCrcSeed()) +
                                    "\n"
                                    "data = open(sys.argv[1], 'rb').read()\n"
                                    "if count_at < 0:\n"
                                    "    count = 1\n"
                                    "    assert len(data) == header, len(data)\n"
                                    "else:\n"
                                    "    count, = struct.unpack_from('<I', data, count_at)\n"
                                    "    assert len(data) == header + count * size, (len(data), count)\n"
                                    "    for i in range(count):\n"
                                    "        field = data[header + i * size + name_at:][:name_bytes]\n"
                                    "        units = struct.unpack('<%dH' % (name_bytes // 2), field)\n"
                                    "        assert 0 in units, 'name not terminated in record %d' % i\n"
                                    "crc, = struct.unpack_from('<I', data, crc_at)\n"
                                    "zeroed = data[:crc_at] + bytes(4) + data[crc_at + 4:]\n"
                                    "assert zlib.crc32(zeroed, seed) == crc, 'crc'\n"
                                    "print('ok', count)\n";
        // Built with an explicit length, because the blob contains zero bytes that would end a C
        // string.
        const std::string bytes(reinterpret_cast<const char*>(blob->GetData()), blob->GetSize());
        const std::string output = tavik::test::Python3Output(program, bytes);
        EXPECT_EQ(output.substr(0, 3), "ok ") << MSDeviceCapabilities::GetAnswerLayout(c.answer).valueName << ": "
                                              << output;
    }
}

TEST(DeviceCapabilitiesCaches, StoredAnswersAreReadWithoutAModelAndPerPort)
{
    BuiltPrinter built;
    {
        MSDeviceCapabilities builder;
        built.Build(builder);
    }
    MsCachedDeviceCapabilities cached;
    const std::vector<_tag_FormsInfoRec> papers = cached.GetPaperDatabase(built.handle);
    ASSERT_GT(papers.size(), 1u);
    EXPECT_EQ(papers.back().paperId, 256);
    const std::vector<_tag_InputBinCapsRec> bins = cached.GetInputBinData(built.handle);
    ASSERT_FALSE(bins.empty());
    EXPECT_EQ(bins.front().binId, 15);
    EXPECT_EQ(cached.GetResolutionEnums(built.handle).size(), 2u);

    // Another port keys other values: nothing is cached for it.
    built.printer.SetCurrentPrinterIPOrHost(CXString("192.0.2.45"));
    // A new object is used, so nothing it read under the earlier port can answer for the new one.
    MsCachedDeviceCapabilities elsewhere;
    EXPECT_TRUE(elsewhere.GetPaperDatabase(built.handle).empty());
}

// A printer without a port has no cache key: each refresh fails, and
// fails again at the next call, without raising a failure on the way; a
// printer with a port makes its cache.
TEST(DeviceCapabilitiesCaches, APrinterWithoutAPortFailsItsRefreshWithoutAThrow)
{
    struct Case {
        const char* printerName;
        const char* port;  // nullptr: none
        bool made;
    };
    const Case cases[] = {
        {"Devcaps Portless", nullptr, false},
        {"Devcaps Ported", "192.0.2.47", true},
    };
    for (const Case& c : cases) {
        // Made directly and not through BuiltPrinter, which would give a portless printer a port.
        Printer printer{CXString(c.printerName)};
        if (c.port != nullptr) {
            printer.SetCurrentPrinterIPOrHost(CXString(c.port));
        }
        // Checks the precondition itself: if the portless printer had a port after all, the
        // expectations below would test nothing.
        ASSERT_EQ(printer.GetPrinterPort().IsEmpty(), c.port == nullptr) << c.printerName;
        const HANDLE handle = printer.GetPrinterHandle(false);
        MSDeviceCapabilities caps;
        // Recording starts before the binding, so a throw that is traced during Initialize is
        // caught as well as one during the refreshes.
        tavik::test::TraceCapture trace;
        caps.Initialize(handle, nullptr, false, 1, 0, 0);
        // Repeated calls show that a failure is not remembered as a success, nor a made cache
        // lost, on the next refresh.
        for (int call = 0; call < 3; ++call) {
            EXPECT_EQ(caps.RefreshDataCache(false), c.made) << c.printerName << " call " << call;
        }
        for (const std::string& line : trace.lines) {
            EXPECT_EQ(line.find("*Throwing*"), std::string::npos) << c.printerName << ": " << line;
        }
    }
}

// The flags say whether any answer was rebuilt since the caches were made:
// only a whole, non-zero "XCapsFlags" word counts, and it becomes both the
// stored and the loaded flags.
TEST(DeviceCapabilitiesCaches, TheCapabilityFlagsAreTheStoredWordWhenItIsWhole)
{
    BuiltPrinter built("Flags Printer");
    std::uint32_t builtFlags = 0;
    {
        MSDeviceCapabilities builder;
        built.Build(builder);
        // The flags depend on what the model rebuilt, so the first case compares with the
        // builder's own value and not with a fixed number.
        builtFlags = builder.GetCapsFlags();
    }
    ASSERT_NE(builtFlags, 0u);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> word;  // empty: the value deleted
        std::uint32_t flags;
    };
    // The cases share one printer, and each overwrites what the last one left, so the untouched
    // state has to come first. The word is stored low byte first: 00 28 00 00 reads as 0x2800.
    // Three or five bytes give 0 even though their first bytes would match.
    const Case cases[] = {
        {"as the builder left it", {}, builtFlags},
        {"zero", {0, 0, 0, 0}, 0},
        {"a word of its own", {0x00, 0x28, 0x00, 0x00}, 0x2800},
        {"too short", {0x00, 0x28, 0x00}, 0},
        {"too long", {0x00, 0x28, 0x00, 0x00, 0x00}, 0},
        {"absent", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first and the last case both have an empty word, so the description tells them
        // apart: the first writes nothing, the last deletes the caches.
        if (std::string(c.what) != "as the builder left it") {
            MSDeviceCapabilities writer;
            writer.Initialize(built.handle, nullptr, false, 1, 0, 0);
            ASSERT_TRUE(writer.RefreshDataCache(false));
            // Switched on before the value is written or deleted, so that the change reaches the
            // store the reader looks at.
            writer.ExchangeForceWrites(1);
            if (c.word.empty()) {
                writer.DeleteCaches();
            } else {
                const ByteBuffer word(c.word.data(), c.word.size());
                writer.WriteCacheValue(CXString("XCapsFlags"), &word);
            }
        }
        MSDeviceCapabilities reader;
        reader.Initialize(built.handle, nullptr, false, 1, 0, 0);
        // The return value says whether there are flags at all, so a whole word of zero gives
        // false just as a missing one does.
        EXPECT_EQ(reader.LoadCapabilityFlags(), c.flags != 0);
        EXPECT_EQ(reader.GetStoredCapsFlags(), c.flags);
        EXPECT_EQ(reader.GetLoadedFlags(), c.flags);
    }
    // An object bound to no printer has no cache, and so no flags.
    MSDeviceCapabilities unbound;
    EXPECT_FALSE(unbound.LoadCapabilityFlags());
    EXPECT_EQ(unbound.GetStoredCapsFlags(), 0u);
}

TEST(DeviceCapabilitiesCaches, DamagedPrinterDataIsNotTaken)
{
    BuiltPrinter built;
    {
        MSDeviceCapabilities builder;
        built.Build(builder);
        // The stored papers claim more records than they hold.
        ByteBuffer damaged(*builder.GetAnswer(MSDeviceCapabilities::kAnswerPapers));
        const std::uint32_t count = 1000;
        // Offset 12 is the count in the paper header. A count of 1000 claims 16 + 1000 * 152 =
        // 152016 bytes, far more than the blob has.
        std::memcpy(damaged.GetData() + 12, &count, 4);
        builder.ExchangeForceWrites(1);
        builder.WriteCacheValue(CXString("XPaperCaps"), &damaged);
    }
    MSDeviceCapabilities reader;
    std::uint32_t result = 0;
    // Asks along the single-value path first and the vector path next, because each of them reads
    // the stored blob and both have to refuse it.
    const HRESULT code =
        reader.GetCachedDeviceCapabilities(nullptr, built.handle, nullptr, DC_PAPERS, nullptr, nullptr, nullptr,
                                           DEVCAPS_UNKNOWN_CAPACITY, &result);
    EXPECT_TRUE(FAILED(code));
    std::vector<_tag_FormsInfoRec> papers;
    EXPECT_TRUE(FAILED(reader.GetPaperDatabaseCachedDeviceCapabilitiesVector(built.handle, nullptr, papers)));
    EXPECT_TRUE(papers.empty());
}

TEST(DeviceCapabilitiesBlobs, ABlobInTheDevmodeCountsOnlyWithItsCrc)
{
    BuiltPrinter printer("Devmode Blob Printer");
    MSDeviceCapabilities caps;
    caps.Initialize(printer.handle, nullptr, false, 1, 0, 1);
    ASSERT_TRUE(caps.RefreshDataCache(false));
    const DevCapsStapleRec staple{0, 1};
    const ByteBuffer blob(&staple, sizeof staple);
    // Computed with the seed of the object that will check it. The same bytes with another seed
    // would give another value and be refused.
    const std::uint32_t good = Crc32::GetCrc(blob.GetData(), blob.GetSize(), caps.GetCrcSeed());
    struct Case {
        const char* what;
        std::vector<std::uint8_t> carried;
        bool taken;
    };
    // The carried form is the CRC in the first 4 bytes and then the answer, here 4 + 8 = 12 bytes.
    std::vector<std::uint8_t> right(4 + blob.GetSize());
    std::memcpy(right.data(), &good, 4);
    std::memcpy(right.data() + 4, blob.GetData(), blob.GetSize());
    std::vector<std::uint8_t> wrong = right;
    // One flipped bit in the CRC is enough; the answer behind it is left intact, so only the
    // comparison can refuse the blob.
    wrong[0] ^= 0x01;
    const Case cases[] = {
        {"its CRC matches", right, true},
        {"its CRC does not match", wrong, false},
        {"shorter than a CRC", {1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a new DEVMODE, so a blob attached by an earlier case cannot be
        // found again.
        std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder().Fresh().Build();
        XDevmode devmode(reinterpret_cast<DEVMODEW*>(bytes.data()));
        AttributeBytesIndexedList carried;
        // The list entry is filed under the capability index, and the list under the capabilities'
        // name space; the lookup needs both to match.
        carried.SetAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(DC_STAPLE),
                                                 std::make_unique<AttributeBytesDataBlobValue>(
                                                     ByteBuffer(c.carried.data(), c.carried.size()), true)));
        devmode.SetAttributeBytesIndexedList(PersistentAttributes::GetMsDeviceCapabilitiesNameSpaceId(), carried);
        const std::unique_ptr<ByteBuffer> taken = caps.GetDevmodeCapabilityBlob(&devmode, DC_STAPLE);
        EXPECT_EQ(taken != nullptr, c.taken) << c.what;
        if (taken) {
            // What comes back is the answer alone, 8 bytes, with the CRC taken off.
            EXPECT_EQ(taken->GetSize(), sizeof staple);
            EXPECT_EQ(std::memcmp(taken->GetData(), &staple, sizeof staple), 0);
        }
    }
}

// The DEVMODE carries a paper answer of one A4 record with its CRC.
void CarryA4PaperBlob(XDevmode& devmode, std::uint32_t crcSeed)
{
    const ByteBuffer papers = CapabilityAnswerBlob(DevCapsPaperHeader{0, 0, 0, 1}, std::vector<_tag_FormsInfoRec>{Paper(9, 25001, "A4")});
    const std::uint32_t crc = Crc32::GetCrc(papers.GetData(), papers.GetSize(), crcSeed);
    // The CRC goes in front of the answer it was computed over, the order in which the reader
    // expects them.
    ByteBuffer carriedBytes(&crc, sizeof crc);
    carriedBytes.Append(papers.GetData(), papers.GetSize());
    AttributeBytesIndexedList carried;
    // Filed under DCX_PAPERRECORDS, the index the paper vector query asks with; under DC_PAPERS it
    // would not be the entry that query looks up.
    carried.SetAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(DCX_PAPERRECORDS),
                                             std::make_unique<AttributeBytesDataBlobValue>(carriedBytes, true)));
    devmode.SetAttributeBytesIndexedList(PersistentAttributes::GetMsDeviceCapabilitiesNameSpaceId(), carried);
}

TEST(DeviceCapabilitiesCaches, VectorQueriesFallBackToTheDevmodeOnlyWhenAllowed)
{
    BuiltPrinter printer("Devmode Fallback Printer");
    // Needed only for its CRC seed. Nothing is built for this printer, so its caches hold no
    // papers.
    MSDeviceCapabilities seeded;
    seeded.Initialize(printer.handle, nullptr, false, 1, 0, 1);
    ASSERT_TRUE(seeded.RefreshDataCache(false));
    std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder().Fresh().Build();
    XDevmode devmode(reinterpret_cast<DEVMODEW*>(bytes.data()));
    CarryA4PaperBlob(devmode, seeded.GetCrcSeed());

    // The printer's data holds no papers: only the blob mode 1 takes the DEVMODE's.
    for (const std::int32_t mode : {1, -1}) {
        // A new object per mode, so the paper taken from the DEVMODE in mode 1 cannot still be
        // held when mode -1 is tried.
        MsCachedDeviceCapabilities cached(&devmode, mode);
        const std::vector<_tag_FormsInfoRec> got = cached.GetPaperDatabase(printer.handle);
        ASSERT_EQ(got.size(), mode == 1 ? 1u : 0u) << "mode " << mode;
        if (mode == 1) {
            EXPECT_EQ(got[0].paperId, 9);
        }
    }
}

// The rendering plug-in's form: the three lists the generators read come
// from the printer's stored caches alone; a DEVMODE's blob never stands in.
TEST(DeviceCapabilitiesCaches, TheRenderingFormAnswersFromStoredCachesOnly)
{
    // The setting is static and so applies to all objects of the process. It is switched on before
    // the first of them is made and off again however the test ends.
    struct Switch {
        Switch() { MSDeviceCapabilities::SetAnswersFromStoredCachesOnly(true); }
        ~Switch() { MSDeviceCapabilities::SetAnswersFromStoredCachesOnly(false); }
    } rendering;
    BuiltPrinter bare("Rendering Bare Printer");
    MSDeviceCapabilities seeded;
    seeded.Initialize(bare.handle, nullptr, false, 1, 0, 1);
    ASSERT_TRUE(seeded.RefreshDataCache(false));
    // The object was never given a blob mode, so this value comes from the switch.
    EXPECT_EQ(seeded.GetDevmodeBlobMode(), MSDeviceCapabilities::kBlobModeStoredCaches);
    std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder().Fresh().Build();
    XDevmode devmode(reinterpret_cast<DEVMODEW*>(bytes.data()));
    CarryA4PaperBlob(devmode, seeded.GetCrcSeed());
    // No "XPaperCaps" in the caches or the printer data: E_FAIL, whatever
    // the DEVMODE carries and whatever blob mode was asked for.
    MSDeviceCapabilities reader;
    reader.SetDevmodeBlobMode(1);
    std::vector<_tag_FormsInfoRec> none;
    EXPECT_EQ(reader.GetPaperDatabaseCachedDeviceCapabilitiesVector(bare.handle, &devmode, none), E_FAIL);
    EXPECT_TRUE(none.empty());
    // The DEVMODE carries papers only, so for bins and resolutions there is nothing to be had from
    // either source.
    std::vector<_tag_InputBinCapsRec> noBins;
    EXPECT_EQ(reader.GetInputBinDataCachedDeviceCapabilitiesVector(bare.handle, &devmode, noBins), E_FAIL);
    std::vector<DevCapsResolutionRec> noResolutions;
    EXPECT_EQ(reader.GetResolutionEnumsCachedDeviceCapabilitiesVector(bare.handle, &devmode, noResolutions), E_FAIL);
    // A printer whose caches were stored answers all three from them.
    BuiltPrinter built("Rendering Built Printer");
    {
        MSDeviceCapabilities builder;
        built.Build(builder);
    }
    MSDeviceCapabilities rendering2;
    std::vector<_tag_FormsInfoRec> stored;
    EXPECT_TRUE(SUCCEEDED(rendering2.GetPaperDatabaseCachedDeviceCapabilitiesVector(built.handle, &devmode, stored)));
    // More than one paper proves the source: the same DEVMODE is passed, and its blob holds a
    // single A4 record.
    EXPECT_GT(stored.size(), 1u);
    std::vector<_tag_InputBinCapsRec> bins;
    EXPECT_TRUE(SUCCEEDED(rendering2.GetInputBinDataCachedDeviceCapabilitiesVector(built.handle, &devmode, bins)));
    EXPECT_FALSE(bins.empty());
    std::vector<DevCapsResolutionRec> resolutions;
    EXPECT_TRUE(
        SUCCEEDED(rendering2.GetResolutionEnumsCachedDeviceCapabilitiesVector(built.handle, &devmode, resolutions)));
    EXPECT_EQ(resolutions.size(), 2u);
    // Single queries: DC_MAXEXTENT's answer starts with the widest paper
    // (tenths of a millimetre in its low word).
    std::uint32_t result = 0;
    EXPECT_TRUE(SUCCEEDED(rendering2.GetCachedDeviceCapabilities(nullptr, built.handle, nullptr, DC_MAXEXTENT, nullptr,
                                                                  nullptr, nullptr, 0, &result)));
    EXPECT_GT(result & 0xFFFF, 0u);
}

}  // namespace msdevicecapabilities_test

namespace msdevicecapabilities_test {

// ---- The user-interface plug-in's dispatcher ----

struct HandlerCase {
    const char* name;
    std::uint16_t index;
    std::uint32_t oldResult;
    bool answered;
    std::uint32_t result;
};

std::uint32_t AskHandler(MSDeviceCapabilities& caps, HANDLE printer, const HandlerCase& c, HRESULT& code)
{
    // A start value that no case expects. An unanswered index must still give back the old result,
    // so the handler has to write it on failure too.
    std::uint32_t result = 0xDEAD;
    // Binds in caller mode 1 before asking; the handler is then given the same handle, so the
    // binding stays.
    caps.Initialize(printer, nullptr, false, 1, 0, 1);
    code = caps.DeviceCapabilitiesHandler(nullptr, printer, nullptr, c.index, nullptr, nullptr, nullptr, c.oldResult,
                                          &result);
    return result;
}

class DeviceCapabilitiesHandlerTest : public tavik::test::StateRootTest {};

// BuiltPrinter is made without Build, so no answers are stored. Some indexes still succeed,
// because a fixed answer or the old result is good enough for them, while the rest return E_FAIL
// with the old result.
TEST_F(DeviceCapabilitiesHandlerTest, WithNothingAvailableFieldsCollateStapleAndMediaReadyAreAnswered)
{
    BuiltPrinter unbuilt("Handler Printer Without Answers");
    // The fields answer keeps the bits passed in: 0x40 together with 0x0201990E, which the next
    // test gets from an old result of 0, gives 0x0201994E. Collate replaces its old 7 with 1.
    // Media ready succeeds with the old 5, yet its packed form fails.
    const HandlerCase cases[] = {
        {"fields", DC_FIELDS, 0x40, true, 0x0201994E},
        {"collate", DC_COLLATE, 7, true, 1},
        {"papers", DC_PAPERS, 5, false, 5},
        // Without their data these two keep the old result.
        {"staple", DC_STAPLE, 5, true, 5},
        {"media ready", DC_MEDIAREADY, 5, true, 5},
        {"media ready names", DCX_MEDIAREADYMULTISZ, 5, false, 5},
        {"an index of its own", 8, 5, false, 5},
    };
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, so no answer loaded for one index can help the next.
        MSDeviceCapabilities caps;
        HRESULT code = S_OK;
        const std::uint32_t result = AskHandler(caps, unbuilt.handle, c, code);
        EXPECT_EQ(code, c.answered ? S_OK : E_FAIL);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(DeviceCapabilitiesHandlerTest, StoredAnswersAreDispatchedByIndexAndOtherIndexesFail)
{
    BuiltPrinter built("Handler Printer");
    {
        MSDeviceCapabilities builder;
        built.Build(builder);
    }
    // The lists are asked without a buffer and with an unknown capacity, so the result is the real
    // number of records. An index outside the dispatcher's own, and one for which this printer has
    // no answer, both keep the old 5.
    const HandlerCase cases[] = {
        {"fields", DC_FIELDS, 0, true, 0x0201990E},
        {"papers", DC_PAPERS, DEVCAPS_UNKNOWN_CAPACITY, true, 9},
        {"bins", DC_BINS, DEVCAPS_UNKNOWN_CAPACITY, true, 4},
        {"resolutions", DC_ENUMRESOLUTIONS, DEVCAPS_UNKNOWN_CAPACITY, true, 2},
        {"an index of its own", 8, 5, false, 5},
        {"print quality levels", DCX_PRINTQUALITYLEVELS, 5, false, 5},
    };
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.name);
        MSDeviceCapabilities caps;
        HRESULT code = S_OK;
        const std::uint32_t result = AskHandler(caps, built.handle, c, code);
        // Tested with SUCCEEDED, since lists come back with a success code of their own, while a
        // refusal is checked for exactly E_FAIL.
        EXPECT_EQ(SUCCEEDED(code), c.answered) << std::hex << code;
        if (!c.answered) {
            EXPECT_EQ(code, E_FAIL);
        }
        EXPECT_EQ(result, c.result);
    }
}

}  // namespace msdevicecapabilities_test

namespace msdevicecapabilities_test {

// ---- Binding to a printer ----

class DeviceCapabilitiesBindingTest : public tavik::test::StateRootTest {
protected:
    // The rights test changes this process-wide setting; resetting it here keeps a failed run from
    // affecting later tests.
    ~DeviceCapabilitiesBindingTest() override { OperatingSystem::SetOkToWriteToHkcu(true); }
};

TEST_F(DeviceCapabilitiesBindingTest, NullAndInvalidHandlesAreRefusedByEveryBinding)
{
    MSDeviceCapabilities caps;
    // The cast gives both list elements the same type, without which the range could not be
    // deduced.
    for (HANDLE bad : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
        EXPECT_THROW(caps.Initialize(bad, nullptr, false, 2, 0, 0), ExceptionInvalidPrinterHandle);
        EXPECT_THROW(caps.InitializeWithSeeding(bad, nullptr, 2), ExceptionInvalidPrinterHandle);
        EXPECT_THROW(caps.SetContext(bad, nullptr, true, 2, 0, ProductData(), 0), ExceptionInvalidPrinterHandle);
    }
    // After six refusals the object is still unbound, which it shows as INVALID_HANDLE_VALUE and
    // not as null.
    EXPECT_EQ(caps.GetBoundPrinter(), INVALID_HANDLE_VALUE);
}

TEST_F(DeviceCapabilitiesBindingTest, TheSameHandleKeepsItsBindingUnlessForced)
{
    BuiltPrinter first("Binding Printer One");
    BuiltPrinter second("Binding Printer Two");
    // The interfaces are only kept, never called: two distinct addresses do.
    int uiA = 0;
    int uiB = 0;
    auto* const a = reinterpret_cast<IPrintOemDriverUI*>(&uiA);
    auto* const b = reinterpret_cast<IPrintOemDriverUI*>(&uiB);
    struct Step {
        const char* what;
        HANDLE printer;
        IPrintOemDriverUI* driverUI;
        bool force;
        std::int32_t mode;
        std::int32_t secondaryMode;
        IPrintOemDriverUI* keptUI;
        std::int32_t keptSecondaryMode;
    };
    // The steps build on one another with a single object. The caller mode is taken each time,
    // even 0. A secondary mode is taken only if it is not 0, so the 3 of the first step lasts
    // until the forced step sets 2, and that 2 survives the change of printer. The interface
    // changes only with a new handle or with force, and then a null replaces the old one as well.
    const Step steps[] = {
        {"a first binding keeps the interface", first.handle, a, false, 1, 3, a, 3},
        {"the same handle again changes the modes only", first.handle, b, false, 2, 0, a, 3},
        {"a secondary mode of 0 leaves the kept one", first.handle, nullptr, false, 2, 0, a, 3},
        {"a forced binding takes the new interface", first.handle, b, true, 1, 2, b, 2},
        {"another printer binds anew", second.handle, nullptr, false, 0, 0, nullptr, 2},
    };
    MSDeviceCapabilities caps;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        caps.Initialize(step.printer, step.driverUI, step.force, step.mode, step.secondaryMode, 0);
        EXPECT_EQ(caps.GetBoundPrinter(), step.printer);
        EXPECT_EQ(caps.GetDriverUI(), step.keptUI);
        EXPECT_EQ(caps.GetCallerMode(), step.mode);
        EXPECT_EQ(caps.GetSecondaryMode(), step.keptSecondaryMode);
    }
    // Seeding binds the same way, without force: the handle bound stays.
    caps.InitializeWithSeeding(second.handle, a, 2);
    EXPECT_EQ(caps.GetDriverUI(), nullptr);
    EXPECT_EQ(caps.GetCallerMode(), 2);
    // Now the handle differs, so the interface is taken, while the secondary mode keeps the 2 from
    // the forced step.
    caps.InitializeWithSeeding(first.handle, a, 0);
    EXPECT_EQ(caps.GetBoundPrinter(), first.handle);
    EXPECT_EQ(caps.GetDriverUI(), a);
    EXPECT_EQ(caps.GetSecondaryMode(), 2);
}

TEST_F(DeviceCapabilitiesBindingTest, TheLowRightsFlagIsWantedOnlyWhereTheUsersSettingsMayBeWritten)
{
    BuiltPrinter printer("Binding Printer Rights");
    struct Case {
        bool okToWrite;
        std::uint8_t wanted;
        std::uint8_t initialized;
        std::uint8_t seeded;
    };
    // Where writing is allowed, the flag is the one asked for; where it is not, it is 1 whatever
    // was asked. Seeding takes no flag argument and acts as if 0 had been asked, so wanted 1 with
    // writing allowed goes from 1 back to 0.
    const Case cases[] = {{true, 0, 0, 0}, {true, 1, 1, 0}, {false, 0, 1, 1}, {false, 1, 1, 1}};
    for (const Case& c : cases) {
        // The flag is converted to int because a stream would print an 8-bit value as a character.
        SCOPED_TRACE(testing::Message() << "ok " << c.okToWrite << ", wanted " << int{c.wanted});
        OperatingSystem::SetOkToWriteToHkcu(c.okToWrite);
        MSDeviceCapabilities caps;
        caps.Initialize(printer.handle, nullptr, false, 2, 0, c.wanted);
        EXPECT_EQ(caps.GetLowRightsFlag(), c.initialized);
        // The same handle is bound again without force, so these calls also show that the flag is
        // worked out anew even when the binding itself is kept.
        caps.SetContext(printer.handle, nullptr, false, 2, 0, ProductData(), c.wanted);
        EXPECT_EQ(caps.GetLowRightsFlag(), c.initialized);
        caps.InitializeWithSeeding(printer.handle, nullptr, 2);
        EXPECT_EQ(caps.GetLowRightsFlag(), c.seeded);
    }
}

TEST_F(DeviceCapabilitiesBindingTest, SetContextCopiesTheProductDataBeforeItBinds)
{
    BuiltPrinter printer("Binding Printer Product");
    ProductData product;
    product.SetControllerFamily(0x400);
    MSDeviceCapabilities caps;
    int ui = 0;
    auto* const driverUI = reinterpret_cast<IPrintOemDriverUI*>(&ui);
    // Caller mode 0 and secondary mode 3 differ, so exchanged arguments would show. The product
    // data must arrive along with the interface and both modes.
    caps.SetContext(printer.handle, driverUI, false, 0, 3, product, 0);
    EXPECT_EQ(caps.GetProductData().GetControllerFamily(false), 0x400);
    EXPECT_EQ(caps.GetDriverUI(), driverUI);
    EXPECT_EQ(caps.GetSecondaryMode(), 3);
    EXPECT_EQ(caps.GetCallerMode(), 0);
}

}  // namespace msdevicecapabilities_test

namespace msdevicecapabilities_test {

// ---- The bin numbers for a DEVMODE ----

class DeviceCapabilitiesBinIdsTest : public tavik::test::StateRootTest {};

// Compares the vector query with the dispatcher's DC_BINS answer. With stored bins the DEVMODE is
// not needed, so passing one must change nothing.
TEST_F(DeviceCapabilitiesBinIdsTest, TheBinNumbersAreThoseDcBinsAnswersWithOrWithoutADevmode)
{
    BuiltPrinter built("Bin Ids Printer");
    {
        MSDeviceCapabilities builder;
        built.Build(builder);
    }
    MSDeviceCapabilities asked;
    asked.Initialize(built.handle, nullptr, false, 2, 0, 0);
    std::uint32_t count = 0;
    // The first call, without a buffer, gets the number of bins; the second passes that number as
    // its capacity. The result is then used to trim the vector to what was really copied.
    ASSERT_TRUE(SUCCEEDED(asked.DeviceCapabilitiesHandler(nullptr, built.handle, nullptr, DC_BINS, nullptr, nullptr,
                                                          nullptr, DEVCAPS_UNKNOWN_CAPACITY, &count)));
    ASSERT_GT(count, 0u);
    std::vector<std::uint16_t> answered(count);
    ASSERT_TRUE(SUCCEEDED(asked.DeviceCapabilitiesHandler(nullptr, built.handle, nullptr, DC_BINS, answered.data(),
                                                          nullptr, nullptr, count, &count)));
    answered.resize(count);

    std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder().Fresh().Build();
    struct Case {
        const char* what;
        DEVMODEW* devmode;
    };
    const Case cases[] = {{"without a DEVMODE", nullptr},
                          {"with a DEVMODE", reinterpret_cast<DEVMODEW*>(bytes.data())}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MSDeviceCapabilities caps;
        // The vector starts with a value that is no answer. It has to be gone afterwards, since
        // this query replaces the contents and does not append.
        std::vector<std::uint16_t> ids{0xBEEF};
        EXPECT_TRUE(SUCCEEDED(caps.GetInputBinIdsForDevmode(built.handle, c.devmode, ids)));
        EXPECT_EQ(ids, answered);
    }
}

TEST_F(DeviceCapabilitiesBinIdsTest, APrinterWithoutBinAnswersGivesNoBinNumbers)
{
    BuiltPrinter unbuilt("Bin Ids Printer Without Answers");
    MSDeviceCapabilities caps;
    std::vector<std::uint16_t> ids;
    // Without stored bins and without a DEVMODE there is no source left, and the vector stays
    // empty.
    EXPECT_EQ(caps.GetInputBinIdsForDevmode(unbuilt.handle, nullptr, ids), E_FAIL);
    EXPECT_TRUE(ids.empty());
    // The null handle makes the binding throw inside the query, and the caller sees only E_FAIL
    // and never the exception.
    EXPECT_EQ(caps.GetInputBinIdsForDevmode(nullptr, nullptr, ids), E_FAIL);
    EXPECT_TRUE(ids.empty());
}

}  // namespace msdevicecapabilities_test
