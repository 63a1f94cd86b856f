#include "deviceinterface/deviceinterface.h"

#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "deviceinterface/dcpupdatehandler.h"
#include "deviceinterface/devicestatussnmp.h"
#include "deviceinterface/devicestatustkds.h"
#include "deviceinterface/productidlists.h"
#include "deviceinterface/stocklibrarydownload.h"
#include "netkit/printingdevice.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/lowrightsstorage.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/printerportname.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/textresourceloader.h"

namespace {

constexpr const char* kDeviceInterfaceSource = "deviceinterface/deviceinterface";

// The product data's model types: the detected device's model, the
// printer's installed model, and the device's model for the client.
constexpr std::int32_t kDeviceInterfaceDetectedModel = 7;
constexpr std::int32_t kDeviceInterfaceInstalledModel = 4;
constexpr std::int32_t kDeviceInterfaceClientModel = 2;
// Below this installation state the web-service sources ask quickly.
constexpr std::int32_t kDeviceInterfaceQuickInstallationState = 32;
constexpr std::int32_t kDeviceInterfaceLanFaxStorageKind = 12;

constexpr const char* kDeviceInterfaceUniversalDriver = "UNIV";
// The universal driver's model whose auto-configuration still asks the device.
constexpr const char* kDeviceInterfaceAutoConfigModel = "tkdv-upd-family_m";

ThreadedBidi::_TerminationMode DeviceInterfaceMode(std::int32_t mode)
{
    return ThreadedBidi::_TerminationMode(mode);
}

// The user-interface language the web-service sources ask the device in.
CXString DeviceInterfaceUserLanguage(void* printer)
{
    if (printer != nullptr) {
        TextResourceLoader::Initialize(printer, false);
    } else {
        TextResourceLoader::InitializeByUsingFirstAvailableThreadData();
    }
    return TextResourceLoader::GetCurrentLanguage();
}

}  // namespace

const CXString DeviceInterface::m_sStockLibraryFileName(StockLibraryDownload::kStockLibraryFileName);

DeviceInterface::DeviceInterface(const CXString& printerName, const CXString& port, void* printer,
                                 _BidiFlag bidiFlag, std::uint64_t optionBits, ProductData* productData,
                                 ByteBuffer* /*unused*/, CXString readCommunity, CXString writeCommunity,
                                 bool /*unusedFlag*/)
    : m_strPort(port),
      m_eBidiFlag(bidiFlag),
      m_ullOptionBits(optionBits),
      m_hPrinter(printer),
      m_strPrinterName(printerName),
      m_autoConfig(readCommunity),
      m_autoConfigTKDS(DeviceInterfaceUserLanguage(printer)),
      m_deviceCapabilitiesTKDS(DeviceInterfaceUserLanguage(printer)),
      m_jobStatus(readCommunity, writeCommunity),
      m_strReadCommunity(readCommunity),
      m_pProductData(productData)
{
    const BasicExecutionContext context(kConstructionContextId, kDeviceInterfaceSource,
                                        "DeviceInterface::DeviceInterface", 125);
    m_v52ColorPin.SetRefreshRate(kColorPinRefreshMilliseconds);
    m_ullDriverCapabilityBits = PrintDriver::GetDriverCapability(m_hPrinter, kDriverCapabilityMask);
    m_bQuick = PrintDriver::GetInstallationStateFromHandle(m_hPrinter) < kDeviceInterfaceQuickInstallationState;
    if (m_eBidiFlag != BIDI_FLAG_NO_QUERIES && !m_strPort.IsEmpty()) {
        DetectDeviceAndInitializeSources();
    }
    if (m_iProductDataState != PRODUCT_DATA_INITIALIZED) {
        InitializeSourcesWithoutDevice();
    }
}

DeviceInterface::~DeviceInterface()
{
    // The stock library fetch reaches the feature services; it goes first.
    m_pStockLibraryFetchObserver.reset();
    m_pStockLibraryDownload.reset();
}

