#include "toolbelt/spawnedprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

extern char** environ;

namespace {

// Spawn attributes and file actions, released on every path.
class SpawnSetup {
public:
    SpawnSetup()
    {
        m_ready = ::posix_spawnattr_init(&m_attributes) == 0;
        if (m_ready && ::posix_spawn_file_actions_init(&m_actions) != 0) {
            ::posix_spawnattr_destroy(&m_attributes);
            m_ready = false;
        }
    }
    ~SpawnSetup()
    {
        if (m_ready) {
            ::posix_spawn_file_actions_destroy(&m_actions);
            ::posix_spawnattr_destroy(&m_attributes);
        }
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    bool Prepare(const std::string& workingFolder)
    {
        if (!m_ready) {
            return false;
        }
        // A group of its own, default signal handling and nothing blocked,
        // whatever this process set up for itself.
        sigset_t none;
        sigset_t all;
        ::sigemptyset(&none);
        ::sigfillset(&all);
        const short flags = POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (::posix_spawnattr_setflags(&m_attributes, flags) != 0 ||
            ::posix_spawnattr_setpgroup(&m_attributes, 0) != 0 ||
            ::posix_spawnattr_setsigmask(&m_attributes, &none) != 0 ||
            ::posix_spawnattr_setsigdefault(&m_attributes, &all) != 0) {
            return false;
        }
        // No console, and none of this process's open files.
        return ::posix_spawn_file_actions_addopen(&m_actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
               ::posix_spawn_file_actions_addopen(&m_actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
               ::posix_spawn_file_actions_adddup2(&m_actions, 1, 2) == 0 &&
               ::posix_spawn_file_actions_addclosefrom_np(&m_actions, 3) == 0 &&
               ::posix_spawn_file_actions_addchdir_np(&m_actions, workingFolder.c_str()) == 0;
    }

    posix_spawnattr_t m_attributes{};
    posix_spawn_file_actions_t m_actions{};

private:
    bool m_ready = false;
};

int ExitCodeOf(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

SpawnedProcess::~SpawnedProcess()
{
    Kill();
}

bool SpawnedProcess::Start(const CXString& program, const std::vector<CXString>& arguments,
                           const CXString& workingFolder)
{
    if (m_pid > 0) {
        return false;
    }
    const std::string path = program.ToUtf8();
    const std::string folder = workingFolder.ToUtf8();
    struct stat status {};
    if (path.empty() || path.front() != '/' || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        ::access(path.c_str(), X_OK) != 0 || folder.empty()) {
        return false;
    }
    std::vector<std::string> texts{path};
    for (const CXString& argument : arguments) {
        texts.push_back(argument.ToUtf8());
    }
    std::vector<char*> argv;
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    SpawnSetup setup;
    if (!setup.Prepare(folder)) {
        return false;
    }
    pid_t pid = -1;
    if (::posix_spawn(&pid, path.c_str(), &setup.m_actions, &setup.m_attributes, argv.data(), environ) != 0) {
        return false;
    }
    m_pid = pid;
    m_exitCode.reset();
    m_ended = false;
    return true;
}

bool SpawnedProcess::HasEnded() const
{
    // Looked at without reaping: the ended process keeps its group's number
    // taken until the group has been ended too.
    // A process reaped elsewhere (children ignored process-wide) has ended too.
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
        return errno == ECHILD;
    }
    return info.si_pid == m_pid;
}

void SpawnedProcess::EndGroupAndReap()
{
    ::kill(-m_pid, SIGKILL);
    int status = 0;
    pid_t reaped = -1;
    do {
        reaped = ::waitpid(m_pid, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    if (reaped == m_pid) {
        m_exitCode = ExitCodeOf(status);
    }
    m_pid = -1;
    m_ended = true;
}

bool SpawnedProcess::WaitForExit(std::chrono::milliseconds limit)
{
    if (m_pid <= 0) {
        return m_ended;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!HasEnded()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EndGroupAndReap();
    return true;
}

void SpawnedProcess::Kill()
{
    if (m_pid > 0) {
        EndGroupAndReap();
    }
}

void SpawnedProcess::Detach()
{
    if (m_pid <= 0) {
        return;
    }
    const pid_t pid = m_pid;
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    m_pid = -1;
}
