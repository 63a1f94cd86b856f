// The named lock of the user's processes and threads: one holder at a time,
// names that never leave the lock folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

// A lock keeps its file open from hold to hold; when the path names another
// file by the next wait (removed, replaced, its folder gone), the lock takes
// the file the path names, as every other holder does.
TEST(XMutexTest, AKeptLockFileThatIsNoLongerThePathsIsLeft)
{
    tavik::test::TemporaryFolder folder("tavik-root");
    const std::string state = folder.Path() + "/state";
    tavik::test::ScopedEnvironment root("TAVIK_ROOT", state.c_str());
    const CXString name = TavikUtilities::GetUniqueMutexName(CXString("Printer"), CXString("Purpose"));
    const struct {
        const char* change;
        std::function<void(const std::string& path)> apply;
    } cases[] = {
        {"nothing", [](const std::string&) {}},
        {"the file removed", [](const std::string& path) { std::filesystem::remove(path); }},
        {"the file replaced",
         [](const std::string& path) {
             std::ofstream(path + ".new") << "";
             ::chmod((path + ".new").c_str(), 0600);
             std::filesystem::rename(path + ".new", path);
         }},
        {"the lock folder removed",
         [](const std::string& path) { std::filesystem::remove_all(std::filesystem::path(path).parent_path()); }},
    };
    for (const auto& c : cases) {
        XMutex kept(name);
        ASSERT_TRUE(kept.WaitWithRetry(1, 10)) << c.change;
        kept.Release();
        EXPECT_FALSE(kept.IsHeld()) << c.change;
        c.apply(kept.GetPath());
        XMutex other(name);
        ASSERT_TRUE(other.WaitWithRetry(1, 10)) << c.change;
        EXPECT_FALSE(kept.WaitWithRetry(1, 5)) << c.change;  // the other holds the path's file
        other.Release();
        EXPECT_TRUE(kept.WaitWithRetry(1, 10)) << c.change;
        EXPECT_FALSE(other.WaitWithRetry(1, 5)) << c.change;
    }
}

}  // namespace xmutex_test
