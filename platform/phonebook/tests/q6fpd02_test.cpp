/*
 * Loads the phone book library at run time and drives its wide and narrow entry points as a
 * calling program would, checking result codes, block contents and the bytes left on disk. Tests
 * fetch function pointers through Wide or Library().Get, hand over entry and block buffers they
 * own, and read back what the library filled in. WalkNames lists a book through the library, while
 * damaged or very large books are made directly with PhonebookFile. The last two tests form a
 * pair: one is the child process that the other starts and kills during a save.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "phonebook/phonebookapi.h"
#include "phonebook/phonebookfile.h"
#include "tavik/childprocess.h"
#include "tavik/testsupport.h"
#include "win/unicodetext.h"

namespace q6fpd02_test {

using namespace PhonebookResult;
namespace fs = std::filesystem;

// The library as its callers see it: loaded by path, entry points by name.
class PhonebookLibrary {
public:
    PhonebookLibrary()
    {
        // Built beside the test program.
        const std::string path = fs::read_symlink("/proc/self/exe").parent_path().string() + "/libq6fpd02.so";
        // RTLD_NOW makes an unresolved symbol fail here, at load, instead of at the first call
        // that needs it. RTLD_LOCAL keeps the library's symbols from resolving references in
        // libraries loaded later.
        m_module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(m_module, nullptr) << ::dlerror();
    }
    ~PhonebookLibrary()
    {
        if (m_module != nullptr) {
            ::dlclose(m_module);
        }
    }
    // The destructor gives back the one dlopen reference the object took; a copy would give back a
    // reference it does not hold.
    PhonebookLibrary(const PhonebookLibrary&) = delete;
    PhonebookLibrary& operator=(const PhonebookLibrary&) = delete;

    template <class F>
    F Get(const char* name) const
    {
        // Null means either that the library did not load or that it has no such name. F must be
        // the entry point's real pointer type, since dlsym carries no type to check it against.
        return m_module != nullptr ? reinterpret_cast<F>(::dlsym(m_module, name)) : nullptr;
    }

private:
    void* m_module = nullptr;
};

const PhonebookLibrary& Library()
{
    // Loaded on the first call and kept until the program exits, so function pointers fetched by
    // one test stay valid in the next.
    static PhonebookLibrary library;
    return library;
}

template <class F>
F Wide(const char* name)
{
    const F f = Library().Get<F>(name);
    EXPECT_NE(f, nullptr) << name;
    return f;
}

// A wide entry with room for every field and member, as callers allocate it.
struct WideEntry {
    // The entry's pointers lead into this object's own arrays, so it has to stay where it was
    // built for as long as the library uses the entry.
    WPBE entry{};
    std::array<std::array<WCHAR, kPhonebookFieldLength>, kPhonebookExtraFieldCount> fieldTexts{};
    std::array<WCHAR*, kPhonebookExtraFieldCount> fields{};
    std::vector<WORD> members = std::vector<WORD>(2500);

    WideEntry(BYTE kind = kPhonebookIndividualEntry, const std::u16string& name = u"",
              const std::u16string& fax = u"")
    {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            fields[i] = fieldTexts[i].data();
        }
        entry.fields = fields.data();
        entry.memberIds = members.data();
        entry.kind = kind;
        // copy() writes no terminator. The text is cut at 31 units, and the zero after it comes
        // from the value-initialised entry.
        name.copy(entry.name, std::min<std::size_t>(name.size(), 31));
        fax.copy(entry.faxNumber, std::min<std::size_t>(fax.size(), 46));
    }
    void SetField(int index, const std::u16string& text)
    {
        // Cleared first, so that a shorter text does not keep the tail of a longer one and a zero
        // follows the last unit copied.
        fieldTexts[index] = {};
        text.copy(fieldTexts[index].data(), std::min<std::size_t>(text.size(), 59));
    }
    std::u16string Name() const { return entry.name; }
    std::u16string Field(int index) const { return fieldTexts[index].data(); }
};

struct NarrowEntry {
    PBE entry{};
    std::array<std::array<char, kPhonebookFieldLength>, kPhonebookExtraFieldCount> fieldTexts{};
    std::array<char*, kPhonebookExtraFieldCount> fields{};
    std::vector<WORD> members = std::vector<WORD>(2500);

    NarrowEntry(const std::string& name = "", const std::string& fax = "")
    {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            fields[i] = fieldTexts[i].data();
        }
        entry.fields = fields.data();
        entry.memberIds = members.data();
        entry.kind = kPhonebookIndividualEntry;
        // copy() stops at the string's own end, so a short name is fine here without the std::min
        // of the wide entry.
        name.copy(entry.name, 31);
        fax.copy(entry.faxNumber, 46);
    }
};

// A wide block that closes its file as callers do.
struct WideBlock {
    // INVALID_HANDLE_VALUE in block.file marks a block with nothing to close. Close() returns the
    // block to that state, so it can run again, from OpenWide or from the destructor, without
    // closing a descriptor twice.
    WPHONEBOOKBLOCK block{};
    WideBlock() { block.file = INVALID_HANDLE_VALUE; }
    ~WideBlock() { Close(); }
    void Close()
    {
        // The handle is a file descriptor's number widened to a pointer, hence the cast back
        // through intptr_t.
        if (block.file != INVALID_HANDLE_VALUE) {
            ::close(static_cast<int>(reinterpret_cast<std::intptr_t>(block.file)));
        }
        block = {};
        block.file = INVALID_HANDLE_VALUE;
    }
};

struct NarrowBlock {
    // The narrow block keeps its descriptor as a plain integer, with -1 for none.
    PHONEBOOKBLOCK block{};
    NarrowBlock() { block.file = -1; }
    ~NarrowBlock()
    {
        if (block.file >= 0) {
            ::close(block.file);
        }
    }
};

std::int32_t CreateWide(WideBlock& b, const std::string& path)
{
    // Set to -1 beforehand, so the code returned is one the library wrote and not an indeterminate
    // value.
    std::int32_t code = -1;
    Wide<WPbCreatePhonebookProc>("WPbCreatePhonebook")(&b.block, Utf8ToUtf16(path).c_str(), &code);
    return code;
}

std::int32_t OpenWide(WideBlock& b, const std::string& path, bool readOnly)
{
    // Closing first lets a test use one block for several files, and hands the library a blank
    // block, so anything found in it after a failed open was put there by the call.
    b.Close();
    std::int32_t code = -1;
    Wide<WPbOpenPhonebookProc>("WPbOpenPhonebook")(&b.block, Utf8ToUtf16(path).c_str(), readOnly, &code);
    return code;
}

std::int32_t AddWide(WideBlock& b, WideEntry& e)
{
    std::int32_t code = -1;
    Wide<WPbAddEntryProc>("WPbAddEntry")(&b.block, &e.entry, &code);
    return code;
}

WORD AddWideOrFail(WideBlock& b, BYTE kind, const std::u16string& name, const std::u16string& fax)
{
    WideEntry e(kind, name, fax);
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function.
    // The id returned is the one the library stored in the entry during the add.
    EXPECT_EQ(AddWide(b, e), kSuccess) << Utf16ToUtf8(name);
    return e.entry.id;
}

// Every entry the walk returns for the filter words, in order.
std::vector<std::u16string> WalkNames(WideBlock& b, const std::vector<std::u16string>& words)
{
    // Sized once and not grown afterwards, because cells keeps pointers to its elements.
    std::vector<WFILTER> filters(words.size());
    std::vector<WFILTER*> cells;
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i].copy(filters[i].text, std::min<std::size_t>(words[i].size(), 31));
        cells.push_back(&filters[i]);
    }
    cells.push_back(nullptr);
    // The library takes an array of pointers to cells, each cell pointing to a filter, and a null
    // cell ends it. For {"ann*", "lee*"} cells is {&filters[0], &filters[1], null} and list holds
    // the addresses of those three cells. The cells must be complete before their addresses are
    // taken, since a growing vector moves its elements.
    std::vector<WFILTER* const*> list;
    // Bound by reference, so &cell is the address of the vector's element and not of a loop copy.
    for (WFILTER* const& cell : cells) {
        list.push_back(&cell);
    }
    const auto find = Wide<WPbFindFirstOrNextProc>("WPbFindFirstOrNext2");
    std::vector<std::u16string> names;
    // The cursor carries the walk's position from one call to the next, so the same variable is
    // passed throughout, starting at -1.
    std::int16_t cursor = -1;
    std::int32_t end = 0;
    // The limit of 10000 calls stops a walk that fails to report its end; the check on end after
    // the loop then fails.
    for (int calls = 0; end == 0 && calls < 10000; ++calls) {
        // A fresh entry for each call, so no text of the previous one can be taken for the next
        // one's.
        WideEntry e;
        // No words means a null list, not a list holding only the end mark. A call that returns 0
        // adds no name, though it may still set end.
        if (find(&b.block, &e.entry, words.empty() ? nullptr : list.data(), &cursor, &end) != 0) {
            names.push_back(e.Name());
        }
    }
    EXPECT_EQ(end, 1);
    return names;
}

std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    // A file that cannot be opened reads as an empty vector, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // The stream is a temporary that is flushed and closed at the end of the statement, so the
    // bytes are in the file before the library opens it. An existing file is cut to nothing first.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

class PhonebookLibraryTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture object for each test, so file names used in one test
    // do not meet those of another.
    tavik::test::TemporaryFolder m_folder{"tavik-phonebook"};
    std::string Path(const char* name) const { return m_folder.Path() + "/" + name; }
};

TEST_F(PhonebookLibraryTest, BothInterfacesAreThereByName)
{
    // The name tables come from the API header, so an entry point added to them is looked up here
    // too. Only its presence is checked, not its signature.
    for (const char* name : kWidePhonebookEntryPointNames) {
        EXPECT_NE(Library().Get<void*>(name), nullptr) << name;
    }
    for (const char* name : kNarrowPhonebookEntryPointNames) {
        EXPECT_NE(Library().Get<void*>(name), nullptr) << name;
    }
}

TEST_F(PhonebookLibraryTest, APhoneBookKeepsEntriesGroupsAndFieldsAcrossOpens)
{
    const std::string path = Path("default.tkb2");
    {
        // The inner scope closes this block before the file is opened again below, so the later
        // checks read what reached the file.
        WideBlock b;
        ASSERT_EQ(CreateWide(b, path), kSuccess);
        EXPECT_EQ(b.block.signature, kWidePhonebookSignature);
        EXPECT_EQ(b.block.versionMajor, 2);
        EXPECT_EQ(b.block.versionMinor, 2);
        EXPECT_EQ(b.block.unicode, 1);
        // Fields 1 and 3 stay empty, which shows that a field keeps its index. The leading zeros
        // of "007" show that fields are kept as text, not as numbers.
        WideEntry ann(kPhonebookIndividualEntry, u"Ann Lee", u"+44 20 1234");
        ann.SetField(0, u"Acme");
        ann.SetField(2, u"007");
        ann.SetField(4, u"ann@example.com");
        ASSERT_EQ(AddWide(b, ann), kSuccess);
        const WORD bob = AddWideOrFail(b, kPhonebookIndividualEntry, u"Bob", u"555");
        const WORD sales = AddWideOrFail(b, kPhonebookGroupEntry, u"Sales", u"");
        std::int32_t code = -1;
        Wide<WPbAddToGroupProc>("WPbAddToGroup")(&b.block, sales, ann.entry.id, &code);
        EXPECT_EQ(code, kSuccess);
        Wide<WPbAddToGroupProc>("WPbAddToGroup")(&b.block, sales, bob, &code);
        EXPECT_EQ(code, kSuccess);
        // No entry of this book has the id 999, and the group must refuse it.
        Wide<WPbAddToGroupProc>("WPbAddToGroup")(&b.block, sales, 999, &code);
        EXPECT_EQ(code, kNotFound);
        // The same entry offered a second time is refused by its name.
        EXPECT_EQ(AddWide(b, ann), kNameExists);
    }
    WideBlock b;
    ASSERT_EQ(OpenWide(b, path, false), kSuccess);
    EXPECT_EQ(WalkNames(b, {}), (std::vector<std::u16string>{u"Ann Lee", u"Bob", u"Sales"}));

    // With kPhonebookNoId the entry is sought by name and fax number; with null for both, as
    // further down, it is sought by id. The lower-case "ann lee" has to find "Ann Lee".
    const auto get = Wide<WPbGetEntryProc>("WPbGetEntry");
    WideEntry found;
    std::int32_t code = -1;
    get(&b.block, &found.entry, u"ann lee", u"+44 20 1234", kPhonebookNoId, &code);
    ASSERT_EQ(code, kSuccess);
    EXPECT_EQ(found.Field(0), u"Acme");
    EXPECT_EQ(found.Field(2), u"007");
    EXPECT_EQ(found.Field(4), u"ann@example.com");
    const WORD annId = found.entry.id;

    WideEntry group;
    get(&b.block, &group.entry, u"Sales", u"", kPhonebookNoId, &code);
    ASSERT_EQ(code, kSuccess);
    EXPECT_EQ(group.entry.kind, kPhonebookGroupEntry);
    ASSERT_EQ(group.entry.memberCount, 2);
    // Members come back in the order they were added to the group, so Ann's id is first.
    EXPECT_EQ(group.members[0], annId);

    // Removing an entry removes it from the group; modifying renames.
    Wide<WPbRemoveEntryProc>("WPbRemoveEntry")(&b.block, annId, &code);
    EXPECT_EQ(code, kSuccess);
    get(&b.block, &group.entry, nullptr, nullptr, group.entry.id, &code);
    EXPECT_EQ(group.entry.memberCount, 1);
    // The replacement carries the member list as well as the new name. After the removal above,
    // group.members[0] is Bob's id.
    WideEntry renamed(kPhonebookGroupEntry, u"Sales EMEA", u"");
    renamed.entry.memberCount = 1;
    renamed.members[0] = group.members[0];
    Wide<WPbModifyEntryProc>("WPbModifyEntry")(&b.block, group.entry.id, &renamed.entry, &code);
    EXPECT_EQ(code, kSuccess);
    // Ann is gone from the book and from the group, so taking her out again reports kNotFound.
    Wide<WPbRemoveFromGroupProc>("WPbRemoveFromGroup")(&b.block, group.entry.id, annId, &code);
    EXPECT_EQ(code, kNotFound);
    EXPECT_EQ(WalkNames(b, {}), (std::vector<std::u16string>{u"Bob", u"Sales EMEA"}));
}

TEST_F(PhonebookLibraryTest, FilterWordsMatchTheStartsOfWords)
{
    WideBlock b;
    ASSERT_EQ(CreateWide(b, Path("filter.tkb2")), kSuccess);
    AddWideOrFail(b, kPhonebookIndividualEntry, u"Ann Lee", u"1");
    AddWideOrFail(b, kPhonebookIndividualEntry, u"Lee Marvin", u"2");
    WideEntry bob(kPhonebookIndividualEntry, u"Bob Annson", u"5551234");
    bob.SetField(0, u"Leeds Ltd");
    ASSERT_EQ(AddWide(b, bob), kSuccess);
    AddWideOrFail(b, kPhonebookGroupEntry, u"Leaders", u"");

    // Every word must match, but each may match in a different place: "Bob Annson" has "ann*" in
    // the second word of the name and "lee*" in the field "Leeds Ltd". "Lee Marvin" has nothing
    // that starts with "ann".
    EXPECT_EQ(WalkNames(b, {u"ann*", u"lee*"}), (std::vector<std::u16string>{u"Ann Lee", u"Bob Annson"}));
    // "Leaders" starts with "lea", so the group is left out. Results follow the order of adding,
    // not the alphabet: Lee Marvin comes before Bob Annson.
    EXPECT_EQ(WalkNames(b, {u"lee*"}), (std::vector<std::u16string>{u"Ann Lee", u"Lee Marvin", u"Bob Annson"}));
    // The fax number 5551234 is searched as well as the name and the fields.
    EXPECT_EQ(WalkNames(b, {u"555*"}), (std::vector<std::u16string>{u"Bob Annson"}));
    EXPECT_EQ(WalkNames(b, {u"*"}).size(), 4u);
    EXPECT_TRUE(WalkNames(b, {u"zed*"}).empty());
}

TEST_F(PhonebookLibraryTest, CreateNeverReplacesAFile)
{
    const std::string path = Path("default.tkb2");
    // Three bytes that are no phone book: whatever the file holds, its presence alone must stop
    // the create.
    WriteBytes(path, {1, 2, 3});
    WideBlock b;
    EXPECT_EQ(CreateWide(b, path), kFileExists);
    EXPECT_EQ(b.block.file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(FileBytes(path), (std::vector<std::uint8_t>{1, 2, 3}));
    // Create makes the file but not the folder above it.
    EXPECT_EQ(CreateWide(b, Path("no-such-folder/x.tkb2")), kFileNotFound);
}

TEST_F(PhonebookLibraryTest, EitherInterfaceOpensEitherKindAndTellsWhich)
{
    const std::string narrowPath = Path("old.pb");
    {
        NarrowBlock n;
        std::int32_t code = -1;
        Library().Get<PbCreatePhonebookProc>("PbCreatePhonebook")(&n.block, narrowPath.c_str(), &code);
        ASSERT_EQ(code, kSuccess);
        EXPECT_EQ(n.block.signature, kNarrowPhonebookSignature);
        EXPECT_EQ(n.block.unicode, 0);
        // Byte FC is the u with diaeresis, and through the wide interface the name must read back
        // as U+00FC.
        NarrowEntry entry("J\xFCrgen", "123");
        entry.fieldTexts[0][0] = 'X';
        Library().Get<PbAddEntryProc>("PbAddEntry")(&n.block, &entry.entry, &code);
        EXPECT_EQ(code, kSuccess);
    }
    WideBlock b;
    ASSERT_EQ(OpenWide(b, narrowPath, true), kSuccess);
    // The signature names the interface that opened the block, while unicode and the version
    // describe the file: 0 and 1.0 for the narrow kind, 1 and 2.2 for the wide one.
    EXPECT_EQ(b.block.signature, kWidePhonebookSignature);
    EXPECT_EQ(b.block.unicode, 0);
    EXPECT_EQ(b.block.versionMajor, 1);
    EXPECT_EQ(b.block.versionMinor, 0);
    EXPECT_EQ(WalkNames(b, {}), std::vector<std::u16string>{u"J\u00FCrgen"});

    const std::string widePath = Path("new.tkb2");
    ASSERT_EQ(CreateWide(b, widePath), kSuccess);
    AddWideOrFail(b, kPhonebookIndividualEntry, u"\u0141ukasz", u"9");
    NarrowBlock n;
    std::int32_t code = -1;
    Library().Get<PbOpenPhonebookProc>("PbOpenPhonebook")(&n.block, widePath.c_str(), false, &code);
    ASSERT_EQ(code, kSuccess);
    EXPECT_EQ(n.block.unicode, 1);
    EXPECT_EQ(n.block.versionMajor, 2);
    EXPECT_EQ(n.block.versionMinor, 2);
    NarrowEntry read;
    // Looked up by id alone; 1 is the id of the first entry added to a new book.
    Library().Get<PbGetEntryProc>("PbGetEntry")(&n.block, &read.entry, nullptr, nullptr, 1, &code);
    EXPECT_EQ(code, kSuccess);
    // U+0141 has no narrow counterpart, so it reads as '?' while the rest of the name is kept.
    EXPECT_EQ(std::string(read.entry.name), "?ukasz");
}

TEST_F(PhonebookLibraryTest, AFileItsOwnerMayNotWriteOpensOnlyReadOnly)
{
    const std::string path = Path("locked.tkb2");
    {
        WideBlock b;
        ASSERT_EQ(CreateWide(b, path), kSuccess);
        AddWideOrFail(b, kPhonebookIndividualEntry, u"Ann", u"1");
    }
    // The mode changes only after the block above has closed, so the add that fills the book is
    // not affected.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::vector<std::uint8_t> before = FileBytes(path);
    WideBlock b;
    EXPECT_EQ(OpenWide(b, path, false), kAccessDenied);
    ASSERT_EQ(OpenWide(b, path, true), kSuccess);
    WideEntry e(kPhonebookIndividualEntry, u"Bob", u"2");
    // This refusal is kReadOnly, from the way the block was opened; the kAccessDenied above came
    // from the open itself.
    EXPECT_EQ(AddWide(b, e), kReadOnly);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(WalkNames(b, {}), std::vector<std::u16string>{u"Ann"});
}

TEST_F(PhonebookLibraryTest, WhatIsNotASoundPhoneBookDoesNotOpenAndStaysAsItWas)
{
    std::vector<std::uint8_t> damaged = PhonebookFile().Serialize();
    damaged[20] = 1;  // the zero part of the header changes nothing
    // A book with one entry, so that taking 100 bytes off its end gives a file that breaks off
    // early.
    PhonebookFile one;
    WORD id = 0;
    PhonebookRecord record;
    record.name = u"Ann";
    ASSERT_EQ(one.Add(record, id), kSuccess);
    std::vector<std::uint8_t> truncated = one.Serialize();
    truncated.resize(truncated.size() - 100);
    std::vector<std::uint8_t> newer = PhonebookFile().Serialize();
    // Only this byte differs from a freshly serialized empty book, yet the answer must be
    // kNotSupported and not kInvalidData.
    newer[6] = 9;
    const std::vector<std::pair<std::vector<std::uint8_t>, std::int32_t>> files = {
        {{}, kInvalidData},
        {std::vector<std::uint8_t>(4096, 0xFF), kInvalidData},
        {truncated, kInvalidData},
        {newer, kNotSupported},
    };
    WideBlock b;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string path = Path(("bad" + std::to_string(i) + ".tkb2").c_str());
        WriteBytes(path, files[i].first);
        EXPECT_EQ(OpenWide(b, path, false), files[i].second) << i;
        EXPECT_EQ(b.block.file, INVALID_HANDLE_VALUE) << i;
        // A failed open must leave the block blank, with no signature or handle that a caller
        // could take for an open book.
        EXPECT_EQ(b.block.signature, 0) << i;
        EXPECT_EQ(FileBytes(path), files[i].first) << i;
    }
    EXPECT_EQ(OpenWide(b, Path("missing.tkb2"), false), kFileNotFound);
    // A folder in place of a file is reported as access denied, not as missing.
    EXPECT_EQ(OpenWide(b, m_folder.Path(), false), kAccessDenied);
}

TEST_F(PhonebookLibraryTest, TwoWritersKeepEachOthersChanges)
{
    const std::string path = Path("shared.tkb2");
    WideBlock first;
    ASSERT_EQ(CreateWide(first, path), kSuccess);
    WideBlock second;
    ASSERT_EQ(OpenWide(second, path, false), kSuccess);
    // Both blocks stay open and write in turn. An add that started from the contents read at open
    // would drop the other's entry: Bob's save would lose Ann. Each change therefore has to build
    // on what the file holds at that moment.
    AddWideOrFail(first, kPhonebookIndividualEntry, u"Ann", u"1");
    AddWideOrFail(second, kPhonebookIndividualEntry, u"Bob", u"2");
    AddWideOrFail(first, kPhonebookIndividualEntry, u"Cid", u"3");
    EXPECT_EQ(WalkNames(second, {}), (std::vector<std::u16string>{u"Ann", u"Bob", u"Cid"}));
    // A block opened only now can know the three entries from the file alone.
    WideBlock third;
    ASSERT_EQ(OpenWide(third, path, true), kSuccess);
    EXPECT_EQ(WalkNames(third, {}).size(), 3u);
}

TEST_F(PhonebookLibraryTest, ADescriptorClosedBehindTheLibrarysBackIsRefused)
{
    WideBlock b;
    ASSERT_EQ(CreateWide(b, Path("a.tkb2")), kSuccess);
    const int descriptor = static_cast<int>(reinterpret_cast<std::intptr_t>(b.block.file));
    ASSERT_EQ(::close(descriptor), 0);
    // Another file takes the number.
    const int other = ::open(m_folder.Path().c_str(), O_RDONLY);
    // POSIX hands out the lowest free descriptor, so the folder gets the number just closed. The
    // test means nothing without that, hence ASSERT.
    ASSERT_EQ(other, descriptor);
    WideEntry e(kPhonebookIndividualEntry, u"Ann", u"1");
    // The number is open again but leads to something else, so the library has to notice more than
    // whether the descriptor is valid.
    EXPECT_EQ(AddWide(b, e), kInvalidHandle);
    ::close(other);
    // Also keeps the block's destructor from closing a number that is already closed.
    b.block.file = INVALID_HANDLE_VALUE;
    EXPECT_EQ(AddWide(b, e), kInvalidHandle);
}

constexpr const char* kWriterVariable = "TAVIK_PHONEBOOK_TEST_WRITER";

// Run as a child by the next test: rewrites the phone book until killed.
TEST(PhonebookLibraryChild, DISABLED_RewritesThePhoneBookUntilKilled)
{
    // The DISABLED_ prefix keeps an ordinary run from starting this. Started without the variable,
    // it stops here before touching a file.
    const char* path = std::getenv(kWriterVariable);
    ASSERT_NE(path, nullptr);
    WideBlock b;
    ASSERT_EQ(OpenWide(b, path, false), kSuccess);
    // A name of its own: an earlier writer may have died before its removal.
    const std::u16string name = u"Passing " + Utf8ToUtf16(std::to_string(::getpid()));
    const auto started = std::chrono::steady_clock::now();
    // The time limit ends the child if its parent goes away without killing it.
    while (std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
        WideEntry e(kPhonebookIndividualEntry, name, u"0");
        ASSERT_EQ(AddWide(b, e), kSuccess);
        std::int32_t code = -1;
        Wide<WPbRemoveEntryProc>("WPbRemoveEntry")(&b.block, e.entry.id, &code);
        ASSERT_EQ(code, kSuccess);
    }
}

// Looks for the new file a save writes beside the old one, known by ".tmp-" in its name. If the
// library named it otherwise, the kill test below could not time its kill.
bool HasTemporaryFiles(const std::string& folder)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(PhonebookLibraryTest, AWriterKilledInTheMiddleOfASaveLeavesTheOldFileWhole)
{
    const std::string path = Path("big.tkb2");
    // Two thousand entries with a full first field make each save long enough for a kill to fall
    // inside it. They are written in one go rather than through 2000 separate library saves.
    PhonebookFile big;
    for (int i = 0; i < 2000; ++i) {
        PhonebookRecord record;
        record.name = u"Entry " + Utf8ToUtf16(std::to_string(i));
        record.faxNumber = u"1";
        record.fields[0] = std::u16string(59, u'o');
        WORD id = 0;
        ASSERT_EQ(big.Add(record, id), kSuccess);
    }
    WriteBytes(path, big.Serialize());

    bool killedInASave = false;
    // A kill can come just after a save has finished, so up to ten rounds are tried, ending with
    // the first that leaves a temporary file behind.
    for (int round = 0; round < 10 && !killedInASave; ++round) {
        const pid_t child = tavik::test::SpawnThisProgram("PhonebookLibraryChild.DISABLED_RewritesThePhoneBookUntilKilled",
                                                          {std::string(kWriterVariable) + "=" + path});
        // Must hold before the kill below: kill() with 0 or -1 signals whole sets of processes
        // instead of one child.
        ASSERT_GT(child, 0);
        // Killed the moment its new file shows up beside the old one.
        int status = 0;
        const auto started = std::chrono::steady_clock::now();
        while (!HasTemporaryFiles(m_folder.Path()) && std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) {
            // With WNOHANG, waitpid gives 0 while the child still runs. Anything else means it
            // ended early, and the test must stop before signalling a pid that may no longer be
            // its own.
            ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the writer ended by itself";
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ::kill(child, SIGKILL);
        // A process ended by a signal is reported as 128 plus its number, here 128 + 9 = 137.
        EXPECT_EQ(tavik::test::ExitCode(child), 128 + SIGKILL);

        // Asked again once the writer is dead: a temporary file still there means its save did not
        // finish.
        killedInASave = HasTemporaryFiles(m_folder.Path());
        PhonebookFile read;
        ASSERT_EQ(PhonebookFile::Parse(FileBytes(path), read), kSuccess) << "round " << round;
        // Every entry is there; a killed writer may have left its passing entry.
        std::size_t kept = 0;
        for (const PhonebookRecord& record : read.GetRecords()) {
            // rfind with position 0 tests for a prefix, so "Entry 7" counts and a writer's
            // "Passing ..." entry does not. The field is compared too, to catch an entry that
            // survived only in part.
            kept += record.name.rfind(u"Entry ", 0) == 0 && record.fields[0] == std::u16string(59, u'o') ? 1 : 0;
        }
        EXPECT_EQ(kept, 2000u);
        // Each killed writer can leave at most one passing entry, so round 0 allows 2001 records
        // and round 9 allows 2010.
        EXPECT_LE(read.GetRecords().size(), 2001u + round);
        WideBlock b;
        // The book must open for writing even with the dead writer's temporary file beside it.
        EXPECT_EQ(OpenWide(b, path, false), kSuccess);
        // Without this clearing, the next round would see the old temporary file at once and kill
        // its writer before it had saved anything.
        for (const fs::directory_entry& entry : fs::directory_iterator(m_folder.Path())) {
            if (entry.path().filename().string().find(".tmp-") != std::string::npos) {
                fs::remove(entry.path());
            }
        }
    }
    // If no round hit a save, the checks above proved nothing about one, so the test fails.
    EXPECT_TRUE(killedInASave) << "no kill fell inside a save";
}

}  // namespace q6fpd02_test
