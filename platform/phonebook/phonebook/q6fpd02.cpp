// The entry points of the phone-book library. Each interface is one set of
// templates over its texts, records and block; only the entry points are
// visible outside the library.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "phonebook/phonebookapi.h"
#include "phonebook/phonebookfile.h"
#include "phonebook/phonebookstore.h"
#include "win/unicodetext.h"

// extern "C" keeps the names unmangled, so callers can find them by their plain spelling.
#define PHONEBOOK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace PhonebookResult;

// Bounds the walk over a caller's filter list; words beyond the 256th are ignored.
constexpr std::size_t kMaximumFilterWords = 256;

struct NarrowPhonebookInterface {
    using Block = PHONEBOOKBLOCK;
    using Entry = PBE;
    using Char = char;
    using Filter = FILTER;
    static constexpr WORD kSignature = kNarrowPhonebookSignature;

    static int Descriptor(const Block& block) { return block.file; }
    static void SetDescriptor(Block& block, int descriptor) { block.file = descriptor; }
    // The step through unsigned char matters where char is signed: byte 0xE9 becomes U+00E9, while
    // a direct cast would extend the sign and give U+FFE9.
    static char16_t Widen(char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); }
    static char Narrow(char16_t c) { return c <= 0xFF ? static_cast<char>(c) : '?'; }
    // The store wants UTF-8, so each byte is taken as one character and encoded: byte 0xE9 becomes
    // the two bytes C3 A9. The path must end with a null character.
    static std::string PathOf(const char* path)
    {
        std::u16string wide;
        for (const char* p = path; *p != '\0'; ++p) {
            wide.push_back(Widen(*p));
        }
        return Utf16ToUtf8(wide);
    }
};

// The counterpart for 16-bit texts, where characters pass through unchanged and the block holds
// the descriptor in the form of a handle.
struct WidePhonebookInterface {
    using Block = WPHONEBOOKBLOCK;
    using Entry = WPBE;
    using Char = WCHAR;
    using Filter = WFILTER;
    static constexpr WORD kSignature = kWidePhonebookSignature;

    static int Descriptor(const Block& block)
    {
        // A handle has the width of a pointer, so a value outside the range of int becomes -1
        // rather than being cut to some other descriptor. Zero is accepted, since 0 is a valid
        // descriptor.
        const auto number = reinterpret_cast<std::intptr_t>(block.file);
        return number >= 0 && number <= INT32_MAX ? static_cast<int>(number) : -1;
    }
    static void SetDescriptor(Block& block, int descriptor)
    {
        // The number itself is stored, not a pointer to anything: descriptor 7 becomes the handle
        // value 7, and Descriptor turns it back into 7.
        block.file = descriptor < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(descriptor));
    }
    static char16_t Widen(WCHAR c) { return c; }
    static WCHAR Narrow(char16_t c) { return c; }
    static std::string PathOf(const WCHAR* path) { return Utf16ToUtf8(path); }
};

// The text of a field, up to its terminator or its end.
template <class I>
std::u16string FieldText(const typename I::Char* field, int length)
{
    // The length counts characters, not bytes. A field filled to its last character needs no
    // terminator, because the index is checked before the character is read.
    std::u16string text;
    for (int i = 0; i < length && field[i] != 0; ++i) {
        text.push_back(I::Widen(field[i]));
    }
    return text;
}

template <class I>
void SetFieldText(typename I::Char* field, int length, const std::u16string& text)
{
    // One place is kept for the terminator. With a length of 5, "abcdef" is stored as "abcd" and a
    // null; "ab" is followed by three nulls, so nothing of the field's former text remains behind
    // it.
    const std::size_t count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(length - 1));
    for (int i = 0; i < length; ++i) {
        field[i] = static_cast<std::size_t>(i) < count ? I::Narrow(text[static_cast<std::size_t>(i)]) : 0;
    }
}

