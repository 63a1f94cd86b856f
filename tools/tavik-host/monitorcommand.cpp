#include "monitorcommand.h"

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "jobmonitor/shell/trackercommandline.h"
#include "jobmonitor/shell/trackerstrings.h"
#include "printabletext.h"
#include "toolbelt/trace.h"
#include "win/instancewindow.h"
#include "win/statedatabase.h"

namespace {

const char* const kMonitorUsage =
    "usage: tavik-host monitor NAME [ADDRESS] state | monitor NAME [ADDRESS] widgets | monitor NAME [ADDRESS] send "
    "[--tracker | --tab | --popup] MSG WPARAM LPARAM | monitor NAME [ADDRESS] select ROW[,ROW...]";
// The most rows one selection names.
constexpr std::size_t kMonitorMaxRows = 1000;
// How long the command waits for the instance's answer, and for an
// instance that is starting.
constexpr DWORD kMonitorTimeoutMilliseconds = 10000;
constexpr DWORD kMonitorStartMilliseconds = 3000;

// A decimal (or 0x hexadecimal) number of 64 bits; a minus sign for LPARAM.
std::optional<std::int64_t> MonitorNumber(const std::string& text, bool mayBeNegative)
{
    if (text.empty() || (!mayBeNegative && text[0] == '-')) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 0);
    if (errno != 0 || end == nullptr || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

// The zero-separated texts of a file of a process ("cmdline", "environ").
std::vector<std::string> MonitorProcessTexts(const std::string& path)
{
    std::vector<std::string> arguments;
    std::FILE* file = std::fopen(path.c_str(), "re");
    if (file == nullptr) {
        return arguments;
    }
    std::string text;
    char piece[4096];
    std::size_t got = 0;
    while ((got = std::fread(piece, 1, sizeof piece, file)) > 0 && text.size() < (1u << 20)) {
        text.append(piece, got);
    }
    std::fclose(file);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

// The state folder a process works in, as its environment chooses it
// (StateDatabase::StateFolder's rules); empty when it names none.
std::string MonitorProcessStateFolder(const std::string& folder)
{
    std::string root;
    std::string state;
    std::string home;
    for (const std::string& entry : MonitorProcessTexts(folder + "/environ")) {
        const std::size_t equals = entry.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string name = entry.substr(0, equals);
        const std::string value = entry.substr(equals + 1);
        if (name == "TAVIK_ROOT") {
            root = value;
        } else if (name == "XDG_STATE_HOME") {
            state = value;
        } else if (name == "HOME") {
            home = value;
        }
    }
    std::string chosen = !root.empty()                     ? root
                         : !state.empty() && state[0] == '/' ? state + "/tavik"
                         : !home.empty()                     ? home + "/.local/state/tavik"
                                                             : std::string();
    while (chosen.size() > 1 && chosen.back() == '/') {
        chosen.pop_back();
    }
    return chosen;
}

// Whether a job monitor program (printwatch) of this user runs now for the
// class in this state folder, about to take its name: only such a program
// can be starting, so with none a connection the class's socket refused is
// the whole answer.
bool MonitorProgramRuns(const CXString& className)
{
    std::string stateFolder;
    try {
        stateFolder = StateDatabase::StateFolder();
    } catch (const StateDatabaseError&) {
        return false;  // no state folder: no job monitor either
    }
    DIR* processes = ::opendir("/proc");
    if (processes == nullptr) {
        return true;  // cannot tell: as if one were starting
    }
    bool found = false;
    while (const dirent* entry = ::readdir(processes)) {
        const std::string pid = entry->d_name;
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string folder = "/proc/" + pid;
        struct stat owner {};
        if (::stat(folder.c_str(), &owner) != 0 || owner.st_uid != ::geteuid()) {
            continue;
        }
        char program[4096];
        const ssize_t length = ::readlink((folder + "/exe").c_str(), program, sizeof program - 1);
        if (length <= 0) {
            continue;
        }
        const std::string path(program, static_cast<std::size_t>(length));
        const std::string name = path.substr(path.rfind('/') + 1);
        if (name != "printwatch" && name != "printwatch (deleted)") {
            continue;
        }
        std::vector<std::string> arguments = MonitorProcessTexts(folder + "/cmdline");
        if (!arguments.empty()) {
            arguments.erase(arguments.begin());
        }
        const TrackerCommandLine started = TrackerCommandLine::FromArguments(arguments);
        if (started.ClassName(LoadTrackerProgramString(kTrackerClassNameText)) == className &&
            MonitorProcessStateFolder(folder) == stateFolder) {
            found = true;
            break;
        }
    }
    ::closedir(processes);
    return found;
}

// The job monitor as a person names it: "printer Office", "printer Office
// at 10.0.0.7".
std::string MonitorShownName(const TrackerCommandLine& names)
{
    return "printer " + PrintableText(names.printer) +
           (names.address.IsEmpty() ? std::string() : " at " + PrintableText(names.address));
}

// "ROW[,ROW...]": rows of 0 to 99999, at most kMonitorMaxRows of them.
std::optional<std::vector<std::int32_t>> MonitorRows(const std::string& text)
{
    std::vector<std::int32_t> rows;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, comma - start);
        if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos ||
            rows.size() == kMonitorMaxRows) {
            return std::nullopt;
        }
        rows.push_back(static_cast<std::int32_t>(std::stoi(part)));
        start = comma + 1;
    }
    return rows;
}

}  // namespace

int RunMonitorCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    std::size_t at = 0;
    TrackerCommandLine names;
    if (arguments.empty() || arguments[0].empty()) {
        std::fprintf(err, "tavik-host monitor: %s\n", kMonitorUsage);
        return 1;
    }
    names.printer = CXString::FromUtf8(arguments[at++]);
    if (at < arguments.size() && arguments[at] != "state" && arguments[at] != "widgets" && arguments[at] != "send" &&
        arguments[at] != "select") {
        names.address = CXString::FromUtf8(arguments[at++]);
    }
    if (at >= arguments.size()) {
        std::fprintf(err, "tavik-host monitor: %s\n", kMonitorUsage);
        return 1;
    }
    const std::string action = arguments[at++];
    InstanceRequest request;
    if (action == "state") {
        if (at != arguments.size()) {
            std::fprintf(err, "tavik-host monitor: %s\n", kMonitorUsage);
            return 1;
        }
        request.kind = InstanceRequest::kState;
    } else if (action == "select") {
        const std::optional<std::vector<std::int32_t>> rows =
            arguments.size() - at == 1 ? MonitorRows(arguments[at]) : std::nullopt;
        if (!rows) {
            std::fprintf(err, "tavik-host monitor: not a list of rows: \"%s\" (%s)\n",
                         at < arguments.size() ? PrintableText(arguments[at]).c_str() : "", kMonitorUsage);
            return 1;
        }
        request.kind = InstanceRequest::kSelectRows;
        request.target = InstanceRequest::kTabControl;
        request.dataSize = static_cast<std::uint32_t>(rows->size() * sizeof(std::int32_t));
        std::memcpy(request.data, rows->data(), request.dataSize);
    } else if (action == "widgets") {
        if (at != arguments.size()) {
            std::fprintf(err, "tavik-host monitor: %s\n", kMonitorUsage);
            return 1;
        }
        request.kind = InstanceRequest::kWidgets;
    } else if (action == "send") {
        if (at < arguments.size() && arguments[at] == "--tracker") {
            request.target = InstanceRequest::kTrackerDialog;
            ++at;
        } else if (at < arguments.size() && arguments[at] == "--tab") {
            request.target = InstanceRequest::kTabControl;
            ++at;
        } else if (at < arguments.size() && arguments[at] == "--popup") {
            request.target = InstanceRequest::kPopup;
            ++at;
        }
        if (arguments.size() - at != 3) {
            std::fprintf(err, "tavik-host monitor: %s\n", kMonitorUsage);
            return 1;
        }
        const std::optional<std::int64_t> message = MonitorNumber(arguments[at], false);
        const std::optional<std::int64_t> wParam = MonitorNumber(arguments[at + 1], false);
        const std::optional<std::int64_t> lParam = MonitorNumber(arguments[at + 2], true);
        if (!message || !wParam || !lParam || *message > 0xFFFFFFFFLL) {
            std::fprintf(err, "tavik-host monitor: not a message, WPARAM and LPARAM: \"%s %s %s\"\n",
                         PrintableText(arguments[at]).c_str(), PrintableText(arguments[at + 1]).c_str(),
                         PrintableText(arguments[at + 2]).c_str());
            return 1;
        }
        request.kind = InstanceRequest::kMessage;
        request.message = static_cast<std::uint32_t>(*message);
        request.wParam = static_cast<std::uint64_t>(*wParam);
        request.lParam = *lParam;
    } else {
        std::fprintf(err, "tavik-host monitor: unknown action \"%s\" (%s)\n", PrintableText(action).c_str(),
                     kMonitorUsage);
        return 1;
    }
    const CXString className = names.ClassName(LoadTrackerProgramString(kTrackerClassNameText));
    const std::string shown = MonitorShownName(names);
    auto answer = std::make_unique<InstanceAnswer>();
    // A job monitor holding its name but not listening yet is starting, and
    // waited for; so is one not holding it yet while a job monitor program
    // runs for it. Otherwise the refused connection is the answer, at once.
    const bool mayBeStarting = MonitorProgramRuns(className);
    switch (SendToInstanceWindow(className.Str(), request, *answer, kMonitorTimeoutMilliseconds,
                                 kMonitorStartMilliseconds, mayBeStarting)) {
    case InstanceSendResult::kAnswered:
        break;
    case InstanceSendResult::kNoInstance:
        if (!mayBeStarting) {
            TavikTrace::Write(CXString::FromUtf8("tavik-host monitor: the job monitor's socket for " + shown +
                                                 " refused the connection and no job monitor program runs: the "
                                                 "refused connection ended the wait"));
        }
        std::fprintf(err, "tavik-host monitor: no job monitor runs for %s\n", shown.c_str());
        return 1;
    case InstanceSendResult::kRefusedPeer:
        std::fprintf(err, "tavik-host monitor: the job monitor for %s is another user's\n", shown.c_str());
        return 1;
    case InstanceSendResult::kBroken:
        std::fprintf(err, "tavik-host monitor: the job monitor for %s did not answer\n", shown.c_str());
        return 1;
    }
    if (request.kind == InstanceRequest::kWidgets && answer->result == 0) {
        std::fprintf(err, "tavik-host monitor: the job monitor for %s draws no window (it has no display)\n",
                     shown.c_str());
        return 1;
    }
    if (request.kind == InstanceRequest::kState || request.kind == InstanceRequest::kWidgets) {
        std::fprintf(out, "%s\n", answer->Text().c_str());
    } else if (request.kind == InstanceRequest::kSelectRows) {
        if (answer->result != 1) {
            std::fprintf(err, "tavik-host monitor: the current page has no list or no such row: %s\n",
                         PrintableText(arguments.back()).c_str());
            return 1;
        }
        std::fprintf(out, "selected %s\n", PrintableText(arguments.back()).c_str());
    } else {
        std::fprintf(out, "%lld\n", static_cast<long long>(answer->result));
    }
    return 0;
}
