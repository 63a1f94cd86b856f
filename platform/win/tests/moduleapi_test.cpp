/*
 * A small probe library is copied into a temporary folder with chosen permissions and then loaded,
 * to show which files LoadLibraryExW accepts: an absolute path to a real library that only its
 * owner, the current user, may write. Refusals are told apart by GetLastError. A second group of
 * tests maps addresses back to the modules that contain them and compares the results with handles
 * found by other means.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tavik/temporaryfolder.h"
#include "win/lasterror.h"
#include "win/moduleapi.h"
#include "win/unicodetext.h"

namespace moduleapi_test {

// The probe library, copied into a folder of the test's own.
class LibraryLoading : public ::testing::Test {
protected:
    // The path is taken from the running program and not from the working directory, so the tests
    // can be started from any folder.
    LibraryLoading()
    {
        // Beside this program, in the build's bin folder.
        m_probe = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() +
                  "/winloadprobe/libtavikwinloadprobe.so";
    }
    // The mode is set by a separate chmod because the umask could otherwise take away the very
    // write bits a case needs.
    std::string Copy(const std::string& name, mode_t mode)
    {
        const std::string path = m_folder.Path() + "/" + name;
        std::filesystem::copy_file(m_probe, path, std::filesystem::copy_options::overwrite_existing);
        ::chmod(path.c_str(), mode);
        return path;
    }
    static HMODULE Load(const std::string& path)
    {
        // Clearing the error first means that a code read afterwards belongs to this load and not
        // to an earlier call.
        SetLastError(0);
        return LoadLibraryExW(Utf8ToUtf16(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }

    tavik::test::TemporaryFolder m_folder{"tavik-load"};
    std::string m_probe;
};

TEST_F(LibraryLoading, AnAbsolutePathToAFileOnlyItsOwnerWritesLoads)
{
    ASSERT_TRUE(std::filesystem::exists(m_probe)) << m_probe;
    HMODULE module = Load(Copy("libprobe.so", 0755));
    ASSERT_NE(module, nullptr);
    auto probe = reinterpret_cast<int (*)()>(GetProcAddress(module, "TavikWinLoadProbe"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe(), 62);
    EXPECT_EQ(GetProcAddress(module, "NoSuchExport"), nullptr);
    EXPECT_EQ(FreeLibrary(module), TRUE);
    EXPECT_EQ(FreeLibrary(nullptr), FALSE);
}

TEST_F(LibraryLoading, EverythingElseIsRefused)
{
    struct Case {
        const char* name;
        std::string path;
        DWORD error;
    };
    // Mode 0775 adds the write bit for the group and 0757 the one for others; either is enough for
    // a refusal. The text.so entry holds only a path, and the file is written below before the
    // loop loads it.
    const std::vector<Case> cases = {
        {"a plain name", "libtavikwinloadprobe.so", ERROR_MOD_NOT_FOUND},
        {"a relative path", "winloadprobe/libtavikwinloadprobe.so", ERROR_MOD_NOT_FOUND},
        {"a missing file", m_folder.Path() + "/missing.so", ERROR_MOD_NOT_FOUND},
        {"a folder", m_folder.Path(), ERROR_ACCESS_DENIED},
        {"a file its group may write", Copy("group.so", 0775), ERROR_ACCESS_DENIED},
        {"a file anyone may write", Copy("other.so", 0757), ERROR_ACCESS_DENIED},
        {"not a library", m_folder.Path() + "/text.so", ERROR_MOD_NOT_FOUND},
    };
    // With mode 0644 this file passes the permission rule, so its failure comes from the content
    // and gives a different error from the writable files.
    std::FILE* text = std::fopen((m_folder.Path() + "/text.so").c_str(), "w");
    std::fputs("not a library", text);
    std::fclose(text);
    ::chmod((m_folder.Path() + "/text.so").c_str(), 0644);
    for (const Case& c : cases) {
        EXPECT_EQ(Load(c.path), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    EXPECT_EQ(LoadLibraryExW(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(LibraryLoading, AnotherUsersFileIsRefused)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can give a file to another user";
    }
    const std::string path = Copy("foreign.so", 0755);
    // The mode stays 0755, which loads in the first test, so only the changed owner can cause the
    // refusal.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    EXPECT_EQ(Load(path), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

// A variable inside the test program, whose address stands for the program's own module.
int ModuleApiAnchor = 0;

TEST(ModuleHandles, AnAddressFindsItsModuleWithoutAReference)
{
    HMODULE program = nullptr;
    // With the FROM_ADDRESS flag the second argument is an address and not a name, hence the cast.
    ASSERT_EQ(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCWSTR>(&ModuleApiAnchor), &program),
              TRUE);
    EXPECT_EQ(program, GetModuleHandleW(nullptr));
    HMODULE library = nullptr;
    ASSERT_EQ(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCWSTR>(&LoadLibraryExW), &library),
              TRUE);
    EXPECT_NE(library, program);
    // RTLD_NOLOAD only finds a library that is already loaded, but it still takes a reference,
    // which dlclose gives back.
    void* byName = ::dlopen("libtavikwin.so", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(library, byName);
    ::dlclose(byName);
    HMODULE none = nullptr;
    // Without the UNCHANGED_REFCOUNT flag the same address is refused.
    EXPECT_EQ(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&ModuleApiAnchor),
                                 &none),
              FALSE);
}

}  // namespace moduleapi_test
