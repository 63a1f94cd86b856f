// The device's lists of active and completed print jobs, kept for the job
// monitor, with the cancelling of a job and the look-up of a finished one.
// Where the lists come from depends on the device:
//
//   "TKDS_SUPPORT" not blank                 the web service's get-jobs answer,
//                                            imported into the data model
//   "tkdv-tamarack", platform 3.7 or later   the device pages "device.xml?completedjobstatus=1&joblimit=20"
//                                            and "device.xml?activejobstatus=1"
//   "tkdv-halcyon", "-obelisk", "-ludgate"   the maker's SNMP job tables, completed jobs told
//                                            apart by the host-resources device index
//   "tkdv-basalt"                            the same tables, completed jobs under index 151
//   anything else                            no job list
//
// The lists are not cached. An active job is cancelled by its key in the
// device's tables as it stood when the list was written into the data
// model (where jobs carry their position as "job-id"), so that a list that
// changed since never makes another job the one cancelled.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/tables/valueenums.h"
#include "deviceinterface/threadedbidi.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"

class CSimpleOIDList;
class DeviceSnmpSession;
class ProductData;
struct SimpleOID;
class SourceDataIntegratorInterfaces;
class XHttp;

class JobStatus : public ThreadedBidi, public DataSource {
public:
    struct _ActiveJob {
        CXString m_strClientJobId;
        CXString m_strJobName;
        CXString m_strJobOwner;
        // A value of "job-state-reasons" (device pages), or of "job-state" or unspecified (SNMP tables).
        DataModelIds::tagValueEnum m_veState = DataModelIds::VALUE_ENUM_UNSPECIFIED;
        std::int32_t m_iCopies = 0;
        // "%Y-%m-%dT%H:%M:%S" or empty.
        CXString m_strSubmissionTime;
        // The job's row in the device's SNMP tables, as dotted decimals; empty for other sources.
        CXString m_strJobKey;
    };

    struct _CompletedJob {
        CXString m_strClientJobId;
        CXString m_strJobName;
        CXString m_strJobOwner;
        DataModelIds::tagValueEnum m_veState = DataModelIds::VALUE_ENUM_UNSPECIFIED;
        // "%Y-%m-%dT%H:%M:%S" or empty.
        CXString m_strCompletionTime;
    };

    // The "job-state" values, named by their digits.
    using tagValueEnum = DataModelIds::tagValueEnum;
    static constexpr tagValueEnum kJobState3 = tagValueEnum(DataModelValues::VAL_JOB_STATE_3);
    static constexpr tagValueEnum kJobState4 = tagValueEnum(DataModelValues::VAL_4);
    static constexpr tagValueEnum kJobState5 = tagValueEnum(DataModelValues::VAL_JOB_STATE_5);
    static constexpr tagValueEnum kJobState6 = tagValueEnum(DataModelValues::VAL_6);
    static constexpr tagValueEnum kJobState7 = tagValueEnum(DataModelValues::VAL_JOB_STATE_7);
    static constexpr tagValueEnum kJobState8 = tagValueEnum(DataModelValues::VAL_8);
    static constexpr tagValueEnum kJobState9 = tagValueEnum(DataModelValues::VAL_9);

    static constexpr std::int32_t kMaximumCacheAgeSeconds = 600;
    static constexpr std::uint32_t kCacheTag = 1;
    // Context id of the download thread's diagnostic context, "RunJobStatusDownload".
    static constexpr std::uint32_t kDownloadContextId = 31618;
    // Results of TerminateJob: 0 is success, every other result a failure.
    static constexpr std::int32_t kTerminateNotDelivered = -100;
    static constexpr std::int32_t kTerminateRefused = -1;
    // The job asked for is not (or no longer) listed.
    static constexpr std::int32_t kTerminateJobNotFound = -2;
    // The device's row of the job holds another owner or name than the
    // caller saw: the list changed, nothing was cancelled.
    static constexpr std::int32_t kTerminateJobChanged = -3;
    static constexpr DWORD kCancelVerifyMilliseconds = 2000;

