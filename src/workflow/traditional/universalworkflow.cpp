// The universal driver's workflow: which model's product data is loaded,
// the models offered, where the document settings come from and when the
// administrator's document defaults are stale, what a model change does to
// the stores, and the device communication switched off with its connection.
#include <algorithm>
#include <mutex>
#include <vector>

#include "complugins/savedsettings/savedsettingsmgr.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintengineids.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/disablecondition.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/idefaultsettings.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "deviceinterface/dcpupdatehandler.h"
#include "spooler/printerhandle.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/hash32.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/tvksharedptr.h"
#include "toolbelt/user.h"
#include "win/devmode.h"
#include "workflow/traditional/traditionalworkflow.h"
#include "workflow/workflowbase/workflowkeywords.h"

using namespace DataModelIds;
using namespace WorkflowKeywords;

namespace {

// The per-user root the last chosen model is read from, and the root of
// the per-printer user key.
constexpr std::int32_t kUwReadingKeyRoot = 9;
constexpr std::int32_t kUwUserKeyRoot = 8;
const char* const kUwUserDefaultsValue = "UserDefaults";
// A DWORD: 1 means stale, and another value or none does not.
const char* const kUwStaleValue = "xAdminDocDefaultsAreStale";
// A DWORD with the hash of the global default DEVMODE; GetDocumentSettingsSource reads an absent
// value as 0xFFFFFFFF.
const char* const kUwDefaultDevmodeHashValue = "xDefaultDevmodeHash";
const char* const kUwPrinterDriverDataKey = "PrinterDriverData";
// The universal driver's product id and its families made by name.
const char* const kUwUniversalProduct = "UNIV";
const char* const kUwFamilyE = "tkdv-upd-family_e";
const char* const kUwFamilyEMono = "tkdv-upd-family_e_mono";
// The driver's printer languages and the model names' suffixes, first bit first.
constexpr std::uint64_t kUwPdlMask = 0x807C0;
// One printer language bit and the text it adds to a model's name.
struct UwSuffix {
    std::uint64_t bit;
    const char* suffix;
};
// The first bit found wins, so the order decides the name: languages 0x440 hold both 0x40 and
// 0x400 and give " PCL6". The bits 0x80 and 0x100 are in the mask but have no suffix.
constexpr UwSuffix kUwSuffixes[] = {{0x200, " PS"}, {0x40, " PCL6"}, {0x400, " XPS"}, {0x80000, " PDF"}};
// ProductData's model kinds: by name, the installed one, the chosen one.
constexpr std::int32_t kUwModelByName = 1;
constexpr std::int32_t kUwInstalledModel = 4;
constexpr std::int32_t kUwChosenModel = 6;

SettingIdentifier UwSetting(std::int32_t feature)
{
    return SettingIdentifier(static_cast<tagFeatureEnum>(feature));
}

FeatureId UwFeature(std::int32_t feature)
{
    return FeatureId(static_cast<tagFeatureEnum>(feature));
}

// Throws for a value the dictionary does not know, so it suits the constants of the code; a value
// read from a store goes through UwStoredModelDisplayString.
CXString UwDisplayString(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value)).GetDisplayString();
}

// The display string of a model stored in the device settings (which
// another process may have written); empty for a value the dictionary does
// not know.
CXString UwStoredModelDisplayString(std::int32_t value)
{
    try {
        return UwDisplayString(value);
    } catch (const TavikException&) {
        return CXString();
    }
}

// What the device communication switched off did to the connection, for
// every workflow object of the process.
struct UwConnectionMemory {
    // Guards the three fields below. It is not recursive, so it must be let go before a setting is
    // changed, as that may lead back into ProcessNotification on the same thread.
    std::mutex lock;
    std::int32_t bidi = kUnspecified;
    // The connection to put back when bidi comes on again; kUnspecified means that none has been
    // remembered.
    std::int32_t connection = kUnspecified;
    // True while the connection stands at none because bidi is off.
    bool forced = false;
};

UwConnectionMemory& UwMemory()
{
    // Made at the first call, which C++ guarantees to happen once even with several threads.
    static UwConnectionMemory memory;
    return memory;
}

}  // namespace

// The reading key is made here and lives until the destructor, so ReadingKey may use the pointer
// untested. The key itself may still be closed.
UniversalWorkflow::UniversalWorkflow(DataSourceProvider* provider)
    : TraditionalWorkflow(provider),
      m_pReadingKey(std::make_unique<RegistryKey>(kUwReadingKeyRoot, CXString(), KEY_READ))
{
}

