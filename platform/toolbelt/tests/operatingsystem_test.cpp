#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include <filesystem>
#include <fstream>

#include "tavik/testsupport.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/modulepath.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"

namespace operatingsystem_test {

const char* const kVariables[] = {"TAVIK_PAPER_SIZES", "LC_ALL", "LC_PAPER", "LANG"};

// Restores the variables the cases change.
class SavedEnvironment {
public:
    SavedEnvironment()
    {
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            if (const char* value = std::getenv(kVariables[i])) {
                m_saved[i] = value;
            }
        }
    }
    ~SavedEnvironment()
    {
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            m_saved[i] ? ::setenv(kVariables[i], m_saved[i]->c_str(), 1) : ::unsetenv(kVariables[i]);
        }
    }

private:
    std::optional<std::string> m_saved[std::size(kVariables)];
};

struct PaperCase {
    const char* values[std::size(kVariables)];  // nullptr: unset
    bool english;
};

TEST(OperatingSystem, PaperSizesFollowTheSettingThenTheLocale)
{
    const SavedEnvironment saved;
    //                TAVIK_PAPER_SIZES  LC_ALL          LC_PAPER        LANG
    const PaperCase cases[] = {
        {{"english", nullptr, nullptr, "de_DE.UTF-8"}, true},
        {{"Metric", "en_US.UTF-8", nullptr, nullptr}, false},
        {{"other", nullptr, nullptr, "en_US.UTF-8"}, true},  // an unknown setting leaves it to the locale
        {{nullptr, nullptr, nullptr, "en_US.UTF-8"}, true},
        {{nullptr, nullptr, nullptr, "fr_CA"}, true},
        {{nullptr, nullptr, nullptr, "es_US@variant"}, true},
        {{nullptr, nullptr, nullptr, "en_GB.UTF-8"}, false},
        {{nullptr, nullptr, nullptr, "C.UTF-8"}, false},
        {{nullptr, nullptr, nullptr, nullptr}, false},
        {{nullptr, "de_DE", "en_US", "en_US"}, false},  // LC_ALL comes first
        {{nullptr, "", "en_CA.UTF-8", "de_DE"}, true},  // then LC_PAPER
        {{nullptr, nullptr, "de_AT", "en_US"}, false},
    };
    for (const PaperCase& c : cases) {
        std::string description;
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            c.values[i] ? ::setenv(kVariables[i], c.values[i], 1) : ::unsetenv(kVariables[i]);
            description += std::string(kVariables[i]) + "=" + (c.values[i] ? c.values[i] : "(unset)") + " ";
        }
        EXPECT_EQ(OperatingSystem::UseEnglishPaperSizes(), c.english) << description;
    }
}

