// The job source against fixture devices: the job lists of each source of
// jobs (the SNMP job tables of Halcyon and Basalt devices, the device pages
// of Tamarack devices, the web service's get-jobs answer), how they are
// written into the data model, cancelling a job over SNMP and over HTTP,
// and the look-up of a finished job.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "bidisourcetesting.h"
#include "datamodel/featureref/datetimefeatureref.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "deviceinterface/jobstatus.h"
#include "deviceinterface/productidlists.h"
#include "httppeer.h"
#include "netkit/xhttp.h"
#include "statusmodeltesting.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/user.h"
#include "toolbelt/xdatetime.h"

namespace jobstatus_test {

using namespace bidisourcetesting;
using namespace statusmodeltesting;
using tavik::peers::HttpPeer;

constexpr tagFeatureEnum kJobs = F(866);
constexpr tagValueEnum kJobState3 = V(10100);
constexpr tagValueEnum kJobState4 = V(8354);
constexpr tagValueEnum kJobState5 = V(8355);
constexpr tagValueEnum kJobState6 = V(8356);
constexpr tagValueEnum kJobState7 = V(8357);
constexpr tagValueEnum kJobState9 = V(8359);
const char* const kCancelRequestColumn = ".1.3.6.1.4.1.57319.8.76.3.2.1.1";

// A job source the test places at a device and downloads on its own thread.
class TestableJobs : public JobStatus {
public:
    TestableJobs() : JobStatus("public", "private") {}
    ~TestableJobs() override { ShutDownThreads(); }

