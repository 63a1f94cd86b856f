#include "jobmonitor/tracker/watchedjobrules.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool HasReason(const std::vector<CXString>& reasons, std::initializer_list<const char*> wanted)
{
    return std::any_of(reasons.begin(), reasons.end(), [&](const CXString& reason) {
        return std::any_of(wanted.begin(), wanted.end(), [&](const char* one) { return reason == CXString(one); });
    });
}

bool IsFinished(int state)
{
    return state == 7 || state == 8 || state == 9;
}

}  // namespace

namespace WatchedJobRules {

const DeviceJobItem* FindByClientId(const std::vector<DeviceJobItem>& jobs, const CXString& clientJobId)
{
    if (clientJobId.IsEmpty()) {
        return nullptr;
    }
    for (const DeviceJobItem& job : jobs) {
        if (job.clientJobId.CompareNoCase(clientJobId) == 0) {
            return &job;
        }
    }
    return nullptr;
}

std::uint32_t HeldOrStoppedText(int state, const std::vector<CXString>& reasons)
{
    if (state == 4) {
        if (HasReason(reasons, {"job-password-wait"})) {
            return 0;
        }
        return HasReason(reasons, {"job-held-on-create"}) ? kHeldOnCreateText : kHeldText;
    }
    return HasReason(reasons, {"job-held-on-create", "job-suspended-by-user", "job-suspended-by-system"})
               ? kHeldOnCreateText
               : kHeldText;
}

std::optional<CXString> FirstCriticalAlert(const std::vector<DeviceAlertItem>& alerts)
{
    for (const DeviceAlertItem& alert : alerts) {
        if (alert.severity == CXString("critical") && alert.area != CXString("scan")) {
            CXString brief = alert.brief.value_or(CXString());
            if (!CXString(brief).Trim().IsEmpty()) {
                return brief;
            }
            return alert.detailed.value_or(CXString());
        }
    }
    return std::nullopt;
}

JobOutcome WebServiceOutcome(const std::vector<DeviceJobItem>& jobs, const CXString& clientJobId)
{
    const DeviceJobItem* job = FindByClientId(jobs, clientJobId);
    if (job == nullptr || (job->state >= 3 && job->state <= 6)) {
        return {};
    }
    JobOutcome outcome{true, JobOutcomePopup::kNone, job->message};
    const std::vector<CXString>& reasons = job->reasons;
    const bool canceled = HasReason(reasons, {"job-canceled-at-device", "job-canceled-by-operator", "job-canceled-by-user"});
    if (job->state == 9) {
        if (HasReason(reasons, {"job-completed-with-errors"})) {
            outcome.popup = JobOutcomePopup::kCompletedWithErrors;
        } else if (HasReason(reasons, {"job-completed-successfully"})) {
            outcome.popup = JobOutcomePopup::kCompleted;
        } else if (canceled) {
            outcome.popup = JobOutcomePopup::kCanceled;
        }
        return outcome;
    }
    if (HasReason(reasons, {"job-canceled-by-operator"}) && HasReason(reasons, {"context-based-restrictions-violated"})) {
        outcome.popup = JobOutcomePopup::kAbortedByRestrictions;
    } else if (job->state == 7 || job->state == 8 || canceled) {
        outcome.popup = JobOutcomePopup::kCanceled;
    } else if (HasReason(reasons, {"job-completed-with-errors", "context-based-restrictions-violated"})) {
        outcome.popup = JobOutcomePopup::kCompletedWithRestrictions;
    }
    return outcome;
}

JobOutcome NameAndUserOutcome(const std::vector<DeviceJobItem>& jobs, const CXString& documentName,
                              const CXString& user, const std::set<std::int32_t>& setAside)
{
    const DeviceJobItem* last = nullptr;
    for (const DeviceJobItem& job : jobs) {
        if (job.name != documentName || job.user != user || setAside.count(job.jobId) != 0) {
            continue;
        }
        if (!IsFinished(job.state)) {
            // The job still runs.
            return {};
        }
        last = &job;
    }
    if (last == nullptr) {
        return {};
    }
    return {true, last->state == 9 ? JobOutcomePopup::kCompleted : JobOutcomePopup::kCanceled, CXString()};
}

std::vector<std::int32_t> FinishedIds(const std::vector<DeviceJobItem>& jobs, const CXString& documentName,
                                      const CXString& user)
{
    std::vector<std::int32_t> ids;
    for (const DeviceJobItem& job : jobs) {
        if (job.name == documentName && job.user == user && IsFinished(job.state)) {
            ids.push_back(job.jobId);
        }
    }
    return ids;
}

JobOutcome TamarackOutcome(const CXString& stateKeyword)
{
    JobOutcome outcome{true, JobOutcomePopup::kNone, CXString()};
    if (stateKeyword == CXString("8") || stateKeyword == CXString("job-canceled-at-device")) {
        outcome.popup = JobOutcomePopup::kCanceled;
    } else if (stateKeyword == CXString("aborted-by-system-with-restrictions")) {
        outcome.popup = JobOutcomePopup::kAbortedByRestrictions;
    } else if (stateKeyword == CXString("job-completed-with-restrictions")) {
        outcome.popup = JobOutcomePopup::kCompletedWithRestrictions;
    } else if (stateKeyword == CXString("9") || stateKeyword == CXString("job-completed-successfully")) {
        outcome.popup = JobOutcomePopup::kCompleted;
    }
    return outcome;
}

int JobStateNumber(const CXString& keyword)
{
    const std::string text = keyword.ToUtf8();
    if (text.size() == 1 && text[0] >= '3' && text[0] <= '9') {
        return text[0] - '0';
    }
    return 0;
}

}  // namespace WatchedJobRules