// The closing steps run here, not in the base destructor, because a virtual call made from there
// would no longer reach the overrides of this class, such as ProcessPortChangeEvent.
UniversalWorkflow::~UniversalWorkflow()
{
    try {
        RunClosingSteps();
    } catch (...) {
        // A destructor lets nothing out; what follows still frees the object.
    }
    // The window goes before the registry keys, since a port change started from its timer uses
    // them.
    DestroyMessageWindow();
    m_pUserKey.reset();
    m_pReadingKey.reset();
}

std::int32_t UniversalWorkflow::GetWorkFlowType() const
{
    return 3;
}

RegistryKey& UniversalWorkflow::ReadingKey()
{
    // The per-user key of root 9 when there is one, else the printer's own
    // user key, read as it is now.
    if (!m_pReadingKey->IsOpen()) {
        // Root 9 is tried once more, as the key may have come into being since the constructor
        // ran. Once the fallback below is open it stays in use and root 9 is not tried again. A
        // later call may replace the object, so callers should not hold on to the reference while
        // the key is closed.
        m_pReadingKey = std::make_unique<RegistryKey>(
            kUwReadingKeyRoot, CXString(), KEY_READ);
        if (!m_pReadingKey->IsOpen()) {
            m_pReadingKey = std::make_unique<RegistryKey>(
                kUwUserKeyRoot, TavikUtilities::ConvertPrinterNameToRegistryKey(m_strPrinterName, m_hPrinter), KEY_READ);
        }
    }
    return *m_pReadingKey;
}

RegistryKey& UniversalWorkflow::UserKey()
{
    // Opened at the first need and again if it is found closed. Even the new key may not open,
    // which is why the callers test IsOpen before they write; they also ask IsOkToWriteToHkcu
    // first.
    if (m_pUserKey == nullptr || !m_pUserKey->IsOpen()) {
        m_pUserKey = std::make_unique<RegistryKey>(
            kUwUserKeyRoot, TavikUtilities::ConvertPrinterNameToRegistryKey(m_strPrinterName, m_hPrinter),
            KEY_ALL_ACCESS, true);
    }
    return *m_pUserKey;
}

// The name under which the chosen model is stored and compared. It depends on m_nDriverPdls, so
// the driver's languages must have been read before. The family model gets no suffix: it stands
// for no single device.
CXString UniversalWorkflow::GetChosenModelWithSuffix() const
{
    if (m_strChosenModel == CXString(kFamilyModelName)) {
        return m_strChosenModel;
    }
    for (const UwSuffix& suffix : kUwSuffixes) {
        if ((m_nDriverPdls & suffix.bit) != 0) {
            return m_strChosenModel + suffix.suffix;
        }
    }
    return m_strChosenModel;
}

// ---- The model ----

