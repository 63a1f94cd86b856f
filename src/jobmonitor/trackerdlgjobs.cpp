#include "jobmonitor/trackerdlg.h"
#include "jobmonitor/trackerdlgprinterlink.h"

void TrackerDlg::AddWatchedJob(const CXString& documentName, const CXString& clientJobId, const CXString& ownerWindow)
{
    m_watchedJobs.push_back(WatchedJob{clientJobId, documentName, ownerWindow});
    // The device is asked more often while a job of this user is followed.
    m_refresh = {kWatchedRefreshMilliseconds, kWatchedRefreshMilliseconds};
    if (m_link != nullptr) {
        m_link->SetRefreshInterval(m_refresh.first, m_refresh.second);
    }
}

void TrackerDlg::CheckWatchedJobs()
{
    // What became of each job (and its pop-up) is decided against the
    // device's job lists; until then a watched job stays watched.
}

void TrackerDlg::CheckActiveJobAlerts() {}
