/*
 * Holds the table of subcommands and all that is done with it: finding a command by name, printing
 * its help, listing every command and running one. The run path is the one with rules. It answers
 * a leading help flag itself, otherwise calls the command's function, and turns the outcome into
 * an exit status. A 0 stands only if the output went out whole, a failing status passes through as
 * it is, and an escaped exception becomes one line on err and status 1. Nothing is shared between
 * calls but the constant table.
 */
#include "hostcommands.h"

#include <cstring>

#include "constraintscommand.h"
#include "coversheetcommand.h"
#include "democommand.h"
#include "devcapscommand.h"
#include "devicecommand.h"
#include "devmodecommand.h"
#include "faxcommand.h"
#include "halftonecommand.h"
#include "hostfailure.h"
#include "hostoutput.h"
#include "jobscommand.h"
#include "monitorcommand.h"
#include "optionscommand.h"
#include "printcommand.h"
#include "printticketcommand.h"
#include "settingscommand.h"
#include "sheetscommand.h"
#include "ticketcommand.h"
#include "watermarkchoicecommand.h"

// The table is built on the first call and lives until the program ends, so the references and
// pointers taken from it stay valid and can be kept. The order of the entries is the order of the
// help list.
const std::vector<HostCommand>& HostCommands()
{
    // Entries are filled by position, and flags left out at the end are false. One trailing true
    // is therefore takesOptions, as in devmode, and the second is takesInterrupts, as in print; a
    // command that took interrupts alone would have to write false, true. A command without
    // arguments needs "" as its synopsis, not a null pointer, because the help reads its first
    // character.
    static const std::vector<HostCommand> commands = {
        {"demo", "",
         "prints a sample job with a few settings: its summary, its job header and where the job is",
         &RunDemoCommand},
        {"print",
         "[--printer NAME] [--ticket TICKET.xml] [K=V ...] [--device-setting K=V ...] "
         "[--pages N | --document FILE.ps] [--escape-log FILE] [-o JOB.prn]",
         "prints a job through the core PostScript driver and the rendering plug-in, on the installed printer "
         "NAME or the command's own; the stream goes to JOB.prn, else to NAME's device when its port names "
         "one, else to standard output with the summary on standard error; --device-setting stores K=V in the "
         "printer's device settings as if the device reported it (COLLECTION/MEMBER=V for a member); --escape-log "
         "writes a line per watermark or fax escape the job's device context receives",
         &RunPrintCommand, true, true},
        {"jobs", "[--printer NAME] | --resend ID | --delete ID",
         "lists the print system's jobs (of printer NAME), one a line with its state in words and why a job in error "
         "did not go out, as lpstat -o does; --resend ID sends a job again to its printer's device, as lp -i ID -H "
         "restart does; --delete ID deletes a job and its spool file, as cancel does",
         &RunJobsCommand},
        {"options", "[--printer NAME]",
         "lists every keyword K=V takes for the printer of print (or printer NAME), one a line, with its current "
         "value starred and every value it takes, as lpoptions -l does",
         &RunOptionsCommand},
        {"ticket", "[--pjl | --header] [KEYWORD=VALUE ...]",
         "prints the job ticket the rendering side makes of a job-ticket printer's job with these settings",
         &RunTicketCommand},
        {"printticket", "[--capabilities] [--devmode-out FILE] [TICKET.xml | K=V ...]",
         "asks the print-ticket provider: the print ticket of a DEVMODE, of a print ticket, or the print "
         "capabilities",
         &RunPrintTicketCommand, true},
        {"constraints", "[--strict] FILE [KEYWORD=VALUE ...]",
         "reads a constraint file into a model and prints, per change, the settings the constraints changed "
         "and the values they disabled",
         &RunConstraintsCommand},
        {"devmode", "[--in FILE] [--out FILE] [K=V ...]",
         "takes a DEVMODE into the plug-ins' data model with these changes and prints its fields and private "
         "block",
         &RunDevmodeCommand, true},
        {"devcaps", "[--times N] [--pause MS] CAPABILITY",
         "answers a DeviceCapabilities query for a printer, one value a line, asked N times MS apart",
         &RunDevcapsCommand},
        {"sheets", "[--no-core-helper] [--device [--shared] [--hex]] [K=V ...]",
         "opens the printer's document pages (or its device pages) through the core user-interface driver, "
         "makes the changes, presses OK and prints what the plug-in sent the core and the DEVMODE left (or the "
         "directory properties before and the published record after)",
         &RunSheetsCommand, true},
        {"watermark", "[--pdl ps|pcl|pclxl] [--text TEXT | --image FILE] [-o FILE] | --list | --delete ID",
         "saves a watermark in the user's watermark file and prints its page description; --list prints the "
         "watermarks the settings offer, --delete ID deletes one as the sheets' delete button does",
         &RunWatermarkChoiceCommand},
        {"fax", "[--printer NAME] [--phonebook FILE] [--passcode] [--remove-watermark] [--preview FILE.png] [K=V ...]",
         "confirms a fax job's settings as the document sheets' fax settings do, of the command's printer "
         "or of the installed printer NAME: the job type fax, these changes, the fax passcode answered as "
         "prompts are, the selected cover-sheet watermark removed, its preview written as PNG, and each "
         "individual entry of the phone book FILE a recipient; prints the fax data file written (or none), its "
         "number of recipients, the cover-sheet watermarks, the fax passcode's encryption and the boxes shown",
         &RunFaxCommand, true},
        {"halftone",
         "[--pdl pcl|pclxl] [--color] [--settings FILE.xml] [--printer-data NAME=VALUE]... [K=V ...] [-o FILE] "
         "[--trc-out FILE]",
         "prints the PCL halftone and tone curve a watermark of a job with these settings is drawn with: its size, "
         "the curve's length, the cache key and the test overrides' reports",
         &RunHalftoneCommand},
        {"coversheet", "[--pdl ps|pcl|pclxl] [K=V ...] [-o FILE]",
         "prints the fax cover sheet of a fax job with these settings and the fax data file's recipients and note "
         "in the printer's language, cut out of the page the printer's driver printed",
         &RunCoverSheetCommand},
        {"settings",
         "[--printer NAME] [--session preferences|defaults|properties] [--devmode FILE] [--read-only] "
         "[--out FILE] list | get KEY... | values KEY | set KEY=VALUE... | unset KEY... | defaults",
         "reads and changes the driver's settings of a printer through the driver settings API, as an "
         "application does",
         &RunSettingsCommand},
        {"device", "ADDRESS[:PORT] [status|jobs|cancel JOB|install NAME [--raw-port PORT] [K=V ...]]",
         "asks the device at ADDRESS for its status or jobs, cancels a job, or installs printer NAME for it",
         &RunDeviceCommand},
        {"monitor",
         "NAME [ADDRESS] state | NAME [ADDRESS] widgets | NAME [ADDRESS] send [--tracker | --tab | --popup] MSG WPARAM LPARAM | "
         "NAME [ADDRESS] select ROW[,ROW...]",
         "prints the state of the running job monitor of printer NAME or what its window holds on the display, sends "
         "it a window message, or selects rows of its current page's list as a click does",
         &RunMonitorCommand},
    };
    return commands;
}

