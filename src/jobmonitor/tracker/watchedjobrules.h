// What the tracker decides about a watched job from the device's lists:
// the items of "job-object-attributes" and "alert-status-col" as plain
// records, and the rules over them, free of the data model and the window
// so that they can be shown case by case.
//
//  - FindByClientId: the first item whose client job id equals the entry's,
//    ignoring case; an empty id matches no item (without one, the first
//    job of anyone that has none would be taken as the user's).
//  - HeldOrStoppedText: the pop-up text of a held (4) or stopped (6) job.
//  - FirstCriticalAlert: the first critical alert outside the scanner.
//  - WebServiceOutcome, NameAndUserOutcome, TamarackOutcome: whether the
//    job ended and which pop-up tells of it.
//  - FinishedIds: the device's finished jobs of a name and user, which a
//    job the print system has not sent yet cannot be.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "toolbelt/cxstring.h"

// One job of the device's list. State is the job's state number (3
// pending, 4 held, 5 processing, 6 stopped, 7 canceled, 8 aborted, 9
// completed), 0 when the device gave none.
struct DeviceJobItem {
    CXString clientJobId;
    CXString name;
    CXString user;
    int state = 0;
    std::vector<CXString> reasons;
    CXString message;
    // The device's own id of the job ("job-id"), 0 when it gave none.
    std::int32_t jobId = 0;
};

// One alert of the device.
struct DeviceAlertItem {
    CXString severity;
    CXString area;
    std::optional<CXString> brief;
    std::optional<CXString> detailed;
};

// The pop-ups that tell of a job's end.
enum class JobOutcomePopup {
    kNone,
    kCompleted,
    kCompletedWithErrors,
    kCompletedWithRestrictions,
    kCanceled,
    kAbortedByRestrictions,
};

struct JobOutcome {
    bool found = false;
    JobOutcomePopup popup = JobOutcomePopup::kNone;
    // The device's "job-state-message" for the pop-ups that show one.
    CXString message;
};

namespace WatchedJobRules {

// The text of an alert pop-up of the job: the text id, 0 for an empty text.
constexpr std::uint32_t kHeldOnCreateText = 4747;
constexpr std::uint32_t kHeldText = 3897;
constexpr std::uint32_t kCompletedWithErrorsText = 4748;

const DeviceJobItem* FindByClientId(const std::vector<DeviceJobItem>& jobs, const CXString& clientJobId);
// State 4 or 6 only.
std::uint32_t HeldOrStoppedText(int state, const std::vector<CXString>& reasons);
// The alert's text: the brief one, else the detailed one; null without a
// critical alert outside "scan".
std::optional<CXString> FirstCriticalAlert(const std::vector<DeviceAlertItem>& alerts);
// A device that answers job queries through its web service.
JobOutcome WebServiceOutcome(const std::vector<DeviceJobItem>& jobs, const CXString& clientJobId);
// Any other device: its items of that name and user; the last finished
// one decides, unless one of them still runs before it. Items whose device
// id is set aside (jobs that ended before this one was sent) are no items
// of this job.
JobOutcome NameAndUserOutcome(const std::vector<DeviceJobItem>& jobs, const CXString& documentName,
                              const CXString& user, const std::set<std::int32_t>& setAside = {});
// The device ids of the finished items of that name and user.
std::vector<std::int32_t> FinishedIds(const std::vector<DeviceJobItem>& jobs, const CXString& documentName,
                                      const CXString& user);
// A completed job record of a tamarack device, by its state's keyword.
JobOutcome TamarackOutcome(const CXString& stateKeyword);
// The state number of a "job-state" value keyword ("3" to "9"); 0 else.
int JobStateNumber(const CXString& keyword);

}  // namespace WatchedJobRules
