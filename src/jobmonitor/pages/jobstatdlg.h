// JobStatDlg, the active jobs page (tab key 3): the device's jobs that are
// not yet canceled, aborted or completed, at most 30, only the user's while
// "OnlyMyJobs" holds, in a five-column list with a delete button (5034)
// and a status line (5082) below it. Deleting cancels the selected jobs of
// the user at the device; rows of other users are never sent.
//
// Row i shows the i-th job the last refresh listed and m_jobIds[i] is its
// "job-id". Before each cancel the row's job is read again from the model
// (its id where ids are places in the device's list moves as the list
// changes) and, on such devices, from the device: it is cancelled only
// while the job there still has the row's owner and name; otherwise the
// list is refreshed and the status line says why nothing was deleted.
//
// Sources (one class, several files):
//   jobstatdlg.cpp          life, controls and layout, the refresh, the state
//   jobstatdlgcommands.cpp  notifications, the delete button, the menu commands
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "jobmonitor/pages/jobpageitems.h"
#include "jobmonitor/pages/tabbase.h"
#include "toolbelt/miscroutines.h"

class DeviceInterface;
class FeatureServices;
class UIButtonControl;
class UIListViewControl;
class UIServices;
class UIToolTips;
struct WatchedJob;

class JobStatDlg : public TabBase {
public:
    static constexpr int kListId = 5011;
    static constexpr int kDeleteButtonId = 5034;
    static constexpr int kStatusLineId = 5082;
    static constexpr int kMaximumRows = 30;
    static constexpr std::uint32_t kTitleText = 1253;
    static constexpr std::uint32_t kDeleteText = 3303;
    // Said on the status line when a row was no longer the device's job.
    static constexpr std::uint32_t kListChangedText = 4753;

    // The services, device interface and watched jobs are the tracker's;
    // the device interface may be null.
    JobStatDlg(HWND tabControl, ProductData* product, const CXString& printerName, const CXString& runFolder,
               FeatureServices* services, DeviceInterface* device, std::vector<WatchedJob>* watchedJobs);
    ~JobStatDlg() override;

    void Create() override;
    void Hide() override;
    void Show() override;
    CXString GetTitle() override { return m_title; }
    void Layout() override;
    void OnJobsChanged() override { FillJobList(); }
    CXString GetHelpId() override { return CXString("db_active_jobs"); }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool AddMenuItems(void* menu, bool show) override;
    std::uint32_t GetTitleTextId() const override { return kTitleText; }
    HWND GetListWindow() const override;

    // Rebuilds the list from the model.
    void FillJobList();
    // Enables the button exactly when the first selected row is the
    // user's; false (nothing changes) when deleting is not allowed.
    bool UpdateDeleteButton();

    // The model the front-ends draw and the state shows.
    bool IsDeleteEnabled() const;
    bool IsShowing() const { return m_bShowing; }
    const CXString& GetDeleteText() const { return m_deleteText; }
    const CXString& GetStatusText() const { return m_statusText; }
    const std::vector<std::int32_t>& GetJobIds() const { return m_jobIds; }
    // The delete button a front-end draws; null before Create.
    UIButtonControl* GetDeleteButton() const { return m_deleteButton.get(); }
    // The tool tip of the button when its text had to be cut.
    const ToolTipToolInfo& GetDeleteTip() const { return m_deleteTip; }
    static const std::vector<JobPageColumn>& Columns();

protected:
    std::string DescribeStateMembers() const override;

private:
    // The delete button's walk over the selected rows.
    LRESULT DeleteSelectedJobs();
    void SetDeleteEnabled(bool enabled);
    // The job id the row's job has in the model now; false when the model
    // no longer lists an active job of that owner and name.
    bool FindCurrentJobId(std::int32_t shownId, const CXString& owner, const CXString& name,
                          std::int32_t& jobId) const;

    std::unique_ptr<UIListViewControl> m_list;
    std::unique_ptr<UIServices> m_services;
    FeatureServices* m_featureServices;
    DeviceInterface* m_device;
    CXString m_currentUser;
    CXString m_deleteText;
    // Enabled exactly when deleting the selection is allowed.
    std::unique_ptr<UIButtonControl> m_deleteButton;
    CXString m_statusText;
    std::vector<std::int32_t> m_jobIds;
    // The status text of each row, for the state.
    std::vector<std::uint32_t> m_statusTexts;
    bool m_bDeleteAllowed = true;
    std::vector<WatchedJob>* m_watchedJobs;
    ToolTipToolInfo m_deleteTip;
    std::unique_ptr<UIToolTips> m_toolTips;
    bool m_bShowing = false;
    // What the last refill told the trace: rows listed, active jobs.
    int m_tracedRows = -1;
    int m_tracedActive = -1;
};
