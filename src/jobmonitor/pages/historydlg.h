// HistoryDlg, the completed jobs page (tab key 4): the device's jobs that
// were canceled, aborted or completed, only the user's while "OnlyMyJobs"
// holds, with the time each one completed. A device of the web service
// lists its newest jobs first, so there the rows stand in the reverse of
// the model's order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "jobmonitor/pages/jobpageitems.h"
#include "jobmonitor/pages/tabbase.h"

class FeatureServices;
class UIListViewControl;
class UIServices;

class HistoryDlg : public TabBase {
public:
    static constexpr int kListId = 5061;
    static constexpr std::uint32_t kTitleText = 1505;

    // The services are the tracker's.
    HistoryDlg(HWND tabControl, ProductData* product, const CXString& printerName, const CXString& runFolder,
               FeatureServices* services);
    ~HistoryDlg() override;

    void Create() override;
    void Hide() override;
    void Show() override;
    CXString GetTitle() override { return m_title; }
    void Layout() override;
    void OnJobsChanged() override { FillJobList(); }
    CXString GetHelpId() override { return CXString("db_completed_jobs"); }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool AddMenuItems(void* menu, bool show) override { return JobPageItems::AddOnlyMyJobsItems(menu, show); }
    std::uint32_t GetTitleTextId() const override { return kTitleText; }
    HWND GetListWindow() const override;

    // Rebuilds the list from the model.
    void FillJobList();
    bool IsShowing() const { return m_bShowing; }
    static const std::vector<JobPageColumn>& Columns();

protected:
    std::string DescribeStateMembers() const override;

private:
    CXString m_currentUser;
    std::unique_ptr<UIListViewControl> m_list;
    std::unique_ptr<UIServices> m_services;
    FeatureServices* m_featureServices;
    std::vector<std::int32_t> m_jobIds;
    std::vector<std::uint32_t> m_statusTexts;
    bool m_bShowing = false;
    // The row count last traced.
    int m_tracedRows = -1;
};