// The block as an open file leaves it; content null: nothing is open.
template <class I>
void FillBlock(typename I::Block& block, int descriptor, const PhonebookFile* content)
{
    // The signature and the descriptor are what BlockInUse tests, so a block filled from null
    // content is refused by the calls that need an open phone book.
    block.signature = content != nullptr ? I::kSignature : 0;
    block.versionMajor = content != nullptr ? content->GetVersionMajor() : 0;
    block.versionMinor = content != nullptr ? content->GetVersionMinor() : 0;
    block.fieldCount = content != nullptr ? content->GetFieldCount() : 0;
    // This tells the format of the file, not the interface in use: a narrow file opened through
    // the wide interface gets the wide signature and 0 here.
    block.unicode = content != nullptr && content->IsWide() ? 1 : 0;
    I::SetDescriptor(block, content != nullptr ? descriptor : -1);
}

// A cheap test on the caller's block alone. Whether the descriptor is still open on its file is
// found out later by the store, which then gives kInvalidHandle.
template <class I>
bool BlockInUse(const typename I::Block* block)
{
    return block != nullptr && block->signature == I::kSignature && I::Descriptor(*block) >= 0;
}

// Expects a fresh record, as skipped parts keep what it holds. The entry's id is not read: Add
// hands out an id and Modify gets one as an argument. If entry.fields is not null, it must hold as
// many pointers as the file has fields; a null pointer among them leaves that text empty.
template <class I>
std::int32_t RecordFromEntry(const typename I::Entry& entry, const PhonebookFile& file, PhonebookRecord& record)
{
    record.kind = entry.kind;
    record.name = FieldText<I>(entry.name, kPhonebookNameLength);
    record.faxNumber = FieldText<I>(entry.faxNumber, kPhonebookFaxNumberLength);
    for (WORD f = 0; entry.fields != nullptr && f < file.GetFieldCount(); ++f) {
        if (entry.fields[f] != nullptr) {
            record.fields[f] = FieldText<I>(entry.fields[f], kPhonebookFieldLength);
        }
    }
    // Members count for groups alone; an individual entry with a member count is accepted and the
    // count ignored. An empty group may come with a null array.
    if (entry.kind == kPhonebookGroupEntry && entry.memberCount > 0) {
        // The limit is checked before the copy, so the count given by the caller cannot make it
        // read more than 2,500 ids, or 1,000 for the older formats.
        if (entry.memberIds == nullptr || entry.memberCount > file.GetEntryLimit()) {
            return kInvalidParameter;
        }
        record.memberIds.assign(entry.memberIds, entry.memberIds + entry.memberCount);
    }
    return kSuccess;
}

// Fills arrays that belong to the caller. Each non-null field pointer needs room for
// kPhonebookFieldLength characters, and memberIds needs room for all members of the record, since
// memberCount is purely an output here.
template <class I>
void EntryFromRecord(const PhonebookRecord& record, const PhonebookFile& file, typename I::Entry& entry)
{
    entry.id = record.id;
    entry.kind = record.kind;
    entry.memberCount = static_cast<WORD>(record.memberIds.size());
    SetFieldText<I>(entry.name, kPhonebookNameLength, record.name);
    SetFieldText<I>(entry.faxNumber, kPhonebookFaxNumberLength, record.faxNumber);
    for (WORD f = 0; entry.fields != nullptr && f < file.GetFieldCount(); ++f) {
        if (entry.fields[f] != nullptr) {
            SetFieldText<I>(entry.fields[f], kPhonebookFieldLength, record.fields[f]);
        }
    }
    // With a null array the ids are left out but memberCount is still set, so a caller can ask for
    // the count first and fetch the ids with a second call.
    if (entry.memberIds != nullptr) {
        std::copy(record.memberIds.begin(), record.memberIds.end(), entry.memberIds);
    }
}

