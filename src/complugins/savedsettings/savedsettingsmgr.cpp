#include "complugins/savedsettings/savedsettingsmgr.h"

#include <algorithm>

#include "complugins/featureservices/commonfeatureconfigmgr.h"
#include "complugins/featureservices/massset.h"
#include "complugins/savedsettings/savedsettingsfeatureids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/secretfeatures.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/datacache.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/throwexception.h"
#include "toolbelt/trace.h"
#include "win/lasterror.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace ssf = SavedSettingsFeatureIds;

namespace {

// The registrations for setting changes, in their order.
struct SavedSettingsRegistration {
    SettingsEnum instance;
    tagFeatureEnum feature;
    FeatureChangeEnum change;
};

constexpr SavedSettingsRegistration kSavedSettingsRegistrations[] = {
    {SETTINGS_CURRENT, ssf::kDeviceConfigureSavedSettings, FEAT_CHANGE_VALUE_CHANGED},
    {SETTINGS_CAPABILITIES, ssf::kFinishingSimple, FEAT_CHANGE_VALUE_CHANGED},
    {SETTINGS_CAPABILITIES, ssf::kFinishingOneStaple, FEAT_CHANGE_VALUE_CHANGED},
    {SETTINGS_CAPABILITIES, ssf::kJobType, FEAT_CHANGE_SUPPORTED_CHANGED},
    {SETTINGS_CAPABILITIES, ssf::kSizesToRotate, FEAT_CHANGE_SUPPORTED_CHANGED},
    {SETTINGS_CURRENT, ssf::kJobType, FEAT_CHANGE_VALUE_CHANGED},
    {SETTINGS_CURRENT, ssf::kFinishingSimple, FEAT_CHANGE_VALUE_CHANGED},
    {SETTINGS_CURRENT, ssf::kFinishingOneStaple, FEAT_CHANGE_VALUE_CHANGED},
};

// The events, in the order of their registration.
constexpr EventEnum kSavedSettingsEvents[] = {
    EVENT_DRIVER_UI_ADD,
    EVENT_DRIVER_UI_MODIFY,
    EVENT_DRIVER_UI_REMOVE,
    EVENT_DRIVER_UI_LOAD,
    EVENT_SAVE_AS_APPLICATION_SETTINGS,
    EVENT_DRIVER_UI_MAIN_OK,
    EVENT_DRIVER_UI_MAIN_APPLY,
    EVENT_DRIVER_UI_DEFAULT_ALL,
    EVENT_CAN_UPDATE_CURRENT_SETTINGS_AFTER_DATA_MODEL_INIT,
    EVENT_CURRENT_SETTINGS_FULLY_INITIALIZED,
    EVENT_SHARE_SAVED_SETTING,
    EVENT_UNSHARE_SAVED_SETTING,
    EVENT_DRIVER_UI_VISIBLE,
};

}  // namespace

SavedSettingsMgr::SavedSettingsMgr(const CXString& applicationName, HANDLE printer, std::int32_t mode, bool flag)
    : m_strApplicationName(applicationName),
      m_iMode(mode),
      m_hPrinter(printer),
      m_bConstructionFlag(flag),
      m_bUserStoreWritable(OperatingSystem::IsOkToWriteToHkcu())
{
    m_iInstallationState = PrintDriver::GetInstallationStateFromHandle(printer);
    const Printer held(printer);
    m_strPrinterName = held.GetPrinterName();
    m_strModelName = PrintDriver::GetDriverName(printer);
    if (mode != 2) {
        const CXString name =
            mode == 1 ? m_strModelName : held.GetPrinterDataString(kPrinterDriverDataKey, kCurrentModelValue);
        ProductData product;
        product.Initialize(printer, name, 1, CXString());
        m_bDriverCollation = product.IsDriverCollationSupported();
    }
    if (m_iInstallationState != kInstalledState) {
        m_eDriverDefaultsContext = Application::EXPLORER_CONTEXT_ADMIN_DEFAULTS;
        return;
    }
    try {
        ProductData installed;
        installed.Initialize(printer, CXString(), 4, CXString());
        m_strProductKey = installed.GetInfo(ProductData::kProductKeyNameItem);
        m_eDriverDefaultsContext = Application::GetDriverDefaultsContext(applicationName, flag);
        if (!Printer::IsRemotePrinterConnection(printer)) {
            m_bPrinterDataWritable = held.SetPrinterDataExMandatoryWrapper(kPrinterDriverDataKey,
                                                                           kNamedSettingsSupportedValue, REG_DWORD,
                                                                           DwordValue(1)) == ERROR_SUCCESS;
        }
        OpenRegistryStores();
        if (mode != 2) {
            ReadStoredDefaults();
        }
    } catch (const ExceptionUserFailure&) {
        m_eDriverDefaultsContext = Application::EXPLORER_CONTEXT_APPLICATION;
    } catch (const ExceptionRegistryRequest&) {
        m_eDriverDefaultsContext = Application::EXPLORER_CONTEXT_APPLICATION;
    }
}

