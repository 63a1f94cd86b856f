// The job monitor's command line: the five fields the user-interface plug-in
// or a person gives, what they ask for (a tab of the tracker, or a job to
// follow), and the names the instance is known by.
//
// A line is split at its double quotes (up to nine): the printer between
// quotes 1 and 2, the switch or first job field between 3 and 4, the second
// job field between 5 and 6, the device address between 7 and 8 and the
// owner window between 8 and 9, each open field running to the end of the
// line; with fewer than two quotes the whole line is the printer. The
// program takes either one argument holding a quote, split so, or the
// fields as separate arguments (as JobMonitorFields passes them, or as a
// person types `printwatch Office /a`). Splitting is pure: no field can
// change how another one is read beyond what its quotes say.
#pragma once

#include <string>
#include <vector>

#include "toolbelt/cxstring.h"

struct TrackerCommandLine {
    CXString printer;
    CXString second;   // the tab switch, or the first job field
    CXString third;    // the second job field
    CXString address;  // the device address, overriding the printer port's
    CXString owner;    // the submitting application's window, in decimal

    // The fields of one line (see above).
    static TrackerCommandLine Split(const CXString& line);
    // The program's arguments without its name: one argument holding a
    // double quote is split as a line; otherwise the arguments are the
    // fields in order (more than five: the rest are ignored).
    static TrackerCommandLine FromArguments(const std::vector<std::string>& arguments);

    // Nothing was given: no printer and no other field.
    bool IsBlank() const;
    // A printer and nothing else: no switch, no job field, no address.
    bool IsPrinterAlone() const;
    // A slash among the second field's first three characters asks for a tab.
    bool IsTabMode() const;
    // The tab asked for: 1 "/s", 2 "/t", 3 "/a", 4 "/c", 5 "/r", else 1.
    int TabKey() const;
    // Job mode: the document and the client job id of the job to follow.
    CXString DocumentName() const;
    CXString ClientJobId() const;

    // The window class (and mutex) name: the program's name text, the
    // printer name after its last backslash, and a hyphen and the address
    // after its last backslash when an address was given.
    CXString ClassName(const CXString& programName) const;
    // The printer, or the printer, a hyphen and the address.
    CXString CurrentPrinterString() const;
    // The installed printer the printer field names: its part after the
    // last backslash, so that a server path ("\\srv\Office") names the
    // printer of that name, as it names the instance.
    CXString InstalledPrinterName() const;
};
