// tavik-host demo [-o JOB.prn]: what a user does first. Prints a two-page A4
// job, two-sided, two copies, as tavik-host print does, into JOB.prn (else
// "demo-job.prn" in the state folder); prints the job's summary line, the
// job header the device reads before the PostScript (its PJL and comment
// lines before the "%!PS-Adobe" document, control characters escaped) and the job file's path
// as the last line, for Ghostscript or the next command. Status 1 with one
// line when the job fails.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

int RunDemoCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
