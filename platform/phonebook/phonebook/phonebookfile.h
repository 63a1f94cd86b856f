// One phone book in memory, read from and written to the file format of
// phonebookapi.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "phonebook/phonebookapi.h"

struct PhonebookRecord {
    WORD id = 0;
    BYTE kind = kPhonebookIndividualEntry;
    std::u16string name;
    std::u16string faxNumber;
    std::array<std::u16string, kPhonebookExtraFieldCount> fields;
    std::vector<WORD> memberIds;
};

class PhonebookFile {
public:
    enum class Format {
        kLatest,    // wide 2.2
        kPrevious,  // wide 2.1
        kNarrow,    // narrow 1.0
    };

    static constexpr std::size_t kHeaderSize = 32;
    // No phone book of the format comes near this.
    static constexpr std::size_t kMaximumFileSize = 32 * 1024 * 1024;

    explicit PhonebookFile(Format format = Format::kLatest);

    // A result code of PhonebookResult: kInvalidData for anything that is
    // not a whole, sound phone book, kNotSupported for an unknown version.
    static std::int32_t Parse(const std::vector<std::uint8_t>& bytes, PhonebookFile& file);
    std::vector<std::uint8_t> Serialize() const;
    // Into the buffer, which keeps its room for the next time.
    void Serialize(std::vector<std::uint8_t>& bytes) const;

    Format GetFormat() const { return m_format; }
    bool IsWide() const { return m_format != Format::kNarrow; }
    BYTE GetVersionMajor() const;
    BYTE GetVersionMinor() const;
    // 2,500 for the latest format, 1,000 for the others.
    int GetEntryLimit() const;
    WORD GetFieldCount() const { return m_fieldCount; }

    const std::vector<PhonebookRecord>& GetRecords() const { return m_records; }
    const PhonebookRecord* Find(WORD id) const;
    PhonebookRecord* Find(WORD id);
    // The first entry of that name (ASCII letters without case) and fax number.
    const PhonebookRecord* Find(std::u16string_view name, std::u16string_view faxNumber) const;

    // Each returns a result code and changes nothing on failure. Texts are
    // cut to their fields; a narrow file keeps each character up to U+00FF
    // and '?' for any other.
    std::int32_t Add(PhonebookRecord record, WORD& id);
    // The texts only; kind and members stay.
    std::int32_t Modify(WORD id, PhonebookRecord record);
    // Also drops the entry from every group.
    std::int32_t Remove(WORD id);
    std::int32_t AddToGroup(WORD groupId, WORD entryId);
    std::int32_t RemoveFromGroup(WORD groupId, WORD entryId);

    // Used by tests to build files beyond what the operations allow.
    std::vector<PhonebookRecord>& MutableRecords() { return m_records; }

private:
    void FitTexts(PhonebookRecord& record) const;
    bool NameTaken(const PhonebookRecord& record, WORD ignoredId) const;
    bool MembersSound(const PhonebookRecord& record) const;
    WORD NextFreeId() const;

    Format m_format;
    WORD m_fieldCount = kPhonebookExtraFieldCount;
    WORD m_lastId = 0;
    std::vector<PhonebookRecord> m_records;
};

// ASCII letters folded; used for names and filter words.
bool PhonebookTextsEqualNoCase(std::u16string_view a, std::u16string_view b);
