#include <algorithm>

#include "jobmonitor/popups/trackeruservalues.h"
#include "jobmonitor/tracker/trackerdlg.h"
#include "jobmonitor/tracker/trackerdlgprinterlink.h"
#include "jobmonitor/tracker/watchedjobrules.h"
#include "jobmonitor/trackermessages.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"
#include "win/messagewindow.h"

namespace {

constexpr std::uint32_t kWatchedAttentionText = 747;

CXString WatchedWithoutQuotes(const CXString& text)
{
    std::u16string plain = text.Str();
    plain.erase(std::remove(plain.begin(), plain.end(), u'"'), plain.end());
    return CXString(plain);
}

}  // namespace

void TrackerDlg::AddWatchedJob(const CXString& documentName, const CXString& clientJobId, const CXString& ownerWindow)
{
    WatchedJob job;
    job.clientJobId = WatchedWithoutQuotes(clientJobId);
    job.documentName = documentName;
    job.addedAt = GetMessageClockTime();
    m_watchedJobs.push_back(job);
    // The device is asked at once for this job (its outcome may be there
    // already), then more often while a job of this user is followed. The
    // request goes first: the shorter interval may make a query due too,
    // and the one requested is then that one.
    m_refresh = {kWatchedRefreshMilliseconds, kWatchedRefreshMilliseconds};
    if (m_link != nullptr) {
        m_link->RequestJobRefresh();
        m_link->SetRefreshInterval(m_refresh.first, m_refresh.second);
    }
    // The device interface writes the job list only when it changed: the
    // entries are looked at on their own clock too, so that one whose job
    // never changes is still given up in time.
    if (m_hDialog != nullptr) {
        SetTimer(m_hDialog, kWatchedJobsTimer, kWatchedRefreshMilliseconds, nullptr);
    }
    CheckActiveJobAlerts();
    CheckWatchedJobs();
    EndWatchIfNothingLeft();
    // The submitting application's window gets the focus back; here there
    // is no window of another program to bring forward.
    static_cast<void>(ownerWindow);
    NotifyModel(ModelChange::kChanged);
}

void TrackerDlg::CheckActiveJobAlerts()
{
    if (m_link == nullptr || !m_link->HasDataModel()) {
        return;
    }
    CheckActiveJobAlerts(m_link->Jobs(), m_link->Alerts());
}

void TrackerDlg::MarkFirstWatchedJobDeleted()
{
    if (!m_watchedJobs.empty()) {
        m_watchedJobs.front().deleted = true;
        m_bFirstJobDeleted = true;
    }
}

void TrackerDlg::CheckActiveJobAlerts(const std::vector<DeviceJobItem>& jobs, const std::vector<DeviceAlertItem>& alerts)
{
    const bool otherJobs = TrackerUserValues::GetFlag(TrackerUserValues::kNotifyOnOtherJobs);
    const std::optional<CXString> alert = WatchedJobRules::FirstCriticalAlert(alerts);
    const bool alertSwitch = alert.has_value() && otherJobs;
    for (WatchedJob& entry : m_watchedJobs) {
        if (entry.notified) {
            continue;
        }
        const DeviceJobItem* job = WatchedJobRules::FindByClientId(jobs, entry.clientJobId);
        if (job == nullptr) {
            continue;
        }
        if (job->state == 4 || job->state == 6) {
            if (m_bJobNotificationsOn && otherJobs) {
                const std::uint32_t text = WatchedJobRules::HeldOrStoppedText(job->state, job->reasons);
                ShowNotification(text != 0 ? TextResourceLoader::LoadStringW(text) : CXString(), entry.documentName,
                                 TextResourceLoader::LoadStringW(kWatchedAttentionText), CXString(), 4);
                entry.notified = true;
            }
        } else if (alertSwitch && (job->state == 5 || job->state == 3)) {
            ShowNotification(*alert, entry.documentName, CXString(), CXString(), 4);
            entry.notified = true;
        }
    }
}

