#include "deviceinterface/jobstatus.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <system_error>
#include <utility>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/datetimefeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/transactions/transactionref.h"
#include "datamodel/translators/attributetranslatorenums.h"
#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/devicesnmpsession.h"
#include "deviceinterface/devicevaluekeyword.h"
#include "deviceinterface/devicewebservice.h"
#include "deviceinterface/productidlists.h"
#include "netkit/xhttp.h"
#include "spooler/printerhandle.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"
#include "toolbelt/utctime.h"
#include "toolbelt/xdatetime.h"
#include "xml/microsoftxmlparser.h"

namespace {

using DataModelIds::tagFeatureEnum;
using DataModelIds::tagValueEnum;

const char* const kJobStatusSource = "deviceinterface/jobstatus";

constexpr tagValueEnum kJobUnspecified = DataModelIds::VALUE_ENUM_UNSPECIFIED;

constexpr tagFeatureEnum kJobList = tagFeatureEnum(866);           // "job-object-attributes"
constexpr tagFeatureEnum kJobName = tagFeatureEnum(78);            // "job-name"
constexpr tagFeatureEnum kJobOwner = tagFeatureEnum(278);          // "job-originating-user-name"
constexpr tagFeatureEnum kJobCopies = tagFeatureEnum(281);         // "job-copies"
constexpr tagFeatureEnum kJobId = tagFeatureEnum(867);             // "job-id"
constexpr tagFeatureEnum kJobState = tagFeatureEnum(279);          // "job-state"
constexpr tagFeatureEnum kJobClientId = tagFeatureEnum(716);       // "job-id-from-client"
constexpr tagFeatureEnum kJobCreated = tagFeatureEnum(836);        // "date-time-at-creation"
constexpr tagFeatureEnum kJobCompleted = tagFeatureEnum(837);      // "date-time-at-completed"
constexpr tagFeatureEnum kJobStateReasons = tagFeatureEnum(868);   // "job-state-reasons"
constexpr tagFeatureEnum kJobPrinterUri = tagFeatureEnum(622);     // "printer-uri"

const char* const kGetJobsFormat =
    "get-jobs?attributes-charset=utf-8&attributes-natural-language=%s&which-jobs=all&job-originating-user-name=%s"
    "&job-originating-user-domain=%s&my-jobs=false&limit=50&requested-attributes=date-time-at-creation,"
    "date-time-at-completed,job-copies,job-id,job-id-from-client,job-name,job-originating-user-name,job-state,"
    "job-state-reasons,job-uri,job-state-message,job-message-from-operator";
const char* const kCancelJobFormat =
    "cancel-job?attributes-charset=utf-8&attributes-natural-language=%s&printer-uri=%s&job-id=%s"
    "&job-originating-user-domain=%s&job-originating-user-name=%s";
const char* const kGetJobsMarker = "<GetPrintJobsResponse";
const char* const kCompletedPage = "device.xml?completedjobstatus=1&joblimit=20";
const char* const kActivePage = "device.xml?activejobstatus=1";
const char* const kJobIdTableFormat = "1.3.6.1.4.1.2699.1.1.1.2.1.1.3.48";
const char* const kTimeFormat = "%Y-%m-%dT%H:%M:%S";
constexpr DWORD kGetJobsTimeoutMilliseconds = 10000;
constexpr DWORD kPagesTimeoutMilliseconds = 5000;

void TraceRefusedJobs(const CXString& address, const CXString& reason)
{
    TavikTrace::Write(TavikUtilities::formatString("JobStatus: the job list of %s was not taken: %s", address, reason));
}

// A job page's reason keyword as a state: a value the dictionary defines,
// job-state 3 for any other keyword.
tagValueEnum JobReasonState(const CXString& keyword)
{
    if (keyword.IsEmpty()) {
        return kJobUnspecified;
    }
    const tagValueEnum value = DeviceValueForKeyword(kJobStateReasons, keyword);
    return value == kJobUnspecified ? JobStatus::kJobState3 : value;
}

// Seconds since 1970 as local time text; empty for a text that is no count.
CXString JobPageTime(const CXString& seconds)
{
    CXString digits = seconds;
    digits.Trim();
    if (digits.IsEmpty() || digits.GetLength() > 18 ||
        !std::all_of(digits.Str().begin(), digits.Str().end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
        return CXString();
    }
    std::tm local{};
    if (!UtcTime::ThreadSafe_localtime(static_cast<std::time_t>(std::stoll(digits.ToUtf8())), local)) {
        return CXString();
    }
    return XDateTime(local).FormatTime(kTimeFormat);
}

CXString ChildText(const XmlDomNode& job, const char* name)
{
    return job.FindNamedChildElementNode(name).GetTextValue();
}

// A job time that is not blank, read as UTC.
void WriteJobTime(ListOfFeaturesRef& item, tagFeatureEnum feature, const CXString& text)
{
    UtcTime time;
    if (!CXString(text).Trim().IsEmpty() && time.SetWithIso8601String(text, 0)) {
        item.GetDateTimeFeature(FeatureId(feature)).SetValue(time);
    }
}

// Families whose devices keep their jobs in the maker's SNMP job tables.
bool IsJobTableFamily(tagValueEnum family)
{
    using namespace ControllerFamilies;
    return IsAnyOf(family, {kHalcyon, kBasalt, kObelisk, kLudgate});
}

bool SameActiveJob(const JobStatus::_ActiveJob& a, const JobStatus::_ActiveJob& b)
{
    return a.m_strClientJobId == b.m_strClientJobId && a.m_strJobName == b.m_strJobName &&
           a.m_strJobOwner == b.m_strJobOwner && a.m_veState == b.m_veState && a.m_iCopies == b.m_iCopies &&
           a.m_strSubmissionTime == b.m_strSubmissionTime && a.m_strJobKey == b.m_strJobKey &&
           a.m_iJobId == b.m_iJobId;
}

bool SameCompletedJob(const JobStatus::_CompletedJob& a, const JobStatus::_CompletedJob& b)
{
    return a.m_strClientJobId == b.m_strClientJobId && a.m_strJobName == b.m_strJobName &&
           a.m_strJobOwner == b.m_strJobOwner && a.m_veState == b.m_veState &&
           a.m_strCompletionTime == b.m_strCompletionTime && a.m_iCopies == b.m_iCopies && a.m_iJobId == b.m_iJobId;
}

// A page's job id: a decimal number of at most nine digits, else none.
std::int32_t PageJobId(const CXString& text)
{
    CXString digits = text;
    digits.Trim();
    if (digits.IsEmpty() || digits.GetLength() > 9 ||
        !std::all_of(digits.Str().begin(), digits.Str().end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
        return JobStatus::kNoJobId;
    }
    return DeviceWebService::NumberFromText(digits);
}

}  // namespace

JobStatus::JobStatus(const CXString& readCommunity, const CXString& writeCommunity)
    : ThreadedBidi(DataModelIds::EVENT_UPDATE_JOB_STATUS_DATA, _DataModelMode(1), "XJobStatus", kCacheTag,
                   kMaximumCacheAgeSeconds),
      m_strReadCommunity(readCommunity),
      m_strWriteCommunity(writeCommunity)
{
}

JobStatus::~JobStatus()
{
    ShutDownThreads();
}

void JobStatus::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfaces = &observerInterfaces;
}

void JobStatus::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    m_pSourceDataIntegrator = &integrator;
    m_pCapabilitiesIntegrator = &integrator.GetCapabilitiesIntegrator();
}

