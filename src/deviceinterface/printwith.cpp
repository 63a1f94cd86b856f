#include "deviceinterface/printwith.h"

#include <algorithm>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/runtimeentryexceptions.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/notificationbundleiterator.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "deviceinterface/devicewebservice.h"
#include "netkit/xhttp.h"
#include "toolbelt/ansitext.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "xml/microsoftxmlparser.h"

namespace {

const char* const kPrintWithSource = "deviceinterface/printwith";
const auto kPrintWithNoAssert = static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(4);
// The passcode sent when the user typed none.
const char* const kEmptyPasscode = "EMPTY_CODE_MARKS";

FeatureId PrintWithFeature(const char* keyword)
{
    return FeatureId(CXString(keyword));
}

SettingIdentifier HardDisk()
{
    return SettingIdentifier(PrintWithFeature("installable-options-actual-col"),
                             PrintWithFeature("installable-hard-drive-actual"));
}

}  // namespace

PrintWith::PrintWith() = default;

PrintWith::~PrintWith() = default;

void PrintWith::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    StandardDataSource::IntegrateSourceData(integrator);
    ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator();
    if (capabilities == nullptr ||
        !capabilities->IsFeatureSupported(SettingIdentifier(PrintWithFeature("job-print-with-saved-jobs")), true,
                                          true)) {
        return;
    }
    const FeatureId personal = PrintWithFeature("tkdv-personal-saved-jobs");
    const FeatureId shared = PrintWithFeature("tkdv-shared-saved-jobs");
    const FeatureId key = PrintWithFeature("tkdv-saved-job-key");
    capabilities->AddListOfFeaturesSupportedCapability(SettingIdentifier(), {personal, shared}, true);
    capabilities->AddListOfFeaturesSupportedCapability(SettingIdentifier(personal), {key}, true);
    capabilities->AddListOfFeaturesSupportedCapability(SettingIdentifier(shared), {key}, true);
}

void PrintWith::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfacesOfPrintWith = &observerInterfaces;
    const FeatureChangeId changed(DataModelIds::FEAT_CHANGE_VALUE_CHANGED);
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(DataModelIds::SETTINGS_CURRENT),
                                        SettingIdentifier(PrintWithFeature("tkdv-device-connection")), changed,
                                        DataModelIds::OBSERVER_PRIORITY_FEATURE_SYNC);
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(DataModelIds::SETTINGS_CURRENT), HardDisk(), changed,
                                        DataModelIds::OBSERVER_PRIORITY_FEATURE_SYNC);
}

void PrintWith::UpdateCurrentSettings(FeatureServices& services)
{
    StandardDataSource::UpdateCurrentSettings(services);
    ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator();
    if (capabilities != nullptr) {
        const FeatureId jobType = PrintWithFeature("tkdv-job-type");
        std::vector<ValueId> options;
        if (capabilities->GetSupportedValues(SettingIdentifier(jobType), options)) {
            printWithOffered = std::find(options.begin(), options.end(), ValueId(jobType, "print-with")) != options.end();
        }
    }
    if (printWithOffered && m_pObserverInterfacesOfPrintWith != nullptr) {
        m_pObserverInterfacesOfPrintWith->RegisterObserver(
            *this, EventId(DataModelIds::EVENT_DRIVER_UI_UPDATE_PRINT_WITH_JOBS),
            DataModelIds::OBSERVER_PRIORITY_EVENT_DEFAULT);
    }
}

void PrintWith::ProcessNotification(const INotification& notification, std::uint32_t)
{
    if (const auto* event = dynamic_cast<const EventNotification*>(&notification)) {
        if (event->GetEventId().GetEventEnum() == DataModelIds::EVENT_DRIVER_UI_UPDATE_PRINT_WITH_JOBS) {
            RunReportingExceptions(kPrintWithSource, __LINE__, "PrintWith::ProcessNotification",
                                   [this] { PublishStoredJobs(); });
        }
        return;
    }
    const FeatureId connection = PrintWithFeature("tkdv-device-connection");
    const FeatureId disk = PrintWithFeature("installable-hard-drive-actual");
    const auto watched = [&](const INotification& one) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&one);
        if (change == nullptr || change->GetSettingsInstanceId().GetSettingsEnum() != DataModelIds::SETTINGS_CURRENT ||
            change->GetSettingIdWithContext().IsFeatJob()) {
            return false;
        }
        const auto last = change->GetSettingIdWithContext().GetLeafFeatureEnum();
        return last == connection.GetFeatureEnum() || last == disk.GetFeatureEnum();
    };
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
        for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
            if (watched(it.GetNext())) {
                UpdateJobTypeAvailability();
                return;
            }
        }
    } else if (watched(notification)) {
        UpdateJobTypeAvailability();
    }
}