// The code pointer is optional in the entry points, so results go through here instead of being
// stored directly.
void SetCode(std::int32_t* code, std::int32_t value)
{
    if (code != nullptr) {
        *code = value;
    }
}

// Nothing may leave an entry point: a failure of memory becomes a code.
template <class F>
void Guarded(std::int32_t* code, F&& f)
{
    // The callers may be C code, which cannot handle a C++ exception. Work that allocates
    // therefore runs inside f, including the conversion of texts and paths.
    try {
        f();
    } catch (...) {
        // An exception of whatever type is reported as kOutOfMemory.
        SetCode(code, kOutOfMemory);
    }
}

// A create or an open: the store's call fills the block when it succeeds.
template <class I, class StoreCall>
void StartPhonebook(typename I::Block* block, const typename I::Char* path, std::int32_t* code, StoreCall&& call)
{
    if (block == nullptr || path == nullptr) {
        return SetCode(code, kInvalidParameter);
    }
    // Cleared before the attempt, so a failed create or open leaves a block that BlockInUse
    // refuses, even if it described an open phone book before. A null path returns earlier and
    // leaves the block alone.
    FillBlock<I>(*block, -1, nullptr);
    Guarded(code, [&] {
        int descriptor = -1;
        std::shared_ptr<const PhonebookFile> content;
        const std::int32_t result = call(I::PathOf(path), descriptor, content);
        if (result == kSuccess) {
            // The content is needed just to fill the block. Its reference ends with this lambda,
            // after which the table can be the sole holder and Update can work in place.
            FillBlock<I>(*block, descriptor, content.get());
        }
        SetCode(code, result);
    });
}

template <class I>
void CreatePhonebook(typename I::Block* block, const typename I::Char* path, std::int32_t* code)
{
    // New phone books are version 2.2 through the wide interface and 1.0 through the narrow one.
    // The previous wide format is not created here, though a file in it can be opened.
    const auto format = I::kSignature == kWidePhonebookSignature ? PhonebookFile::Format::kLatest
                                                                 : PhonebookFile::Format::kNarrow;
    StartPhonebook<I>(block, path, code, [&](const std::string& file, int& descriptor, auto& content) {
        return PhonebookStore::Instance().Create(file, format, descriptor, content);
    });
}

// The format comes from the file and is not compared with the interface. The caller learns it from
// the version, field count and unicode members of the block.
template <class I>
void OpenPhonebook(typename I::Block* block, const typename I::Char* path, bool readOnly, std::int32_t* code)
{
    StartPhonebook<I>(block, path, code, [&](const std::string& file, int& descriptor, auto& content) {
        return PhonebookStore::Instance().Open(file, readOnly, descriptor, content);
    });
}

// Nothing is released: the entry is overwritten with an empty record, so its id and member count
// become 0. The block is not looked at and may be null. The default PhonebookFile has
// kPhonebookExtraFieldCount fields, so a non-null entry.fields must hold that many pointers.
template <class I>
void FreeEntry(typename I::Block*, typename I::Entry* entry, std::int32_t* code)
{
    if (entry == nullptr) {
        return SetCode(code, kInvalidParameter);
    }
    // The caller's field and member arrays stay its own; their texts go.
    EntryFromRecord<I>(PhonebookRecord(), PhonebookFile(), *entry);
    SetCode(code, kSuccess);
}

// The words of a text: runs of characters other than ASCII blanks and marks.
void AddCandidateWords(const std::u16string& text, std::vector<std::u16string_view>& words)
{
    // The views added to words point into text, which must outlive them. "Ann-Marie Lee" adds the
    // whole text, then "Ann", "Marie" and "Lee".
    if (text.empty()) {
        return;
    }
    // The whole text is a candidate too, so a filter that contains a blank, such as "Ann-Marie L",
    // can match.
    words.emplace_back(text);
    const auto separates = [](char16_t c) {
        // Characters from U+0080 on do not separate, so an accented letter stays inside its word.
        return c < 0x80 && !((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'));
    };
    std::size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && separates(text[start])) {
            ++start;
        }
        std::size_t end = start;
        while (end < text.size() && !separates(text[end])) {
            ++end;
        }
        // After trailing separators both positions stand at the end of the text, and no empty word
        // is added.
        if (end > start) {
            words.emplace_back(std::u16string_view(text).substr(start, end - start));
        }
        start = end;
    }
}