void JobStatus::UpdateCurrentSettings(FeatureServices& services)
{
    UpdateDataModel(m_pObserverInterfaces, &services, m_pCapabilitiesIntegrator);
}

void JobStatus::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces&) {}

bool JobStatus::IsWebServiceDevice() const
{
    CXString support = m_productData.GetInfo("TKDS_SUPPORT");
    return !support.Trim().IsEmpty();
}

tagValueEnum JobStatus::ControllerFamily() const
{
    return static_cast<tagValueEnum>(m_productData.GetControllerFamily(true));
}

DeviceSnmpSession JobStatus::OpenReadSession() const
{
    // With the stop event: a shutdown ends a walk of the job table under way
    // on the download thread at once, rather than after the time-outs of
    // every request to a device that went away. The owner's own reads (a
    // cancel's check, a completed job's look-up) run while the event is
    // clear: only a shutdown on that same thread sets it.
    return DeviceSnmpSession(&m_stopEvent, m_strReadCommunity, m_strAddress);
}

bool JobStatus::DoesPrinterTrackJobs(const ProductData& productData)
{
    CXString support = productData.GetInfo("TKDS_SUPPORT");
    if (!support.Trim().IsEmpty()) {
        return true;
    }
    const auto family = static_cast<tagValueEnum>(productData.GetControllerFamily(true));
    if (family == ControllerFamilies::kTamarack) {
        return productData.GetPlatformVersion() >= 3.0;
    }
    if (IsJobTableFamily(family)) {
        return !ProductIdLists::Contains(ProductIdLists::kNoJobTable, productData.GetPrinterProductUniqueId());
    }
    return false;
}

