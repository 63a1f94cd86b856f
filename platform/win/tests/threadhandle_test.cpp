// A thread that hands its own handle and a library reference to the
// platform: the library stays loaded until the thread has ended, then it
// goes.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "tavik/temporaryfolder.h"
#include "win/manualresetevent.h"
#include "win/moduleapi.h"
#include "win/threadhandle.h"
#include "win/unicodetext.h"

namespace threadhandle_test {

bool IsLoaded(const std::string& path)
{
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        ::dlclose(handle);
    }
    return handle != nullptr;
}

void SetEvent(void* event)
{
    static_cast<ManualResetEvent*>(event)->Set();
}

// An event the probe copy loaded as module sets when it is unloaded. The
// library may go only after a failed test has ended, so the event is never
// destroyed.
ManualResetEvent& WatchUnload(HMODULE module)
{
    static ManualResetEvent* const unloaded = new ManualResetEvent;
    using OnUnload = void (*)(void (*)(void*), void*);
    auto onUnload = reinterpret_cast<OnUnload>(GetProcAddress(module, "TavikWinLoadProbeOnUnload"));
    if (onUnload == nullptr) {
        throw std::runtime_error("the probe library has no unload hook");
    }
    unloaded->Reset();
    onUnload(&SetEvent, unloaded);
    return *unloaded;
}

TEST(ThreadLibraryReaper, TheLibraryGoesOnlyAfterTheThreadHasEnded)
{
    tavik::test::TemporaryFolder folder("tavik-reaper");
    const std::string probe = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() +
                              "/winloadprobe/libtavikwinloadprobe.so";
    const std::string path = folder.Path() + "/libreaped.so";
    std::filesystem::copy_file(probe, path);
    ::chmod(path.c_str(), 0755);
    HMODULE module = LoadLibraryExW(Utf8ToUtf16(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(module, nullptr);
    auto where = reinterpret_cast<const void*>(GetProcAddress(module, "TavikWinLoadProbe"));
    EXPECT_EQ(GetFileBesideLibraryOf(where, "other.so"), folder.Path() + "/other.so");
    const ManualResetEvent& unloaded = WatchUnload(module);

    // The thread shares the event it waits for, so it reads nothing of this
    // test's frame even if it outlives the test.
    const auto mayEnd = std::make_shared<ManualResetEvent>();
    auto thread = std::make_unique<ThreadHandle>([mayEnd] { mayEnd->Wait(10000); });
    FreeLibraryAfterThreadEnds(std::move(thread), module);
    EXPECT_FALSE(unloaded.Wait(30)) << "freed while its thread runs";
    EXPECT_TRUE(IsLoaded(path));
    mayEnd->Set();
    EXPECT_TRUE(unloaded.Wait(10000));
    EXPECT_FALSE(IsLoaded(path));
}

// The process's exit and a thread that hands itself over while it runs: an
// exit handler registered before the thread was started plays the clean-up
// of the library that started it (its static objects' destructors). The
// thread ends and hands its library over while that clean-up runs: the
// library must stay mapped, or the exiting thread would run unmapped code.
//
// The child's folder goes before each _Exit, which destroys nothing.
std::unique_ptr<tavik::test::TemporaryFolder> g_exitFolder;
HMODULE g_exitModule = nullptr;
const ManualResetEvent* g_exitUnloaded = nullptr;
std::unique_ptr<ThreadHandle> g_exitThread;

void HandOverDuringExit()
{
    FreeLibraryAfterThreadEnds(std::move(g_exitThread), g_exitModule);
    // Half a second for a free that should not come.
    const int status = g_exitUnloaded->Wait(500) ? 3 : 0;
    g_exitFolder.reset();
    std::_Exit(status);
}

TEST(ThreadLibraryReaperDeathTest, NoLibraryIsFreedOnceTheProcessExits)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string probe = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() +
                              "/winloadprobe/libtavikwinloadprobe.so";
    EXPECT_EXIT(
        {
            g_exitFolder = std::make_unique<tavik::test::TemporaryFolder>("tavik-reaper-exit");
            const std::string path = g_exitFolder->Path() + "/libexiting.so";
            std::filesystem::copy_file(probe, path);
            ::chmod(path.c_str(), 0755);
            g_exitModule = LoadLibraryExW(Utf8ToUtf16(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
            if (g_exitModule == nullptr) {
                g_exitFolder.reset();
                std::_Exit(2);
            }
            g_exitUnloaded = &WatchUnload(g_exitModule);
            std::atexit(HandOverDuringExit);
            g_exitThread = std::make_unique<ThreadHandle>([] {});
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace threadhandle_test
