// The named lock of the user's processes and threads: one holder at a time,
// names that never leave the lock folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <fcntl.h>

#include <functional>
#include <string>
#include <thread>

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

// A child made by fork() inherits its parent's open lock file. Releasing the
// inherited hold must not free the parent's, and the child's own waits take
// a file of its own, so that parent and child exclude each other.
TEST(XMutexTest, AForkedChildNeitherFreesNorSharesItsParentsLock)
{
    tavik::test::TemporaryFolder folder("tavik-root");
    tavik::test::ScopedEnvironment root("TAVIK_ROOT", folder.Path().c_str());
    const CXString name = TavikUtilities::GetUniqueMutexName(CXString("Printer"), CXString("Purpose"));
    XMutex kept(name);
    ASSERT_TRUE(kept.WaitWithRetry(1, 10));
    const auto childStatus = [](pid_t child) {
        int status = 0;
        return ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    // The parent holds: the child's release of the inherited hold leaves it held.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        kept.Release();
        XMutex probe(name);
        const bool probeTook = probe.WaitWithRetry(1, 5);
        const bool keptTook = kept.WaitWithRetry(1, 5);
        ::_exit(probeTook || keptTook ? 1 : 0);
    }
    EXPECT_EQ(childStatus(child), 0) << "the child took a lock the parent holds";
    EXPECT_FALSE(XMutex(name).WaitWithRetry(1, 5)) << "the child freed the parent's hold";

    // The parent released (its file stays open): a child that holds excludes it.
    kept.Release();
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const char took = kept.WaitWithRetry(1, 1000) ? 'y' : 'n';
        char go = 0;
        const bool told = ::write(toParent[1], &took, 1) == 1 && ::read(toChild[0], &go, 1) == 1;
        ::_exit(told && took == 'y' ? 0 : 1);
    }
    char took = 0;
    ASSERT_EQ(::read(toParent[0], &took, 1), 1);
    EXPECT_EQ(took, 'y');
    EXPECT_FALSE(kept.WaitWithRetry(1, 5)) << "parent and child held the lock at once";
    const char go = 'g';
    ASSERT_EQ(::write(toChild[1], &go, 1), 1);
    EXPECT_EQ(childStatus(child), 0);
    EXPECT_TRUE(kept.WaitWithRetry(1, 1000));
    for (const int end : {toParent[0], toParent[1], toChild[0], toChild[1]}) {
        ::close(end);
    }
}

// Wait takes the lock once its holder, another process, lets it go, and
// not before: the holder says it is letting go before it does.
TEST(XMutexTest, WaitTakesTheLockWhenAnotherProcessLetsItGo)
{
    tavik::test::TemporaryFolder folder("tavik-root");
    tavik::test::ScopedEnvironment root("TAVIK_ROOT", folder.Path().c_str());
    const CXString name = TavikUtilities::GetUniqueMutexName(CXString("Printer"), CXString("Purpose"));
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        XMutex held(name);
        const char took = held.WaitWithRetry(1, 1000) ? 'y' : 'n';
        char go = 0;
        const char letting = 'r';
        const bool told = ::write(toParent[1], &took, 1) == 1 && ::read(toChild[0], &go, 1) == 1 &&
                          ::write(toParent[1], &letting, 1) == 1;
        held.Release();
        ::_exit(told && took == 'y' ? 0 : 1);
    }
    char took = 0;
    ASSERT_EQ(::read(toParent[0], &took, 1), 1);
    ASSERT_EQ(took, 'y');
    XMutex waiter(name);
    bool waited = false;
    char seenAtTheTake = 0;
    std::thread waiting([&] {
        waited = waiter.Wait();
        // The holder's word that it lets go is there by now.
        ::fcntl(toParent[0], F_SETFL, O_NONBLOCK);
        if (::read(toParent[0], &seenAtTheTake, 1) != 1) {
            seenAtTheTake = 0;
        }
    });
    const char go = 'g';
    ASSERT_EQ(::write(toChild[1], &go, 1), 1);
    waiting.join();
    EXPECT_TRUE(waited);
    EXPECT_EQ(seenAtTheTake, 'r') << "Wait took the lock while the other process held it";
    EXPECT_TRUE(waiter.IsHeld());
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(XMutex(CXString("../escape")).Wait());
    for (const int end : {toParent[0], toParent[1], toChild[0], toChild[1]}) {
        ::close(end);
    }
}

}  // namespace xmutex_test