bool JobStatus::DoesPrinterTrackJobs()
{
    return m_hPrinter != nullptr && DoesPrinterTrackJobs(m_productData);
}

bool JobStatus::ProceedWithBidi()
{
    m_bNeedsFresh = false;
    return DoesPrinterTrackJobs();
}

std::unique_ptr<ThreadHandle> JobStatus::RunDownloadThread()
{
    TextResourceLoader::Initialize(m_hPrinter, false);
    m_strLanguage = TextResourceLoader::GetCurrentLanguage();
    return StartWorkerThread(kDownloadContextId, kJobStatusSource, "RunJobStatusDownload", __LINE__,
                             [this] { DownloadJobs(); });
}

void JobStatus::DownloadJobs()
{
    if (IsWebServiceDevice()) {
        GetTKDSJobStatus();
        return;
    }
    std::vector<_ActiveJob> active;
    std::vector<_CompletedJob> completed;
    bool read = false;
    const tagValueEnum family = ControllerFamily();
    if (family == ControllerFamilies::kTamarack) {
        if (m_productData.GetPlatformVersion() < 3.7) {
            return;
        }
        read = GetTamarackJobStatus(active, completed);
    } else if (IsJobTableFamily(family) && family != ControllerFamilies::kBasalt) {
        read = GetHalcyonJobStatus(active, completed);
    } else if (family == ControllerFamilies::kBasalt) {
        read = GetBasaltJobStatus(active, completed);
    } else {
        OwnedCriticalResource lock(m_dataLock);
        m_bChanged = false;
        return;
    }
    // A stopped walk read part of the table at most: what is held stays.
    if (!read || m_stopEvent.IsSet()) {
        return;
    }
    OwnedCriticalResource lock(m_dataLock);
    const bool differs =
        active.size() != m_vActiveJobs.size() || completed.size() != m_vCompletedJobs.size() ||
        !std::equal(active.begin(), active.end(), m_vActiveJobs.begin(), SameActiveJob) ||
        !std::equal(completed.begin(), completed.end(), m_vCompletedJobs.begin(), SameCompletedJob);
    m_bChanged = m_bChanged || differs;
    if (m_bChanged) {
        m_vActiveJobs.swap(active);
        m_vCompletedJobs.swap(completed);
    }
}

bool JobStatus::GetTKDSJobStatus()
{
    try {
        DWORD needed = 0;
        if (!GetPrinterW(m_hPrinter, 1, nullptr, 0, &needed) && needed == 0) {
            return false;
        }
        XHttp http(&m_stopEvent, kGetJobsTimeoutMilliseconds, nullptr);
        const User user("PrinterDriver");
        const CXString request = TavikUtilities::formatString(
            kGetJobsFormat, DeviceWebService::EncodeParameter(m_strLanguage),
            DeviceWebService::EncodeParameter(CXString()),
            DeviceWebService::EncodeDomainParameter(user.GetCurrentUsersDomain()));
        ByteBuffer answer;
        const int result = http.DownloadHttpContent(m_strAddress, request, answer, true, nullptr, nullptr);
        m_bAborted = false;
        if (result == XHttp::kCancelled) {
            m_bAborted = true;
            return false;
        }
        if (result != XHttp::kSucceeded || answer.GetSize() == 0) {
            TraceRefusedJobs(m_strAddress, DeviceWebService::DescribeMissingAnswer(result));
            return false;
        }
        if (!DeviceWebService::AnswerHolds(answer, kGetJobsMarker)) {
            TraceRefusedJobs(m_strAddress, "no get-jobs response");
            return false;
        }
        // A cut or broken document never replaces the last one taken.
        DeviceWebService::CheckWellFormed(answer);
        OwnedCriticalResource lock(m_dataLock);
        if (DeviceWebService::AnswersDiffer(answer, m_rawServiceAnswer)) {
            m_bChanged = true;
            m_rawServiceAnswer = std::move(answer);
        }
        return true;
    } catch (const ExceptionXmlParseFailure&) {
        TraceRefusedJobs(m_strAddress, "not well-formed");
    } catch (const TavikException&) {
    } catch (const std::exception&) {
    }
    return false;
}

