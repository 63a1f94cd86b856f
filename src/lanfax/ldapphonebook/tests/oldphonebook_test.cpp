/*
 * Checks which phone book files of older formats OldPhonebook finds and where it would copy them.
 * Each test lays out files under the state folder, partly through a setup file that names a legacy
 * phone book, and only then makes the object, because the search result is fixed at that point.
 * The expected paths all lie in the personal folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "lanfax/ldapphonebook/oldphonebook.h"
#include "phonebooktesting.h"

namespace oldphonebook_test {

using namespace phonebooktesting;

class OldPhonebookTest : public PhonebookTest {
protected:
    static std::string WindowsFolder() { return StateFolder() + "/Windows"; }
    static std::string TempFolder() { return StateFolder() + "/Temp"; }
    static void NameInSetup(const std::string& legacy)
    {
        fs::create_directories(WindowsFolder());
        std::ofstream(WindowsFolder() + "/faxsetup.ini") << "[Fax Setup]\r\nPhonebook=" << legacy << "\r\n";
    }
    // Replaces the content of an existing file and returns the path, so that a call can be nested
    // in NameInSetup.
    static std::string Touch(const std::string& path, const std::string& text = "legacy")
    {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(OldPhonebookTest, NothingOldIsFoundWhereNothingIs)
{
    OldPhonebook old;
    EXPECT_FALSE(old.FoundOldPhonebookFile());
    EXPECT_FALSE(old.FoundTQDPhonebookFile());
    EXPECT_FALSE(old.FoundOldTKBPhonebookFile());
    EXPECT_EQ(old.GetNewPhonebook().ToUtf8(), Personal("default.tkb2"));
    EXPECT_TRUE(old.GetOldPhonebookInNewLocation().IsEmpty());
    // With nothing to copy, the answer is the path for a new phone book.
    EXPECT_EQ(old.MoveOldFileToNewLocation().ToUtf8(), Personal("default.tkb2"));
}

TEST_F(OldPhonebookTest, TheLegacyFileNamedInTheSetupIsCopiedIntoThePersonalFolder)
{
    const std::string legacy = Touch(StateFolder() + "/Old/Fax.pb");
    NameInSetup(legacy);
    OldPhonebook old;
    ASSERT_TRUE(old.FoundOldPhonebookFile());
    EXPECT_EQ(old.GetOldPhonebookFile().ToUtf8(), legacy);
    EXPECT_EQ(old.GetOldPhonebookInNewLocation().ToUtf8(), Personal("Fax.pb"));
    EXPECT_EQ(old.MoveOldFileToNewLocation().ToUtf8(), Personal("Fax.pb"));
    EXPECT_EQ(FileBytes(Personal("Fax.pb")), FileBytes(legacy));
    EXPECT_TRUE(fs::exists(legacy));  // copied, never moved
    // Never over a file that is there.
    Touch(Personal("Fax.pb"), "mine");
    // The target name is taken, so the caller is sent to the new phone book and the existing file
    // keeps its content.
    EXPECT_EQ(old.MoveOldFileToNewLocation().ToUtf8(), Personal("default.tkb2"));
    EXPECT_EQ(FileBytes(Personal("Fax.pb")), std::vector<std::uint8_t>({'m', 'i', 'n', 'e'}));

    // A copy is a snapshot too.
    const OldPhonebook copy = old;
    EXPECT_EQ(const_cast<OldPhonebook&>(copy).GetOldPhonebookFile().ToUtf8(), legacy);
}

TEST_F(OldPhonebookTest, AMissingFileInTheSetupFallsBackToTheTemporaryFolder)
{
    NameInSetup(StateFolder() + "/Old/Missing.pb");
    const std::string fallback = Touch(TempFolder() + "/default.pb");
    OldPhonebook old;
    EXPECT_EQ(old.GetOldPhonebookFile().ToUtf8(), fallback);
    EXPECT_EQ(old.GetOldPhonebookInNewLocation().ToUtf8(), Personal("default.pb"));
}

TEST_F(OldPhonebookTest, WhatTheSetupNamesNeverLeadsOutOfThePersonalFolder)
{
    // None of these ends in a usable file name, and the folder Old does exist, so existence alone
    // must not count as a find.
    for (const std::string& named : {StateFolder() + "/Old/..", StateFolder() + "/Old/", StateFolder()}) {
        fs::create_directories(StateFolder() + "/Old");
        NameInSetup(named);
        OldPhonebook old;
        EXPECT_FALSE(old.FoundOldPhonebookFile()) << named;
        EXPECT_TRUE(old.GetOldPhonebookInNewLocation().IsEmpty()) << named;
    }
    // A Windows name keeps only its last part.
    const std::string odd = Touch(StateFolder() + "/C:\\Old\\Fax.pb");
    // On this file system the whole Windows path is one file name with backslashes in it. Only the
    // part after the last backslash may reach the target path.
    NameInSetup(odd);
    EXPECT_EQ(OldPhonebook().GetOldPhonebookInNewLocation().ToUtf8(), Personal("Fax.pb"));
}

TEST_F(OldPhonebookTest, APersonalOldFormatPhoneBookStopsTheSearchForTheLegacyFile)
{
    NameInSetup(Touch(StateFolder() + "/Old/Fax.pb"));
    Touch(Personal("default.pb"));
    Touch(Personal("default.tkb"));
    OldPhonebook old;
    EXPECT_TRUE(old.FoundTQDPhonebookFile());
    EXPECT_EQ(old.GetTQDPhonebook().ToUtf8(), Personal("default.pb"));
    // The file named in the setup exists, yet default.pb in the personal folder takes precedence.
    // The search for default.tkb is independent of both.
    EXPECT_FALSE(old.FoundOldPhonebookFile());
    EXPECT_TRUE(old.FoundOldTKBPhonebookFile());
    EXPECT_EQ(old.GetOldTKBPhonebook().ToUtf8(), Personal("default.tkb"));
}

TEST_F(OldPhonebookTest, TheReferenceHelperMakesAndDropsEachClass)
{
    // There is nothing to compare; the test passes when the call returns normally.
    _PhonebookStaticLibReferenceHelper();
}

}  // namespace oldphonebook_test
