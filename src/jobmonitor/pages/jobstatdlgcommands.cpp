#include <algorithm>

#include "deviceinterface/deviceinterface.h"
#include "deviceinterface/jobstatus.h"
#include "jobmonitor/pages/jobstatdlg.h"
#include "jobmonitor/tracker/trackerdlg.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/listviewbase.h"
#include "toolbelt/mousecursor.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "viewkit/uibuttoncontrol.h"
#include "viewkit/uiviews.h"
#include "win/commctrl.h"
#include "win/headlessuser.h"

LRESULT JobStatDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr || header->idFrom != static_cast<UINT_PTR>(kListId)) {
            return 0;
        }
        const bool selected = header->code == LVN_ITEMCHANGED &&
                              (reinterpret_cast<const NMLISTVIEW*>(lParam)->uNewState & LVIS_SELECTED) != 0;
        if (selected || header->code == NM_CLICK) {
            UpdateDeleteButton();
        }
        return 0;
    }
    if (message != WM_COMMAND) {
        return 0;
    }
    if (JobPageItems::HandleOnlyMyJobsCommand(wParam)) {
        FillJobList();
        return 1;
    }
    if ((wParam & 0xFFFF) == static_cast<WPARAM>(kDeleteButtonId)) {
        return DeleteSelectedJobs();
    }
    return 0;
}

bool JobStatDlg::UpdateDeleteButton()
{
    if (!m_bDeleteAllowed || !m_list) {
        return false;
    }
    const ListViewBase list(m_list->getHwnd());
    const int row = list.getSelection(0);
    if (row < 0 || row >= list.getRowCount()) {
        SetDeleteEnabled(false);
        return false;
    }
    WCHAR owner[100];
    list.getRowData(row, 1, owner, 100);
    SetDeleteEnabled(CXString(owner) == m_currentUser);
    return IsDeleteEnabled();
}

bool JobStatDlg::IsDeleteEnabled() const
{
    return m_deleteButton != nullptr && m_deleteButton->IsEnabled();
}

void JobStatDlg::SetDeleteEnabled(bool enabled)
{
    if (m_deleteButton != nullptr) {
        m_deleteButton->Enable(enabled);
    }
}

LRESULT JobStatDlg::DeleteSelectedJobs()
{
    // A disabled button cannot be pressed.
    if (!IsDeleteEnabled() || !m_list) {
        return 0;
    }
    const MouseCursor wait(IDC_WAIT);
    ListViewBase list(m_list->getHwnd());
    // The selected rows of the user, in ascending order: the first selected
    // row decides the button, but no other user's job is ever sent.
    std::vector<int> rows;
    for (int row = list.getSelection(0); row >= 0 && row < list.getRowCount(); row = list.getSelection(row + 1)) {
        if (list.getRowData(row, 1) == m_currentUser) {
            rows.push_back(row);
        }
    }
    m_statusText.Empty();
    std::vector<int> deleted;
    for (const int row : rows) {
        std::int32_t result = JobStatus::kTerminateJobNotFound;
        const auto at = static_cast<std::size_t>(row);
        const CXString owner = list.getRowData(row, 1);
        const CXString name = list.getRowData(row, 0);
        std::int32_t jobId = 0;
        if (m_device != nullptr && at < m_jobIds.size() && FindCurrentJobId(m_jobIds[at], owner, name, jobId)) {
            result = m_device->DeleteActivePrintJob(jobId, owner, name);
            if (m_watchedJobs != nullptr && !m_watchedJobs->empty()) {
                m_watchedJobs->front().deleted = true;
            }
        } else if (m_device != nullptr && at < m_jobIds.size()) {
            result = JobStatus::kTerminateJobChanged;
        }
        if (result != 0) {
            // The device's list as it stands now; the rows after this one
            // are left alone.
            TavikTrace::Write(TavikUtilities::formatString("printwatch: deleting job of row %d failed (%d)", row,
                                                           static_cast<int>(result)));
            FillJobList();
            if (result == JobStatus::kTerminateJobChanged) {
                m_statusText = TextResourceLoader::LoadStringW(kListChangedText);
            }
            return 1;
        }
        deleted.push_back(row);
    }
    // From the highest row down, so that the rows still to go keep their places.
    for (auto row = deleted.rbegin(); row != deleted.rend(); ++row) {
        list.deleteData(*row);
        m_jobIds.erase(m_jobIds.begin() + *row);
        m_statusTexts.erase(m_statusTexts.begin() + *row);
    }
    SetDeleteEnabled(false);
    return 0;
}

bool JobStatDlg::FindCurrentJobId(std::int32_t shownId, const CXString& owner, const CXString& name,
                                  std::int32_t& jobId) const
{
    if (m_featureServices == nullptr) {
        return false;
    }
    // The model may have been written again since the row was (a cancel
    // before this one asks the device for its list at once), and where ids
    // are places in the device's list they move with it: the row's job is
    // the one of its owner and name, at its shown id while it is there.
    const std::vector<JobPageItem> jobs = JobPageItems::ReadJobs(*m_featureServices);
    const auto same = [&owner, &name](const JobPageItem& job) {
        return !JobPageItems::IsFinished(job.state) && job.user == owner && job.name == name;
    };
    const auto shown = std::find_if(jobs.begin(), jobs.end(),
                                    [&](const JobPageItem& job) { return job.jobId == shownId && same(job); });
    const auto found = shown != jobs.end() ? shown : std::find_if(jobs.begin(), jobs.end(), same);
    if (found == jobs.end()) {
        return false;
    }
    jobId = found->jobId;
    return true;
}

bool JobStatDlg::AddMenuItems(void* menu, bool show)
{
    return JobPageItems::AddOnlyMyJobsItems(menu, show);
}
