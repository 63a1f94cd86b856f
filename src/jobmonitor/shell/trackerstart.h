// What printwatch answers before the job monitor starts: its help, and why
// it cannot start at all. A start that cannot watch anything (a printer
// the print system does not have, a state folder it cannot write its
// instance's files in) ends at once with status 1 and one line on standard
// error saying why, without a window, rather than waiting and ending
// silently; everything else is the job monitor's start-up (TrackerApp).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct TrackerCommandLine;

// The arguments ask for the help: "--help" or "-h" alone.
bool IsTrackerHelpRequest(const std::vector<std::string>& arguments);

// The help: the command lines, the switches, what the program shows and
// its exit status.
void PrintTrackerHelp(std::FILE* out);

// Empty when the job monitor may start for the command line (a blank one
// too: the start-up answers it); else one line why not: "no printer
// "Nosuch" is installed", "the state folder /x cannot be written
// (Read-only file system)".
std::string TrackerStartRefusal(const TrackerCommandLine& commandLine);