SavedSettingsMgr::~SavedSettingsMgr()
{
    m_pCommonFeatureConfigMgr.reset();
    m_enforcedJobTypes.clear();
    m_namedSettingNames.clear();
}

std::unique_ptr<CommonFeatureConfigMgr> SavedSettingsMgr::MakeCommonFeatureConfigMgr()
{
    return std::make_unique<CommonFeatureConfigMgr>();
}

// ---- The stores ----

void SavedSettingsMgr::OpenRegistryStores()
{
    const std::uint32_t access = m_bUserStoreWritable ? KEY_READ_WRITE : KEY_READ;
    m_namedSettingsKey = RegistryKey(kCurrentUserRoot, StorePath(kNamedSettingsKey), access, true);
    m_applicationDefaultsKey = RegistryKey(kCurrentUserRoot, StorePath(kApplicationDefaultsKey), access, true);
}

void SavedSettingsMgr::SetProductKey(const CXString& productKey)
{
    m_strProductKey = productKey;
    OpenRegistryStores();
}

void SavedSettingsMgr::ReadStoredDefaults()
{
    const Printer held(m_hPrinter);
    const bool admin = held.GetPrinterDataBytes(kAdminDocDefaultsValue, m_adminDocDefaults) &&
                       m_adminDocDefaults.GetSize() != 0;
    bool user = false;
    const RegistryKey userKey(kCurrentUserRoot, TavikUtilities::ConvertPrinterNameToRegistryKey(m_strPrinterName, m_hPrinter),
                              KEY_READ);
    if (userKey.IsOpen() && userKey.DoesValueExist(kUserDefaultsValue)) {
        user = userKey.GetBytesValue(kUserDefaultsValue, m_userDefaults);
    }
    if (admin || user) {
        m_iStoredDefaultsState = admin && user ? 3 : admin ? 1 : 2;
    }
}

CXString SavedSettingsMgr::StorePath(const char* store) const
{
    // Without a product key the store is the key itself, not an empty key below it.
    const CXString path = CXString(store) + m_strProductKey;
    return m_strProductKey.IsEmpty() ? path.Left(path.GetLength() - 1) : path;
}

CXString SavedSettingsMgr::GetSharedSettingsKey() const
{
    return StorePath(kNamedSettingsKey);
}

bool SavedSettingsMgr::ReadUserValue(const CXString& name, ByteBuffer& bytes) const
{
    // An absent value is told by the store itself, never by what it holds.
    return m_namedSettingsKey.IsOpen() && m_namedSettingsKey.GetBytesValue(name, bytes);
}

ByteBuffer SavedSettingsMgr::ReadSharedValue(const CXString& name) const
{
    ByteBuffer bytes;
    Printer(m_hPrinter).GetPrinterDataEx(GetSharedSettingsKey(), name, bytes);
    return bytes;
}

namespace {

// The print system decides who may change a printer's data: a refused write
// leaves the store as it was, and the trace says which one it was.
void TraceRefusedSharedWrite(const char* what, const CXString& name, DWORD result)
{
    if (result != ERROR_SUCCESS) {
        TavikTrace::Write(TavikUtilities::formatString(
            "SavedSettingsMgr: the printer refused to %s the shared setting \"%s\" (error %lu)", what, name,
            static_cast<std::uint32_t>(result)));
    }
}

}  // namespace

bool SavedSettingsMgr::WriteSharedValue(const CXString& name, const ByteBuffer& bytes)
{
    const DWORD result = Printer(m_hPrinter).SetPrinterDataExWrapper(GetSharedSettingsKey(), name, REG_BINARY, bytes);
    TraceRefusedSharedWrite("store", name, result);
    return result == ERROR_SUCCESS;
}

void SavedSettingsMgr::DeleteSharedValue(const CXString& name)
{
    const DWORD result = Printer(m_hPrinter).DeletePrinterDataExWrapper(GetSharedSettingsKey(), name);
    TraceRefusedSharedWrite("delete", name, result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result);
}

void SavedSettingsMgr::ZeroOutSharedValue(const CXString& name)
{
    TraceRefusedSharedWrite("zero out", name,
                            Printer::ZeroOutPrinterData(m_hPrinter, GetSharedSettingsKey(), name, REG_BINARY));
}

void SavedSettingsMgr::DeleteApplicationDataCache()
{
    DataCache cache(m_hPrinter, true, 0xFFFFFFFF, true);
    if (cache.DoesCacheExist(m_strApplicationName, false)) {
        cache.DeleteCache(m_strApplicationName, false);
    }
}

