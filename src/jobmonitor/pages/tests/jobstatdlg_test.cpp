// The active jobs page over a data model's job list: at most 30 rows of the
// jobs still active, the columns and status texts, the creation time as
// stored, the delete button that follows the first selected row, the
// only-my-jobs commands and menu, and a delete that cannot reach a device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/deviceinterface.h"
#include "jobmonitor/pages/historydlg.h"
#include "jobmonitor/pages/jobstatdlg.h"
#include "jobmonitor/pages/tests/jobpagetesting.h"
#include "jobmonitor/tracker/trackerdlg.h"
#include "toolbelt/listviewbase.h"
#include "toolbelt/productdata.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/user.h"
#include "viewkit/uibuttoncontrol.h"
#include "win/commctrl.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"

namespace jobstatdlg_test {

using jobpagetesting::JobModel;
using jobpagetesting::JobSpec;
using jobpagetesting::TabControl;

// Own jobs are told from others by their owner, so the jobs a test means as its own carry the name
// of the user who runs it. "bob" has to be somebody else.
std::string Me()
{
    return User::GetCurrentUserName().ToUtf8();
}

// A page on its tab control over the model, created and shown.
class ActivePage {
public:
    // Product and device may both be null. The body registers the page with its tab control before
    // creating and showing it, so a test starts with a list already filled from the model.
    ActivePage(JobModel& model, ProductData* product = nullptr, DeviceInterface* device = nullptr)
        : m_page(m_tabs.Window(), product, CXString("Office"), CXString("/tmp"), &model.Services(), device,
                 &m_watched)
    {
        m_tabs.SetPage(&m_page);
        m_page.Create();
        m_page.Show();
    }
    JobStatDlg& Page() { return m_page; }
    ListViewBase List() { return ListViewBase(m_page.GetListWindow()); }
    std::vector<std::string> Column(int column)
    {
        std::vector<std::string> texts;
        ListViewBase list = List();
        for (int row = 0; row < list.getRowCount(); ++row) {
            texts.push_back(list.getRowData(row, column).ToUtf8());
        }
        return texts;
    }
    // The command goes to the tab control's window, and the page gets it through its registration
    // with SetPage(). The result is 1 for a command the page handled and 0 for one it left alone,
    // such as a delete while the button is disabled.
    LRESULT Command(WPARAM command) { return SendMessageW(m_tabs.Window(), WM_COMMAND, command, 0); }
    std::vector<WatchedJob>& Watched() { return m_watched; }

private:
    // The order of the members matters. The page is constructed with the tab control's window and
    // the address of the watched jobs, so both must exist before it, and they outlive it because
    // members are destroyed in reverse.
    TabControl m_tabs;
    std::vector<WatchedJob> m_watched;
    JobStatDlg m_page;
};

TEST(JobStatDlg, ThirtyRowsOfTheFirstJobsStillActiveInTheListsOrder)
{
    JobModel model;
    std::vector<JobSpec> jobs;
    for (int i = 0; i < 32; ++i) {
        jobs.push_back(JobSpec{"job-" + std::to_string(i), i % 2 == 0 ? Me() : "bob", 3 + i % 4, {}, i, i});
        if (i == 3) {
            // Finished jobs belong to the completed page and do not count.
            jobs.push_back(JobSpec{"done", Me(), 9});
            jobs.push_back(JobSpec{"canceled", Me(), 7});
        }
    }
    model.SetJobs(jobs);
    ActivePage page(model);
    ListViewBase list = page.List();
    ASSERT_EQ(list.getRowCount(), 30);
    EXPECT_EQ(page.Column(0).front(), "job-0");
    // The two finished jobs sit after job-3. If they used up places, the 30 rows would end at
    // job-27, and row 7 would be job-5 with the value 5 in column 3 instead of 7.
    EXPECT_EQ(page.Column(0).back(), "job-29");
    EXPECT_EQ(page.Column(3)[7], "7");
    EXPECT_EQ(page.Page().GetJobIds().size(), 30u);
    EXPECT_EQ(page.Page().GetJobIds()[29], 29);

    // Five columns: their titles and width arguments.
    const ListViewModel* shown = GetListViewModel(page.Page().GetListWindow());
    ASSERT_NE(shown, nullptr);
    const std::vector<std::pair<std::uint32_t, int>> columns{{10, 29}, {1469, 12}, {2159, 18}, {3659, 10}, {510, 31}};
    ASSERT_EQ(shown->GetColumns().size(), columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(CXString(shown->GetColumns()[i].title), TextResourceLoader::LoadStringW(columns[i].first));
        EXPECT_EQ(shown->GetColumns()[i].width, columns[i].second);
    }
    EXPECT_EQ(shown->GetWindowStyle() & WS_BORDER, 0u) << "the border bit is flipped off";
    EXPECT_EQ(shown->GetExtendedStyle(), LVS_EX_DOUBLEBUFFER);
}

// The state alone does not settle the text, the reasons refine it. State 4 gives 4751 without
// reasons, 4124 when held on creation, and 4750 when the password wait is there too, so that
// reason outranks the hold. State 6 falls back to the same 4751.
TEST(JobStatDlg, TheStatusTextComesFromTheStateAndItsReasons)
{
    struct Case {
        int state;
        std::vector<std::string> reasons;
        std::uint32_t text;
    };
    const std::vector<Case> cases{
        {3, {"job-printing"}, 4749},
        {4, {"job-held-on-create", "job-password-wait"}, 4750},
        {4, {"job-held-on-create"}, 4124},
        {4, {}, 4751},
        {5, {"job-printing"}, 3025},
        {5, {}, 1478},
        {6, {"job-suspended-by-user"}, 4124},
        {6, {"job-suspended-by-system"}, 4124},
        {6, {"job-queued-for-marker"}, 4752},
        {6, {}, 4751},
    };
    std::vector<JobSpec> jobs;
    for (const Case& c : cases) {
        // Ten jobs stay under the limit of 30 and their states are active ones, so row i is case
        // i.
        jobs.push_back(JobSpec{"job", Me(), c.state, c.reasons});
    }
    JobModel model;
    model.SetJobs(jobs);
    ActivePage page(model);
    const std::vector<std::string> texts = page.Column(2);
    ASSERT_EQ(texts.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(texts[i], TextResourceLoader::LoadStringW(cases[i].text).ToUtf8()) << "case " << i;
    }
}

TEST(JobStatDlg, TheCreationTimeIsShownAsStoredUnlessTheDeviceIsOfTheWebService)
{
    const char* was = std::getenv("TZ");
    const std::optional<std::string> saved = was != nullptr ? std::optional<std::string>(was) : std::nullopt;
    // Tokyo is nine hours ahead of UTC, so a converted time cannot be mistaken for the stored one:
    // 10:01 becomes 19:01 on the same date. The old zone was copied first, since setenv may
    // invalidate the pointer from getenv.
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    JobModel model;
    model.SetJobs({JobSpec{"memo", Me(), 3, {}, 1, 0, "2024-05-31T10:01:00"}, JobSpec{"no time", Me(), 3}});
    {
        ActivePage page(model);
        EXPECT_EQ(page.Column(4), (std::vector<std::string>{"10:01:00 05/31/24", ""}));
    }
    ProductData webService;
    webService.SetInfo(CXString("TKDS_SUPPORT"), CXString("1"));
    {
        ActivePage page(model, &webService);
        EXPECT_EQ(page.Column(4).front(), "19:01:00 05/31/24");
    }
    // The checks above are EXPECTs, which do not leave the test, so the zone is restored for later
    // tests even when one of them fails. A variable that was not set is removed again, because an
    // empty TZ is not the same as none.
    if (saved) {
        setenv("TZ", saved->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(JobStatDlg, TheDeleteButtonFollowsTheFirstSelectedRow)
{
    JobModel model;
    model.SetJobs({JobSpec{"mine", Me(), 3, {}, 1, 0}, JobSpec{"bob's", "bob", 3, {}, 1, 1},
                   JobSpec{"mine too", Me(), 5, {}, 1, 2}});
    ActivePage page(model);
    EXPECT_FALSE(page.Page().IsDeleteEnabled()) << "nothing selected";
    // Rows 0 and 2 are the user's and row 1 is bob's. The first selected row decides: {0, 1}
    // enables the button although bob's job is in it, and {1, 2} disables it although row 2 alone
    // would enable it.
    const struct {
        std::vector<int> rows;
        bool enabled;
    } clicks[] = {{{1}, false}, {{0}, true}, {{0, 1}, true}, {{1, 2}, false}, {{2}, true}, {{}, false}};
    for (const auto& click : clicks) {
        ASSERT_TRUE(page.List().selectRows(click.rows));
        EXPECT_EQ(page.Page().IsDeleteEnabled(), click.enabled) << click.rows.size();
    }

    // Jobs of a tamarack device are never deleted from here.
    ProductData tamarack;
    tamarack.SetControllerFamily(ControllerFamilies::kTamarack);
    ActivePage other(model, &tamarack);
    other.List().selectRows({0});
    EXPECT_FALSE(other.Page().IsDeleteEnabled());
    EXPECT_FALSE(other.Page().UpdateDeleteButton());
}

// The delete button is a button control a front-end draws: below the status
// line, shown with the page, enabled with the selection, and a press is the
// page's delete command.
TEST(JobStatDlg, TheDeleteButtonIsAControlThatAPressDeletesThrough)
{
    JobModel model;
    model.SetJobs({JobSpec{"mine", Me(), 3, {}, 1, 0}, JobSpec{"bob's", "bob", 3, {}, 1, 1}});
    ActivePage page(model);
    UIButtonControl* button = page.Page().GetDeleteButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetId(), JobStatDlg::kDeleteButtonId);
    EXPECT_EQ(button->GetText(), u"Delete Job");
    EXPECT_EQ(button->GetPosition().x, 12);
    EXPECT_EQ(button->GetPosition().y, JobPageItems::kClientBottom - 3 - 35);
    EXPECT_EQ(button->GetSize().cx, 200);
    EXPECT_EQ(button->GetSize().cy, 25);
    EXPECT_TRUE(button->IsShown());
    EXPECT_TRUE(button->GetToolTip().empty()) << "the text fits";
    EXPECT_FALSE(button->IsEnabled());

    page.List().selectRows({0});
    EXPECT_TRUE(button->IsEnabled());
    // Without a device the press deletes nothing and refreshes the list.
    button->Click();
    // The messages are pumped before the checks, so that a press that travels through the queue
    // has reached the page. A selection of -1 means that no row is selected any more.
    PumpThreadMessages(0);
    EXPECT_EQ(page.List().getSelection(0), -1) << "the press reached the page";
    EXPECT_FALSE(button->IsEnabled());

    page.Page().Hide();
    EXPECT_FALSE(button->IsShown());
}

TEST(JobStatDlg, ADeleteWithoutADeviceOrARecordedIdDeletesNothingAndRefreshes)
{
    JobModel model;
    model.SetJobs({JobSpec{"mine", Me(), 3, {}, 1, 0}, JobSpec{"mine too", Me(), 3, {}, 1, 1}});
    ActivePage page(model);
    page.List().selectRows({0, 1});
    ASSERT_TRUE(page.Page().IsDeleteEnabled());
    // The result tells that the page took the command, not that a job was deleted: both rows are
    // still there afterwards.
    EXPECT_EQ(page.Command(JobStatDlg::kDeleteButtonId), 1) << "a failed delete is handled";
    EXPECT_EQ(page.List().getRowCount(), 2);
    EXPECT_EQ(page.List().getSelection(0), -1) << "the list was refreshed";
    EXPECT_FALSE(page.Page().IsDeleteEnabled());
    // A disabled button does nothing.
    EXPECT_EQ(page.Command(JobStatDlg::kDeleteButtonId), 0);
}

TEST(JobStatDlg, ARowWhoseJobLeftTheModelIsNotSentAndTheStatusLineSaysSo)
{
    // A device interface that found no device: every cancel it is asked for fails.
    ProductData product;
    DeviceInterface device(CXString("Office"), CXString(), nullptr, DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH, 3,
                           &product, nullptr, CXString("public"), CXString("private"), false);
    JobModel model;
    model.SetJobs({JobSpec{"A", Me(), 3, {}, 1, 0}, JobSpec{"B", Me(), 3, {}, 1, 1}});
    ActivePage page(model, nullptr, &device);
    page.Watched().push_back(WatchedJob{});
    page.List().selectRows({0, 1});
    // The device's list changed before the page was refilled: "A" is gone
    // and "B" took its place.
    model.SetJobs({JobSpec{"B", Me(), 3, {}, 1, 0}});
    // Job id 0 now names "B", while the page still has it on record for "A" in row 0. A delete
    // that went by the id alone would cancel "B" in place of "A", so the page has to notice the
    // difference, and it sends neither row.
    EXPECT_EQ(page.Command(JobStatDlg::kDeleteButtonId), 1);
    EXPECT_EQ(page.Page().GetStatusText(), TextResourceLoader::LoadStringW(JobStatDlg::kListChangedText));
    EXPECT_EQ(page.Column(0), (std::vector<std::string>{"B"}));
    EXPECT_FALSE(page.Watched().front().deleted) << "nothing was asked of the device";

    // "B" is found at its new place and asked of the device, which fails.
    page.List().selectRows({0});
    // The refill gave the row of "B" its new id 0, so page and model agree and the request goes
    // out. The deleted mark is set although the cancel fails, which makes it the sign that the
    // device was asked.
    EXPECT_EQ(page.Command(JobStatDlg::kDeleteButtonId), 1);
    EXPECT_TRUE(page.Page().GetStatusText().IsEmpty());
    EXPECT_EQ(page.Column(0), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(page.Watched().front().deleted);
}

TEST(JobStatDlg, OnlyMyJobsIsOneValueOfBothJobPagesAndTheirMenus)
{
    JobModel model;
    model.SetJobs({JobSpec{"mine", Me(), 3}, JobSpec{"bob's", "bob", 3}, JobSpec{"old", "bob", 9},
                   JobSpec{"older", Me(), 9}});
    ActivePage page(model);
    TabMenu menu;
    // With false nothing is offered and the menu stays empty. With true two entries are added, and
    // a null menu asks whether there would be entries without adding them.
    EXPECT_FALSE(page.Page().AddMenuItems(&menu, false));
    EXPECT_TRUE(menu.empty());
    ASSERT_TRUE(page.Page().AddMenuItems(&menu, true));
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].id, 4000u);
    EXPECT_EQ(menu[0].textId, 831u);
    EXPECT_FALSE(menu[0].checked);
    EXPECT_EQ(menu[1].id, 4001u);
    EXPECT_TRUE(menu[1].checked);
    EXPECT_TRUE(page.Page().AddMenuItems(nullptr, true)) << "asked only";

    EXPECT_EQ(page.Command(4000), 1);
    EXPECT_EQ(page.Column(0), (std::vector<std::string>{"mine"}));
    // The completed page reads the same value at its refill.
    TabControl tabs;
    HistoryDlg history(tabs.Window(), nullptr, CXString("Office"), CXString("/tmp"), &model.Services());
    tabs.SetPage(&history);
    history.Create();
    history.Show();
    EXPECT_EQ(ListViewBase(history.GetListWindow()).getRowCount(), 1);
    EXPECT_EQ(SendMessageW(tabs.Window(), WM_COMMAND, 4001, 0), 1);
    EXPECT_EQ(ListViewBase(history.GetListWindow()).getRowCount(), 2);
    // The last command went to the completed page's tab control. This page takes up the changed
    // value when OnJobsChanged() refills it, and bob's job is back.
    page.Page().OnJobsChanged();
    EXPECT_EQ(page.Column(0), (std::vector<std::string>{"mine", "bob's"}));
    EXPECT_EQ(page.Command(5999), 0) << "other commands are not the page's";
}

TEST(JobStatDlg, TheStateShowsColumnsRowsTheButtonAndTheMenu)
{
    JobModel model;
    // The quotes in the name put the JSON escaping to the test, and different numbers keep the
    // fields apart: 2 comes out as the fourth cell and 7 as job_id. No creation time is given, so
    // the last cell is empty.
    model.SetJobs({JobSpec{"memo \"1\"", Me(), 5, {"job-printing"}, 2, 7}});
    ActivePage page(model);
    page.List().selectRows({0});
    const std::string state = page.Page().DescribeState();
    EXPECT_NE(state.find("\"title_id\":1253,\"help\":\"db_active_jobs\""), std::string::npos) << state;
    EXPECT_NE(state.find("\"columns\":[{\"title_id\":10,\"width\":29},"), std::string::npos) << state;
    EXPECT_NE(state.find("{\"cells\":[\"memo \\\"1\\\"\",\"" + Me() + "\",\"" +
                         TextResourceLoader::LoadStringW(3025).ToUtf8() + "\",\"2\",\"\"],\"job_id\":7,\"status_id\":3025}"),
              std::string::npos)
        << state;
    EXPECT_NE(state.find("\"delete\":{\"enabled\":true"), std::string::npos) << state;
    EXPECT_NE(state.find("\"menu\":[{\"id\":4000,\"text_id\":831,\"checked\":false},"
                         "{\"id\":4001,\"text_id\":2093,\"checked\":true}]"),
              std::string::npos)
        << state;
}

}  // namespace jobstatdlg_test
