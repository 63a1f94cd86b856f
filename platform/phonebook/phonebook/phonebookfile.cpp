/*
 * Keeps one phone book in memory and converts it to and from the bytes of its file. Parse builds
 * the records from untrusted bytes and checks them; the editing methods then change them in place,
 * and Serialize writes them out with a new checksum. Nothing here touches the disk. The editing
 * methods make their checks before changing a record, so a call that returns an error leaves the
 * phone book as it was. Lookups are linear walks over the record vector, whose order is also the
 * file's order.
 */
#include "phonebook/phonebookfile.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <set>
#include <utility>

namespace {

// Four characters without a terminating zero, so sizeof gives both the length to compare and the
// offset where the next header field starts.
constexpr char kPhonebookMagic[4] = {'T', 'K', 'P', 'B'};
// Id 2, member count 2, kind 1 and three zero bytes.
constexpr std::size_t kRecordFixedSize = 8;

// Folds ASCII only: "A" equals "a", but U+00C4 and U+00E4 stay different.
char16_t PhonebookLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

// Writes into a buffer already sized and zeroed, from an offset on.
class PhonebookByteWriter {
public:
    // Holds a reference and checks no bounds, so the buffer must outlive the writer and already
    // have its full size.
    PhonebookByteWriter(std::vector<std::uint8_t>& bytes, std::size_t offset) : m_bytes(bytes), m_offset(offset) {}
    void U8(std::uint8_t value) { m_bytes[m_offset++] = value; }
    void U16(std::uint16_t value)
    {
        // The low byte goes first whatever the machine's order: 0x5347 is written as 47 53.
        U8(static_cast<std::uint8_t>(value & 0xFF));
        U8(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value)
    {
        U16(static_cast<std::uint16_t>(value & 0xFFFF));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    void Skip(std::size_t count) { m_offset += count; }
    // The text, and the zeros already there up to the field's length; the
    // text fits. Whole phone books are written on every change: wide texts
    // are copied at once where the machine's order is the file's.
    void Text(const std::u16string& text, int length, bool wide)
    {
        if (wide && std::endian::native == std::endian::little) {
            std::memcpy(m_bytes.data() + m_offset, text.data(), text.size() * 2);
            // Moves on by the field's width, not the text's: a wide name "Bob" copies 6 bytes and
            // advances 64.
            m_offset += static_cast<std::size_t>(length) * 2;
            return;
        }
        const std::size_t start = m_offset;
        for (const char16_t unit : text) {
            // The narrow cast keeps only the low byte; FitPhonebookText has by then replaced units
            // above 0xFF in texts that were added or modified.
            wide ? U16(unit) : U8(static_cast<std::uint8_t>(unit));
        }
        m_offset = start + static_cast<std::size_t>(length) * (wide ? 2 : 1);
    }

private:
    std::vector<std::uint8_t>& m_bytes;
    std::size_t m_offset;
};

class PhonebookByteReader {
public:
    // Only Has compares with the end of the data. The reading calls do not, so the caller must ask
    // Has for enough bytes first.
    PhonebookByteReader(const std::vector<std::uint8_t>& bytes, std::size_t offset) : m_bytes(bytes), m_offset(offset)
    {
    }
    // Subtracting from the size avoids an overflow in offset + count, and is right as long as the
    // offset has not passed the end.
    bool Has(std::size_t count) const { return m_bytes.size() - m_offset >= count; }
    bool AtEnd() const { return m_offset == m_bytes.size(); }
    std::uint8_t U8() { return m_bytes[m_offset++]; }
    std::uint16_t U16()
    {
        // A statement of its own, so that the low byte is certainly read before the high one.
        const std::uint16_t low = U8();
        return static_cast<std::uint16_t>(low | (U8() << 8));
    }
    void Skip(std::size_t count) { m_offset += count; }
    // False when the field holds no terminator.
    bool Text(std::u16string& text, int length, bool wide)
    {
        text.clear();
        bool terminated = false;
        // Goes through the whole field even after the terminator, so that the reader then stands
        // at the next field.
        for (int i = 0; i < length; ++i) {
            const char16_t unit = wide ? U16() : U8();
            terminated = terminated || unit == 0;
            if (!terminated) {
                text.push_back(unit);
            }
        }
        return terminated;
    }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_offset;
};

// Counts characters, not bytes: with five extra fields 32 + 47 + 5 * 60 = 379, which is 758 bytes
// wide or 379 narrow.
std::size_t RecordTextUnits(WORD fieldCount)
{
    return static_cast<std::size_t>(kPhonebookNameLength + kPhonebookFaxNumberLength) +
           static_cast<std::size_t>(kPhonebookFieldLength) * fieldCount;
}

// Cuts at the first zero, then to one less than the field so that a terminator always fits: a name
// of 40 characters keeps 31. In a narrow phone book, units beyond ISO-8859-1 become "?".
void FitPhonebookText(std::u16string& text, int length, bool wide)
{
    const std::size_t end = text.find(u'\0');
    if (end != std::u16string::npos) {
        text.resize(end);
    }
    if (text.size() > static_cast<std::size_t>(length - 1)) {
        text.resize(static_cast<std::size_t>(length - 1));
    }
    if (!wide) {
        std::replace_if(text.begin(), text.end(), [](char16_t c) { return c > 0xFF; }, u'?');
    }
}

}  // namespace

bool PhonebookTextsEqualNoCase(std::u16string_view a, std::u16string_view b)
{
    // The sizes are compared first because std::equal reads as many units from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return PhonebookLower(x) == PhonebookLower(y);
           });
}