void PrintWith::UpdateJobTypeAvailability()
{
    FeatureServices* services = GetFeatureServices();
    ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator();
    if (!printWithOffered || services == nullptr || capabilities == nullptr) {
        return;
    }
    const FeatureId jobType = PrintWithFeature("tkdv-job-type");
    const ValueId printWith(jobType, "print-with");
    std::vector<ValueId> options;
    capabilities->GetSupportedValues(SettingIdentifier(jobType), options);
    const FeatureId disk = PrintWithFeature("installable-hard-drive-actual");
    ValueId value;
    const bool diskHolds = !services->IsFeatureSupported(HardDisk(), true) ||
                           (services->GetOptionFeature(HardDisk()).GetValue(value, kPrintWithNoAssert) &&
                            value == ValueId(disk, "installed"));
    const FeatureId connectionFeature = PrintWithFeature("tkdv-device-connection");
    ValueId connection;
    const bool connected =
        services->GetOptionFeature(SettingIdentifier(connectionFeature)).GetValue(connection, kPrintWithNoAssert) &&
        (connection == ValueId(connectionFeature, "device-connection-connected") ||
         connection == ValueId(connectionFeature, "device-connection-connected-with-data"));
    const bool offered = std::find(options.begin(), options.end(), printWith) != options.end();
    if (connected && diskHolds) {
        if (offered) {
            return;
        }
        options.push_back(printWith);
    } else {
        if (!offered) {
            return;
        }
        std::erase(options, printWith);
    }
    capabilities->AddOptionsCapability(SettingIdentifier(jobType), options, false);
}

void PrintWith::PublishStoredJobs()
{
    FeatureServices* services = GetFeatureServices();
    ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator();
    if (services == nullptr || capabilities == nullptr) {
        return;
    }
    ByteBuffer passcode;
    services->GetBytesFeature(SettingIdentifier(PrintWithFeature("tkdv-priv-print-with-passcode")))
        .GetValue(passcode, kPrintWithNoAssert);
    const CXString password =
        passcode.GetSize() == 0 ? CXString(kEmptyPasscode) : passcode.getAsStringValueFromAnsiBuffer();
    const auto textOrDefault = [services](const char* feature) {
        const StringFeatureRef reference = services->GetStringFeature(SettingIdentifier(PrintWithFeature(feature)));
        CXString text;
        if (!reference.GetValue(text, kPrintWithNoAssert)) {
            reference.GetDefaultValue(text, kPrintWithNoAssert);
        }
        return text;
    };
    DownloadStoredJobs(textOrDefault("tkdv-device-bidi-ip-address"), textOrDefault("tkdv-login-name"), password);

    const FeatureId key = PrintWithFeature("tkdv-saved-job-key");
    capabilities->GetValueIdForStringValue(key, TextResourceLoader::LoadStringW(3467), TextResourceLoader::LoadStringW(1932));
    // Once the data model takes no more run-time values, only jobs whose
    // values it knows already can be offered; the others are not tried one
    // by one.
    bool modelFull = false;
    const auto publish = [&](const std::vector<_StoredJob>& jobs, const char* list) {
        std::vector<ValueId> values;
        for (const _StoredJob& job : jobs) {
            const CXString keyword = DeviceWebService::KeywordForDeviceName(job.id);
            if (modelFull && !ValueId::DoesValueIdExist(key, keyword)) {
                continue;
            }
            // A job id the data model cannot take as a value name is left out.
            RunReportingExceptions(kPrintWithSource, __LINE__, "PrintWith::PublishStoredJobs", [&] {
                try {
                    values.push_back(capabilities->GetValueIdForStringValue(key, keyword, job.name));
                } catch (const ExceptionTooManyRunTimeEntries&) {
                    modelFull = true;
                    throw;
                }
            });
        }
        capabilities->AddOptionsCapability(SettingIdentifier(PrintWithFeature(list), key), values, false);
    };
    publish(sharedJobs, "tkdv-shared-saved-jobs");
    publish(personalJobs, "tkdv-personal-saved-jobs");
}

bool PrintWith::DownloadStoredJobs(const CXString& address, const CXString& user, const CXString& password)
{
    XHttp http(nullptr, nullptr);
    ByteBuffer answer;
    bool plainHttp = false;
    const int result =
        http.DownloadHttpContentWithCredentials(address, "storedJobs.xml", answer, user.c_str(), password.c_str(),
                                                plainHttp);
    if (plainHttp) {
        TavikTrace::Write(TavikUtilities::formatString(
            "PrintWith: the device at %s offers no HTTPS; the stored jobs of %s were asked over plain HTTP", address,
            user));
    }
    if (result != XHttp::kSucceeded || answer.GetSize() > DeviceWebService::kMaxDocumentBytes ||
        !DeviceWebService::AnswerHolds(answer, "<storedJobs>")) {
        return false;
    }
    MicrosoftXmlParser parser("Don't know", false);
    try {
        parser.parse(answer.GetData(), answer.GetSize());
    } catch (const ExceptionXmlParseFailure&) {
        return false;
    }
    const XmlDomNode root = parser.getDocument().GetDocumentElement();
    const XmlDomNode version = root.FindNamedChildElementNodeRecursive("version");
    if (version.IsValid() && version.GetTextValue() == CXString("0.1")) {
        const auto read = [&root](const char* listName) {
            std::vector<_StoredJob> jobs;
            const XmlDomNode list = root.FindNamedChildElementNodeRecursive(listName);
            for (XmlDomNode job = list.IsValid() ? list.GetFirstChild() : XmlDomNode(); job.IsValid();
                 job = job.GetNextSibling()) {
                if (!job.IsElement() || job.GetNodeName() != CXString("job")) {
                    continue;
                }
                const XmlDomNode name = job.FindNamedChildElementNode("name");
                const XmlDomNode id = job.FindNamedChildElementNode("id");
                jobs.push_back({name.IsValid() ? name.GetTextValue() : CXString(),
                                id.IsValid() ? id.GetTextValue() : CXString()});
            }
            return jobs;
        };
        personalJobs = read("personalJobs");
        sharedJobs = read("sharedJobs");
    }
    return true;
}
