#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tavik/childprocess.h"
#include "tavik/testsupport.h"
#include "toolbelt/exceptions.h"
#include "utilitiesstaticlib/dlldelayloader.h"

// This test program is the module whose locator is tested.
const DllDelayLoaderModuleConstants g_dllDelayLoaderModuleConstants = {"libtoolbeltH.so", false};

namespace dlldelayloader_test {

namespace fs = std::filesystem;

// The locator is one object per process and keeps what it resolved, so every
// test runs in a process of its own.
class DelayLoaderTest : public tavik::test::StateRootTest {
protected:
    void SetUp() override
    {
        DllDelayLoader::Instance().SetReady();
        const char* bin = std::getenv("TAVIK_TEST_BINARY_DIR");
        ASSERT_NE(bin, nullptr);
        m_bin = bin;
        m_driverFolder = m_root + "/spool/drivers/x64/3";
        fs::create_directories(m_driverFolder);
    }

    void CopyToDriverFolder(const std::string& file)
    {
        fs::copy_file(m_bin + "/driverprobe/" + file, m_driverFolder + "/" + file);
    }

    static std::string Where(const char* dll)
    {
        auto where = reinterpret_cast<const char* (*)()>(DelayLoadProcAddress(dll, "ProbeWhere"));
        return where();
    }

    static bool IsLoaded(const char* name)
    {
        void* h = ::dlopen(name, RTLD_NOW | RTLD_NOLOAD);
        if (h != nullptr) {
            ::dlclose(h);
        }
        return h != nullptr;
    }

    std::string m_bin;
    std::string m_driverFolder;
};

TEST_F(DelayLoaderTest, ModuleFolderComesBeforeTheDriverFolder)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    CopyToDriverFolder("libtavikprobe.so");
    EXPECT_EQ(Where("libtavikprobe.so"), "module folder");
    const auto resolved = DllDelayLoader::Instance().GetResolvedLibraries();
    ASSERT_EQ(resolved.size(), 1u);
    EXPECT_EQ(resolved[0], "libtavikprobe.so");
}

TEST_F(DelayLoaderTest, DriverFolderServesWhatTheModuleFolderLacks)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    CopyToDriverFolder("libtavikprobeonly.so");
    EXPECT_EQ(Where("libtavikprobeonly.so"), "driver folder");
}

TEST_F(DelayLoaderTest, MissingLibraryThrowsAndIsNotRecorded)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    EXPECT_THROW(DelayLoadModule("libtaviknosuchlibrary.so"), ExceptionDelayLoadDllLoadFailure);
    EXPECT_TRUE(DllDelayLoader::Instance().GetResolvedLibraries().empty());
}

TEST_F(DelayLoaderTest, MissingUtilityLibraryIsLeftToTheStandardSearch)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    // No exception from the locator; the standard search then fails on its own.
    DelayLoadInfo info{sizeof(DelayLoadInfo), "LIBTOOLBELTH.SO", {true, nullptr}, nullptr, nullptr, 0};
    EXPECT_EQ(DelayLoadLocatorHook(dliNotePreLoadLibrary, &info), nullptr);
    EXPECT_TRUE(DllDelayLoader::Instance().GetResolvedLibraries().empty());
}

TEST_F(DelayLoaderTest, AlreadyLoadedLibraryIsTakenFromTheProcessAndRecordedOnce)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    DelayLoadInfo info{sizeof(DelayLoadInfo), "libtoolbelt.so", {true, nullptr}, nullptr, nullptr, 0};
    HMODULE first = DelayLoadLocatorHook(dliNotePreLoadLibrary, &info);
    HMODULE second = DelayLoadLocatorHook(dliNotePreLoadLibrary, &info);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    ::dlclose(first);
    ::dlclose(second);
    EXPECT_EQ(DllDelayLoader::Instance().GetResolvedLibraries(), std::vector<std::string>{"libtoolbelt.so"});
}

TEST_F(DelayLoaderTest, OnlyThePreLoadNotificationActs)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    DelayLoadInfo info{sizeof(DelayLoadInfo), "libtavikprobe.so", {true, nullptr}, nullptr, nullptr, 0};
    for (unsigned note : {dliStartProcessing, dliNotePreGetProcAddress, dliFailLoadLib, dliFailGetProc,
                          dliNoteEndProcessing}) {
        EXPECT_EQ(DelayLoadLocatorHook(note, &info), nullptr) << note;
    }
    EXPECT_TRUE(DllDelayLoader::Instance().GetResolvedLibraries().empty());
}

TEST_F(DelayLoaderTest, NamesWithPathsAreRefused)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    DelayLoadInfo info{sizeof(DelayLoadInfo), "../bin/libtavikprobe.so", {true, nullptr}, nullptr, nullptr, 0};
    EXPECT_EQ(DelayLoadLocatorHook(dliNotePreLoadLibrary, &info), nullptr);
    EXPECT_THROW(DelayLoadModule("../bin/libtavikprobe.so"), DelayLoadFailure);
    EXPECT_THROW(DelayLoadModule("sub\\libtavikprobe.so"), DelayLoadFailure);
}

TEST_F(DelayLoaderTest, TeardownUnloadsWhatWasResolvedAndTheHookFallsSilent)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    CopyToDriverFolder("libtavikprobeonly.so");
    ASSERT_EQ(Where("libtavikprobeonly.so"), "driver folder");
    ASSERT_TRUE(IsLoaded("libtavikprobeonly.so"));
    DllDelayLoader::Instance().Teardown();
    EXPECT_FALSE(IsLoaded("libtavikprobeonly.so"));
    EXPECT_TRUE(DllDelayLoader::Instance().IsUnloading());
    DelayLoadInfo info{sizeof(DelayLoadInfo), "libtavikprobe.so", {true, nullptr}, nullptr, nullptr, 0};
    EXPECT_EQ(DelayLoadLocatorHook(dliNotePreLoadLibrary, &info), nullptr);
}

}  // namespace dlldelayloader_test
