// The fax phone-book library (built as libq6fpd02.so): its entry points, the
// records and handle blocks it shares with its callers, and the file format
// it keeps phone books in.
//
// Two interfaces of eleven entry points each: the wide one ("WPb...") takes
// UTF-16 texts, WPBE entries and the wide block; the narrow one ("Pb...")
// takes texts of the ANSI code page (ISO-8859-1 here), PBE entries and the
// narrow block. Either opens either kind of file and tells in the block
// whether the file holds wide texts. Every result code is written through
// the last argument.
//
// File format. Little-endian throughout.
//
//   Header, 32 bytes:
//     0  4  magic "TKPB"
//     4  2  kind: 0x5347 wide texts (UTF-16), 0xBB1A narrow texts (ISO-8859-1)
//     6  1  format version, first number
//     7  1  format version, second number
//           wide 2.2: the latest format (".tkb2"), at most 2,500 entries
//           wide 2.1: the previous format (".tkb"), at most 1,000 entries
//           narrow 1.0: the older fax software's format (".pb"), at most 1,000
//     8  2  extra text fields per entry, 0 to 5 (files written here: 5)
//    10  2  the last entry id given out
//    12  4  number of records
//    16  4  CRC-32 (as zlib computes it) of every byte after the header
//    20 12  zero
//
//   Then the records, in the phone book's order, each:
//     0  2  entry id, 1 to 0xFFFE, unique in the file
//     2  2  number of members: 0 for an individual entry; for a group at
//           most the format's entry limit
//     4  1  kind: 1 individual entry, 2 group
//     5  3  zero
//     8     name, 32 characters; fax number, 47 characters; then each extra
//           text field, 60 characters. A character is 2 bytes (wide) or 1
//           byte (narrow); each text ends with a zero within its field and
//           the rest of the field is zero.
//           then the member ids, 2 bytes each: distinct individual entries
//           of the file.
//   Nothing follows the last record.
//
// A file is never changed in place: every change writes the whole phone book
// to a new file beside it and renames that over the old one, under an
// exclusive lock, so a crash leaves the old file or the new one and two
// writers never lose each other's changes. A file that breaks any rule above
// does not open (code 13). A file its owner may not write opens read-only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/windows.h"

// Result codes.
namespace PhonebookResult {
constexpr std::int32_t kSuccess = 0;
constexpr std::int32_t kFileNotFound = 2;
constexpr std::int32_t kAccessDenied = 5;
constexpr std::int32_t kInvalidHandle = 6;
constexpr std::int32_t kOutOfMemory = 8;
constexpr std::int32_t kInvalidData = 13;  // damaged, truncated or not a phone book
constexpr std::int32_t kPhonebookFull = 16;
constexpr std::int32_t kNameExists = 18;
constexpr std::int32_t kReadOnly = 19;
constexpr std::int32_t kWriteFault = 29;
constexpr std::int32_t kBusy = 32;  // other writers kept the file locked
constexpr std::int32_t kNotSupported = 50;  // a format version this library does not know
constexpr std::int32_t kFileExists = 80;
constexpr std::int32_t kInvalidParameter = 87;
constexpr std::int32_t kNotFound = 1168;  // no such entry, or not a member
}  // namespace PhonebookResult

constexpr WORD kNarrowPhonebookSignature = 0xBB1A;
constexpr WORD kWidePhonebookSignature = 0x5347;
constexpr WORD kPhonebookNoId = 0xFFFF;
constexpr int kPhonebookExtraFieldCount = 5;
constexpr int kPhonebookNameLength = 32;
constexpr int kPhonebookFaxNumberLength = 47;
constexpr int kPhonebookFieldLength = 60;
constexpr int kPhonebookFilterLength = 32;

// Entry kinds.
constexpr BYTE kPhonebookIndividualEntry = 1;
constexpr BYTE kPhonebookGroupEntry = 2;