// Compares whole names with case, so "Print" or "pri" finds nothing. If two entries had the same
// name, the first would win and the second could never be run.
const HostCommand* FindHostCommand(const std::string& name)
{
    for (const HostCommand& command : HostCommands()) {
        if (name == command.name) {
            // Points into the static table, so the caller neither owns nor frees it.
            return &command;
        }
    }
    return nullptr;
}

void PrintHostCommandHelp(const HostCommand& command, std::FILE* out)
{
    // The space before the synopsis is printed only when there is one: demo gives "usage:
    // tavik-host demo" with no blank at its end, jobs gives its name, a space and its arguments.
    std::fprintf(out, "usage: tavik-host %s%s%s\n", command.name, *command.synopsis != '\0' ? " " : "",
                 command.synopsis);
    std::fprintf(out, "  %s\n", command.summary);
    // The flag decides, not the synopsis: halftone shows K=V as well, but its keywords are not all
    // ones the options command lists, so its help leaves this line out.
    if (command.takesOptions) {
        std::fprintf(out, "  K=V: tavik-host options lists every KEYWORD with the values it takes\n");
    }
    std::fprintf(out, "details: docs/tavik-host.md\n");
}

void PrintHostCommandList(std::FILE* out)
{
    std::fprintf(out, "usage: tavik-host COMMAND [ARGUMENTS ...]; tavik-host COMMAND --help for one command\n");
    for (const HostCommand& command : HostCommands()) {
        std::fprintf(out, "  %s%s%s\n", command.name, *command.synopsis != '\0' ? " " : "", command.synopsis);
    }
}

// Expects the arguments without the command's name. Whatever happens inside, the caller gets an
// exit status back and at most one line is added here to what the command wrote on err.
int RunHostCommand(const HostCommand& command, const std::vector<std::string>& arguments, std::FILE* out,
                   std::FILE* err)
{
    // What the command printed must have gone out whole for it to have
    // done its work: a full disk behind standard output is the command's
    // failure.
    const auto checked = [&](int status) {
        // Has to be asked after the printing is over, since buffered text may meet a full disk
        // only when it is written out. A failure here overrides the 0 passed in.
        if (const std::string failure = StandardOutputFailure(out); !failure.empty()) {
            std::fprintf(err, "tavik-host %s: %s\n", command.name, failure.c_str());
            return 1;
        }
        return status;
    };
    // The empty test comes first because front() of an empty vector is undefined. Only the first
    // argument counts: "print --help" is answered here, while in "print a=b --help" the flag is
    // passed on for the command to judge.
    if (!arguments.empty() && (arguments.front() == "--help" || arguments.front() == "-h")) {
        PrintHostCommandHelp(command, out);
        return checked(0);
    }
    // Commands catch what they expect; this is the last word for the rest,
    // so that no failure ends in an abort.
    std::string reason;
    // The order of the handlers matters. std::bad_alloc derives from std::exception, so its
    // handler must stand before the general one or it would never be reached. HostInterrupted has
    // no base class, so one that a command let escape would end in the last handler.
    try {
        const int status = command.run(arguments, out, err);
        // A command that failed has already written its own line, so its status is returned
        // without the output check, which could add a second line for the same run.
        return status == 0 ? checked(status) : status;
    } catch (const TavikException& e) {
        reason = DescribeFailure(e);
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
    } catch (const std::exception& e) {
        reason = DescribeFailure(e);
    } catch (...) {
        reason = "failed for a reason the system does not name";
    }
    // Pushes out the results printed before the exception, so that they stand ahead of the failure
    // line when both streams go to the same place.
    std::fflush(out);
    std::fprintf(err, "tavik-host %s: %s\n", command.name, reason.c_str());
    // The output is not checked on this path: the status is 1 already and the reason has been
    // given.
    return 1;
}
