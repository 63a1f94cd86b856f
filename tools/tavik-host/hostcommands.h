// The commands of tavik-host, in one table: main dispatches from it, and
// "tavik-host --help" and "tavik-host COMMAND --help" print from it, so the
// usage lines and the dispatch cannot drift apart.
//
// Each command runs as Run<Name>Command(arguments, out, err): it prints its
// results on out, one line per failure on err ("tavik-host NAME: reason"),
// and returns the exit status (0, or 1 on any failure, usage errors
// included). RunHostCommand adds what every command shares: "--help" as the
// first argument, a last catch that turns anything a command lets escape
// into that one line and status 1, never an abort, and the check that what
// a command printed on out has gone out whole (hostoutput.h): a command
// that succeeded but whose output could not be written fails with one line
// naming the output and the system's reason.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct HostCommand {
    using RunFunction = int (*)(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);

    const char* name;
    // The command's arguments, as "tavik-host NAME" then these.
    const char* synopsis;
    // One line: what the command prints or does.
    const char* summary;
    RunFunction run;
    // Its K=V are the keywords tavik-host options lists: its help says so.
    bool takesOptions = false;
    // It takes interrupts at its safe points (a HostInterruptGuard), also
    // one that came while the program started (hostinterrupt.h).
    bool takesInterrupts = false;
};

// Every command, in the order the help lists them.
const std::vector<HostCommand>& HostCommands();

// The command of that name, or nullptr.
const HostCommand* FindHostCommand(const std::string& name);

// "usage: tavik-host NAME SYNOPSIS" and the summary, for "NAME --help".
void PrintHostCommandHelp(const HostCommand& command, std::FILE* out);

// The list of commands with their synopses, for "tavik-host --help".
void PrintHostCommandList(std::FILE* out);

// Runs the command with its arguments (those after its name): its help for
// a first argument "--help", else its run function under the last catch.
int RunHostCommand(const HostCommand& command, const std::vector<std::string>& arguments, std::FILE* out,
                   std::FILE* err);
