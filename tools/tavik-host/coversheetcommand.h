// tavik-host coversheet [--pdl ps|pcl|pclxl] [K=V ...] [-o FILE]: the fax
// cover sheet of a fax job on the printer of tavik-host print (PostScript,
// the default) or on the PCL 5 or PCL XL printer of tavik-host halftone,
// printed through the print system's printer DCs into its temporary file
// and cut out of it. The job's DEVMODE is the printer's default; the
// recipients and the note are those of the fax data file of tavik-host
// print's printer (as tavik-host fax leaves it). K=V gives the job's fax
// settings by their keywords (a path's last keyword counts:
// "fax-out-col/tkdv-lanfax-coversheet-col/tkdv-lanfax-coversheet-name=Alice"):
// the options "tkdv-lanfax-coversheet", "tkdv-lanfax-recipientinfo",
// "tkdv-lanfax-senderinfo" and "tkdv-lanfax-coversheet-watermark-drawmode",
// the texts "tkdv-lanfax-coversheet-name", "-faxnumber", "-organization",
// "-voicenumber", "-email" and "tkdv-lanfax-coversheet-text", the watermark
// number "tkdv-lanfax-coversheet-watermark" and the page's
// "tkdv-lanfax-coversheet-media-size-x" and "-y" (tenths of a millimetre,
// A4 when not given); other keywords of the dictionary are the job's and
// change nothing here. The cover sheet is off unless
// "tkdv-lanfax-coversheet=lanfax-coversheet-on".
//
// Writes the page's bytes to FILE (or standard output) and prints what it
// wrote, "cover sheet: BYTES bytes of LANGUAGE to FILE" (PostScript, PCL 5
// or PCL XL; "to standard output", on standard error, when the bytes go
// there); returns 0. A cover sheet that is off gets one line saying so and
// which setting turns it on, another failure of the cover sheet its result
// code (hostresultcode.h), a bad argument one line; all return 1.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

int RunCoverSheetCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
