#include "deviceinterface/basicdevicedetection.h"

#include <system_error>

#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "deviceinterface/productidlists.h"
#include "netkit/printingdevice.h"
#include "toolbelt/exceptionboundary.h"

namespace {

const char* const kBasicDeviceDetectionSource = "deviceinterface/basicdevicedetection";

}  // namespace

BasicDeviceDetection::BasicDeviceDetection()
    : ThreadedBidi(DataModelIds::EVENT_ANY, _DataModelMode(0), "XBasicDeviceDetection", 1, -1)
{
}

BasicDeviceDetection::~BasicDeviceDetection()
{
    ShutDownThreads();
}

std::unique_ptr<ThreadHandle> BasicDeviceDetection::RunDownloadThread()
{
    try {
        return std::make_unique<ThreadHandle>([this] {
            const ScopedExecutionContext context(kDetectionContextId, kBasicDeviceDetectionSource,
                                                 "RunBasicDeviceDetection_Thread", __LINE__);
            m_threadTokenManager.SetThreadToken();
            RunReportingExceptions(kBasicDeviceDetectionSource, __LINE__, "RunBasicDeviceDetection_Thread",
                                   [this] { Detect(); });
        });
    } catch (const std::system_error&) {
        return nullptr;
    }
}

void BasicDeviceDetection::Detect()
{
    const CXString productId = m_productData.GetPrinterProductUniqueId();
    const bool mayUseWebService = productId == CXString("UNIV") ||
                                  ProductIdLists::Contains(ProductIdLists::kSecondUniversalDriver, productId) ||
                                  !m_productData.GetInfo("TKDS_SUPPORT").IsEmpty();
    PrintingDevice device;
    const bool detected = device.GetIdentification(m_strAddress, true, false, mayUseWebService, m_strReadCommunity);
    if (detected) {
        m_strModelName = device.m_strModelName;
        m_strDeviceObjectIdentifier = device.m_strObjectIdentifier;
        m_bSuccess = true;
    }
    m_bDetected = detected;
}