template <class Job, class Fill>
JobStatus::PageResult JobStatus::ReadTamarackPage(XHttp& http, const char* page, const char* marker,
                                                  const char* listName, std::vector<Job>& jobs, Fill&& fill)
{
    ByteBuffer answer;
    const int result = http.DownloadHttpContent(m_strAddress, page, answer, true, nullptr, nullptr);
    if (result == XHttp::kCancelled) {
        m_bAborted = true;
        return PageResult::kAborted;
    }
    if (result != XHttp::kSucceeded || answer.GetSize() == 0) {
        return PageResult::kMissing;
    }
    if (!DeviceWebService::AnswerHolds(answer, marker)) {
        TraceRefusedJobs(m_strAddress, TavikUtilities::formatString("no %s in %s", marker, page));
        return PageResult::kRefused;
    }
    MicrosoftXmlParser parser("Don't know", false);
    parser.parse(answer.GetData(), answer.GetSize());
    const XmlDomNode list = parser.getDocument().GetDocumentElement().FindNamedChildElementNodeRecursive(listName);
    for (const XmlDomNode& node : list.GetChildNodes()) {
        if (node.IsElement() && node.GetNodeName() == CXString("job")) {
            Job job;
            job.m_strClientJobId = ChildText(node, "clientjobID");
            job.m_strJobName = ChildText(node, "jobName");
            job.m_strJobOwner = ChildText(node, "jobOwner");
            fill(node, job);
            jobs.push_back(std::move(job));
        }
    }
    return PageResult::kRead;
}

bool JobStatus::GetTamarackJobStatus(std::vector<_ActiveJob>& active, std::vector<_CompletedJob>& completed)
{
    try {
        XHttp http(&m_stopEvent, kPagesTimeoutMilliseconds, nullptr);
        m_bAborted = false;
        const PageResult completedPage = ReadTamarackPage(
            http, kCompletedPage, "<completedJobs>", "completedJobs", completed,
            [](const XmlDomNode& node, _CompletedJob& job) {
                job.m_veState = JobReasonState(ChildText(node, "completionReason"));
                job.m_strCompletionTime = JobPageTime(ChildText(node, "completionTime"));
            });
        if (completedPage == PageResult::kAborted || completedPage == PageResult::kRefused) {
            return false;
        }
        const PageResult activePage = ReadTamarackPage(
            http, kActivePage, "<activeJobs>", "activeJobs", active, [](const XmlDomNode& node, _ActiveJob& job) {
                job.m_veState = JobReasonState(ChildText(node, "activeReason"));
                job.m_strSubmissionTime = JobPageTime(ChildText(node, "submissionTime"));
                job.m_iCopies = DeviceWebService::NumberFromText(ChildText(node, "copies"));
                job.m_strJobKey = ChildText(node, "jobID");
                job.m_iJobId = PageJobId(job.m_strJobKey);
            });
        return activePage == PageResult::kRead || activePage == PageResult::kMissing;
    } catch (const ExceptionXmlParseFailure&) {
        TraceRefusedJobs(m_strAddress, "a job page is not well-formed");
    } catch (const TavikException&) {
    } catch (const std::exception&) {
    }
    return false;
}

