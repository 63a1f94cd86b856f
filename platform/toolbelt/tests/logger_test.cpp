/*
 * Checks the logger from its registry switch to the bytes on disk. A category is looked up in the
 * registry at each query, while opening a file writes a title line and each message then adds a
 * line ended by CR LF. The tests read the file back whole from the log folder.
 */
#include "toolbelt/logger.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "toolbelt/registrykey.h"

namespace logger_test {

// Opened as binary so that the CR of each line end stays visible; a file that cannot be opened
// reads as empty text.
std::string ReadLog(const char* name)
{
    std::ifstream in(Logger::GetLogFolder().ToUtf8() + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Logger, CategoriesAreEnabledInTheMachineRegistry)
{
    EXPECT_FALSE(Logger::IsLoggingEnabledW("LDAP"));
    RegistryKey key(3, "Logging", KEY_ALL_ACCESS, true);
    key.SetLongValue("ldap", 1);  // names ignore case
    EXPECT_TRUE(Logger::IsLoggingEnabledW("LDAP"));
    key.SetLongValue("LDAP", 0);
    EXPECT_FALSE(Logger::IsLoggingEnabledW("LDAP"));
}

TEST(Logger, LinesOfSeveralLoggersAppendToOneFileWithCrLf)
{
    {
        Logger first;
        ASSERT_TRUE(first.OpenFile("Trace.txt", "First", false));
        first.LogMessage("one");
        Logger second;
        ASSERT_TRUE(second.OpenFile("Trace.txt", "Second", false));
        second.LogMessage("two\r\n");
        // first writes again after second did, and its line must land at the end of the file.
        // "two\r\n" keeps its own line end and gets another.
        first.LogMessage(u"drei \u00fc");
    }
    EXPECT_EQ(ReadLog("Trace.txt"), "---- First ----\r\none\r\n---- Second ----\r\ntwo\r\n\r\ndrei \xc3\xbc\r\n");
    struct stat status {};
    ASSERT_EQ(::stat((Logger::GetLogFolder().ToUtf8() + "/Trace.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    Logger again;
    // Passing true here starts the file anew, so the earlier lines are gone.
    ASSERT_TRUE(again.OpenFile("Trace.txt", "Fresh", true));
    again.CloseLogFile();
    again.LogMessage("after closing");
    EXPECT_EQ(ReadLog("Trace.txt"), "---- Fresh ----\r\n");
}

TEST(Logger, OnlyPlainFileNamesOpen)
{
    Logger logger;
    for (const char* name : {"", ".", "..", "../escape.txt", "a/b.txt", "a\\b.txt"}) {
        EXPECT_FALSE(logger.OpenFile(name, "Title", false)) << name;
        EXPECT_FALSE(logger.IsOpen());
    }
}

}  // namespace logger_test
