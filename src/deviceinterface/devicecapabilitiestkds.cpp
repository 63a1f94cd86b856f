#include "deviceinterface/devicecapabilitiestkds.h"

#include <system_error>
#include <utility>

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/translators/attributetranslatorenums.h"
#include "deviceinterface/cacheblock.h"
#include "deviceinterface/devicewebservice.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/exceptionboundary.h"

namespace {

const char* const kDeviceCapabilitiesTkdsSource = "deviceinterface/devicecapabilitiestkds";

}  // namespace

DeviceCapabilitiesTKDS::DeviceCapabilitiesTKDS(const CXString& naturalLanguage)
    : ThreadedBidi(DataModelIds::EVENT_UPDATE_DEV_CAPS_TKDS_DATA, _DataModelMode(1), "TKDSDevCaps", 1, -1),
      m_strNaturalLanguage(naturalLanguage)
{
}

DeviceCapabilitiesTKDS::~DeviceCapabilitiesTKDS()
{
    ShutDownThreads();
}

bool DeviceCapabilitiesTKDS::ProceedWithBidi()
{
    return !m_productData.GetInfo("TKDS_SUPPORT").IsEmpty() &&
           !ProductIdLists::Contains(ProductIdLists::kNoDeviceCapabilities,
                                     m_productData.GetPrinterProductUniqueId());
}

std::unique_ptr<ThreadHandle> DeviceCapabilitiesTKDS::RunDownloadThread()
{
    try {
        return std::make_unique<ThreadHandle>([this] {
            const ScopedExecutionContext context(kDownloadContextId, kDeviceCapabilitiesTkdsSource,
                                                 "RunDeviceCapabilitiesTKDSDownload", __LINE__);
            m_threadTokenManager.SetThreadToken();
            RunReportingExceptions(kDeviceCapabilitiesTkdsSource, __LINE__, "RunDeviceCapabilitiesTKDSDownload",
                                   [this] { Download(); });
        });
    } catch (const std::system_error&) {
        return nullptr;
    }
}

void DeviceCapabilitiesTKDS::Download()
{
    ByteBuffer document;
    int result = 0;
    if (!DeviceWebService::DownloadPrinterElements(&m_stopEvent, m_strAddress, m_strNaturalLanguage,
                                                   kRequestedAttributes, m_bQuick, document, result)) {
        if (result == 2) {
            m_bAborted = true;
        }
        return;
    }
    {
        OwnedCriticalResource lock(m_dataLock);
        m_freshAnswers.push_back(TvkSharedPtr<ByteBuffer>(new ByteBuffer(std::move(document))));
    }
    m_bSuccess = true;
}

void DeviceCapabilitiesTKDS::Import(const ByteBuffer& answer)
{
    if (m_pIntegratorInterfaces != nullptr) {
        m_pIntegratorInterfaces->ImportTkdfDocument(answer, false, {}, ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED),
                                                    E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_MERGE);
    }
}

bool DeviceCapabilitiesTKDS::UpdateDataModelWithBidiInfo()
{
    OwnedCriticalResource lock(m_dataLock);
    bool imported = false;
    for (; m_uiImportedAnswers < m_freshAnswers.size(); ++m_uiImportedAnswers) {
        const ByteBuffer& answer = *m_freshAnswers[m_uiImportedAnswers];
        if (answer.GetSize() != 0) {
            Import(answer);
            imported = true;
        }
    }
    return imported;
}

bool DeviceCapabilitiesTKDS::UpdateDataModelWithCachedBidiInfo()
{
    OwnedCriticalResource lock(m_dataLock);
    if (!m_cachedAnswers.empty() && m_cachedAnswers.front()->GetSize() != 0) {
        Import(*m_cachedAnswers.front());
    }
    return true;
}

ByteBuffer DeviceCapabilitiesTKDS::BuildCacheRecord(const std::vector<TvkSharedPtr<ByteBuffer>>& answers)
{
    ByteBuffer record;
    for (const TvkSharedPtr<ByteBuffer>& answer : answers) {
        if (answer->GetSize() != 0) {
            CacheBlock::AppendNumber(record, static_cast<std::uint32_t>(answer->GetSize()));
            record.Append(*answer);
        }
    }
    CacheBlock::AppendNumber(record, 0);
    return record;
}

bool DeviceCapabilitiesTKDS::ProvideCacheDataBytes(ByteBuffer& bytes)
{
    bytes = BuildCacheRecord(m_freshAnswers);
    InvalidatePrintTicketCachesWhenChanged(bytes, 1);
    return true;
}

bool DeviceCapabilitiesTKDS::UnpackCachedDataBytes(ByteBuffer& bytes)
{
    OwnedCriticalResource lock(m_dataLock);
    m_cachedAnswers.clear();
    std::size_t remaining = bytes.GetSize();
    if (remaining <= 3) {
        return true;
    }
    remaining -= 4;
    std::size_t at = 0;
    while (at + 4 <= bytes.GetSize()) {
        const std::uint8_t* length = bytes.GetData() + at;
        const std::size_t n = std::size_t(length[0]) | std::size_t(length[1]) << 8 | std::size_t(length[2]) << 16 |
                              std::size_t(length[3]) << 24;
        if (n == 0 || n > remaining) {
            break;
        }
        m_cachedAnswers.push_back(TvkSharedPtr<ByteBuffer>(new ByteBuffer(bytes.GetData() + at + 4, n)));
        remaining -= n + 4 > remaining ? remaining : n + 4;
        at += n + 4;
    }
    return true;
}

void DeviceCapabilitiesTKDS::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfacesOfSource = &observerInterfaces;
}

void DeviceCapabilitiesTKDS::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
    m_pCapabilitiesIntegrator = &capabilities;
    m_pIntegratorInterfaces = &integrator;
    UpdateDataModel(m_pObserverInterfacesOfSource, nullptr, &capabilities);
}

void DeviceCapabilitiesTKDS::UpdateCurrentSettings(FeatureServices& services)
{
    m_pFeatureServices = &services;
}
