/*
 * Runs the print command with fixed arguments, then reads the finished job file back to show its
 * opening lines. Print's normal output goes straight to the caller's stream, while its errors are
 * held in memory so their prefix can be changed before they are passed on. The job file is read
 * only after print returns 0; any other status is returned unchanged.
 */
#include "democommand.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "hostfailure.h"
#include "printabletext.h"
#include "printcommand.h"
#include "win/statedatabase.h"

namespace {

// The header lines before the PostScript document itself ("%!PS-Adobe"):
// at most this many.
constexpr int kDemoHeaderLines = 20;
constexpr const char* kDemoPrintPrefix = "tavik-host print: ";

// Stops at the PostScript line without printing it; a file that cannot be opened prints nothing,
// because the first getline fails.
void DemoPrintHeader(const std::string& jobPath, std::FILE* out)
{
    std::ifstream job(jobPath, std::ios::binary);
    std::string line;
    for (int shown = 0; shown < kDemoHeaderLines && std::getline(job, line); ++shown) {
        if (line.rfind("%!PS-Adobe", 0) == 0) {
            return;
        }
        std::fprintf(out, "  %s\n", PrintableText(line).c_str());
    }
}

}  // namespace

int RunDemoCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    std::string jobPath;
    // A lone "-o", an empty name or an extra argument falls to the error branch, which quotes only
    // the first argument.
    if (arguments.size() == 2 && arguments[0] == "-o" && !arguments[1].empty()) {
        jobPath = arguments[1];
    } else if (!arguments.empty()) {
        std::fprintf(err, "tavik-host demo: unknown argument \"%s\"; usage: tavik-host demo [-o JOB.prn]\n",
                     QuotedInput(arguments[0]).c_str());
        return 1;
    } else {
        jobPath = StateDatabase::StateFolder() + "/demo-job.prn";
    }
    std::fprintf(out, "tavik-host demo: a two-page A4 job, two-sided, two copies, through the core PostScript "
                      "driver and the rendering plug-in\n");
    std::fflush(out);
    // The print command's own failure lines name it: they are the demo's here.
    char* printErrors = nullptr;
    std::size_t printErrorsSize = 0;
    std::FILE* printErr = ::open_memstream(&printErrors, &printErrorsSize);
    if (printErr == nullptr) {
        std::fprintf(err, "tavik-host demo: out of memory\n");
        return 1;
    }
    const int status = RunPrintCommand({"--pages", "2", "copies=2", "sides=two-sided-long-edge",
                                        "tkdv-media-size-option=iso-a4", "-o", jobPath},
                                       out, printErr);
    // Closing flushes the stream and settles the buffer's pointer and size, so it must precede
    // reading them; the buffer is then ours to free.
    std::fclose(printErr);
    std::string errors(printErrors, printErrorsSize);
    std::free(printErrors);
    // The search can resume at the same place because the replacement does not contain the prefix.
    for (std::size_t at = errors.find(kDemoPrintPrefix); at != std::string::npos;
         at = errors.find(kDemoPrintPrefix, at)) {
        errors.replace(at, std::strlen(kDemoPrintPrefix), "tavik-host demo: ");
    }
    std::fputs(errors.c_str(), err);
    if (status != 0) {
        return status;
    }
    std::fprintf(out, "the job header, up to the PostScript:\n");
    DemoPrintHeader(jobPath, out);
    std::fprintf(out, "the job: %s\n", PrintableText(jobPath).c_str());
    return 0;
}
