#include "deviceinterface/v52colorpin.h"

#include <system_error>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/notificationbundleiterator.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "deviceinterface/cacheblock.h"
#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/devicewebservice.h"
#include "netkit/xhttp.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/trace.h"
#include "xml/microsoftxmlparser.h"

namespace {

const char* const kV52ColorPinSource = "deviceinterface/v52colorpin";
const auto kColorPinNoAssert = static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(4);
const char* const kLoginName = "tkdv-login-name";
const char* const kDeviceAddress = "tkdv-device-bidi-ip-address";
const char* const kColorAccess = "tkdv-color-access";
const char* const kDisplayPin = "tkdv-ui-display-color-access-pin";
const char* const kNoPermission = "color-access-no-permission";
const char* const kHasPermission = "color-access-has-permission";
const char* const kShowUi = "color-access-show_ui";

SettingIdentifier ColorPinSetting(const char* feature)
{
    return SettingIdentifier(FeatureId(CXString(feature)));
}

}  // namespace

V52ColorPin::V52ColorPin()
    : ThreadedBidi(DataModelIds::EVENT_UPDATE_V52_COLOR_PIN_DATA, _DataModelMode(2), "XV52ColorPin", 1, 600)
{
    SetRefreshRate(kRefreshMilliseconds);
}

V52ColorPin::~V52ColorPin()
{
    ShutDownThreads();
}

bool V52ColorPin::ProceedWithBidi()
{
    const double platform = m_productData.GetPlatformVersion();
    return m_productData.GetControllerFamily(true) == ControllerFamilies::kTamarack && platform >= 3.5 &&
           platform <= 3.6;
}

void V52ColorPin::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    if (!m_bProceed) {
        return;
    }
    for (const char* feature : {kLoginName, kDeviceAddress, kColorAccess}) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(DataModelIds::SETTINGS_CURRENT),
                                            ColorPinSetting(feature), DataModelIds::OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

bool V52ColorPin::OptionIs(const char* feature, const char* value)
{
    if (m_pFeatureServices == nullptr) {
        return false;
    }
    const FeatureId id{CXString(feature)};
    ValueId current;
    return ValueId::DoesValueIdExist(id, value) &&
           m_pFeatureServices->GetOptionFeature(SettingIdentifier(id)).GetValue(current, kColorPinNoAssert) &&
           current == ValueId(id, value);
}

void V52ColorPin::SetOption(const char* feature, const char* value)
{
    if (m_pFeatureServices == nullptr) {
        return;
    }
    const FeatureId id{CXString(feature)};
    ICapabilitiesIntegrator* capabilities = m_pCapabilitiesIntegrator;
    const ValueId chosen = capabilities != nullptr ? capabilities->GetValueIdForStringValue(id, value)
                                                   : ValueId(id, CXString(value));
    m_pFeatureServices->GetOptionFeature(SettingIdentifier(id)).SetValue(chosen, true, false);
}

void V52ColorPin::ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber)
{
    const auto handle = [this](const INotification& one) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&one);
        if (change != nullptr &&
            change->GetSettingsInstanceId().GetSettingsEnum() == DataModelIds::SETTINGS_CURRENT) {
            ProcessSettingChange(change->GetSettingIdWithContext());
        }
    };
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
        for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
            handle(it.GetNext());
        }
    } else {
        handle(notification);
    }
    ThreadedBidi::ProcessNotification(notification, deliveryNumber);
}

void V52ColorPin::ProcessSettingChange(const SettingIdentifier& setting)
{
    if (m_pFeatureServices == nullptr) {
        return;
    }
    FeatureServices& services = *m_pFeatureServices;
    const auto feature = setting.IsFeatJob() ? DataModelIds::tagFeatureEnum(2) : setting.GetLeafFeatureEnum();
    const auto readText = [&services](const char* name) {
        CXString text;
        services.GetStringFeature(ColorPinSetting(name)).GetValue(text, kColorPinNoAssert);
        return text;
    };
    if (feature == FeatureId(CXString(kLoginName)).GetFeatureEnum()) {
        userName = readText(kLoginName);
    } else if (feature == FeatureId(CXString(kDeviceAddress)).GetFeatureEnum()) {
        deviceAddress = readText(kDeviceAddress);
    } else if (feature == FeatureId(CXString(kColorAccess)).GetFeatureEnum()) {
        colorAccessPin = readText(kColorAccess);
        if (colorAccessPin.IsEmpty()) {
            colorAccessPin = "----";
        }
    }
    if (userName.IsEmpty() || deviceAddress.IsEmpty()) {
        return;
    }
    if (OptionIs("tkdv-device-bidi-communication", "bidi-communication-off")) {
        SetOption(kDisplayPin, OptionIs("tkdv-device-black-and-white-only", "black-and-white-only-enabled")
                                   ? kNoPermission
                                   : kShowUi);
        return;
    }
    if (!services.IsFeatureSupported(ColorPinSetting(kColorAccess), true)) {
        ShutDownThreads();
        return;
    }
    if (colorAccessPin.GetLength() != 4) {
        return;
    }
    if (!pinEnteredEvent.IsSet()) {
        pinEnteredEvent.Set();
    } else if (m_iAfterDownloadPolicy == 2) {
        pinJustEntered = true;
        UpdateImmediately();
        if (!colorPermitted) {
            services.ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_DRIVER_INVALID_COLOR_PIN)));
        }
    }
}

