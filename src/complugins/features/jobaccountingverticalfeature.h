// Job accounting in the data model. Devices charge jobs to a user id, an
// account id and a billing id, each with an optional passcode; the device's
// accounting system decides which it needs and when the driver must ask.
//
// As a data source the feature declares the accounting settings of
// "tkdv-job", their options, defaults and constraints, but only on a device
// that reports an accounting system selection. As an observer it keeps the
// prompt option (when to ask for ids) and the values it offers in step with
// the accounting system, fax, "job-accounting-required" and the custom
// prompt switches. Account ids an administrator hands out in the printer's
// account-id file (AccountIDSourceManager) replace the free account id.
//
// The job-ticket side (GetJobAccountingIds, IsAccountingRequiredForJob) is static:
// it reads the job's data and the printer's device settings, never a model.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "win/windows.h"

class AccountIDSourceManager;
class AttributeBytesReader;
class FeatureServices;
class INotification;
class ProductData;
class SourceDataIntegratorInterfaces;
class WorkflowObject;
class XDevmode;
class XOemPdev;

class JobAccountingVerticalFeature : public DataSource, public IObserver {
public:
    // Out of line: the account-id source is complete only there.
    JobAccountingVerticalFeature();
    ~JobAccountingVerticalFeature() override;
    JobAccountingVerticalFeature(const JobAccountingVerticalFeature&) = delete;
    JobAccountingVerticalFeature& operator=(const JobAccountingVerticalFeature&) = delete;

    // The owner's context, handed in before the model is populated. None is
    // owned; the product data must outlive the feature.
    void SetPrinterHandle(HANDLE printer) { m_hPrinter = printer; }
    void SetProductData(ProductData* productData) { m_pProductData = productData; }
    void SetWorkflowObject(WorkflowObject* workflowObject) { m_pWorkflowObject = workflowObject; }
    // Kept for the owner; the feature itself does not use it.
    WorkflowObject* GetWorkflowObject() const { return m_pWorkflowObject; }

    // The bases' bodies serve the other phases: nothing is observed before
    // integration or unregistered after the update, nothing is exported and
    // nothing dumped.

