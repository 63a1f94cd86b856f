#include <vector>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/features/userpreferenceverticalfeature.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/listofvaluessettingsreference.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "deviceinterface/deviceinterface.h"
#include "jobmonitor/links/trackeraddress.h"
#include "jobmonitor/tracker/listener.h"
#include "jobmonitor/tracker/trackerdlgprinterlink.h"
#include "jobmonitor/tracker/trackertraysource.h"
#include "jobmonitor/trackermessages.h"
#include "netkit/printingdevice.h"
#include "spooler/printerhandle.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printer.h"
#include "toolbelt/telemetryutil.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"
#include "workflow/workflowbase/workflowbase.h"

namespace {

// What the job monitor asks of the device interface: the job source and
// the status queries.
constexpr std::uint64_t kLinkOptionBits = 3;
// How long the activity window stays up at least.
constexpr std::uint64_t kActivityMinimumMilliseconds = 2000;
// How long the device may stay unreachable before the program ends.
constexpr std::uint64_t kConnectionLostMilliseconds = 600000;
// The connection watch's "shortest period": often, but not a busy loop.
constexpr UINT kConnectionWatchPeriod = 10;

bool LinkIsDisconnected(const CXString& connection)
{
    return connection == CXString("device-connection-disconnected") ||
           connection == CXString("device-connection-none");
}

bool LinkIsConnected(const CXString& connection)
{
    return connection == CXString("device-connection-connected") ||
           connection == CXString("device-connection-connected-with-data");
}

// The keyword of a value enumerator; empty for none.
CXString LinkValueKeyword(std::int32_t value)
{
    if (value == 0 || value == DataModelIds::VALUE_ENUM_UNSPECIFIED) {
        return CXString();
    }
    try {
        return ValueId(static_cast<DataModelIds::tagValueEnum>(value)).GetAsCpssString();
    } catch (...) {
        return CXString();
    }
}

}  // namespace

TrackerDlg::PrinterLink::~PrinterLink()
{
    m_listener.reset();
    if (m_workflow.IsLoaded()) {
        // The plug-in's object forgets the model before it goes.
        m_workflow.SetFeatureServices(nullptr);
        m_workflow.SetApplicationFeatureServicesBase(nullptr);
    }
    if (m_model) {
        m_model->ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_SHUT_DOWN_THREADS)));
        m_model.reset();
    }
    m_preferences.reset();
    m_trays.reset();
    m_device.reset();
    m_application.reset();
    m_workflow.Release();
    if (m_hPrinter != nullptr) {
        ClosePrinter(m_hPrinter);
    }
}

CXString TrackerDlg::PrinterLink::DeviceSetting(const char* keyword) const
{
    if (m_hPrinter == nullptr) {
        return CXString();
    }
    const Printer printer(m_hPrinter);
    const DeviceSettingsManager settings(printer);
    const FeatureId feature{CXString(keyword)};
    const AttributeBytesFeatureId id(static_cast<std::int32_t>(feature.GetFeatureEnum()));
    bool found = false;
    const CXString text = settings.GetStringValueFromAttributeBytes(id, &found);
    if (found) {
        return text;
    }
    const std::int32_t option = settings.GetOptionValueFromAttributeBytes(id, &found);
    return found ? LinkValueKeyword(option) : CXString();
}

