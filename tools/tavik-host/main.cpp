// tavik-host: stands in for the print system and the applications that
// print. Its commands are in one table (hostcommands.h): "tavik-host --help"
// lists them and "tavik-host COMMAND --help" shows one; main only sets up
// who answers the questions a command asks, then dispatches.
//
// Nobody answers the questions a command asks (yes/no questions, notices,
// dialogs) unless the environment setting TAVIK_PROMPT_ANSWERS names a file
// of answers, one a line, that only its owner may read and write; without
// one every question gets the safe answer (no, cancel). Without the file and
// with a terminal, the person at the terminal answers the dialogs: a line
// read with echo off (texts separated by tabs, "ok" or "cancel").
//
// TAVIK_TIME_SHIFT (seconds, may be negative) plays a later (or earlier)
// moment: every time the command reads, wall time and tick count alike,
// is moved by it. TAVIK_LOGON_TIME (seconds since 1970) is the user's logon
// time in place of the system's login record.
//
// A dialog that refuses an answer says why on standard error, one line, and
// takes the next answer.
//
// A document a dialog opens (ShellExecuteW: an http or https address) goes
// to the desktop's handler, the search path's xdg-open.
//
// SIGINT, SIGTERM and SIGHUP are recorded from the program's start; a
// command that takes them at its safe points (print) takes the
// recording over, every other one ends by a signal that came as it would
// have without it (hostinterrupt.h).
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostcommands.h"
#include "hostfailure.h"
#include "hostinterrupt.h"
#include "hostoutput.h"
#include "printabletext.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/openaddress.h"
#include "toolbelt/secretbytes.h"
#include "win/processclock.h"
#include "win/promptservice.h"
#include "win/smartcardidentity.h"
#include "win/statedatabase.h"
#include "win/threadhandle.h"

namespace {

// Reads the answer to a dialog from the terminal, its echo off (the answer
// may be a passcode); false without a terminal or an answer.
bool AskTerminal(const std::u16string& caption, DialogAnswer& answer)
{
    const int terminal = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) {
        return false;
    }
    const std::string prompt = "tavik-host: " + CXString(caption).ToUtf8() + " (texts separated by tabs, or cancel): ";
    (void)!::write(terminal, prompt.data(), prompt.size());
    termios saved{};
    const bool echoOff = ::tcgetattr(terminal, &saved) == 0;
    if (echoOff) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(terminal, TCSAFLUSH, &quiet);
    }
    std::string line;
    char c = 0;
    while (line.size() < 4096 && ::read(terminal, &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    if (echoOff) {
        ::tcsetattr(terminal, TCSAFLUSH, &saved);
    }
    (void)!::write(terminal, "\n", 1);
    ::close(terminal);
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    const bool answered = !line.empty();
    if (answered) {
        CXString text = CXString::FromUtf8(line);
        answer = DialogAnswer::FromLine(text.Str());
        TavikUtilities::WipeSecret(text);
    }
    TavikUtilities::WipeSecret(line);
    return answered;
}

// Reads a time setting of the environment; false (with a line on err) when
// it is set but is not a whole number of seconds in range.
bool ReadSecondsSetting(const char* name, std::int64_t largest, std::optional<std::int64_t>& seconds)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return true;
    }
    std::int64_t value = 0;
    if (!ProcessClock::ParseSeconds(text, value) || value > largest || value < -largest) {
        std::fprintf(stderr, "tavik-host: %s: \"%s\" is not a whole number of seconds from %lld to %lld\n", name,
                     QuotedInput(text).c_str(), static_cast<long long>(-largest), static_cast<long long>(largest));
        return false;
    }
    seconds = value;
    return true;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The threads the process runs now, from /proc/self/stat; 0 when it cannot tell.
int ThreadCount()
{
    std::FILE* file = std::fopen("/proc/self/stat", "re");
    if (file == nullptr) {
        return 0;
    }
    char text[1024] = {};
    const std::size_t length = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[length] = '\0';
    // The name in parentheses may hold anything; the fields after it are
    // numbers, the threads the eighteenth of them.
    const char* field = std::strrchr(text, ')');
    for (int skipped = 0; field != nullptr && skipped < 18; ++skipped) {
        field = std::strchr(field + 1, ' ');
    }
    return field != nullptr ? std::atoi(field + 1) : 0;
}

