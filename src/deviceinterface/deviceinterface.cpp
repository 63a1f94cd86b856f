#include "deviceinterface/deviceinterface.h"

#include "deviceinterface/stocklibrarydownload.h"
#include "toolbelt/textresourceloader.h"

namespace {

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
}

DeviceInterface::~DeviceInterface() = default;

void DeviceInterface::ProcessNotification(const INotification& /*notification*/, std::uint32_t /*deliveryNumber*/) {}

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

void DeviceInterface::ForcedRefreshDeviceStatus() {}

bool DeviceInterface::DoesPrinterTrackJobs()
{
    return false;
}

std::int32_t DeviceInterface::DeleteActivePrintJob(std::int32_t /*jobId*/)
{
    return -1;
}

bool DeviceInterface::FindCompletedTamarackJob(JobStatus::_CompletedJob& /*job*/)
{
    return false;
}

void DeviceInterface::UpdateDataModelWithAutoConfigInfo() {}

void DeviceInterface::UpdateLANFaxRegistryInfo() {}
