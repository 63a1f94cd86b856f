// Inside PhonebookDB: the two interfaces of the phone-book library as one
// set of operations, so each algorithm is written once.
#pragma once

#include <cstring>
#include <string>

#include "lanfax/ldapphonebook/phonebookdb.h"
#include "toolbelt/ansitext.h"
#include "win/fileapi.h"
#include "win/moduleapi.h"

// The entry points of one interface, in the order of their names.
template <class Create, class Open, class Find, class Add, class Get, class AddToGroup, class Modify, class Remove,
          class RemoveFromGroup>
struct PhonebookEntryPointTable {
    // The position is the only link between a name and its function type. The names that fill this
    // array must keep the order that the accessors below expect, because the casts would turn a
    // misplaced pointer into a call with the wrong signature. Positions 2 and 3 have no accessor.
    FARPROC procs[11];

    Create create() const { return reinterpret_cast<Create>(procs[0]); }
    Open open() const { return reinterpret_cast<Open>(procs[1]); }
    Find findFirstOrNext2() const { return reinterpret_cast<Find>(procs[4]); }
    Add addEntry() const { return reinterpret_cast<Add>(procs[5]); }
    Get getEntry() const { return reinterpret_cast<Get>(procs[6]); }
    AddToGroup addToGroup() const { return reinterpret_cast<AddToGroup>(procs[7]); }
    Modify modifyEntry() const { return reinterpret_cast<Modify>(procs[8]); }
    Remove removeEntry() const { return reinterpret_cast<Remove>(procs[9]); }
    RemoveFromGroup removeFromGroup() const { return reinterpret_cast<RemoveFromGroup>(procs[10]); }
};

struct PhonebookDB::NarrowEntryPoints
    : PhonebookEntryPointTable<PbCreatePhonebookProc, PbOpenPhonebookProc, PbFindFirstOrNextProc, PbAddEntryProc,
                               PbGetEntryProc, PbAddToGroupProc, PbModifyEntryProc, PbRemoveEntryProc,
                               PbRemoveFromGroupProc> {
    // Lists the exported names for the slots of procs, so its order and the accessor indexes must
    // change together.
    static constexpr const char* const* kNames = kNarrowPhonebookEntryPointNames;
};

struct PhonebookDB::WideEntryPoints
    : PhonebookEntryPointTable<WPbCreatePhonebookProc, WPbOpenPhonebookProc, WPbFindFirstOrNextProc,
                               WPbAddEntryProc, WPbGetEntryProc, WPbAddToGroupProc, WPbModifyEntryProc,
                               WPbRemoveEntryProc, WPbRemoveFromGroupProc> {
    static constexpr const char* const* kNames = kWidePhonebookEntryPointNames;
};

// What the two interfaces do alike.
template <class I>
struct PhonebookInterfaceCommon {
    // Closes an open file and clears what the block said of it.
    template <class Block>
    static void CloseBlock(Block& block)
    {
        // The test makes a second call harmless, since CloseFile leaves the block marked as
        // closed. It also protects a block that was never opened from closing an invalid handle.
        if (I::IsOpen(block)) {
            I::CloseFile(block);
            block.fieldCount = 0;
            block.cleared4 = 0;
            block.signature = 0;
        }
    }
};

// Describes the narrow interface to code written as a template over I: its types, its constants
// and which members of PhonebookDB belong to it. WideInterface offers the same names, so an
// addition here that shared code uses is needed there too.
struct PhonebookDB::NarrowInterface : PhonebookInterfaceCommon<PhonebookDB::NarrowInterface> {
    using Entry = PBE;
    using Block = PHONEBOOKBLOCK;
    using Filter = FILTER;
    using Char = char;
    using Text = std::string;
    static constexpr WORD kSignature = kNarrowPhonebookSignature;
    static constexpr bool kUnicode = false;

    static Block& BlockOf(PhonebookDB& db) { return db.m_narrowBlock; }
    static const Block& BlockOf(const PhonebookDB& db) { return db.m_narrowBlock; }
    static const NarrowEntryPoints* EntryPointsOf(const PhonebookDB& db) { return db.m_pNarrowEntryPoints.get(); }
    static Entry*& GroupEntryOf(PhonebookDB& db) { return db.m_pNarrowGroupEntry; }
    static Entry* GroupEntryOf(const PhonebookDB& db) { return db.m_pNarrowGroupEntry; }
    static std::vector<TvkSharedPtr<Filter>>& FiltersOf(PhonebookDB& db) { return db.m_narrowFilters; }
    // Crosses over on purpose: the narrow interface answers for the wide one, and the other way
    // round.
    static bool OtherUsable(const PhonebookDB& db) { return db.m_bWideUsable; }

    static bool IsOpen(const Block& block) { return block.file != -1; }
    static void CloseFile(Block& block)
    {
        _lclose(block.file);
        block.file = -1;
    }
    static void Clear(Block& block)
    {
        // Zeroing alone would leave file at 0, which IsOpen takes for an open file, so the closed
        // marker has to be set afterwards.
        block = {};
        block.file = -1;
    }
    static void ClearForCreate(Block& block)
    {
        // Touches only these members, unlike Clear, so an open file handle in the block survives.
        block.cleared4 = block.cleared6 = block.cleared164 = block.cleared176 = 0;
        block.cleared168 = 0;
    }