// ---- Registrations ----

void SavedSettingsMgr::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pRegistrationServices = &observerInterfaces;
    const IObserver& self = *this;
    for (const SavedSettingsRegistration& r : kSavedSettingsRegistrations) {
        observerInterfaces.RegisterObserver(self, SettingsInstanceId(r.instance), SettingIdentifier(r.feature),
                                            FeatureChangeId(r.change), OBSERVER_PRIORITY_FEATURE_DEFAULT);
    }
    m_pCommonFeatureConfigMgr = MakeCommonFeatureConfigMgr();
    m_pCommonFeatureConfigMgr->Initialize(m_hPrinter, m_strModelName, m_strPrinterName, m_iMode);
    for (const ConfigurationEntry& entry : ConfigurationEntries()) {
        if (entry.m_iScope == ConfigurationEntry::SCOPE_JOB || entry.m_iFeature == ssf::kDeviceConfigureSavedSettings) {
            observerInterfaces.RegisterObserver(self, SettingsInstanceId(SETTINGS_DEFAULT),
                                                SettingIdentifier(static_cast<tagFeatureEnum>(entry.m_iFeature)),
                                                FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                                OBSERVER_PRIORITY_FEATURE_DEFAULT);
        }
    }
}

std::vector<ConfigurationEntry> SavedSettingsMgr::ConfigurationEntries()
{
    std::vector<ConfigurationEntry> entries;
    if (m_pCommonFeatureConfigMgr != nullptr) {
        m_pCommonFeatureConfigMgr->MapConfigurationToFeatures(entries);
    }
    return entries;
}

void SavedSettingsMgr::UpdateCurrentSettings(FeatureServices& services)
{
    m_pCurrentServices = &services;
    m_pModelServices = dynamic_cast<DataModelFeatureServices*>(&services);
    m_bCurrentSettingsReady = true;
    for (const EventEnum event : kSavedSettingsEvents) {
        services.RegisterObserver(*this, EventId(event), OBSERVER_PRIORITY_EVENT_DEFAULT);
    }
    SetOption(ssf::kSavedSettingsPermissions, m_bPrinterDataWritable ? VAL_DRV_SAVED_SETTINGS_PERMISSIONS_FULL
                                                                     : VAL_DRV_SAVED_SETTINGS_PERMISSIONS_NONE);
    std::int32_t mode = VAL_ADMIN_DEFAULTS_CONTEXT;
    switch (m_eDriverDefaultsContext) {
    case Application::EXPLORER_CONTEXT_USER_DEFAULTS: mode = VAL_USER_DEFAULTS_CONTEXT; break;
    case Application::EXPLORER_CONTEXT_APPLICATION: mode = VAL_APP_DEFAULTS_CONTEXT; break;
    case Application::EXPLORER_CONTEXT_SHELL_APPLICATION_DEFAULTS: mode = VAL_EXPLORER_APP_DEFAULTS_CONTEXT; break;
    default: break;
    }
    SetOption(ssf::kSettingsMode, mode);
}

bool SavedSettingsMgr::ExportSettings(AttributeBytesNameSpacesId&, AttributeBytesRawList&)
{
    return false;
}

// ---- The model ----

DataModelFeatureServices& SavedSettingsMgr::CurrentServices() const
{
    if (m_pModelServices == nullptr) {
        ThrowTavikException<ExceptionApplicationFailure>(kExecutionContextSource, __LINE__,
                                                         "SavedSettingsMgr::CurrentServices",
                                                         "no data model has given its current settings yet");
    }
    return *m_pModelServices;
}

SourceDataIntegratorInterfaces& SavedSettingsMgr::Integrator() const
{
    if (m_pIntegrator == nullptr) {
        ThrowTavikException<ExceptionApplicationFailure>(kExecutionContextSource, __LINE__,
                                                         "SavedSettingsMgr::Integrator",
                                                         "no data model has been integrated yet");
    }
    return *m_pIntegrator;
}

bool SavedSettingsMgr::IsSupported(tagFeatureEnum feature) const
{
    return CurrentServices().IsFeatureSupported(SettingIdentifier(feature), true);
}

bool SavedSettingsMgr::IsSpecifiedAndSupported(tagFeatureEnum feature) const
{
    return IsSupported(feature) && CurrentServices().GetFeature(SettingIdentifier(feature))->IsSpecified();
}

void SavedSettingsMgr::SetOption(tagFeatureEnum feature, std::int32_t value)
{
    CurrentServices().GetOptionFeature(SettingIdentifier(feature)).SetValue(ssf::FixedValue(value),
                                                                           true, false);
}

void SavedSettingsMgr::RaiseEvent(EventEnum event)
{
    CurrentServices().ProcessEvent(EventNotification(EventId(event)));
}

