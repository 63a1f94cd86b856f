// Which addresses the desktop's handler is given: http and https ones, and
// existing local files where they may be.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "toolbelt/openaddress.h"
#include "win/headlessuser.h"

namespace openaddress_test {

// The scheme is matched in any case and needs something after its slashes. Local files count only
// as absolute paths to existing plain files, and only where the caller allows them; a file:
// address is refused even then. A line break anywhere spoils an otherwise good address.
TEST(OpenAddress, OnlyWebAddressesAndWhereAllowedLocalFilesAreOpened)
{
    const std::string root = std::getenv("TAVIK_ROOT");
    const std::string file = root + "/help.htm";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is checked.
    std::ofstream(file) << "<p>help</p>";
    const struct {
        std::string address;
        bool mayBeLocalFile;
        bool openable;
    } cases[] = {
        {"http://127.0.0.1:8080/", false, true},
        {"HTTPS://printer.example/help", false, true},
        {"http://", false, false},
        {"http://a", false, true},
        {"https://", false, false},
        {"file:///etc/passwd", true, false},
        {"javascript:alert(1)", true, false},
        {"ftp://printer.example/", false, false},
        {"--help", true, false},
        {"http://printer.example/\nrm -rf /", false, false},
        {file, true, true},
        {file, false, false},
        {root, true, false},  // a folder
        {"relative/help.htm", true, false},
        {"", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsOpenableAddress(CXString::FromUtf8(c.address), c.mayBeLocalFile), c.openable) << c.address;
    }
}

// The handler is the search path's first xdg-open, given the address as its
// one argument; without one nothing opens.
TEST(OpenAddress, TheSearchPathsHandlerGetsTheAddress)
{
    const std::string root = std::getenv("TAVIK_ROOT");
    const std::string folder = root + "/openaddress-handler";
    const std::string noted = folder + "/noted";
    mkdir(folder.c_str(), 0700);
    std::ofstream(folder + "/xdg-open") << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >>'" << noted << "'\n";
    chmod((folder + "/xdg-open").c_str(), 0700);
    const char* before = std::getenv("PATH");
    // Copied, because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    const std::string saved = before != nullptr ? before : "";

    // The test's folder comes first so that its xdg-open wins over an installed one.
    setenv("PATH", (folder + ":/usr/bin:/bin").c_str(), 1);
    EXPECT_TRUE(OpenAddressWithDesktop(CXString("http://127.0.0.1:8080/a b"), false));
    EXPECT_FALSE(OpenAddressWithDesktop(CXString("file:///etc/passwd"), true));
    std::string text;
    // The handler is a process of its own and may write after the call has returned, so the file
    // is polled for up to 500 * 10 ms = 5 seconds.
    for (int i = 0; i < 500 && text.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(noted);
        std::stringstream read;
        read << in.rdbuf();
        text = read.str();
    }
    // One line only: the refused file: address never reached the handler.
    EXPECT_EQ(text, "1|http://127.0.0.1:8080/a b\n");

    // A search path without any xdg-open makes even a good address fail.
    setenv("PATH", (root + "/no-such-folder").c_str(), 1);
    EXPECT_FALSE(OpenAddressWithDesktop(CXString("http://127.0.0.1:8080/"), false));
    setenv("PATH", saved.c_str(), 1);
}

// Once the desktop opens ShellExecuteW's documents, a web address reaches
// the search path's xdg-open as its one argument, never through a shell;
// anything else is refused there and then; every call stays recorded.
TEST(OpenAddress, ShellExecuteOpensWebAddressesThroughTheDesktop)
{
    const std::string root = std::getenv("TAVIK_ROOT");
    const std::string folder = root + "/shellexecute-handler";
    const std::string noted = folder + "/noted";
    mkdir(folder.c_str(), 0700);
    // A named pipe lets the test wait in poll for the handler's line instead of reading a file
    // again and again.
    ASSERT_EQ(mkfifo(noted.c_str(), 0600), 0);
    std::ofstream(folder + "/xdg-open") << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >'" << noted << "'\n";
    chmod((folder + "/xdg-open").c_str(), 0700);
    // Read and write, so that the pipe never reads as closed before the handler writes.
    const int pipe = open(noted.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(pipe, 0);
    const char* before = std::getenv("PATH");
    const std::string saved = before != nullptr ? before : "";
    setenv("PATH", (folder + ":/usr/bin:/bin").c_str(), 1);
    // Empties the record left by earlier tests, since the comparison at the end expects exactly
    // this test's three documents.
    HeadlessUser::TakeOpenedDocuments();

    UseDesktopForShellExecute();
    // ShellExecuteW returns a number in the guise of a handle: above 32 means success, anything
    // else is an error code.
    const auto shellOpen = [](const char16_t* document) {
        return reinterpret_cast<std::uintptr_t>(
            ShellExecuteW(nullptr, u"open", document, nullptr, nullptr, SW_SHOWNORMAL));
    };
    const std::string own = root + "/help.htm";
    std::ofstream(own) << "<p>help</p>";
    const std::u16string ownFile = CXString::FromUtf8(own).Str();
    // This path exists, but documents opened this way have to be web addresses, so it is refused
    // like the script address below.
    EXPECT_EQ(shellOpen(ownFile.c_str()), static_cast<std::uintptr_t>(SE_ERR_NOASSOC)) << "a local file";
    EXPECT_EQ(shellOpen(u"javascript:alert(1)"), static_cast<std::uintptr_t>(SE_ERR_NOASSOC));
    // The spaces, the ampersand and the semicolon would each mean something to a shell; they must
    // arrive unchanged inside the single argument.
    EXPECT_GT(shellOpen(u"https://support.example/case/42&loc=en-us; rm -rf ~"), 32u);
    // The opener is shared by the whole process, so it is taken away before later tests run.
    HeadlessUser::SetDocumentOpener(nullptr);
    setenv("PATH", saved.c_str(), 1);

    pollfd ready{pipe, POLLIN, 0};
    // Waits at most 10 seconds, and asserts because the read below has nothing to fetch without a
    // writer.
    ASSERT_EQ(poll(&ready, 1, 10000), 1) << "the handler never wrote";
    char text[256] = {};
    const ssize_t got = read(pipe, text, sizeof(text) - 1);
    close(pipe);
    // read gives -1 on failure; that becomes an empty text, which fails the comparison instead of
    // being used as a length.
    EXPECT_EQ(std::string(text, got > 0 ? static_cast<std::size_t>(got) : 0),
              "1|https://support.example/case/42&loc=en-us; rm -rf ~\n");
    EXPECT_EQ(HeadlessUser::TakeOpenedDocuments(),
              (std::vector<std::u16string>{ownFile, u"javascript:alert(1)",
                                           u"https://support.example/case/42&loc=en-us; rm -rf ~"}));
}

}  // namespace openaddress_test