void DeviceInterface::DetectDeviceAndInitializeSources()
{
    m_basicDeviceDetection.SetReadCommunity(m_strReadCommunity);
    m_basicDeviceDetection.Initialize(DeviceInterfaceMode(4), m_strPort, m_pProductData, false);
    const CXString objectIdentifier = m_basicDeviceDetection.GetDeviceObjectIdentifier();

    ProductData detected;
    if (m_basicDeviceDetection.IsDetected()) {
        m_strModelName = m_basicDeviceDetection.GetModelName();
        m_iProductDataState =
            detected.Initialize(m_hPrinter, objectIdentifier, kDeviceInterfaceDetectedModel, CXString())
                ? PRODUCT_DATA_INITIALIZED
                : PRODUCT_DATA_INITIALIZATION_FAILED;
    }
    if (m_iProductDataState == PRODUCT_DATA_INITIALIZATION_FAILED) {
        // A device the installed model does not know yet may be served by a
        // compatibility pack of the universal driver.
        ProductData installed;
        installed.Initialize(m_hPrinter, CXString(), kDeviceInterfaceInstalledModel, CXString());
        if (installed.GetPrinterProductUniqueId() == kDeviceInterfaceUniversalDriver &&
            PrintingDevice::IsTavikDevice(objectIdentifier) &&
            CheckForCompatibilityPacks(objectIdentifier, detected)) {
            m_iProductDataState =
                detected.Initialize(m_hPrinter, objectIdentifier, kDeviceInterfaceDetectedModel, CXString())
                    ? PRODUCT_DATA_INITIALIZED
                    : PRODUCT_DATA_INITIALIZATION_FAILED;
            detected.Initialize(m_hPrinter, objectIdentifier, kDeviceInterfaceClientModel, CXString());
        }
    }
    if (m_iProductDataState != PRODUCT_DATA_INITIALIZED || m_pProductData == nullptr) {
        return;
    }
    CheckForCompatibilityPacks(objectIdentifier, *m_pProductData);
    if (!ProductIdLists::Contains(ProductIdLists::kNoStatusSource, m_pProductData->GetPrinterProductUniqueId())) {
        CreateDeviceStatus(objectIdentifier);
    }
    m_pProductData->Initialize(m_hPrinter, objectIdentifier, kDeviceInterfaceClientModel, CXString());
    InitializeSourcesForDevice();
}

void DeviceInterface::CreateDeviceStatus(const CXString& objectIdentifier)
{
    CXString webService = m_pProductData->GetInfo("TKDS_SUPPORT");
    if (webService.Trim().IsEmpty()) {
        m_pDeviceStatus =
            std::make_unique<DeviceStatusSNMP>(m_hPrinter, objectIdentifier, m_strReadCommunity, m_ullOptionBits);
    } else {
        m_pDeviceStatus = std::make_unique<DeviceStatusTKDS>(m_hPrinter, m_ullOptionBits, m_bQuick);
    }
    m_pDeviceStatus->SetRefreshRate(m_iStatusRefreshInterval);
}

void DeviceInterface::InitializeSourcesForDevice()
{
    m_devCapInterface.Initialize(DeviceInterfaceMode(4), m_strPort, m_pProductData, false);
    if (m_eBidiFlag == BIDI_FLAG_PERIODIC_REFRESH) {
        m_autoConfigTKDS.Initialize(DeviceInterfaceMode(4), m_strPort, m_pProductData, m_bQuick);
        m_deviceCapabilitiesTKDS.Initialize(DeviceInterfaceMode(4), m_strPort, m_pProductData, m_bQuick);
        m_autoConfig.Initialize(DeviceInterfaceMode(4), m_strPort, m_pProductData, false);
        m_contextBasedRestrictions.Initialize(DeviceInterfaceMode(3), m_strPort, m_pProductData, false);
        m_v52CustomType.Initialize(DeviceInterfaceMode(3), m_strPort, m_pProductData, false);
        m_v52ColorPin.Initialize(DeviceInterfaceMode(5), m_strPort, m_pProductData, false);
        if (m_pDeviceStatus) {
            m_pDeviceStatus->Initialize(DeviceInterfaceMode(5), m_strPort, m_pProductData, false);
        }
        if ((m_ullOptionBits & kOptionJobSource) != 0) {
            m_jobStatus.Initialize(DeviceInterfaceMode(5), m_strPort, m_pProductData, false);
        }
    } else if (m_eBidiFlag == BIDI_FLAG_ONE_TIME_QUERIES) {
        m_autoConfigTKDS.Initialize(DeviceInterfaceMode(2), m_strPort, m_pProductData, false);
        m_deviceCapabilitiesTKDS.Initialize(DeviceInterfaceMode(2), m_strPort, m_pProductData, false);
        m_autoConfig.Initialize(DeviceInterfaceMode(2), m_strPort, m_pProductData, false);
        m_v52CustomType.Initialize(DeviceInterfaceMode(2), m_strPort, m_pProductData, false);
        m_contextBasedRestrictions.Initialize(DeviceInterfaceMode(1), m_strPort, m_pProductData, false);
        m_v52ColorPin.Initialize(DeviceInterfaceMode(2), m_strPort, m_pProductData, false);
    }
}