    void Place(const std::string& address, const ProductData& product)
    {
        m_strAddress = CXString::FromUtf8(address);
        m_productData.CopyFromAnother(product, false, false);
        m_hPrinter = product.GetAssociatedPrinterHandle();
    }
    void Download() { DownloadJobs(); }
    // As the data model takes its sources through population.
    void Attach(DataModelManager& model, SourceDataIntegratorInterfaces& integrator)
    {
        RegisterForIntegrateSourceDataChanges(model.GetFeatureServices());
        IntegrateSourceData(integrator);
        UpdateCurrentSettings(model.GetFeatureServices());
    }
    std::vector<_ActiveJob> Active()
    {
        OwnedCriticalResource lock(m_dataLock);
        return m_vActiveJobs;
    }
    std::vector<_CompletedJob> Completed()
    {
        OwnedCriticalResource lock(m_dataLock);
        return m_vCompletedJobs;
    }
    bool Changed()
    {
        OwnedCriticalResource lock(m_dataLock);
        return m_bChanged;
    }
    static tagValueEnum JobStateOf(tagValueEnum state) { return GetTKDSJobStatus(state); }
};

struct JobRow {
    std::string name;
    std::string owner;
    std::int32_t copies;
    std::int32_t id;
    tagValueEnum state;
    std::string clientId;
    std::string time;  // creation or completion, ISO text; empty when not written
    friend bool operator==(const JobRow&, const JobRow&) = default;
    friend std::ostream& operator<<(std::ostream& out, const JobRow& row)
    {
        return out << "{" << row.name << ", " << row.owner << ", " << row.copies << ", " << row.id << ", "
                   << static_cast<int>(row.state) << ", " << row.clientId << ", " << row.time << "}";
    }
};

// Counts deliveries of changes to the job list.
class ChangeCounter : public IObserver {
public:
    void ProcessNotification(const INotification&, std::uint32_t) override { ++deliveries; }
    int deliveries = 0;
};

// Seconds since 1970 as the device pages' local time text.
std::string LocalTimeText(std::time_t seconds)
{
    std::tm local{};
    localtime_r(&seconds, &local);
    return XDateTime(local).FormatTime("%Y-%m-%dT%H:%M:%S").ToUtf8();
}

std::string WithoutLinesContaining(const std::string& table, const std::string& part)
{
    std::string kept;
    std::size_t start = 0;
    while (start < table.size()) {
        const std::size_t end = std::min(table.find('\n', start), table.size());
        const std::string line = table.substr(start, end - start);
        if (line.find(part) == std::string::npos) {
            kept += line + "\n";
        }
        start = end + 1;
    }
    return kept;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The user running the test, as the job source compares owners.
std::string CurrentUser()
{
    return User::GetCurrentUserName().ToUtf8();
}

// The Halcyon device's tables with carol's "Memo.odt" (job 3) the user's own.
std::string HalcyonTablesWithOwnJob()
{
    return Replaced(FixtureText("halcyon-jobs.snmp"), "string carol", "string " + CurrentUser());
}

class JobStatusTest : public ::testing::Test {
protected:
    JobStatusTest() { SetSnmpTimings(1000, 1); }

    void DescribeProduct(std::int32_t family, double platform = 3.0, const char* webService = "")
    {
        product.SetControllerFamily(family);
        product.SetPlatformVersion(platform);
        product.SetPrinterProductUniqueId("TST1");
        product.SetInfo("TKDS_SUPPORT", webService);
    }
    void UseSnmpDevice(const std::string& table, std::int32_t family)
    {
        agent = &FixtureAgent(table);
        DescribeProduct(family);
        jobs.Place(agent->Address(), product);
    }
    void Refresh()
    {
        jobs.Download();
        ASSERT_TRUE(jobs.UpdateDataModelWithBidiInfo());
    }
    // The job list as the data model holds it, with the creation time of
    // active jobs and the completion time of completed ones.
    std::vector<JobRow> JobList()
    {
        std::vector<JobRow> rows;
        ListOfValuesRef list = view.List(kJobs);
        for (unsigned int i = 0; i < list.GetNumItems(); ++i) {
            ListOfFeaturesRef item = list.GetListOfFeatures(i);
            UtcTime time;
            std::string text;
            if (item.GetDateTimeFeature(FeatureId(F(836))).GetValue(time, kAssert) ||
                item.GetDateTimeFeature(FeatureId(F(837))).GetValue(time, kAssert)) {
                text = time.GetAsIso8601String().ToUtf8();
            }
            // Completed jobs carry no copies.
            std::int32_t copies = 0;
            if (item.GetIntegerFeature(FeatureId(F(281))).IsSpecified()) {
                item.GetIntegerFeature(FeatureId(F(281))).GetValue(copies, kAssert);
            }
            rows.push_back({ModelView::Text(item, F(78)), ModelView::Text(item, F(278)), copies,
                            ModelView::Integer(item, F(867)), ModelView::Option(item, SettingIdentifier(F(279))),
                            ModelView::Text(item, F(716)), text});
        }
        return rows;
    }
    std::vector<std::string> CancelsSentSince(std::size_t before) const
    {
        const std::vector<std::string> sets = agent->AcceptedSets();
        return std::vector<std::string>(sets.begin() + static_cast<std::ptrdiff_t>(before), sets.end());
    }

    std::unique_ptr<DataModelManager> model = MakeDataModel();
    ModelView view{*model};
    RecordingIntegrator integrator{*model};
    TestPrinter printer;
    ProductData& product = printer.Product();
    tavik::peers::SnmpdPeer* agent = nullptr;
    TestableJobs jobs;
};

TEST_F(JobStatusTest, AHalcyonDevicesJobTablesBecomeTheJobListInOneBundle)
{
    agent = &FixtureAgent(FixtureText("halcyon-jobs.snmp"));
    DescribeProduct(kHalcyon);
    ChangeCounter changes;
    view.Services().RegisterObserver(changes, SettingsInstanceId(DataModelIds::SETTINGS_CURRENT),
                                     SettingIdentifier(kJobs), 26018);
    // Downloaded on a thread of the source's own, then joined to the data model as population does.
    jobs.Initialize(ThreadedBidi::_TerminationMode(2), CXString::FromUtf8(agent->Address()), &product, false);
    jobs.Attach(*model, integrator);
    EXPECT_EQ(changes.deliveries, 1);
    // Each job's id is the device's own: the job number its table key spells
    // ("JOB:2"), active and completed alike.
    EXPECT_EQ(JobList(), (std::vector<JobRow>{
                             {"Slides.odp", "bob", 2, 2, kJobState5, "", "2024-05-31T10:30:00Z"},
                             {"Memo.odt", "carol", 1, 3, kJobState4, "", "2024-05-31T10:31:05Z"},
                             {"Report.pdf", "alice", 0, 1, kJobState9, "", "2024-05-31T09:00:00Z"},
                         }));
    const std::vector<JobStatus::_ActiveJob> active = jobs.Active();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0].m_strJobKey, CXString("50"));
    EXPECT_EQ(active[1].m_strJobKey, CXString("51"));
    EXPECT_TRUE(integrator.imports.empty());

