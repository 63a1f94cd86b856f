/*
 * Exercises groups in a phone book: selecting, adding, filling, emptying and renaming them. The
 * fixture keeps one PhonebookDB open for changes, and that object holds a copy of the current
 * group which can lag behind the file. Tests therefore check two things: the getters of
 * m_phonebook for the held copy, and Members, which reads the file through a fresh PhonebookDB.
 * Calls without a group id act on the current group, so the order of selecting and adding matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/tables/valueenums.h"
#include "phonebooktesting.h"
#include "toolbelt/textresourceloader.h"

namespace phonebookdbgroups_test {

using namespace phonebooktesting;

// Ann (1), Bob (2), Cid (3) and the group Sales (4) of Ann and Bob.
class PhonebookGroupsTest : public PhonebookTest {
protected:
    void SetUp() override
    {
        WritePhonebook(m_path, PhonebookFile::Format::kLatest,
                       {Individual("Ann", "1"), Individual("Bob", "2"), Individual("Cid", "3"), Group("Sales", {1, 2})});
        Start(m_phonebook);
        ASSERT_TRUE(m_phonebook.OpenPhonebook(Path(m_path), false));
    }
    // Changes must already be saved when this is called, because a separate reader opens the file.
    // m_phonebook stays open meanwhile, and its current group is not disturbed.
    std::vector<std::string> Members(WORD groupId)
    {
        PhonebookDB reader;
        Start(reader);
        EXPECT_TRUE(reader.OpenPhonebook(Path(m_path), true));
        EXPECT_TRUE(reader.SetCurrentGroupId(groupId));
        FaxRecipientList members;
        reader.LoadGroupMembers(members);
        return Names(members);
    }
    // Ids are looked up in whichever phone book m_phonebook has open, so open the right one first.
    // A name that is not found still yields a recipient, carrying the lookup's failure value as
    // its id; that is how a test builds one that cannot join.
    FaxRecipientList Recipients(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        FaxRecipientList recipients;
        for (const auto& [name, fax] : entries) {
            TvkSharedPtr<FAX_RECIPIENT> recipient(new FAX_RECIPIENT{});
            CopyToFaxRecipientField(recipient->name, CXString::FromUtf8(name));
            CopyToFaxRecipientField(recipient->faxNumber, CXString::FromUtf8(fax));
            recipient->id = m_phonebook.GetPhonebookEntryId(CXString::FromUtf8(name), CXString::FromUtf8(fax));
            recipients.push_back(recipient);
        }
        return recipients;
    }

    // Set while the fixture is constructed, before SetUp runs, so Personal has to work by then.
    const std::string m_path = Personal("default.tkb2");
    PhonebookDB m_phonebook;
};

TEST_F(PhonebookGroupsTest, TheCurrentGroupHoldsItsMembers)
{
    // With no group selected, the getters and the reset answer with null or 0 instead of failing.
    EXPECT_EQ(m_phonebook.GetCurrentGroupEntry(), nullptr);
    EXPECT_EQ(m_phonebook.GetGroupMemberCount(), 0);
    EXPECT_EQ(m_phonebook.ResetCurrentGroup(), 0);
    ASSERT_TRUE(m_phonebook.SetCurrentGroupId(4));
    EXPECT_EQ(m_phonebook.GetGroupId(), 4);
    EXPECT_EQ(m_phonebook.GetCurrentGroupSize(), 2);
    EXPECT_EQ(m_phonebook.GetCurrentGroupMemberIds(), (std::vector<WORD>{1, 2}));
    EXPECT_EQ(m_phonebook.GetCurrentGroupEntryMember(1), 2);
    // The index counts from 0, so with two members index 2 is past the end and gives 0, which is
    // no entry's id.
    EXPECT_EQ(m_phonebook.GetCurrentGroupEntryMember(2), 0);
    EXPECT_FALSE(m_phonebook.SetCurrentGroupId(99));
    m_phonebook.RemoveGroupEntry();
    EXPECT_EQ(m_phonebook.GetCurrentGroupEntry(), nullptr);
}

TEST_F(PhonebookGroupsTest, AGroupWithoutANameGetsTheDefaultNameAndANumber)
{
    CXString name;
    WORD id = 0;
    ASSERT_TRUE(m_phonebook.AddGroup(name, &id, false));
    // The name is also an output: it receives the default text. The stored name begins with that
    // text but is longer, because a number is appended.
    EXPECT_EQ(name, TextResourceLoader::LoadStringW(582));
    ASSERT_NE(id, 0);
    ASSERT_TRUE(m_phonebook.SetCurrentGroupId(id));
    const std::u16string given = static_cast<const WPBE*>(m_phonebook.GetCurrentGroupEntry())->name;
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(given.rfind(name.Str(), 0), 0u);
    EXPECT_GT(given.size(), name.Str().size());

    CXString bracketed("[Support]");
    ASSERT_TRUE(m_phonebook.AddGroup(bracketed, &id, false));
    FaxRecipientList all;
    m_phonebook.LoadPhonebook(all, true);
    // Loaded group names carry one pair of brackets, and brackets in the given name are not
    // doubled. They do not count in comparisons either, so plain Support below clashes with this
    // group.
    EXPECT_EQ(Text(all.back()->name), "[Support]");
    EXPECT_EQ(all.back()->kind, DataModelValues::VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_PERSONAL_GROUP);
    CXString again("Support");
    EXPECT_FALSE(m_phonebook.AddGroup(again, &id, false));
    EXPECT_EQ(id, 0);
}

TEST_F(PhonebookGroupsTest, AGroupWithoutANameInAFullPhoneBookFailsAtOnce)
{
    std::vector<PhonebookRecord> records;
    for (int i = 0; i < 2500; ++i) {
        records.push_back(Individual("Entry " + std::to_string(i), "1"));
    }
    const std::string full = Personal("full.tkb2");
    WritePhonebook(full, PhonebookFile::Format::kLatest, records);
    ASSERT_TRUE(m_phonebook.OpenPhonebook(Path(full), false));
    OfferWarningDialog();
    CXString name;
    // Starts at a non-zero value so that the 0 expected below proves the failed call wrote it.
    WORD id = 7;
    EXPECT_FALSE(m_phonebook.AddGroup(name, &id, true));
    EXPECT_EQ(id, 0);
    // Numbering a default name means trying again while a name is taken. A full phone book fails
    // for every number, so the loop must stop at the first such failure rather than warn
    // repeatedly.
    EXPECT_EQ(HeadlessUser::TakeDialogBoxes().size(), 1u);  // one attempt, one warning
}

TEST_F(PhonebookGroupsTest, EntriesJoinAGroupByNameAndNumber)
{
    ASSERT_TRUE(m_phonebook.SetCurrentGroupId(4));
    // Not in the phone book: refused, and the current group is read again.
    EXPECT_FALSE(m_phonebook.AddEntryToGroup(4, "Dee", "4"));
    EXPECT_EQ(m_phonebook.GetGroupId(), 4);
    // Both name and number have to match: Cid has number 3, so an empty number does not find him.
    // The group Sales cannot be added as a member by its name either.
    EXPECT_FALSE(m_phonebook.AddEntryToGroup(4, "Cid", ""));
    EXPECT_FALSE(m_phonebook.AddEntryToGroup(4, "Sales", ""));
    ASSERT_TRUE(m_phonebook.AddEntryToGroup("Cid", "3"));
    EXPECT_EQ(m_phonebook.GetGroupMemberCount(), 3);  // read again after the add

    // A new recipient with all its texts becomes an entry first.
    ASSERT_TRUE(m_phonebook.AddEntryToGroup("Dee", "4", "Org", "Voice", "dee@example.com", "12", false));
    EXPECT_EQ(m_phonebook.GetGroupMemberCount(), 4);
    EXPECT_EQ(Members(4), (std::vector<std::string>{"Ann", "Bob", "Cid", "Dee"}));
    EXPECT_NE(m_phonebook.GetPhonebookEntryId("Dee", "4"), -1);
}

TEST_F(PhonebookGroupsTest, AddingSeveralStopsAtTheFirstThatCannotJoin)
{
    CXString team("Team");
    WORD teamId = 0;
    ASSERT_TRUE(m_phonebook.AddGroup(team, &teamId, false));
    // An empty list counts as failure, not as a trivial success.
    EXPECT_FALSE(m_phonebook.AddEntriesToGroup(teamId, FaxRecipientList{}));
    const FaxRecipientList recipients = Recipients({{"Ann", "1"}, {"Nobody", "9"}, {"Cid", "3"}});
    EXPECT_FALSE(m_phonebook.AddEntriesToGroup(teamId, recipients));
    // Ann, added before the failure, stays: there is no rollback. Cid comes after Nobody and is
    // never tried.
    EXPECT_EQ(Members(teamId), std::vector<std::string>{"Ann"});
    // No group is selected by this test, yet the members land in Team, so the earlier calls have
    // made it the current group.
    EXPECT_TRUE(m_phonebook.AddEntriesToGroup(Recipients({{"Bob", "2"}, {"Cid", "3"}})));
    EXPECT_EQ(Members(teamId), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
}

TEST_F(PhonebookGroupsTest, RemovingMembersLeavesTheRestListed)
{
    ASSERT_TRUE(m_phonebook.SetCurrentGroupId(4));
    FaxRecipientList remove = Recipients({{"Ann", "1"}});
    m_phonebook.RemoveEntriesFromGroup(remove);
    // The list is also an output: the recipients to remove go in, and the members still in the
    // group come out.
    EXPECT_EQ(Names(remove), std::vector<std::string>{"Bob"});
    EXPECT_EQ(m_phonebook.GetGroupMemberCount(), 1);
    EXPECT_TRUE(m_phonebook.RemoveEntryFromGroup(4, 2));
    // Bob left the group in the call before, so removing him again reports false.
    EXPECT_FALSE(m_phonebook.RemoveEntryFromGroup(4, 2));
    EXPECT_EQ(Members(4), std::vector<std::string>{});
    // The entries stay in the phone book.
    EXPECT_NE(m_phonebook.GetPhonebookEntryId("Ann", "1"), -1);
}

TEST_F(PhonebookGroupsTest, ResettingAGroupRemovesEveryMember)
{
    // Added before the group is selected, so the copy read by SetCurrentGroupId already has three
    // members and the reset returns 3.
    ASSERT_TRUE(m_phonebook.AddEntryToGroup(4, 3));
    ASSERT_TRUE(m_phonebook.SetCurrentGroupId(4));
    EXPECT_EQ(m_phonebook.ResetCurrentGroup(), 3);
    EXPECT_EQ(m_phonebook.GetGroupMemberCount(), 3);  // not read again
    EXPECT_EQ(Members(4), std::vector<std::string>{});
}

TEST_F(PhonebookGroupsTest, RenamingAGroup)
{
    ASSERT_TRUE(m_phonebook.SetCurrentGroupId(4));
    const std::vector<std::uint8_t> before = FileBytes(m_path);
    // An empty name is accepted as nothing to do: the result is true, but the file is not touched.
    EXPECT_TRUE(m_phonebook.ModifyGroupName(CXString()));
    EXPECT_EQ(FileBytes(m_path), before);

    CXString other("Other");
    ASSERT_TRUE(m_phonebook.AddGroup(other, nullptr, false));
    // Selects Sales again, so the rename hits group 4 whichever group AddGroup left current.
    ASSERT_TRUE(m_phonebook.SetCurrentGroupId(4));
    const std::vector<std::uint8_t> withOther = FileBytes(m_path);
    EXPECT_FALSE(m_phonebook.ModifyGroupName("[Other]"));
    EXPECT_EQ(FileBytes(m_path), withOther);
    EXPECT_EQ(HeadlessUser::TakeBeepCount(), 1);
    const auto boxes = PromptService::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, TextResourceLoader::LoadStringW(3457).Str());

    EXPECT_TRUE(m_phonebook.ModifyGroupName("[Sales EMEA]"));
    FaxRecipientList all;
    m_phonebook.LoadPhonebook(all, true);
    // Renaming keeps the group's place: it is still fourth, after Ann, Bob and Cid.
    EXPECT_EQ(Text(all[3]->name), "[Sales EMEA]");
    EXPECT_EQ(Members(4), (std::vector<std::string>{"Ann", "Bob"}));

    // A member gone since the group was read, or one added elsewhere, stays as the file has it.
    ASSERT_EQ(m_phonebook.DeleteEntryFromPhonebook(1), PhonebookResult::kSuccess);
    PhonebookDB elsewhere;
    Start(elsewhere);
    ASSERT_TRUE(elsewhere.OpenPhonebook(Path(m_path), false));
    ASSERT_TRUE(elsewhere.AddEntryToGroup(4, 3));
    // The held copy still lists Ann and lacks Cid. Writing it back whole would revive the deleted
    // member and lose the new one, so a rename may change only the name in the file.
    EXPECT_TRUE(m_phonebook.ModifyGroupName("Sales"));
    m_phonebook.LoadPhonebook(all, true);
    // Loading replaces what the list held before. With Ann deleted, Sales moves from index 3 to 2,
    // while its id remains 4.
    EXPECT_EQ(Text(all[2]->name), "[Sales]");
    EXPECT_EQ(Members(4), (std::vector<std::string>{"Bob", "Cid"}));
}

TEST_F(PhonebookGroupsTest, GroupsOfANarrowPhoneBook)
{
    const std::string path = Personal("old.pb");
    WritePhonebook(path, PhonebookFile::Format::kNarrow, {Individual("Ann", "1"), Individual("Bob", "2")});
    ASSERT_TRUE(m_phonebook.OpenPhonebook(Path(path), false));
    ASSERT_FALSE(m_phonebook.IsPhonebookUnicode());
    CXString name("Team");
    WORD id = 0;
    ASSERT_TRUE(m_phonebook.AddGroup(name, &id, false));
    // Recipients must run after the narrow book is opened, or the ids would come from the default
    // one.
    ASSERT_TRUE(m_phonebook.AddEntriesToGroup(id, Recipients({{"Ann", "1"}, {"Bob", "2"}})));
    EXPECT_EQ(m_phonebook.GetGroupMemberCount(), 2);
    FaxRecipientList members;
    m_phonebook.LoadGroupMembers(members);
    EXPECT_EQ(Names(members), (std::vector<std::string>{"Ann", "Bob"}));
    m_phonebook.ClosePhonebook();
    // The entry is read as PBE because this book is narrow; the wide formats use WPBE. Closing
    // leaves an emptied entry rather than null, unlike RemoveGroupEntry.
    EXPECT_EQ(static_cast<const PBE*>(m_phonebook.GetCurrentGroupEntry())->memberCount, 0);  // cleared on close
}

}  // namespace phonebookdbgroups_test
