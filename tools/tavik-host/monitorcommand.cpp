#include "monitorcommand.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>

#include "jobmonitor/trackercommandline.h"
#include "jobmonitor/trackerstrings.h"
#include "printabletext.h"
#include "win/instancewindow.h"

namespace {

const char* const kMonitorUsage =
    "usage: tavik-host monitor NAME [ADDRESS] state | monitor NAME [ADDRESS] widgets | monitor NAME [ADDRESS] send "
    "[--tracker] MSG WPARAM LPARAM";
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
    if (at < arguments.size() && arguments[at] != "state" && arguments[at] != "widgets" && arguments[at] != "send") {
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
    auto answer = std::make_unique<InstanceAnswer>();
    switch (SendToInstanceWindow(className.Str(), request, *answer, kMonitorTimeoutMilliseconds,
                                 kMonitorStartMilliseconds, true)) {
    case InstanceSendResult::kAnswered:
        break;
    case InstanceSendResult::kNoInstance:
        std::fprintf(err, "tavik-host monitor: no job monitor runs for %s\n", PrintableText(className).c_str());
        return 1;
    case InstanceSendResult::kRefusedPeer:
        std::fprintf(err, "tavik-host monitor: the job monitor for %s is another user's\n",
                     PrintableText(className).c_str());
        return 1;
    case InstanceSendResult::kBroken:
        std::fprintf(err, "tavik-host monitor: the job monitor for %s did not answer\n",
                     PrintableText(className).c_str());
        return 1;
    }
    if (request.kind == InstanceRequest::kWidgets && answer->result == 0) {
        std::fprintf(err, "tavik-host monitor: the job monitor for %s draws no window (it has no display)\n",
                     PrintableText(className).c_str());
        return 1;
    }
    if (request.kind == InstanceRequest::kState || request.kind == InstanceRequest::kWidgets) {
        std::fprintf(out, "%s\n", answer->Text().c_str());
    } else {
        std::fprintf(out, "%lld\n", static_cast<long long>(answer->result));
    }
    return 0;
}
