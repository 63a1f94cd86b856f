#include "devicesession.h"

#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "deviceinterface/autoconfig.h"
#include "deviceinterface/devicestatussnmp.h"
#include "deviceinterface/jobstatus.h"
#include "deviceinterface/lanfaxpasscodeprobe.h"
#include "deviceproduct.h"
#include "dictionaryapplicationfeatureservices.h"
#include "spooler/printerhandle.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productstringloader.h"
#include "win/messagewindow.h"

namespace {

using Clock = std::chrono::steady_clock;

const CXString kSessionReadCommunity("public");
const CXString kSessionWriteCommunity("private");
// Option bits of a client that lists jobs: the job source and the status.
constexpr std::uint64_t kSessionStatusQueries = 2;
// How the sources run: downloads on their refresh threads, the model not held up.
const auto kSessionRefreshMode = ThreadedBidi::_TerminationMode(5);
const auto kSessionConfigurationMode = ThreadedBidi::_TerminationMode(4);
// The refresh intervals the job monitor uses.
constexpr std::int32_t kSessionStatusRefreshMilliseconds = 3000;
constexpr std::int32_t kSessionJobRefreshMilliseconds = 5000;

}  // namespace

// The device's sources as one data source of the model.
class DeviceSession::Impl : public DataSource {
public:
    // Notes which device data have been written into the model.
    class DeviceDataWatcher : public IObserver {
    public:
        void ProcessNotification(const INotification& notification, std::uint32_t) override
        {
            const auto* event = dynamic_cast<const EventNotification*>(&notification);
            if (event == nullptr) {
                return;
            }
            const DataModelIds::EventEnum id = event->GetEventId().GetEventEnum();
            statusArrived = statusArrived || id == DataModelIds::EVENT_DEVICE_DATA_MODEL_UPDATE_COMPLETE;
        }
        bool statusArrived = false;
    };

    Impl(const CXString& printerName, const CXString& address, bool withJobs) : m_bWithJobs(withJobs)
    {
        OpenPrinterW(reinterpret_cast<LPCWSTR>(printerName.Str().c_str()), &m_hPrinter, nullptr);
        Printer(m_hPrinter).SetCurrentPrinterIPOrHost(address);
        m_product = deviceproduct::InstalledProduct(m_hPrinter, printerName);
        m_productStrings.SetProductData(&m_product);
        m_probe = std::make_unique<LanFaxPasscodeProbe::Installation>(m_product, kSessionReadCommunity);
        m_status = std::make_unique<DeviceStatusSNMP>(nullptr, CXString(deviceproduct::kDeviceObjectIdentifier),
                                                      kSessionReadCommunity, kSessionStatusQueries);
        m_autoConfig.Initialize(kSessionConfigurationMode, address, &m_product, false);
        m_status->SetRefreshRate(kSessionStatusRefreshMilliseconds);
        m_status->Initialize(kSessionRefreshMode, address, &m_product, false);
        m_jobs.SetRefreshRate(kSessionJobRefreshMilliseconds);
        if (withJobs) {
            m_jobs.Initialize(kSessionRefreshMode, address, &m_product, false);
        }
        m_model = std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOC_AND_DEVICE, CXString(),
                                                     m_productStrings, &m_pageSizes, false, false);
        std::vector<DataSource*> sources{&m_productSource, this};
        m_model->PopulateFromSourceData(sources, true);
    }
    ~Impl() override
    {
        m_model->ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_SHUT_DOWN_THREADS)));
        m_model.reset();
        m_status.reset();
        ClosePrinter(m_hPrinter);
    }

    void ProvideAdditionalDataSourceObjects(std::vector<DataSource*>& sources) override
    {
        sources.push_back(&m_jobs);
        sources.push_back(m_status.get());
    }
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override
    {
        m_pObserverInterfaces = &observerInterfaces;
        // Before any source can write: a status applied during population counts.
        observerInterfaces.RegisterObserver(m_watcher, EventId(DataModelIds::EVENT_DEVICE_DATA_MODEL_UPDATE_COMPLETE),
                                            DataModelIds::OBSERVER_PRIORITY_EVENT_DEFAULT);
    }
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        m_pCapabilities = &integrator.GetCapabilitiesIntegrator();
    }
    void UpdateCurrentSettings(FeatureServices& services) override
    {
        m_pFeatureServices = &services;
        m_status->UpdateDataModel(m_pObserverInterfaces, &services, m_pCapabilities);
        m_jobs.UpdateDataModel(m_pObserverInterfaces, &services, m_pCapabilities);
    }

    DataModelManager& Model() { return *m_model; }
    bool WaitForDeviceData(std::chrono::milliseconds limit)
    {
        const auto deadline = Clock::now() + limit;
        while (!m_watcher.statusArrived) {
            if (Clock::now() >= deadline) {
                return false;
            }
            PumpThreadMessages(10);
        }
        // The job list of now, applied here; then, as the workflow asks for
        // them, the installed options once their download ended.
        if (m_bWithJobs) {
            m_jobs.UpdateImmediately();
        }
        m_autoConfig.UpdateDataModel(m_pObserverInterfaces, m_pFeatureServices, m_pCapabilities);
        return true;
    }
    std::int32_t DeleteActivePrintJob(std::int32_t jobId)
    {
        const std::int32_t result = m_jobs.TerminateJob(jobId);
        m_jobs.UpdateImmediately();
        return result;
    }

private:
    bool m_bWithJobs;
    HANDLE m_hPrinter = nullptr;
    ProductData m_product;
    ProductStringLoader m_productStrings;
    deviceproduct::InstalledProductSource m_productSource;
    DictionaryApplicationFeatureServices m_pageSizes;
    std::unique_ptr<LanFaxPasscodeProbe::Installation> m_probe;
    AutoConfig m_autoConfig{kSessionReadCommunity};
    JobStatus m_jobs{kSessionReadCommunity, kSessionWriteCommunity};
    std::unique_ptr<DeviceStatus> m_status;
    DeviceDataWatcher m_watcher;
    DataModelObserverInterfaces* m_pObserverInterfaces = nullptr;
    ICapabilitiesIntegrator* m_pCapabilities = nullptr;
    FeatureServices* m_pFeatureServices = nullptr;
    std::unique_ptr<DataModelManager> m_model;
};

DeviceSession::DeviceSession(const CXString& printerName, const CXString& address, bool withJobs)
    : m_impl(std::make_unique<Impl>(printerName, address, withJobs))
{
}

DeviceSession::~DeviceSession() = default;

DataModelManager& DeviceSession::Model()
{
    return m_impl->Model();
}

bool DeviceSession::WaitForDeviceData(std::chrono::milliseconds limit)
{
    return m_impl->WaitForDeviceData(limit);
}

std::int32_t DeviceSession::DeleteActivePrintJob(std::int32_t jobId)
{
    return m_impl->DeleteActivePrintJob(jobId);
}
