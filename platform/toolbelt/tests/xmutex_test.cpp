// The named lock of the user's processes and threads: one holder at a time,
// names that never leave the lock folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tavik/temporaryfolder.h"
#include "tavik/testsupport.h"
#include "toolbelt/xmutex.h"

namespace xmutex_test {

TEST(XMutexTest, OneNameExcludesEveryOtherHolderUntilReleased)
{
    tavik::test::TemporaryFolder folder("tavik-root");
    tavik::test::ScopedEnvironment root("TAVIK_ROOT", folder.Path().c_str());
    const CXString name = TavikUtilities::GetUniqueMutexName(CXString("Printer/../x"), CXString("Purpose"));
    EXPECT_EQ(name.ToUtf8().substr(0, 8), "Purpose_");
    EXPECT_EQ(name.GetLength(), 16);
    EXPECT_NE(TavikUtilities::GetUniqueMutexName(CXString("Printer 2"), CXString("Purpose")), name);
    XMutex first(name);
    XMutex second(name);
    ASSERT_TRUE(first.WaitWithRetry(10, 50));
    EXPECT_FALSE(second.WaitWithRetry(10, 50));
    first.Release();
    EXPECT_TRUE(second.WaitWithRetry(10, 50));
    EXPECT_EQ(first.GetPath().find(folder.Path() + "/Locks/"), 0u);
    // A name that could leave the folder is no lock at all.
    XMutex hostile(CXString("../escape"));
    EXPECT_FALSE(hostile.WaitWithRetry(1, 1));
}

// The lock folder (and the state folder) is made when missing, for its owner
// only, however often it goes; a folder that is not the user's private
// folder gives no lock.
TEST(XMutexTest, TheLockFolderIsMadeWheneverItIsMissing)
{
    tavik::test::TemporaryFolder folder("tavik-root");
    const std::string state = folder.Path() + "/state";
    tavik::test::ScopedEnvironment root("TAVIK_ROOT", state.c_str());
    const CXString name = TavikUtilities::GetUniqueMutexName(CXString("Printer"), CXString("Purpose"));
    for (const char* removed : {"nothing", "the lock folder", "the state folder", "nothing"}) {
        if (std::string(removed) == "the lock folder") {
            std::filesystem::remove_all(state + "/Locks");
        } else if (std::string(removed) == "the state folder") {
            std::filesystem::remove_all(state);
        }
        XMutex lock(name);
        EXPECT_TRUE(lock.WaitWithRetry(1, 10)) << removed;
        struct stat info {};
        ASSERT_EQ(::lstat((state + "/Locks").c_str(), &info), 0) << removed;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << removed;
    }
    std::filesystem::remove_all(state + "/Locks");
    ::mkdir((state + "/Locks").c_str(), 0777);
    ::chmod((state + "/Locks").c_str(), 0777);
    EXPECT_FALSE(XMutex(name).WaitWithRetry(1, 1));  // others may write into it
    std::filesystem::remove_all(state + "/Locks");
    std::filesystem::create_directory_symlink(folder.Path(), state + "/Locks");
    EXPECT_FALSE(XMutex(name).WaitWithRetry(1, 1));  // a link
}

}  // namespace xmutex_test