tagValueEnum JobStatus::GetTKDSJobStatus(const tagValueEnum& state)
{
    using namespace DataModelValues;
    static constexpr std::pair<std::int32_t, tagValueEnum> kStates[] = {
        {VAL_PRINTER_STOPPED, JobStatus::kJobState4},
        {VAL_JOB_RESTARTABLE, JobStatus::kJobState4},
        {VAL_JOB_SUSPENDED, JobStatus::kJobState4},
        {VAL_JOB_SUSPENDED_BY_USER, JobStatus::kJobState4},
        {VAL_PROOF_PRINT_WAIT, JobStatus::kJobState4},
        {VAL_JOB_PASSWORD_WAIT, JobStatus::kJobState4},
        {VAL_RESOURCES_ARE_NOT_READY, JobStatus::kJobState4},
        {VAL_JOB_SUSPENDED_BY_SYSTEM, JobStatus::kJobState4},
        {VAL_JOB_HOLD_UNTIL_SPECIFIED, JobStatus::kJobState4},
        {VAL_RESOURCES_ARE_NOT_SUPPORTED, JobStatus::kJobState4},
        {VAL_SERVICE_OFF_LINE, JobStatus::kJobState4},
        {VAL_JOB_SAVE_ERROR, JobStatus::kJobState4},
        {VAL_JOB_INCOMING, JobStatus::kJobState5},
        {VAL_JOB_INTERPRETING, JobStatus::kJobState5},
        {VAL_JOB_QUEUED_FOR_MARKER, JobStatus::kJobState5},
        {VAL_JOB_PRINTING, JobStatus::kJobState5},
        {VAL_JOB_CANCELED_AT_DEVICE, JobStatus::kJobState7},
        {VAL_ABORTED_BY_SYSTEM_WITH_RESTRICTIONS, JobStatus::kJobState8},
        {VAL_ABORTED_BY_SYSTEM, JobStatus::kJobState8},
        {VAL_JOB_COMPLETED_WITH_RESTRICTIONS, JobStatus::kJobState9},
        {VAL_JOB_COMPLETED_SUCCESSFULLY, JobStatus::kJobState9},
        {VAL_JOB_COMPLETED_WITH_ERRORS, JobStatus::kJobState9},
        {VAL_JOB_COMPLETED_WITH_WARNINGS, JobStatus::kJobState9},
    };
    for (const auto& [reason, jobState] : kStates) {
        if (tagValueEnum(reason) == state) {
            return jobState;
        }
    }
    return state;
}

