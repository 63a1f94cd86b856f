/*
 * Builds the active jobs page's controls, places them and refills the job list from the device
 * model. Create has to run first, as it makes the list and the delete button; until then the other
 * methods find null pointers and do nothing with them. FillJobList writes the rows and, in step
 * with them, the job ids and status texts. The delete command later finds a job's id by its row
 * number, so rows and both vectors must change together.
 */
#include "jobmonitor/pages/jobstatdlg.h"

#include "deviceinterface/controllerfamilies.h"
#include "jobmonitor/tracker/trackerdlg.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/jsontext.h"
#include "toolbelt/listviewbase.h"
#include "toolbelt/productdata.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"
#include "viewkit/uibuttoncontrol.h"
#include "viewkit/uitooltips.h"
#include "viewkit/uiviews.h"

namespace {

constexpr int kJobStatButtonLeft = 12;
constexpr int kJobStatButtonWidth = 200;
constexpr int kJobStatButtonHeight = 25;

}  // namespace

// The user name is read once here and is what the refill and the delete command compare row owners
// with. With no product the family test is skipped and deleting is allowed. When it is not
// allowed, UpdateDeleteButton returns early and the button keeps the disabled state that Create
// gave it.
JobStatDlg::JobStatDlg(HWND tabControl, ProductData* product, const CXString& printerName, const CXString& runFolder,
                       FeatureServices* services, DeviceInterface* device, std::vector<WatchedJob>* watchedJobs)
    : TabBase(tabControl, product, printerName, runFolder), m_featureServices(services), m_device(device),
      m_currentUser(User::GetCurrentUserName()), m_watchedJobs(watchedJobs)
{
    // Jobs of tamarack devices are not deleted from here.
    m_bDeleteAllowed = m_product == nullptr ||
                       m_product->GetControllerFamily(false) != static_cast<std::int32_t>(ControllerFamilies::kTamarack);
}

// Defined here because the class's header only forward declares types held by its unique_ptr
// members, and deleting them needs the full types.
JobStatDlg::~JobStatDlg() = default;

const std::vector<JobPageColumn>& JobStatDlg::Columns()
{
    // The order is a contract: FillJobList writes cells 0 to 4 in it, and the delete command reads
    // the name back from cell 0 and the owner from cell 1. The five widths add up to 100.
    static const std::vector<JobPageColumn> columns{{10, 29}, {1469, 12}, {2159, 18}, {3659, 10}, {510, 31}};
    return columns;
}

void JobStatDlg::Create()
{
    m_title = TextResourceLoader::LoadStringW(kTitleText);
    // The button's text, cut to the button with its whole text as a tip.
    m_deleteText = TextResourceLoader::LoadStringW(kDeleteText);
    if (MiscRoutines::FormatStringToFitControlSize(m_tabControl, kDeleteButtonId, kJobStatButtonWidth, m_deleteText,
                                                   &m_deleteTip)) {
        // Made only when the text had to be cut, so a null m_toolTips later means that the button
        // needs no tip.
        m_toolTips = std::make_unique<UIToolTips>(m_tabControl);
        m_toolTips->AddTool(kDeleteButtonId, m_deleteTip.text.Str());
    }
    m_deleteButton = std::make_unique<UIButtonControl>(m_tabControl, kDeleteButtonId, m_deleteText.Str(), 0,
                                                       POINT{kJobStatButtonLeft, 0},
                                                       SIZE{kJobStatButtonWidth, kJobStatButtonHeight});
    if (m_toolTips != nullptr) {
        m_deleteButton->SetToolTip(m_deleteTip.text.Str());
    }
    // No row is selected yet, so there is nothing to delete.
    m_deleteButton->Enable(false);
    m_statusText.Empty();

    // The list is handed a reference to these services, so they have to exist before it.
    m_services = std::make_unique<UIServices>();
    m_list = JobPageItems::MakeJobList(m_tabControl, kListId, *m_services, Columns());
    Hide();
}

void JobStatDlg::Hide()
{
    m_bShowing = false;
    if (m_list) {
        m_list->SetShown(false);
    }
    if (m_deleteButton) {
        m_deleteButton->Show(false);
    }
}

