#include "win/windows.h"

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

DWORD GetCurrentThreadId()
{
    return static_cast<DWORD>(::syscall(SYS_gettid));
}

namespace {

// getpid() is a system call each time, and the id is asked at every
// state-database access and lock hold to tell what a forked child inherited
// from its own: kept here, and asked again in every child fork() makes.
std::atomic<pid_t> g_processId{0};

}  // namespace

DWORD GetCurrentProcessId()
{
    static const bool followsForks = [] {
        ::pthread_atfork(nullptr, nullptr, [] { g_processId.store(::getpid(), std::memory_order_relaxed); });
        return true;
    }();
    (void)followsForks;
    pid_t id = g_processId.load(std::memory_order_relaxed);
    if (id == 0) {
        id = ::getpid();
        g_processId.store(id, std::memory_order_relaxed);
    }
    return static_cast<DWORD>(id);
}

bool IsDebuggerPresent()
{
    // A tracer shows up as a non-zero TracerPid in the process status.
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return false;
    }
    char line[256];
    bool traced = false;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            traced = std::atoi(line + 10) != 0;
            break;
        }
    }
    std::fclose(status);
    return traced;
}

void DebugBreak()
{
    if (IsDebuggerPresent()) {
        std::raise(SIGTRAP);
    }
}
