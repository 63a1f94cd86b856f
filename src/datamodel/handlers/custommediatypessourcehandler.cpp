#include "datamodel/handlers/custommediatypessourcehandler.h"

#include <algorithm>
#include <map>
#include <utility>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/defaultsconfigurationmanager.h"
#include "toolbelt/environmentvariables.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/trace.h"
#include "win/windows.h"

using namespace DataModelIds;

namespace {

constexpr auto kCmtSourceFeature = static_cast<tagFeatureEnum>(1026);
constexpr auto kPrivCustomType = static_cast<tagFeatureEnum>(2411);
constexpr auto kPrivCustomTypeMru = static_cast<tagFeatureEnum>(2410);
constexpr auto kCmtSourcePrinterName = static_cast<tagFeatureEnum>(255);
constexpr auto kCmtSourceMediaCol = static_cast<tagFeatureEnum>(210);
constexpr auto kCmtSourceMediaType = static_cast<tagFeatureEnum>(175);
constexpr auto kCmtSourceEffectiveCol = static_cast<tagFeatureEnum>(477);
constexpr auto kCmtSourceInputTraysCol = static_cast<tagFeatureEnum>(192);
constexpr auto kCmtSourceCoverBack = static_cast<tagFeatureEnum>(198);
constexpr auto kCmtSourceCoverFront = static_cast<tagFeatureEnum>(197);
constexpr auto kCmtSourceInsertSheet = static_cast<tagFeatureEnum>(200);
constexpr auto kCmtSourcePageOverrides = static_cast<tagFeatureEnum>(199);
constexpr std::int32_t kCmtSourceGenericCustomFirst = 6840;  // "custom1" .. "custom7"
constexpr std::int32_t kCmtSourceGenericCustomCount = 7;
const char16_t kCmtSourceMruSeparator = u'|';

// The store's names, made once for the library's life.
const CXString& MruKeyName()
{
    static const CXString name("MRUCustomMediaType");
    return name;
}

const CXString& SourceValueName()
{
    static const CXString name("Source");
    return name;
}

CXString MruValueName(int index)
{
    static const CXString prefix("MRU");
    return prefix + CXString(std::to_string(index).c_str());
}

SettingIdentifier MediaTypeIn(tagFeatureEnum context)
{
    return SettingIdentifier(context, kCmtSourceMediaCol, kCmtSourceMediaType);
}

const SettingIdentifier& JobMediaType()
{
    static const SettingIdentifier setting(kCmtSourceMediaCol, kCmtSourceMediaType);
    return setting;
}

bool CustomMediaTypesIsBlank(const CXString& text)
{
    CXString trimmed = text;
    trimmed.Trim();
    return trimmed.IsEmpty();
}

// "value name|display name": exactly two parts.
bool SplitMruEntry(const CXString& entry, CXString& valueName, CXString& displayName)
{
    const std::u16string& text = entry.Str();
    const std::size_t bar = text.find(kCmtSourceMruSeparator);
    if (bar == std::u16string::npos || text.find(kCmtSourceMruSeparator, bar + 1) != std::u16string::npos) {
        return false;
    }
    valueName = CXString(text.substr(0, bar));
    displayName = CXString(text.substr(bar + 1));
    return true;
}

}  // namespace

CustomMediaTypesSourceHandler::CustomMediaTypesSourceHandler(void* printer)
    : m_user(CXString("PrinterDriver")), m_hPrinter(printer)
{
}

CustomMediaTypesSourceHandler::~CustomMediaTypesSourceHandler() = default;

CXString CustomMediaTypesSourceHandler::GetPrinterStoreKey(FeatureServices& services, const CXString& subKey)
{
    const ValueId printer = services.GetOptionFeature(SettingIdentifier(kCmtSourcePrinterName)).GetValue();
    return TavikUtilities::ConvertPrinterNameToRegistryKey(printer.GetDisplayString(), nullptr) + CXString("\\") +
           subKey;
}

CXString CustomMediaTypesSourceHandler::MruKey() const
{
    return GetPrinterStoreKey(*GetFeatureServices(), MruKeyName());
}