bool UniversalWorkflow::InitializeProductData()
{
    if (m_pSavedSettingsMgr != nullptr) {
        m_pSavedSettingsMgr->SetCurrentDevmode(&GetCurrentXDevmode());
    }
    // StoredModel reads these settings, so they must be loaded before it is called below.
    if (m_deviceSettings.GetNumberOfAttributeBytes() == 0) {
        LoadCachedDeviceSettings();
    }
    const CXString family = UwDisplayString(kFamilyModel);
    const CXString stored = StoredModel();
    // The attempt that passed the language check: 0 for the stored model, 1 for the family model,
    // -1 for neither.
    int passed = -1;
    const bool repeated = RepeatsFailedProductLookup(family, stored);
    for (int attempt = 0; attempt < 2 && passed < 0 && !repeated; ++attempt) {
        // The first attempt leaves product data that is already validated as it is and only checks
        // the languages again. The second makes it anew for the family model, because the name
        // stays empty and is replaced below.
        if (!m_productData.IsValidated() || attempt == 1) {
            m_strChosenModel = CXString();
            if (attempt == 0) {
                m_strChosenModel = stored;
            }
            if (CXString(m_strChosenModel).Trim().IsEmpty()) {
                m_strChosenModel = family;
            }
            // The installed model and the refreshed map come first, so that the lookup of the
            // chosen model works on current mappings.
            m_productData.Initialize(m_hPrinter, CXString(), kUwInstalledModel, CXString());
            m_productData.UpdateCachedMapData(true);
            if (!m_productData.Initialize(m_hPrinter, m_strChosenModel, kUwChosenModel, CXString())) {
                // The chosen model was not found: a compatibility pack may bring it, so packs are
                // looked for and mapped, and the lookup is tried once more. If that fails too, the
                // family model is taken by name.
                DCPUpdateHandler packs(CXString(), m_productData, nullptr);
                if (packs.CheckForAndInstallDCPUpdates(false, nullptr)) {
                    m_productData.UpdateRegistryMappings(CXString(), true);
                }
                if (!m_productData.Initialize(m_hPrinter, m_strChosenModel, kUwChosenModel, CXString())) {
                    m_strChosenModel = family;
                    m_productData.Initialize(m_hPrinter, m_strChosenModel, kUwModelByName, CXString());
                }
            }
        }
        // Product data without validation leaves m_nDevicePdls at its earlier value.
        if (m_productData.IsValidated()) {
            m_nDevicePdls = m_productData.GetSupportedPDLS();
        }
        m_nDriverPdls = PrintDriver::GetDriverCapability(m_hPrinter, kUwPdlMask);
        if (CheckModelBeforePrinting(false, false) == S_OK) {
            passed = attempt;
        } else if (attempt == 0) {
            // Kept because the second attempt may overwrite m_nDevicePdls with the family model's
            // languages.
            m_nFirstTryDevicePdls = m_nDevicePdls;
        }
    }
    // A repeated failure keeps the record it was matched against; any other outcome replaces or
    // clears it.
    if (!repeated) {
        RememberProductLookup(passed < 0, stored);
    }

    const bool noPrivateEntry6 = !GetCurrentXDevmode().HasAttribute(XDevmode::kEntryDefaultsApplication);
    if (passed < 0) {
        if (m_pSavedSettingsMgr != nullptr) {
            // Saved settings still follow the model in use, here by its bare name. The last chosen
            // model is not written, so a failed lookup does not count as a model change later.
            RetargetSavedSettings(m_productData.GetInfo(ProductData::kProductKeyNameItem), m_strChosenModel,
                                  noPrivateEntry6, m_bModelChanged);
        }
        return false;
    }
    const CXString last = ReadingKey().GetStringValue(CXString(kLastChosenModelValue), CXString());
    const CXString chosen = GetChosenModelWithSuffix();
    if (chosen != last) {
        // An empty last name means a first run: the name is written below, but nothing counts as
        // changed and the caches stay. With "X PS" stored and "Y PS" chosen, the model has changed
        // and what was cached for X is dropped.
        if (!last.IsEmpty()) {
            m_bModelChanged = true;
            Printer(m_hPrinter).InvalidateAllPrintTicketProviderCaches();
            if (m_pApplicationFeatureServices != nullptr) {
                m_pApplicationFeatureServices->DeleteDeviceCapsCache();
                m_pApplicationFeatureServices->ResetAndUnbind();
            }
        }
        // Not every process may write to the user's hive; where it may not, the name stays as it
        // was and the next comparison finds the same difference.
        if (OperatingSystem::IsOkToWriteToHkcu()) {
            try {
                RegistryKey& key = UserKey();
                if (key.IsOpen()) {
                    key.SetStringValue(CXString(kLastChosenModelValue), chosen);
                }
            } catch (const TavikException&) {
                // The model is used all the same; it is written the next time.
            }
        }
    }
    if (m_pSavedSettingsMgr != nullptr) {
        // Without validated product data there is no key name to rely on, so the printer's unique
        // id stands in.
        const CXString product = m_productData.IsValidated() ? m_productData.GetInfo(ProductData::kProductKeyNameItem)
                                                             : m_productData.GetPrinterProductUniqueId();
        // When the ini file names the universal product, the saved settings go by the plain model
        // name, otherwise by the name with its language suffix.
        const CXString modelName = Printer::GetPrinterProductUniqueIdFromIniFile(m_hPrinter) == CXString(kUwUniversalProduct)
                                       ? m_productData.GetModelName()
                                       : chosen;
        RetargetSavedSettings(product, modelName, noPrivateEntry6, m_bModelChanged);
    }
    // True only if the first attempt passed. A fall back to the family model returns false, though
    // the stores above have been set for it.
    return passed == 0;
}

// An unspecified value, or one that merely stands for a name made at run time, has no display
// string to look up; both give an empty string, and the caller then takes the family model.
CXString UniversalWorkflow::StoredModel() const
{
    CXString name;
    const std::int32_t stored = m_deviceSettings.GetOptionValueOrNewId(AttributeBytesFeatureId(kUniversalModels), name);
    return stored != kUnspecified && stored != kFirstRunTimeValue ? UwStoredModelDisplayString(stored) : CXString();
}