    // The same lists again change nothing.
    jobs.Download();
    EXPECT_FALSE(jobs.Changed());
}

TEST_F(JobStatusTest, CancellingOverSnmpCancelsThatJobAndNoOther)
{
    UseSnmpDevice(HalcyonTablesWithOwnJob(), kHalcyon);
    jobs.Attach(*model, integrator);
    Refresh();
    const std::size_t before = agent->AcceptedSets().size();
    EXPECT_EQ(jobs.TerminateJob(3), 0);  // the user's "Memo.odt", job key "51"
    EXPECT_EQ(CancelsSentSince(before),
              (std::vector<std::string>{std::string(kCancelRequestColumn) + ".1.5.74.79.66.58.51 integer 1414"}));
    EXPECT_EQ(jobs.GetLastTerminateError(), "");
    Refresh();
    ASSERT_EQ(JobList().size(), 2u);
    EXPECT_EQ(JobList()[0].name, "Slides.odp");
    EXPECT_EQ(JobList()[1].name, "Report.pdf");
}

TEST(JobStatusIds, TheDevicesIdIsTheNumberItsRowKeySpells)
{
    struct Case {
        const char* key;
        bool textKey;
        std::int32_t id;
    };
    const Case cases[] = {
        {"50", true, 2},                      // "JOB:2"
        {"52.49.56", true, 418},              // "JOB:418"
        {"49.50.51.52.53.54.55.56.57", true, 123456789},
        {"49.50.51.52.53.54.55.56.57.48", true, 48},  // too long a number: its last component
        {"65.55", true, 55},                  // "A7" spells no number
        {"7.8.10", false, 10},                // a Basalt row's key
        {"52.49", false, 49},
        {"", true, JobStatus::kNoJobId},
        {"50..51", true, JobStatus::kNoJobId},
        {"50.", true, JobStatus::kNoJobId},
        {"5x", false, JobStatus::kNoJobId},
        {"99999999999", false, JobStatus::kNoJobId},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JobStatus::DeviceJobId(CXString(c.key), c.textKey), c.id) << c.key;
    }
}

TEST_F(JobStatusTest, AJobKeepsItsIdWhileTheListMovesAndACancelFindsItByIt)
{
    UseSnmpDevice(HalcyonTablesWithOwnJob(), kHalcyon);
    jobs.Attach(*model, integrator);
    Refresh();  // bob's "Slides.odp" is job 2, the user's "Memo.odt" job 3
    // A new job comes first at the device ("JOB:0"), and bob's job ends.
    std::string table = WithoutLinesContaining(HalcyonTablesWithOwnJob(),
                                               ".1.3.6.1.4.1.57319.8.59.6.1.1.5.2.1.74.79.66.58.50 ");
    table += ".1.3.6.1.4.1.57319.8.59.6.1.1.5.2.0.74.79.66.58.48 integer 13\n"
             ".1.3.6.1.4.1.57319.8.51.5.1.1.4.2.13.3 string Urgent.txt\n"
             ".1.3.6.1.4.1.57319.8.59.6.1.1.9.2.0.74.79.66.58.48 integer 3\n";
    agent->ReplaceFixtureTable(table);
    Refresh();
    const std::vector<JobRow> list = JobList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "Urgent.txt");
    EXPECT_EQ(list[0].id, 0);
    EXPECT_EQ(list[1].name, "Memo.odt");
    EXPECT_EQ(list[1].id, 3) << "the id moved with the list";
    EXPECT_EQ(list[2].id, 1);

    const std::size_t before = agent->AcceptedSets().size();
    // Job 2 has ended: no other job is cancelled in its place.
    EXPECT_EQ(jobs.TerminateJob(2), JobStatus::kTerminateJobNotFound);
    EXPECT_EQ(jobs.TerminateJob(-1), JobStatus::kTerminateJobNotFound);
    EXPECT_EQ(jobs.TerminateJob(99), JobStatus::kTerminateJobNotFound);
    EXPECT_EQ(CancelsSentSince(before), std::vector<std::string>());
    EXPECT_EQ(jobs.TerminateJob(3), 0);
    EXPECT_EQ(CancelsSentSince(before),
              (std::vector<std::string>{std::string(kCancelRequestColumn) + ".1.5.74.79.66.58.51 integer 1414"}));
}

