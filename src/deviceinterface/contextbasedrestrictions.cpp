#include "deviceinterface/contextbasedrestrictions.h"

#include <system_error>
#include <utility>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/devicewebservice.h"
#include "netkit/xhttp.h"
#include "toolbelt/application.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/number.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"
#include "xml/microsoftxmlparser.h"

namespace {

const char* const kContextBasedRestrictionsSource = "deviceinterface/contextbasedrestrictions";
// "context-based-restrictions"
constexpr DataModelIds::tagFeatureEnum kRestrictionsFeature = DataModelIds::tagFeatureEnum(609);

void TraceRefusedRestrictions(const CXString& address, const CXString& reason)
{
    TavikTrace::Write(TavikUtilities::formatString(
        "ContextBasedRestrictions: the answer of %s was not taken: %s", address, reason));
}

}  // namespace

ContextBasedRestrictions::ContextBasedRestrictions()
    : ThreadedBidi(DataModelIds::EVENT_ANY, _DataModelMode(0), "XContextBasedRestrictions", 1, 120)
{
}

ContextBasedRestrictions::~ContextBasedRestrictions()
{
    ShutDownThreads();
}

bool ContextBasedRestrictions::ProceedWithBidi()
{
    Number support;
    CXString text = m_productData.GetInfo("CBR_SUPPORT");
    if (support.SetValue(text.Trim()) && support.GetDoubleValue() >= 0.9) {
        return true;
    }
    return m_productData.GetControllerFamily(true) == ControllerFamilies::kTamarack &&
           m_productData.GetPlatformVersion() >= 3.7;
}

std::unique_ptr<ThreadHandle> ContextBasedRestrictions::RunDownloadThread()
{
    try {
        return std::make_unique<ThreadHandle>([this] {
            const ScopedExecutionContext context(kDownloadContextId, kContextBasedRestrictionsSource,
                                                 "LoadCBRsFromDevice", __LINE__);
            m_threadTokenManager.SetThreadToken();
            RunReportingExceptions(kContextBasedRestrictionsSource, __LINE__, "LoadCBRsFromDevice",
                                   [this] { RunDownload(); });
        });
    } catch (const std::system_error&) {
        return nullptr;
    }
}

void ContextBasedRestrictions::RunDownload()
{
    {
        OwnedCriticalResource lock(m_dataLock);
        m_bHaveFresh = false;
    }
    if (m_strAddress.IsEmpty()) {
        return;
    }
    // The protocols the user chose are read as the device interface reads
    // them; whatever they say, one attempt is made.
    const std::int32_t protocolsDefault = m_productData.GetControllerFamily(true) == ControllerFamilies::kTamarack ? 0 : 3;
    User("PrinterDriver").GetUserDataLongFromRegistry("XCBRRetrievalProtocols", m_strAddress, protocolsDefault);
    DownloadAttempt();
}

CXString ContextBasedRestrictions::BuildRequest() const
{
    const CXString user = DeviceWebService::EncodeParameter(User("PrinterDriver").GetCurrentUserName());
    if (m_productData.GetInfo("TKDS_SUPPORT").IsEmpty()) {
        return TavikUtilities::formatString("device.xml?&cbr=1&username=%s", user);
    }
    const CXString application =
        DeviceWebService::EncodeParameter(Application::GetCallingApplicationFilenameWithoutExtensionOrSpaces());
    if (application.CompareNoCase(CXString("printwatchH")) != 0) {
        return TavikUtilities::formatString(
            "get-context-based-restrictions?attributes-charset=utf-8&attributes-natural-language=en-us"
            "&requesting-user-name=%s&user-name=%s&applications=%s",
            user, user, application);
    }
    return TavikUtilities::formatString(
        "get-context-based-restrictions?attributes-charset=utf-8&attributes-natural-language=en-us"
        "&requesting-user-name=%s&user-name=%s",
        user, user);
}

void ContextBasedRestrictions::DownloadAttempt()
{
    XHttp http(&m_stopEvent, kTimeoutMilliseconds, nullptr);
    ByteBuffer answer;
    const int result = http.DownloadHttpContent(m_strAddress, BuildRequest(), answer, true, nullptr, nullptr);
    if (result != XHttp::kSucceeded || answer.GetSize() == 0) {
        TraceRefusedRestrictions(m_strAddress, DeviceWebService::DescribeMissingAnswer(result));
        return;
    }
    if (answer.GetSize() > DeviceWebService::kMaxDocumentBytes) {
        TraceRefusedRestrictions(m_strAddress, "oversized");
        return;
    }
    if (!DeviceWebService::AnswerHolds(answer, FeatureId(kRestrictionsFeature).GetUniqueName())) {
        TraceRefusedRestrictions(m_strAddress, "no restrictions");
        return;
    }
    try {
        DeviceWebService::CheckWellFormed(answer);
    } catch (const ExceptionXmlParseFailure&) {
        TraceRefusedRestrictions(m_strAddress, "not well-formed");
        return;
    }
    {
        OwnedCriticalResource lock(m_dataLock);
        std::swap(m_freshDocument, answer);
        m_bHaveFresh = true;
    }
    m_bSuccess = true;
}

bool ContextBasedRestrictions::ProvideCacheDataBytes(ByteBuffer& bytes)
{
    OwnedCriticalResource lock(m_dataLock);
    bytes = m_freshDocument;
    return true;
}

bool ContextBasedRestrictions::UnpackCachedDataBytes(ByteBuffer& bytes)
{
    OwnedCriticalResource lock(m_dataLock);
    m_cachedDocument = bytes;
    return true;
}

ByteBuffer ContextBasedRestrictions::GetDocumentToImport()
{
    OwnedCriticalResource lock(m_dataLock);
    return (m_bHaveFresh && m_freshDocument.GetSize() != 0) ? m_freshDocument : m_cachedDocument;
}

bool ContextBasedRestrictions::ImportRestrictions(SourceDataIntegratorInterfaces& integrator)
{
    const ByteBuffer document = GetDocumentToImport();
    if (document.GetSize() == 0) {
        return false;
    }
    integrator.ImportCBRs(document);
    return true;
}
