// Running this test program again as a child process: for tests that need a
// second process, and for tests of state that starts fresh only once per
// process (the run-time enumerator counters, process-wide singletons). The
// test programs run all their cases in one process, so such a test re-runs
// itself alone in a child and passes when the child passes.
#pragma once

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace tavik::test {

// Starts this program again, running only the tests the gtest filter selects
// (disabled tests included). Each "NAME=value" of assignments is added to this
// process's environment, replacing a variable of the same name. -1 when the
// child cannot be started.
inline pid_t SpawnThisProgram(const std::string& filter, const std::vector<std::string>& assignments)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        bool replaced = false;
        for (const std::string& assignment : assignments) {
            const std::size_t length = assignment.find('=') + 1;
            replaced = replaced || std::strncmp(*entry, assignment.c_str(), length) == 0;
        }
        if (!replaced) {
            environment.emplace_back(*entry);
        }
    }
    environment.insert(environment.end(), assignments.begin(), assignments.end());
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    // The real path, not /proc/self/exe: the child finds its own folder from
    // the name it was started by.
    std::error_code error;
    std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) {
        return -1;
    }
    std::string filterArgument = "--gtest_filter=" + filter;
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {program.data(), filterArgument.data(), disabled.data(), nullptr};
    pid_t pid = -1;
    return ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) == 0 ? pid : -1;
}

// The child's exit status, 128 + the signal when a signal ended it, -1 when
// it cannot be waited for.
inline int ExitCode(pid_t pid)
{
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// True in the child that runs the current test alone. In the parent it runs
// the test in such a child, records a failure when the child fails and
// returns false: the caller then leaves the test body.
inline bool InFreshProcess()
{
    constexpr const char* kVariable = "TAVIK_TEST_FRESH_PROCESS";
    const ::testing::TestInfo* const test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    if (const char* running = std::getenv(kVariable); running != nullptr && name == running) {
        return true;
    }
    const int code = ExitCode(SpawnThisProgram(name, {std::string(kVariable) + "=" + name}));
    EXPECT_EQ(code, 0) << name << " failed in a process of its own (its output is above)";
    return false;
}

}  // namespace tavik::test

// First statement of a test that needs a process of its own.
#define TAVIK_TEST_IN_FRESH_PROCESS()            \
    if (!::tavik::test::InFreshProcess()) {      \
        return;                                  \
    }
