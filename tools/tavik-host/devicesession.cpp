#include "devicesession.h"

#include <memory>
#include <vector>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "deviceinterface/deviceinterface.h"
#include "deviceinterface/lanfaxpasscodeprobe.h"
#include "deviceproduct.h"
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
// The option bits the job monitor passes: the job source and the status queries.
constexpr std::uint64_t kSessionOptionBits = 3;
// The refresh intervals the job monitor asks for.
constexpr std::int32_t kSessionRefreshMilliseconds = 5000;

}  // namespace

class DeviceSession::Impl {
public:
    // Notes, from before any source writes, that a status was written into the model.
    class StatusWatcher : public DataSource, public IObserver {
    public:
        void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override
        {
            observerInterfaces.RegisterObserver(*this,
                                                EventId(DataModelIds::EVENT_DEVICE_DATA_MODEL_UPDATE_COMPLETE),
                                                DataModelIds::OBSERVER_PRIORITY_EVENT_DEFAULT);
        }
        void IntegrateSourceData(SourceDataIntegratorInterfaces&) override {}
        void UpdateCurrentSettings(FeatureServices&) override {}
        void ProcessNotification(const INotification& notification, std::uint32_t) override
        {
            const auto* event = dynamic_cast<const EventNotification*>(&notification);
            statusArrived = statusArrived || (event != nullptr && event->GetEventId().GetEventEnum() ==
                                                                      DataModelIds::EVENT_DEVICE_DATA_MODEL_UPDATE_COMPLETE);
        }
        bool statusArrived = false;
    };

    Impl(const CXString& printerName, const CXString& address)
    {
        OpenPrinterW(reinterpret_cast<LPCWSTR>(printerName.Str().c_str()), &m_hPrinter, nullptr);
        Printer(m_hPrinter).SetCurrentPrinterIPOrHost(address);
        m_product = deviceproduct::InstalledProduct(m_hPrinter, printerName);
        m_productStrings.SetProductData(&m_product);
        m_probe = std::make_unique<LanFaxPasscodeProbe::Installation>(m_product, kSessionReadCommunity);
        m_device = std::make_unique<DeviceInterface>(printerName, address, m_hPrinter,
                                                     DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH, kSessionOptionBits,
                                                     &m_product, nullptr, kSessionReadCommunity,
                                                     kSessionWriteCommunity, false);
        m_device->SetRefreshInterval(kSessionRefreshMilliseconds, kSessionRefreshMilliseconds);
        if (!m_device->IsValid()) {
            return;
        }
        m_pageSizes = std::make_unique<ApplicationFeatureServices>(&m_product, &m_productStrings, nullptr, m_hPrinter,
                                                                   nullptr);
        m_model = std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOC_AND_DEVICE, CXString(),
                                                     m_productStrings, m_pageSizes.get(), false, false);
        std::vector<DataSource*> sources{&m_watcher, &m_productSource, m_device.get()};
        m_model->PopulateFromSourceData(sources, true);
    }
    ~Impl()
    {
        if (m_model) {
            m_model->ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_SHUT_DOWN_THREADS)));
            m_model.reset();
        }
        m_device.reset();
        ClosePrinter(m_hPrinter);
    }

    DeviceInterface& Device() { return *m_device; }
    DataModelManager* Model() { return m_model.get(); }
    bool WaitForDeviceData(std::chrono::milliseconds limit)
    {
        const auto deadline = Clock::now() + limit;
        while (!m_watcher.statusArrived) {
            if (Clock::now() >= deadline) {
                return false;
            }
            PumpThreadMessages(10);
        }
        // The status and job list of now, applied here; then, as the
        // workflow asks for them, the installed options once their download
        // ended.
        m_device->ForcedRefreshDeviceStatus();
        m_device->UpdateDataModelWithAutoConfigInfo();
        return true;
    }

private:
    HANDLE m_hPrinter = nullptr;
    ProductData m_product;
    ProductStringLoader m_productStrings;
    std::unique_ptr<ApplicationFeatureServices> m_pageSizes;
    deviceproduct::InstalledProductSource m_productSource;
    StatusWatcher m_watcher;
    std::unique_ptr<LanFaxPasscodeProbe::Installation> m_probe;
    std::unique_ptr<DeviceInterface> m_device;
    std::unique_ptr<DataModelManager> m_model;
};

DeviceSession::DeviceSession(const CXString& printerName, const CXString& address)
    : m_impl(std::make_unique<Impl>(printerName, address))
{
}

DeviceSession::~DeviceSession() = default;

bool DeviceSession::IsDeviceServed()
{
    return m_impl->Model() != nullptr;
}

CXString DeviceSession::GetModelName()
{
    return m_impl->Device().GetModelName();
}

CXString DeviceSession::GetDeviceObjectIdentifier()
{
    return m_impl->Device().GetDeviceObjectIdentifier();
}

DataModelManager& DeviceSession::Model()
{
    return *m_impl->Model();
}

bool DeviceSession::WaitForDeviceData(std::chrono::milliseconds limit)
{
    return m_impl->WaitForDeviceData(limit);
}

std::int32_t DeviceSession::DeleteActivePrintJob(std::int32_t jobId)
{
    return m_impl->Device().DeleteActivePrintJob(jobId);
}

std::string DeviceSession::GetDeleteActivePrintJobError()
{
    return m_impl->Device().GetDeleteActivePrintJobError();
}
