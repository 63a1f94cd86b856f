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
// The lists are not cached. Every job carries the device's own id for it
// as "job-id", the same in every listing while the device holds the job:
//
//   SNMP job tables (Halcyon)   the job number its row's text key spells: the
//                               key proper is character codes, "JOB:2" is the
//                               row ...74.79.66.58.50 and job 2; a key that
//                               spells no number gives its last component
//   SNMP job tables (Basalt)    the last component of the row's key (7.8.10: 10)
//   device pages (Tamarack)     an active job's "jobID"
//   web service                 the device's "job-id", as imported
//
// (completed jobs of the device pages keep their client job id as a number).
// A cancel finds the active job by that id, reads the device's row of it
// again and sends the cancel only while the row is still that job and the
// job is one of the user running the cancel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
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
        // The device's own id of the job; kNoJobId when the device gives none.
        std::int32_t m_iJobId = kNoJobId;
    };

    struct _CompletedJob {
        CXString m_strClientJobId;
        CXString m_strJobName;
        CXString m_strJobOwner;
        DataModelIds::tagValueEnum m_veState = DataModelIds::VALUE_ENUM_UNSPECIFIED;
        // "%Y-%m-%dT%H:%M:%S" or empty.
        CXString m_strCompletionTime;
        // The copies the job asked for, where the device still tells them
        // once it ended (its job table's copies column); 0 when it does not.
        std::int32_t m_iCopies = 0;
        // The device's own id of the job (SNMP job tables); kNoJobId when the
        // device gives none, and the client job id serves.
        std::int32_t m_iJobId = kNoJobId;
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
    // The job is another user's: nothing was sent.
    static constexpr std::int32_t kTerminateNotOwner = -4;
    // The "job-id" of a job the device gives no id for.
    static constexpr std::int32_t kNoJobId = -1;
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

    // Cancels a job by its "job-id", the device's id of it. On SNMP devices
    // the job must be an active one of the lists held, and the device's job
    // table is read again first: the job is cancelled only when its row
    // there still holds the owner and name the caller saw (the ones listed,
    // when the caller gives none) and that owner is the user running the
    // cancel. 0: cancelled; kTerminateNotDelivered, kTerminateRefused,
    // kTerminateJobNotFound, kTerminateJobChanged, kTerminateNotOwner or the
    // non-zero result of the verifying read (the job is still there): not
    // cancelled.
    std::int32_t TerminateJob(std::int32_t jobId);
    std::int32_t TerminateJob(std::int32_t jobId, const CXString* expectedOwner, const CXString* expectedName);
    // Why the last SNMP cancel request was not delivered or carried out, in
    // net-snmp's words; empty when there was none or it was answered.
    std::string GetLastTerminateError();
    // The device's id of the job in the row of that key of its SNMP job
    // tables (see the top of this file); kNoJobId when it gives none.
    static std::int32_t DeviceJobId(const CXString& jobKey, bool textKey);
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
    // Under the data lock.
    std::string m_strLastTerminateError;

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
    void NoteTerminateError(const std::string& reason);
    DataModelIds::tagValueEnum ControllerFamily() const;
    void WriteListsIntoDataModel();
};