    // Needs the product data when the device has job accounting
    // (ExceptionInvalidArgumentNullPointer without it).
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& services) override;

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // Offers or withdraws the prompt option's value that belongs to the
    // custom-prompt switch (778 "for-color", 779 "for-fax", 780
    // "for-color-and-fax"); any other feature does nothing.
    void UpdatePromptOptionsOffered(DataModelIds::tagFeatureEnum customPrompt);
    // The same, by its earlier name.
    void UpdateCustomPromptOption(DataModelIds::tagFeatureEnum customPrompt);

    // The ids of the printer's account-id file; empty when there is none.
    // The source is made for the printer's name on first use and made
    // again when the name changes.
    std::vector<CXString> GetAccountIdList();
    // The same into the list; without an account-id file the list is left
    // as it was.
    void LoadAccountIdList(std::vector<CXString>& list);

    // The text that, as a user id, stands for the logged-in user's name.
    static CXString GetLoginNamePlaceholder();

    // ---- The job ticket's accounting values (jobaccountingverticalfeatureids.cpp) ----

    // The job's accounting values, given the printer's stored device
    // settings (what the device reported of itself): from what the user
    // typed at document start (the job data's items) when the prompt option
    // asked for this job, else from the device settings. False when the job
    // is not accounted: system and account type are then "unspecified",
    // user and account ids empty, and billing id and passcodes left as they
    // were. A passcode output is set only to the passcode encrypted with
    // "tavik-simple-1", and only when the device settings ask for that
    // encryption and the device key can be had: no passcode ever leaves in
    // clear. An empty passcode gives an empty output: nothing is sealed.
    // It holds the encrypted text (DataEncrypter's Base64) as ByteBuffer
    // holds text, so getAsStringValue gives that text back.
    static bool GetJobAccountingIds(const AttributeBytesReader& deviceSettings, const XOemPdev& jobData,
                                    const AttributeBytesReader& jobSettings, DataModelIds::tagValueEnum& system,
                                    CXString& userId, CXString& accountId, DataModelIds::tagValueEnum& accountType,
                                    CXString& billingId, ByteBuffer& userPasscode, ByteBuffer& billingPasscode);
    // The same for the printer: its device settings are read from its
    // driver data (DeviceSettingsManager).
    static bool GetJobAccountingIds(HANDLE printer, const XOemPdev& jobData, const AttributeBytesReader& jobSettings,
                                    DataModelIds::tagValueEnum& system, CXString& userId, CXString& accountId,
                                    DataModelIds::tagValueEnum& accountType, CXString& billingId,
                                    ByteBuffer& userPasscode, ByteBuffer& billingPasscode);
    // Whether the prompt option asks for ids for this job: every job; a
    // colour job for "for-color" and "for-color-and-fax"; a fax job for
    // "for-fax" and "for-color-and-fax"; any job but a fax one for
    // "for-monochrome-and-color"; never for any other value. Without a
    // prompt option found, the device settings' is taken.
    static bool IsAccountingRequiredForJob(const AttributeBytesReader& deviceSettings,
                                           const AttributeBytesReader& jobSettings, std::int32_t promptOption,
                                           bool promptOptionFound);
    // The same with the device settings' prompt option.
    static bool DoesPromptApplyToJob(const AttributeBytesReader& deviceSettings,
                                     const AttributeBytesReader& jobSettings);

    // ---- At print time (jobaccountingverticalfeatureprinttime.cpp) ----

    // When the device's prompt option asks for ids for this job and the
    // process may show windows, the accounting dialog asks for them, with
    // the ids the device settings hold when it saves ids, and the ids the
    // user typed last on this printer when it saves them "on". With the
    // device's suspension of the prompt, a job within its minutes of the
    // last accounted one goes with the last ids unasked. The ids in effect
    // go to the job as job-data items 13, 14, 15, 25, 26, 27 (and 29 with the
    // device-entry option). False cancels the job: the user cancelled (and
    // the next job asks at once).
    bool OnStartDocPost(HDC dc, XDevmode& jobSettings, DWORD jobId, bool interactive);

    // ---- The ids last used on the printer (jobaccountingverticalfeaturecache.cpp) ----

    // In the printer's data cache, which serves every user of the printer:
    // the ids and passcodes sealed under the user's key, so those of
    // another user do not open. Each argument takes the cached value when
    // one is there and not empty; false when a cached value did not open
    // (another user's, or damaged): those count as none.
    bool LoadLastAccountingIds(CXString& userId, CXString& accountId, std::int32_t& accountType, CXString& billingId,
                               CXString& userPasscode, CXString& billingPasscode, CXString& configuredAccount);
    void SaveLastAccountingIds(const CXString& userId, const CXString& accountId, std::int32_t accountType,
                               const CXString& billingId, const CXString& userPasscode,
                               const CXString& billingPasscode, const CXString& configuredAccount);
    // "AcctTimeStamp": seconds since 1970 of the last accounting decision,
    // 0 after a cancelled prompt; 0 when missing or unreadable.
    void SetAccountingTimeStamp(std::int64_t time);
    std::int64_t GetAccountingTimeStamp();
    // "AcctEnterAtDevice": the user's last choice of entering the ids at
    // the device; true when missing.
    bool GetEnterAtDevice();
    void SetEnterAtDevice(bool enterAtDevice);

private:
    // Sets the prompt option from the items of "job-accounting-required".
    void ApplyAccountingRequired();
    ProductData& RequireProductData(const char* method) const;
    CXString GetCurrentPrinterName() const;

    SourceDataIntegratorInterfaces* m_pSourceDataIntegrator = nullptr;
    FeatureServices* m_pFeatureServices = nullptr;
    HANDLE m_hPrinter = nullptr;
    ProductData* m_pProductData = nullptr;
    WorkflowObject* m_pWorkflowObject = nullptr;
    std::unique_ptr<AccountIDSourceManager> m_pAccountIdSource;
};
