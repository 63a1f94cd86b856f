// The Java runtime is found from JAVA_HOME or the distribution's default
// folder, each only as an absolute path to an existing folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tavik/temporaryfolder.h"
#include "tavik/testsupport.h"
#include "toolbelt/javaruntime.h"

namespace javaruntime_test {

// Each case gives the setting, the fallback and the home expected from them. A setting that fails
// the check is passed over for the fallback; when both fail, home and program are empty. A
// trailing slash is dropped, so "/set/" gives the same home as "/set".
TEST(JavaRuntimes, TheSettingComesFirstAndOnlyExistingAbsoluteFoldersCount)
{
    tavik::test::TemporaryFolder folder("java-runtime");
    const std::string set = folder.Path() + "/set";
    const std::string fallback = folder.Path() + "/default";
    std::filesystem::create_directories(set);
    std::filesystem::create_directories(fallback);
    // A plain file exists at an absolute path and still does not count, because a home must be a
    // folder.
    std::ofstream(folder.Path() + "/file") << "x";
    const struct {
        std::string setting;
        std::string fallback;
        std::string home;
    } cases[] = {
        {set, fallback, set},
        {set + "/", fallback, set},
        {"", fallback, fallback},
        {"set", fallback, fallback},  // relative: it would depend on the working folder
        {folder.Path() + "/missing", fallback, fallback},
        {folder.Path() + "/file", fallback, fallback},
        {"", folder.Path() + "/missing", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const JavaRuntime runtime(CXString::FromUtf8(c.setting), CXString::FromUtf8(c.fallback));
        EXPECT_EQ(runtime.GetJavaHome().ToUtf8(), c.home) << c.setting << " | " << c.fallback;
        // The program path is built from the home alone: these folders hold no bin/java, yet the
        // path is returned.
        EXPECT_EQ(runtime.GetJavaProgram().ToUtf8(), c.home.empty() ? "" : c.home + "/bin/java");
    }
}

TEST(JavaRuntimes, TheSettingIsTheEnvironmentsJavaHome)
{
    tavik::test::TemporaryFolder folder("java-home");
    {
        tavik::test::ScopedEnvironment home("JAVA_HOME", folder.Path().c_str());
        EXPECT_EQ(JavaRuntime().GetJavaHome().ToUtf8(), folder.Path());
    }
    tavik::test::ScopedEnvironment none("JAVA_HOME", nullptr);
    // Without the variable the result depends on the machine, so the test looks for the default
    // folder itself.
    EXPECT_EQ(JavaRuntime().GetJavaHome().ToUtf8(),
              std::filesystem::is_directory(JavaRuntime::kDefaultJavaHome) ? JavaRuntime::kDefaultJavaHome : "");
}

}  // namespace javaruntime_test
