/*
 * Drives PhonebookDB through the phone book library that it loads from the driver folder, and
 * checks limits, formats, filters, conversions, duplicates, deletion and refused files. Tests
 * usually write a phone book file directly, open it through PhonebookDB, list it into a
 * FaxRecipientList and compare names and fields. Warnings are recorded instead of shown, and the
 * Take functions hand over the record and empty it, so each check sees just what happened since
 * the last one. The tests at the end put a fake library in the driver folder before the phone book
 * starts, choose its behaviour by an environment variable and count the calls it received.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "datamodel/tables/valueenums.h"
#include "phonebooktesting.h"
#include "tavik/testsupport.h"
#include "toolbelt/textresourceloader.h"

namespace phonebookdb_test {

using namespace phonebooktesting;
using namespace DataModelValues;

class PhonebookDBTest : public PhonebookTest {};

TEST_F(PhonebookDBTest, TheLibraryComesFromTheDriverFolderOnly)
{
    // A copy beside the phone books counts for nothing.
    fs::remove(DriverFolder() + "/" + PhonebookDB::kPhonebookLibraryName);
    fs::copy_file(BuiltLibrary(), Personal(PhonebookDB::kPhonebookLibraryName));
    // With the dialog on offer, warnings arrive as dialog boxes; without it they fall back to
    // message boxes, as the duplicate test shows.
    OfferWarningDialog();
    PhonebookDB phonebook;
    phonebook.Initialize(nullptr, kPrinter, false);
    EXPECT_FALSE(phonebook.IsPhonebookDllPresent());
    EXPECT_FALSE(phonebook.IsReady());
    // Without a library each call fails with its own value: false for adding and creating, -1 for
    // deleting.
    EXPECT_EQ(phonebook.AddEntry(CXString("Ann"), "1", "", "", "", "", false), false);
    EXPECT_EQ(phonebook.DeleteEntryFromPhonebook(1), -1);
    EXPECT_FALSE(phonebook.CreatePhonebook(Path(Personal("default.tkb2")), true));
    // Opening says so.
    EXPECT_FALSE(phonebook.OpenPhonebook(Path(Personal("default.tkb2")), false));
    const auto dialogs = HeadlessUser::TakeDialogBoxes();
    // One dialog for all of the calls above, so the failed adding, deleting and creating were
    // silent and only the opening warned.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, TextResourceLoader::LoadStringW(2155).Str());
    EXPECT_NE(dialogs[0].controlTexts.at(1258).find(Utf8ToUtf16(Personal("default.tkb2"))), std::u16string::npos);

    // Without a printer the program's own folder holds it.
    PhonebookDB unbound;
    // An empty printer name leads to the program's folder, so the library loads although the
    // driver folder no longer has it.
    unbound.Initialize(nullptr, CXString(), false);
    EXPECT_TRUE(unbound.IsReady());
}

TEST_F(PhonebookDBTest, AFilledPhoneBookKeepsEveryEntryAndGroupAndRefusesOneMore)
{
    const std::string path = Personal("default.tkb2");
    // Most of the entries are written directly; the last ones go through the library.
    std::vector<PhonebookRecord> records;
    // The numbers add up to the limit: 2490 entries written here, 8 added through the library and
    // 2 groups make 2500. Changing one of them moves the indexes checked after reopening.
    for (int i = 0; i < 2490; ++i) {
        PhonebookRecord record = Individual("Entry " + std::to_string(i), "+1 555 " + std::to_string(1000 + i));
        // The first extra field holds the organization, which is read back as Acme below.
        record.fields[0] = u"Acme";
        records.push_back(record);
    }
    WritePhonebook(path, PhonebookFile::Format::kLatest, records);

    OfferWarningDialog();
    PhonebookDB phonebook;
    Start(phonebook);
    ASSERT_TRUE(phonebook.OpenPhonebook(Path(path), false));
    EXPECT_TRUE(phonebook.IsPhonebookLatestTKB());
    EXPECT_EQ(phonebook.GetMaxEntryLimit(), 2500);
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(phonebook.AddEntry(CXString::FromUtf8("Ann Lee " + std::to_string(i)), "+44 20 7946 0000",
                                       "Lee & Co", "+44 20 7946 0001", "ann@example.com", "7", true));
    }
    // One group name is given with brackets and the other without; both are listed with exactly
    // one pair.
    CXString sales("[Sales]");
    WORD salesId = 0;
    ASSERT_TRUE(phonebook.AddGroup(sales, &salesId, true));
    EXPECT_NE(salesId, 0);
    // Members are named by name and fax number together. Entry 12 has the number 1000 + 12, hence
    // 1012.
    ASSERT_TRUE(phonebook.AddEntryToGroup(salesId, "Ann Lee 3", "+44 20 7946 0000"));
    ASSERT_TRUE(phonebook.AddEntryToGroup(salesId, "Entry 12", "+1 555 1012"));
    CXString support("Support");
    ASSERT_TRUE(phonebook.AddGroup(support, nullptr, true));
    // The caller passes the count, and the phone book is full from the limit itself onward: 2499
    // leaves room for one more, 2500 does not.
    EXPECT_FALSE(phonebook.isPhonebookFull(2499, false));
    EXPECT_TRUE(phonebook.isPhonebookFull(2500, false));

    // The 2,501st is refused, with the warning.
    EXPECT_FALSE(phonebook.AddEntry(CXString("One too many"), "1", "", "", "", "", true));
    const auto dialogs = HeadlessUser::TakeDialogBoxes();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, TextResourceLoader::LoadStringW(3605).Str());
    EXPECT_EQ(dialogs[0].controlTexts.at(1258),
              TavikUtilities::formatString(TextResourceLoader::LoadStringW(4324), 2500).Str());
    EXPECT_EQ(dialogs[0].controlTexts.at(1257), u"OK");
    EXPECT_NE(dialogs[0].controlIcons.at(1260), nullptr);
    phonebook.ClosePhonebook();
    EXPECT_FALSE(phonebook.isPhonebookOpen());

    // A second object reads the file again, so the checks cover what was stored and not what the
    // first object remembered.
    PhonebookDB reopened;
    Start(reopened);
    ASSERT_TRUE(reopened.OpenPhonebook(Path(path), true));
    FaxRecipientList all;
    reopened.SetPhonebookFilter(CXString());
    reopened.LoadPhonebook(all, true);
    ASSERT_EQ(all.size(), 2500u);
    EXPECT_EQ(Text(all[0]->name), "Entry 0");
    EXPECT_EQ(Text(all[0]->organization), "Acme");
    // The eight added entries follow the 2490 written ones, so number 3 of them is at index 2490 +
    // 3. The groups come after all eight, at 2498 and 2499.
    const FAX_RECIPIENT& ann = *all[2493];
    EXPECT_EQ(Text(ann.name), "Ann Lee 3");
    EXPECT_EQ(Text(ann.faxNumber), "+44 20 7946 0000");
    EXPECT_EQ(Text(ann.organization), "Lee & Co");
    EXPECT_EQ(Text(ann.voicePhone), "+44 20 7946 0001");
    EXPECT_EQ(Text(ann.emailAddress), "ann@example.com");
    EXPECT_EQ(ann.mailboxNumber, 7u);
    EXPECT_EQ(ann.kind, VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_PERSONAL_ENTRY);
    EXPECT_EQ(Text(all[2498]->name), "[Sales]");
    EXPECT_EQ(all[2498]->kind, VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_PERSONAL_GROUP);
    EXPECT_EQ(Text(all[2499]->name), "[Support]");

    // Without groups, filtered, and the group's members.
    FaxRecipientList entries;
    reopened.LoadPhonebook(entries, false);
    // Groups count toward the limit but are left out here: 2500 - 2.
    EXPECT_EQ(entries.size(), 2498u);
    // Extra blanks and lower case make no difference to a filter. Groups are asked for too, but
    // neither of their names matches.
    reopened.SetPhonebookFilter("  ann   lee 3 ");
    FaxRecipientList filtered;
    reopened.LoadPhonebook(filtered, true);
    EXPECT_EQ(Names(filtered), std::vector<std::string>{"Ann Lee 3"});
    // The current group has to be set first, as counting and loading members take no group of
    // their own.
    ASSERT_TRUE(reopened.SetCurrentGroupId(all[2498]->id));
    EXPECT_EQ(reopened.GetGroupMemberCount(), 2);
    FaxRecipientList members;
    reopened.LoadGroupMembers(members);
    EXPECT_EQ(Names(members), (std::vector<std::string>{"Ann Lee 3", "Entry 12"}));
}

TEST_F(PhonebookDBTest, TheFormatVersionSetsTheLimit)
{
    struct Case {
        PhonebookFile::Format format;
        bool latest;
        std::int32_t limit;
        bool unicode;
    };
    for (const Case& c : {Case{PhonebookFile::Format::kLatest, true, 2500, true},
                          Case{PhonebookFile::Format::kPrevious, false, 1000, true},
                          Case{PhonebookFile::Format::kNarrow, false, 1000, false}}) {
        // The name has no extension and is the same for all three formats, so the format can only
        // be recognized from the content.
        const std::string path = Personal("versioned");
        WritePhonebook(path, c.format, {Individual("J\xC3\xBCrgen", "1")});
        PhonebookDB phonebook;
        Start(phonebook);
        // A narrow file opens through the wide interface first, then one level deeper.
        ASSERT_TRUE(phonebook.OpenPhonebook(Path(path), false));
        EXPECT_EQ(phonebook.IsPhonebookLatestTKB(), c.latest);
        EXPECT_EQ(phonebook.GetMaxEntryLimit(), c.limit);
        EXPECT_EQ(phonebook.IsPhonebookUnicode(), c.unicode);
        EXPECT_FALSE(phonebook.isPhonebookReadOnly());
        FaxRecipientList all;
        phonebook.LoadPhonebook(all, true);
        // The name holds a letter outside ASCII, which has to survive the narrow format as well as
        // the wide ones.
        EXPECT_EQ(Names(all), std::vector<std::string>{"J\xC3\xBCrgen"});
        fs::remove(path);
    }
}

TEST_F(PhonebookDBTest, AFileThatRefusesWritingOpensReadOnly)
{
    const std::string path = Personal("default.tkb2");
    WritePhonebook(path, PhonebookFile::Format::kLatest, {Individual("Ann", "1")});
    ::chmod(path.c_str(), 0444);
    PhonebookDB phonebook;
    Start(phonebook);
    // Opening still succeeds, so a caller has to ask for the read-only state; it learns of it
    // otherwise only when a change fails.
    ASSERT_TRUE(phonebook.OpenPhonebook(Path(path), false));
    EXPECT_TRUE(phonebook.isPhonebookReadOnly());
    EXPECT_FALSE(phonebook.AddEntry(CXString("Bob"), "2", "", "", "", "", false));
}

TEST_F(PhonebookDBTest, AFileThatIsNotASoundPhoneBookIsRefusedWithTheOpenWarning)
{
    PhonebookFile one;
    WORD id = 0;
    ASSERT_EQ(one.Add(Individual("Ann", "1"), id), PhonebookResult::kSuccess);
    std::vector<std::uint8_t> truncated = one.Serialize();
    // Half of the file is kept, so it ends before the data it announces.
    truncated.resize(truncated.size() / 2);
    std::vector<std::uint8_t> flipped = one.Serialize();
    // The header takes 32 bytes, as the last case below shows, so byte 40 lies in the data behind
    // it. A single changed bit there must be enough for a refusal.
    flipped[40] ^= 1;
    std::vector<std::uint8_t> newer = one.Serialize();
    newer[6] = 7;
    const std::vector<std::uint8_t> sound = one.Serialize();
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> files = {
        {"empty", {}},
        {"text", {'p', 'h', 'o', 'n', 'e', ' ', 'b', 'o', 'o', 'k'}},
        {"truncated", truncated},
        {"one bit changed", flipped},
        {"a newer version", newer},
        {"a header alone", std::vector<std::uint8_t>(sound.begin(), sound.begin() + 32)},
    };
    OfferWarningDialog();
    for (const auto& [what, bytes] : files) {
        const std::string path = Personal("damaged.tkb2");
        WriteBytes(path, bytes);
        PhonebookDB phonebook;
        Start(phonebook);
        EXPECT_FALSE(phonebook.OpenPhonebook(Path(path), false)) << what;
        EXPECT_FALSE(phonebook.isPhonebookOpen()) << what;
        // A refused file leaves the object as if nothing had been opened: no path, no entries and
        // read-only.
        EXPECT_TRUE(phonebook.GetPhonebook().IsEmpty()) << what;
        EXPECT_TRUE(phonebook.isPhonebookReadOnly()) << what;
        // A refusal must not repair, truncate or replace the file, as it may be the user's only
        // copy.
        EXPECT_EQ(FileBytes(path), bytes) << what << ": the file was changed";
        FaxRecipientList none;
        phonebook.LoadPhonebook(none, true);
        EXPECT_TRUE(none.empty()) << what;
        const auto dialogs = HeadlessUser::TakeDialogBoxes();
        // Taking the dialogs in each round empties the record, so every file has to produce
        // exactly one warning of its own.
        ASSERT_EQ(dialogs.size(), 1u) << what;
        EXPECT_EQ(dialogs[0].controlTexts.at(1258),
                  TavikUtilities::formatString(TextResourceLoader::LoadStringW(2462), Path(path)).Str());
    }
    PhonebookDB phonebook;
    Start(phonebook);
    // A folder, a missing file and an empty path are refused like damaged content; opening does
    // not create a file.
    EXPECT_FALSE(phonebook.OpenPhonebook(Path(PersonalFolder()), false));
    EXPECT_FALSE(phonebook.OpenPhonebook(Path(Personal("missing.tkb2")), false));
    EXPECT_FALSE(phonebook.OpenPhonebook(CXString(), false));
}

TEST_F(PhonebookDBTest, ListingStopsOneRecordPastTheLimit)
{
    PhonebookFile file(PhonebookFile::Format::kPrevious);
    for (int i = 0; i < 1003; ++i) {
        PhonebookRecord record = Individual("Entry " + std::to_string(i), "1");
        // The records go straight into the file object and bypass Add, which would hand out the
        // ids, so they are numbered here from 1 to 1003.
        record.id = static_cast<WORD>(i + 1);
        file.MutableRecords().push_back(record);
    }
    const std::string path = Personal("default.tkb");
    WriteBytes(path, file.Serialize());
    PhonebookDB phonebook;
    Start(phonebook);
    ASSERT_TRUE(phonebook.OpenPhonebook(Path(path), true));
    FaxRecipientList all;
    phonebook.LoadPhonebook(all, true);
    // The limit of this format is 1000. Of the 1003 records the listing takes 1001, one more than
    // allowed, which is enough to recognize an overfull phone book.
    EXPECT_EQ(all.size(), 1001u);
    EXPECT_TRUE(phonebook.isPhonebookFull(static_cast<std::int32_t>(all.size()), false));
}

TEST_F(PhonebookDBTest, FiltersMatchEveryWordAtAWordStart)
{
    const std::string path = Personal("default.tkb2");
    WritePhonebook(path, PhonebookFile::Format::kLatest,
                   {Individual("Ann Lee", "1"), Individual("Lee Annette", "2"), Individual("Ann Smith", "3"),
                    Individual("Joanne Leeds", "4")});
    PhonebookDB phonebook;
    Start(phonebook);
    ASSERT_TRUE(phonebook.OpenPhonebook(Path(path), false));
    // Every word of the filter must begin some word of the name, in any order and case. For ann
    // and lee, Lee Annette matches because Annette begins with ann. Ann Smith has no word for lee.
    // Joanne Leeds has one, but its ann is in the middle of a word. A filter of blanks counts as
    // none.
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"  ann   lee  ", {"Ann Lee", "Lee Annette"}},
        {"ANN", {"Ann Lee", "Lee Annette", "Ann Smith"}},
        {"", {"Ann Lee", "Lee Annette", "Ann Smith", "Joanne Leeds"}},
        {"   ", {"Ann Lee", "Lee Annette", "Ann Smith", "Joanne Leeds"}},
        {"lee*smith", {}},
        {"jo*", {"Joanne Leeds"}},
    };
    for (const auto& [filter, expected] : cases) {
        phonebook.SetPhonebookFilter(filter);
        FaxRecipientList found;
        phonebook.LoadPhonebook(found, true);
        EXPECT_EQ(Names(found), expected) << '"' << filter << '"';
    }
}

TEST_F(PhonebookDBTest, RecipientsAndEntriesConvertBothWays)
{
    const std::string path = Personal("default.tkb2");
    PhonebookDB phonebook;
    // Started as shared, unlike in the other tests. The listing takes personal or shared from the
    // phone book and not from the recipient that was stored.
    Start(phonebook, true);
    ASSERT_TRUE(phonebook.CreatePhonebook(Path(path), true));
    ASSERT_TRUE(phonebook.OpenPhonebook(Path(path), false));

    // The value starts out zeroed, so fields that are not set here are empty.
    const auto recipient = [](const char* name, const char* fax, std::uint32_t mailbox, std::int32_t kind) {
        FAX_RECIPIENT r{};
        CopyToFaxRecipientField(r.name, CXString(name));
        CopyToFaxRecipientField(r.faxNumber, CXString(fax));
        CopyToFaxRecipientField(r.organization, CXString("Org"));
        CopyToFaxRecipientField(r.voicePhone, CXString("Voice"));
        CopyToFaxRecipientField(r.emailAddress, CXString("mail@example.com"));
        r.mailboxNumber = mailbox;
        r.kind = kind;
        return r;
    };
    WPBE entry{};
    // The extra fields of an entry are separate memory: allocated once, cleared between uses and
    // freed at the end. Without the reset, texts of the previous recipient could remain in the
    // next entry.
    phonebook.AllocFieldsMemory(&entry);
    phonebook.fillEntry(&entry, recipient("Seven", "7", 7, VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_PERSONAL_ENTRY));
    EXPECT_EQ(entry.kind, kPhonebookIndividualEntry);
    // The mailbox number is stored as text with at least three digits, so 7 becomes 007 and is
    // read back as 7.
    EXPECT_EQ(Text(entry.fields[2]), "007");
    EXPECT_EQ(phonebook.AddEntry(&entry, false), PhonebookResult::kSuccess);
    phonebook.ResetAllFields(&entry);
    phonebook.fillEntry(&entry, recipient("None", "0", 0, VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_SHARED_ENTRY));
    // A mailbox number of 0 means none: it is stored as an empty text, not as 000, and reads back
    // as 0.
    EXPECT_EQ(Text(entry.fields[2]), "");
    EXPECT_EQ(phonebook.AddEntry(&entry, false), PhonebookResult::kSuccess);
    phonebook.ResetAllFields(&entry);
    // This entry is filled to check the kind but never added, so the listing below has three
    // recipients: Seven, None and the group Sales.
    phonebook.fillEntry(&entry, recipient("[Team]", "", 0, VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_SHARED_GROUP));
    EXPECT_EQ(entry.kind, kPhonebookGroupEntry);
    phonebook.FreeFieldsMemory(&entry);
    // An empty fax number makes a group.
    ASSERT_TRUE(phonebook.AddEntry(CXString("Sales"), "", "", "", "", "", false));

    FaxRecipientList all;
    phonebook.LoadPhonebook(all, true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->mailboxNumber, 7u);
    EXPECT_EQ(all[0]->kind, VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_SHARED_ENTRY);  // the phone book is shared
    EXPECT_EQ(Text(all[0]->voicePhone), "Voice");
    EXPECT_EQ(all[1]->mailboxNumber, 0u);
    EXPECT_EQ(Text(all[2]->name), "[Sales]");
    EXPECT_EQ(all[2]->kind, VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_SHARED_GROUP);
    EXPECT_EQ(phonebook.GetPhonebookEntryId("Seven", "7"), all[0]->id);
    // A name that is not there gives -1, which no id can be mistaken for.
    EXPECT_EQ(phonebook.GetPhonebookEntryId("Nobody", "7"), -1);

    // Texts longer than their fields are cut, never overrun.
    ASSERT_TRUE(phonebook.AddEntry(CXString::FromUtf8(std::string(40, 'n')), CXString::FromUtf8(std::string(60, '9')),
                                   CXString::FromUtf8(std::string(80, 'o')), "", "", "12x", false));
    // The list is filled anew and not extended, as 4 recipients instead of 3 + 4 show.
    phonebook.LoadPhonebook(all, true);
    ASSERT_EQ(all.size(), 4u);
    // The 40 characters given are cut to 31, the fax number goes from 60 to 46 and the
    // organization from 80 to 59.
    EXPECT_EQ(Text(all[3]->name), std::string(31, 'n'));
    EXPECT_EQ(Text(all[3]->faxNumber), std::string(46, '9'));
    EXPECT_EQ(Text(all[3]->organization), std::string(59, 'o'));
    // The mailbox text was 12x; the leading digits count and the rest is ignored.
    EXPECT_EQ(all[3]->mailboxNumber, 12u);
}

TEST_F(PhonebookDBTest, ADuplicateIsRefusedWithItsWarning)
{
    const std::string path = Personal("default.tkb2");
    WritePhonebook(path, PhonebookFile::Format::kLatest, {Individual("Ann", "1"), Group("Sales", {})});
    PhonebookDB phonebook;
    Start(phonebook);
    ASSERT_TRUE(phonebook.OpenPhonebook(Path(path), false));

    // Without the dialog a message box says it.
    EXPECT_FALSE(phonebook.AddEntry(CXString("ANN"), "1", "", "", "", "", true));
    auto boxes = PromptService::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, TextResourceLoader::LoadStringW(3148).Str());
    // ANN with the same number collides with Ann, so names are compared without regard to case.
    // The message shows the name as it was typed.
    EXPECT_EQ(boxes[0].text, TavikUtilities::formatString(TextResourceLoader::LoadStringW(1872), "ANN", "1").Str());
    // The mask keeps only the icon bits, so buttons may be combined freely. The error and question
    // icons set just a part of these bits and would not pass.
    EXPECT_EQ(boxes[0].type & MB_ICONWARNING, MB_ICONWARNING);

    OfferWarningDialog();
    EXPECT_FALSE(phonebook.AddEntry(CXString("Sales"), "", "", "", "", "", true));
    const auto dialogs = HeadlessUser::TakeDialogBoxes();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, TextResourceLoader::LoadStringW(3457).Str());
    // The dialog replaces the message box; a duplicate must not be reported twice.
    EXPECT_TRUE(PromptService::TakeMessageBoxes().empty());
    // The last argument decides whether a failure is shown. With false the entry is refused just
    // the same, but silently.
    EXPECT_FALSE(phonebook.AddEntry(CXString("Sales"), "", "", "", "", "", false));
    EXPECT_TRUE(HeadlessUser::TakeDialogBoxes().empty());

    // A modification to a taken name beeps and says so; the file keeps the entry.
    const WORD annId = static_cast<WORD>(phonebook.GetPhonebookEntryId("Ann", "1"));
    WPBE entry{};
    phonebook.AllocFieldsMemory(&entry);
    ASSERT_TRUE(phonebook.AddEntry(CXString("Bob"), "1", "", "", "", "", false));
    // With kPhonebookNoId the entry is looked up by name and number, and its id and fields are
    // filled in for the change below.
    ASSERT_EQ(phonebook.GetPhonebookEntry(&entry, "Bob", "1", kPhonebookNoId), PhonebookResult::kSuccess);
    // Turns Bob into Ann in place. Both names have three letters, so the terminator stays where it
    // is.
    entry.name[0] = u'A';
    entry.name[1] = u'n';
    entry.name[2] = u'n';
    std::int32_t code = 0;
    phonebook.ModifySelectedEntry(entry.id, &entry, &code);
    // The reason comes back through the pointer, so the caller can tell a taken name from other
    // failures.
    EXPECT_EQ(code, PhonebookResult::kNameExists);
    EXPECT_EQ(HeadlessUser::TakeBeepCount(), 1);
    boxes = PromptService::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, TextResourceLoader::LoadStringW(3148).Str());
    EXPECT_NE(phonebook.GetPhonebookEntryId("Bob", "1"), -1);
    // Both entries are still there and Ann has kept its id, so the refused change touched neither
    // of them.
    EXPECT_EQ(phonebook.GetPhonebookEntryId("Ann", "1"), annId);
    phonebook.FreeFieldsMemory(&entry);
}

// Opens a phone book of three entries for each test and supplies the two parallel lists that a
// deletion takes: the recipients, and a pair of id and outcome for each.
class DeletePhonebookEntriesTest : public PhonebookDBTest {
protected:
    void SetUp() override
    {
        WritePhonebook(m_path, PhonebookFile::Format::kLatest,
                       {Individual("Ann", "1"), Individual("Bob", "2"), Individual("Cid", "3")});
        Start(m_phonebook);
        ASSERT_TRUE(m_phonebook.OpenPhonebook(Path(m_path), false));
    }
    // The listed recipients whose names are given, with a result each.
    FaxRecipientList Pick(const std::vector<std::string>& names, std::vector<std::pair<int, bool>>& results)
    {
        FaxRecipientList all;
        FaxRecipientList picked;
        // The selection follows the order of the phone book and not that of the names given.
        m_phonebook.LoadPhonebook(all, true);
        for (const auto& recipient : all) {
            if (std::find(names.begin(), names.end(), Text(recipient->name)) != names.end()) {
                picked.push_back(recipient);
                // Appended, never cleared, so callers must empty the results before they pick
                // again or the two lists no longer match by position.
                results.emplace_back(recipient->id, false);
            }
        }
        return picked;
    }
    std::vector<std::string> Left()
    {
        FaxRecipientList all;
        m_phonebook.LoadPhonebook(all, true);
        return Names(all);
    }

    const std::string m_path = Personal("default.tkb2");
    PhonebookDB m_phonebook;
};

TEST_F(DeletePhonebookEntriesTest, OneRecipientIsAskedForAndCancelKeepsIt)
{
    PromptService::SetAnswer([](const MessageBoxShown&) { return IDCANCEL; });
    std::vector<std::pair<int, bool>> results;
    FaxRecipientList picked = Pick({"Bob"}, results);
    m_phonebook.DeletePhonebookEntries(picked, results);
    // The recipients are emptied even after Cancel; what was deleted can be read only from the
    // results.
    EXPECT_TRUE(picked.empty());
    EXPECT_FALSE(results[0].second);
    EXPECT_EQ(Left(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    const auto boxes = PromptService::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, TavikUtilities::formatString(TextResourceLoader::LoadStringW(314), "Bob", "2").Str());
    // The second button, Cancel, is the default, so pressing Enter without reading deletes
    // nothing.
    EXPECT_EQ(boxes[0].type, MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING);

    PromptService::SetAnswer([](const MessageBoxShown&) { return IDOK; });
    // The results are emptied within the call, before Pick appends to them; otherwise results[0]
    // would still be the outcome of the cancelled attempt.
    picked = Pick({"Bob"}, results = {});
    m_phonebook.DeletePhonebookEntries(picked, results);
    EXPECT_TRUE(results[0].second);
    EXPECT_EQ(Left(), (std::vector<std::string>{"Ann", "Cid"}));
}

TEST_F(DeletePhonebookEntriesTest, SeveralRecipientsAreAskedForOnceAndNoAnswerDeletesNothing)
{
    std::vector<std::pair<int, bool>> results;
    FaxRecipientList picked = Pick({"Ann", "Cid"}, results);
    // No answer has been set, which must count as a refusal and not as consent.
    m_phonebook.DeletePhonebookEntries(picked, results);  // nobody answers
    EXPECT_EQ(Left(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    EXPECT_TRUE(picked.empty());

    PromptService::SetAnswer([](const MessageBoxShown&) { return IDOK; });
    results.clear();
    picked = Pick({"Ann", "Cid"}, results);
    // Two recipients now face one result. The prompt still speaks of 2, but only Ann is deleted,
    // as there is no place to report an outcome for Cid.
    results.pop_back();  // the walk ends with the shorter list
    // Drops the question of the unanswered attempt, so that the count below covers only the second
    // one.
    PromptService::TakeMessageBoxes();
    m_phonebook.DeletePhonebookEntries(picked, results);
    const auto boxes = PromptService::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, TavikUtilities::formatString(TextResourceLoader::LoadStringW(4023), 2).Str());
    EXPECT_TRUE(results[0].second);
    EXPECT_EQ(Left(), (std::vector<std::string>{"Bob", "Cid"}));
}

// A library that misbehaves, in place of the real one.
class MisbehavingLibraryTest : public PhonebookDBTest {
protected:
    // Replaces the library in the driver folder with a variant built under the same file name. It
    // has to run before Start, as the phone book loads whatever is there.
    void Install(const char* variant)
    {
        const std::string installed = DriverFolder() + "/" + PhonebookDB::kPhonebookLibraryName;
        fs::remove(installed);
        fs::copy_file(fs::path(BuiltLibrary()).parent_path() / variant / PhonebookDB::kPhonebookLibraryName, installed);
    }
    // How often the installed library's entry point ran; the phone book must hold it loaded.
    static int Calls(const char* name)
    {
        const std::string installed = DriverFolder() + "/" + PhonebookDB::kPhonebookLibraryName;
        // RTLD_NOLOAD gives a handle only if the library is already loaded. The count thus comes
        // from the very instance that the phone book uses and not from a fresh copy with counters
        // at zero.
        void* module = ::dlopen(installed.c_str(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(module, nullptr);
        if (module == nullptr) {
            return -1;
        }
        const auto calls = reinterpret_cast<int (*)(const char*)>(::dlsym(module, "FakePhonebookCalls"));
        // A library without the counter gives -1, which cannot pass for zero calls. The dlclose
        // that follows gives back only the reference taken here; the phone book keeps its own.
        const int count = calls != nullptr ? calls(name) : -1;
        ::dlclose(module);
        return count;
    }
};

TEST_F(MisbehavingLibraryTest, AChainOfInterfaceChangesEndsAfterTwo)
{
    Install("fakephonebook");
    // Set before the phone book starts and restored when the test ends, so other tests do not see
    // it.
    const tavik::test::ScopedEnvironment mode("TAVIK_FAKE_PHONEBOOK", "chain");
    OfferWarningDialog();
    PhonebookDB phonebook;
    Start(phonebook);
    EXPECT_FALSE(phonebook.OpenPhonebook(Path(Personal("default.tkb2")), false));
    // The first attempt and two changes of interface make 3 calls, counted over the wide and the
    // narrow entry point together. A library that asks for a change each time would otherwise keep
    // the opening going forever.
    EXPECT_EQ(Calls("WPbOpenPhonebook") + Calls("PbOpenPhonebook"), 3);
    EXPECT_EQ(HeadlessUser::TakeDialogBoxes().size(), 1u);
    EXPECT_FALSE(phonebook.isPhonebookOpen());
}

TEST_F(MisbehavingLibraryTest, NamesReportedAsTakenForeverEndTheSearchForAGroupName)
{
    Install("fakephonebook");
    const tavik::test::ScopedEnvironment mode("TAVIK_FAKE_PHONEBOOK", "taken");
    PhonebookDB phonebook;
    Start(phonebook);
    ASSERT_TRUE(phonebook.OpenPhonebook(Path(Personal("default.tkb2")), false));
    CXString name;
    // Starts at a value other than 0, so the check below proves that a failure resets it.
    WORD id = 5;
    EXPECT_FALSE(phonebook.AddGroup(name, &id, false));
    EXPECT_EQ(id, 0);
    // With an empty name AddGroup makes up names itself and tries the next one when a name is
    // taken. It gives up after 100 attempts.
    EXPECT_EQ(Calls("WPbAddEntry"), 100);
}

TEST_F(MisbehavingLibraryTest, AnIncompleteInterfaceIsNotUsed)
{
    Install("fakephonebookpartial");
    PhonebookDB phonebook;
    Start(phonebook);
    ASSERT_TRUE(phonebook.OpenPhonebook(Path(Personal("default.pb")), false));
    // The wide interface lacks functions, so it must not be called even once, not even for those
    // it has; the phone book is opened through the narrow one.
    EXPECT_EQ(Calls("WPbOpenPhonebook"), 0);
    EXPECT_EQ(Calls("PbOpenPhonebook"), 1);
    EXPECT_FALSE(phonebook.IsPhonebookUnicode());
    // Creating a wide phone book needs the wide interface.
    EXPECT_FALSE(phonebook.CreatePhonebook(Path(Personal("new.tkb2")), true));
}

}  // namespace phonebookdb_test
