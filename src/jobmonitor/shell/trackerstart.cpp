/*
 * Recognises and prints the help, and checks a parsed command line against the state folder and
 * the installed printers. TrackerStartRefusal answers through its return value: empty text lets
 * the start go on, and the first check that fails supplies the text. The folder is checked before
 * the printer, so it is the one reported when both would fail.
 */
#include "jobmonitor/shell/trackerstart.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "jobmonitor/shell/trackercommandline.h"
#include "spooler/printerevents.h"
#include "toolbelt/printabletext.h"
#include "win/statedatabase.h"

namespace {

const char* const kTrackerHelp =
    "usage: printwatch PRINTER [/s | /t | /a | /c | /r]\n"
    "       printwatch PRINTER [CLIENT-JOB-ID] DOCUMENT [ADDRESS [OWNER-WINDOW]]\n"
    "       printwatch '\"PRINTER\" \"/a\"'   (one argument, split at its double quotes)\n"
    "The job monitor of an installed printer for this user: a tray icon, the tracker window with the\n"
    "printer's pages and pop-ups for the jobs it follows. A person starts it with a switch, which opens\n"
    "the tracker on one page:\n"
    "  /s  the device's status (also any other switch with a slash among its first three characters)\n"
    "  /t  page key 2, which has no page: the status\n"
    "  /a  the active jobs on the device\n"
    "  /c  the completed jobs\n"
    "  /r  the restrictions the device imposes\n"
    "The driver starts it at a document's start with the job's fields: it waits 5 s, shows nothing, follows\n"
    "the job (a pop-up when it completes or needs the user) and ends once nothing is left to watch.\n"
    "ADDRESS names the device in place of the printer port's. One instance runs per printer and device\n"
    "address; a second start hands its job, or its wish to see the tracker, over and ends.\n"
    "A printer alone, without a switch or a job, is followed as for a job, and says so at once.\n"
    "Exit status 0; 1, with one line on standard error, for no printer given, a printer that is not\n"
    "installed or a state folder it cannot write in. tavik-host monitor PRINTER state prints what it\n"
    "shows; details: docs/printwatch.md\n";

}  // namespace

bool IsTrackerHelpRequest(const std::vector<std::string>& arguments)
{
    // With a second argument beside it, "-h" is no help request and the line is taken as an
    // ordinary start.
    return arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h");
}

void PrintTrackerHelp(std::FILE* out)
{
    std::fputs(kTrackerHelp, out);
}

std::string TrackerStartRefusal(const TrackerCommandLine& commandLine)
{
    // Answered before the state database is opened, so a blank line never gets a folder or printer
    // message.
    if (commandLine.IsBlank()) {
        return std::string();
    }
    try {
        // The instance's lock and socket go into the state folder.
        const StateDatabase database;
        // Cuts the path at its last slash: "/x/state.db" gives "/x".
        const std::string folder = database.GetPath().substr(0, database.GetPath().rfind('/'));
        // Creating files in a folder takes both rights: writing to add the entry and searching to
        // reach it.
        if (::access(folder.c_str(), W_OK | X_OK) != 0) {
            return "the state folder " + PrintableText(folder) + " cannot be written (" + std::strerror(errno) + ")";
        }
        const std::vector<std::u16string> printers = EnumLocalPrinterNames();
        // The names are compared exactly, so a difference in case alone counts as not installed.
        // The search uses InstalledPrinterName(), while the message quotes the printer field.
        if (std::find(printers.begin(), printers.end(), commandLine.InstalledPrinterName().Str()) == printers.end()) {
            return "no printer \"" + PrintableText(commandLine.printer) + "\" is installed";
        }
    } catch (const StateDatabaseError& e) {
        // A database error becomes the refusal's text instead of leaving the function; exceptions
        // of other types pass through to the caller.
        return PrintableText(CXString::FromUtf8(e.what()));
    }
    return std::string();
}