bool UniversalWorkflow::RepeatsFailedProductLookup(const CXString& family, const CXString& stored)
{
    // Only a failure is recorded, and it counts only while the product data is still neither
    // initialized nor validated; otherwise there is something newer to go by.
    if (!m_failedProductLookup || m_productData.IsInitialized() || m_productData.IsValidated()) {
        return false;
    }
    const FailedProductLookup& last = *m_failedProductLookup;
    // The quick comparisons come first and the spooler is asked last. The name is compared besides
    // the handle because a handle's value can be used again for another printer.
    if (last.printer != m_hPrinter || last.storedModel != stored || last.devicePdls != m_nDevicePdls ||
        last.printerName != Printer(m_hPrinter).GetPrinterName()) {
        return false;
    }
    try {
        const StateDatabase database;
        // If the database gives no mark, the empty optional differs from the recorded one and the
        // full lookup runs.
        if (database.GetContentMark() != last.mark) {
            return false;
        }
        // The public pack folders are mapped at every lookup; a mapping
        // written moves the mark. An unforced pack check that has not yet
        // run would look for packs on disk, which the mark does not cover.
        m_productData.UpdateCachedMapData(true);
        // The mark is read a second time because the mapping just above may itself have written to
        // the database.
        if (database.GetContentMark() != last.mark || !DCPUpdateHandler::HasUnforcedCheckRun(m_hPrinter, CXString())) {
            return false;
        }
    } catch (const StateDatabaseError&) {
        // A database that cannot be read proves nothing, so the full lookup is done.
        return false;
    }
    // What the failed lookup left: the family model chosen, the driver's
    // languages read, and both attempts failing the language check.
    m_strChosenModel = family;
    m_nDriverPdls = last.driverPdls;
    // Called for the state it leaves behind; its result is already known from the failed lookup.
    CheckModelBeforePrinting(false, false);
    m_nFirstTryDevicePdls = m_nDevicePdls;
    return true;
}

void UniversalWorkflow::RememberProductLookup(bool failed, const CXString& stored)
{
    // Cleared first, so that a success, an absent mark or a database error leaves no old record to
    // match.
    m_failedProductLookup.reset();
    if (!failed || m_productData.IsInitialized() || m_productData.IsValidated()) {
        return;
    }
    try {
        const std::optional<StateDatabase::ContentMark> mark = StateDatabase().GetContentMark();
        if (mark) {
            // The values that RepeatsFailedProductLookup compares, and the driver's languages,
            // which it puts back without asking the driver again.
            m_failedProductLookup = FailedProductLookup{
                *mark, m_hPrinter, Printer(m_hPrinter).GetPrinterName(), stored, m_nDevicePdls, m_nDriverPdls};
        }
    } catch (const StateDatabaseError&) {
    }
}

void UniversalWorkflow::RetargetSavedSettings(const CXString& product, const CXString& modelName, bool noPrivateEntry6,
                                              bool modelChanged)
{
    // The manager must exist: it is not tested here, and both calls in InitializeProductData stand
    // behind a null check.
    SavedSettingsMgr& manager = *m_pSavedSettingsMgr;
    // The name and the flags are set before the product key, because setting the key may throw;
    // they then hold even if the stores do not open.
    manager.SetModelName(modelName);
    manager.SetModelChanged(modelChanged);
    manager.SetNoPrivateEntry6(noPrivateEntry6);
    // Without the private entry the call is left out and the manager keeps its present choice.
    // With it, an unchanged model suppresses the application defaults and a changed one lets them
    // in.
    if (!noPrivateEntry6) {
        // The incoming DEVMODE carries the model's own settings, unless the
        // model changed under it.
        manager.SuppressApplicationDefaults(!modelChanged);
    }
    try {
        manager.SetProductKey(product);
    } catch (const ExceptionUserFailure&) {
        // The stores stay closed; what was set before stays.
    } catch (const ExceptionRegistryRequest&) {
    }
}