bool TrackerDlg::PrinterLink::Open(const CXString& printerName, const CXString& deviceAddress)
{
    if (!OpenPrinterW(reinterpret_cast<LPCWSTR>(printerName.Str().c_str()), &m_hPrinter, nullptr) ||
        m_hPrinter == nullptr) {
        m_hPrinter = nullptr;
        return false;
    }
    LoadWorkflow();
    m_address = deviceAddress;
    if (m_address.IsEmpty()) {
        Printer(m_hPrinter).GetCurrentPrinterIPOrHost(m_address, nullptr);
    }
    if (m_address.IsEmpty()) {
        return false;
    }
    CXString read = DeviceSetting("tkdv-device-bidi-snmp-read-community-name");
    CXString write = DeviceSetting("tkdv-device-bidi-snmp-write-community-name");
    PrintingDevice identification;
    if (!identification.GetIdentification(m_address, true, false, true, read) ||
        identification.m_strObjectIdentifier.IsEmpty()) {
        return false;
    }
    m_product.SetAssociatedPrinterHandle(m_hPrinter);
    m_product.SetPrinterName(printerName);
    if (!m_product.Initialize(m_hPrinter, identification.m_strObjectIdentifier, 2, CXString())) {
        return false;
    }
    m_productStrings.SetProductData(&m_product);
    m_device = std::make_unique<DeviceInterface>(printerName, m_address, m_hPrinter,
                                                 DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH, kLinkOptionBits,
                                                 &m_product, nullptr, read, write, false);
    if (!m_device->IsValid()) {
        return false;
    }
    m_application = std::make_unique<ApplicationFeatureServices>(&m_product, m_pStrings, nullptr, m_hPrinter, nullptr);
    m_application->ResetPageSizeDictionaries();
    m_application->ResetResolutionList();
    m_application->ResetTrayHandler(true);
    m_application->SetDataModelInterfaces(nullptr, nullptr, nullptr, nullptr);
    if (m_workflow.IsLoaded()) {
        m_workflow.SetApplicationFeatureServicesBase(m_application.get());
    }
    m_model = std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOC_AND_DEVICE, CXString(), *m_pStrings,
                                                 m_application.get(), false, false);
    m_preferences = std::make_unique<UserPreferenceVerticalFeature>(
        static_cast<DataModelIds::tagValueEnum>(m_product.GetControllerFamily(false)));
    m_trays = std::make_unique<TrackerTraySource>();
    std::vector<DataSource*> sources{m_device.get(), m_preferences.get(), m_trays.get()};
    m_model->PopulateFromSourceData(sources, true);
    if (m_workflow.IsLoaded()) {
        m_workflow.SetFeatureServices(&m_model->GetFeatureServices());
    }
    return true;
}

void TrackerDlg::PrinterLink::LoadWorkflow()
{
    // The printer's workflow plug-in gives the product strings and the
    // help address; a printer without one is followed all the same.
    try {
        if (m_workflow.LoadWorkflowObject(m_hPrinter)) {
            if (ProductStringLoader* strings = m_workflow.GetWorkflowPtr()->GetProductStringLoader()) {
                m_pStrings = strings;
            }
        }
    } catch (...) {
        TavikTrace::Write(CXString("printwatch: the printer's workflow plug-in did not load"));
    }
}

bool TrackerDlg::PrinterLink::AreJobNotificationsOn()
{
    static const CXString kOn("tkdv-notification-on");
    const FeatureId feature("tkdv-job-notification");
    if (m_model && m_workflow.IsLoaded()) {
        try {
            if (m_workflow.GetWorkflowPtr()->LoadCommonlyUsedDeviceFeaturesFromXmlConfigFile(
                    static_cast<std::int32_t>(feature.GetFeatureEnum()))) {
                ValueId value;
                m_model->GetCurrentSettingsRef().GetOptionValue(SettingIdentifier(feature), value);
                return LinkValueKeyword(value.GetValueEnum()) == kOn;
            }
        } catch (...) {
            TavikTrace::Write(CXString("printwatch: the commonly used device features did not load"));
        }
    }
    return DeviceSetting("tkdv-job-notification") == kOn;
}

