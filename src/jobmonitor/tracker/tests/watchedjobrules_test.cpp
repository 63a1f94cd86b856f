// The rules that decide a watched job's pop-up from the device's lists:
// held and stopped texts by reasons, the alert that counts, the outcomes
// of web-service, name-and-user and tamarack devices.
#include <gtest/gtest.h>

#include "jobmonitor/tracker/watchedjobrules.h"

namespace watchedjobrules_test {

DeviceJobItem Job(const char* id, const char* name, const char* user, int state,
                  std::vector<const char*> reasons = {}, const char* message = "")
{
    DeviceJobItem job;
    job.clientJobId = CXString(id);
    job.name = CXString(name);
    job.user = CXString(user);
    job.state = state;
    for (const char* reason : reasons) {
        job.reasons.emplace_back(reason);
    }
    job.message = CXString(message);
    return job;
}

TEST(WatchedJobRules, HeldAndStoppedTextsFollowTheReasons)
{
    const struct {
        int state;
        std::vector<CXString> reasons;
        std::uint32_t text;
    } cases[] = {
        {4, {CXString("job-password-wait")}, 0},
        {4, {CXString("job-held-on-create"), CXString("job-password-wait")}, 0},
        {4, {CXString("job-held-on-create")}, 4747},
        {4, {CXString("job-suspended-by-user")}, 3897},
        {4, {}, 3897},
        {6, {CXString("job-held-on-create")}, 4747},
        {6, {CXString("job-suspended-by-user")}, 4747},
        {6, {CXString("job-suspended-by-system")}, 4747},
        {6, {CXString("job-password-wait")}, 3897},
        {6, {}, 3897},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WatchedJobRules::HeldOrStoppedText(c.state, c.reasons), c.text)
            << c.state << " " << (c.reasons.empty() ? "" : c.reasons.front().ToUtf8());
    }
}

TEST(WatchedJobRules, TheFirstCriticalAlertOutsideTheScannerCounts)
{
    const auto alert = [](const char* severity, const char* area, std::optional<const char*> brief,
                          std::optional<const char*> detailed) {
        DeviceAlertItem item{CXString(severity), CXString(area), std::nullopt, std::nullopt};
        if (brief) {
            item.brief = CXString(*brief);
        }
        if (detailed) {
            item.detailed = CXString(*detailed);
        }
        return item;
    };
    const struct {
        const char* name;
        std::vector<DeviceAlertItem> alerts;
        std::optional<const char*> text;
    } cases[] = {
        {"none", {}, std::nullopt},
        {"a critical scanner alert", {alert("critical", "scan", "Scanner jam", "")}, std::nullopt},
        {"a warning", {alert("warning", "marker", "Toner low", "")}, std::nullopt},
        {"critical after a scanner one",
         {alert("critical", "scan", "Scanner jam", ""), alert("critical", "output", "Tray full", "Output tray full")},
         "Tray full"},
        {"blank brief text", {alert("critical", "marker", "  ", "Toner out")}, "Toner out"},
        {"no texts", {alert("critical", "marker", std::nullopt, std::nullopt)}, ""},
        {"the first of two", {alert("critical", "a", "First", ""), alert("critical", "b", "Second", "")}, "First"},
    };
    for (const auto& c : cases) {
        const std::optional<CXString> text = WatchedJobRules::FirstCriticalAlert(c.alerts);
        ASSERT_EQ(text.has_value(), c.text.has_value()) << c.name;
        if (text) {
            EXPECT_EQ(text->ToUtf8(), *c.text) << c.name;
        }
    }
}

TEST(WatchedJobRules, AnEmptyClientJobIdMatchesNoItem)
{
    const std::vector<DeviceJobItem> jobs{Job("", "Other.pdf", "someone", 9), Job("j-7", "Mine.pdf", "me", 5)};
    EXPECT_EQ(WatchedJobRules::FindByClientId(jobs, CXString()), nullptr);
    ASSERT_NE(WatchedJobRules::FindByClientId(jobs, CXString("J-7")), nullptr);
    EXPECT_EQ(WatchedJobRules::FindByClientId(jobs, CXString("J-7"))->name, CXString("Mine.pdf"));
    EXPECT_FALSE(WatchedJobRules::WebServiceOutcome(jobs, CXString()).found);
}

TEST(WatchedJobRules, TheWebServiceOutcomeTable)
{
    using P = JobOutcomePopup;
    const struct {
        int state;
        std::vector<const char*> reasons;
        bool found;
        P popup;
    } cases[] = {
        {3, {}, false, P::kNone},
        {4, {"job-completed-successfully"}, false, P::kNone},
        {5, {}, false, P::kNone},
        {6, {}, false, P::kNone},
        {9, {"job-completed-with-errors", "job-completed-successfully"}, true, P::kCompletedWithErrors},
        {9, {"job-completed-successfully"}, true, P::kCompleted},
        {9, {"job-canceled-by-user"}, true, P::kCanceled},
        {9, {}, true, P::kNone},
        {7, {"job-canceled-by-operator", "context-based-restrictions-violated"}, true, P::kAbortedByRestrictions},
        {9, {"job-canceled-by-operator", "context-based-restrictions-violated"}, true, P::kCanceled},
        {7, {}, true, P::kCanceled},
        {8, {"job-completed-with-errors"}, true, P::kCanceled},
        {0, {"job-canceled-at-device"}, true, P::kCanceled},
        {0, {"context-based-restrictions-violated"}, true, P::kCompletedWithRestrictions},
        {0, {"job-completed-with-errors"}, true, P::kCompletedWithRestrictions},
        {0, {}, true, P::kNone},
    };
    for (const auto& c : cases) {
        const std::vector<DeviceJobItem> jobs{Job("other", "x", "u", 9), Job("J-1", "Report.pdf", "me", c.state, c.reasons, "Denied by policy")};
        const JobOutcome outcome = WatchedJobRules::WebServiceOutcome(jobs, CXString("j-1"));
        EXPECT_EQ(outcome.found, c.found) << c.state << " " << (c.reasons.empty() ? "" : c.reasons.front());
        EXPECT_EQ(outcome.popup, c.popup) << c.state << " " << (c.reasons.empty() ? "" : c.reasons.front());
        if (outcome.found) {
            EXPECT_EQ(outcome.message, CXString("Denied by policy"));
        }
    }
}

