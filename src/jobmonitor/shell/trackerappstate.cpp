#include <string>

#include "jobmonitor/shell/trackerapp.h"
#include "toolbelt/jsontext.h"

namespace {

std::string StateBool(bool value)
{
    return value ? "true" : "false";
}

// The pop-up that is up, or null.
std::string StatePopup(const TrackerDlg* tracker)
{
    if (tracker == nullptr || !tracker->IsPopupOpen()) {
        return "null";
    }
    const NotificationPopup& popup = tracker->GetPopup();
    const NotificationInfo& info = popup.Info();
    return "{\"kind\":" + std::to_string(info.kind) + ",\"message\":" + JsonString(info.message) +
           ",\"document\":" + JsonString(info.documentName) + ",\"printer\":" + JsonString(info.printerString) +
           ",\"line_a\":" + JsonString(info.lineA) + ",\"line_b\":" + JsonString(popup.GetShownLineB()) +
           ",\"left\":" + std::to_string(popup.GetLeft()) + ",\"top\":" + std::to_string(popup.GetTop()) +
           ",\"alpha\":" + std::to_string(popup.GetAlpha()) + "}";
}

}  // namespace

std::string TrackerApp::DescribeState() const
{
    const TrackerDlg* tracker = m_tracker.get();
    std::string json = "{\"class\":" + JsonString(m_className);
    json += ",\"printer\":" + JsonString(m_commandLine.printer);
    json += ",\"address\":" + JsonString(tracker != nullptr ? tracker->GetPageAddress() : CXString());
    json += ",\"mode\":" + JsonString(CXString(m_commandLine.IsTabMode() ? "tab" : "job"));
    json += ",\"shown\":" + StateBool(tracker != nullptr && tracker->IsShown());
    json += ",\"opened_by_user\":" + StateBool(tracker != nullptr && tracker->IsOpenedByUser());
    json += ",\"title\":" + JsonString(tracker != nullptr ? tracker->GetTitle() : CXString());
    json += ",\"tabs\":[";
    if (tracker != nullptr) {
        bool first = true;
        for (const auto& [key, help] : tracker->GetTabs()) {
            json += (first ? "" : ",") + std::string("{\"key\":") + std::to_string(key) + ",\"help\":" + JsonString(help) + "}";
            first = false;
        }
    }
    json += "],\"pages\":{";
    if (tracker != nullptr) {
        bool first = true;
        for (const auto& [key, page] : tracker->GetPagesByKey()) {
            json += (first ? "\"" : ",\"") + std::to_string(key) + "\":" + page->DescribeState();
            first = false;
        }
    }
    json += "},\"current\":" + std::to_string(tracker != nullptr ? tracker->GetCurrentKey() : 0);
    if (m_bTrayShown) {
        json += ",\"tray\":{\"id\":" + std::to_string(m_tray.id) + ",\"tip\":" + JsonString(m_tray.tip) +
                ",\"added\":" + std::to_string(m_tray.added) + "}";
    } else {
        json += ",\"tray\":null";
    }
    json += ",\"watched\":[";
    if (tracker != nullptr) {
        bool first = true;
        for (const WatchedJob& job : tracker->GetWatchedJobs()) {
            json += (first ? "" : ",") + std::string("{\"id\":") + JsonString(job.clientJobId) +
                    ",\"document\":" + JsonString(job.documentName) + ",\"notified\":" + StateBool(job.notified) +
                    "}";
            first = false;
        }
    }
    const auto refresh = tracker != nullptr ? tracker->GetRefreshIntervals() : std::pair<std::int32_t, std::int32_t>{0, 0};
    json += "],\"refresh\":[" + std::to_string(refresh.first) + "," + std::to_string(refresh.second) + "]";
    json += ",\"connection\":" + JsonString(tracker != nullptr ? tracker->GetConnection() : CXString());
    json += ",\"activity\":" + StateBool(tracker != nullptr && tracker->IsActivityWindowUp());
    json += ",\"flashed\":" + std::to_string(tracker != nullptr ? tracker->GetFlashCount() : 0);
    json += ",\"opened\":[";
    if (tracker != nullptr) {
        bool first = true;
        for (const CXString& address : tracker->GetOpenedAddresses()) {
            json += (first ? "" : ",") + JsonString(address);
            first = false;
        }
    }
    json += "]";
    json += ",\"popup\":" + StatePopup(tracker);
    json += ",\"tooltips\":[";
    if (tracker != nullptr && tracker->IsPopupOpen() && tracker->GetPopup().GetToolTips() != nullptr) {
        bool first = true;
        for (const ToolTips::Tool& tool : tracker->GetPopup().GetToolTips()->GetTools()) {
            json += (first ? "" : ",") + std::string("{\"control\":") + std::to_string(tool.control) +
                    ",\"text\":" + JsonString(tool.text) + "}";
            first = false;
        }
    }
    json += "],\"about\":";
    if (tracker != nullptr && tracker->GetAbout()) {
        const _AboutBoxParameters& about = *tracker->GetAbout();
        json += "{\"title\":" + JsonString(about.title) + ",\"version\":" + JsonString(about.version) + ",\"lines\":[";
        bool first = true;
        for (const CXString& line : about.lines) {
            json += (first ? "" : ",") + JsonString(line);
            first = false;
        }
        json += "],\"brand\":" + std::to_string(about.brand) + "}";
    } else {
        json += "null";
    }
    return json + "}";
}