// Builds the list of models offered: the family models first, then those installed for the
// driver's languages. IntegrateSourceData also sets the default; RefreshInstalledDriverModels
// passes false, so that a refresh renews the list without touching the default.
void UniversalWorkflow::IntegrateInstalledModels(SourceDataIntegratorInterfaces* integrator, bool setDefault)
{
    if (integrator == nullptr) {
        return;
    }
    ProductData installed;
    installed.Initialize(m_hPrinter, CXString(), kUwInstalledModel, CXString());
    ICapabilitiesIntegrator& caps = integrator->GetCapabilitiesIntegrator();
    const FeatureId models = UwFeature(kUniversalModels);
    // The family model must stay in front, as the first value becomes the default below.
    std::vector<ValueId> values{ValueId(static_cast<tagValueEnum>(kFamilyModel)),
                                caps.GetValueIdForStringValue(models, CXString(kUwFamilyE)),
                                caps.GetValueIdForStringValue(models, CXString(kUwFamilyEMono)),
                                ValueId(static_cast<tagValueEnum>(kFamilyModelD))};
    for (const auto& [name, display] :
         installed.EnumerateInstalledDriverModels(PrintDriver::GetDriverCapability(m_hPrinter, kUwPdlMask))) {
        // The value is made from RunTimeValueName, as in UpdateCurrentSettings; the two must
        // agree, or the model in use would not match its entry in the list.
        values.push_back(caps.GetValueIdForStringValue(models, RunTimeValueName(name), display));
    }
    caps.AddOptionsCapability(UwSetting(kUniversalModels), values, false);
    if (setDefault) {
        integrator->GetAdvancedDefaultSettingsInterface()
            .GetDefaultSettingsFeatures(DEFAULT_SETTINGS_STANDARD)
            .GetOptionFeature(models)
            .SetValue(values.front(), true, false);
    }
}

// Offers the models again on a data model that already exists; without one there is nothing to
// renew.
void UniversalWorkflow::RefreshInstalledDriverModels(FeatureServices* /*services*/, std::int32_t /*reserved*/)
{
    if (m_pDataModelManager != nullptr) {
        IntegrateInstalledModels(m_pDataModelManager, false);
    }
}

// ---- As a data source and observer ----

void UniversalWorkflow::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    TraditionalWorkflow::IntegrateSourceData(integrator);
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    std::vector<FeatureId> features{UwFeature(kUniversalModels), UwFeature(kUserNameOverride),
                                    UwFeature(kJobNameOverride)};
    // The pack button is offered only to a user who may write to the printer's data folder.
    if (Printer::TestWritePermissionToPrinterDataFolder(m_hPrinter)) {
        features.push_back(UwFeature(kDeviceCompatibilityPackButton));
    }
    const SettingIdentifier job;
    caps.AddListOfFeaturesSupportedCapability(job, features, true);
    caps.AddListOfFeaturesSupportingUserDefinedValuesCapability(job, features, true);
    IntegrateInstalledModels(&integrator, true);
    // While the device is connected and delivers data, the model cannot be picked by hand: the
    // constraint disables the control of the model list.
    integrator.GetConstraintsIntegrator().AddConstraint(MakeTvkShared<ConstraintMkIIDefinition>(
        Condition(ConstrainableFeature(static_cast<tagFeatureEnum>(kDeviceConnection)), EQUAL_TO,
                  static_cast<tagValueEnum>(kConnectedWithData), ConditionOptions()),
        Condition(DisableCondition(ConstrainableFeature(static_cast<tagFeatureEnum>(kUniversalModels)), SET_INCLUDE,
                                   ValSet())),
        ConstraintMkIIOptions(ConstraintMkIIOptions::DBE_DISABLE_CONTROLS)));
    ListOfFeaturesRef standard =
        integrator.GetAdvancedDefaultSettingsInterface().GetDefaultSettingsFeatures(DEFAULT_SETTINGS_STANDARD);
    // Both overrides start out empty, so no user or job name is replaced until one is entered.
    standard.GetStringFeature(UwFeature(kUserNameOverride)).SetValue(CXString());
    standard.GetStringFeature(UwFeature(kJobNameOverride)).SetValue(CXString());
}