TEST(WatchedJobRules, ByNameAndUserTheLastFinishedItemDecidesUnlessOneStillRuns)
{
    using P = JobOutcomePopup;
    const struct {
        const char* name;
        std::vector<DeviceJobItem> jobs;
        bool found;
        P popup;
    } cases[] = {
        {"completed", {Job("", "Report.pdf", "me", 9)}, true, P::kCompleted},
        {"the later one canceled", {Job("", "Report.pdf", "me", 9), Job("", "Report.pdf", "me", 7)}, true, P::kCanceled},
        {"the later one completed", {Job("", "Report.pdf", "me", 8), Job("", "Report.pdf", "me", 9)}, true, P::kCompleted},
        {"another user's", {Job("", "Report.pdf", "someone", 9)}, false, P::kNone},
        {"another name", {Job("", "report.pdf", "me", 9)}, false, P::kNone},
        {"one still runs first", {Job("", "Report.pdf", "me", 5), Job("", "Report.pdf", "me", 9)}, false, P::kNone},
        {"one runs after a finished one", {Job("", "Report.pdf", "me", 9), Job("", "Report.pdf", "me", 3)}, false, P::kNone},
        {"none", {}, false, P::kNone},
    };
    for (const auto& c : cases) {
        const JobOutcome outcome = WatchedJobRules::NameAndUserOutcome(c.jobs, CXString("Report.pdf"), CXString("me"));
        EXPECT_EQ(outcome.found, c.found) << c.name;
        EXPECT_EQ(outcome.popup, c.popup) << c.name;
    }
}

// A job the print system had not sent when the device's finished jobs of
// its name were listed: those are set aside by their device ids, and only
// a later job of the name decides.
TEST(WatchedJobRules, JobsThatEndedBeforeTheSendAreSetAside)
{
    const auto numbered = [](std::int32_t id, const char* user, int state) {
        DeviceJobItem job = Job("", "Report.pdf", user, state);
        job.jobId = id;
        return job;
    };
    const std::vector<DeviceJobItem> earlier{numbered(4, "me", 9), numbered(5, "someone", 9), numbered(6, "me", 7),
                                             numbered(7, "me", 5)};
    EXPECT_EQ(WatchedJobRules::FinishedIds(earlier, CXString("Report.pdf"), CXString("me")),
              (std::vector<std::int32_t>{4, 6}));
    const std::set<std::int32_t> setAside{4, 6};
    using P = JobOutcomePopup;
    const struct {
        const char* name;
        std::vector<DeviceJobItem> jobs;
        bool found;
        P popup;
    } cases[] = {
        {"only earlier jobs", {numbered(4, "me", 9), numbered(6, "me", 7)}, false, P::kNone},
        {"a later job printed", {numbered(4, "me", 9), numbered(8, "me", 9)}, true, P::kCompleted},
        {"a later job canceled", {numbered(8, "me", 7), numbered(6, "me", 7)}, true, P::kCanceled},
        {"a later job still runs", {numbered(4, "me", 9), numbered(8, "me", 3)}, false, P::kNone},
    };
    for (const auto& c : cases) {
        const JobOutcome outcome =
            WatchedJobRules::NameAndUserOutcome(c.jobs, CXString("Report.pdf"), CXString("me"), setAside);
        EXPECT_EQ(outcome.found, c.found) << c.name;
        EXPECT_EQ(outcome.popup, c.popup) << c.name;
    }
}

TEST(WatchedJobRules, TamarackRecordsByTheirState)
{
    using P = JobOutcomePopup;
    const struct {
        const char* state;
        P popup;
    } cases[] = {
        {"8", P::kCanceled},
        {"job-canceled-at-device", P::kCanceled},
        {"aborted-by-system-with-restrictions", P::kAbortedByRestrictions},
        {"job-completed-with-restrictions", P::kCompletedWithRestrictions},
        {"9", P::kCompleted},
        {"job-completed-successfully", P::kCompleted},
        {"7", P::kNone},
        {"", P::kNone},
    };
    for (const auto& c : cases) {
        const JobOutcome outcome = WatchedJobRules::TamarackOutcome(CXString(c.state));
        EXPECT_TRUE(outcome.found) << c.state;
        EXPECT_EQ(outcome.popup, c.popup) << c.state;
    }
}

TEST(WatchedJobRules, JobStatesAreTheirDigits)
{
    const struct {
        const char* keyword;
        int state;
    } cases[] = {{"3", 3}, {"9", 9}, {"2", 0}, {"10", 0}, {"", 0}, {"pending", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(WatchedJobRules::JobStateNumber(CXString(c.keyword)), c.state) << c.keyword;
    }
}

}  // namespace watchedjobrules_test
