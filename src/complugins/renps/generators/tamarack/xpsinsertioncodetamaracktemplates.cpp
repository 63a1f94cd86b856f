/*
 * Builds the PostScript texts once, as global constants, out of shared blocks of lines. Three
 * small builders supply the frames that several texts have in common, and TamarackTemplate joins
 * and indents the blocks. The job-type texts share one pattern: the call runs only while
 * tavik$set_job_type is true, clears that flag afterwards and sits inside a "stopped" context.
 * What follows "stopped" decides what a failure does: a flush block discards the job, while
 * cleartomark lets it go on. The blocks must stay above the constants that use them, because
 * initialisation follows the order in the file.
 */
#include "complugins/renps/generators/tamarack/xpsinsertioncodetamaracktemplates.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<const char*>;

// The first line as it is, every later line behind the indentation of
// that many tabs and three blanks; each line ends in a line feed.
CXString TamarackTemplate(int tabs, std::initializer_list<Lines> blocks)
{
    // With 17 tabs each later line starts after 20 characters of indentation.
    const std::string indent = std::string(static_cast<std::size_t>(tabs), '\t') + "   ";
    std::string text;
    // Kept across the blocks, so only the very first line of the whole text goes without
    // indentation, not the first line of each block.
    bool first = true;
    for (const Lines& block : blocks) {
        for (const char* line : block) {
            if (!first) {
                text += indent;
            }
            text += line;
            text += '\n';
            first = false;
        }
    }
    return CXString(text.c_str());
}

// Takes the leading blanks off the job name, which is "(unnamed)" when
// nothing is left.
const Lines kValidateJobName = {
    "userdict /tavik$validate_jobname {",
    "{",
    "tavik$jobname length 0 eq {exit} if",
    "tavik$jobname 0 get 32 eq {",
    "userdict /tavik$jobname",
    "tavik$jobname 1 tavik$jobname length 1 sub getinterval",
    "put",
    "}{",
    "exit",
    "} ifelse",
    "} loop",
    "tavik$jobname length 0 eq {",
    "userdict /tavik$jobname (unnamed) put",
    "} if",
    "} put",
};

// Leaves one string on the stack: four zeros, the passcode written over their right end, then the
// job name. With passcode 12 and name Report the string has 10 characters, the passcode goes in at
// 4 - 2 = 2, and the result is 0012Report. A passcode longer than four gives a negative offset,
// which PostScript refuses with an error.
const Lines kPasscode4 = {
    "tavik$jobname length 4 add string",
    "dup 0 (0000) putinterval",
    "dup tavik$jobpassword dup length 4 sub neg exch putinterval",
    "dup 4 tavik$jobname putinterval",
};

// The same steps with a field of six: passcode 12 goes in at offset 4 and gives 000012Report.
const Lines kPasscode6 = {
    "tavik$jobname length 6 add string",
    "dup 0 (000000) putinterval",
    "dup tavik$jobpassword dup length 6 sub neg exch putinterval",
    "dup 6 tavik$jobname putinterval",
};

// Reads the rest of the job away when the job type could not be set.
const Lines kFlush = {
    "{",
    "/tavik$buffer 4096 string def",
    "{currentfile tavik$buffer readstring exch pop not {exit} if} loop",
    "} if",
};

// The angle brackets round the placeholder make a PostScript hexadecimal string, so the value must
// be hex digits: 31323334 becomes 1234. The name is validated before the passcode lines run,
// because they use its final length. The flush block must come right after "stopped", whose
// boolean its "if" consumes.
CXString PasscodeTemplate(int tabs, const Lines& passcode, const char* setJobType)
{
    return TamarackTemplate(tabs, {{"tavik$pagedevice /DeferredMediaSelection true put", "{",
                                    "userdict /tavik$jobpassword <%s> put"},
                                   kValidateJobName,
                                   {"tavik$set_job_type {", "tavik$validate_jobname"},
                                   passcode,
                                   {setJobType, "userdict /tavik$set_job_type false put", "} if", "} stopped"},
                                   kFlush});
}

// Relies on tavik$validate_jobname being defined already, as it calls the procedure without
// including its text. The job-type lines are a parameter because the two variants put different
// strings on the stack.
CXString PrintWithTemplate(int tabs, const Lines& jobTypeCall)
{
    return TamarackTemplate(tabs, {{" tavik$pagedevice /DeferredMediaSelection true put", "{", "tavik$set_job_type {",
                                    "tavik$validate_jobname"},
                                   jobTypeCall,
                                   {"userdict /tavik$printWithJobType true put", "userdict /tavik$set_job_type false put",
                                    "} if", "} stopped"},
                                   kFlush});
}