void UniversalWorkflow::UpdateCurrentSettings(FeatureServices& services)
{
    // The flag is set by ProcessPortChangeEvent just before the base class makes the models again,
    // so this branch runs in that rebuild. It carries the stored device settings over to the new
    // model.
    if (m_bModelReinitialised && m_pDataModelManager != nullptr) {
        DataModelManager& model = *m_pDataModelManager;
        if (model.IsFeatureSupported(UwSetting(kCustomMediaTypesSource), true)) {
            // A source of custom media types belonged to the model before, so it is emptied.
            model.GetStringFeature(UwSetting(kCustomMediaTypesSource)).SetValue(CXString());
        }
        // The new model's color ability is read before the import, which replaces the features
        // with the stored ones, and is set again after it. If the new model has no color and the
        // stored settings say it has, the result is still no color.
        bool color = false;
        model.GetBooleanFeature(UwSetting(kColorSupported)).GetValue(color, UnsupportedFeatureAssertEnum(4));
        DeviceSettingsManager stored{Printer(m_hPrinter)};
        AttributeBytesRawList list;
        if (stored.GetDeviceSettingsRawListForDataModel(list)) {
            const auto translator =
                model.GetAttributeBytesListTranslator(FPE_DEVICE_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
            translator->ImportSettings(list, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
            model.GetBooleanFeature(UwSetting(kColorSupported)).SetValue(color);
            // Exported after the color has been set back, so the store gets the corrected value as
            // well.
            stored.SaveUpdatedDeviceSettingsFromDataModel(translator->ExportSettings());
            SaveDataModelInfoNuggets(m_hPrinter);
        }
    }
    TraditionalWorkflow::UpdateCurrentSettings(services);
    ByteBuffer deviceDefaults;
    // The model is put into the settings when the installation is complete or when no
    // administrator's device defaults are stored. During an installation with such defaults the
    // model they carry is left alone. The bytes serve only to show that the value exists.
    if (PrintDriver::GetInstallationStateFromHandle(m_hPrinter) == PrintDriver::kInstallationComplete ||
        !Printer(m_hPrinter).GetPrinterDataBytes(CXString(kAdminDevDefaultsValue), deviceDefaults)) {
        const CXString model = m_productData.GetModelName();
        if (!model.IsEmpty() && m_pDataModelManager != nullptr &&
            services.IsFeatureSupported(UwSetting(kUniversalModels), true)) {
            // The model's value by its name as the installed models are named.
            const ValueId value = m_pDataModelManager->GetCapabilitiesIntegrator().GetValueIdForStringValue(
                UwFeature(kUniversalModels), RunTimeValueName(model), model);
            services.GetOptionFeature(UwSetting(kUniversalModels)).SetValue(value, true, false);
        }
    }
    std::fill(deviceDefaults.GetData(), deviceDefaults.GetData() + deviceDefaults.GetSize(), std::uint8_t{0});
    // ProcessNotification is called for these two features and for the moment the driver's window
    // appears; the last registration is given up again after its first event.
    services.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), UwSetting(kDeviceBidi),
                              OBSERVER_PRIORITY_FEATURE_SYNC);
    services.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), UwSetting(kDeviceConnection),
                              OBSERVER_PRIORITY_FEATURE_SYNC);
    services.RegisterObserver(*this, EventId(EVENT_DRIVER_UI_VISIBLE), OBSERVER_PRIORITY_EVENT_DEFAULT);
}

void UniversalWorkflow::ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber)
{
    TraditionalWorkflow::ProcessNotification(notification, deliveryNumber);
    if (m_pFeatureServices == nullptr) {
        return;
    }
    FeatureServices& services = *m_pFeatureServices;
    const SettingIdentifier connection = UwSetting(kDeviceConnection);
    // The change can send a notification back into this method, so it must be called with the lock
    // of the memory released.
    const auto setConnection = [&services, &connection](std::int32_t value) {
        services.GetOptionFeature(connection).SetValue(ValueId(static_cast<tagValueEnum>(value)), true, false);
    };
    RuleHandlerSupport::ForEachFeatureChange(notification, [&](const FeatureChangeNotification& change) {
        // Changes in other settings instances, such as the defaults, do not touch the connection.
        if (change.GetSettingsInstanceId().GetSettingsEnum() != SETTINGS_CURRENT) {
            return;
        }
        const tagFeatureEnum leaf = change.GetSettingIdWithContext().GetLeafFeatureEnum();
        UwConnectionMemory& memory = UwMemory();
        std::unique_lock<std::mutex> lock(memory.lock);
        if (leaf == kDeviceBidi) {
            memory.bidi = services.GetOptionFeature(UwSetting(kDeviceBidi)).GetValue().GetValueEnum();
            if (memory.bidi == kBidiOff) {
                // Filled only while nothing is remembered, so a second notice of bidi being off
                // does not record the none that was set here as the connection to put back.
                if (memory.connection == kUnspecified) {
                    memory.connection = services.GetOptionFeature(connection).GetValue().GetValueEnum();
                }
                memory.forced = true;
                lock.unlock();
                setConnection(kDeviceConnectionNone);
            } else if (memory.forced) {
                // Cleared before the connection is put back: otherwise the notification for
                // kConnectedWithData would take the branch below and set it to none again.
                memory.forced = false;
                const std::int32_t back = memory.connection;
                lock.unlock();
                setConnection(back);
            }
        } else if (leaf == kDeviceConnection && memory.forced &&
                   services.GetOptionFeature(connection).GetValue().GetValueEnum() == kConnectedWithData) {
            // Something connected the device while bidi is off: the wish is remembered for later
            // and the connection goes back to none. The notification of that change carries none,
            // matches no branch and ends the round.
            memory.connection = kConnectedWithData;
            lock.unlock();
            setConnection(kDeviceConnectionNone);
        }
    });
    const auto* event = dynamic_cast<const EventNotification*>(&notification);
    if (event != nullptr && event->GetEventId().GetEventEnum() == EVENT_DRIVER_UI_VISIBLE) {
        // A language mismatch found earlier is reported now, because only at this point is there a
        // driver window to own the message.
        if (m_bPdlMismatch) {
            ShowPdlMessage(static_cast<HWND>(event->GetParam()), false);
        }
        // One event is enough; without this the message could appear again each time the window is
        // shown.
        services.UnregisterObserver(*this, EventId(EVENT_DRIVER_UI_VISIBLE), OBSERVER_PRIORITY_EVENT_DEFAULT);
    }
}

