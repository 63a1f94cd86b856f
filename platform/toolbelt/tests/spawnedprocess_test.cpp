// Child processes: started from an absolute path with an argument vector in a
// working folder, waited for with a time limit, and ended with everything
// they started.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tavik/scriptprogram.h"
#include "tavik/temporaryfolder.h"
#include "toolbelt/spawnedprocess.h"

namespace spawnedprocess_test {

using namespace std::chrono_literals;
using tavik::test::FirstLine;
using tavik::test::ProcessEnds;
using tavik::test::WriteScriptProgram;

// Reads in binary mode, so line ends and empty lines come back exactly as the child wrote them. A
// file that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ChildProcesses : public ::testing::Test {
protected:
    std::filesystem::path Folder() const { return m_folder.Path(); }
    // Writes the script into the test's own folder and returns its absolute path, the form in
    // which Start takes a program.
    CXString Program(const char* name, const std::string& body)
    {
        WriteScriptProgram(Folder() / name, body);
        return CXString::FromUtf8((Folder() / name).string());
    }

    tavik::test::TemporaryFolder m_folder{"spawned-process"};
};

TEST_F(ChildProcesses, TheArgumentsReachTheProgramUnchangedInItsWorkingFolder)
{
    const std::filesystem::path work = Folder() / "work folder";
    std::filesystem::create_directories(work);
    // An open file of ours that the child must not inherit.
    const int inherited = ::open((Folder() / "ours").c_str(), O_CREAT | O_WRONLY, 0600);
    // Descriptors 0 to 2 are the standard streams, which a child may well have open itself. A
    // number from 3 up makes the check in the script meaningful.
    ASSERT_GE(inherited, 3);
    // The script writes one line for each argument, then its working folder, then the word
    // inherited if our descriptor is open in the shell itself, which $$ names. Exit code 3 differs
    // from the 0 of a plain success, so it shows that the script's own code is passed on.
    const CXString program = Program("echo-args", "printf '%s\\n' \"$@\" > \"" + (Folder() / "args").string() +
                                                       "\"\npwd >> \"" + (Folder() / "args").string() + "\"\n"
                                                       "[ -e /proc/$$/fd/" + std::to_string(inherited) +
                                                       " ] && echo inherited >> \"" + (Folder() / "args").string() +
                                                       "\"\necho to-the-console\nexit 3");
    // Each of these would change if a shell read the command line: blanks would split, quotes
    // vanish, the substitution run, the empty argument drop out and the star expand to file names.
    const std::vector<CXString> arguments{"-cp", "a b", "'quoted' \"too\"", "$(touch pwned); rm -rf x", "", "*"};
    SpawnedProcess process;
    ASSERT_TRUE(process.Start(program, arguments, CXString::FromUtf8(work.string())));
    EXPECT_TRUE(process.IsRunning());
    ASSERT_TRUE(process.WaitForExit(10s));
    ::close(inherited);
    EXPECT_FALSE(process.IsRunning());
    EXPECT_EQ(process.GetExitCode(), 3);
    // The empty argument shows as an empty line before the star. The text ends with the working
    // folder, so an added line saying inherited would fail the comparison.
    EXPECT_EQ(ReadAll(Folder() / "args"),
              "-cp\na b\n'quoted' \"too\"\n$(touch pwned); rm -rf x\n\n*\n" + work.string() + "\n");
    // Had a shell run the substitution, touch would have made this file in the child's working
    // folder.
    EXPECT_FALSE(std::filesystem::exists(work / "pwned"));
}