void CustomMediaTypesSourceHandler::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    StandardDataSource::IntegrateSourceData(integrator);
    GetCapabilitiesIntegrator()->AddListOfFeaturesSupportedCapability(
        SettingIdentifier(), {FeatureId(kCmtSourceFeature), FeatureId(kPrivCustomTypeMru), FeatureId(kPrivCustomType)},
        true);
}

void CustomMediaTypesSourceHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    std::vector<SettingIdentifier> settings{SettingIdentifier(kCmtSourceFeature), JobMediaType()};
    for (const tagFeatureEnum context :
         {kCmtSourceInputTraysCol, kCmtSourceCoverBack, kCmtSourceCoverFront, kCmtSourceInsertSheet, kCmtSourcePageOverrides}) {
        settings.push_back(MediaTypeIn(context));
    }
    for (SettingIdentifier& setting : settings) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), std::move(setting),
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                            OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

bool CustomMediaTypesSourceHandler::ReadSourcePath(CXString& path) const
{
    const SettingIdentifier source(kCmtSourceFeature);
    StringFeatureRef ref = GetFeatureServices()->GetStringFeature(source);
    auto* model = dynamic_cast<DataModelFeatureServices*>(GetFeatureServices());
    if (model == nullptr) {
        return ref.GetValue(path, static_cast<UnsupportedFeatureAssertEnum>(0));
    }
    switch (model->GetCurrentSettingsRef().GetStringValue(source, path)) {
    case SETTING_SPECIFIED:
        return true;
    case SETTING_ABSENT:
        return ref.GetDefaultValue(path, static_cast<UnsupportedFeatureAssertEnum>(0)) || !path.IsEmpty();
    default:
        return false;
    }
}

void CustomMediaTypesSourceHandler::ProcessNotification(const INotification& notification,
                                                        std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr || GetFeatureServices() == nullptr || GetCapabilitiesIntegrator() == nullptr ||
            change->GetSettingsInstanceId().GetSettingsEnum() != SETTINGS_CURRENT ||
            change->GetFeatureChangeId().GetFeatureChangeEnum() != FEAT_CHANGE_VALUE_CHANGED) {
            continue;
        }
        CXString path;
        if (!ReadSourcePath(path) || CustomMediaTypesIsBlank(path) || !DefaultsConfigurationManager().DoesXMLConfigurationFileExist()) {
            continue;
        }
        // The path is checked as it will be read: after its variables are
        // expanded, and only an absolute path to a regular file.
        const CXString resolved = TavikUtilities::ResolveEnvironmentVariables(path);
        if (!CustomMediaTypesSourceManager::IsAcceptablePath(resolved)) {
            TavikTrace::Write(CXString("Custom media types: the source \"") + resolved +
                              CXString("\" is not an absolute path to a regular file; it is ignored"));
            continue;
        }
        const SettingIdentifier& setting = change->GetSettingIdWithContext();
        if (setting.GetLeafFeatureEnum() == kCmtSourceFeature) {
            OnSourceChanged(resolved);
        } else {
            // The value as set, also inside a collection not marked specified.
            ValueId chosen;
            GetFeatureServices()->GetOptionFeature(setting).GetValue(chosen, static_cast<UnsupportedFeatureAssertEnum>(0));
            OnMediaTypeSelected(chosen);
        }
    }
}

void CustomMediaTypesSourceHandler::OnSourceChanged(const CXString& resolvedPath)
{
    const CXString key = MruKey();
    const CXString stored = m_user.GetUserDataStringFromRegistry(key, SourceValueName(), CXString());
    bool reload = false;
    if (CustomMediaTypesIsBlank(stored)) {
        m_user.StoreUserDataStringInRegistry(key, SourceValueName(), resolvedPath);
        reload = true;
    } else if (stored != resolvedPath) {
        // Another file: its choices are not this one's.
        m_user.DeleteUserKey(key);
        m_user.StoreUserDataStringInRegistry(key, SourceValueName(), resolvedPath);
        reload = true;
    }
    ReconcileMru(resolvedPath, reload);
    PublishCustomTypes(resolvedPath);
}