PhonebookFile::PhonebookFile(Format format) : m_format(format) {}

// Serialize writes these two version numbers and Parse recognises a format by them, so the three
// places must change together.
BYTE PhonebookFile::GetVersionMajor() const
{
    return m_format == Format::kNarrow ? 1 : 2;
}

BYTE PhonebookFile::GetVersionMinor() const
{
    return m_format == Format::kLatest ? 2 : (m_format == Format::kPrevious ? 1 : 0);
}

int PhonebookFile::GetEntryLimit() const
{
    return m_format == Format::kLatest ? 2500 : 1000;
}

// Works on a local phone book and moves it into the caller's only after the last check, so on any
// error the caller's object is untouched.
std::int32_t PhonebookFile::Parse(const std::vector<std::uint8_t>& bytes, PhonebookFile& file)
{
    using namespace PhonebookResult;
    // The size comes first: the comparison of the magic and the header reads that follow rely on
    // the bytes being there.
    if (bytes.size() < kHeaderSize || bytes.size() > kMaximumFileSize ||
        std::memcmp(bytes.data(), kPhonebookMagic, sizeof kPhonebookMagic) != 0) {
        return kInvalidData;
    }
    PhonebookByteReader header(bytes, sizeof kPhonebookMagic);
    const WORD signature = header.U16();
    const BYTE major = header.U8();
    const BYTE minor = header.U8();
    const WORD fieldCount = header.U16();
    const WORD lastId = header.U16();
    const std::uint32_t count = header.U16() | (static_cast<std::uint32_t>(header.U16()) << 16);
    const std::uint32_t crc = header.U16() | (static_cast<std::uint32_t>(header.U16()) << 16);
    Format format = Format::kLatest;
    if (signature == kWidePhonebookSignature && major == 2 && minor == 2) {
        format = Format::kLatest;
    } else if (signature == kWidePhonebookSignature && major == 2 && minor == 1) {
        format = Format::kPrevious;
    } else if (signature == kNarrowPhonebookSignature && major == 1 && minor == 0) {
        format = Format::kNarrow;
    } else if (signature == kWidePhonebookSignature || signature == kNarrowPhonebookSignature) {
        // A known signature with another version is reported before the checksum is looked at, so
        // such a file is called unsupported and not damaged.
        return kNotSupported;
    } else {
        return kInvalidData;
    }
    // The inner call returns zlib's starting value; the outer one runs over everything after the
    // header, just as Serialize computes it.
    const uLong computed = ::crc32(::crc32(0L, Z_NULL, 0), bytes.data() + kHeaderSize,
                                   static_cast<uInt>(bytes.size() - kHeaderSize));
    // The field count must be bounded before it drives the loop over record.fields. A count of
    // 0xFFFF or more cannot be sound, as only the 65,534 ids from 1 to 0xFFFE exist.
    if (fieldCount > kPhonebookExtraFieldCount || count >= kPhonebookNoId || computed != crc) {
        return kInvalidData;
    }

    PhonebookFile parsed(format);
    parsed.m_fieldCount = fieldCount;
    parsed.m_lastId = lastId;
    const bool wide = parsed.IsWide();
    const std::size_t textBytes = RecordTextUnits(fieldCount) * (wide ? 2 : 1);
    PhonebookByteReader reader(bytes, kHeaderSize);
    std::set<WORD> ids;
    // The count is still only a claim, so at most 4,096 records are reserved up front; the vector
    // grows further as records prove to be there.
    parsed.m_records.reserve(std::min<std::uint32_t>(count, 4096));
    for (std::uint32_t i = 0; i < count; ++i) {
        // Covers the fixed part and all texts at once, so no read before the member ids can pass
        // the end.
        if (!reader.Has(kRecordFixedSize + textBytes)) {
            return kInvalidData;
        }
        PhonebookRecord record;
        record.id = reader.U16();
        const WORD members = reader.U16();
        record.kind = reader.U8();
        reader.Skip(3);
        // If the name has no terminator the fax number is not read and later fields are taken from
        // the wrong place. That does no harm: fewer bytes are read than were checked, and the
        // record is rejected below.
        bool texts = reader.Text(record.name, kPhonebookNameLength, wide) &&
                     reader.Text(record.faxNumber, kPhonebookFaxNumberLength, wide);
        for (WORD f = 0; f < fieldCount; ++f) {
            texts = reader.Text(record.fields[f], kPhonebookFieldLength, wide) && texts;
        }
        // An individual entry must have no members, and a kind other than the two known ones is
        // unsound.
        const bool soundKind = record.kind == kPhonebookGroupEntry
                                   ? members <= parsed.GetEntryLimit()
                                   : record.kind == kPhonebookIndividualEntry && members == 0;
        // A repeated id shows as a failed insert. The room for member ids is checked here because
        // their number is known only now, and the loop below reads them unchecked.
        if (!texts || !soundKind || record.id == 0 || record.id == kPhonebookNoId || !ids.insert(record.id).second ||
            !reader.Has(static_cast<std::size_t>(members) * 2)) {
            return kInvalidData;
        }
        record.memberIds.reserve(members);
        for (WORD m = 0; m < members; ++m) {
            record.memberIds.push_back(reader.U16());
        }
        parsed.m_records.push_back(std::move(record));
    }
    if (!reader.AtEnd()) {
        return kInvalidData;
    }
    // Waits until all records are read, because a group may name an entry that comes after it in
    // the file.
    for (const PhonebookRecord& record : parsed.m_records) {
        if (!parsed.MembersSound(record)) {
            return kInvalidData;
        }
    }
    file = std::move(parsed);
    return kSuccess;
}