void DeviceInterface::InitializeSourcesWithoutDevice()
{
    if (m_pProductData == nullptr) {
        return;
    }
    CheckForCompatibilityPacks(CXString(), *m_pProductData);
    m_devCapInterface.Initialize(DeviceInterfaceMode(2), CXString(), m_pProductData, false);
    const bool asksDevice = m_pProductData->GetModelName() == kDeviceInterfaceAutoConfigModel;
    m_autoConfig.Initialize(DeviceInterfaceMode(2), asksDevice ? m_strPort : CXString(), m_pProductData, false);
}

bool DeviceInterface::CheckForCompatibilityPacks(const CXString& deviceObjectIdentifier, ProductData& productData)
{
    DCPUpdateHandler updater(deviceObjectIdentifier, productData, nullptr);
    return updater.CheckForAndInstallDCPUpdates(false, nullptr);
}

CXString& DeviceInterface::GetName()
{
    OwnedCriticalResource lock(m_lock);
    return m_strPrinterName;
}

CXString& DeviceInterface::GetPort()
{
    OwnedCriticalResource lock(m_lock);
    return m_strPort;
}

CXString& DeviceInterface::GetModelName()
{
    OwnedCriticalResource lock(m_lock);
    return m_strModelName;
}

bool DeviceInterface::IsValid()
{
    OwnedCriticalResource lock(m_lock);
    return m_iProductDataState == PRODUCT_DATA_INITIALIZED;
}

const CXString& DeviceInterface::GetDeviceObjectIdentifier() const
{
    return m_basicDeviceDetection.GetDeviceObjectIdentifier();
}

std::int32_t DeviceInterface::SetRefreshInterval(std::int32_t statusMilliseconds, std::int32_t jobMilliseconds)
{
    OwnedCriticalResource lock(m_lock);
    const std::int32_t previous = m_iStatusRefreshInterval;
    m_iStatusRefreshInterval = statusMilliseconds;
    if (m_pDeviceStatus) {
        m_pDeviceStatus->SetRefreshRate(statusMilliseconds);
    }
    m_jobStatus.SetRefreshRate(jobMilliseconds);
    return previous;
}

void DeviceInterface::ForcedRefreshDeviceStatus()
{
    if (!m_pDeviceStatus) {
        return;
    }
    m_pDeviceStatus->UpdateImmediately();
    if (m_pDeviceStatus->GetLastUpdateResult()) {
        m_jobStatus.UpdateImmediately();
    }
}

void DeviceInterface::RequestJobRefresh()
{
    m_jobStatus.RequestRefresh();
}

bool DeviceInterface::DoesPrinterTrackJobs()
{
    if (m_iProductDataState != PRODUCT_DATA_INITIALIZED) {
        return false;
    }
    return m_jobStatus.DoesPrinterTrackJobs();
}

std::int32_t DeviceInterface::DeleteActivePrintJob(std::int32_t jobId)
{
    if (m_iProductDataState != PRODUCT_DATA_INITIALIZED) {
        return -1;
    }
    const std::int32_t result = m_jobStatus.TerminateJob(jobId);
    m_jobStatus.UpdateImmediately();
    return result;
}

std::int32_t DeviceInterface::DeleteActivePrintJob(std::int32_t jobId, const CXString& expectedOwner,
                                                   const CXString& expectedName)
{
    if (m_iProductDataState != PRODUCT_DATA_INITIALIZED) {
        return -1;
    }
    const std::int32_t result = m_jobStatus.TerminateJob(jobId, &expectedOwner, &expectedName);
    m_jobStatus.UpdateImmediately();
    return result;
}

std::string DeviceInterface::GetDeleteActivePrintJobError()
{
    return m_jobStatus.GetLastTerminateError();
}

bool DeviceInterface::FindCompletedTamarackJob(JobStatus::_CompletedJob& job)
{
    if (m_iProductDataState != PRODUCT_DATA_INITIALIZED) {
        return false;
    }
    return m_jobStatus.FindTamarackCompletedJob(job);
}

void DeviceInterface::UpdateDataModelWithAutoConfigInfo()
{
    m_autoConfig.UpdateDataModel(m_pObserverInterfaces, m_pFeatureServices, m_pCapabilitiesIntegrator);
}

