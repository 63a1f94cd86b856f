// tavik-host options [--printer NAME]: every keyword a K=V of print (and of
// devmode, sheets and the other commands over the printer's settings
// model) takes, as lpoptions -l lists a printer's options: the printer of
// tavik-host print ("Tavik PostScript Colour", installed on the fixture
// product TAVIK_PRODUCT names as print installs it), or printer NAME, which
// must be installed already. One line a keyword, in the model's order:
//
//   sides: *one-sided two-sided-long-edge two-sided-short-edge
//   tkdv-booklet: *false true
//   copies: *1 (1 to 999)
//   job-name: (text)
//   tkdv-media-size-custom-width: *21590 (a length in hundredths of a millimetre)
//
// the current value starred (an option's current value that is none of its
// choices comes first), every choice given, never cut short, one holding a
// blank in double quotes ("600 x 600 x 3"); a member of a collection by its
// path ("fax-out-col/output-quality"). A secret's value (a passcode) is
// never shown.
//
// A line ends with a note when the printer's jobs do not carry all its
// values (optioncarriers.h: the carriers table, and what the printer's
// print-time model keeps, printtimeoffer.h):
//
//   output-bin: top main ... (kept in the settings; no job of this printer carries it)
//   print-quality-level: ... (kept in the settings; jobs of this printer carry only: enhanced standard)
//   output-bin: ... (kept in the settings; jobs of this printer do not carry: output-tray)
//   tkdv-job-notification: ... (kept in the settings; it changes the job monitor, not the job)
//
// Such a value is still taken (it is part of the DEVMODE): the note tells a
// person that a job will not show it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Prints the lines to out and returns 0; an unknown option, a printer that
// is not installed or a model that cannot be made: one line on err, 1.
int RunOptionsCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);