std::vector<std::uint8_t> PhonebookFile::Serialize() const
{
    std::vector<std::uint8_t> bytes;
    Serialize(bytes);
    return bytes;
}

// Fills a buffer the caller passes in, so its memory can serve again from one write to the next;
// earlier content is overwritten.
void PhonebookFile::Serialize(std::vector<std::uint8_t>& bytes) const
{
    const std::size_t textBytes = RecordTextUnits(m_fieldCount) * (IsWide() ? 2 : 1);
    std::size_t size = kHeaderSize;
    for (const PhonebookRecord& record : m_records) {
        size += kRecordFixedSize + textBytes + record.memberIds.size() * 2;
    }
    // The zeros matter: the writer skips reserved bytes and the rest of each text field, counting
    // on them being zero already.
    bytes.assign(size, 0);
    PhonebookByteWriter writer(bytes, kHeaderSize);
    for (const PhonebookRecord& record : m_records) {
        writer.U16(record.id);
        writer.U16(static_cast<std::uint16_t>(record.memberIds.size()));
        writer.U8(record.kind);
        writer.Skip(3);
        writer.Text(record.name, kPhonebookNameLength, IsWide());
        writer.Text(record.faxNumber, kPhonebookFaxNumberLength, IsWide());
        for (WORD f = 0; f < m_fieldCount; ++f) {
            writer.Text(record.fields[f], kPhonebookFieldLength, IsWide());
        }
        for (const WORD member : record.memberIds) {
            writer.U16(member);
        }
    }
    // The header comes last because its checksum needs the finished records. Its fields take 20
    // bytes, and the 12 after them stay zero.
    PhonebookByteWriter header(bytes, 0);
    for (const char c : kPhonebookMagic) {
        header.U8(static_cast<std::uint8_t>(c));
    }
    header.U16(IsWide() ? kWidePhonebookSignature : kNarrowPhonebookSignature);
    header.U8(GetVersionMajor());
    header.U8(GetVersionMinor());
    header.U16(m_fieldCount);
    header.U16(m_lastId);
    header.U32(static_cast<std::uint32_t>(m_records.size()));
    header.U32(static_cast<std::uint32_t>(
        ::crc32(::crc32(0L, Z_NULL, 0), bytes.data() + kHeaderSize, static_cast<uInt>(bytes.size() - kHeaderSize))));
}