void SavedSettingsMgr::SendDefaultAllEvent()
{
    RaiseEvent(EVENT_DRIVER_DEFAULT_ALL);
}

void SavedSettingsMgr::SendSavedSettingsLoadedEvent()
{
    RaiseEvent(EVENT_SAVED_SETTINGS_LOADED);
}

std::vector<ValueId> SavedSettingsMgr::GetOptions(tagFeatureEnum feature) const
{
    std::vector<ValueId> values;
    Integrator().GetCapabilitiesIntegrator().GetSupportedValues(SettingIdentifier(feature), values);
    return values;
}

bool SavedSettingsMgr::OptionsHold(tagFeatureEnum feature, std::int32_t value) const
{
    const std::vector<ValueId> options = GetOptions(feature);
    return std::any_of(options.begin(), options.end(),
                       [value](const ValueId& option) { return option.GetValueEnum() == value; });
}

// ---- Stored settings buffers ----

ByteBuffer SavedSettingsMgr::DwordValue(std::uint32_t value)
{
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    return ByteBuffer(bytes, sizeof(bytes));
}

bool SavedSettingsMgr::ParseStoredSettings(const ByteBuffer& buffer, AttributeBytesRawList& list, const char* method)
{
    // The whole buffer is read before the model is touched: bytes that do
    // not parse (cut short, written by something else) are refused, and
    // the store keeps them as they are.
    bool parsed = false;
    try {
        parsed = PersistentAttributes(buffer, false, nullptr)
                     .GetAttributeBytesListForNameSpace(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
    } catch (const TavikException&) {
        parsed = false;
    }
    if (!parsed) {
        TavikTrace::Write(TavikUtilities::formatString(
            "%s: the stored settings (%u bytes) are not a settings buffer; nothing was loaded", method,
            static_cast<std::uint32_t>(buffer.GetSize())));
    }
    return parsed;
}

void SavedSettingsMgr::ExportSettingsToBuffer(FeaturesParticipatingInFormatEnum participation, ByteBuffer& out)
{
    const std::unique_ptr<AttributeBytesListTranslator> translator =
        CurrentServices().GetAttributeBytesListTranslator(participation, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    // A stored setting outlives the job and is readable by whoever reads the
    // store: passcodes, passwords and PINs stay job-time settings.
    AttributeBytesNameSpaces nameSpaces;
    nameSpaces.SetNameSpaceAttributes(PersistentAttributes::GetDataModelDocPropNameSpaceId(),
                                      SecretFeatures::WithoutSecretFeatures(translator->ExportSettings()));
    out = PersistentAttributes(nameSpaces).GetPersistentAttributesState();
}

bool SavedSettingsMgr::LoadRequestedSetting(FeaturesParticipatingInFormatEnum participation, const ByteBuffer& buffer)
{
    if (buffer.GetSize() == 0) {
        return false;
    }
    AttributeBytesRawList list;
    if (!ParseStoredSettings(buffer, list, "SavedSettingsMgr::LoadRequestedSetting")) {
        return false;
    }
    DataModelFeatureServices& services = CurrentServices();
    const std::unique_ptr<AttributeBytesListTranslator> translator =
        services.GetAttributeBytesListTranslator(participation, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    {
        MassSet massSet(services);
        translator->ImportSettings(list, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
        services.ExecuteCapabilitiesValidationOnCurrentSettings(FeatureServices::EnforceRequiredFeaturesEnum(3));
        RaiseEvent(EVENT_POST_IMPORT_SAVED_SETTINGS_PRE_NOTIFICATION);
        services.GetBooleanFeature(SettingIdentifier(ssf::kPrivateBooklet)).SetValue(true);
        const ScopedExecutionContext ending(31587, kExecutionContextSource, "SavedSettingsMgr::LoadRequestedSetting",
                                            __LINE__);
        massSet.End();
    }
    const ScopedExecutionContext validating(31541, kExecutionContextSource, "SavedSettingsMgr::LoadRequestedSetting",
                                            __LINE__);
    services.ExecuteCapabilitiesValidationOnCurrentSettings(FeatureServices::EnforceRequiredFeaturesEnum(3));
    return true;
}

// ---- The names map ----

CXString SavedSettingsMgr::GetNamedSettingName(const ValueId& value) const
{
    const auto found = m_namedSettingNames.find(value.GetValueEnum());
    return found == m_namedSettingNames.end() ? CXString() : found->second;
}

void SavedSettingsMgr::RecordName(const ValueId& value, const CXString& name)
{
    // A value listed already keeps the name it was listed with.
    m_namedSettingNames.emplace(value.GetValueEnum(), name);
}

void SavedSettingsMgr::ForgetName(const ValueId& value)
{
    m_namedSettingNames.erase(value.GetValueEnum());
}