// The device takes a cancel from anyone with the write community: the job
// source sends one only for a job of the user running it, as the job
// monitor offers only the user's own rows for deleting.
TEST_F(JobStatusTest, AnotherUsersJobIsNeverCancelled)
{
    UseSnmpDevice(HalcyonTablesWithOwnJob(), kHalcyon);
    jobs.Attach(*model, integrator);
    Refresh();
    const std::size_t before = agent->AcceptedSets().size();
    const CXString bob("bob");
    const CXString slides("Slides.odp");
    EXPECT_EQ(jobs.TerminateJob(2), JobStatus::kTerminateNotOwner);
    EXPECT_EQ(jobs.TerminateJob(2, &bob, &slides), JobStatus::kTerminateNotOwner);
    EXPECT_EQ(CancelsSentSince(before), std::vector<std::string>());
    Refresh();
    EXPECT_EQ(JobList()[0].name, "Slides.odp");
}

TEST_F(JobStatusTest, ACancelReadsTheRowAgainAndSendsNothingWhenItIsAnotherJobNow)
{
    UseSnmpDevice(HalcyonTablesWithOwnJob(), kHalcyon);
    jobs.Attach(*model, integrator);
    Refresh();  // job 2 is bob's "Slides.odp", job 3 the user's "Memo.odt"
    const std::size_t before = agent->AcceptedSets().size();
    // A page that shows another list thinks job 2 is the user's memo.
    const CXString me = User::GetCurrentUserName();
    const CXString memo("Memo.odt");
    EXPECT_EQ(jobs.TerminateJob(2, &me, &memo), JobStatus::kTerminateJobChanged);
    EXPECT_EQ(CancelsSentSince(before), std::vector<std::string>());

    // The device gave the row of key "3" to dave's job since the list was
    // read: its owner no longer is the one listed.
    agent->ReplaceFixtureTable(FixtureText("halcyon-jobs.snmp") +
                               ".1.3.6.1.4.1.57319.8.51.5.1.1.4.2.22.3 string dave\n");
    EXPECT_EQ(jobs.TerminateJob(3), JobStatus::kTerminateJobChanged);
    EXPECT_EQ(CancelsSentSince(before), std::vector<std::string>());
    // The job that is still the one shown is cancelled.
    agent->ReplaceFixtureTable(HalcyonTablesWithOwnJob());
    EXPECT_EQ(jobs.TerminateJob(3, &me, &memo), 0);
    EXPECT_EQ(CancelsSentSince(before),
              (std::vector<std::string>{std::string(kCancelRequestColumn) + ".1.5.74.79.66.58.51 integer 1414"}));
}

// A cancel the device's agent refuses, or one it never hears, says why in
// net-snmp's words.
TEST_F(JobStatusTest, ACancelTheAgentRefusesTellsNetSnmpsReason)
{
    UseSnmpDevice(WithoutLinesContaining(HalcyonTablesWithOwnJob(), "writable"), kHalcyon);
    jobs.Attach(*model, integrator);
    Refresh();
    EXPECT_EQ(jobs.TerminateJob(3), JobStatus::kTerminateNotDelivered);
    EXPECT_NE(jobs.GetLastTerminateError().find("notWritable"), std::string::npos) << jobs.GetLastTerminateError();
}

TEST_F(JobStatusTest, JobTextsInUtf8AreDecodedAndOtherOctetsAreOneToACharacter)
{
    // "Bericht \u00dcber K\u00f6ln.pdf" in UTF-8, "J\u00fcrgen" in ISO 8859-1 (no UTF-8), and
    // a name whose last sequence is cut short.
    UseSnmpDevice(FixtureText("halcyon-jobs.snmp") +
                      ".1.3.6.1.4.1.57319.8.51.5.1.1.4.2.11.3 octet"
                      " 42 65 72 69 63 68 74 20 C3 9C 62 65 72 20 4B C3 B6 6C 6E 2E 70 64 66\n"
                      ".1.3.6.1.4.1.57319.8.51.5.1.1.4.2.21.3 octet 4A FC 72 67 65 6E\n"
                      ".1.3.6.1.4.1.57319.8.51.5.1.1.4.2.12.3 octet 4D 65 6D 6F E2 82\n",
                  kHalcyon);
    jobs.Attach(*model, integrator);
    Refresh();
    const std::vector<JobRow> list = JobList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "Bericht \xC3\x9C" "ber K\xC3\xB6ln.pdf");
    EXPECT_EQ(list[0].owner, "J\xC3\xBCrgen");
    EXPECT_EQ(list[1].name, "Memo\xC3\xA2\xC2\x82");
    EXPECT_EQ(list[2].name, "Report.pdf");
}