TEST_F(ChildProcesses, OnlyAnExecutableFileNamedByAnAbsolutePathIsStarted)
{
    Program("runnable", "exit 0");
    std::ofstream(Folder() / "not-executable") << "#!/bin/sh\nexit 0\n";
    std::filesystem::create_directories(Folder() / "folder");
    // Each row has one thing wrong, in the program or in the working folder. The last two name a
    // program that can run, so the folder alone is the reason for the refusal.
    const struct {
        std::string program;
        std::string workingFolder;
    } refused[] = {
        {"", Folder().string()},
        {"sh", Folder().string()},                           // never searched for
        {"runnable", Folder().string()},                     // relative
        {(Folder() / "missing").string(), Folder().string()},
        {(Folder() / "not-executable").string(), Folder().string()},
        {(Folder() / "folder").string(), Folder().string()},
        {(Folder() / "runnable").string(), ""},
        {(Folder() / "runnable").string(), (Folder() / "no-such-folder").string()},
    };
    // A new process object for each row keeps one refused start from affecting the next.
    for (const auto& attempt : refused) {
        SpawnedProcess process;
        EXPECT_FALSE(process.Start(CXString::FromUtf8(attempt.program), {}, CXString::FromUtf8(attempt.workingFolder)))
            << attempt.program << " in " << attempt.workingFolder;
        EXPECT_FALSE(process.IsRunning());
    }
}

// Each way of ending a process that overstays ends what it started too.
TEST_F(ChildProcesses, AProcessThatOverstaysIsEndedWithItsGroup)
{
    // The script starts a sleeper in the background, then records the sleeper's id and after it
    // its own. Because child is written before self, a filled self means that both ids are there.
    const std::string script = "sleep 60 &\necho $! > \"$1/child\"\necho $$ > \"$1/self\"\nwait";
    enum class End { kKill, kDestroy };
    for (const End end : {End::kKill, End::kDestroy}) {
        // Both rounds share one folder. An id left by the first round would end the polling below
        // before the new script has written its own.
        std::filesystem::remove(Folder() / "child");
        std::filesystem::remove(Folder() / "self");
        const CXString program = Program("sleeper", script);
        {
            SpawnedProcess process;
            ASSERT_TRUE(process.Start(program, {CXString::FromUtf8(Folder().string())}, "/"));
            // Polls up to 500 times for 20 ms, about 10 seconds at most, until the script has
            // written its id. Each short wait must also time out, as the script is still waiting
            // for its sleeper.
            for (int i = 0; i < 500 && FirstLine(Folder() / "self").empty(); ++i) {
                EXPECT_FALSE(process.WaitForExit(20ms));
            }
            EXPECT_TRUE(process.IsRunning());
            // In the other round nothing is called here: leaving the block destroys the object,
            // and that alone has to end the process.
            if (end == End::kKill) {
                process.Kill();
                EXPECT_FALSE(process.IsRunning());
                // A process ended by a signal reports 128 plus the signal's number, as shells do;
                // SIGKILL is 9, so this is 137.
                EXPECT_EQ(process.GetExitCode(), 128 + 9);
            }
        }
        // Checked after the object is gone, for both rounds, so the script and the sleeper it
        // started must end either way.
        for (const char* name : {"self", "child"}) {
            const std::string pid = FirstLine(Folder() / name);
            ASSERT_FALSE(pid.empty()) << name;
            EXPECT_TRUE(ProcessEnds(std::stoi(pid))) << name;
        }
    }
}

TEST_F(ChildProcesses, WhatAnEndedProcessLeftRunningIsEndedWhenItIsReaped)
{
    // This script does not wait for its sleeper: it exits with 0 at once and leaves a process that
    // would run for another 60 seconds.
    const CXString program = Program("leaver", "sleep 60 &\necho $! > \"$1/child\"\nexit 0");
    SpawnedProcess process;
    ASSERT_TRUE(process.Start(program, {CXString::FromUtf8(Folder().string())}, "/"));
    ASSERT_TRUE(process.WaitForExit(10s));
    EXPECT_EQ(process.GetExitCode(), 0);
    // No polling is needed here: the script writes the id before it exits, and the wait above has
    // seen it exit.
    const std::string pid = FirstLine(Folder() / "child");
    ASSERT_FALSE(pid.empty());
    EXPECT_TRUE(ProcessEnds(std::stoi(pid)));
}

}  // namespace spawnedprocess_test
