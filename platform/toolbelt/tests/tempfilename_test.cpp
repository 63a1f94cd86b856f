/*
 * Checks the making of temporary files: the name, the mode, and the folders that are refused. The
 * first test makes files in the default folder and in a named one and inspects them on disk. The
 * second sets up folders unfit for the purpose and expects an empty name for each. An empty result
 * is how the call reports a refusal.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tavik/testsupport.h"
#include "toolbelt/operatingsystem.h"

namespace tempfilename_test {

class TempFileNameTest : public tavik::test::StateRootTest {};

TEST_F(TempFileNameTest, MakesANewOwnerOnlyFileInTheTemporaryFolder)
{
    const CXString first = OperatingSystem::GetTempFileNameW(CXString(), "JPG");
    const CXString second = OperatingSystem::GetTempFileNameW(CXString(), "JPG");
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_NE(first, second);
    const std::string path = first.ToUtf8();
    const std::string folder = OperatingSystem::GetTempPathW().ToUtf8();
    // The prefix must follow the folder directly, so rfind at position 0 checks both together.
    EXPECT_EQ(path.rfind(folder + "/JPG", 0), 0u) << path;
    EXPECT_EQ(path.substr(path.size() - 4), ".tmp");
    struct stat status {};
    // lstat does not follow links, so a link in place of a new file would fail the regular file
    // check.
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(status.st_size, 0);

    // A folder the caller names.
    const std::string own = m_root + "/own";
    ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
    const CXString named = OperatingSystem::GetTempFileNameW(CXString::FromUtf8(own), "WM");
    EXPECT_EQ(named.ToUtf8().rfind(own + "/WM", 0), 0u);

    // An ending of the caller's; none that holds a folder.
    const std::string spool = OperatingSystem::GetTempFileNameW(CXString::FromUtf8(own), "12", ".prn").ToUtf8();
    ASSERT_EQ(spool.rfind(own + "/12", 0), 0u) << spool;
    EXPECT_EQ(spool.substr(spool.size() - 4), ".prn");
    ASSERT_EQ(::lstat(spool.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // A slash in the ending would move the file into another folder, so it is refused although the
    // folder itself is fine.
    EXPECT_TRUE(OperatingSystem::GetTempFileNameW(CXString::FromUtf8(own), "12", "/x.prn").IsEmpty());
}

TEST_F(TempFileNameTest, RefusesFoldersOthersCouldChange)
{
    struct Case {
        const char* name;
        const char* folder;
        mode_t mode;
        bool link;
    };
    // Mode 0 marks the folder that is not created at all.
    const Case cases[] = {
        {"writable by others", "open", 0777, false},
        {"writable by the group", "group", 0770, false},
        {"a link to a folder", "linked", 0700, true},
        {"missing", "missing", 0, false},
    };
    for (const Case& c : cases) {
        const std::string folder = m_root + "/" + c.folder;
        if (c.link) {
            // The folder behind the link has mode 0700 and would do by itself, so the link is the
            // only reason to refuse.
            ASSERT_EQ(::mkdir((folder + "-real").c_str(), 0700), 0);
            ASSERT_EQ(::symlink((folder + "-real").c_str(), folder.c_str()), 0);
        } else if (c.mode != 0) {
            ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
            // The umask takes bits away from the mode given to mkdir: with 022, 0777 would become
            // 0755. The chmod sets the exact mode that the case needs.
            ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        }
        EXPECT_TRUE(OperatingSystem::GetTempFileNameW(CXString::FromUtf8(folder), "JPG").IsEmpty()) << c.name;
    }
    EXPECT_TRUE(OperatingSystem::GetTempFileNameW(CXString(), "a/b").IsEmpty());
    // A refusal must come before anything is created, so the open folder is still empty.
    EXPECT_TRUE(std::filesystem::is_empty(m_root + "/open"));
}

}  // namespace tempfilename_test