// The handle block of a narrow phone book, filled by create and open.
struct PHONEBOOKBLOCK {
    WORD signature;         // 0xBB1A once a narrow-interface file is open
    BYTE versionMajor;      // the file's format version
    BYTE versionMinor;
    WORD cleared4;          // not used by the library
    WORD cleared6;
    WORD fieldCount;        // extra text fields per entry
    BYTE reserved10[150];
    std::int32_t file;      // the open file, -1 for none; the caller closes it with _lclose
    WORD cleared164;
    BYTE reserved166[2];
    std::uint64_t cleared168;
    WORD cleared176;
    BYTE reserved178[2];
    std::int32_t unicode;   // non-zero: the file holds wide texts
};

// The handle block of a wide phone book.
struct WPHONEBOOKBLOCK {
    WORD signature;         // 0x5347 once a wide-interface file is open
    BYTE versionMajor;      // 2 and 2: the latest format
    BYTE versionMinor;
    WORD cleared4;
    WORD cleared6;
    WORD fieldCount;
    BYTE reserved10[302];
    HANDLE file;            // the open file, INVALID_HANDLE_VALUE for none; closed with CloseHandle
    WORD cleared320;
    BYTE reserved322[6];
    std::uint64_t cleared328;
    WORD cleared336;
    BYTE reserved338[2];
    std::int32_t unicode;
};

// Entry records. The caller owns the extra fields (an array of
// kPhonebookExtraFieldCount field addresses; only those below the block's
// field count are read or written) and the member-id array, which must hold
// the file's entry limit of ids.
struct PBE {
    WORD id;
    WORD memberCount;
    BYTE reserved4[2];
    BYTE kind;
    BYTE reserved7;
    char name[kPhonebookNameLength];
    char faxNumber[kPhonebookFaxNumberLength];
    BYTE reserved87;
    char** fields;
    WORD* memberIds;
};

struct WPBE {
    WORD id;
    WORD memberCount;
    BYTE reserved4[2];
    BYTE kind;
    BYTE reserved7;
    WCHAR name[kPhonebookNameLength];
    WCHAR faxNumber[kPhonebookFaxNumberLength];
    BYTE reserved166[2];
    WCHAR** fields;
    WORD* memberIds;
};

// One word of a filter: an entry matches when, for every word, one of the
// words of its name, organization or e-mail address, or its fax number,
// starts with the word's characters up to its first '*' (ASCII letters
// compared without case).
struct FILTER {
    char text[kPhonebookFilterLength];
};
struct WFILTER {
    WCHAR text[kPhonebookFilterLength];
};

static_assert(sizeof(PHONEBOOKBLOCK) == 184 && offsetof(PHONEBOOKBLOCK, file) == 160 &&
              offsetof(PHONEBOOKBLOCK, cleared168) == 168 && offsetof(PHONEBOOKBLOCK, unicode) == 180);
static_assert(sizeof(WPHONEBOOKBLOCK) == 344 && offsetof(WPHONEBOOKBLOCK, file) == 312 &&
              offsetof(WPHONEBOOKBLOCK, cleared328) == 328 && offsetof(WPHONEBOOKBLOCK, unicode) == 340);
static_assert(sizeof(PBE) == 104 && offsetof(PBE, kind) == 6 && offsetof(PBE, name) == 8 &&
              offsetof(PBE, faxNumber) == 40 && offsetof(PBE, fields) == 88 && offsetof(PBE, memberIds) == 96);
static_assert(sizeof(WPBE) == 184 && offsetof(WPBE, name) == 8 && offsetof(WPBE, faxNumber) == 72 &&
              offsetof(WPBE, fields) == 168 && offsetof(WPBE, memberIds) == 176);
static_assert(sizeof(FILTER) == 32 && sizeof(WFILTER) == 64);

// A filter list: element i points to a cell holding the address of filter
// word i; the last element's cell holds null. Null: no words (all match).
using PhonebookFilterList = FILTER* const* const*;
using WPhonebookFilterList = WFILTER* const* const*;