// Ends the command. With no other thread running but the platform's own
// reaper (which only ends threads and unloads libraries), the process ends
// at once: its memory goes back to the system whole, and the static
// objects' destructors (the dictionaries, the memory pools) would only hand
// it back block by block first, some milliseconds at the end of every
// command that loaded the plug-ins; they hold nothing that is not already
// written by then but this thread's state-database connections, closed
// here first. A thread still running may be writing, so then the
// process ends as usual, as it does in the sanitizer builds, whose leak
// checks run at exit, and when the loader was asked for its report
// (LD_DEBUG), which it gives at exit.
int EndCommand(int status)
{
    const char* loaderReport = std::getenv("LD_DEBUG");
    if (kSanitized || (loaderReport != nullptr && *loaderReport != '\0') ||
        ThreadCount() != 1 + ThreadLibraryHelperThreads()) {
        return status;
    }
    // What the thread's end would do that outlives the process: the state
    // database's log folded back into the file.
    StateDatabase::CloseThreadConnections();
    if (std::fflush(nullptr) != 0) {
        return status;  // a stream that could not be written: exit reports it as it would
    }
    std::_Exit(status);
}

// Interrupts are recorded from before the libraries' initialisers run
// (most of the program's start): a command that takes them at its safe
// points then says it was interrupted however early one came.
void RecordInterruptsFromStart(int, char**, char**)
{
    HostInterruptGuard::RecordFromStart();
}
[[gnu::section(".preinit_array"), gnu::used]] void (*const kRecordInterruptsFromStart)(int, char**, char**) =
    &RecordInterruptsFromStart;

// Every way out of main before its command takes the interrupts over ends
// their recording: one that came ends the process by it.
class InterruptsFromStart {
public:
    InterruptsFromStart() = default;
    ~InterruptsFromStart() { HostInterruptGuard::EndRecordingFromStart(); }
    InterruptsFromStart(const InterruptsFromStart&) = delete;
    InterruptsFromStart& operator=(const InterruptsFromStart&) = delete;
};

}  // namespace

int main(int argc, char** argv)
{
    const InterruptsFromStart interrupts;
    if (const char* answers = std::getenv("TAVIK_PROMPT_ANSWERS"); answers != nullptr && *answers != '\0') {
        std::string error;
        if (!PromptService::LoadAnswersFile(answers, error)) {
            std::fprintf(stderr, "tavik-host: TAVIK_PROMPT_ANSWERS: %s\n", error.c_str());
            return 1;
        }
    } else if (::isatty(STDIN_FILENO) != 0) {
        PromptService::SetDialogAnswerSource(&AskTerminal);
    }
    std::optional<std::int64_t> shift;
    std::optional<std::int64_t> logon;
    if (!ReadSecondsSetting("TAVIK_TIME_SHIFT", ProcessClock::kLargestShiftSeconds, shift) ||
        !ReadSecondsSetting("TAVIK_LOGON_TIME", 100 * ProcessClock::kLargestShiftSeconds, logon)) {
        return 1;
    }
    ProcessClock::SetShiftSeconds(shift.value_or(0));
    ProcessClock::SetLogonTime(logon);
    // The user's smart card: its certificate is the file named.
    if (const char* card = std::getenv("TAVIK_SMART_CARD"); card != nullptr && *card != '\0') {
        SmartCardIdentity::Install(std::make_shared<CertificateFileSmartCard>(card));
    }
    UseDesktopForShellExecute();
    // Every write to standard output is checked: a command whose output
    // did not all go out has failed (RunHostCommand).
    std::FILE* out = OpenStandardOutput();
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintHostCommandList(out);
        if (const std::string failure = StandardOutputFailure(out); !failure.empty()) {
            std::fprintf(stderr, "tavik-host: %s\n", failure.c_str());
            return 1;
        }
        return 0;
    }
    const HostCommand* command = FindHostCommand(argv[1]);
    if (command == nullptr) {
        std::fprintf(stderr, "tavik-host: unknown command \"%s\"; tavik-host --help lists the commands\n",
                     QuotedInput(argv[1]).c_str());
        return 1;
    }
    // Why a dialog refused an answer and asks again, as the person would
    // read it in the dialog's message box: one line each.
    const std::string name = argv[1];
    PromptService::SetRefusedAnswerSink([name](const std::u16string& caption, const std::u16string& text) {
        std::fprintf(stderr, "tavik-host %s: %s: %s\n", name.c_str(), PrintableText(CXString(caption)).c_str(),
                     PrintableText(CXString(text)).c_str());
    });
    if (!command->takesInterrupts) {
        HostInterruptGuard::EndRecordingFromStart();
    }
    const int status = RunHostCommand(*command, std::vector<std::string>(argv + 2, argv + argc), out, stderr);
    // Its help, which takes none over.
    HostInterruptGuard::EndRecordingFromStart();
    return EndCommand(status);
}