CXString CustomMediaTypesSourceHandler::GetManagerPrinterName() const
{
    if (m_hPrinter != nullptr && m_hPrinter != INVALID_HANDLE_VALUE) {
        return Printer(static_cast<HANDLE>(m_hPrinter)).GetPrinterName();
    }
    if (GetFeatureServices() != nullptr) {
        return GetFeatureServices()->GetOptionFeature(SettingIdentifier(kCmtSourcePrinterName)).GetValue()
            .GetDisplayString();
    }
    if (GetSourceDataIntegrator() != nullptr) {
        return GetSourceDataIntegrator()->GetDefaultSettings().GetOptionFeature(FeatureId(kCmtSourcePrinterName))
            .GetDefaultValue()
            .GetDisplayString();
    }
    return CXString();
}

CustomMediaTypesSourceManager& CustomMediaTypesSourceHandler::GetManager(const CXString& resolvedPath, bool reload)
{
    if (!m_pManager || reload) {
        m_pManager = std::make_unique<CustomMediaTypesSourceManager>(GetManagerPrinterName(), resolvedPath, reload);
    }
    return *m_pManager;
}

void CustomMediaTypesSourceHandler::ReconcileMru(const CXString& resolvedPath, bool reload)
{
    const CustomMediaTypesSourceManager& manager = GetManager(resolvedPath, reload);
    if (!manager.HasCustomMediaTypes() || !manager.IsReady()) {
        return;
    }
    const CXString key = MruKey();
    std::map<std::u16string, int> indexOf;
    std::map<int, CXString> displayOf;
    for (int i = 0; i < kMruSize; ++i) {
        const CXString entry = m_user.GetUserDataStringFromRegistry(key, MruValueName(i), CXString());
        CXString valueName;
        CXString displayName;
        if (!CustomMediaTypesIsBlank(entry) && SplitMruEntry(entry, valueName, displayName)) {
            indexOf[valueName.Str()] = i;
            displayOf[i] = displayName;
        }
    }
    for (const _CustomMediaType& type : manager.GetCustomMediaTypes()) {
        if (indexOf.empty()) {
            break;
        }
        const auto found = indexOf.find(type.m_valueName.Str());
        if (found == indexOf.end()) {
            continue;
        }
        const int index = found->second;
        if (!type.m_bVisible) {
            RemoveMruEntry(index);
        }
        const auto display = displayOf.find(index);
        if (display != displayOf.end() && display->second != type.m_displayName) {
            m_user.StoreUserDataStringInRegistry(key, MruValueName(index),
                                                 type.m_valueName + CXString(kCmtSourceMruSeparator, 1) +
                                                     type.m_displayName);
        }
        indexOf.erase(found);
        displayOf.erase(index);
    }
}

