// A thread that hands its own handle and a library reference to the
// platform: the library stays loaded until the thread has ended, then it
// goes.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "tavik/temporaryfolder.h"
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

    std::atomic<bool> mayEnd{false};
    auto thread = std::make_unique<ThreadHandle>([&mayEnd] {
        for (int i = 0; i < 5000 && !mayEnd.load(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    FreeLibraryAfterThreadEnds(std::move(thread), module);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(IsLoaded(path));
    mayEnd = true;
    bool gone = false;
    for (int i = 0; i < 500 && !gone; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        gone = !IsLoaded(path);
    }
    EXPECT_TRUE(gone);
}

// The process's exit and a thread that hands itself over while it runs: an
// exit handler registered before the thread was started plays the clean-up
// of the library that started it (its static objects' destructors). The
// thread ends and hands its library over while that clean-up runs: the
// library must stay mapped, or the exiting thread would run unmapped code.
std::string g_exitPath;
HMODULE g_exitModule = nullptr;
std::unique_ptr<ThreadHandle> g_exitThread;

void HandOverDuringExit()
{
    FreeLibraryAfterThreadEnds(std::move(g_exitThread), g_exitModule);
    for (int i = 0; i < 250; ++i) {
        if (!IsLoaded(g_exitPath)) {
            std::_Exit(3);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::_Exit(0);
}

TEST(ThreadLibraryReaperDeathTest, NoLibraryIsFreedOnceTheProcessExits)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    tavik::test::TemporaryFolder folder("tavik-reaper-exit");
    const std::string probe = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() +
                              "/winloadprobe/libtavikwinloadprobe.so";
    g_exitPath = folder.Path() + "/libexiting.so";
    std::filesystem::copy_file(probe, g_exitPath);
    ::chmod(g_exitPath.c_str(), 0755);
    EXPECT_EXIT(
        {
            g_exitModule = LoadLibraryExW(Utf8ToUtf16(g_exitPath).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
            if (g_exitModule == nullptr) {
                std::_Exit(2);
            }
            std::atexit(HandOverDuringExit);
            g_exitThread = std::make_unique<ThreadHandle>([] {});
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace threadhandle_test
