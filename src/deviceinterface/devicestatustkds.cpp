#include "deviceinterface/devicestatustkds.h"

#include <utility>

#include "deviceinterface/devicewebservice.h"
#include "netkit/xhttp.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"
#include "xml/microsoftxmlparser.h"

namespace {

const char* const kStatusRequestFormat =
    "get-printer-attributes?attributes-charset=utf-8&attributes-natural-language=%s&document-format=%s"
    "&job-originating-user-name=%s&job-originating-user-domain=%s"
    "&requested-attributes=input-trays-col,colorant-housing-col,alert-status-col,printer-location,ldap-col,"
    "installable-options-actual-col";
const char* const kLdapRequestFormat =
    "get-printer-attributes?attributes-charset=utf-8&attributes-natural-language=%s&document-format=%s"
    "&job-originating-user-name=%s&job-originating-user-domain=%s&requested-attributes=ldap-col";
const char* const kStatusDocumentFormat = "application/octet-stream";

void TraceRefusedStatus(const CXString& address, const CXString& reason)
{
    TavikTrace::Write(TavikUtilities::formatString("DeviceStatusTKDS: the answer of %s was not taken: %s", address,
                                                   reason));
}

}  // namespace

DeviceStatusTKDS::DeviceStatusTKDS(const void* printer, std::uint64_t queryMask, bool retry)
    : DeviceStatus(queryMask), m_bRetry(retry)
{
    InitializeLDAPData();
    if (printer != nullptr) {
        TextResourceLoader::Initialize(printer, false);
    } else {
        TextResourceLoader::InitializeByUsingFirstAvailableThreadData();
    }
    m_strLanguage = TextResourceLoader::GetCurrentLanguage();
}

DeviceStatusTKDS::~DeviceStatusTKDS()
{
    ShutDownThreads();
}

CXString DeviceStatusTKDS::BuildRequest(bool ldapOnly) const
{
    const User user("PrinterDriver");
    return TavikUtilities::formatString(ldapOnly ? kLdapRequestFormat : kStatusRequestFormat,
                                        DeviceWebService::EncodeParameter(m_strLanguage),
                                        DeviceWebService::EncodeParameter(kStatusDocumentFormat),
                                        DeviceWebService::EncodeParameter(user.GetCurrentUserName()),
                                        DeviceWebService::EncodeDomainParameter(user.GetCurrentUsersDomain()));
}

bool DeviceStatusTKDS::Attempt(const CXString& request, std::uint32_t timeoutMilliseconds, ByteBuffer& answer,
                               int& result)
{
    XHttp http(&m_stopEvent, timeoutMilliseconds, nullptr);
    result = http.DownloadHttpContent(m_strAddress, request, answer, true, nullptr, nullptr);
    return result == XHttp::kSucceeded && answer.GetSize() != 0;
}

bool DeviceStatusTKDS::Update()
{
    m_bSuccess = false;
    try {
        const CXString request = BuildRequest(false);
        const std::uint32_t timeout = m_bRetry ? kQuickAttemptMilliseconds : kSingleAttemptMilliseconds;
        ByteBuffer answer;
        int result = XHttp::kFailed;
        bool answered = Attempt(request, timeout, answer, result);
        if (!answered && m_bRetry) {
            answered = Attempt(request, timeout, answer, result);
        }
        if (!answered) {
            if (result == XHttp::kCancelled) {
                m_bAborted = true;
            }
            TraceRefusedStatus(m_strAddress, DeviceWebService::DescribeMissingAnswer(result));
            return false;
        }
        if (!DeviceWebService::AnswerHolds(answer, kAnswerMarker)) {
            TraceRefusedStatus(m_strAddress, "no get-printer-attributes response");
            return false;
        }
        // A cut or broken document never replaces the last one taken.
        DeviceWebService::CheckWellFormed(answer);
        bool changed = false;
        {
            OwnedCriticalResource lock(m_dataLock);
            if (DeviceWebService::AnswersDiffer(answer, m_rawServiceAnswer)) {
                m_bChanged = true;
                m_rawServiceAnswer = answer;
            }
            changed = m_bChanged;
        }
        if (changed) {
            UpdateLDAPServerDataWithTKDSDataXML(std::move(answer));
        }
    } catch (const ExceptionXmlParseFailure&) {
        TraceRefusedStatus(m_strAddress, "not well-formed");
        return false;
    } catch (const TavikException&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
    m_bSuccess = true;
    return true;
}

bool DeviceStatusTKDS::GetLDAPServerData()
{
    if (m_strAddress.IsEmpty()) {
        return false;
    }
    {
        OwnedCriticalResource lock(m_dataLock);
        if (m_bLDAPDataRead) {
            return true;
        }
    }
    try {
        XHttp http(&m_stopEvent, nullptr);
        ByteBuffer answer;
        const int result = http.DownloadHttpContent(m_strAddress, BuildRequest(true), answer, true, nullptr, nullptr);
        return result == XHttp::kSucceeded && answer.GetSize() != 0 &&
               UpdateLDAPServerDataWithTKDSDataXML(std::move(answer));
    } catch (const TavikException&) {
    } catch (const std::exception&) {
    }
    return false;
}

bool DeviceStatusTKDS::UpdateLDAPServerDataWithTKDSDataXML(ByteBuffer answer)
{
    InitializeLDAPData();
    if (!DeviceWebService::AnswerHolds(answer, kAnswerMarker)) {
        return false;
    }
    MicrosoftXmlParser parser("Don't know", false);
    parser.parse(answer.GetData(), answer.GetSize());
    const XmlDomNode root = parser.getDocument().GetDocumentElement();

    _LDAPData ldap;
    const std::pair<const char*, CXString*> texts[] = {
        {"ldap-backup-host", &ldap.m_strBackupHostName},    {"ldap-backup-ipv4", &ldap.m_strBackupIP},
        {"ldap-email-address", &ldap.m_strEmailAttribute}, {"ldap-fax-number", &ldap.m_strFaxAttribute},
        {"ldap-lookup-name", &ldap.m_strNameAttribute},    {"ldap-primary-host", &ldap.m_strPrimaryHostName},
        {"ldap-primary-ipv4", &ldap.m_strPrimaryIP},       {"ldap-search-root", &ldap.m_strSearchRoot},
    };
    for (const auto& [element, field] : texts) {
        const XmlDomNode node = root.FindNamedChildElementNodeRecursive(element);
        if (!node.IsNull()) {
            *field = node.GetTextValue();
        }
    }
    const std::pair<const char*, std::int32_t*> numbers[] = {
        {"ldap-backup-port", &ldap.m_iBackupPort},
        {"ldap-primary-port", &ldap.m_iPrimaryPort},
    };
    for (const auto& [element, field] : numbers) {
        const XmlDomNode node = root.FindNamedChildElementNodeRecursive(element);
        if (!node.IsNull()) {
            *field = DeviceWebService::NumberFromText(node.GetTextValue());
        }
    }

    OwnedCriticalResource lock(m_dataLock);
    m_ldapData = std::move(ldap);
    m_bLDAPDataRead = true;
    return true;
}