std::unique_ptr<ThreadHandle> V52ColorPin::RunDownloadThread()
{
    try {
        return std::make_unique<ThreadHandle>([this] {
            const ScopedExecutionContext context(kDownloadContextId, kV52ColorPinSource, "RunV52ColorPinDownload",
                                                 __LINE__);
            m_threadTokenManager.SetThreadToken();
            RunReportingExceptions(kV52ColorPinSource, __LINE__, "RunV52ColorPinDownload", [this] { Download(); });
        });
    } catch (const std::system_error&) {
        return nullptr;
    }
}

void V52ColorPin::Download()
{
    if (WaitForAnyEvent({&pinEnteredEvent, &m_stopEvent}, INFINITE) != 0) {
        return;
    }
    XHttp http(&m_stopEvent, nullptr);
    if (m_stopEvent.Wait(100)) {
        return;
    }
    ByteBuffer answer;
    bool plainHttp = false;
    const int result = http.DownloadHttpContentWithCredentials(deviceAddress, "permissions.xml", answer,
                                                               userName.c_str(), colorAccessPin.c_str(), plainHttp);
    if (plainHttp) {
        TavikTrace::Write(TavikUtilities::formatString(
            "V52ColorPin: the device at %s offers no HTTPS; the colour permissions of %s were asked over plain HTTP",
            deviceAddress, userName));
    }
    if (result == XHttp::kCancelled) {
        m_bAborted = true;
        return;
    }
    if (result != XHttp::kSucceeded || answer.GetSize() == 0 || answer.GetSize() > DeviceWebService::kMaxDocumentBytes ||
        !DeviceWebService::AnswerHolds(answer, "<permissionSupport>")) {
        return;
    }
    MicrosoftXmlParser parser("Don't know", false);
    parser.parse(answer.GetData(), answer.GetSize());
    const XmlDomNode root = parser.getDocument().GetDocumentElement();
    const XmlDomNode version = root.FindNamedChildElementNodeRecursive("version");
    if (version.IsValid() && version.GetTextValue() == CXString("0.1")) {
        const XmlDomNode printer = root.FindNamedChildElementNodeRecursive("printer");
        const XmlDomNode pinSet = printer.IsValid() ? printer.FindNamedChildElementNode("colorAccessPinSet") : XmlDomNode();
        if (pinSet.IsValid()) {
            if (pinSet.GetTextValue() != CXString("Yes")) {
                colorPermitted = true;
            } else {
                const XmlDomNode user = printer.FindNamedChildElementNode("userColorPermissions");
                if (user.IsValid()) {
                    colorPermitted = user.GetTextValue() == CXString("Yes");
                }
            }
        }
    }
    permissionsReceived = true;
}

void V52ColorPin::PrepareColorPinCapabilities()
{
    if (capabilitiesAdded || m_pCapabilitiesIntegrator == nullptr || m_pFeatureServices == nullptr ||
        !m_pFeatureServices->IsFeatureSupported(ColorPinSetting(kColorAccess), true)) {
        return;
    }
    ICapabilitiesIntegrator& capabilities = *m_pCapabilitiesIntegrator;
    const FeatureId display{CXString(kDisplayPin)};
    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {display}, true);
    capabilities.AddListOfFeaturesRequiredCapability(SettingIdentifier(), {display}, true);
    capabilities.AddOptionsCapability(SettingIdentifier(display),
                                      {capabilities.GetValueIdForStringValue(display, kNoPermission),
                                       capabilities.GetValueIdForStringValue(display, kHasPermission),
                                       capabilities.GetValueIdForStringValue(display, kShowUi)},
                                      false);
    capabilitiesAdded = true;
}

bool V52ColorPin::UpdateDataModelWithBidiInfo()
{
    if (!permissionsReceived) {
        UpdateDataModelWithCachedBidiInfo();
        return true;
    }
    PrepareColorPinCapabilities();
    if (OptionIs("tkdv-device-black-and-white-only", "black-and-white-only-enabled")) {
        colorPermitted = false;
    }
    SetOption(kDisplayPin, colorPermitted ? kHasPermission : kNoPermission);
    if (colorPermitted && pinJustEntered && m_pFeatureServices != nullptr) {
        if (m_pFeatureServices->IsFeatureSupported(ColorPinSetting("tkdv-color-output-correction"), true)) {
            SetOption("tkdv-color-output-correction", "automatic");
        } else if (m_pFeatureServices->IsFeatureSupported(ColorPinSetting("color-effects-type"), true)) {
            SetOption("color-effects-type", "color");
        }
    }
    pinJustEntered = false;
    return true;
}

bool V52ColorPin::UpdateDataModelWithCachedBidiInfo()
{
    PrepareColorPinCapabilities();
    if (OptionIs("tkdv-device-black-and-white-only", "black-and-white-only-enabled")) {
        cachedColorPermitted = false;
    }
    SetOption(kDisplayPin, cachedColorPermitted ? kHasPermission : kNoPermission);
    return true;
}

bool V52ColorPin::ProvideCacheDataBytes(ByteBuffer& bytes)
{
    if (!permissionsReceived) {
        return false;
    }
    CacheBlock::AppendNumber(bytes, colorPermitted ? 1 : 0);
    return true;
}

bool V52ColorPin::UnpackCachedDataBytes(ByteBuffer& bytes)
{
    if (bytes.GetSize() == 0) {
        return false;
    }
    cachedColorPermitted = CacheBlock::Reader(bytes).NextNumber() == 1;
    return true;
}