// The page device is applied again only if the page size was set earlier; otherwise the change
// waits for the page size command.
CXString ForceInterpolateTemplate(int tabs, const char* call)
{
    return TamarackTemplate(tabs, {{call, "tavik$pageSizeDone {tavik$pagedevice tavik$setpagedevice} if",
                                    "userdict /tavik$smoothingDone true put"}});
}

}  // namespace

const CXString SecurePrintJobTypeTemplate4 =
    PasscodeTemplate(17, kPasscode4, "3 /RRCustomProcs /ProcSet findresource /setjobtype get exec");
const CXString SecurePrintJobTypeTemplate6 =
    PasscodeTemplate(17, kPasscode6, "3 /RRCustomProcs /ProcSet findresource /setjobtype get exec");

// Has no flush block: a failure is caught, cleartomark clears the stack down to the mark, and the
// proof still prints.
const CXString ProofPrintJobTypeTemplate = TamarackTemplate(
    17, {{"tavik$pagedevice /DeferredMediaSelection false put"},
         kValidateJobName,
         {"mark {", "tavik$set_job_type {", "tavik$validate_jobname",
          "tavik$jobname 1 /RRCustomProcs /ProcSet findresource /setjobtype get exec",
          "userdict /tavik$set_job_type false put", "} if", "} stopped cleartomark"}});

// Passes the plain job name, without a passcode, but still discards the job if the job type cannot
// be set.
const CXString PersonalPrintJobTypeTemplate = TamarackTemplate(
    17, {{"tavik$pagedevice /DeferredMediaSelection true put", "{", "tavik$set_job_type {", "tavik$validate_jobname",
          "tavik$jobname 6 /RRCustomProcs /ProcSet findresource /setjobtype get exec",
          "userdict /tavik$set_job_type false put", "} if", "} stopped"},
         kFlush});

// Shares its frame with secure print and differs in the job type, 11 instead of 3, and in one more
// tab.
const CXString PersonalSavedPrintJobTypeTemplate4 =
    PasscodeTemplate(18, kPasscode4, "11 /RRCustomProcs /ProcSet findresource /setjobtype get exec");
const CXString PersonalSavedPrintJobTypeTemplate6 =
    PasscodeTemplate(18, kPasscode6, "11 /RRCustomProcs /ProcSet findresource /setjobtype get exec");

// Like the proof text it carries on after a failure instead of discarding the job, though it
// defers the media selection.
const CXString SavedPrintJobTypeTemplate = TamarackTemplate(
    16, {{"tavik$pagedevice /DeferredMediaSelection true put", "mark {", "tavik$set_job_type {",
          "tavik$validate_jobname", "tavik$jobname 2 /RRCustomProcs /ProcSet findresource /setjobtype get exec",
          "userdict /tavik$set_job_type false put", "} if", "} stopped cleartomark"}});

const CXString PrintWithJobTypeTemplate =
    PrintWithTemplate(16, {"tavik$jobname 12 /RRCustomProcs /ProcSet findresource /setjobtype get exec"});
// Passes the passcode and name as one string, but has no placeholder to set the passcode, so
// tavik$jobpassword must be in place before it runs.
const CXString PrintWithJobTypeTemplateLegacy = PrintWithTemplate(
    17, [] {
        // Works on a copy, so that the shared block stays as it is for the other texts. The added
        // call names no tavik$jobname because the passcode lines already left its string on the
        // stack.
        Lines lines = kPasscode4;
        lines.push_back("12 /RRCustomProcs /ProcSet findresource /setjobtype get exec");
        return lines;
    }());

// A refused or unknown validatecoloraccess call is caught by "stopped", and the text goes on
// without a flush.
const CXString ColorAccessTemplate = TamarackTemplate(
    16, {{"   mark {", "%s /RRCustomProcs /ProcSet findresource /validatecoloraccess get exec", "} stopped cleartomark"}});

// Off and on share their frame; only the operand and the depth of indentation differ.
const CXString ForceInterpolateOffTemplate =
    ForceInterpolateTemplate(18, "false /RRCustomProcs /ProcSet findresource /setforceinterpolate get exec");
const CXString ForceInterpolateOnTemplate =
    ForceInterpolateTemplate(17, "true /RRCustomProcs /ProcSet findresource /setforceinterpolate get exec");