// Each filter word must match, but different words may match different candidates: "lee ann" given
// as two words finds "Ann Lee". Without filter words every record matches.
bool MatchesFilter(const PhonebookRecord& record, const std::vector<std::u16string>& words)
{
    std::vector<std::u16string_view> candidates;
    AddCandidateWords(record.name, candidates);
    AddCandidateWords(record.fields[0], candidates);
    AddCandidateWords(record.fields[4], candidates);
    // The fax number is added as a whole, not split, so a filter has to match it from its first
    // character.
    if (!record.faxNumber.empty()) {
        candidates.emplace_back(record.faxNumber);
    }
    return std::all_of(words.begin(), words.end(), [&](const std::u16string& word) {
        // The comparison is by prefix with or without an asterisk: "smi" and "Smi*" both find
        // "Smith". Whatever follows the first asterisk is ignored, so "Sm*th" acts like "Sm", and
        // "*" alone gives an empty prefix that matches every record.
        const std::u16string_view prefix = std::u16string_view(word).substr(0, word.find(u'*'));
        return prefix.empty() || std::any_of(candidates.begin(), candidates.end(), [&](std::u16string_view candidate) {
                   // The length is compared first, because substr on a shorter candidate would
                   // yield fewer characters than the prefix.
                   return candidate.size() >= prefix.size() &&
                          PhonebookTextsEqualNoCase(candidate.substr(0, prefix.size()), prefix);
               });
    });
}

// The list is an array of pointers to pointers, and a null at either level ends it. A null list
// gives no words, which MatchesFilter takes as a match for every record.
template <class I>
std::vector<std::u16string> FilterWords(const typename I::Filter* const* const* list)
{
    std::vector<std::u16string> words;
    for (std::size_t i = 0; list != nullptr && list[i] != nullptr && *list[i] != nullptr && i < kMaximumFilterWords;
         ++i) {
        words.push_back(FieldText<I>((*list[i])->text, kPhonebookFilterLength));
    }
    return words;
}

template <class I>
std::int32_t FindNext(typename I::Block* block, typename I::Entry* entry, const typename I::Filter* const* const* list,
                      std::int16_t* cursor, std::int32_t* endFlag);

template <class I>
std::int32_t FindFirstOrNext(typename I::Block* block, typename I::Entry* entry,
                             const typename I::Filter* const* const* list, std::int16_t* cursor,
                             std::int32_t* endFlag)
{
    // Set before the checks, so a caller that loops until the end flag also stops when the call
    // fails.
    if (endFlag != nullptr) {
        *endFlag = 1;
    }
    if (!BlockInUse<I>(block) || entry == nullptr || cursor == nullptr || endFlag == nullptr) {
        return 0;
    }
    std::int32_t found = 0;
    // There is no code parameter to report through: an exception leaves found at 0, which looks to
    // the caller like the end of the list.
    Guarded(nullptr, [&] { found = FindNext<I>(block, entry, list, cursor, endFlag); });
    return found;
}

