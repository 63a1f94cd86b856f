/*
 * Runs a child program for the life of an object and offers the program lookup, file and loopback
 * port helpers that go with it. The constructor forks and executes; from then on the methods share
 * m_pid, which is positive until IsRunning collects the ended child and sets it to -1. WaitUntil
 * and WaitForEnd both go through IsRunning, so either may change m_pid. Ports are found by binding
 * to port 0 and asking the kernel which one it gave.
 */
#include "peerprocess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tavik::peers {

PeerProcess::PeerProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                         const std::string& logPath)
    : m_logPath(logPath)
{
    if (arguments.empty()) {
        throw std::runtime_error("no program to start");
    }
    // Everything the child needs is made before fork: between fork and exec
    // only async-signal-safe calls are made.
    std::vector<std::string> argumentCopy = arguments;
    std::vector<char*> argv;
    // execve wants pointers to writable char, so argv points into the copies. The copied vector
    // must not change after this: a reallocation would leave the pointers dangling.
    for (std::string& argument : argumentCopy) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> environmentCopy = environment;
    std::vector<char*> envp;
    for (std::string& entry : environmentCopy) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    // O_CLOEXEC keeps these descriptors out of the executed program, while the copies dup2 makes
    // on 0, 1 and 2 lack the flag and survive. O_TRUNC empties the log, so text of an earlier run
    // cannot satisfy a check of ReadLog.
    const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (log < 0 || nothing < 0) {
        throw std::runtime_error("cannot open the peer's log " + logPath);
    }
    // Taken before fork for the comparison in the child: a parent that dies before prctl takes
    // effect sends no death signal, but getppid then gives another number and the child leaves by
    // itself.
    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(127);
        }
        ::dup2(nothing, 0);
        ::dup2(log, 1);
        ::dup2(log, 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(log);
    ::close(nothing);
    if (m_pid < 0) {
        throw std::runtime_error("cannot start " + arguments[0]);
    }
}

PeerProcess::~PeerProcess()
{
    // An ended peer must return here, because kill with -1 addresses every process the user may
    // signal. For a live one SIGCONT goes first: a stopped process would keep SIGTERM pending.
    if (m_pid <= 0) {
        return;
    }
    ::kill(m_pid, SIGCONT);
    ::kill(m_pid, SIGTERM);
    // True means the child is already reaped and m_pid is -1, so nothing is left to kill or
    // collect.
    if (!WaitForEnd(std::chrono::seconds(3))) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

bool PeerProcess::IsRunning()
{
    int status = 0;
    // With WNOHANG waitpid gives 0 while the child lives, stopped or not, and its pid once it has
    // ended. Reaping frees the number for reuse by the system, so it is forgotten at once.
    if (m_pid > 0 && ::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
    }
    return m_pid > 0;
}

bool PeerProcess::WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready()) {
            return true;
        }
        if (!IsRunning()) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    // One last look: a limit of 0 skips the loop and still asks ready() once, and a condition met
    // during the last sleep is not missed.
    return ready();
}

bool PeerProcess::WaitForEnd(std::chrono::milliseconds limit)
{
    // The process's descriptor becomes readable when it ends: one wait, no
    // asking over and over.
    if (m_pid > 0) {
        // By its system call: this C library's header of the call declares
        // it without C linkage.
        const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
        if (descriptor >= 0) {
            const auto deadline = std::chrono::steady_clock::now() + limit;
            // Computed anew for each poll, so an interrupting signal does not restart the limit.
            // The cast drops fractions and the added 1 makes up for it: 2.7 ms left counts as 2
            // and waits 3. Past the deadline the result is 0, and poll looks without waiting.
            const auto millisecondsLeft = [deadline] {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
                return left.count() > 0 ? static_cast<int>(left.count()) + 1 : 0;
            };
            pollfd ended{descriptor, POLLIN, 0};
            int answer = 0;
            do {
                answer = ::poll(&ended, 1, millisecondsLeft());
            } while (answer < 0 && errno == EINTR);
            ::close(descriptor);
        }
    }
    // poll does not reap the child; IsRunning does, and its result decides the answer.
    return !IsRunning();
}

void PeerProcess::Pause()
{
    // Returns once the peer has stopped, not merely been told to.
    if (::kill(m_pid, SIGSTOP) == 0) {
        int status = 0;
        ::waitpid(m_pid, &status, WUNTRACED);
    }
}

void PeerProcess::Resume()
{
    ::kill(m_pid, SIGCONT);
}

std::string PeerProcess::ReadLog() const
{
    std::ifstream in(m_logPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string FindProgram(const std::string& name)
{
    std::string folders = "/usr/sbin:/usr/bin:/sbin:/bin";
    if (const char* path = std::getenv("PATH"); path != nullptr) {
        folders = std::string(path) + ":" + folders;
    }
    std::stringstream list(folders);
    std::string folder;
    while (std::getline(list, folder, ':')) {
        const std::string candidate = folder + "/" + name;
        // An empty entry, as in "/a::/b", would turn into "/" plus the name, so it is skipped.
        // PATH stands before the system folders, so its match wins.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::string();
}

void ReplaceFileAtomically(const std::string& path, const std::string& text)
{
    const std::string partial = path + ".part";
    {
        // The inner block closes the stream, and so writes out its buffer, before rename. The
        // partial file lies beside the target, which keeps the rename within one folder.
        std::ofstream out(partial, std::ios::trunc);
        out << text;
        if (!out) {
            throw std::runtime_error("cannot write " + partial);
        }
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        throw std::runtime_error("cannot replace " + path);
    }
}

std::vector<std::string> ReadNonEmptyLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

int BindLoopbackSocket(bool udp, unsigned short& port)
{
    const int socket = ::socket(AF_INET, (udp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        throw std::runtime_error("no socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still 0 here, which lets the kernel choose; getsockname reads the choice back.
    // The caller's port is set only on success, and the caller owns the returned descriptor.
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(socket);
        throw std::runtime_error("no free loopback port");
    }
    port = ntohs(address.sin_port);
    return socket;
}

unsigned short FreeLoopbackPort(bool udp)
{
    // Closing the socket gives the port up again, so nothing reserves it and callers must be ready
    // to find it taken.
    unsigned short port = 0;
    ::close(BindLoopbackSocket(udp, port));
    return port;
}

unsigned short FreeLoopbackPortOfBothKinds()
{
    // The system picks a free UDP port; its TCP twin is free more often
    // than not, and otherwise the next pick is tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned short port = 0;
        const int udp = BindLoopbackSocket(true, port);
        const int tcp = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        // The UDP socket stays open during this bind, so its half of the pair stays held. A TCP
        // socket that could not be made counts as not free.
        const bool bothFree = tcp >= 0 && ::bind(tcp, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (tcp >= 0) {
            ::close(tcp);
        }
        ::close(udp);
        if (bothFree) {
            return port;
        }
    }
    throw std::runtime_error("no loopback port free on both UDP and TCP");
}

bool LoopbackPortAccepts(unsigned short port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // Success shows a listening socket, not a program that answers: the kernel completes the
    // handshake even while the peer is stopped.
    const bool accepted = ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return accepted;
}

}  // namespace tavik::peers