// ---- Stores after a model change ----

void UniversalWorkflow::UpdateRegistryWithDataModelData(bool fromModelChange)
{
    // Without permission nothing is stored, neither here nor in the base class.
    if (m_bNoPermission) {
        return;
    }
    if (m_pDataModelManager != nullptr) {
        if (m_bModelChanged) {
            // The change is already known: the name found by the closing check becomes the chosen
            // model, unless it is the one in use.
            if (fromModelChange && !m_strModelDisplayName.IsEmpty() && m_strModelDisplayName != m_strChosenModel) {
                m_productData.Initialize(m_hPrinter, m_strModelDisplayName, kUwModelByName, CXString());
                m_strChosenModel = m_strModelDisplayName;
                m_bModelReinitialised = true;
            }
        } else if (!fromModelChange) {
            // Nobody has reported a change, so the model in the settings is compared with the one
            // in use. If they differ, the product data is made for the new one and the change is
            // marked for the steps that follow.
            const CXString chosen =
                m_pDataModelManager->GetOptionFeature(UwSetting(kUniversalModels)).GetValue().GetDisplayString();
            if (chosen != m_strChosenModel) {
                m_productData.Initialize(m_hPrinter, chosen, kUwModelByName, CXString());
                m_strChosenModel = chosen;
                m_strModelDisplayName = chosen;
                m_bModelReinitialised = true;
                m_bModelChanged = true;
            }
        }
        if (m_bModelReinitialised) {
            const CXString last = ReadingKey().GetStringValue(CXString(kLastChosenModelValue), CXString());
            const Printer printer(m_hPrinter);
            // The stored name has a language suffix, so it is searched for the plain one: "X PS"
            // contains "X" and the administrator's defaults stay. For "Y" the search gives -1 and
            // the defaults, made for another model, are deleted, but only on a local printer and
            // by an administrator.
            if (last.Find(m_strChosenModel) < 0 && !Printer::IsRemotePrinterConnection(m_hPrinter) &&
                User(CXString("PrinterDriver")).IsThreadRunningAsAdmin()) {
                printer.DeletePrinterData(CXString(kAdminDocDefaultsValue));
                printer.DeletePrinterData(CXString(kAdminDevDefaultsValue));
            }
            // Level 9 is the user's default DEVMODE and level 8 the printer's global one. Both get
            // the new model's color mode, 2 for color and 1 for monochrome; a level that cannot be
            // read is passed over.
            for (const std::int32_t level : {9, 8}) {
                ByteBuffer devmode;
                if (printer.GetPrinterInfo(level, devmode)) {
                    reinterpret_cast<DEVMODEW*>(devmode.GetData())->dmColor =
                        static_cast<SHORT>(m_productData.IsColorCapable() ? 2 : 1);
                    printer.SetPrinterInfo(level, devmode, 0);
                }
            }
            m_bModelReinitialised = false;
        }
        // Cleared before the lookup, so that a mismatch of the model before is not reported for
        // the new one.
        m_bPdlMismatch = false;
        InitializeProductData();
        m_productData.UpdateRegistryWithProductDataValues();
        // Tested again because the permission may have turned out to be lacking in the steps
        // above.
        if (m_bNoPermission) {
            return;
        }
    }
    WorkflowBase::UpdateRegistryWithDataModelData(fromModelChange);
}