// The entry points, in the order callers resolve them. The find walks the
// entries in the file's order: the cursor is -1 to start and is the
// position of the entry last returned; the end flag is set when no further
// entry follows. The find form without "2" is the same walk; FreePBE
// clears an entry's texts and ids (the caller frees its own memory).
// ModifyEntry changes texts only: a group's members change through
// AddToGroup and RemoveFromGroup alone, so a caller's older copy of a group
// never undoes what others did meanwhile.
extern "C" {
using PbCreatePhonebookProc = void (*)(PHONEBOOKBLOCK*, const char* path, std::int32_t* code);
using PbOpenPhonebookProc = void (*)(PHONEBOOKBLOCK*, const char* path, bool readOnly, std::int32_t* code);
using PbFreePBEProc = void (*)(PHONEBOOKBLOCK*, PBE*, std::int32_t* code);
using PbFindFirstOrNextProc = std::int32_t (*)(PHONEBOOKBLOCK*, PBE*, PhonebookFilterList, std::int16_t* cursor,
                                               std::int32_t* endFlag);
using PbAddEntryProc = void (*)(PHONEBOOKBLOCK*, PBE*, std::int32_t* code);
// By id, or by name and fax number when the id is 0xFFFF.
using PbGetEntryProc = void (*)(PHONEBOOKBLOCK*, PBE*, const char* name, const char* faxNumber, WORD id,
                                std::int32_t* code);
using PbAddToGroupProc = void (*)(PHONEBOOKBLOCK*, WORD groupId, WORD entryId, std::int32_t* code);
using PbModifyEntryProc = void (*)(PHONEBOOKBLOCK*, WORD id, PBE*, std::int32_t* code);
using PbRemoveEntryProc = void (*)(PHONEBOOKBLOCK*, WORD id, std::int32_t* code);
using PbRemoveFromGroupProc = void (*)(PHONEBOOKBLOCK*, WORD groupId, WORD entryId, std::int32_t* code);

using WPbCreatePhonebookProc = void (*)(WPHONEBOOKBLOCK*, const WCHAR* path, std::int32_t* code);
using WPbOpenPhonebookProc = void (*)(WPHONEBOOKBLOCK*, const WCHAR* path, bool readOnly, std::int32_t* code);
using WPbFreePBEProc = void (*)(WPHONEBOOKBLOCK*, WPBE*, std::int32_t* code);
using WPbFindFirstOrNextProc = std::int32_t (*)(WPHONEBOOKBLOCK*, WPBE*, WPhonebookFilterList, std::int16_t* cursor,
                                                std::int32_t* endFlag);
using WPbAddEntryProc = void (*)(WPHONEBOOKBLOCK*, WPBE*, std::int32_t* code);
using WPbGetEntryProc = void (*)(WPHONEBOOKBLOCK*, WPBE*, const WCHAR* name, const WCHAR* faxNumber, WORD id,
                                 std::int32_t* code);
using WPbAddToGroupProc = void (*)(WPHONEBOOKBLOCK*, WORD groupId, WORD entryId, std::int32_t* code);
using WPbModifyEntryProc = void (*)(WPHONEBOOKBLOCK*, WORD id, WPBE*, std::int32_t* code);
using WPbRemoveEntryProc = void (*)(WPHONEBOOKBLOCK*, WORD id, std::int32_t* code);
using WPbRemoveFromGroupProc = void (*)(WPHONEBOOKBLOCK*, WORD groupId, WORD entryId, std::int32_t* code);
}

// The names of each interface's entry points, in the order above.
constexpr const char* kNarrowPhonebookEntryPointNames[11] = {
    "PbCreatePhonebook", "PbOpenPhonebook",   "PbFreePBE",     "PbFindFirstOrNext",
    "PbFindFirstOrNext2", "PbAddEntry",       "PbGetEntry",    "PbAddToGroup",
    "PbModifyEntry",     "PbRemoveEntry",     "PbRemoveFromGroup"};
constexpr const char* kWidePhonebookEntryPointNames[11] = {
    "WPbCreatePhonebook", "WPbOpenPhonebook", "WPbFreePBE",     "WPbFindFirstOrNext",
    "WPbFindFirstOrNext2", "WPbAddEntry",     "WPbGetEntry",    "WPbAddToGroup",
    "WPbModifyEntry",     "WPbRemoveEntry",   "WPbRemoveFromGroup"};