template <class I>
std::int32_t FindNext(typename I::Block* block, typename I::Entry* entry, const typename I::Filter* const* const* list,
                      std::int16_t* cursor, std::int32_t* endFlag)
{
    // Holds the snapshot for the whole search, so records stays valid even if another thread
    // updates the phone book meanwhile.
    std::shared_ptr<const PhonebookFile> content;
    if (PhonebookStore::Instance().Read(I::Descriptor(*block), content) != kSuccess) {
        return 0;
    }
    const std::vector<std::u16string> words = FilterWords<I>(list);
    const std::vector<PhonebookRecord>& records = content->GetRecords();
    // The cursor is the index of the entry found last, not its id, and -1 starts a search. Going
    // through the unsigned type keeps indexes above 32,767 intact: 40,000 is stored as -25,536 and
    // read back as 40,000.
    const auto position = static_cast<std::uint16_t>(*cursor);
    // With the cursor at -1 the search starts at index 0; after a match at index 3 it goes on at
    // 4. The end flag tells whether the match was the last record, not the last match: with five
    // records and a sole match at index 2 it is 0, and the next call returns 0 with the flag set.
    for (std::size_t i = position == 0xFFFF ? 0 : position + 1u; i < records.size(); ++i) {
        if (MatchesFilter(records[i], words)) {
            EntryFromRecord<I>(records[i], *content, *entry);
            *cursor = static_cast<std::int16_t>(static_cast<std::uint16_t>(i));
            *endFlag = i + 1 >= records.size() ? 1 : 0;
            return 1;
        }
    }
    return 0;
}

template <class I>
void AddEntry(typename I::Block* block, typename I::Entry* entry, std::int32_t* code)
{
    // A null entry gives kInvalidHandle here, the same code as a block that is not in use.
    if (!BlockInUse<I>(block) || entry == nullptr) {
        return SetCode(code, kInvalidHandle);
    }
    Guarded(code, [&] {
        WORD id = 0;
        const std::int32_t result =
            PhonebookStore::Instance().Update(I::Descriptor(*block), [&](PhonebookFile& file) {
                // The entry is converted inside the change because the field count and entry limit
                // must come from the phone book as it is under the lock, which may be newer than
                // what the block shows.
                PhonebookRecord record;
                const std::int32_t read = RecordFromEntry<I>(*entry, file, record);
                return read != kSuccess ? read : file.Add(std::move(record), id);
            });
        // The id goes to the caller after the file has been written. Add can succeed in memory and
        // the save still fail, and then the entry keeps its old id.
        if (result == kSuccess) {
            entry->id = id;
        }
        SetCode(code, result);
    });
}

template <class I>
void GetEntry(typename I::Block* block, typename I::Entry* entry, const typename I::Char* name,
              const typename I::Char* faxNumber, WORD id, std::int32_t* code)
{
    std::shared_ptr<const PhonebookFile> content;
    if (!BlockInUse<I>(block) || entry == nullptr) {
        return SetCode(code, kInvalidHandle);
    }
    Guarded(code, [&] {
        const std::int32_t read = PhonebookStore::Instance().Read(I::Descriptor(*block), content);
        if (read != kSuccess) {
            return SetCode(code, read);
        }
        // Points into the snapshot held by content, so it must not be used after content is gone.
        const PhonebookRecord* record = nullptr;
        // An id takes precedence, and name and fax number are then ignored. With kPhonebookNoId
        // both texts are needed; if either is null, the result is kNotFound. The entry is left as
        // it was when nothing is found.
        if (id != kPhonebookNoId) {
            record = content->Find(id);
        } else if (name != nullptr && faxNumber != nullptr) {
            record = content->Find(FieldText<I>(name, kPhonebookNameLength),
                                   FieldText<I>(faxNumber, kPhonebookFaxNumberLength));
        }
        if (record == nullptr) {
            return SetCode(code, kNotFound);
        }
        EntryFromRecord<I>(*record, *content, *entry);
        SetCode(code, kSuccess);
    });
}

// Shared by the calls that just change an open phone book. Whatever code the change returns
// reaches the caller, and a code other than kSuccess means that nothing was written.
template <class I, class Change>
void UpdatePhonebook(typename I::Block* block, std::int32_t* code, Change&& change)
{
    if (!BlockInUse<I>(block)) {
        return SetCode(code, kInvalidHandle);
    }
    Guarded(code, [&] { SetCode(code, PhonebookStore::Instance().Update(I::Descriptor(*block), change)); });
}

