// A peer program run by a test fixture: started with its own environment,
// its output in a log file, ended (SIGTERM, then SIGKILL) with the object.
// It also dies with the thread that started it, so a crashed test leaves no
// peer behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tavik::peers {

class PeerProcess {
public:
    // Throws std::runtime_error when the program cannot be started.
    PeerProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                const std::string& logPath);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    bool IsRunning();
    // Checks ready() every few milliseconds until it holds (true), the
    // program ends or the time passes (false).
    bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit);
    // Waits for the program to end, at most for the time: true when it has.
    bool WaitForEnd(std::chrono::milliseconds limit);
    // SIGSTOP and SIGCONT: a stopped peer receives but answers late. Pause
    // returns once the peer has stopped.
    void Pause();
    void Resume();
    std::string ReadLog() const;

private:
    pid_t m_pid = -1;
    std::string m_logPath;
};

// The program's path: found on PATH or in the system folders (/usr/sbin is
// often not on a user's PATH); empty when it is nowhere.
std::string FindProgram(const std::string& name);

// Replaces the file with the text at once (written aside, then renamed), so
// that a peer never reads half of it. Throws std::runtime_error on failure.
void ReplaceFileAtomically(const std::string& path, const std::string& text);
// The lines of a file that are not empty; none when there is no file.
std::vector<std::string> ReadNonEmptyLines(const std::string& path);

// A UDP or TCP port on 127.0.0.1 that was free a moment ago.
unsigned short FreeLoopbackPort(bool udp);

// A port on 127.0.0.1 that was free a moment ago on UDP and on TCP both: a
// device's SNMP agent, whose web pages are served on the TCP port of the
// same number.
unsigned short FreeLoopbackPortOfBothKinds();

// A socket bound to 127.0.0.1 at a port the system chose (set in port).
// Throws std::runtime_error when none can be had.
int BindLoopbackSocket(bool udp, unsigned short& port);

// True when a TCP connection to 127.0.0.1 at the port is accepted.
bool LoopbackPortAccepts(unsigned short port);

}  // namespace tavik::peers
