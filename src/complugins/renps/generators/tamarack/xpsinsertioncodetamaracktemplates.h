// The tamarack devices' job-type, colour-access and image-smoothing
// procedures: fixed PostScript texts that call the device's "RRCustomProcs"
// procedure set. Every line ends in a line feed; the lines after the first
// are indented as the device's own listings are (16 to 18 tabs and three
// blanks). "%s" is the only placeholder: the hexadecimal digits of the job
// password (secure and personal saved print) or the four-digit colour
// access PIN.
//
// The passcode templates leave for the job-type call a string of the
// passcode right-aligned in a zero-filled field of 4 or 6 digits followed
// by the job name. Those that end in a flush block read the rest of the job
// away when the device lacks the procedure set, so that a job meant to be
// held is never printed in the open.
#pragma once

#include "toolbelt/cxstring.h"

extern const CXString SecurePrintJobTypeTemplate4;
extern const CXString SecurePrintJobTypeTemplate6;
extern const CXString ProofPrintJobTypeTemplate;
extern const CXString PersonalPrintJobTypeTemplate;
extern const CXString PersonalSavedPrintJobTypeTemplate4;
extern const CXString PersonalSavedPrintJobTypeTemplate6;
extern const CXString SavedPrintJobTypeTemplate;
extern const CXString PrintWithJobTypeTemplate;
extern const CXString PrintWithJobTypeTemplateLegacy;
extern const CXString ColorAccessTemplate;
extern const CXString ForceInterpolateOffTemplate;
extern const CXString ForceInterpolateOnTemplate;