void UniversalWorkflow::ProcessPortChangeEvent(bool shutdown)
{
    // The cached port is dropped first, so that the lookups below already see the new one.
    Printer::UpdatePortCacheAsPortChanged(m_hPrinter);
    if (m_pFeatureServices != nullptr && m_pFeatureServices->IsFeatureSupported(UwSetting(kUniversalModels), true)) {
        const ValueId family(static_cast<tagValueEnum>(kFamilyModel));
        // What hangs on the new port is not known yet, so the family model takes the place of the
        // old one.
        m_pFeatureServices->GetOptionFeature(UwSetting(kUniversalModels)).SetValue(family, true, false);
        m_strChosenModel = family.GetDisplayString();
    }
    m_productData.Initialize(m_hPrinter, m_strChosenModel, kUwModelByName, CXString());
    // With true, the model in the settings is not compared. If no change was marked, the family
    // model stays; if the closing check has found a model picked by the user, that one takes its
    // place.
    UpdateRegistryWithDataModelData(true);
    if (OperatingSystem::IsOkToWriteToHkcu()) {
        // Set again because the call above may have cleared it; UpdateCurrentSettings needs it
        // when the base class makes the models below.
        m_bModelReinitialised = true;
        RegistryKey& key = UserKey();
        if (key.IsOpen()) {
            // The user's defaults were made for the old device; with the value gone,
            // GetDocumentSettingsSource no longer counts them as present on its account.
            key.DeleteValue(CXString(kUwUserDefaultsValue));
        }
    }
    TraditionalWorkflow::ProcessPortChangeEvent(shutdown);
    // Cleared last, as the flag is still read while the models are made and stored.
    m_bModelChanged = false;
}

// ---- Where the document settings come from ----

std::int32_t UniversalWorkflow::GetDocumentSettingsSource()
{
    const Application::ExplorerContext context = Application::GetDriverDefaultsContext(m_bDocumentSheetEntered);
    // After a model change neither the user's nor the administrator's defaults fit, so the answer
    // is 1 whatever the context.
    if (m_bModelChanged) {
        return 1;
    }
    const Printer printer(m_hPrinter);
    ByteBuffer adminDefaults;
    // A value that exists but has no bytes counts as absent.
    const bool adminPresent =
        printer.GetPrinterDataBytes(CXString(kAdminDocDefaultsValue), adminDefaults) && adminDefaults.GetSize() != 0;
    bool userDefaults = false;
    bool stale = false;
    try {
        // A DEVMODE that names no product says nothing of user defaults.
        bool named = false;
        const CXString product =
            GetCurrentXDevmode().GetStringValueFromAttributeBytes(AttributeBytesFeatureId(kPrinterProductUid), &named);
        // Either sign is enough: the value in the registry, or a DEVMODE that names the very
        // product in use.
        userDefaults = ReadingKey().DoesValueExist(CXString(kUwUserDefaultsValue)) ||
                       (named && product == m_productData.GetPrinterProductUniqueId());
        // Staleness is looked into only for the universal product and only when no administrator's
        // defaults are stored.
        if (!adminPresent &&
            PrintDriver::GetDeviceFeatureValueString(m_hPrinter, CXString("xProdUID")) == CXString(kUwUniversalProduct)) {
            stale = printer.GetPrinterDataDword(CXString(kUwStaleValue)).value_or(0) == 1;
            if (!stale && !Printer::IsRemotePrinterConnection(m_hPrinter)) {
                ByteBuffer global;
                // A printer without a global DEVMODE has the hash 0, while an absent stored hash
                // reads as 0xFFFFFFFF; the two differ, so a printer with neither counts as stale.
                const std::uint32_t hash = printer.GetGlobalDefaultDevmode(global) ? Hash32::GetHash32(global) : 0;
                const std::uint32_t stored =
                    printer.GetPrinterDataDword(CXString(kUwDefaultDevmodeHashValue)).value_or(0xFFFFFFFFu);
                stale = hash != stored;
                // The mark spares later calls the hash. Writing it takes a handle with full
                // access, opened for this purpose and closed below; other users find the same
                // answer by comparing again.
                if (stale && User(CXString("PrinterDriver")).IsThreadRunningAsAdmin()) {
                    HANDLE allAccess = printer.CreateAllAccessHandle();
                    Printer(allAccess).SetPrinterDataDword(CXString(kUwStaleValue), 1);
                    if (allAccess != nullptr) {
                        ClosePrinter(allAccess);
                    }
                }
            }
        }
    } catch (const TavikException&) {
        // What was found until then decides.
    }
    // Stale defaults count like present ones in the choice below.
    const bool adminApplies = adminPresent || stale;
    switch (context) {
    case Application::EXPLORER_CONTEXT_ADMIN_DEFAULTS:
        return adminApplies ? 0 : 1;
    case Application::EXPLORER_CONTEXT_USER_DEFAULTS:
        // The user's defaults come first: they give 0. Failing them, the administrator's give 2,
        // and with neither the answer is 1.
        return userDefaults ? 0 : adminApplies ? 2 : 1;
    default:
        return 0;
    }
}
