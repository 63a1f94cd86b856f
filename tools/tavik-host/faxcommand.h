// tavik-host fax [--printer NAME] [--phonebook FILE] [K=V ...]: plays the
// user confirming the fax settings of a job in the printer's document
// sheets: of the command's own printer, or of the installed printer NAME
// (as print --printer takes it), whose fax jobs then carry what it wrote.
// The model is the one tavik-host devmode and print use, on the fixture
// product TAVIK_PRODUCT names (one whose devices send faxes, such as
// halcyon-fax):
// the job type becomes fax, then K=V are applied as devmode takes them
// ("fax-out-col/tkdv-lanfax-coversheet-col/tkdv-lanfax-coversheet-notes=Call
// me", "fax-out-col/confirmation-sheet-email=ops@example.test"); each
// individual entry of the phone book FILE, read through the phone-book
// library in its order, becomes a recipient; then the fax settings' OK
// writes the user's fax data file of the printer.
//
// Prints "fax-data PATH" and "recipients N" and returns 0. A bad argument, a
// change the model refuses, or a FILE that is no sound phone book gets one
// line on err (naming FILE) and 1, and the fax data file stays as it was.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

int RunFaxCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
