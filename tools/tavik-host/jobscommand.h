// tavik-host jobs [--printer NAME] | --resend ID | --delete ID: the print
// system's jobs as a person manages them, so that no job waits in the
// spool folder for ever (a job the device did not take stays in error with
// its spool file until it is sent again or deleted).
//
// Without an action it lists the jobs, of every printer or of printer NAME
// (installed, else the refusal print --printer gives), lowest id first, as
// lpstat -o does: a line each, `job ID STATE "PRINTER" "DOCUMENT", N pages,
// B bytes`, with `: REASON` after a job in error, the job's status text. The
// state in words: "spooling" (its application is still writing it),
// "printing" (going out to its device), "error" (it did not go out),
// "paused", "printed", or "waiting" (written, not gone out yet).
//
// --resend ID sends the job again to the device its printer's port names,
// as lp -i ID -H restart does, and prints what print prints of a sent job:
// `job ID: N pages, B bytes, sent to the device at HOST port P`; a device
// that does not take it leaves it in error with the new reason ("job ID was
// not printed: REASON", status 1). Ctrl-C stops the send at once; the job
// stays in error, "interrupted". --delete ID deletes the job and its spool
// file, as cancel does: `deleted job ID`. An id no job has is `no job ID`,
// status 1.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

int RunJobsCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