void CustomMediaTypesSourceHandler::PublishCustomTypes(const CXString& resolvedPath)
{
    const CustomMediaTypesSourceManager& manager = GetManager(resolvedPath, false);
    const CXString key = MruKey();
    if (!manager.HasCustomMediaTypesVisible()) {
        for (int i = 0; i < kMruSize; ++i) {
            m_user.DeleteUserValue(key, MruValueName(i));
        }
        return;
    }
    ICapabilitiesIntegrator& caps = *GetCapabilitiesIntegrator();
    m_customValues.clear();
    std::vector<ValueId> offered;
    for (const _CustomMediaType& type : manager.GetCustomMediaTypesVisible()) {
        const ValueId value = caps.GetValueIdForStringValue(FeatureId(kCmtSourceMediaType), type.m_valueName,
                                                            type.m_displayName);
        m_customValues.push_back(value);
        offered.push_back(value);
    }
    std::vector<ValueId> supported;
    caps.GetSupportedValues(JobMediaType(), supported);
    for (const ValueId& value : supported) {
        if (std::find(offered.begin(), offered.end(), value) == offered.end()) {
            offered.push_back(value);
        }
    }
    const SettingIdentifier effective(SettingIdentifier(kCmtSourceEffectiveCol, kCmtSourceMediaCol), kCmtSourceMediaType);
    for (const SettingIdentifier& setting :
         {SettingIdentifier(kPrivCustomType), JobMediaType(), effective, MediaTypeIn(kCmtSourceInputTraysCol),
          MediaTypeIn(kCmtSourceCoverBack), MediaTypeIn(kCmtSourceCoverFront)}) {
        caps.AddOptionsCapability(setting, offered, false);
    }
    for (const tagFeatureEnum context : {kCmtSourceInsertSheet, kCmtSourcePageOverrides}) {
        if (caps.IsFeatureSupported(MediaTypeIn(context), true, true)) {
            caps.AddOptionsCapability(MediaTypeIn(context), offered, false);
        }
    }
    std::vector<ValueId> generic;
    for (std::int32_t i = 0; i < kCmtSourceGenericCustomCount; ++i) {
        generic.emplace_back(static_cast<tagValueEnum>(kCmtSourceGenericCustomFirst + i));
    }
    for (const SettingIdentifier& setting : {JobMediaType(), effective, MediaTypeIn(kCmtSourceInputTraysCol)}) {
        caps.RemoveOptionsCapability(setting, generic);
    }
    std::vector<ValueId> recent;
    for (const ValueId& value : ReadMru()) {
        if (std::find(m_customValues.begin(), m_customValues.end(), value) != m_customValues.end()) {
            recent.push_back(value);
        }
    }
    if (!recent.empty()) {
        OfferMru(recent);
    }
}

void CustomMediaTypesSourceHandler::OnMediaTypeSelected(const ValueId& value)
{
    if (std::find(m_customValues.begin(), m_customValues.end(), value) == m_customValues.end()) {
        return;
    }
    std::vector<ValueId> mru = ReadMru();
    if (std::find(mru.begin(), mru.end(), value) == mru.end()) {
        mru.insert(mru.begin(), value);
        if (mru.size() > static_cast<std::size_t>(kMruSize)) {
            mru.resize(kMruSize);
        }
        for (std::size_t i = 0; i < mru.size(); ++i) {
            WriteMruEntry(static_cast<int>(i), mru[i]);
        }
        OfferMru(mru);
    }
    GetFeatureServices()->GetOptionFeature(SettingIdentifier(kPrivCustomTypeMru)).SetValue(value, true, false);
}

std::vector<ValueId> CustomMediaTypesSourceHandler::ReadMru() const
{
    const CXString key = MruKey();
    std::vector<ValueId> values;
    for (int i = 0; i < kMruSize; ++i) {
        const CXString entry = m_user.GetUserDataStringFromRegistry(key, MruValueName(i), CXString());
        if (CustomMediaTypesIsBlank(entry)) {
            break;
        }
        CXString valueName;
        CXString displayName;
        if (SplitMruEntry(entry, valueName, displayName) && !CustomMediaTypesIsBlank(valueName)) {
            values.push_back(GetCapabilitiesIntegrator()->GetValueIdForStringValue(FeatureId(kCmtSourceMediaType),
                                                                                   valueName, displayName));
        }
    }
    return values;
}

void CustomMediaTypesSourceHandler::WriteMruEntry(int index, const ValueId& value)
{
    m_user.StoreUserDataStringInRegistry(MruKey(), MruValueName(index),
                                         value.GetAsCpssString() + CXString(kCmtSourceMruSeparator, 1) +
                                             value.GetDisplayString());
}

void CustomMediaTypesSourceHandler::RemoveMruEntry(int index)
{
    const CXString key = MruKey();
    for (int i = index; i < kMruSize; ++i) {
        const CXString next = m_user.GetUserDataStringFromRegistry(key, MruValueName(i + 1), CXString());
        m_user.DeleteUserValue(key, MruValueName(i));
        if (!CustomMediaTypesIsBlank(next)) {
            m_user.StoreUserDataStringInRegistry(key, MruValueName(i), next);
        }
    }
}

void CustomMediaTypesSourceHandler::OfferMru(const std::vector<ValueId>& values)
{
    GetCapabilitiesIntegrator()->AddOptionsCapability(SettingIdentifier(kPrivCustomTypeMru), values, false);
}
