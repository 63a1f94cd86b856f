// The completed jobs page over a data model's job list: finished jobs only,
// their status texts (a cancel reason wins over the state), the completion
// time and copies where the model has them, and the web-service device's
// list shown newest last.
#include <gtest/gtest.h>

#include <string>

#include "jobmonitor/pages/historydlg.h"
#include "jobmonitor/pages/tests/jobpagetesting.h"
#include "toolbelt/listviewbase.h"
#include "toolbelt/productdata.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/user.h"

namespace historydlg_test {

using jobpagetesting::JobModel;
using jobpagetesting::JobSpec;
using jobpagetesting::TabControl;

// Reads the cells from the page's list window from the top down, so comparing the result checks
// the order of the rows as well as their texts.
std::vector<std::string> Column(const HistoryDlg& page, int column)
{
    std::vector<std::string> texts;
    const ListViewBase list(page.GetListWindow());
    for (int row = 0; row < list.getRowCount(); ++row) {
        texts.push_back(list.getRowData(row, column).ToUtf8());
    }
    return texts;
}

TEST(HistoryDlg, FinishedJobsOnlyWithTheirStatusTexts)
{
    struct Case {
        int state;
        std::vector<std::string> reasons;
        std::uint32_t text;  // 0: not listed
    };
    // State 9 takes its text from the reasons, and a cancel reason wins even when an error reason
    // stands beside it. States 7 and 8 give the cancel text without any reason, and 3 to 6 must
    // not be listed.
    const std::vector<Case> cases{
        {9, {}, 2740},
        {9, {"job-completed-with-errors"}, 4754},
        {9, {"job-canceled-by-user"}, 2156},
        {9, {"job-canceled-at-device"}, 2156},
        {9, {"job-canceled-by-operator", "job-completed-with-errors"}, 2156},
        {7, {}, 2156},
        {8, {}, 2156},
        {3, {}, 0},
        {4, {}, 0},
        {5, {"job-printing"}, 0},
        {6, {}, 0},
    };
    std::vector<JobSpec> jobs;
    std::vector<std::string> expected;
    // Every case becomes a job, but only those with a text add an expected row, so an unfinished
    // job that was listed would make the columns differ.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        jobs.push_back(JobSpec{"job-" + std::to_string(i), "bob", cases[i].state, cases[i].reasons});
        if (cases[i].text != 0) {
            expected.push_back(TextResourceLoader::LoadStringW(cases[i].text).ToUtf8());
        }
    }
    JobModel model;
    model.SetJobs(jobs);
    // Declared before the page and so destroyed after it, since TabBase keeps this window's
    // handle.
    TabControl tabs;
    HistoryDlg page(tabs.Window(), nullptr, CXString("Office"), CXString("/tmp"), &model.Services());
    page.Create();
    EXPECT_FALSE(page.IsShowing());
    page.Show();
    EXPECT_EQ(Column(page, 2), expected);
    EXPECT_EQ(Column(page, 0).front(), "job-0");
    const std::string state = page.DescribeState();
    EXPECT_NE(state.find("\"title_id\":1505,\"help\":\"db_completed_jobs\""), std::string::npos) << state;
    EXPECT_NE(state.find("{\"title_id\":2082,\"width\":25}]"), std::string::npos) << state;
    EXPECT_NE(state.find("\"status_id\":4754"), std::string::npos) << state;
}

// Both pages read the same model and differ only in their product data, so the reversed order can
// come only from the web-service setting.
TEST(HistoryDlg, AWebServiceDeviceListsItsJobsInTheReverseOrder)
{
    JobModel model;
    // A has 2 copies and a completion time. B keeps the default of one copy and has no time; C's
    // -1 makes SetJobs leave the copies out.
    model.SetJobs({JobSpec{"A", "bob", 9, {}, 2, 1, "", "2024-05-31T10:01:00"}, JobSpec{"B", "bob", 7},
                   JobSpec{"C", "bob", 8, {}, -1}});
    TabControl tabs;
    HistoryDlg plain(tabs.Window(), nullptr, CXString("Office"), CXString("/tmp"), &model.Services());
    plain.Create();
    plain.Show();
    EXPECT_EQ(Column(plain, 0), (std::vector<std::string>{"A", "B", "C"}));
    // The completion time as stored; a job without copies or time shows 0 and nothing.
    EXPECT_EQ(Column(plain, 3)[0], "2");
    // The stored 2024-05-31T10:01:00 appears with the time first and a two-digit year.
    EXPECT_EQ(Column(plain, 4)[0], "10:01:00 05/31/24");
    EXPECT_EQ(Column(plain, 4)[1], "");

    ProductData webService;
    // This entry is what makes the product count as a web-service device; the page above had no
    // product at all.
    webService.SetInfo(CXString("TKDS_SUPPORT"), CXString("1"));
    HistoryDlg reversed(tabs.Window(), &webService, CXString("Office"), CXString("/tmp"), &model.Services());
    reversed.Create();
    reversed.Show();
    EXPECT_EQ(Column(reversed, 0), (std::vector<std::string>{"C", "B", "A"}));
}

}  // namespace historydlg_test
