/*
 * Reads the device's jobs out of the data model into plain JobPageItem values, turns their states,
 * reasons, times and copies into what the cells show, and builds and describes the list. ReadJobs
 * comes first; the status, time and copies functions then work on the values it returned without
 * going back to the model. The choice between the user's own jobs and all jobs lives in
 * TrackerUserValues, so the menu, its command and the row filter go by the same flag.
 */
#include "jobmonitor/pages/jobpageitems.h"

#include <array>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/datetimefeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "jobmonitor/pages/tabbase.h"
#include "jobmonitor/popups/trackeruservalues.h"
#include "jobmonitor/tracker/watchedjobrules.h"
#include "toolbelt/jsontext.h"
#include "toolbelt/listviewbase.h"
#include "toolbelt/number.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "viewkit/uiviews.h"

namespace {

// Members a job does not carry read as empty, 0 or unspecified.
const auto kJobPageAssert = static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(4);

CXString JobPageOptionKeyword(const OptionFeatureRef& option)
{
    ValueId value;
    option.GetValue(value, kJobPageAssert);
    // An unspecified option becomes an empty keyword, which the loop over the reasons drops.
    if (value.GetValueEnum() == DataModelIds::VALUE_ENUM_UNSPECIFIED) {
        return CXString();
    }
    return value.GetAsCpssString();
}

JobPageItem JobPageReadItem(FeatureServices& services, const ListOfFeaturesRef& item)
{
    JobPageItem job;
    item.GetStringFeature(FeatureId("job-name")).GetValue(job.name, kJobPageAssert);
    item.GetStringFeature(FeatureId("job-originating-user-name")).GetValue(job.user, kJobPageAssert);
    job.state = WatchedJobRules::JobStateNumber(JobPageOptionKeyword(item.GetOptionFeature(FeatureId("job-state"))));
    const ListOfValuesRef reasons = item.GetListOfValues(FeatureId("job-state-reasons"));
    for (unsigned int i = 0; i < reasons.GetNumItems(); ++i) {
        const CXString reason = JobPageOptionKeyword(reasons.GetOptionFeature(i));
        if (!reason.IsEmpty()) {
            job.reasons.insert(reason);
        }
    }
    // Copies a job does not carry (a device that no longer tells them once
    // the job ended) read as 0, not as the member's default of one copy.
    const IntegerFeatureRef copies = item.GetIntegerFeature(FeatureId("job-copies"));
    if (services.IsFeatureSupported(copies.GetFeatureIdWithContextRef(), true) && copies.IsSpecified()) {
        copies.GetValue(job.copies, kJobPageAssert);
    }
    // A time the job does not carry stays unset (the member's default is
    // no time of the job's).
    if (!item.GetDateTimeFeature(FeatureId("date-time-at-creation")).GetValue(job.created, kJobPageAssert)) {
        job.created = UtcTime::Unset();
    }
    const DateTimeFeatureRef completed = item.GetDateTimeFeature(FeatureId("date-time-at-completed"));
    // The time is read only where the feature is supported; an unset one later gives an empty cell
    // in FormatJobTime.
    if (!services.IsFeatureSupported(completed.GetFeatureIdWithContextRef(), true) ||
        !completed.GetValue(job.completed, kJobPageAssert)) {
        job.completed = UtcTime::Unset();
    }
    item.GetIntegerFeature(FeatureId("job-id")).GetValue(job.jobId, kJobPageAssert);
    return job;
}

bool JobPageHasReason(const JobPageItem& job, const char* reason)
{
    return job.reasons.count(CXString(reason)) != 0;
}

}  // namespace