// The pointer leads into the record vector and must not be kept across Add or Remove, which may
// move the records.
const PhonebookRecord* PhonebookFile::Find(WORD id) const
{
    const auto found =
        std::find_if(m_records.begin(), m_records.end(), [id](const PhonebookRecord& r) { return r.id == id; });
    return found == m_records.end() ? nullptr : &*found;
}

PhonebookRecord* PhonebookFile::Find(WORD id)
{
    // Dropping const is allowed here, since this overload is called only on a phone book that is
    // not const.
    return const_cast<PhonebookRecord*>(std::as_const(*this).Find(id));
}

// Returns the first match in file order, individual or group. The name is compared without ASCII
// case, the fax number exactly.
const PhonebookRecord* PhonebookFile::Find(std::u16string_view name, std::u16string_view faxNumber) const
{
    for (const PhonebookRecord& record : m_records) {
        if (PhonebookTextsEqualNoCase(record.name, name) && record.faxNumber == faxNumber) {
            return &record;
        }
    }
    return nullptr;
}

void PhonebookFile::FitTexts(PhonebookRecord& record) const
{
    FitPhonebookText(record.name, kPhonebookNameLength, IsWide());
    FitPhonebookText(record.faxNumber, kPhonebookFaxNumberLength, IsWide());
    for (std::size_t f = 0; f < record.fields.size(); ++f) {
        if (f < m_fieldCount) {
            FitPhonebookText(record.fields[f], kPhonebookFieldLength, IsWide());
        } else {
            // Serialize does not write fields beyond the file's count, so they are emptied to keep
            // memory the same as what a later Parse would give.
            record.fields[f].clear();
        }
    }
}

// Groups clash by name alone, individuals by name and fax number together: "Bob" with 12 clashes
// with "bob" with 12 but not with "Bob" with 34. A group and an individual may share a name. Add
// passes 0 as the ignored id, which no stored record has.
bool PhonebookFile::NameTaken(const PhonebookRecord& record, WORD ignoredId) const
{
    return std::any_of(m_records.begin(), m_records.end(), [&](const PhonebookRecord& other) {
        if (other.id == ignoredId || other.kind != record.kind || !PhonebookTextsEqualNoCase(other.name, record.name)) {
            return false;
        }
        return record.kind == kPhonebookGroupEntry || other.faxNumber == record.faxNumber;
    });
}

// Members must be distinct, existing individual entries, so a group never contains another group.
bool PhonebookFile::MembersSound(const PhonebookRecord& record) const
{
    if (record.kind != kPhonebookGroupEntry) {
        return record.memberIds.empty();
    }
    if (record.memberIds.size() > static_cast<std::size_t>(GetEntryLimit())) {
        return false;
    }
    std::set<WORD> seen;
    for (const WORD member : record.memberIds) {
        const PhonebookRecord* entry = Find(member);
        if (entry == nullptr || entry->kind != kPhonebookIndividualEntry || !seen.insert(member).second) {
            return false;
        }
    }
    return true;
}

