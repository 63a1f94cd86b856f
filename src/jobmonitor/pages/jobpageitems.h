// What the active and completed jobs pages share: one job of the device's
// list ("job-object-attributes") as the pages read it, the status texts of
// a job's state and reasons, the times and copies as the list shows them,
// the "OnlyMyJobs" menu items and commands, and the pages' list as
// `tavik-host monitor ... state` shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "toolbelt/cxstring.h"
#include "toolbelt/utctime.h"
#include "win/windows.h"

class FeatureServices;
class ListViewBase;
class ProductData;
class UIListViewControl;
class UIServices;

// One job as the device lists it; members it does not carry read as empty
// text, 0 or an unset time.
struct JobPageItem {
    CXString name;
    CXString user;
    // The IPP "job-state" number (3 to 9); 0 when unknown.
    int state = 0;
    std::set<CXString> reasons;
    std::int32_t copies = 0;
    UtcTime created = UtcTime::Unset();
    UtcTime completed = UtcTime::Unset();
    std::int32_t jobId = 0;
};

// A column of a job page: its title text and width argument.
struct JobPageColumn {
    std::uint32_t titleText;
    int width;
};

namespace JobPageItems {

// The tab control's client area the pages lay out in, and the bottom of
// its tab strip (the window at its least size).
constexpr int kClientLeft = 0;
constexpr int kClientWidth = 462;
constexpr int kClientBottom = 290;
constexpr int kTabItemBottom = 21;

constexpr UINT kOnlyMyJobsCommand = 4000;
constexpr UINT kAllJobsCommand = 4001;

// The jobs of the model's list, in its order; copies and the completion
// time only where the model supports them for the item.
std::vector<JobPageItem> ReadJobs(FeatureServices& services);

// The status text of a job that is still active (state 3 to 6), and of a
// finished one (7 to 9; a reason that says it was canceled wins).
std::uint32_t ActiveStatusText(const JobPageItem& job);
std::uint32_t CompletedStatusText(const JobPageItem& job);
bool IsFinished(int state);

// "%X %x": in the local zone for a device of the web service (TKDS),
// else as stored; empty for an unset time.
CXString FormatJobTime(const UtcTime& time, bool webServiceDevice);
// The product's "TKDS_SUPPORT" is not blank.
bool IsWebServiceDevice(const ProductData* product);
CXString CopiesText(std::int32_t copies);

// "OnlyMyJobs" of the user's "Printwatch" values.
bool OnlyMyJobs();
// Commands 4000 and 4001 store the value; true for them.
bool HandleOnlyMyJobsCommand(WPARAM wParam);
// Inserts the two items by position at the menu's top (a TabMenu), the
// one that holds checked; false (nothing added) when show is false.
bool AddOnlyMyJobsItems(void* menu, bool show);

// `,"columns":[...],"rows":[...],"menu":[...]` of a page's list: each
// row's cells, job id and status text.
std::string DescribeList(const std::vector<JobPageColumn>& columns, const ListViewBase& list,
                         const std::vector<std::int32_t>& jobIds, const std::vector<std::uint32_t>& statusTexts);
std::string DescribeMenu();
// A page's job list on the tab control, below its tab strip, with the
// columns inserted and the border bit flipped.
std::unique_ptr<UIListViewControl> MakeJobList(HWND tabControl, int id, UIServices& services,
                                               const std::vector<JobPageColumn>& columns);

}  // namespace JobPageItems