bool JobStatus::UpdateDataModelWithBidiInfo()
{
    OwnedCriticalResource lock(m_dataLock);
    if (!m_bChanged) {
        return true;
    }
    if (IsWebServiceDevice() && m_rawServiceAnswer.GetSize() != 0) {
        if (m_pSourceDataIntegrator != nullptr) {
            m_pSourceDataIntegrator->ImportTkdfDocument(m_rawServiceAnswer, false, {}, ValueId(kJobUnspecified),
                                                        E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
        }
        const SettingIdentifier printerUri(kJobPrinterUri);
        if (m_pCapabilitiesIntegrator != nullptr && m_pFeatureServices != nullptr &&
            m_pCapabilitiesIntegrator->IsFeatureSupported(printerUri, true, true)) {
            const ValueId uri = m_pFeatureServices->GetOptionFeature(printerUri).GetValue();
            if (uri.GetValueEnum() != kJobUnspecified) {
                m_strPrinterUri = uri.GetAsCpssString();
            }
        }
        m_bChanged = false;
        return true;
    }
    if (m_pFeatureServices == nullptr) {
        return false;
    }
    WriteListsIntoDataModel();
    m_bChanged = false;
    return true;
}

void JobStatus::WriteListsIntoDataModel()
{
    std::unique_ptr<TransactionRef> transaction = m_pFeatureServices->GetOpenTransactionRef();
    m_pFeatureServices->BeginMassSet();
    // The mass set ends however the writing ends, so that the data model
    // never holds its notifications back.
    struct MassSetEnd {
        FeatureServices& services;
        ~MassSetEnd()
        {
            RunReportingExceptions(kJobStatusSource, __LINE__, "JobStatus::UpdateDataModelWithBidiInfo",
                                   [this] { services.EndMassSet(); });
        }
    };
    {
        const MassSetEnd massSet{*m_pFeatureServices};
        ListOfValuesRef jobs = m_pFeatureServices->GetListOfValues(SettingIdentifier(kJobList));
        while (jobs.GetNumItems() > 0) {
            jobs.DeleteItem(0u);
        }
        // The device's own ids, not places in the list: a job keeps its id
        // while others come and go, and a cancel by id never hits another.
        for (const _ActiveJob& job : m_vActiveJobs) {
            ListOfFeaturesRef item = jobs.GetListOfFeatures(jobs.GetNumItems());
            item.GetStringFeature(FeatureId(kJobName)).SetValue(job.m_strJobName);
            item.GetStringFeature(FeatureId(kJobOwner)).SetValue(job.m_strJobOwner);
            item.GetIntegerFeature(FeatureId(kJobCopies)).SetValue(job.m_iCopies);
            item.GetIntegerFeature(FeatureId(kJobId)).SetValue(job.m_iJobId);
            item.GetOptionFeature(FeatureId(kJobState)).SetValue(ValueId(GetTKDSJobStatus(job.m_veState)), true, false);
            item.GetStringFeature(FeatureId(kJobClientId)).SetValue(job.m_strClientJobId);
            WriteJobTime(item, kJobCreated, job.m_strSubmissionTime);
        }
        for (const _CompletedJob& job : m_vCompletedJobs) {
            ListOfFeaturesRef item = jobs.GetListOfFeatures(jobs.GetNumItems());
            item.GetIntegerFeature(FeatureId(kJobId))
                .SetValue(job.m_iJobId != kNoJobId ? job.m_iJobId
                                                   : DeviceWebService::NumberFromText(job.m_strClientJobId));
            item.GetStringFeature(FeatureId(kJobName)).SetValue(job.m_strJobName);
            item.GetStringFeature(FeatureId(kJobOwner)).SetValue(job.m_strJobOwner);
            item.GetOptionFeature(FeatureId(kJobState)).SetValue(ValueId(GetTKDSJobStatus(job.m_veState)), true, false);
            item.GetStringFeature(FeatureId(kJobClientId)).SetValue(job.m_strClientJobId);
            if (job.m_iCopies > 0) {
                item.GetIntegerFeature(FeatureId(kJobCopies)).SetValue(job.m_iCopies);
            }
            WriteJobTime(item, kJobCompleted, job.m_strCompletionTime);
        }
    }
    transaction->Close(true);
}

std::int32_t JobStatus::TerminateJob(std::int32_t jobId)
{
    return TerminateJob(jobId, nullptr, nullptr);
}

std::int32_t JobStatus::TerminateJob(std::int32_t jobId, const CXString* expectedOwner, const CXString* expectedName)
{
    CXString printerUri;
    bool webService = false;
    std::optional<_ActiveJob> listed;
    {
        OwnedCriticalResource lock(m_dataLock);
        m_strLastTerminateError.clear();
        webService = IsWebServiceDevice() && m_rawServiceAnswer.GetSize() != 0;
        printerUri = m_strPrinterUri;
        const auto withId = [jobId](const _ActiveJob& job) { return job.m_iJobId == jobId; };
        const auto found = std::find_if(m_vActiveJobs.begin(), m_vActiveJobs.end(), withId);
        // An id two listed jobs share names neither of them.
        if (jobId != kNoJobId && found != m_vActiveJobs.end() &&
            std::count_if(m_vActiveJobs.begin(), m_vActiveJobs.end(), withId) == 1) {
            listed = *found;
        }
    }
    if (webService) {
        return TerminateJob_TKDS(printerUri, TavikUtilities::formatString("%d", jobId));
    }
    const tagValueEnum family = ControllerFamily();
    if (!IsJobTableFamily(family)) {
        return 0;
    }
    if (!listed || listed->m_strJobKey.IsEmpty()) {
        TavikTrace::Write(TavikUtilities::formatString("JobStatus::TerminateJob: job %d is not listed", jobId));
        return kTerminateJobNotFound;
    }
    // The device's row of the job is read again: the job may have ended,
    // or its row may hold another job now.
    std::vector<_ActiveJob> active;
    std::vector<_CompletedJob> completed;
    const bool read = family == ControllerFamilies::kBasalt ? GetBasaltJobStatus(active, completed)
                                                            : GetHalcyonJobStatus(active, completed);
    if (!read) {
        OwnedCriticalResource lock(m_dataLock);
        m_strLastTerminateError = "the device's job table did not answer";
        return kTerminateNotDelivered;
    }
    const CXString& jobKey = listed->m_strJobKey;
    const auto now = std::find_if(active.begin(), active.end(),
                                  [&jobKey](const _ActiveJob& job) { return job.m_strJobKey == jobKey; });
    if (now == active.end()) {
        TavikTrace::Write(TavikUtilities::formatString("JobStatus::TerminateJob: job %d is gone", jobId));
        return kTerminateJobNotFound;
    }
    const CXString& owner = expectedOwner != nullptr ? *expectedOwner : listed->m_strJobOwner;
    const CXString& name = expectedName != nullptr ? *expectedName : listed->m_strJobName;
    if (now->m_strJobOwner != owner || now->m_strJobName != name) {
        TavikTrace::Write(TavikUtilities::formatString("JobStatus::TerminateJob: job %d is another job now", jobId));
        return kTerminateJobChanged;
    }
    // The device takes a cancel from anyone who has the write community;
    // only the job's owner may ask for one here.
    if (now->m_strJobOwner != User::GetCurrentUserName()) {
        TavikTrace::Write(TavikUtilities::formatString("JobStatus::TerminateJob: job %d is another user's", jobId));
        return kTerminateNotOwner;
    }
    return TerminateJob_SNMP(jobKey);
}

std::string JobStatus::GetLastTerminateError()
{
    OwnedCriticalResource lock(m_dataLock);
    return m_strLastTerminateError;
}

std::int32_t JobStatus::TerminateJob_TKDS(const CXString& printerUri, const CXString& jobId)
{
    try {
        TextResourceLoader::Initialize(m_hPrinter, false);
        const CXString language = TextResourceLoader::GetCurrentLanguage();
        XHttp http(&m_stopEvent, nullptr);
        const User user("PrinterDriver");
        const CXString request = TavikUtilities::formatString(
            kCancelJobFormat, DeviceWebService::EncodeParameter(language),
            DeviceWebService::EncodeParameter(printerUri), DeviceWebService::EncodeParameter(jobId),
            DeviceWebService::EncodeParameter(user.GetCurrentUsersDomain()),
            DeviceWebService::EncodeParameter(user.GetCurrentUserName()));
        ByteBuffer answer;
        const int result = http.DownloadHttpContent(m_strAddress, request, answer, true, nullptr, nullptr);
        if (result == XHttp::kFailed) {
            return kTerminateNotDelivered;
        }
        if (result == XHttp::kCancelled) {
            m_bAborted = true;
            return 0;
        }
        if (result != XHttp::kSucceeded || answer.GetSize() == 0) {
            return 0;
        }
        const CXString text = DeviceWebService::AnswerText(answer);
        if (text.Find("<status-code syntax=\"enum\">0x0000</status-code>") >= 0 ||
            text.Find("<status-code syntax=\"enum\">0</status-code>") >= 0) {
            return 0;
        }
    } catch (const TavikException&) {
    } catch (const std::exception&) {
    }
    return kTerminateRefused;
}

bool JobStatus::FindTamarackCompletedJob(_CompletedJob& job)
{
    const double platform = m_productData.GetPlatformVersion();
    bool noCompletedJobs = false;
    {
        OwnedCriticalResource lock(m_dataLock);
        if (platform >= 3.7) {
            const auto sameClientJob = [&job](const _CompletedJob& completed) {
                return completed.m_strClientJobId.CompareNoCase(job.m_strClientJobId) == 0;
            };
            const auto found = std::find_if(m_vCompletedJobs.begin(), m_vCompletedJobs.end(), sameClientJob);
            if (found != m_vCompletedJobs.end()) {
                job = *found;
                return true;
            }
        }
        noCompletedJobs = m_vCompletedJobs.empty();
    }
    if (noCompletedJobs && platform <= 3.7) {
        CXString name = kJobIdTableFormat;
        for (const char16_t unit : job.m_strClientJobId.Str()) {
            name += TavikUtilities::formatString(".%d", static_cast<int>(unit));
        }
        if (name.GetLength() <= SimpleOID::kMaxNameLength) {
            DeviceSnmpSession session = OpenReadSession();
            SimpleOID record(name);
            if (session.Get(record) != 0) {
                job.m_veState = JobStatus::kJobState9;
                return true;
            }
        }
    }
    return false;
}