void TrackerDlg::CheckWatchedJobs()
{
    if (m_link == nullptr || !m_link->HasDataModel() || m_watchedJobs.empty()) {
        return;
    }
    m_bFirstJobDeleted = m_watchedJobs.front().deleted;
    const std::vector<DeviceJobItem> jobs = m_link->Jobs();
    const TrackerPageFacts facts = m_link->PageFacts();
    const bool tamarack = facts.controllerFamily == CXString("tkdv-tamarack");
    const bool webService = m_link->IsWebServiceDevice();
    const CXString user = User::GetCurrentUserName();
    const std::uint64_t now = GetMessageClockTime();
    for (auto entry = m_watchedJobs.begin(); entry != m_watchedJobs.end();) {
        JobOutcome outcome;
        const SpooledJob spooled = SpooledJobState(entry->clientJobId);
        if (spooled.state == SpooledJob::State::kFailed) {
            // A job the print system could not send never reaches the device.
            TavikTrace::Write(CXString("printwatch: the print system could not send ") + entry->documentName +
                              CXString(": ") + spooled.failure);
            NotifyJobNotSent(entry->documentName);
            outcome.found = true;
        } else if (spooled.state == SpooledJob::State::kDeleted) {
            // Nor does one the print system deleted: it is dropped untold.
            TavikTrace::Write(CXString("printwatch: the print system deleted ") + entry->documentName);
            outcome.found = true;
        } else if (tamarack) {
            if (const std::optional<CXString> state = m_link->FindCompletedTamarackJob(entry->clientJobId)) {
                outcome = WatchedJobRules::TamarackOutcome(*state);
            }
        } else if (webService) {
            outcome = WatchedJobRules::WebServiceOutcome(jobs, entry->clientJobId);
        } else if (spooled.state == SpooledJob::State::kUnsent) {
            // The device's finished jobs of this name now are earlier jobs:
            // this one has not gone out yet.
            for (const std::int32_t id : WatchedJobRules::FinishedIds(jobs, entry->documentName, user)) {
                if (entry->earlierJobs.insert(id).second) {
                    TavikTrace::Write(TavikUtilities::formatString(
                        "printwatch: the device's job %d \"%s\" ended before this job was sent", id,
                        entry->documentName));
                }
            }
        } else {
            outcome = WatchedJobRules::NameAndUserOutcome(jobs, entry->documentName, user, entry->earlierJobs);
        }
        if (outcome.found) {
            RaiseOutcome(entry->documentName, outcome);
        }
        // A device that never reports the job: given up without a pop-up.
        if (!outcome.found && now - entry->addedAt > kWatchedJobMilliseconds) {
            TavikTrace::Write(CXString("printwatch: gave up watching ") + entry->documentName);
            outcome.found = true;
        }
        if (outcome.found) {
            entry = m_watchedJobs.erase(entry);
        } else {
            ++entry;
        }
    }
    if (m_watchedJobs.empty()) {
        m_refresh = {m_normalRefreshInterval, m_normalRefreshInterval};
        m_link->SetRefreshInterval(m_refresh.first, m_refresh.second);
        if (m_hDialog != nullptr) {
            KillTimer(m_hDialog, kWatchedJobsTimer);
        }
    }
    NotifyModel(ModelChange::kChanged);
}

void TrackerDlg::EndWatchIfNothingLeft()
{
    // An entry dropped on the tracker's own clock (given up, or a job the
    // print system deleted) counts as a change of the job list: with
    // nothing left to watch, the program ends as it does at one.
    if (m_watchedJobs.empty() && m_hDialog != nullptr) {
        PostMessageW(m_hDialog, TRACKER_MSG_JOBS_CHANGED, 0, 0);
    }
}

void TrackerDlg::RaiseOutcome(const CXString& documentName, const JobOutcome& outcome)
{
    switch (outcome.popup) {
    case JobOutcomePopup::kCompleted:
        NotifyJobCompleted(documentName);
        return;
    case JobOutcomePopup::kCompletedWithErrors:
        NotifyJobCompletedWithErrors(documentName,
                                     TextResourceLoader::LoadStringW(WatchedJobRules::kCompletedWithErrorsText));
        return;
    case JobOutcomePopup::kCompletedWithRestrictions:
        NotifyJobCompletedWithRestrictions(documentName, outcome.message);
        return;
    case JobOutcomePopup::kCanceled:
        NotifyJobCanceled(documentName);
        return;
    case JobOutcomePopup::kAbortedByRestrictions:
        NotifyJobAbortedByRestrictions(documentName, outcome.message);
        return;
    case JobOutcomePopup::kNone:
        return;
    }
}