TEST_F(JobStatusTest, ABasaltDevicesTablesTellCompletedJobsByTheirIndexAndCancelByTheRowKey)
{
    const std::string tables = Replaced(FixtureText("basalt-jobs.snmp"), "string dave", "string " + CurrentUser());
    UseSnmpDevice(tables, kBasalt);
    jobs.Attach(*model, integrator);
    Refresh();
    // The completed job was cancelled (completion flag 0x100). A key that
    // spells no number gives its last index as the job's id.
    EXPECT_EQ(JobList(), (std::vector<JobRow>{
                             {"Plan.pdf", CurrentUser(), 3, 10, kJobState6, "", ""},
                             {"Old.pdf", "erin", 0, 9, kJobState7, "", ""},
                         }));
    EXPECT_EQ(jobs.Active()[0].m_strJobKey, CXString("7.8.10"));
    const std::size_t before = agent->AcceptedSets().size();
    EXPECT_EQ(jobs.TerminateJob(10), 0);
    EXPECT_EQ(CancelsSentSince(before),
              (std::vector<std::string>{std::string(kCancelRequestColumn) + ".101.8.7.8.10 integer 1414"}));
    // A cancel the device does not carry out: the job's operation still answers.
    agent->ReplaceFixtureTable(WithoutLinesContaining(tables, "onset"));
    Refresh();
    EXPECT_NE(jobs.TerminateJob(10), 0);
}

TEST_F(JobStatusTest, ATamarackDevicesPagesGiveItsJobsAndReasonsBecomeStates)
{
    HttpPeer pages({[] {
                        HttpPeer::Route route("/device.xml");
                        route.query = "completedjobstatus=1&joblimit=20";
                        route.body = FixtureText("tamarack-completed.xml");
                        return route;
                    }(),
                    [] {
                        HttpPeer::Route route("/device.xml");
                        route.query = "activejobstatus=1";
                        route.body = FixtureText("tamarack-active.xml");
                        return route;
                    }()});
    DescribeProduct(kTamarack, 3.7);
    jobs.Place(pages.Host(), product);
    jobs.Attach(*model, integrator);
    Refresh();
    const std::vector<JobStatus::_CompletedJob> completed = jobs.Completed();
    ASSERT_EQ(completed.size(), 2u);
    EXPECT_EQ(completed[0].m_veState, ValueOf(F(868), "job-completed-successfully"));
    EXPECT_EQ(completed[1].m_veState, kJobState3);  // a reason the vocabulary does not know
    EXPECT_EQ(completed[0].m_strCompletionTime.ToUtf8(), LocalTimeText(1717149600));
    const auto utc = [](std::time_t seconds) {
        UtcTime time;
        time.SetWithIso8601String(CXString::FromUtf8(LocalTimeText(seconds)), 0);
        return time.GetAsIso8601String().ToUtf8();
    };
    EXPECT_EQ(JobList(), (std::vector<JobRow>{
                             {"Slides.odp", "bob", 2, 77, kJobState5, "B7", utc(1717153200)},
                             {"Report.pdf", "alice", 0, 0, kJobState9, "A1", utc(1717149600)},
                             {"Draft.pdf", "alice", 0, 0, kJobState3, "A2", utc(1717150000)},
                         }));
    EXPECT_EQ(jobs.Active()[0].m_strJobKey, CXString("77"));
    EXPECT_EQ(pages.Requests(), (std::vector<std::string>{"/device.xml?completedjobstatus=1&joblimit=20",
                                                          "/device.xml?activejobstatus=1"}));

    // The job monitor finds a completed job by its client id, in any case.
    JobStatus::_CompletedJob found;
    found.m_strClientJobId = "a2";
    ASSERT_TRUE(jobs.FindTamarackCompletedJob(found));
    EXPECT_EQ(found.m_strJobName, CXString("Draft.pdf"));
    EXPECT_EQ(found.m_strClientJobId, CXString("A2"));
    found.m_strClientJobId = "Z9";
    EXPECT_FALSE(jobs.FindTamarackCompletedJob(found));

    // No job on Tamarack devices can be cancelled from here.
    EXPECT_EQ(jobs.TerminateJob(0), 0);

    // A completed page that is not one fails the download; the lists stay.
    pages.ReplaceRoutes({[] {
        HttpPeer::Route route("/device.xml");
        route.body = "<html>busy</html>";
        return route;
    }()});
    jobs.Download();
    EXPECT_EQ(jobs.Completed().size(), 2u);
}

