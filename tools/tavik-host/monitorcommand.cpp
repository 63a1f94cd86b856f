#include "monitorcommand.h"

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jobmonitor/shell/trackercommandline.h"
#include "jobmonitor/shell/trackerstrings.h"
#include "printabletext.h"
#include "win/instancewindow.h"

namespace {

const char* const kMonitorUsage =
    "usage: tavik-host monitor NAME [ADDRESS] state | monitor NAME [ADDRESS] widgets | monitor NAME [ADDRESS] send "
    "[--tracker | --tab] MSG WPARAM LPARAM | monitor NAME [ADDRESS] select ROW[,ROW...]";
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