void JobStatDlg::Show()
{
    // Layout also makes the button visible again after Hide, so it is more than a matter of sizes.
    Layout();
    m_bShowing = true;
    FillJobList();
}

void JobStatDlg::Layout()
{
    if (!m_list) {
        return;
    }
    // With the strip's bottom at 21 and the client bottom at 290, top is 24 and bottom 287. The
    // list is then 287 - 24 - 45 = 218 high and ends at 242. The button starts at 252 and ends at
    // 277, which leaves 10 between the two.
    const int top = JobPageItems::kTabItemBottom + 3;
    const int bottom = JobPageItems::kClientBottom - 3;
    m_list->Place(POINT{JobPageItems::kClientLeft + 1, top},
                  SIZE{JobPageItems::kClientWidth - 4, bottom - top - 45}, true);
    if (m_deleteButton) {
        m_deleteButton->Move(POINT{kJobStatButtonLeft, bottom - 35}, SIZE{kJobStatButtonWidth, kJobStatButtonHeight});
        m_deleteButton->Show(true);
    }
}

HWND JobStatDlg::GetListWindow() const
{
    return m_list ? m_list->getHwnd() : nullptr;
}

void JobStatDlg::FillJobList()
{
    if (!m_list) {
        return;
    }
    const bool onlyMine = JobPageItems::OnlyMyJobs();
    ListViewBase list(m_list->getHwnd());
    list.deleteAllData();
    m_jobIds.clear();
    m_statusTexts.clear();
    if (m_featureServices == nullptr) {
        // The list was just emptied, so this finds no selected row and disables the button.
        UpdateDeleteButton();
        return;
    }
    const bool webService = JobPageItems::IsWebServiceDevice(m_product);
    int active = 0;
    for (const JobPageItem& job : JobPageItems::ReadJobs(*m_featureServices)) {
        if (onlyMine && job.user.Compare(m_currentUser) != 0) {
            continue;
        }
        if (JobPageItems::IsFinished(job.state)) {
            continue;  // the completed jobs page's
        }
        // Counted after the owner and state tests, so with "OnlyMyJobs" on the total covers the
        // user's own jobs only. With 34 such jobs, 30 are listed and the trace says 30 of 34.
        ++active;
        if (list.getRowCount() >= kMaximumRows) {
            continue;  // counted, not listed
        }
        const std::uint32_t status = JobPageItems::ActiveStatusText(job);
        const int row = list.insertRow(0);
        list.changeRowData(row, 0, job.name);
        list.changeRowData(row, 1, job.user);
        list.changeRowData(row, 2, TextResourceLoader::LoadStringW(status));
        list.changeRowData(row, 3, JobPageItems::CopiesText(job.copies));
        list.changeRowData(row, 4, JobPageItems::FormatJobTime(job.created, webService));
        // Pushed only for a job that got a row, so that neither vector grows past the list.
        m_jobIds.push_back(job.jobId);
        m_statusTexts.push_back(status);
    }
    // Refills can be frequent, so the trace is written only when a count changed. Both start at
    // -1, which no count equals, so the first refill that gets this far is traced.
    if (list.getRowCount() != m_tracedRows || active != m_tracedActive) {
        m_tracedRows = list.getRowCount();
        m_tracedActive = active;
        TavikTrace::Write(TavikUtilities::formatString("printwatch: the active jobs page lists %d of %d active jobs",
                                                       m_tracedRows, m_tracedActive));
    }
    // A new list has no selection.
    UpdateDeleteButton();
}

std::string JobStatDlg::DescribeStateMembers() const
{
    if (!m_list) {
        return std::string();
    }
    const ListViewBase list(m_list->getHwnd());
    // The text begins with a comma because it continues a JSON object that the caller has already
    // begun.
    return JobPageItems::DescribeList(Columns(), list, m_jobIds, m_statusTexts) +
           ",\"delete\":{\"enabled\":" + (IsDeleteEnabled() ? "true" : "false") + ",\"text\":" +
           JsonString(m_deleteText) + "},\"status_line\":" + JsonString(m_statusText) + ",\"showing\":" +
           (m_bShowing ? "true" : "false") + JobPageItems::DescribeMenu();
}
