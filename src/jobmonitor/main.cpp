// printwatch, the job monitor: started by the user-interface plug-in at a
// document's start with the printer and the job's fields (or by a person
// with a printer and a tab switch), it follows the job and the printer's
// device until nothing is left to watch. It ends with status 0, but for
// "--help" (the help, at once) and a start that cannot watch anything: a
// printer that is not installed or a state folder it cannot write in end at
// once with status 1 and one line on standard error (trackerstart.h), a
// blank start with its message ("Give a printer name") and status 1. A
// printer alone, without a switch or a job, says at once on standard error
// what it does, before the job's wait.
// The addresses it opens (ShellExecuteW, the embedded browser's links) go to
// the desktop's handler, the search path's xdg-open: http and https only.
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "jobmonitor/shell/trackerapp.h"
#include "jobmonitor/shell/trackercommandline.h"
#include "jobmonitor/shell/trackerloop.h"
#include "jobmonitor/shell/trackerstart.h"
#include "toolbelt/modulepath.h"
#include "toolbelt/openaddress.h"
#include "toolbelt/printabletext.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (IsTrackerHelpRequest(arguments)) {
        PrintTrackerHelp(stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const TrackerCommandLine commandLine = TrackerCommandLine::FromArguments(arguments);
    if (const std::string refusal = TrackerStartRefusal(commandLine); !refusal.empty()) {
        std::fprintf(stderr, "printwatch: %s\n", refusal.c_str());
        return 1;
    }
    // A person's start with a printer alone (the driver always gives the
    // job's fields, a person a switch): it is a start for a job, which
    // waits before it shows anything, so it says at once what it does.
    if (commandLine.IsPrinterAlone()) {
        std::fprintf(stderr, "printwatch: no switch and no job given: %s's jobs are followed without a window; a switch "
                             "(/s, /a, /c or /r) opens the tracker\n",
                     PrintableText(commandLine.printer).c_str());
        std::fflush(stderr);
    }
    // The working folder is the program's.
    const std::string folder = TavikUtilities::getModulePath(nullptr).ToUtf8();
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
        return 0;
    }
    UseDesktopForShellExecute();
    const int rate = TrackerLoop::ClockRateFromEnvironment();
    TrackerLoop::InstallMessageClock(rate);
    TrackerLoop loop(rate);
    TrackerApp app;
    if (app.Initialize(commandLine) && !app.HasEnded()) {
        loop.WatchDescriptor(app.GetInstance()->GetListeningDescriptor(), [&app] { app.ServeInstanceRequest(); });
        loop.Run();
    }
    // A blank start watched nothing: its message said what to give.
    return commandLine.IsBlank() ? 1 : 0;
}
