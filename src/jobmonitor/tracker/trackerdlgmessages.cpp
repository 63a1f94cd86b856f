#include "jobmonitor/popups/trackermessagebox.h"
#include "jobmonitor/shell/trackerstrings.h"
#include "jobmonitor/tracker/trackerdlg.h"
#include "jobmonitor/tracker/trackerdlgprinterlink.h"
#include "jobmonitor/trackermessages.h"
#include "netkit/networkinterfaces.h"
#include "toolbelt/openaddress.h"
#include "toolbelt/trace.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"
#include "win/promptservice.h"

LRESULT TrackerDlg::DialogProc(HWND, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case TRACKER_MSG_POPUP_CLOSED:
        NotifyModel(ModelChange::kChanged);
        if (!m_bShown) {
            CloseWindow();
        }
        return 1;
    case TRACKER_MSG_KEY:
        OnKey(wParam);
        return 1;
    case TRACKER_MSG_DATA_MODEL_READY:
        CheckDeviceConnection();
        if (!m_bDeviceDataSeen) {
            // The job list as first read counts as its change: a list the
            // model held already (cached from an earlier run) changes no
            // value, and a start for no job would wait for one forever.
            m_bDeviceDataSeen = true;
            OnJobsChanged();
        }
        return 1;
    case TRACKER_MSG_STATUS_CHANGED:
        OnStatusChanged();
        return 1;
    case TRACKER_MSG_JOBS_CHANGED:
        OnJobsChanged();
        return 1;
    case TRACKER_MSG_CONNECTION_WATCH:
        OnConnectionWatch();
        return 1;
    case TRACKER_MSG_CONNECTION_CHANGED:
        OnConnectionChanged();
        return 1;
    case WM_TIMER:
        if (wParam == kActivityTimer) {
            KillTimer(m_hDialog, kActivityTimer);
            CloseActivityWindow();
        } else if (wParam == kJobPollTimer) {
            DialogProc(m_hDialog, TRACKER_MSG_JOBS_CHANGED, 0, 0);
        } else if (wParam == kConnectionWatchTimer) {
            OnConnectionWatchTimer();
        } else if (wParam == kWatchedJobsTimer) {
            CheckWatchedJobs();
            EndWatchIfNothingLeft();
        } else if (wParam == kPopupWaitTimer) {
            OpenPendingNotification();
        }
        return 0;
    case WM_COMMAND:
        switch (wParam & 0xFFFF) {
        case kTrackerCloseCommand:
            CloseWindow();
            return 0;
        case kTrackerPrinterCloseCommand:
            return DialogProc(m_hDialog, WM_COMMAND, kTrackerCloseCommand, 0);
        case kTrackerRefreshCommand:
            if (m_link != nullptr) {
                m_link->ForcedRefreshDeviceStatus();
            }
            return 0;
        case kTrackerHelpCommand:
            OnKey(kVirtualKeyF1);
            return 0;
        case kTrackerAboutCommand:
            ShowAbout();
            return 0;
        case kTrackerWebLinkSystemCommand:
        case kTrackerWebLinkSupportCommand:
            // The device's own page, or its support page.
            if (m_link != nullptr) {
                OpenAddress(m_link->ModelString((wParam & 0xFFFF) == kTrackerWebLinkSystemCommand ? "web-link-system"
                                                                                                  : "web-link-support"),
                            false);
            }
            return 0;
        default:
            return 0;
        }
    case WM_CLOSE:
        CloseWindow();
        return 0;
    default:
        return 0;
    }
}

void TrackerDlg::OnStatusChanged()
{
    CheckDeviceConnection();
    CheckActiveJobAlerts();
    if (m_bShown) {
        if (const std::shared_ptr<TabBase> current = CurrentPage()) {
            current->OnDeviceStatusChanged();
        }
    }
}

void TrackerDlg::OnJobsChanged()
{
    CheckActiveJobAlerts();
    CheckWatchedJobs();
    if (const std::shared_ptr<TabBase> current = CurrentPage()) {
        current->OnJobsChanged();
    }
    if (m_watchedJobs.empty() && !m_bShown && !IsPopupOpen()) {
        CloseWindow();
    }
}

void TrackerDlg::OnKey(WPARAM key)
{
    if (key == kVirtualKeyF1) {
        if (const std::shared_ptr<TabBase> current = CurrentPage()) {
            OpenHelpTopic(current->GetHelpId());
        }
    } else if (key == kVirtualKeyF5 && m_link != nullptr) {
        m_link->ForcedRefreshDeviceStatus();
    }
}

void TrackerDlg::OpenAddress(const CXString& address, bool mayBeLocalFile)
{
    CXString text = address;
    if (!text.Trim().IsEmpty() && OpenAddressWithDesktop(address, mayBeLocalFile)) {
        m_opened.push_back(address);
    }
}

CXString TrackerDlg::HelpAddress(const CXString& helpTemplate, const CXString& topic)
{
    return FillTextPlaceholder(helpTemplate, topic);
}

bool TrackerDlg::HelpNeedsInternet(const CXString& helpTemplate)
{
    // Help on a web server, over http or https alike.
    CXString lower = helpTemplate;
    lower.MakeLower();
    return lower.Find(CXString("http:")) >= 0 || lower.Find(CXString("https:")) >= 0;
}

void TrackerDlg::OpenHelpTopic(const CXString& topic)
{
    CXString blank = topic;
    if (blank.Trim().IsEmpty() || m_link == nullptr || !m_link->HasDataModel()) {
        return;
    }
    try {
        const CXString helpTemplate = m_link->HelpTemplate();
        if (HelpNeedsInternet(helpTemplate) && !NetworkInterfaces::CanUserAccessInternet()) {
            ShowTrackerMessage(nullptr, 1768, 1312, MB_ICONWARNING);
            return;
        }
        CXString empty = helpTemplate;
        if (!empty.Trim().IsEmpty()) {
            // A web address, or a page of a local help folder.
            OpenAddress(HelpAddress(helpTemplate, topic), true);
        }
    } catch (...) {
        TavikTrace::Write(CXString("printwatch: help could not be opened"));
        PostMessageW(m_hMainWindow, APP_MSG_EXIT, 0, 0);
    }
}