TEST_F(JobStatusTest, AnOlderTamarackDeviceAsksTheJobMonitoringMibForAFinishedJob)
{
    // Client job id "A1" indexes the job-id table by its character codes.
    UseSnmpDevice(".1.3.6.1.4.1.2699.1.1.1.2.1.1.3.48.65.49 integer 7\n", kTamarack);
    DescribeProduct(kTamarack, 3.5);
    jobs.Place(agent->Address(), product);
    EXPECT_TRUE(jobs.DoesPrinterTrackJobs());
    jobs.Download();  // keeps no list below platform 3.7
    JobStatus::_CompletedJob job;
    job.m_strClientJobId = "A1";
    ASSERT_TRUE(jobs.FindTamarackCompletedJob(job));
    EXPECT_EQ(job.m_veState, kJobState9);
    job.m_strClientJobId = "A2";
    EXPECT_FALSE(jobs.FindTamarackCompletedJob(job));
}

TEST_F(JobStatusTest, AWebServiceDevicesJobsAreImportedAndCancelledByTheirDeviceId)
{
    HttpPeer::Route getJobs("/get-jobs");
    getJobs.body = FixtureText("tkds-jobs.xml");
    HttpPeer::Route cancel("/cancel-job");
    cancel.body = "<CancelJobResponse><status-code syntax=\"enum\">0x0000</status-code></CancelJobResponse>";
    HttpPeer service({getJobs, cancel});
    DescribeProduct(kHalcyon, 3.0, "1");
    jobs.Place(service.Host(), product);
    jobs.Attach(*model, integrator);
    Refresh();
    ASSERT_EQ(integrator.imports.size(), 1u);
    EXPECT_EQ(integrator.imports[0].document, ByteBuffer(getJobs.body.data(), getJobs.body.size()));
    EXPECT_FALSE(integrator.imports[0].validate);
    EXPECT_EQ(integrator.imports[0].source, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION);
    EXPECT_EQ(integrator.imports[0].action, E_ACTION_REPLACE);

    const User user("PrinterDriver");
    CXString domain = user.GetCurrentUsersDomain();
    XHttp::UnderscoreEncodeStringForUseAsUrlParameter(domain);
    CXString name = user.GetCurrentUserName();
    XHttp::UnderscoreEncodeStringForUseAsUrlParameter(name);
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(service.Requests()[0],
              "/get-jobs?attributes-charset=utf-8&attributes-natural-language=en-us&which-jobs=all"
              "&job-originating-user-name=&job-originating-user-domain=" +
                  domain.ToUtf8() +
                  "&my-jobs=false&limit=50&requested-attributes=date-time-at-creation,date-time-at-completed,"
                  "job-copies,job-id,job-id-from-client,job-name,job-originating-user-name,job-state,"
                  "job-state-reasons,job-uri,job-state-message,job-message-from-operator");

    EXPECT_EQ(jobs.TerminateJob(418), 0);
    const std::vector<std::string> requests = service.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1], "/cancel-job?attributes-charset=utf-8&attributes-natural-language=en-us&printer-uri="
                           "&job-id=418&job-originating-user-domain=" +
                               domain.ToUtf8() + "&job-originating-user-name=" + name.ToUtf8());

    // What the device answers decides the result.
    struct CancelCase {
        const char* what;
        std::string body;
        bool refuse;
        std::int32_t result;
    };
    const std::vector<CancelCase> cases = {
        {"status 0", "<status-code syntax=\"enum\">0</status-code>", false, 0},
        {"another status", "<status-code syntax=\"enum\">0x0406</status-code>", false, JobStatus::kTerminateRefused},
        {"empty", "", false, 0},
        {"not delivered", "", true, JobStatus::kTerminateNotDelivered},
    };
    for (const CancelCase& c : cases) {
        HttpPeer::Route answer("/cancel-job");
        answer.body = c.body;
        answer.refuse = c.refuse;
        service.ReplaceRoutes({getJobs, answer});
        EXPECT_EQ(jobs.TerminateJob(417), c.result) << c.what;
    }
}