void DeviceInterface::UpdateLANFaxRegistryInfo()
{
    if (!m_pDeviceStatus || !m_pDeviceStatus->GetLDAPServerData()) {
        return;
    }
    const DeviceStatus::_LDAPData ldap = m_pDeviceStatus->GetLDAPData();
    const Printer printer(m_hPrinter);
    LowRightsStorage storage(m_hPrinter, printer.GetPrinterName(), TavikUtilities::GetPrinterPortsKey(),
                             TavikUtilities::GetPrinterPortNameCompatibleWithRegistryAndFiles(
                                 printer.GetPrinterPort(), false),
                             nullptr, kDeviceInterfaceLanFaxStorageKind);
    const CXString key = TavikUtilities::GetLanFaxKey();
    storage.SetLongValue(key, "XLANFaxMem", ldap.m_iFaxMemory);
    storage.SetLongValue(key, "XLDAPPriPort", ldap.m_iPrimaryPort);
    storage.SetLongValue(key, "XLDAPBackPort", ldap.m_iBackupPort);
    storage.SetLongValue(key, "XLDAPServerFlag", ldap.m_iServerFlag);
    storage.SetLongValue(key, "XLDAPServerType", ldap.m_iServerType);
    storage.SetStringValue(key, "XLDAPAttribLoginName", ldap.m_strLoginNameAttribute);
    storage.SetStringValue(key, "XLDAPAttribName", ldap.m_strNameAttribute);
    storage.SetStringValue(key, "XLDAPAttribEmail", ldap.m_strEmailAttribute);
    storage.SetStringValue(key, "XLDAPAttribPhone", ldap.m_strPhoneAttribute);
    storage.SetStringValue(key, "XLDAPAttribAddress", ldap.m_strAddressAttribute);
    storage.SetStringValue(key, "XLDAPAttribOffice", ldap.m_strOfficeAttribute);
    storage.SetStringValue(key, "XLDAPAttribCity", ldap.m_strCityAttribute);
    storage.SetStringValue(key, "XLDAPAttribState", ldap.m_strStateAttribute);
    storage.SetStringValue(key, "XLDAPAttribZip", ldap.m_strZipAttribute);
    storage.SetStringValue(key, "XLDAPAttribCountry", ldap.m_strCountryAttribute);
    storage.SetStringValue(key, "XLDAPAttribFax", ldap.m_strFaxAttribute);
    storage.SetStringValue(key, "XLDAPPriHostName", ldap.m_strPrimaryHostName);
    storage.SetStringValue(key, "XLDAPBackHostName", ldap.m_strBackupHostName);
    storage.SetStringValue(key, "XLDAPPriIP", ldap.m_strPrimaryIP);
    storage.SetStringValue(key, "XLDAPBackIP", ldap.m_strBackupIP);
    storage.SetStringValue(key, "XLDAPDirRoot", ldap.m_strSearchRoot);
}

void DeviceInterface::ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber)
{
    if (const auto* event = dynamic_cast<const EventNotification*>(&notification)) {
        ProcessEvent(*event, deliveryNumber);
        return;
    }
    ProcessSettingChanges(notification);
}

void DeviceInterface::ProcessEvent(const EventNotification& event, std::uint32_t deliveryNumber)
{
    switch (event.GetEventId().GetEventEnum()) {
    case DataModelIds::EVENT_UPDATE_DATAMODEL_WITH_BIDI_STATUS_DURING_DATAMODEL_INIT: {
        // Answered once: the status source follows its own event from here on.
        DataModelObserverInterfaces* observers = m_pFeatureServices != nullptr
                                                     ? static_cast<DataModelObserverInterfaces*>(m_pFeatureServices)
                                                     : m_pObserverInterfaces;
        if (observers != nullptr) {
            observers->UnregisterObserver(*this, EventId(DataModelIds::EVENT_UPDATE_DATAMODEL_WITH_BIDI_STATUS_DURING_DATAMODEL_INIT),
                                          DataModelIds::OBSERVER_PRIORITY_EVENT_DEFAULT);
        }
        if (m_pDeviceStatus) {
            m_pDeviceStatus->UpdateDataModel(m_pObserverInterfaces, m_pFeatureServices, m_pCapabilitiesIntegrator);
        }
        break;
    }
    case DataModelIds::EVENT_OBTAIN_LANFAX_REGISTRY_VALUES:
        UpdateLANFaxRegistryInfo();
        break;
    case DataModelIds::EVENT_LOAD_NAMED_PAPER_FROM_DEVICE:
        // The fetch observer clears the old file before the device is asked.
        if (m_pStockLibraryFetchObserver) {
            m_pStockLibraryFetchObserver->ProcessNotification(event, deliveryNumber);
        }
        break;
    default:
        break;
    }
}