std::vector<DeviceJobItem> TrackerDlg::PrinterLink::Jobs() const
{
    std::vector<DeviceJobItem> jobs;
    if (!m_model) {
        return jobs;
    }
    const Settings& settings = m_model->GetCurrentSettingsRef();
    const FeatureId list("job-object-attributes");
    const std::uint64_t count = settings.GetNumberOfListItems(SettingIdentifier(list));
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto member = [&](const char* keyword) {
            return SettingIdentifier(list.GetFeatureEnum(), static_cast<std::uint32_t>(i),
                                     FeatureId(keyword).GetFeatureEnum());
        };
        DeviceJobItem job;
        settings.GetStringValue(member("job-id-from-client"), job.clientJobId);
        settings.GetStringValue(member("job-name"), job.name);
        settings.GetStringValue(member("job-originating-user-name"), job.user);
        settings.GetStringValue(member("job-state-message"), job.message);
        settings.GetIntegerValue(member("job-id"), job.jobId);
        ValueId state;
        if (settings.GetOptionValue(member("job-state"), state) == SETTING_SPECIFIED) {
            job.state = WatchedJobRules::JobStateNumber(LinkValueKeyword(state.GetValueEnum()));
        }
        ListOfValuesSettingsReference reasons;
        if (settings.GetListOfValuesReference(member("job-state-reasons"), reasons) == SETTING_SPECIFIED) {
            std::vector<ValueId> values;
            reasons.GetVectorOfValues(values);
            for (const ValueId& reason : values) {
                job.reasons.push_back(LinkValueKeyword(reason.GetValueEnum()));
            }
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

std::vector<DeviceAlertItem> TrackerDlg::PrinterLink::Alerts() const
{
    std::vector<DeviceAlertItem> alerts;
    if (!m_model) {
        return alerts;
    }
    const Settings& settings = m_model->GetCurrentSettingsRef();
    const FeatureId list("alert-status-col");
    const std::uint64_t count = settings.GetNumberOfListItems(SettingIdentifier(list));
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto member = [&](const char* keyword) {
            return SettingIdentifier(list.GetFeatureEnum(), static_cast<std::uint32_t>(i),
                                     FeatureId(keyword).GetFeatureEnum());
        };
        DeviceAlertItem alert;
        ValueId value;
        if (settings.GetOptionValue(member("alert-severity-level"), value) == SETTING_SPECIFIED) {
            alert.severity = LinkValueKeyword(value.GetValueEnum());
        }
        if (settings.GetOptionValue(member("alert-functional-area"), value) == SETTING_SPECIFIED) {
            alert.area = LinkValueKeyword(value.GetValueEnum());
        }
        CXString text;
        if (settings.GetStringValue(member("alert-text-brief"), text) == SETTING_SPECIFIED) {
            alert.brief = text;
        }
        if (settings.GetStringValue(member("alert-text-detailed"), text) == SETTING_SPECIFIED) {
            alert.detailed = text;
        }
        alerts.push_back(std::move(alert));
    }
    return alerts;
}

bool TrackerDlg::PrinterLink::IsWebServiceDevice() const
{
    CXString support = m_product.GetInfo(CXString("TKDS_SUPPORT"));
    return !support.Trim().IsEmpty();
}

std::optional<CXString> TrackerDlg::PrinterLink::FindCompletedTamarackJob(const CXString& clientJobId)
{
    // A job without a client id is nobody's in particular.
    if (clientJobId.IsEmpty()) {
        return std::nullopt;
    }
    JobStatus::_CompletedJob record;
    record.m_strClientJobId = clientJobId;
    if (!m_device || !m_device->FindCompletedTamarackJob(record)) {
        return std::nullopt;
    }
    return LinkValueKeyword(record.m_veState);
}

CXString TrackerDlg::PrinterLink::HelpTemplate()
{
    if (!m_workflow.IsLoaded()) {
        return CXString();
    }
    return m_workflow.GetWorkflowPtr()->GetHelpFolderPathOnly();
}

FeatureServices* TrackerDlg::PrinterLink::Services()
{
    return m_model ? &m_model->GetFeatureServices() : nullptr;
}

void TrackerDlg::PrinterLink::Listen(HWND dialog)
{
    if (m_model) {
        m_listener = std::make_unique<Listener>(dialog, m_model->GetFeatureServices());
    }
}

TrackerPageFacts TrackerDlg::PrinterLink::PageFacts()
{
    TrackerPageFacts facts;
    facts.companyName = LinkValueKeyword(m_product.GetCompanyName());
    facts.cbrSupport = m_product.GetInfo(CXString("CBR_SUPPORT"));
    facts.hasDeviceInterface = m_device != nullptr;
    facts.printerTracksJobs = m_device != nullptr && m_device->DoesPrinterTrackJobs();
    facts.controllerFamily = LinkValueKeyword(m_product.GetControllerFamily(false));
    facts.platformVersion = m_product.GetPlatformVersion();
    facts.productId = m_product.GetPrinterProductUniqueId();
    return facts;
}

CXString TrackerDlg::PrinterLink::GetConnection() const
{
    if (!m_model) {
        return CXString();
    }
    ValueId value;
    if (m_model->GetCurrentSettingsRef().GetOptionValue(SettingIdentifier(FeatureId("tkdv-device-connection")),
                                                        value) != SETTING_SPECIFIED ||
        value.GetValueEnum() == DataModelIds::VALUE_ENUM_UNSPECIFIED) {
        return CXString();
    }
    return value.GetAsCpssString();
}

CXString TrackerDlg::PrinterLink::ModelString(const char* keyword) const
{
    CXString text;
    if (m_model) {
        m_model->GetCurrentSettingsRef().GetStringValue(SettingIdentifier(FeatureId(keyword)), text);
    }
    return text;
}

CbrServices* TrackerDlg::PrinterLink::Restrictions()
{
    return m_model ? &m_model->GetCbrServices() : nullptr;
}

bool TrackerDlg::PrinterLink::ModelSupports(const char* keyword) const
{
    return m_model && m_model->GetFeatureServices().IsFeatureSupported(SettingIdentifier(FeatureId(keyword)), true);
}

CXString TrackerDlg::PrinterLink::ModelOption(const char* keyword) const
{
    ValueId value;
    if (!m_model ||
        m_model->GetCurrentSettingsRef().GetOptionValue(SettingIdentifier(FeatureId(keyword)), value) != SETTING_SPECIFIED) {
        return CXString();
    }
    return LinkValueKeyword(value.GetValueEnum());
}

bool TrackerDlg::PrinterLink::HasProductInformation() const
{
    CXString path;
    return m_product.GetPath(9, path) && !path.IsEmpty();
}

void TrackerDlg::PrinterLink::ForcedRefreshDeviceStatus()
{
    if (m_device) {
        m_device->ForcedRefreshDeviceStatus();
    }
}

void TrackerDlg::PrinterLink::SetRefreshInterval(std::int32_t status, std::int32_t jobs)
{
    if (m_device) {
        m_device->SetRefreshInterval(status, jobs);
    }
}

void TrackerDlg::PrinterLink::RequestJobRefresh()
{
    if (m_device) {
        m_device->RequestJobRefresh();
    }
}

bool TrackerDlg::OpenPrinterInterface(const CXString& printerName, const CXString& deviceAddress)
{
    m_printerName = printerName;
    auto link = std::make_unique<PrinterLink>();
    if (!link->Open(printerName, deviceAddress)) {
        return false;
    }
    m_link = std::move(link);
    // The device's sources ask at their start and then at the tracker's
    // normal interval (until a job is watched), never in a loop of their own.
    m_refresh = {m_normalRefreshInterval, m_normalRefreshInterval};
    m_link->SetRefreshInterval(m_refresh.first, m_refresh.second);
    m_deviceAddress = m_link->GetDeviceAddress();
    m_pageAddress = DeviceAddressInUrlForm(m_deviceAddress);
    m_bProductInformation = m_link->HasProductInformation();
    m_bJobNotificationsOn = m_link->AreJobNotificationsOn();
    m_hDialog = CreateMessageOnlyWindow(u"TrackerDlg", [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return DialogProc(window, message, wParam, lParam);
    });
    m_popup->SetTrackerDialog(m_hDialog);
    OnInitDialog();
    m_link->Listen(m_hDialog);
    // The device's first data may have come (from the model's cache, or
    // quickly) before the Listener was there to tell of it: the model as
    // it stands counts as its first report.
    PostMessageW(m_hDialog, TRACKER_MSG_DATA_MODEL_READY, 0, 0);
    const TrackerPageFacts facts = m_link->PageFacts();
    if (PollsJobList(facts.controllerFamily, facts.platformVersion)) {
        SetTimer(m_hDialog, kJobPollTimer, 5000, nullptr);
    }
    return true;
}

CXString TrackerDlg::GetConnection() const
{
    return m_link != nullptr ? m_link->GetConnection() : CXString();
}

void TrackerDlg::CheckDeviceConnection()
{
    const CXString connection = GetConnection();
    std::uint32_t message = 0;
    if (connection == CXString("device-connection-connected")) {
        message = 3862;
    } else if (LinkIsDisconnected(connection)) {
        message = 1170;
    }
    const std::uint64_t now = GetMessageClockTime();
    if (message == 0) {
        if (m_bActivityUp) {
            const std::uint64_t open = now - m_activityOpened;
            if (open >= kActivityMinimumMilliseconds) {
                KillTimer(m_hDialog, kActivityTimer);
                CloseActivityWindow();
            } else {
                SetTimer(m_hDialog, kActivityTimer, static_cast<UINT>(kActivityMinimumMilliseconds - open), nullptr);
            }
        }
        return;
    }
    if (!m_bActivityUp) {
        // Modeless: the tracker goes on while it shows; its Cancel closes
        // the tracker (WM_CLOSE to the dialog).
        m_bActivityUp = true;
        m_activityOpened = now;
        TavikTrace::Write(CXString("printwatch: the activity window shows: ") + TextResourceLoader::LoadStringW(message));
    }
}

void TrackerDlg::CloseActivityWindow()
{
    if (m_bActivityUp) {
        m_bActivityUp = false;
        TavikTrace::Write(CXString("printwatch: the activity window closed"));
    }
}

void TrackerDlg::OnConnectionChanged()
{
    const CXString connection = GetConnection();
    TavikTrace::Write(CXString("printwatch: the device's connection is ") + connection);
    if (LinkIsDisconnected(connection)) {
        m_connectionWatchStart = GetMessageClockTime();
        SetTimer(m_hDialog, kConnectionWatchTimer, kConnectionWatchPeriod, nullptr);
    }
}

void TrackerDlg::OnConnectionWatch()
{
    if (LinkIsDisconnected(GetConnection()) &&
        GetMessageClockTime() - m_connectionWatchStart >= kConnectionLostMilliseconds) {
        PostMessageW(m_hMainWindow, APP_MSG_EXIT, 0, 0);
        KillTimer(m_hDialog, kConnectionWatchTimer);
    }
}

void TrackerDlg::OnConnectionWatchTimer()
{
    if (LinkIsConnected(GetConnection())) {
        KillTimer(m_hDialog, kConnectionWatchTimer);
    }
    DialogProc(m_hDialog, TRACKER_MSG_CONNECTION_WATCH, 0, 0);
}

void TrackerDlg::SendRunTelemetry()
{
    if (m_bUsageEventSent || m_link == nullptr || m_link->GetPrinterHandle() == nullptr ||
        m_link->DeviceSetting("tkdv-share-diagnostic-data").CompareNoCase(CXString("enabled")) != 0) {
        return;
    }
    m_bUsageEventSent = true;
    const CXString mode = m_link->DeviceSetting("tkdv-dev-settings-mode");
    CXString context("Application");
    if (mode == CXString("admin-dev-defaults-context")) {
        context = CXString("Admin");
    } else if (mode == CXString("user-dev-defaults-context")) {
        context = CXString("User");
    }
    const User user(CXString("PrinterDriver"));
    const CXString userType =
        user.IsThreadRunningAsAdmin() ? CXString("Admin") : (user.IsThreadRunningAsGuest() ? CXString("Guest") : CXString("User"));
    const CXString model = TelemetryUtil::GetProductModelName(
        m_link->Product().GetModelName(), m_link->Product().GetPrinterProductUniqueId() == CXString("UNIV"));
    TelemetryUtil::SetInstrumentationKey(m_link->GetPrinterHandle(), CXString());
    TelemetryUtil::GetTelemetryUtilInstance()->TrackRunEvent(
        {{CXString("RunContext"), context},
         {CXString("UserType"), userType},
         {CXString("ProductModel"), model},
         {CXString("ClientAppLang"),
          TextResourceLoader::GetTelemetryStringForLanguage(m_link->DeviceSetting("tkdv-language"))}},
        true);
}
