/*
 * Checks the conversion of older phone books, in the previous and narrow formats, to the latest
 * format. The tests write a source file, convert it through a closed PhonebookDB, and compare the
 * readable contents or raw bytes of source and target. The path runs from PhonebookFile or
 * WritePhonebook through Convert to Contents, which opens the result with a second PhonebookDB, so
 * the comparison rests on what reached the disk. Answers given to PromptService stay in force for
 * later conversions in the same test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "phonebooktesting.h"
#include "toolbelt/textresourceloader.h"

namespace phonebookdbconvert_test {

using namespace phonebooktesting;

class ConvertPhonebookTest : public PhonebookTest {
protected:
    // What a phone book holds: each entry, and each group with its members.
    static std::vector<std::string> Contents(const std::string& path)
    {
        // Ids are left out of the lines and the lines are sorted, so two books compare equal even
        // if conversion renumbers or reorders their entries. Members are listed by name for the
        // same reason.
        PhonebookDB phonebook;
        Start(phonebook);
        EXPECT_TRUE(phonebook.OpenPhonebook(Path(path), true));
        FaxRecipientList all;
        phonebook.LoadPhonebook(all, true);
        std::vector<std::string> contents;
        for (const auto& recipient : all) {
            std::string line = Text(recipient->name) + " " + Text(recipient->faxNumber) + " " +
                               Text(recipient->organization) + " " + std::to_string(recipient->mailboxNumber);
            // An empty fax number marks a possible group; SetCurrentGroupId then decides. An entry
            // that merely lacks a number fails that call and keeps its plain line.
            if (recipient->faxNumber[0] == 0 && phonebook.SetCurrentGroupId(static_cast<WORD>(recipient->id))) {
                FaxRecipientList members;
                phonebook.LoadGroupMembers(members);
                for (const std::string& member : Names(members)) {
                    line += " " + member;
                }
            }
            contents.push_back(line);
        }
        std::sort(contents.begin(), contents.end());
        return contents;
    }
    static bool Convert(const std::string& path)
    {
        // SetPhonebook only names the file; the conversion does its own opening. The phone book
        // must be closed again afterwards whether or not the conversion succeeded, so that is
        // checked here for all callers.
        PhonebookDB phonebook;
        Start(phonebook);
        phonebook.SetPhonebook(Path(path));
        const bool converted = phonebook.ConvertPhonebook(false);
        EXPECT_FALSE(phonebook.isPhonebookOpen());
        return converted;
    }
    static bool NoWorkFilesLeft()
    {
        // Looks only at the top level of the personal folder, so work files in a subfolder would
        // go unnoticed.
        for (const fs::directory_entry& entry : fs::directory_iterator(PersonalFolder())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".converting") != std::string::npos || name.find(".tmp-") != std::string::npos) {
                return false;
            }
        }
        return true;
    }

    // 299 entries and two groups; the group Early lists a member that comes after it.
    static std::vector<PhonebookRecord> OldRecords()
    {
        std::vector<PhonebookRecord> records;
        records.push_back(Individual("Ann", "1"));
        records.push_back(Group("Early", {}));
        // Ann and Early take the first two places, so Entry i stands at place i + 3: Entry 0 is
        // record 3 and Entry 297 is record 300, the ids used in the member lists below.
        for (int i = 0; i < 298; ++i) {
            PhonebookRecord record = Individual("Entry " + std::to_string(i), "+1 555 " + std::to_string(i));
            record.fields[0] = u"Org";
            record.fields[2] = Utf8ToUtf16(std::to_string(i % 1000));
            records.push_back(record);
        }
        records.push_back(Group("A group name of thirty letters", {1, 3, 300}));
        records[1].memberIds = {300, 1};
        return records;
    }
};

TEST_F(ConvertPhonebookTest, AnOlderPhoneBookConvertsWholeAndOnlyOnce)
{
    const std::string old = Personal("default.tkb");
    PhonebookFile file(PhonebookFile::Format::kPrevious);
    // Taken by value because the member ids are moved out before Add. They are put back only after
    // the group is stored, since Early names record 300 long before that record is added.
    for (PhonebookRecord record : OldRecords()) {
        WORD id = 0;
        std::vector<WORD> members = std::move(record.memberIds);
        ASSERT_EQ(file.Add(record, id), PhonebookResult::kSuccess);
        for (const WORD member : members) {
            file.MutableRecords().back().memberIds.push_back(member);
        }
    }
    WriteBytes(old, file.Serialize());
    const std::vector<std::uint8_t> oldBytes = FileBytes(old);
    const std::vector<std::string> oldContents = Contents(old);
    // Ann, 298 numbered entries and two groups make 301. This guards the later comparison: two
    // equally truncated lists would otherwise match.
    ASSERT_EQ(oldContents.size(), 301u);

    ASSERT_TRUE(Convert(old));
    const std::string converted = Personal("default.tkb2");
    EXPECT_EQ(Contents(converted), oldContents);
    EXPECT_EQ(FileBytes(old), oldBytes);
    EXPECT_TRUE(NoWorkFilesLeft());
    PhonebookDB latest;
    Start(latest);
    ASSERT_TRUE(latest.OpenPhonebook(Path(converted), true));
    EXPECT_TRUE(latest.IsPhonebookLatestTKB());

    // The converted phone book is of the latest format: nothing to do.
    const std::vector<std::uint8_t> convertedBytes = FileBytes(converted);
    // A false result here means that nothing was converted; the unchanged bytes show that the file
    // was not rewritten either.
    EXPECT_FALSE(Convert(converted));
    EXPECT_EQ(FileBytes(converted), convertedBytes);
}

TEST_F(ConvertPhonebookTest, AnExistingTargetIsReplacedOnlyOnAYes)
{
    const std::string old = Personal("default.tkb");
    WritePhonebook(old, PhonebookFile::Format::kPrevious, {Individual("Old", "1")});
    const std::string target = Personal("default.tkb2");
    WritePhonebook(target, PhonebookFile::Format::kLatest, {Individual("Current", "2")});
    const std::vector<std::uint8_t> targetBytes = FileBytes(target);

    // The target exists, so conversion has to ask first. With no answer set, the question counts
    // as refused, yet its box is still recorded, which is why two boxes are expected after the
    // Cancel below.
    EXPECT_FALSE(Convert(old));  // nobody answers
    PromptService::SetAnswer([](const MessageBoxShown&) { return IDCANCEL; });
    EXPECT_FALSE(Convert(old));
    EXPECT_EQ(FileBytes(target), targetBytes);
    const auto boxes = PromptService::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, TextResourceLoader::LoadStringW(3808).Str());
    EXPECT_EQ(boxes[0].text, TextResourceLoader::LoadStringW(938).Str());
    EXPECT_EQ(boxes[0].type, MB_OKCANCEL);

    ::chmod(target.c_str(), 0444);
    PromptService::SetAnswer([](const MessageBoxShown&) { return IDOK; });
    EXPECT_FALSE(Convert(old));
    // Taking the boxes earlier emptied the list, so index 0 is the first box of this attempt. It
    // carries text 1004 and not the question 938: a write-protected target is reported before any
    // question, and the OK answer cannot override it.
    EXPECT_EQ(PromptService::TakeMessageBoxes().at(0).text, TextResourceLoader::LoadStringW(1004).Str());
    EXPECT_EQ(FileBytes(target), targetBytes);

    ::chmod(target.c_str(), 0644);
    ASSERT_TRUE(Convert(old));
    // The target is replaced, not merged: Current is gone. The two spaces surround an empty
    // organization, and 0 is the mailbox number.
    EXPECT_EQ(Contents(target), std::vector<std::string>{"Old 1  0"});
    EXPECT_TRUE(NoWorkFilesLeft());
}

TEST_F(ConvertPhonebookTest, AFailedConversionLeavesBothFilesAsTheyWere)
{
    // The old library let two entries share a name and number; the new one does not.
    PhonebookFile file(PhonebookFile::Format::kPrevious);
    // The records go straight into the list instead of through Add, so their ids have to be set by
    // hand.
    for (WORD id : {1, 2}) {
        PhonebookRecord record = Individual("Twin", "1");
        record.id = id;
        file.MutableRecords().push_back(record);
    }
    const std::string old = Personal("twins.tkb");
    WriteBytes(old, file.Serialize());
    const std::string target = Personal("twins.tkb2");
    WritePhonebook(target, PhonebookFile::Format::kLatest, {Individual("Current", "2")});
    const std::vector<std::uint8_t> targetBytes = FileBytes(target);
    // Agrees to replace the target in advance, so the failure below comes from the twins and not
    // from an unanswered question.
    PromptService::SetAnswer([](const MessageBoxShown&) { return IDOK; });

    EXPECT_FALSE(Convert(old));
    EXPECT_EQ(FileBytes(target), targetBytes);
    EXPECT_TRUE(NoWorkFilesLeft());
    EXPECT_FALSE(Convert(Personal("missing.tkb")));
    // An old file that opens only read-only is not converted.
    const std::string locked = Personal("locked.tkb");
    WritePhonebook(locked, PhonebookFile::Format::kPrevious, {Individual("Ann", "1")});
    ::chmod(locked.c_str(), 0444);
    EXPECT_FALSE(Convert(locked));
    // The refusal must come before a target is created, or an empty or partial phone book would be
    // left behind.
    EXPECT_FALSE(fs::exists(Personal("locked.tkb2")));
}

TEST_F(ConvertPhonebookTest, TheNewNameKeepsTheFolderAndChangesOnlyTheExtension)
{
    // Pairs a source path with the path where its converted phone book is expected.
    struct Case {
        std::string old;
        std::string converted;
    };
    fs::create_directories(Personal("my.books"));
    // An extension is replaced and a missing one is added. In the third case the only dot belongs
    // to the folder my.books; cutting at the last dot of the whole path would give my.tkb2 instead
    // of my.books/old.tkb2.
    for (const Case& c : {Case{Personal("legacy.pb"), Personal("legacy.tkb2")},
                          Case{Personal("phonebook"), Personal("phonebook.tkb2")},
                          Case{Personal("my.books/old"), Personal("my.books/old.tkb2")}}) {
        // The name holds a non-ASCII letter, written as two UTF-8 bytes, so the step from narrow
        // to wide text is checked along with the file name.
        WritePhonebook(c.old, PhonebookFile::Format::kNarrow, {Individual("J\xC3\xBCrgen", "1")});
        ASSERT_TRUE(Convert(c.old)) << c.old;
        EXPECT_EQ(Contents(c.converted), std::vector<std::string>{"J\xC3\xBCrgen 1  0"}) << c.old;
    }
}

TEST_F(ConvertPhonebookTest, AnOlderPhoneBookOverItsOwnLimitLosesNothing)
{
    PhonebookFile file(PhonebookFile::Format::kPrevious);
    // All entries share the number 1 but differ in name, so they do not clash as duplicates. Ids
    // run from 1 to 1003, which leaves 0 unused.
    for (int i = 0; i < 1003; ++i) {
        PhonebookRecord record = Individual("Entry " + std::to_string(i), "1");
        record.id = static_cast<WORD>(i + 1);
        file.MutableRecords().push_back(record);
    }
    const std::string old = Personal("big.tkb");
    WriteBytes(old, file.Serialize());
    ASSERT_TRUE(Convert(old));
    EXPECT_EQ(Contents(Personal("big.tkb2")).size(), 1003u);
}

}  // namespace phonebookdbconvert_test