// Counts on from the last id given out and wraps after 0xFFFE to 1, skipping ids in use: 5 gives
// 6, or 7 if 6 is taken. The search ends because Add has already made sure the phone book is below
// its entry limit, far fewer than the ids there are.
WORD PhonebookFile::NextFreeId() const
{
    WORD id = m_lastId;
    do {
        id = id >= kPhonebookNoId - 1 ? 1 : static_cast<WORD>(id + 1);
    } while (Find(id) != nullptr);
    return id;
}

std::int32_t PhonebookFile::Add(PhonebookRecord record, WORD& id)
{
    using namespace PhonebookResult;
    if (record.kind != kPhonebookIndividualEntry && record.kind != kPhonebookGroupEntry) {
        return kInvalidParameter;
    }
    if (m_records.size() >= static_cast<std::size_t>(GetEntryLimit())) {
        return kPhonebookFull;
    }
    // Must precede the name check: two names that differ only after their 31st character become
    // equal once cut.
    FitTexts(record);
    if (NameTaken(record, 0)) {
        return kNameExists;
    }
    if (!MembersSound(record)) {
        return kInvalidParameter;
    }
    record.id = NextFreeId();
    // The last id is stored in the file's header, so numbering continues after reopening and a
    // removed entry's id is not given out again at once.
    id = m_lastId = record.id;
    m_records.push_back(std::move(record));
    return kSuccess;
}

std::int32_t PhonebookFile::Modify(WORD id, PhonebookRecord record)
{
    using namespace PhonebookResult;
    PhonebookRecord* existing = Find(id);
    if (existing == nullptr) {
        return kNotFound;
    }
    record.id = id;
    // Kind and members come from the stored record, whatever the caller passed; only texts can
    // change here.
    record.kind = existing->kind;
    record.memberIds = existing->memberIds;
    FitTexts(record);
    // Ignoring the entry's own id lets it keep its name, or change just its case.
    if (NameTaken(record, id)) {
        return kNameExists;
    }
    *existing = std::move(record);
    return kSuccess;
}

std::int32_t PhonebookFile::Remove(WORD id)
{
    const auto found =
        std::find_if(m_records.begin(), m_records.end(), [id](const PhonebookRecord& r) { return r.id == id; });
    if (found == m_records.end()) {
        return PhonebookResult::kNotFound;
    }
    m_records.erase(found);
    // Groups must forget the id as well, or MembersSound would fail and Parse would refuse the
    // file when next read. A group left without members stays.
    for (PhonebookRecord& record : m_records) {
        std::erase(record.memberIds, id);
    }
    return PhonebookResult::kSuccess;
}

std::int32_t PhonebookFile::AddToGroup(WORD groupId, WORD entryId)
{
    PhonebookRecord* group = Find(groupId);
    const PhonebookRecord* entry = Find(entryId);
    if (group == nullptr || group->kind != kPhonebookGroupEntry || entry == nullptr ||
        entry->kind != kPhonebookIndividualEntry) {
        return PhonebookResult::kNotFound;
    }
    // Adding an existing member again succeeds and changes nothing; a new one goes to the end.
    if (std::find(group->memberIds.begin(), group->memberIds.end(), entryId) == group->memberIds.end()) {
        group->memberIds.push_back(entryId);
    }
    return PhonebookResult::kSuccess;
}

std::int32_t PhonebookFile::RemoveFromGroup(WORD groupId, WORD entryId)
{
    PhonebookRecord* group = Find(groupId);
    // The erase runs only once the group is known to exist and be a group; erasing nothing means
    // the entry was not a member.
    if (group == nullptr || group->kind != kPhonebookGroupEntry || std::erase(group->memberIds, entryId) == 0) {
        return PhonebookResult::kNotFound;
    }
    return PhonebookResult::kSuccess;
}