template <class I>
void ModifyEntry(typename I::Block* block, WORD id, typename I::Entry* entry, std::int32_t* code)
{
    // Tested before the block, so a null entry gives kInvalidParameter whatever state the block is
    // in.
    if (entry == nullptr) {
        return SetCode(code, kInvalidParameter);
    }
    // The id argument chooses the record; the id inside the entry plays no part and is not
    // updated.
    UpdatePhonebook<I>(block, code, [&](PhonebookFile& file) {
        PhonebookRecord record;
        const std::int32_t read = RecordFromEntry<I>(*entry, file, record);
        return read != kSuccess ? read : file.Modify(id, std::move(record));
    });
}

}  // namespace

// From here on each pair of entry points differs just in the interface passed to the shared
// template, so behaviour belongs in the templates, where both get it.
PHONEBOOK_EXPORT void PbCreatePhonebook(PHONEBOOKBLOCK* block, const char* path, std::int32_t* code)
{
    CreatePhonebook<NarrowPhonebookInterface>(block, path, code);
}

PHONEBOOK_EXPORT void WPbCreatePhonebook(WPHONEBOOKBLOCK* block, const WCHAR* path, std::int32_t* code)
{
    CreatePhonebook<WidePhonebookInterface>(block, path, code);
}

PHONEBOOK_EXPORT void PbOpenPhonebook(PHONEBOOKBLOCK* block, const char* path, bool readOnly, std::int32_t* code)
{
    OpenPhonebook<NarrowPhonebookInterface>(block, path, readOnly, code);
}

PHONEBOOK_EXPORT void WPbOpenPhonebook(WPHONEBOOKBLOCK* block, const WCHAR* path, bool readOnly, std::int32_t* code)
{
    OpenPhonebook<WidePhonebookInterface>(block, path, readOnly, code);
}

PHONEBOOK_EXPORT void PbFreePBE(PHONEBOOKBLOCK* block, PBE* entry, std::int32_t* code)
{
    FreeEntry<NarrowPhonebookInterface>(block, entry, code);
}

PHONEBOOK_EXPORT void WPbFreePBE(WPHONEBOOKBLOCK* block, WPBE* entry, std::int32_t* code)
{
    FreeEntry<WidePhonebookInterface>(block, entry, code);
}

PHONEBOOK_EXPORT std::int32_t PbFindFirstOrNext2(PHONEBOOKBLOCK* block, PBE* entry, PhonebookFilterList list,
                                                 std::int16_t* cursor, std::int32_t* endFlag)
{
    return FindFirstOrNext<NarrowPhonebookInterface>(block, entry, list, cursor, endFlag);
}

PHONEBOOK_EXPORT std::int32_t WPbFindFirstOrNext2(WPHONEBOOKBLOCK* block, WPBE* entry, WPhonebookFilterList list,
                                                  std::int16_t* cursor, std::int32_t* endFlag)
{
    return FindFirstOrNext<WidePhonebookInterface>(block, entry, list, cursor, endFlag);
}

// Runs the same code as PbFindFirstOrNext2, so a search may mix the two names with one cursor.
PHONEBOOK_EXPORT std::int32_t PbFindFirstOrNext(PHONEBOOKBLOCK* block, PBE* entry, PhonebookFilterList list,
                                                std::int16_t* cursor, std::int32_t* endFlag)
{
    return FindFirstOrNext<NarrowPhonebookInterface>(block, entry, list, cursor, endFlag);
}

PHONEBOOK_EXPORT std::int32_t WPbFindFirstOrNext(WPHONEBOOKBLOCK* block, WPBE* entry, WPhonebookFilterList list,
                                                 std::int16_t* cursor, std::int32_t* endFlag)
{
    return FindFirstOrNext<WidePhonebookInterface>(block, entry, list, cursor, endFlag);
}

