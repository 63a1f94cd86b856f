// The data source behind the job type "print-with" and the choice of a job
// stored on the device: it offers the job type while the device is
// connected and its hard disk installed (or not asked for), and, when the
// user interface asks, downloads the user's personal and the shared stored
// jobs from the device's web server and offers them as choices of the job
// key settings. The download runs on the thread that handles the event.
//
// The passcode the user typed goes to the device for this one request,
// over HTTPS where the device offers it; it is never stored or traced.
#pragma once

#include <vector>

#include "datamodel/handlers/standarddatasource.h"
#include "toolbelt/cxstring.h"

class PrintWith : public StandardDataSource {
public:
    struct _StoredJob {
        CXString name;
        CXString id;
    };

    PrintWith();
    ~PrintWith() override;

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    const std::vector<_StoredJob>& GetSharedJobs() const { return sharedJobs; }
    const std::vector<_StoredJob>& GetPersonalJobs() const { return personalJobs; }

private:
    bool DownloadStoredJobs(const CXString& address, const CXString& user, const CXString& password);
    void UpdateJobTypeAvailability();
    void PublishStoredJobs();

    std::vector<_StoredJob> sharedJobs;
    std::vector<_StoredJob> personalJobs;
    bool printWithOffered = false;
    DataModelObserverInterfaces* m_pObserverInterfacesOfPrintWith = nullptr;
};
