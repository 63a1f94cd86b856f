// The clean-up of a deleted printer's files in the user's low-integrity
// folder: that printer's entry goes, whatever it holds; another printer's
// entry, files beside it and whatever a link points at stay.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tavik/testsupport.h"
#include "toolbelt/productdata.h"
#include "toolbelt/user.h"

namespace productdatacleanup_test {

namespace fs = std::filesystem;

class LowIntegrityCleanUp : public tavik::test::StateRootTest {
protected:
    LowIntegrityCleanUp() : m_base(User::GetBaseLowIntegrityFolderPathCreatedAtInstall().ToUtf8())
    {
        fs::create_directories(m_base);
    }

    std::string Base() const { return m_base; }
    static void Write(const fs::path& path, const std::string& text = "kept")
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    static bool Exists(const fs::path& path) { return fs::exists(fs::symlink_status(path)); }

private:
    std::string m_base;
};

TEST_F(LowIntegrityCleanUp, TheFolderIsTheUsersLowIntegrityFolderInTheStateFolder)
{
    EXPECT_EQ(Base(), std::string(std::getenv("TAVIK_ROOT")) + "/Users/" + std::to_string(::getuid()) +
                          "/AppData/LocalLow/Tavik");
}

TEST_F(LowIntegrityCleanUp, OnePrintersEntryGoesAndAnothersStays)
{
    Write(fs::path(Base()) / "Office Fax" / "settings.ini");
    Write(fs::path(Base()) / "Office Fax" / "cache" / "deep" / "blob.bin");
    Write(fs::path(Base()) / "Office Fax 2" / "settings.ini");
    Write(fs::path(Base()) / "Office Fax.ini");
    Write(fs::path(Base()) / ",,server,Office Fax" / "settings.ini");
    ProductData::GarbageCollectSharedLowIntegrityKeyRegKeysAndFilesForOnePrinter(CXString("Office Fax"));
    EXPECT_FALSE(Exists(fs::path(Base()) / "Office Fax"));
    EXPECT_TRUE(Exists(fs::path(Base()) / "Office Fax 2" / "settings.ini"));
    EXPECT_TRUE(Exists(fs::path(Base()) / "Office Fax.ini"));
    EXPECT_TRUE(Exists(fs::path(Base()) / ",,server,Office Fax" / "settings.ini"));

    // A printer on a server is known by its key name, commas for backslashes.
    ProductData::GarbageCollectSharedLowIntegrityKeyRegKeysAndFilesForOnePrinter(CXString("\\\\server\\Office Fax"));
    EXPECT_FALSE(Exists(fs::path(Base()) / ",,server,Office Fax"));
    EXPECT_TRUE(Exists(fs::path(Base()) / "Office Fax 2" / "settings.ini"));
}

TEST_F(LowIntegrityCleanUp, APrintersFileEntryGoesToo)
{
    Write(fs::path(Base()) / "Office Fax");
    ProductData::GarbageCollectSharedLowIntegrityKeyRegKeysAndFilesForOnePrinter(CXString("Office Fax"));
    EXPECT_FALSE(Exists(fs::path(Base()) / "Office Fax"));
}

TEST_F(LowIntegrityCleanUp, LinksAreRemovedNeverFollowed)
{
    tavik::test::TemporaryFolder outside("tavik-outside");
    Write(fs::path(outside.Path()) / "precious" / "file.txt");
    Write(fs::path(outside.Path()) / "alone.txt");
    // The printer's entry is a link, and a link inside its folder points out.
    fs::create_directory_symlink(fs::path(outside.Path()) / "precious", fs::path(Base()) / "Office Fax");
    fs::create_directories(fs::path(Base()) / "Office Fax 2");
    fs::create_directory_symlink(fs::path(outside.Path()) / "precious", fs::path(Base()) / "Office Fax 2" / "out");
    fs::create_symlink(fs::path(outside.Path()) / "alone.txt", fs::path(Base()) / "Office Fax 2" / "file");
    ProductData::GarbageCollectSharedLowIntegrityKeyRegKeysAndFilesForOnePrinter(CXString("Office Fax"));
    ProductData::GarbageCollectSharedLowIntegrityKeyRegKeysAndFilesForOnePrinter(CXString("Office Fax 2"));
    EXPECT_FALSE(Exists(fs::path(Base()) / "Office Fax"));
    EXPECT_FALSE(Exists(fs::path(Base()) / "Office Fax 2"));
    EXPECT_TRUE(Exists(fs::path(outside.Path()) / "precious" / "file.txt"));
    EXPECT_TRUE(Exists(fs::path(outside.Path()) / "alone.txt"));
}

TEST_F(LowIntegrityCleanUp, NamesThatAreNoSingleEntryRemoveNothing)
{
    Write(fs::path(Base()) / "kept.txt");
    Write(fs::path(Base()).parent_path() / "beside.txt");
    Write(fs::path(Base()) / "sub" / "inner.txt");
    for (const char* name : {"", ".", "..", "../beside.txt", "sub/inner.txt", "/etc"}) {
        SCOPED_TRACE(name);
        ProductData::GarbageCollectSharedLowIntegrityKeyRegKeysAndFilesForOnePrinter(CXString(name));
    }
    EXPECT_TRUE(Exists(fs::path(Base()) / "kept.txt"));
    EXPECT_TRUE(Exists(fs::path(Base()).parent_path() / "beside.txt"));
    EXPECT_TRUE(Exists(fs::path(Base()) / "sub" / "inner.txt"));
}

TEST_F(LowIntegrityCleanUp, AFolderThatIsALinkIsLeftAlone)
{
    tavik::test::TemporaryFolder outside("tavik-outside");
    Write(fs::path(outside.Path()) / "Office Fax" / "file.txt");
    fs::remove(Base());
    fs::create_directory_symlink(outside.Path(), Base());
    ProductData::GarbageCollectSharedLowIntegrityKeyRegKeysAndFilesForOnePrinter(CXString("Office Fax"));
    EXPECT_TRUE(Exists(fs::path(outside.Path()) / "Office Fax" / "file.txt"));
}

TEST_F(LowIntegrityCleanUp, WithoutTheFolderNothingHappens)
{
    fs::remove(Base());
    ProductData::GarbageCollectSharedLowIntegrityKeyRegKeysAndFilesForOnePrinter(CXString("Office Fax"));
    EXPECT_FALSE(Exists(Base()));
}

}  // namespace productdatacleanup_test
