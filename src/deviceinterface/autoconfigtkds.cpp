#include "deviceinterface/autoconfigtkds.h"

#include <system_error>
#include <utility>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/translators/attributetranslatorenums.h"
#include "deviceinterface/devicewebservice.h"
#include "toolbelt/exceptionboundary.h"

namespace {

const char* const kAutoConfigTkdsSource = "deviceinterface/autoconfigtkds";

FeatureId AccountingRequired()
{
    return FeatureId(CXString("job-accounting-required"));
}

FeatureId AccountingSwitch()
{
    return FeatureId(CXString("tkdv-job-accounting-required-enabled"));
}

}  // namespace

AutoConfigTKDS::AutoConfigTKDS(const CXString& naturalLanguage)
    : ThreadedBidi(DataModelIds::EVENT_UPDATE_AUTOCONFIG_DATA, _DataModelMode(1), "TKDSCaps", 1, -1),
      m_strNaturalLanguage(naturalLanguage)
{
}

AutoConfigTKDS::~AutoConfigTKDS()
{
    ShutDownThreads();
}

bool AutoConfigTKDS::ProceedWithBidi()
{
    return !m_productData.GetInfo("TKDS_SUPPORT").IsEmpty();
}

std::unique_ptr<ThreadHandle> AutoConfigTKDS::RunDownloadThread()
{
    try {
        return std::make_unique<ThreadHandle>([this] {
            const ScopedExecutionContext context(kDownloadContextId, kAutoConfigTkdsSource,
                                                 "RunAutoConfigTKDSDownload", __LINE__);
            m_threadTokenManager.SetThreadToken();
            RunReportingExceptions(kAutoConfigTkdsSource, __LINE__, "RunAutoConfigTKDSDownload",
                                   [this] { Download(); });
        });
    } catch (const std::system_error&) {
        return nullptr;
    }
}

CXString AutoConfigTKDS::JoinOutputDeliveryUnit(const CXString& text)
{
    const CXString opening("<installable-output-delivery-unit-actual syntax=\"keyword\">");
    const CXString closing("</installable-output-delivery-unit-actual>");
    const int start = text.Find(opening);
    if (start < 0) {
        return text;
    }
    const int first = start + opening.GetLength();
    const int end = text.Find(closing, first);
    if (end < 0) {
        return text;
    }
    const CXString unit = text.Mid(first, end - first);
    if (unit.Find(" ") < 0) {
        return text;
    }
    std::u16string joined;
    for (int i = 0; i < unit.GetLength(); ++i) {
        const char16_t c = unit[i];
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') {
            joined.push_back(c);
        }
    }
    return text.Left(first) + CXString(joined) + text.Mid(end);
}

void AutoConfigTKDS::Download()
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
    ByteBuffer joined = DeviceWebService::AnsiBytes(JoinOutputDeliveryUnit(DeviceWebService::AnswerText(document)));
    {
        OwnedCriticalResource lock(m_dataLock);
        m_receivedDocument = std::move(joined);
        m_bReceivedImported = false;
    }
    m_bSuccess = true;
}

void AutoConfigTKDS::Import(const ByteBuffer& document)
{
    if (m_pIntegratorInterfaces != nullptr) {
        m_pIntegratorInterfaces->ImportTkdfDocument(document, false, {}, ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED),
                                                    E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
    }
}

bool AutoConfigTKDS::UpdateDataModelWithBidiInfo()
{
    OwnedCriticalResource lock(m_dataLock);
    if (m_receivedDocument.GetSize() == 0) {
        return false;
    }
    if (!m_bReceivedImported) {
        Import(m_receivedDocument);
        m_bReceivedImported = true;
    }
    return true;
}

bool AutoConfigTKDS::UpdateDataModelWithCachedBidiInfo()
{
    OwnedCriticalResource lock(m_dataLock);
    if (m_cachedDocument.GetSize() != 0) {
        Import(m_cachedDocument);
    }
    return true;
}

bool AutoConfigTKDS::ProvideCacheDataBytes(ByteBuffer& bytes)
{
    {
        OwnedCriticalResource lock(m_dataLock);
        bytes = m_receivedDocument;
    }
    InvalidatePrintTicketCachesWhenChanged(bytes, 1);
    return true;
}

bool AutoConfigTKDS::UnpackCachedDataBytes(ByteBuffer& bytes)
{
    OwnedCriticalResource lock(m_dataLock);
    m_cachedDocument = bytes;
    return true;
}

void AutoConfigTKDS::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfacesOfSource = &observerInterfaces;
}

void AutoConfigTKDS::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
    m_pCapabilitiesIntegrator = &capabilities;
    m_pIntegratorInterfaces = &integrator;
    if (!capabilities.IsFeatureSupported(SettingIdentifier(AccountingRequired()), true, true)) {
        return;
    }
    const FeatureId accountingSwitch = AccountingSwitch();
    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {accountingSwitch}, true);
    capabilities.AddOptionsCapability(SettingIdentifier(accountingSwitch),
                                      {ValueId(accountingSwitch, "on"), ValueId(accountingSwitch, "off")}, false);
    integrator.GetDefaultSettings().GetOptionFeatureFromContext(SettingIdentifier(accountingSwitch)).SetValue(ValueId(accountingSwitch, "off"), true, false);
}

void AutoConfigTKDS::UpdateCurrentSettings(FeatureServices& services)
{
    if (services.IsFeatureSupported(SettingIdentifier(AccountingRequired()), true)) {
        const CXString text = DeviceWebService::AnswerText(m_receivedDocument);
        const CXString opening("<unsupported-attributes>");
        const int start = text.Find(opening);
        const int end = start < 0 ? -1 : text.Find(CXString("</unsupported-attributes>"), start);
        if (end >= 0) {
            const CXString unsupported = text.Mid(start + opening.GetLength(), end - start - opening.GetLength());
            const FeatureId accountingSwitch = AccountingSwitch();
            const bool unknown = unsupported.Find(CXString("job-accounting-required")) >= 0;
            services.GetOptionFeature(SettingIdentifier(accountingSwitch)).SetValue(ValueId(accountingSwitch, unknown ? "on" : "off"), true, false);
        }
    }
    UpdateDataModel(m_pObserverInterfacesOfSource, &services, m_pCapabilitiesIntegrator);
}
