#include <algorithm>
#include <cstring>
#include <vector>

#include "gtk/windowfrontend.h"
#include "jobmonitor/popups/notificationpopup.h"
#include "jobmonitor/shell/trackerapp.h"
#include "jobmonitor/shell/trackerloop.h"
#include "jobmonitor/trackermessages.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"
#include "win/shellnotifyicon.h"

namespace {

constexpr std::size_t kCopyDataUnits = 1024;

// The string of the hand-over block that starts there: up to its first
// terminator, never past unit 1023.
CXString WindowHandOverString(const std::uint8_t* block)
{
    std::u16string text;
    for (std::size_t i = 0; i < kCopyDataUnits - 1; ++i) {
        char16_t unit = 0;
        std::memcpy(&unit, block + i * sizeof(char16_t), sizeof(unit));
        if (unit == 0) {
            break;
        }
        text += unit;
    }
    return CXString(text);
}

// The rows of a selection request: whole 32-bit integers of its data.
std::vector<int> WindowSelectedRows(const InstanceRequest& request)
{
    std::vector<int> rows;
    const std::size_t size = std::min<std::size_t>(request.dataSize, sizeof(request.data));
    for (std::size_t at = 0; at + sizeof(std::int32_t) <= size; at += sizeof(std::int32_t)) {
        std::int32_t row = 0;
        std::memcpy(&row, request.data + at, sizeof(row));
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

NOTIFYICONDATAW TrackerApp::TrayRecord() const
{
    NOTIFYICONDATAW record;
    record.hWnd = m_hMainWindow;
    record.uID = m_tray.id;
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record.uCallbackMessage = m_tray.callbackMessage;
    record.szTip = m_tray.tip.Str();
    return record;
}

void TrackerApp::AddTrayIcon()
{
    // Without a session bus there is no tray.
    const NOTIFYICONDATAW record = TrayRecord();
    if (Shell_NotifyIconW(NIM_ADD, &record)) {
        ++m_tray.added;
        m_bTrayAdded = true;
        m_bTrayShown = true;
    }
}

void TrackerApp::ModifyTrayIcon()
{
    const NOTIFYICONDATAW record = TrayRecord();
    if (m_bTrayShown) {
        Shell_NotifyIconW(NIM_MODIFY, &record);
    }
}

void TrackerApp::DeleteTrayIcon()
{
    if (m_bTrayShown) {
        const NOTIFYICONDATAW record = TrayRecord();
        Shell_NotifyIconW(NIM_DELETE, &record);
    }
    m_bTrayShown = false;
}

void TrackerApp::ExitRequest()
{
    if (m_tracker != nullptr) {
        m_tracker->SetOpenedByUser(false);
    }
    WindowProc(m_hMainWindow, WM_CLOSE, 0, 0);
}

LRESULT TrackerApp::OnCopyData(const std::uint8_t* data, std::size_t size)
{
    if (m_bStartupFailed || data == nullptr || size != kInstanceDataBytes) {
        return 0;
    }
    const CXString clientJobId = WindowHandOverString(data);
    const CXString document = WindowHandOverString(data + kCopyDataUnits * sizeof(char16_t));
    CXString id = clientJobId;
    CXString name = document;
    if (m_tracker != nullptr && (!id.Trim().IsEmpty() || !name.Trim().IsEmpty())) {
        m_tracker->AddWatchedJob(document, clientJobId, CXString());
        m_tracker->CheckWatchedJobs();
    }
    return 1;
}

LRESULT TrackerApp::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == GetTaskbarCreatedMessage()) {
        // The shell (its tray watcher) restarted.
        AddTrayIcon();
        return 0;
    }
    switch (message) {
    case TRAY_ICON_MESSAGE:
        if (wParam == kTrayExitCommand) {
            ExitRequest();
            return 0;
        }
        if (wParam == kTrayFlashTracker) {
            if (m_tracker != nullptr && m_tracker->GetDialog() != nullptr &&
                m_tracker->GetTitle() == GetTrackerTitle(false)) {
                m_tracker->CountFlash();
            }
            return 0;
        }
        if (wParam == kTrayOpenTracker) {
            if (m_tracker != nullptr && !m_tracker->IsOpenedByUser()) {
                ShowTracker(1);
            }
            return 0;
        }
        if (wParam == kTrayIconId) {
            if (lParam == WM_LBUTTONUP) {
                PostMessageW(m_hMainWindow, APP_MSG_SHOW_TAB, 0, 0);
            } else if (lParam == WM_RBUTTONUP) {
                // The tray menu: its one item ends the program. Nobody
                // chooses it here; the menu closes unchosen.
                PostMessageW(m_hMainWindow, WM_NULL, 0, 0);
            }
        }
        return 0;
    case APP_MSG_EXIT:
        ExitRequest();
        return 0;
    case APP_MSG_SHOW_TAB:
        if (m_tracker != nullptr) {
            ShowTracker(static_cast<int>(wParam));
        }
        return 0;
    case WM_COMMAND:
        // The exit command, or the tray menu's one item.
        if ((wParam & 0xFFFF) == kExitCommand || (wParam & 0xFFFF) == kTrayExitCommand) {
            ExitRequest();
        }
        return 0;
    case WM_COPYDATA: {
        const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (block == nullptr || block->dwData != 0) {
            return 0;
        }
        return OnCopyData(static_cast<const std::uint8_t*>(block->lpData), block->cbData);
    }
    case WM_CLOSE:
        DeleteTrayIcon();
        return WindowProc(window, WM_DESTROY, 0, 0);
    case WM_DESTROY:
        DeleteTrayIcon();
        m_bEnded = true;
        if (TrackerLoop::Current() != nullptr) {
            TrackerLoop::Current()->Quit();
        }
        return 0;
    default:
        return 0;
    }
}

void TrackerApp::AnswerRequest(const InstanceRequest& request, InstanceAnswer& answer)
{
    switch (request.kind) {
    case InstanceRequest::kState:
        answer.SetText(DescribeState());
        return;
    case InstanceRequest::kWidgets:
        // Without a display nothing is drawn: the answer says so with 0.
        if (m_frontEnd != nullptr) {
            answer.SetText(m_frontEnd->DescribeWidgets());
            answer.result = 1;
        }
        return;
    case InstanceRequest::kCopyData: {
        COPYDATASTRUCT block{0, request.dataSize, const_cast<std::uint8_t*>(request.data)};
        answer.result = WindowProc(m_hMainWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
        return;
    }
    case InstanceRequest::kSelectRows:
        answer.result = m_tracker != nullptr && m_tracker->SelectRows(WindowSelectedRows(request)) ? 1 : 0;
        return;
    case InstanceRequest::kMessage:
        if (request.target == InstanceRequest::kTabControl) {
            if (m_tracker != nullptr && m_tracker->GetDialog() != nullptr) {
                answer.result = m_tracker->SendToTabControl(request.message, static_cast<WPARAM>(request.wParam),
                                                            static_cast<LPARAM>(request.lParam));
            }
            return;
        }
        if (request.target == InstanceRequest::kPopup) {
            if (m_tracker != nullptr && m_tracker->IsPopupOpen()) {
                NotificationPopup& popup = m_tracker->GetPopup();
                answer.result = popup.WindowProc(popup.GetWindow(), request.message,
                                                 static_cast<WPARAM>(request.wParam),
                                                 static_cast<LPARAM>(request.lParam));
            }
            return;
        }
        if (request.target == InstanceRequest::kTrackerDialog) {
            if (m_tracker != nullptr && m_tracker->GetDialog() != nullptr) {
                answer.result = m_tracker->DialogProc(m_tracker->GetDialog(), request.message,
                                                      static_cast<WPARAM>(request.wParam),
                                                      static_cast<LPARAM>(request.lParam));
            }
            return;
        }
        // A WM_COPYDATA sent as a plain message has no block to read.
        if (request.message == WM_COPYDATA) {
            return;
        }
        answer.result = WindowProc(m_hMainWindow, request.message, static_cast<WPARAM>(request.wParam),
                                   static_cast<LPARAM>(request.lParam));
        return;
    default:
        return;
    }
}

void TrackerApp::ServeInstanceRequest()
{
    if (m_instance == nullptr) {
        return;
    }
    std::uint32_t refused = 0;
    const InstanceWindowClass::Served served = m_instance->ServeConnection(
        [this](const InstanceRequest& request, InstanceAnswer& answer) { AnswerRequest(request, answer); }, &refused);
    if (served == InstanceWindowClass::Served::kRefusedPeer) {
        TavikTrace::Write(CXString::FromUtf8("printwatch: refused a peer of uid " + std::to_string(refused)));
    }
}