PHONEBOOK_EXPORT void PbAddEntry(PHONEBOOKBLOCK* block, PBE* entry, std::int32_t* code)
{
    AddEntry<NarrowPhonebookInterface>(block, entry, code);
}

PHONEBOOK_EXPORT void WPbAddEntry(WPHONEBOOKBLOCK* block, WPBE* entry, std::int32_t* code)
{
    AddEntry<WidePhonebookInterface>(block, entry, code);
}

// Pass kPhonebookNoId as the id to search by name and fax number.
PHONEBOOK_EXPORT void PbGetEntry(PHONEBOOKBLOCK* block, PBE* entry, const char* name, const char* faxNumber, WORD id,
                                 std::int32_t* code)
{
    GetEntry<NarrowPhonebookInterface>(block, entry, name, faxNumber, id, code);
}

PHONEBOOK_EXPORT void WPbGetEntry(WPHONEBOOKBLOCK* block, WPBE* entry, const WCHAR* name, const WCHAR* faxNumber,
                                  WORD id, std::int32_t* code)
{
    GetEntry<WidePhonebookInterface>(block, entry, name, faxNumber, id, code);
}

// The lambda may capture the ids by reference because Update calls it before returning and does
// not keep it.
PHONEBOOK_EXPORT void PbAddToGroup(PHONEBOOKBLOCK* block, WORD groupId, WORD entryId, std::int32_t* code)
{
    UpdatePhonebook<NarrowPhonebookInterface>(block, code,
                                              [&](PhonebookFile& file) { return file.AddToGroup(groupId, entryId); });
}

PHONEBOOK_EXPORT void WPbAddToGroup(WPHONEBOOKBLOCK* block, WORD groupId, WORD entryId, std::int32_t* code)
{
    UpdatePhonebook<WidePhonebookInterface>(block, code,
                                            [&](PhonebookFile& file) { return file.AddToGroup(groupId, entryId); });
}

PHONEBOOK_EXPORT void PbModifyEntry(PHONEBOOKBLOCK* block, WORD id, PBE* entry, std::int32_t* code)
{
    ModifyEntry<NarrowPhonebookInterface>(block, id, entry, code);
}

PHONEBOOK_EXPORT void WPbModifyEntry(WPHONEBOOKBLOCK* block, WORD id, WPBE* entry, std::int32_t* code)
{
    ModifyEntry<WidePhonebookInterface>(block, id, entry, code);
}

PHONEBOOK_EXPORT void PbRemoveEntry(PHONEBOOKBLOCK* block, WORD id, std::int32_t* code)
{
    UpdatePhonebook<NarrowPhonebookInterface>(block, code, [&](PhonebookFile& file) { return file.Remove(id); });
}

PHONEBOOK_EXPORT void WPbRemoveEntry(WPHONEBOOKBLOCK* block, WORD id, std::int32_t* code)
{
    UpdatePhonebook<WidePhonebookInterface>(block, code, [&](PhonebookFile& file) { return file.Remove(id); });
}

PHONEBOOK_EXPORT void PbRemoveFromGroup(PHONEBOOKBLOCK* block, WORD groupId, WORD entryId, std::int32_t* code)
{
    UpdatePhonebook<NarrowPhonebookInterface>(
        block, code, [&](PhonebookFile& file) { return file.RemoveFromGroup(groupId, entryId); });
}

// A refusal by RemoveFromGroup comes back through code, and the file on disk is then left
// untouched.
PHONEBOOK_EXPORT void WPbRemoveFromGroup(WPHONEBOOKBLOCK* block, WORD groupId, WORD entryId, std::int32_t* code)
{
    UpdatePhonebook<WidePhonebookInterface>(
        block, code, [&](PhonebookFile& file) { return file.RemoveFromGroup(groupId, entryId); });
}
