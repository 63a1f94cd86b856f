/*
 * Fills a list view with the device's finished jobs and keeps two arrays beside it with the job id
 * and status text number of the rows. Create has to run first; until then Layout and FillJobList
 * find no list and return at once. Show, a change of the jobs and the menu's choice of whose jobs
 * to list all lead to FillJobList, which rebuilds the rows from the model. DescribeStateMembers
 * reads the list and both arrays back together.
 */
#include "jobmonitor/pages/historydlg.h"

#include <algorithm>
#include <array>

#include "toolbelt/formatstring.h"
#include "toolbelt/listviewbase.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"
#include "viewkit/uiviews.h"
#include "win/headlessuser.h"

namespace {

// One row of the page, in column order, with what the state shows of it.
struct HistoryRow {
    std::array<CXString, 5> cells;
    std::int32_t jobId;
    std::uint32_t statusText;
};

}  // namespace

HistoryDlg::HistoryDlg(HWND tabControl, ProductData* product, const CXString& printerName, const CXString& runFolder,
                       FeatureServices* services)
    : TabBase(tabControl, product, printerName, runFolder), m_currentUser(User::GetCurrentUserName()),
      m_featureServices(services)
{
}

// Defined here because the header only forward-declares the types its unique_ptr members hold, and
// deleting them needs the full types.
HistoryDlg::~HistoryDlg() = default;

const std::vector<JobPageColumn>& HistoryDlg::Columns()
{
    // Each pair is a title's text number and a width. The order is that of HistoryRow's cells, so
    // a column moved here must move in FillJobList too.
    static const std::vector<JobPageColumn> columns{{10, 35}, {1469, 20}, {2159, 20}, {3659, 10}, {2082, 25}};
    return columns;
}

void HistoryDlg::Create()
{
    m_title = TextResourceLoader::LoadStringW(kTitleText);
    // MakeJobList takes the services by reference, so they must exist before the list.
    m_services = std::make_unique<UIServices>();
    m_list = JobPageItems::MakeJobList(m_tabControl, kListId, *m_services, Columns());
    Hide();
}

void HistoryDlg::Hide()
{
    m_bShowing = false;
    if (m_list) {
        m_list->SetShown(false);
    }
}

void HistoryDlg::Show()
{
    Layout();
    m_bShowing = true;
    FillJobList();
}

void HistoryDlg::Layout()
{
    if (!m_list) {
        return;
    }
    const int top = JobPageItems::kTabItemBottom + 3;
    m_list->Place(POINT{JobPageItems::kClientLeft + 1, top},
                  SIZE{JobPageItems::kClientWidth - 4, JobPageItems::kClientBottom - 3 - top}, true);
}

HWND HistoryDlg::GetListWindow() const
{
    return m_list ? m_list->getHwnd() : nullptr;
}

LRESULT HistoryDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM)
{
    // Either menu command rebuilds the rows at once, so the list follows the new choice without a
    // change of the jobs.
    if (message == WM_COMMAND && JobPageItems::HandleOnlyMyJobsCommand(wParam)) {
        FillJobList();
        return 1;
    }
    return 0;
}

void HistoryDlg::FillJobList()
{
    if (!m_list) {
        return;
    }
    const bool onlyMine = JobPageItems::OnlyMyJobs();
    ListViewBase list(m_list->getHwnd());
    // The arrays are emptied with the list and before the services are checked, so a page without
    // services ends up blank in all three.
    list.deleteAllData();
    m_jobIds.clear();
    m_statusTexts.clear();
    if (m_featureServices == nullptr) {
        return;
    }
    const bool webService = JobPageItems::IsWebServiceDevice(m_product);
    std::vector<HistoryRow> rows;
    for (const JobPageItem& job : JobPageItems::ReadJobs(*m_featureServices)) {
        if (onlyMine && job.user.Compare(m_currentUser) != 0) {
            continue;
        }
        if (!JobPageItems::IsFinished(job.state)) {
            continue;
        }
        const std::uint32_t status = JobPageItems::CompletedStatusText(job);
        rows.push_back(HistoryRow{{job.name, job.user, TextResourceLoader::LoadStringW(status),
                                   JobPageItems::CopiesText(job.copies),
                                   JobPageItems::FormatJobTime(job.completed, webService)},
                                  job.jobId,
                                  status});
    }
    // The web service lists its newest job first.
    if (webService) {
        std::reverse(rows.begin(), rows.end());
    }
    for (const HistoryRow& shown : rows) {
        const int row = list.insertRow(0);
        for (int column = 0; column < static_cast<int>(shown.cells.size()); ++column) {
            list.changeRowData(row, column, shown.cells[static_cast<std::size_t>(column)]);
        }
        // DescribeList looks these up by row number, so each row must add one entry to both
        // arrays.
        m_jobIds.push_back(shown.jobId);
        m_statusTexts.push_back(shown.statusText);
    }
    // The count starts at -1, so the first rebuild to get here is traced even with 0 rows; later
    // ones are traced only when the count changes.
    if (list.getRowCount() != m_tracedRows) {
        m_tracedRows = list.getRowCount();
        TavikTrace::Write(
            TavikUtilities::formatString("printwatch: the completed jobs page lists %d jobs", m_tracedRows));
    }
}

std::string HistoryDlg::DescribeStateMembers() const
{
    if (!m_list) {
        return std::string();
    }
    const ListViewBase list(m_list->getHwnd());
    return JobPageItems::DescribeList(Columns(), list, m_jobIds, m_statusTexts) + ",\"showing\":" +
           (m_bShowing ? "true" : "false") + JobPageItems::DescribeMenu();
}
