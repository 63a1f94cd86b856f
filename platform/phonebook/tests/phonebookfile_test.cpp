/*
 * Builds phone books in memory through Add, turns them into bytes with Serialize and reads them
 * back with Parse, checking the file layout as well as the rules for changing entries and groups.
 * Small helpers make records and a three-entry sample whose ids and byte offsets are known. The
 * damage test relies on those offsets: it changes a copy of the sample's bytes, renews the
 * checksum where another check is meant to refuse them, and expects Parse to leave its target
 * alone.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "phonebook/phonebookfile.h"

namespace phonebookfile_test {

using namespace PhonebookResult;

PhonebookRecord Individual(const std::u16string& name, const std::u16string& fax)
{
    PhonebookRecord record;
    record.name = name;
    record.faxNumber = fax;
    record.fields[0] = u"Org";
    record.fields[4] = name + u"@example.com";
    return record;
}

PhonebookRecord Group(const std::u16string& name, std::vector<WORD> members = {})
{
    PhonebookRecord record;
    record.kind = kPhonebookGroupEntry;
    record.name = name;
    record.memberIds = std::move(members);
    return record;
}

WORD AddOrFail(PhonebookFile& file, PhonebookRecord record)
{
    WORD id = 0;
    EXPECT_EQ(file.Add(std::move(record), id), kSuccess);
    return id;
}

// Two individual entries and a group of both.
PhonebookFile SampleFile(PhonebookFile::Format format)
{
    PhonebookFile file(format);
    // Adding in this order gives ids 1, 2 and 3; the damaged cases write these numbers into the
    // bytes, so a change here breaks them.
    const WORD ann = AddOrFail(file, Individual(u"Ann Lee", u"+44 20 1234"));
    const WORD bob = AddOrFail(file, Individual(u"Bob", u"555"));
    AddOrFail(file, Group(u"Sales", {ann, bob}));
    return file;
}

// Renews the checksum of the bytes after the header, at offset 16, low byte first. Callers must
// pass at least 32 bytes, since the unsigned subtraction would wrap below that.
void FixCrc(std::vector<std::uint8_t>& bytes)
{
    const uLong crc = ::crc32(::crc32(0L, Z_NULL, 0), bytes.data() + 32, static_cast<uInt>(bytes.size() - 32));
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
}

// Order and ids count as well as texts; the format is not compared, so callers check it
// themselves.
bool SameRecords(const PhonebookFile& a, const PhonebookFile& b)
{
    if (a.GetRecords().size() != b.GetRecords().size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.GetRecords().size(); ++i) {
        const PhonebookRecord& x = a.GetRecords()[i];
        const PhonebookRecord& y = b.GetRecords()[i];
        if (x.id != y.id || x.kind != y.kind || x.name != y.name || x.faxNumber != y.faxNumber ||
            x.fields != y.fields || x.memberIds != y.memberIds) {
            return false;
        }
    }
    return true;
}

TEST(PhonebookFile, EachFormatReadsBackWhatItWrote)
{
    for (const auto format :
         {PhonebookFile::Format::kLatest, PhonebookFile::Format::kPrevious, PhonebookFile::Format::kNarrow}) {
        const PhonebookFile written = SampleFile(format);
        PhonebookFile read;
        ASSERT_EQ(PhonebookFile::Parse(written.Serialize(), read), kSuccess);
        EXPECT_EQ(read.GetFormat(), format);
        EXPECT_TRUE(SameRecords(read, written));
        EXPECT_EQ(read.GetFieldCount(), 5);
    }
    EXPECT_EQ(PhonebookFile(PhonebookFile::Format::kLatest).GetEntryLimit(), 2500);
    EXPECT_EQ(PhonebookFile(PhonebookFile::Format::kPrevious).GetEntryLimit(), 1000);
    EXPECT_EQ(PhonebookFile(PhonebookFile::Format::kNarrow).GetEntryLimit(), 1000);
}

TEST(PhonebookFile, NarrowFilesKeepLatinTextAndMarkTheRest)
{
    PhonebookFile file(PhonebookFile::Format::kNarrow);
    // U+00FC fits in Latin-1 and survives; U+0141 lies above 0xFF and comes back as a question
    // mark.
    const WORD id = AddOrFail(file, Individual(u"J\u00FCrgen \u0141ukasz", u"1"));
    PhonebookFile read;
    ASSERT_EQ(PhonebookFile::Parse(file.Serialize(), read), kSuccess);
    EXPECT_EQ(read.Find(id)->name, u"J\u00FCrgen ?ukasz");
}

TEST(PhonebookFile, TextsAreCutToTheirFields)
{
    PhonebookFile file;
    // Each text is longer than its field. The fields hold 32, 47 and 60 characters with the ending
    // zero, which leaves 31, 46 and 59; the cut shows right after Add, before anything is written
    // as bytes.
    PhonebookRecord record = Individual(std::u16string(40, u'n'), std::u16string(50, u'1'));
    record.fields[2] = std::u16string(70, u'x');
    const WORD id = AddOrFail(file, record);
    EXPECT_EQ(file.Find(id)->name.size(), 31u);
    EXPECT_EQ(file.Find(id)->faxNumber.size(), 46u);
    EXPECT_EQ(file.Find(id)->fields[2].size(), 59u);
}

TEST(PhonebookFile, AddsUpToTheLimitAndRefusesDuplicates)
{
    PhonebookFile file(PhonebookFile::Format::kPrevious);
    for (int i = 0; i < 1000; ++i) {
        // The names are equal, so the numbers must differ: the letter goes round every 26 entries,
        // and each round adds a zero. Entry 0 is FA0, 26 is FA00 and 999 is FL with 39 zeros, 41
        // characters, short enough not to be cut to the field's 46.
        AddOrFail(file, Individual(u"Name", u"F" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                                std::u16string(static_cast<std::size_t>(i / 26 + 1), u'0')));
    }
    WORD id = 0;
    EXPECT_EQ(file.Add(Individual(u"One more", u"1"), id), kPhonebookFull);

    PhonebookFile small;
    AddOrFail(small, Individual(u"Ann", u"1"));
    AddOrFail(small, Group(u"Sales"));
    EXPECT_EQ(small.Add(Individual(u"ANN", u"1"), id), kNameExists);  // name without case, same number
    EXPECT_EQ(small.Add(Group(u"sales"), id), kNameExists);
    AddOrFail(small, Individual(u"Ann", u"2"));   // another number
    AddOrFail(small, Individual(u"Sales", u"3"));  // an entry may share a group's name
    EXPECT_EQ(small.GetRecords().size(), 4u);
}

TEST(PhonebookFile, GroupsHoldOnlyIndividualEntries)
{
    PhonebookFile file;
    const WORD ann = AddOrFail(file, Individual(u"Ann", u"1"));
    const WORD sales = AddOrFail(file, Group(u"Sales"));
    const WORD other = AddOrFail(file, Group(u"Other"));
    WORD id = 0;
    EXPECT_EQ(file.Add(Group(u"Bad", {sales}), id), kInvalidParameter);
    EXPECT_EQ(file.Add(Group(u"Twice", {ann, ann}), id), kInvalidParameter);
    // One status covers both sides: a group can't be a member, and in the next call an individual
    // entry can't be the group.
    EXPECT_EQ(file.AddToGroup(sales, other), kNotFound);
    EXPECT_EQ(file.AddToGroup(ann, ann), kNotFound);
    EXPECT_EQ(file.AddToGroup(sales, ann), kSuccess);
    EXPECT_EQ(file.AddToGroup(sales, ann), kSuccess);  // already a member: no second copy
    EXPECT_EQ(file.Find(sales)->memberIds, std::vector<WORD>{ann});
    EXPECT_EQ(file.RemoveFromGroup(other, ann), kNotFound);

    // Removing an entry takes it out of its groups.
    EXPECT_EQ(file.Remove(ann), kSuccess);
    EXPECT_TRUE(file.Find(sales)->memberIds.empty());
    EXPECT_EQ(file.Remove(ann), kNotFound);
}

TEST(PhonebookFile, ModifyKeepsKindAndRefusesATakenName)
{
    PhonebookFile file;
    const WORD ann = AddOrFail(file, Individual(u"Ann", u"1"));
    AddOrFail(file, Individual(u"Bob", u"1"));
    PhonebookRecord renamed = Individual(u"Bob", u"1");
    renamed.kind = kPhonebookGroupEntry;
    // The passed kind is ignored: the entry is still an individual one, and as such Bob with
    // number 1 is taken.
    EXPECT_EQ(file.Modify(ann, renamed), kNameExists);
    renamed.name = u"Ann Lee";
    EXPECT_EQ(file.Modify(ann, renamed), kSuccess);
    EXPECT_EQ(file.Find(ann)->name, u"Ann Lee");
    EXPECT_EQ(file.Find(ann)->kind, kPhonebookIndividualEntry);
    EXPECT_EQ(file.Modify(999, renamed), kNotFound);

    // A group's members stay whatever the modification lists.
    const WORD group = AddOrFail(file, Group(u"Sales", {ann}));
    // The empty list would drop Ann if it were used; members are added and taken out through
    // AddToGroup and RemoveFromGroup instead.
    EXPECT_EQ(file.Modify(group, Group(u"Sales EMEA", {})), kSuccess);
    EXPECT_EQ(file.Find(group)->memberIds, std::vector<WORD>{ann});
    EXPECT_EQ(file.Find(group)->name, u"Sales EMEA");
}

TEST(PhonebookFile, NewIdsSkipZeroTheNoIdAndIdsInUse)
{
    PhonebookFile file;
    const WORD first = AddOrFail(file, Individual(u"A", u"1"));
    const WORD second = AddOrFail(file, Individual(u"B", u"1"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    ASSERT_EQ(file.Remove(second), kSuccess);
    EXPECT_EQ(AddOrFail(file, Individual(u"C", u"1")), 3);  // a removed id is not handed out again at once

    // Wrapping around the id space.
    PhonebookFile wrapped;
    std::vector<std::uint8_t> bytes = wrapped.Serialize();
    // Bytes 10 and 11 hold the last id given out, here 0xFFFE. Counting on gives 0xFFFF, the
    // no-id, and then 0; both are skipped, so the next entry gets 1.
    bytes[10] = 0xFE;
    bytes[11] = 0xFF;
    FixCrc(bytes);
    ASSERT_EQ(PhonebookFile::Parse(bytes, wrapped), kSuccess);
    EXPECT_EQ(AddOrFail(wrapped, Individual(u"A", u"1")), 1);
}

// Each case damages a sound file; the file must be refused, never misread.
struct DamagedCase {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    // True where the damage should get past the checksum, so that the refusal comes from the check
    // the case is about. The changed byte leaves it false, as there the checksum itself has to
    // notice.
    bool fixCrc;
    std::int32_t expected;
};

// The sample's first record starts at 32; a wide record is 8 + 2 * (32 + 47 + 5 * 60) bytes.
constexpr std::size_t kFirstRecord = 32;
// 766 bytes: 8 that include the id, member count and kind, then 379 UTF-16 units for the name, fax
// number and five extra fields.
constexpr std::size_t kWideRecordSize = 8 + 2 * (32 + 47 + 5 * 60);
// Two records of 766 bytes lie before it, so the group starts at 32 + 1532 = 1564; its member ids
// follow its fixed part at 2330.
constexpr std::size_t kGroupRecord = kFirstRecord + 2 * kWideRecordSize;

void SetU16(std::vector<std::uint8_t>& bytes, std::size_t offset, WORD value)
{
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

TEST(PhonebookFile, DamagedFilesAreRefused)
{
    // In the header, offset 4 is the kind of file, 6 the version, 8 the number of extra fields and
    // 12 the record count. Within a record, 0 is the id, 2 the member count, 4 the entry kind and
    // 8 the name. The member listed twice is made by writing 1 at 2332, since 2330 already holds
    // Ann's id 1.
    const std::vector<DamagedCase> cases = {
        {"empty", [](auto& b) { b.clear(); }, false, kInvalidData},
        {"shorter than a header", [](auto& b) { b.resize(31); }, false, kInvalidData},
        {"another magic", [](auto& b) { b[0] = 'X'; }, false, kInvalidData},
        {"an unknown kind", [](auto& b) { SetU16(b, 4, 0x1234); }, false, kInvalidData},
        {"a newer version", [](auto& b) { b[6] = 3; }, false, kNotSupported},
        {"a narrow 2.2", [](auto& b) { SetU16(b, 4, kNarrowPhonebookSignature); }, false, kNotSupported},
        {"six extra fields", [](auto& b) { SetU16(b, 8, 6); }, false, kInvalidData},
        {"cut short by a byte", [](auto& b) { b.pop_back(); }, true, kInvalidData},
        {"cut in the header's records", [](auto& b) { b.resize(kFirstRecord + 10); }, true, kInvalidData},
        {"a byte more", [](auto& b) { b.push_back(0); }, true, kInvalidData},
        {"a byte changed", [](auto& b) { b[kFirstRecord + 20] ^= 0x40; }, false, kInvalidData},
        {"more records counted than there are", [](auto& b) { b[12] = 4; }, true, kInvalidData},
        {"an unknown entry kind", [](auto& b) { b[kFirstRecord + 4] = 3; }, true, kInvalidData},
        {"id 0", [](auto& b) { SetU16(b, kFirstRecord, 0); }, true, kInvalidData},
        {"the no-id", [](auto& b) { SetU16(b, kFirstRecord, 0xFFFF); }, true, kInvalidData},
        {"two entries of one id", [](auto& b) { SetU16(b, kFirstRecord + kWideRecordSize, 1); }, true, kInvalidData},
        {"a name without its end",
         [](auto& b) { std::fill(b.begin() + kFirstRecord + 8, b.begin() + kFirstRecord + 8 + 64, 'a'); }, true,
         kInvalidData},
        {"an individual entry with members", [](auto& b) { SetU16(b, kFirstRecord + 2, 1); }, true, kInvalidData},
        {"a member that is not there", [](auto& b) { SetU16(b, kGroupRecord + kWideRecordSize, 77); }, true,
         kInvalidData},
        {"a member that is the group", [](auto& b) { SetU16(b, kGroupRecord + kWideRecordSize, 3); }, true,
         kInvalidData},
        {"a member listed twice", [](auto& b) { SetU16(b, kGroupRecord + kWideRecordSize + 2, 1); }, true,
         kInvalidData},
        {"more members counted than follow", [](auto& b) { SetU16(b, kGroupRecord + 2, 3); }, true, kInvalidData},
        {"a group larger than the limit", [](auto& b) { SetU16(b, kGroupRecord + 2, 2501); }, true, kInvalidData},
    };
    const std::vector<std::uint8_t> sound = SampleFile(PhonebookFile::Format::kLatest).Serialize();
    // The last 4 bytes are the group's two member ids, 2 bytes each, which makes 2334 in all. If
    // the record size changes, this stops the test before the offsets above damage the wrong
    // place.
    ASSERT_EQ(sound.size(), kGroupRecord + kWideRecordSize + 4);
    for (const DamagedCase& c : cases) {
        std::vector<std::uint8_t> bytes = sound;
        c.damage(bytes);
        if (c.fixCrc && bytes.size() >= 32) {
            FixCrc(bytes);
        }
        // The target starts as narrow while the bytes are of the latest format, so a Parse that
        // stored the format before finding the damage would be noticed.
        PhonebookFile file = SampleFile(PhonebookFile::Format::kNarrow);
        EXPECT_EQ(PhonebookFile::Parse(bytes, file), c.expected) << c.what;
        EXPECT_EQ(file.GetFormat(), PhonebookFile::Format::kNarrow) << c.what << ": the target was changed";
    }
}

}  // namespace phonebookfile_test