TEST(OperatingSystem, MeasurementsAreMetricOutsideTheInchCountries)
{
    using tavik::test::ScopedEnvironment;
    const struct {
        const char* all;
        const char* measurement;
        const char* lang;
        bool metric;
    } cases[] = {
        {nullptr, nullptr, "en_US.UTF-8", false},
        {nullptr, nullptr, "en_LR", false},
        {nullptr, nullptr, "my_MM.UTF-8", false},
        {nullptr, nullptr, "en_CA.UTF-8", true},  // Canada prints on Letter but measures in millimetres
        {nullptr, nullptr, "de_DE.UTF-8", true},
        {nullptr, nullptr, "C.UTF-8", true},
        {nullptr, nullptr, nullptr, true},
        {"de_DE", "en_US", "en_US", true},        // LC_ALL comes first
        {nullptr, "en_US.UTF-8", "de_DE", false},  // then LC_MEASUREMENT
    };
    for (const auto& c : cases) {
        const ScopedEnvironment all("LC_ALL", c.all);
        const ScopedEnvironment measurement("LC_MEASUREMENT", c.measurement);
        const ScopedEnvironment lang("LANG", c.lang);
        EXPECT_EQ(OperatingSystem::IsMetricCountry(), c.metric)
            << (c.all ? c.all : "-") << " " << (c.measurement ? c.measurement : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST(OperatingSystem, ThePaperSizeChoiceAlsoDecidesTheMeasurements)
{
    using tavik::test::ScopedEnvironment;
    const ScopedEnvironment lang("LANG", "de_DE.UTF-8");
    const ScopedEnvironment measurement("LC_MEASUREMENT", nullptr);
    const ScopedEnvironment all("LC_ALL", nullptr);
    {
        const ScopedEnvironment sizes("TAVIK_PAPER_SIZES", "english");
        EXPECT_FALSE(OperatingSystem::IsMetricCountry());
        EXPECT_TRUE(OperatingSystem::UseEnglishPaperSizes());
    }
    {
        const ScopedEnvironment sizes("TAVIK_PAPER_SIZES", "metric");
        const ScopedEnvironment us("LANG", "en_US.UTF-8");
        EXPECT_TRUE(OperatingSystem::IsMetricCountry());
        EXPECT_FALSE(OperatingSystem::UseEnglishPaperSizes());
    }
}

class OperatingSystemFiles : public tavik::test::StateRootTest {};

TEST_F(OperatingSystemFiles, FilesExistAndFoldersDoNot)
{
    const std::string file = m_root + "/a.pb";
    std::ofstream(file) << "x";
    EXPECT_TRUE(OperatingSystem::FileExists(CXString::FromUtf8(file)));
    EXPECT_FALSE(OperatingSystem::FileExists(CXString::FromUtf8(m_root)));
    EXPECT_FALSE(OperatingSystem::FileExists(CXString::FromUtf8(m_root + "/missing")));
    EXPECT_FALSE(OperatingSystem::FileExists(CXString()));
}

TEST_F(OperatingSystemFiles, TheTemporaryFolderIsMadeInTheStateFolder)
{
    EXPECT_EQ(OperatingSystem::GetTempPathW().ToUtf8(), m_root + "/Temp");
    EXPECT_TRUE(std::filesystem::is_directory(m_root + "/Temp"));
}

TEST_F(OperatingSystemFiles, ModulesLoadOnlyFromTheFileNamed)
{
    const CXString folder = TavikUtilities::getModulePath(nullptr);
    ASSERT_FALSE(folder.IsEmpty());
    const CXString library = folder + "/libtoolbelt.so";
    // A plain name is never searched for unless asked.
    EXPECT_EQ(OperatingSystem::LoadModule("libtoolbelt.so", false), nullptr);
    HMODULE module = OperatingSystem::LoadModule(library, false);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(TavikUtilities::getModulePath(module), folder);
    // A library's entry point is handed its load address instead.
    Dl_info loaded{};
    ASSERT_NE(::dladdr(::dlsym(module, "_ZN14TavikUtilities13getModulePathEPv"), &loaded), 0);
    EXPECT_EQ(TavikUtilities::getModulePath(loaded.dli_fbase), folder);
    OperatingSystem::UnloadModule(module);
    EXPECT_EQ(OperatingSystem::LoadModule(folder + "/libnosuchlibrary.so", false), nullptr);
}

TEST_F(OperatingSystemFiles, ThePhoneBookLibraryIsADriverFile)
{
    const Printer printer("Office");
    EXPECT_EQ(PrintDriver::GetDriverFiles(printer.GetPrinterHandle(false), PrintDriver::kPhonebookLibraryFile, "")
                  .ToUtf8(),
              m_root + "/spool/drivers/x64/3/libq6fpd02.so");
    EXPECT_THROW(PrintDriver::GetDriverFiles(nullptr, PrintDriver::kPhonebookLibraryFile, ""),
                 ExceptionPrintDriverFailure);
    EXPECT_THROW(PrintDriver::GetDriverFiles(printer.GetPrinterHandle(false), 3, ""), ExceptionPrintDriverFailure);
}

TEST_F(OperatingSystemFiles, OnlyTheUsersOwnFilesInTheUsersOwnFoldersAreTheirs)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(m_root) / "own";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    const fs::path file = folder / "data.fax";
    std::ofstream(file) << "[General]\n";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    fs::create_symlink(file, folder / "link.fax");
    const fs::path linkedFolder = fs::path(m_root) / "linked";
    fs::create_directory_symlink(folder, linkedFolder);
    const fs::path open = fs::path(m_root) / "open";
    fs::create_directory(open);
    fs::permissions(open, fs::perms::all, fs::perm_options::replace);
    std::ofstream(open / "data.fax") << "[General]\n";
    struct Case {
        fs::path path;
        bool own;
    };
    for (const Case& c : {Case{file, true}, Case{folder / "link.fax", false}, Case{linkedFolder / "data.fax", false},
                          Case{open / "data.fax", false}, Case{folder / "missing.fax", false}, Case{folder, false},
                          Case{"relative.fax", false}}) {
        EXPECT_EQ(OperatingSystem::IsUsersOwnFile(CXString::FromUtf8(c.path.string())), c.own) << c.path;
    }
    EXPECT_TRUE(OperatingSystem::IsUsersOwnFolder(CXString::FromUtf8(folder.string())));
    EXPECT_FALSE(OperatingSystem::IsUsersOwnFolder(CXString::FromUtf8(open.string())));

    // Read-only is the write bits; through a link nothing changes.
    ASSERT_TRUE(OperatingSystem::SetFileReadonlyHidden(CXString::FromUtf8(file.string()), true));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read);
    EXPECT_FALSE(OperatingSystem::SetFileReadonlyHidden(CXString::FromUtf8((folder / "link.fax").string()), false));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read);
    ASSERT_TRUE(OperatingSystem::SetFileReadonlyHidden(CXString::FromUtf8(file.string()), false));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// The low-permission mark belongs to the thread that set it; the terminal
// server's switch to the whole process.
TEST(OperatingSystemProcess, TheLowPermissionMarkIsPerThreadAndThePrintServiceSwitchPerProcess)
{
    EXPECT_FALSE(OperatingSystem::IsThreadWithLowPermissions());
    EXPECT_FALSE(OperatingSystem::IsTerminalServerPrintServiceProcess());
    OperatingSystem::SetThreadWithLowPermissions(true);
    OperatingSystem::SetTerminalServerPrintServiceProcess(true);
    bool otherThreadLow = true;
    bool otherThreadPrintService = false;
    std::thread other([&] {
        otherThreadLow = OperatingSystem::IsThreadWithLowPermissions();
        otherThreadPrintService = OperatingSystem::IsTerminalServerPrintServiceProcess();
    });
    other.join();
    EXPECT_TRUE(OperatingSystem::IsThreadWithLowPermissions());
    EXPECT_FALSE(otherThreadLow);
    EXPECT_TRUE(otherThreadPrintService);
    OperatingSystem::SetThreadWithLowPermissions(false);
    OperatingSystem::SetTerminalServerPrintServiceProcess(false);
    EXPECT_FALSE(OperatingSystem::IsThreadWithLowPermissions());
    EXPECT_FALSE(OperatingSystem::IsTerminalServerPrintServiceProcess());
}

}  // namespace operatingsystem_test