TEST_F(JobStatusTest, RefusedGetJobsAnswersLeaveTheLastOneAndAreTraced)
{
    HttpPeer::Route getJobs("/get-jobs");
    getJobs.body = FixtureText("tkds-jobs.xml");
    HttpPeer service({getJobs});
    DescribeProduct(kHalcyon, 3.0, "1");
    jobs.Place(service.Host(), product);
    jobs.Attach(*model, integrator);
    Refresh();
    ASSERT_EQ(integrator.imports.size(), 1u);
    std::vector<std::pair<HttpPeer::Route, std::string>> refusals;
    HttpPeer::Route truncated = getJobs;
    truncated.truncate = true;
    refusals.emplace_back(truncated, "transfer result 1");
    HttpPeer::Route cut = getJobs;
    cut.body = cut.body.substr(0, cut.body.size() - 40);
    refusals.emplace_back(cut, "not well-formed");
    HttpPeer::Route other = getJobs;
    other.body = FixtureText("tkds-status.xml");
    refusals.emplace_back(other, "no get-jobs response");
    HttpPeer::Route empty = getJobs;
    empty.body.clear();
    refusals.emplace_back(empty, "empty");
    for (const auto& [route, traced] : refusals) {
        service.ReplaceRoutes({route});
        TraceCapture trace;
        jobs.Download();
        EXPECT_TRUE(Traced(trace, "JobStatus: the job list of " + service.Host() + " was not taken: " + traced))
            << traced;
        EXPECT_FALSE(jobs.Changed()) << traced;
        ASSERT_TRUE(jobs.UpdateDataModelWithBidiInfo());
    }
    EXPECT_EQ(integrator.imports.size(), 1u);
}

TEST(JobStatusProductTest, WhichDevicesKeepAJobList)
{
    RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductIdLists::kNoJobTable, "NJT1");
    struct ProductCase {
        std::int32_t family;
        double platform;
        const char* id;
        const char* webService;
        bool tracks;
    };
    const std::vector<ProductCase> cases = {
        {5001, 0, "TST1", "1", true},     {5001, 0, "TST1", " ", false},   {kTamarack, 3.0, "TST1", "", true},
        {kTamarack, 2.9, "TST1", "", false}, {kHalcyon, 0, "TST1", "", true}, {kHalcyon, 0, "NJT1", "", false},
        {kBasalt, 0, "TST1", "", true},   {kObelisk, 0, "TST1", "", true}, {kLudgate, 0, "NJT1", "", false},
        {kQuilln, 0, "TST1", "", false},
    };
    for (const ProductCase& c : cases) {
        ProductData product;
        product.SetControllerFamily(c.family);
        product.SetPlatformVersion(c.platform);
        product.SetPrinterProductUniqueId(c.id);
        product.SetInfo("TKDS_SUPPORT", c.webService);
        EXPECT_EQ(JobStatus::DoesPrinterTrackJobs(product), c.tracks) << c.family << " " << c.id;
    }
    // Without a printer no job list is kept.
    TestableJobs jobs;
    ProductData halcyon;
    halcyon.SetControllerFamily(kHalcyon);
    jobs.Place("127.0.0.1:9", halcyon);
    EXPECT_FALSE(jobs.DoesPrinterTrackJobs());
    EXPECT_FALSE(jobs.ProceedWithBidi());
}

TEST(JobStatusProductTest, HeldStatesAreWrittenAsJobStates)
{
    const std::vector<std::pair<const char*, tagValueEnum>> reasons = {
        {"printer-stopped", kJobState4},        {"job-save-error", kJobState4},
        {"job-incoming", kJobState5},           {"job-printing", kJobState5},
        {"job-canceled-at-device", kJobState7}, {"aborted-by-system", V(8358)},
        {"job-completed-with-warnings", kJobState9},
    };
    for (const auto& [reason, state] : reasons) {
        EXPECT_EQ(TestableJobs::JobStateOf(ValueOf(F(868), reason)), state) << reason;
    }
    const tagValueEnum unchangedStates[] = {kJobState3, kJobState9, kUnspecified,
                                            ValueOf(F(868), "job-canceled-by-user")};
    for (const tagValueEnum unchanged : unchangedStates) {
        EXPECT_EQ(TestableJobs::JobStateOf(unchanged), unchanged);
    }
}

}  // namespace jobstatus_test