    // The narrow form of a text (the ANSI code page), cut to count characters.
    static Text TextOf(const CXString& text, std::size_t count = std::string::npos)
    {
        return TavikUtilities::ConvertToAnsi(text, count);
    }
    static CXString ToCXString(const Char* text, std::size_t length)
    {
        // The length bounds the search for the terminator, so a field filled to its last character
        // is read without running past it.
        return TavikUtilities::ConvertFromAnsi(std::string_view(text, strnlen(text, length)));
    }
};

struct PhonebookDB::WideInterface : PhonebookInterfaceCommon<PhonebookDB::WideInterface> {
    using Entry = WPBE;
    using Block = WPHONEBOOKBLOCK;
    using Filter = WFILTER;
    using Char = WCHAR;
    using Text = std::u16string;
    static constexpr WORD kSignature = kWidePhonebookSignature;
    static constexpr bool kUnicode = true;

    static Block& BlockOf(PhonebookDB& db) { return db.m_wideBlock; }
    static const Block& BlockOf(const PhonebookDB& db) { return db.m_wideBlock; }
    static const WideEntryPoints* EntryPointsOf(const PhonebookDB& db) { return db.m_pWideEntryPoints.get(); }
    static Entry*& GroupEntryOf(PhonebookDB& db) { return db.m_pWideGroupEntry; }
    static Entry* GroupEntryOf(const PhonebookDB& db) { return db.m_pWideGroupEntry; }
    static std::vector<TvkSharedPtr<Filter>>& FiltersOf(PhonebookDB& db) { return db.m_wideFilters; }
    static bool OtherUsable(const PhonebookDB& db) { return db.m_bNarrowUsable; }

    // INVALID_HANDLE_VALUE, not null, marks a closed file. A block that was merely zeroed would
    // count as open, which is why Clear sets the handle after zeroing.
    static bool IsOpen(const Block& block) { return block.file != INVALID_HANDLE_VALUE; }
    static void CloseFile(Block& block)
    {
        CloseHandle(block.file);
        block.file = INVALID_HANDLE_VALUE;
    }
    static void Clear(Block& block)
    {
        block = {};
        block.file = INVALID_HANDLE_VALUE;
    }
    static void ClearForCreate(Block& block)
    {
        block.cleared4 = block.cleared6 = block.cleared320 = block.cleared336 = 0;
        block.cleared328 = 0;
    }

    static Text TextOf(const CXString& text, std::size_t count = std::u16string::npos)
    {
        return text.Str().substr(0, count);
    }
    static CXString ToCXString(const Char* text, std::size_t length)
    {
        // Counts up to the first zero or to length, whichever comes first, like strnlen in the
        // narrow interface.
        std::size_t end = 0;
        while (end < length && text[end] != 0) {
            ++end;
        }
        return CXString(text, end);
    }
};

// A text into a fixed field of an entry: cut to the field, zero to its end.
template <class I>
void SetPhonebookText(typename I::Char* field, std::size_t length, const CXString& text)
{
    // One place is kept for the terminating zero: a field of 4 stores "Smith" as "Smi" and a zero.
    // The length must be at least 1, as 0 would wrap to a huge count here. Filling the whole field
    // first clears the tail of a longer former text.
    const typename I::Text narrowed = I::TextOf(text, length - 1);
    std::fill(field, field + length, typename I::Char(0));
    std::copy(narrowed.begin(), narrowed.end(), field);
}

// An entry record of the interface, allocated for the life of the object.
template <class I>
class PhonebookEntryRecord {
public:
    explicit PhonebookEntryRecord(PhonebookDB& db) : m_db(db)
    {
        // The entry is already zeroed by its initializer at this point. Its fields must be
        // allocated before the reset and before a text is written to them.
        m_db.AllocFieldsMemory(&m_entry);
        m_db.ResetAllFields(&m_entry);
    }
    ~PhonebookEntryRecord() { m_db.FreeFieldsMemory(&m_entry); }
    // A copy would share the field pointers, and both destructors would free them.
    PhonebookEntryRecord(const PhonebookEntryRecord&) = delete;
    PhonebookEntryRecord& operator=(const PhonebookEntryRecord&) = delete;

    typename I::Entry* get() { return &m_entry; }
    typename I::Entry* operator->() { return &m_entry; }

private:
    PhonebookDB& m_db;
    typename I::Entry m_entry{};
};

// Runs f for the interface that m_bUnicode selects, or returns noInterface if that interface's
// entry points are not loaded. It does not load them itself. The lambda is compiled for both
// interfaces, so its body must be valid for each, and its result has to agree in type with
// noInterface; lambdas without a useful result return 0 for that reason.
template <class F, class R>
R PhonebookDB::OnCurrentInterface(F&& f, R noInterface)
{
    if (m_bUnicode) {
        return m_pWideEntryPoints ? f.template operator()<WideInterface>() : noInterface;
    }
    return m_pNarrowEntryPoints ? f.template operator()<NarrowInterface>() : noInterface;
}

// The common path for a single library call: it loads the library, records the outcome in m_bReady
// and passes the entry points, the block and a place for the result. -1 comes back when the call
// could not be made.
template <class Call>
std::int32_t PhonebookDB::CallLibrary(Call&& call)
{
    m_bReady = LoadPhonebookDll();
    if (!m_bReady) {
        return -1;
    }
    return OnCurrentInterface(
        [&]<class I>() {
            // Preset to a failure, so a call that writes no result is not mistaken for success.
            std::int32_t code = -1;
            call.template operator()<I>(I::EntryPointsOf(*this), &I::BlockOf(*this), &code);
            return code;
        },
        std::int32_t{-1});
}