    JobStatus(const CXString& readCommunity, const CXString& writeCommunity);
    ~JobStatus() override;

    // DataSource
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    // Declared by both bases; does nothing.
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;

    // ThreadedBidi
    bool ProceedWithBidi() override;
    std::unique_ptr<ThreadHandle> RunDownloadThread() override;
    bool UpdateDataModelWithBidiInfo() override;
    bool UpdateDataModelWithCachedBidiInfo() override { return false; }
    bool ProvideCacheDataBytes(ByteBuffer&) override { return false; }
    bool UnpackCachedDataBytes(ByteBuffer&) override { return false; }

    // Whether devices of that product keep a job list.
    static bool DoesPrinterTrackJobs(const ProductData& productData);
    // False while no printer handle is held.
    bool DoesPrinterTrackJobs();

    // Cancels a job. On web-service devices the id is the device's job id;
    // on SNMP devices it is the job's "job-id" in the list last written
    // into the data model, and the device's job table is read again first:
    // the job is cancelled only when its row there still holds the owner
    // and name the caller saw (the ones listed, when the caller gives
    // none). 0: cancelled; kTerminateNotDelivered, kTerminateRefused,
    // kTerminateJobNotFound, kTerminateJobChanged or the non-zero result of
    // the verifying read (the job is still there): not cancelled.
    std::int32_t TerminateJob(std::int32_t jobId);
    std::int32_t TerminateJob(std::int32_t jobId, const CXString* expectedOwner, const CXString* expectedName);
    // Fills the record of the completed job with the record's client job id.
    bool FindTamarackCompletedJob(_CompletedJob& job);

protected:
    void DownloadJobs();
    bool GetTKDSJobStatus();
    // The "job-state" a held state is written as.
    static DataModelIds::tagValueEnum GetTKDSJobStatus(const DataModelIds::tagValueEnum& state);
    bool GetTamarackJobStatus(std::vector<_ActiveJob>& active, std::vector<_CompletedJob>& completed);
    bool GetHalcyonJobStatus(std::vector<_ActiveJob>& active, std::vector<_CompletedJob>& completed);
    bool GetBasaltJobStatus(std::vector<_ActiveJob>& active, std::vector<_CompletedJob>& completed);
    std::int32_t TerminateJob_TKDS(const CXString& printerUri, const CXString& jobId);
    std::int32_t TerminateJob_SNMP(const CXString& jobKey);

    bool IsWebServiceDevice() const;

    CXString m_strLanguage = "en-us";
    CXString m_strReadCommunity;
    CXString m_strWriteCommunity;
    CXString m_strPrinterUri;
    std::vector<_ActiveJob> m_vActiveJobs;
    std::vector<_CompletedJob> m_vCompletedJobs;
    bool m_bChanged = true;
    ByteBuffer m_rawServiceAnswer;
    DataModelObserverInterfaces* m_pObserverInterfaces = nullptr;
    SourceDataIntegratorInterfaces* m_pSourceDataIntegrator = nullptr;
    // The keys of the active jobs in the order they were last written into
    // the data model: position i is the job written with "job-id" i.
    std::vector<CXString> m_vListedJobKeys;

private:
    enum class PageResult { kRead, kMissing, kAborted, kRefused };

    // Both SNMP table readers; with a device index (Halcyon) a row is a
    // completed job when its first index is that index, without one (Basalt)
    // when it is 151.
    bool ReadJobTable(std::vector<_ActiveJob>& active, std::vector<_CompletedJob>& completed, int deviceIndex);
    // One device page of a Tamarack device into jobs; false when the page is not one.
    template <class Job, class Fill>
    PageResult ReadTamarackPage(XHttp& http, const char* page, const char* marker, const char* listName,
                         std::vector<Job>& jobs, Fill&& fill);
    DeviceSnmpSession OpenReadSession() const;
    DataModelIds::tagValueEnum ControllerFamily() const;
    void WriteListsIntoDataModel();
};