namespace JobPageItems {

// An unsupported list, one without jobs and one that fails at its first job all come back empty.
// The vector stands outside the try, so when a later job throws, the jobs read before it are still
// returned.
std::vector<JobPageItem> ReadJobs(FeatureServices& services)
{
    std::vector<JobPageItem> jobs;
    try {
        const SettingIdentifier list{FeatureId("job-object-attributes")};
        if (!services.IsFeatureSupported(list, true)) {
            return jobs;
        }
        const ListOfValuesRef items = services.GetListOfValues(list);
        for (unsigned int i = 0; i < items.GetNumItems(); ++i) {
            jobs.push_back(JobPageReadItem(services, items.GetListOfFeatures(i)));
        }
    } catch (const TavikException&) {
        TavikTrace::Write(CXString("printwatch: the job list could not be read"));
    }
    return jobs;
}

// The state decides first, then the reasons, where the first match wins: in state 4 a job with
// both "job-password-wait" and "job-held-on-create" gets 4750, not 4124, and one with neither gets
// 4751. States outside 3 to 6 get 2218.
std::uint32_t ActiveStatusText(const JobPageItem& job)
{
    switch (job.state) {
    case 3:
        return 4749;
    case 4:
        if (JobPageHasReason(job, "job-password-wait")) {
            return 4750;
        }
        return JobPageHasReason(job, "job-held-on-create") ? 4124 : 4751;
    case 5:
        return JobPageHasReason(job, "job-printing") ? 3025 : 1478;
    case 6:
        if (JobPageHasReason(job, "job-held-on-create") || JobPageHasReason(job, "job-suspended-by-user") ||
            JobPageHasReason(job, "job-suspended-by-system")) {
            return 4124;
        }
        return JobPageHasReason(job, "job-queued-for-marker") ? 4752 : 4751;
    default:
        return 2218;
    }
}

// A cancel reason outweighs the state: state 9 with "job-canceled-by-user" gives 2156, as states 7
// and 8 do. Only then do errors count. Nothing here checks that the job has ended, so HistoryDlg
// filters with IsFinished first.
std::uint32_t CompletedStatusText(const JobPageItem& job)
{
    const bool canceled = JobPageHasReason(job, "job-canceled-by-operator") ||
                          JobPageHasReason(job, "job-canceled-at-device") ||
                          JobPageHasReason(job, "job-canceled-by-user");
    if (canceled || job.state == 7 || job.state == 8) {
        return 2156;
    }
    return JobPageHasReason(job, "job-completed-with-errors") ? 4754 : 2740;
}

bool IsFinished(int state)
{
    return state == 7 || state == 8 || state == 9;
}

// For a web service device the time is shown in the current time zone, for others in UTC: two
// hours ahead of UTC, a stored 14:00 shows as 16:00 for the first and 14:00 for the second.
CXString FormatJobTime(const UtcTime& time, bool webServiceDevice)
{
    if (!time.IsSet()) {
        return CXString();
    }
    const CXString format("%X %x");
    if (webServiceDevice) {
        return time.FormatTimeInCurrentTimeZone(format);
    }
    std::tm stored{};
    time.GetTimeInUtc(stored);
    return UtcTime::FormatTmStruct(stored, format);
}

bool IsWebServiceDevice(const ProductData* product)
{
    if (product == nullptr) {
        return false;
    }
    CXString support = product->GetInfo(CXString("TKDS_SUPPORT"));
    // A value of blanks alone counts as no web service, like an empty one.
    return !support.Trim().IsEmpty();
}

CXString CopiesText(std::int32_t copies)
{
    return Number(copies).GetStringValue(0, 0.499999, false, false, true);
}

bool OnlyMyJobs()
{
    return TrackerUserValues::GetFlag(TrackerUserValues::kOnlyMyJobs);
}

bool HandleOnlyMyJobsCommand(WPARAM wParam)
{
    // The low word of WM_COMMAND's wParam is the command's id; the high word can carry a
    // notification code and must stay out of the comparison.
    const UINT command = static_cast<UINT>(wParam & 0xFFFF);
    if (command != kOnlyMyJobsCommand && command != kAllJobsCommand) {
        return false;
    }
    // The flag is set by which command came, not toggled, so choosing the checked item again
    // changes nothing.
    TrackerUserValues::SetFlag(TrackerUserValues::kOnlyMyJobs, command == kOnlyMyJobsCommand);
    return true;
}

// The menu must point to a TabMenu, since the cast from void* checks nothing. A null menu adds no
// items but still returns true when show is set.
bool AddOnlyMyJobsItems(void* menu, bool show)
{
    if (!show) {
        return false;
    }
    if (auto* items = static_cast<TabMenu*>(menu)) {
        const bool only = OnlyMyJobs();
        // Both items go in at the front, above entries already there, and exactly one of them is
        // checked.
        items->insert(items->begin(), TabMenuItem{kOnlyMyJobsCommand, 831, only});
        items->insert(items->begin() + 1, TabMenuItem{kAllJobsCommand, 2093, !only});
    }
    return true;
}

std::string DescribeList(const std::vector<JobPageColumn>& columns, const ListViewBase& list,
                         const std::vector<std::int32_t>& jobIds, const std::vector<std::uint32_t>& statusTexts)
{
    std::string text = ",\"columns\":[";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        text += (i == 0 ? "" : ",") + std::string("{\"title_id\":") + std::to_string(columns[i].titleText) +
                ",\"width\":" + std::to_string(columns[i].width) + "}";
    }
    text += "],\"rows\":[";
    for (int row = 0; row < list.getRowCount(); ++row) {
        text += row == 0 ? "{\"cells\":[" : ",{\"cells\":[";
        for (int column = 0; column < list.getColumnCount(); ++column) {
            text += (column == 0 ? "" : ",") + JsonString(list.getRowData(row, column));
        }
        const auto at = static_cast<std::size_t>(row);
        // A row past the end of either array is written with 0 instead of being read out of
        // bounds.
        text += "],\"job_id\":" + std::to_string(at < jobIds.size() ? jobIds[at] : 0) +
                ",\"status_id\":" + std::to_string(at < statusTexts.size() ? statusTexts[at] : 0) + "}";
    }
    return text + "]";
}

std::string DescribeMenu()
{
    // The items come from AddOnlyMyJobsItems itself, so the description follows the menu's own
    // numbers and check marks.
    TabMenu menu;
    AddOnlyMyJobsItems(&menu, true);
    std::string text = ",\"menu\":[";
    for (std::size_t i = 0; i < menu.size(); ++i) {
        text += (i == 0 ? "" : ",") + std::string("{\"id\":") + std::to_string(menu[i].id) +
                ",\"text_id\":" + std::to_string(menu[i].textId) +
                ",\"checked\":" + (menu[i].checked ? "true" : "false") + "}";
    }
    return text + "]";
}

std::unique_ptr<UIListViewControl> MakeJobList(HWND tabControl, int id, UIServices& services,
                                               const std::vector<JobPageColumn>& columns)
{
    const int top = kTabItemBottom + 3;
    auto control = std::make_unique<UIListViewControl>(tabControl, id, services, nullptr, POINT{kClientLeft, top},
                                                       SIZE{kClientWidth, kClientBottom - 3 - top}, true, nullptr,
                                                       0x10000, false);
    ListViewBase list(control->getHwnd());
    for (const JobPageColumn& column : columns) {
        list.insertColumn(TextResourceLoader::LoadStringW(column.titleText), -1, column.width);
    }
    // The exclusive or flips WS_BORDER and leaves the other style bits alone; doing it twice would
    // bring the first border state back.
    list.setWindowStyle(list.getWindowStyle() ^ WS_BORDER);
    return control;
}

}  // namespace JobPageItems
