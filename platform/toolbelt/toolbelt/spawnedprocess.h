// A program run as a child process. It is started from an absolute path with
// an argument vector (no shell, no search path), in a working folder, with no
// console (standard input, output and error on /dev/null), in a process group
// of its own so that ending it also ends whatever it started. The object owns
// the process: destroying it ends one still running and reaps it, so none is
// ever left behind.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "toolbelt/cxstring.h"

class SpawnedProcess {
public:
    SpawnedProcess() = default;
    ~SpawnedProcess();
    SpawnedProcess(const SpawnedProcess&) = delete;
    SpawnedProcess& operator=(const SpawnedProcess&) = delete;

    // Starts program (an absolute path to an executable file) with the
    // arguments after its own name. False when it is not such a path or the
    // process cannot be started; a started process counts until it ends.
    bool Start(const CXString& program, const std::vector<CXString>& arguments, const CXString& workingFolder);

    // True when the process has ended within the time (or had ended
    // before); it is then reaped, together with anything left in its group.
    bool WaitForExit(std::chrono::milliseconds limit);
    // Ends the process and its group at once and reaps it.
    void Kill();
    // Lets the process run on by itself (a program the caller starts for
    // the user, such as the job monitor): the object no longer owns it, and
    // a thread of this process reaps it when it ends.
    void Detach();

    bool IsRunning() const { return m_pid > 0; }
    // The exit status once ended: the program's code, or 128 + the signal
    // that ended it; none while running or when another part of the process
    // reaped it.
    std::optional<int> GetExitCode() const { return m_exitCode; }

private:
    bool HasEnded() const;
    void EndGroupAndReap();

    int m_pid = -1;
    std::optional<int> m_exitCode;
    bool m_ended = false;
};
