// The stored defaults (application, user, administrator) and the
// administrator's common configuration applied to defaults, current
// settings and DEVMODEs.
#include <memory>

#include "complugins/featureservices/commonfeatureconfigmgr.h"
#include "complugins/featureservices/massset.h"
#include "complugins/devmode/msdevmodebase.h"
#include "complugins/savedsettings/savedsettingsfeatureids.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"
#include "spooler/printerhandle.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/hash32.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/user.h"
#include "win/windows.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace ssf = SavedSettingsFeatureIds;

namespace {

// Replaces a list of values by one item holding the value.
void ReplaceListWithOneItem(ListOfValuesRef list, std::int32_t value)
{
    // The old items must go before the new one is created, so a list of three values ends up with
    // one item rather than four. The list is marked as specified only once it has its content.
    list.DeleteAllItems();
    list.CreateOptionFeature().SetValue(ssf::FixedValue(value), true, false);
    list.SetIsSpecified(true, false);
}

// An option that offers no capability object counts as not supporting the value, so callers skip
// the write instead of setting something unchecked.
bool IsDefaultsOptionSupported(const OptionFeatureRef& option, std::int32_t value)
{
    const std::unique_ptr<const OptionCapability> capability = option.GetOptionCapabilities();
    return capability != nullptr && capability->ValueIsSupported(ssf::FixedValue(value));
}

}  // namespace

// ---- Application defaults ----

void SavedSettingsMgr::SaveAsApplicationDefaults()
{
    // The application name is the registry value name for the stored bytes, so without one there
    // is nothing to save under, and the saved-settings option below stays as it was too.
    if (m_strApplicationName.IsEmpty()) {
        return;
    }
    const ScopedExecutionContext context(31583, kExecutionContextSource, "SavedSettingsMgr::SaveAsApplicationDefaults",
                                         __LINE__);
    ByteBuffer buffer;
    ExportSettingsToBuffer(FPE_SAVED_SETTINGS_DOCUMENT_FEATURES, buffer);
    // When writing is not allowed, only the two registry values are skipped. The option below is
    // still switched to the application settings.
    if (CanWriteApplicationDefaults()) {
        m_applicationDefaultsKey.SetBytesValue(m_strApplicationName, buffer);
        // The hash covers exactly the bytes stored one line earlier and sits beside them under the
        // same name plus a suffix. ReadApplicationDefaults computes the same Hash32 over the bytes
        // it reads, so the suffix and the hash function must stay the same in both places.
        m_applicationDefaultsKey.SetLongValue(m_strApplicationName + kHashSuffix,
                                              static_cast<std::int32_t>(Hash32::GetHash32(buffer)));
    }
    // The value has to be among the options before it can be selected, and the test keeps a second
    // save from adding it twice.
    if (!OptionsHold(ssf::kSavedSettings, VAL_DRV_SAVED_SETTINGS_APP_SETTINGS)) {
        AddValueToOptions(ssf::FixedValue(VAL_DRV_SAVED_SETTINGS_APP_SETTINGS), ssf::kSavedSettings);
    }
    SetOption(ssf::kSavedSettings, VAL_DRV_SAVED_SETTINGS_APP_SETTINGS);
    ClearNamedSettingFeature(ssf::kSharedSavedSettings);
}

bool SavedSettingsMgr::LoadApplicationDefaults()
{
    // Application defaults are loaded in the two application contexts only. In any other context,
    // while they are suppressed, or without an application name, the result is false and no
    // setting is touched.
    if ((m_eDriverDefaultsContext != Application::EXPLORER_CONTEXT_APPLICATION &&
         m_eDriverDefaultsContext != Application::EXPLORER_CONTEXT_SHELL_APPLICATION_DEFAULTS) ||
        m_bApplicationDefaultsSuppressed || m_strApplicationName.IsEmpty()) {
        return false;
    }
    const ScopedExecutionContext context(31593, kExecutionContextSource,
                                         "SavedSettingsMgr::LoadApplicationDefaults", __LINE__);
    return LoadStoredApplicationDefaults();
}

// Reads and loads with no checks of its own. The context, suppression and name tests are in
// LoadApplicationDefaults, so a direct caller bypasses them. The feature group must match the one
// SaveAsApplicationDefaults exports with, since the stored bytes were produced for that group.
bool SavedSettingsMgr::LoadStoredApplicationDefaults()
{
    ByteBuffer buffer;
    m_applicationDefaultsKey.GetBytesValue(m_strApplicationName, buffer);
    return LoadRequestedSetting(FPE_SAVED_SETTINGS_DOCUMENT_FEATURES, buffer);
}

// ---- User and administrator defaults ----

void SavedSettingsMgr::SaveUserDefaultsByPrinter()
{
    const ScopedExecutionContext context(31584, kExecutionContextSource, "SavedSettingsMgr::SaveUserDefaultsByPrinter",
                                         __LINE__);
    ByteBuffer buffer;
    ExportSettingsToBuffer(FPE_DEFAULT_SETTINGS_DOCUMENT_FEATURES, buffer);
    // The key is specific to both the current user and the printer, so the same user can hold
    // different defaults for two printers.
    RegistryKey key(kCurrentUserRoot, TavikUtilities::ConvertPrinterNameToRegistryKey(m_strPrinterName, m_hPrinter),
                    KEY_READ_WRITE, true);
    // The copy in memory and the state derived from it change only if the key opened. Otherwise
    // the manager goes on with the user defaults it already had.
    if (key.IsOpen()) {
        key.SetBytesValue(kUserDefaultsValue, buffer);
        m_userDefaults = buffer;
        UpdateStoredDefaultsState();
    }
}

void SavedSettingsMgr::SaveAdminDefaults()
{
    const ScopedExecutionContext context(31585, kExecutionContextSource,
                                         "SavedSettingsMgr::SaveAdminDefaults", __LINE__);
    ByteBuffer buffer;
    ExportSettingsToBuffer(FPE_DEFAULT_SETTINGS_DOCUMENT_FEATURES, buffer);
    const Printer held(m_hPrinter);
    held.SetPrinterDataBytes(kAdminDocDefaultsValue, buffer);
    // The printer data is written in every state, but the copy in memory and the derived state
    // follow only for an installed printer. Elsewhere the manager keeps working with the
    // administrator defaults it had before.
    if (m_iInstallationState == kInstalledState) {
        m_adminDocDefaults = buffer;
        UpdateStoredDefaultsState();
    }
    // The defaults are fresh against the printer's default DEVMODE of this
    // moment; the workflow compares the hash later.
    try {
        // The marks are written only if all three tests hold: the device reports UNIV, the printer
        // is not a remote connection, and the thread runs as an administrator. The tests are
        // inside the try block as well, so a failure in one of them does not undo the save above.
        if (PrintDriver::GetDeviceFeatureValueString(m_hPrinter, CXString("xProdUID")) == CXString("UNIV") &&
            !Printer::IsRemotePrinterConnection(m_hPrinter) && User(CXString("PrinterDriver")).IsThreadRunningAsAdmin()) {
            ByteBuffer devmode;
            // Without a default DEVMODE there is nothing to hash, and both marks keep their
            // earlier values.
            if (held.GetGlobalDefaultDevmode(devmode)) {
                // The two marks are written through a separate handle with full access, not
                // through the manager's own handle, which served for the defaults themselves.
                HANDLE allAccess = held.CreateAllAccessHandle();
                const Printer privileged(allAccess);
                privileged.SetPrinterDataExWrapper(kPrinterDriverDataKey, kDefaultDevmodeHashValue, REG_DWORD,
                                                   DwordValue(Hash32::GetHash32(devmode)));
                // Zero means not stale. It belongs with the hash just written: together they say
                // that the defaults match the DEVMODE with that hash.
                privileged.SetPrinterDataExWrapper(kPrinterDriverDataKey, kAdminDocDefaultsAreStaleValue, REG_DWORD,
                                                   DwordValue(0));
                // This handle was created here and so is closed here. The manager's own handle
                // stays open for later calls.
                if (allAccess != nullptr) {
                    ClosePrinter(allAccess);
                }
            }
        }
    } catch (...) {
        // The defaults are saved; their staleness marks stay as they were.
    }
}

// Must run after every change to either buffer, as the state is derived from their sizes alone.
// Administrator defaults count 1 and user defaults 2: with 400 bytes of administrator defaults and
// an empty user buffer the state is 1, with both filled it is 3, with neither 0.
// ApplyCommonConfigurationToCurrentSettings takes 0 and 1 to mean that the user has no defaults.
void SavedSettingsMgr::UpdateStoredDefaultsState()
{
    const bool admin = m_adminDocDefaults.GetSize() != 0;
    const bool user = m_userDefaults.GetSize() != 0;
    m_iStoredDefaultsState = admin && user ? 3 : admin ? 1 : user ? 2 : 0;
}

void SavedSettingsMgr::SetDataModelOverriddenDefaultsFromByteBuffer(const ByteBuffer& buffer)
{
    // An empty buffer means that no defaults are stored, so the model's defaults stay untouched
    // and not even the validation runs. A buffer that cannot be parsed ends the same way below.
    if (buffer.GetSize() == 0) {
        return;
    }
    AttributeBytesRawList list;
    if (!ParseStoredSettings(buffer, list, "SavedSettingsMgr::SetDataModelOverriddenDefaultsFromByteBuffer")) {
        return;
    }
    // The cast gives null if the integrator's default settings are of another class. The import is
    // then skipped, but the validation of the defaults still runs.
    auto* defaults = dynamic_cast<DefaultSettings*>(&Integrator().GetAdvancedDefaultSettingsInterface());
    DataModelFeatureServices& services = CurrentServices();
    // Opened before the import and ended after the validation, so that the imported values and any
    // corrections to them fall within one mass set.
    MassSet massSet(services);
    if (defaults != nullptr) {
        defaults->ImportOverriddenDefaults(FPE_DEFAULT_SETTINGS_FEATURES, list);
    }
    // This has to follow the import, because it is the imported defaults that are to be checked
    // against the capabilities.
    services.ExecuteCapabilitiesValidationOnDefaults(FeatureServices::EnforceRequiredFeaturesEnum(2));
    const ScopedExecutionContext context(31582, kExecutionContextSource,
                                         "SavedSettingsMgr::SetDataModelOverriddenDefaultsFromByteBuffer", __LINE__);
    massSet.End();
}

void SavedSettingsMgr::PromoteCurrentSettingsToDefaults()
{
    // Acts on the data model only, for the same feature group that
    // SetDataModelOverriddenDefaultsFromByteBuffer imports. Storing the defaults in the registry
    // or the printer data is left to the save methods above.
    Integrator().GetAdvancedDefaultSettingsInterface().MakeCurrentSettingsTheActiveDefaults(FPE_DEFAULT_SETTINGS_FEATURES);
}

// ---- The common configuration ----

void SavedSettingsMgr::ApplyConfigurationEntryToDefaults(const ListOfFeaturesRef& defaults,
                                                         const ConfigurationEntry& entry)
{
    // The entry carries its feature as a plain integer. Only option and list entries are handled
    // below; an entry of another kind changes nothing.
    const auto feature = static_cast<tagFeatureEnum>(entry.m_iFeature);
    if (entry.m_iValueKind == ConfigurationEntry::KIND_OPTION) {
        OptionFeatureRef option = defaults.GetOptionFeature(FeatureId(feature));
        // A configured value that the option does not support is dropped silently and the present
        // default remains.
        if (IsDefaultsOptionSupported(option, entry.m_eValue)) {
            option.SetValue(ssf::FixedValue(entry.m_eValue), true, false);
        }
    } else if (entry.m_iValueKind == ConfigurationEntry::KIND_LIST_VALUE) {
        // The manager's own write must not come back to it as a change of
        // the configured default.
        const IObserver& self = *this;
        // The registration services may be absent. The answer is kept so that the observer is
        // registered again only if it was unregistered here.
        const bool registered = m_pRegistrationServices != nullptr;
        if (registered) {
            m_pRegistrationServices->UnregisterObserver(self, SettingsInstanceId(SETTINGS_DEFAULT),
                                                        SettingIdentifier(feature),
                                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                                        OBSERVER_PRIORITY_FEATURE_DEFAULT);
        }
        // Unlike the option branch, this one does not ask for support: the configured value
        // replaces the whole list as it is.
        ReplaceListWithOneItem(defaults.GetListOfValues(FeatureId(feature)), entry.m_eValue);
        if (registered) {
            // The observer, instance, setting, change and priority have to be the same five as in
            // the call that unregistered it. With a different one the manager would no longer hear
            // of later changes to this default as it did before.
            m_pRegistrationServices->RegisterObserver(self, SettingsInstanceId(SETTINGS_DEFAULT),
                                                      SettingIdentifier(feature),
                                                      FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                                      OBSERVER_PRIORITY_FEATURE_DEFAULT);
        }
    }
}

bool SavedSettingsMgr::ApplyCommonConfigurationToCurrentSettings(std::uint8_t /*unused*/,
                                                                 bool applyDespiteDevmodeSettings,
                                                                 bool onlyFlaggedEntries)
{
    const std::vector<ConfigurationEntry> entries = ConfigurationEntries();
    // False means only that there is no configuration. Once there are entries the result is true,
    // even if each of them is filtered out below.
    if (entries.empty()) {
        return false;
    }
    DataModelFeatureServices& services = CurrentServices();
    // All entries are applied within one mass set, which is ended after the loop.
    MassSet massSet(services);
    // States 0 (nothing stored) and 1 (administrator defaults only) both mean that the user has no
    // defaults. In states 2 and 3 the entries with enforcement 0 give way to the user's choice.
    const bool noUserDefaults = m_iStoredDefaultsState == 0 || m_iStoredDefaultsState == 1;
    // Settings that came with a DEVMODE hold back the weaker entries, unless the caller asks to
    // apply the configuration despite them.
    const bool devmodeHolds = m_bDevmodeSettingsPresent && !applyDespiteDevmodeSettings;
    for (const ConfigurationEntry& entry : entries) {
        const auto feature = static_cast<tagFeatureEnum>(entry.m_iFeature);
        // Printer configuration entries skip the context, enforcement and flag tests further down.
        // The one feature named here is written from the entry's boolean value, the rest are
        // ignored.
        if (entry.m_iScope == ConfigurationEntry::SCOPE_PRINTER_CONFIGURATION) {
            if (feature == ssf::kDeviceConfigureSavedSettings) {
                services.GetBooleanFeature(SettingIdentifier(feature)).SetValue(entry.m_bValue);
            }
            continue;
        }
        if (entry.m_iScope != ConfigurationEntry::SCOPE_JOB) {
            continue;
        }
        const std::int32_t e = entry.m_iEnforcement;
        bool gate = false;
        // Decides from the context how strong an entry has to be. Administrator defaults take
        // every job entry, and a context not listed takes none.
        switch (m_eDriverDefaultsContext) {
        case Application::EXPLORER_CONTEXT_ADMIN_DEFAULTS: gate = true; break;
        // Enforcement 1 and 2 apply in any case, 0 only if the user has no defaults: in state 3 an
        // entry with enforcement 0 is skipped, in state 1 it is applied.
        case Application::EXPLORER_CONTEXT_USER_DEFAULTS: gate = e == 1 || e == 2 || (e == 0 && noUserDefaults); break;
        case Application::EXPLORER_CONTEXT_APPLICATION:
        case Application::EXPLORER_CONTEXT_SHELL_APPLICATION_DEFAULTS:
            // In an application the DEVMODE counts as well. If it holds, only enforcement 2 gets
            // through. If it does not, 1 gets through too, and 0 on the further condition that the
            // user has no defaults. With state 1 and no DEVMODE settings, for example, all three
            // levels apply.
            gate = e == 2 || (e == 1 && !devmodeHolds) || (e == 0 && noUserDefaults && !devmodeHolds);
            break;
        default: break;
        }
        if (!gate || (onlyFlaggedEntries && !entry.m_bSourceFlag) || !IsSupported(feature)) {
            continue;
        }
        std::int32_t value = entry.m_eValue;
        if (entry.m_iValueKind == ConfigurationEntry::KIND_LIST_VALUE) {
            // For a fax job the finishings list is left as it is. The job type is read at this
            // moment, so a job type entry earlier in the configuration already counts.
            const bool faxFinishing =
                feature == ssf::kFinishings &&
                services.GetOptionFeature(SettingIdentifier(ssf::kJobType)).GetValue().GetValueEnum() ==
                    VAL_TKDV_JOB_TYPE_FAX;
            if (!faxFinishing) {
                ReplaceListWithOneItem(services.GetListOfValues(SettingIdentifier(feature)), value);
            }
            // This value also switches on the separate boolean for no finishing. The test stands
            // outside the fax check, so the boolean is set for a fax job too, even though the list
            // was not replaced.
            if (feature == ssf::kFinishings && value == VAL_FINISHINGS_3) {
                services.GetBooleanFeature(SettingIdentifier(ssf::kFinishingNone)).SetValue(true);
            }
        } else if (entry.m_iValueKind == ConfigurationEntry::KIND_OPTION) {
            OptionFeatureRef option = services.GetOptionFeature(SettingIdentifier(feature));
            // Swaps the configured value for a related one, but only if the option supports the
            // replacement. Otherwise the value stays and has to pass the support test before the
            // write. The lambda changes the local value by reference; the entry itself is not
            // altered.
            auto adjust = [&](std::int32_t from, std::int32_t to) {
                if (value == from && IsDefaultsOptionSupported(option, to)) {
                    value = to;
                }
            };
            if (feature == ssf::kJobType) {
                adjust(VAL_PERSONAL_SAVED_PRINT, VAL_SAVED_PRINT);
            } else if (feature == ssf::kSizesToRotate) {
                // No replacement is the source of a later call, so a size is swapped once at most.
                // A configured 13x18 becomes 12.99x18 where that is supported and otherwise stays
                // 13x18.
                adjust(VAL_NA_13X18, VAL_12_99X18);
                adjust(VAL_NA_13X19, VAL_12_99X19);
                adjust(VAL_NA_12X18, VAL_12X17_99);
            }
            // An enforced two-sided value does not override a current one-sided setting. It does
            // replace a different two-sided one: with long edge enforced, a current short edge
            // turns into long edge, while one-sided stays one-sided.
            const bool twoSidedOverOneSided =
                feature == ssf::kSides && (value == VAL_TWO_SIDED_LONG_EDGE || value == VAL_TWO_SIDED_SHORT_EDGE) &&
                e == ConfigurationEntry::ENFORCEMENT_ENFORCED_SETTING &&
                option.GetValue().GetValueEnum() == VAL_SIDES_ONE_SIDED;
            if (!twoSidedOverOneSided && IsDefaultsOptionSupported(option, value)) {
                option.SetValue(ssf::FixedValue(value), true, false);
            }
        }
    }
    // Cleared before the mass set ends, so whatever the end sets off already finds the flag false.
    m_bSecondNotificationFlag = false;
    massSet.End();
    return true;
}

// ---- Enforced settings on a DEVMODE ----

bool SavedSettingsMgr::ApplyPublicDevmodeSettingsToDevmodeForEnforcedSettings(
    XDevmode& devmode, MsDevmodeBase& publicDevmode, HANDLE printer, const CXString& modelName,
    const CXString& printerName, std::int32_t workflowType, std::vector<ConfigurationEntry>& cache,
    AttributeBytesIndexedList* list)
{
    bool changed = false;
    try {
        // The cache belongs to the caller and is filled on first use, so several DEVMODEs can
        // share one reading of the configuration. It is not tied to a printer: pass an empty one
        // for another printer, model or workflow. If the configuration has no entries the cache
        // stays empty and is built again on the next call.
        if (cache.empty()) {
            CommonFeatureConfigMgr configuration;
            configuration.Initialize(printer, modelName, printerName, workflowType);
            configuration.MapConfigurationToFeatures(cache);
        }
        AttributeBytesIndexedList* target = list;
        // Picks the list to edit: the caller's if one was given, otherwise the DEVMODE's own. The
        // latter is fetched only when an entry needs it, so a configuration that enforces just
        // duplex never asks for it.
        auto documentList = [&]() -> AttributeBytesIndexedList& {
            if (target == nullptr) {
                target = &devmode.GetAttributeBytesIndexedListRef();
            }
            return *target;
        };
        for (const ConfigurationEntry& entry : cache) {
            if (entry.m_iEnforcement != ConfigurationEntry::ENFORCEMENT_ENFORCED_SETTING) {
                continue;
            }
            const std::int32_t v = entry.m_eValue;
            const AttributeBytesFeatureId id(entry.m_iFeature);
            if (entry.m_iFeature == ssf::kSides) {
                std::int32_t sides = v;
                if (v == ssf::kTwoSidedAny) {
                    // Either edge is acceptable here, so a two-sided mode already in the DEVMODE
                    // is kept. One-sided becomes long edge, and a result of 0 is passed on to the
                    // test below.
                    const std::int32_t read = publicDevmode.GetMsFeatureValue(10, 1);
                    sides = read == VAL_SIDES_ONE_SIDED ? VAL_TWO_SIDED_LONG_EDGE : read;
                }
                // A DEVMODE that says nothing of duplex gets nothing written.
                if (sides != 0) {
                    // Duplex goes to the public part and does not set the result. The return value
                    // speaks only of the settings list.
                    publicDevmode.SetMsFeatureValue(10, sides, 1);
                }
            } else if (entry.m_iFeature == ssf::kPrintQuality || entry.m_iFeature == ssf::kPageLayout) {
                AttributeBytesIndexedList& settings = documentList();
                if (settings.GetOptionValue(id) != v) {
                    // Unspecified is not stored as a value; the attribute is removed instead.
                    if (v == VAL_UNSPECIFIED) {
                        settings.DeleteAttributesBytes(id);
                    } else {
                        settings.SetAttributeBytes(
                            id, AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(v), true));
                    }
                    changed = true;
                }
            } else if (entry.m_iFeature == ssf::kFinishings) {
                AttributeBytesIndexedList& settings = documentList();
                // The list is compared first, so that a DEVMODE which already holds exactly this
                // one finishing is not reported as changed. A missing collection, two items, or
                // one item with another value all lead to a rewrite.
                const std::unique_ptr<AttributeBytesIndexedList> items = settings.GetCollection(id);
                bool onlyThatValue = false;
                if (items != nullptr && items->GetNumberOfAttributeBytes() == 1) {
                    AttributeBytesListIterator it = items->GetIterator();
                    onlyThatValue = items->GetOptionValue(items->GetNextAttributeBytes(it).GetAttributeBytesId()) == v;
                }
                if (!onlyThatValue) {
                    AttributeBytesRawList members;
                    members.AddAttributeBytes(
                        AttributeBytes(std::make_unique<AttributeBytesListOfValuesItemId>(0),
                                       std::make_unique<AttributeBytesOptionValue>(
                                           std::make_unique<AttributeBytesValueId>(v), true)));
                    // Replaces the whole collection, so finishings the document had before do not
                    // survive next to the enforced one.
                    settings.SetAttributeBytes(id, AttributeBytesListValue(0, members));
                    changed = true;
                }
            }
        }
    } catch (const TavikException& error) {
        // The exception ends here and is only reported. Entries handled before it stay applied,
        // and the result still tells whether they changed the list.
        TavikException::DisplayExceptionMessage(
            false, true, &error, kExecutionContextSource, __LINE__,
            CXString("SavedSettingsMgr::ApplyPublicDevmodeSettingsToDevmodeForEnforcedSettings"), nullptr, CXString(),
            CXString("An exception was thrown while applying common feature settings to Devmode:"));
    }
    return changed;
}

// The answer starts as false and turns true only on a matching entry, so a configuration that
// cannot be built never counts as enforcing colour effects.
bool SavedSettingsMgr::DoesColorEffectsEnforcedSettingsInXML(HANDLE printer, const CXString& driverName,
                                                             const CXString& name, std::int32_t workflowType)
{
    bool enforced = false;
    RunReportingExceptions("savedsettingsmgrdefaults", __LINE__,
                           CXString("SavedSettingsMgr::DoesColorEffectsEnforcedSettingsInXML"), [&] {
                               CommonFeatureConfigMgr configuration;
                               configuration.Initialize(printer, driverName, name, workflowType);
                               std::vector<ConfigurationEntry> entries;
                               configuration.MapConfigurationToFeatures(entries);
                               for (const ConfigurationEntry& entry : entries) {
                                   // Once true the answer stays true; later entries cannot take it
                                   // back.
                                   enforced = enforced ||
                                              (entry.m_iFeature == ssf::kColorEffectsType &&
                                               entry.m_iEnforcement == ConfigurationEntry::ENFORCEMENT_ENFORCED_SETTING);
                               }
                           });
    return enforced;
}

// The hash works in both directions: the caller passes the one it knows and gets back the one of
// the stored bytes. Passing 0 when the bytes hash to 77 writes 77 to the registry and returns it;
// a second call with 77 writes nothing.
ByteBuffer SavedSettingsMgr::ReadApplicationDefaults(const CXString& applicationName, const CXString& productName,
                                                     std::int32_t& hash)
{
    const CXString path = CXString(kApplicationDefaultsKey) + productName;
    ByteBuffer bytes;
    try {
        // Stays 0 if the key cannot be opened, so a missing key compares like a hash of 0.
        std::int32_t found = 0;
        const RegistryKey reader(kCurrentUserRoot, path, KEY_READ);
        if (reader.IsOpen()) {
            reader.GetBytesValue(applicationName, bytes);
            found = static_cast<std::int32_t>(Hash32::GetHash32(bytes));
        }
        if (found != hash) {
            RegistryKey writer(kCurrentUserRoot, path, KEY_READ_WRITE, true);
            writer.SetLongValue(applicationName + kHashSuffix, found);
            // Updated only after the write. If the write throws, the caller keeps its old hash and
            // the next call tries again, while the bytes already read are still returned.
            hash = found;
        }
    } catch (const ExceptionRegistryRequest&) {
    }
    return bytes;
}

std::int32_t SavedSettingsMgr::WriteApplicationDefaultsHash(const CXString& applicationName,
                                                            const CXString& productName, ByteBuffer& out)
{
    const CXString path = CXString(kApplicationDefaultsKey) + productName;
    try {
        // Checked with read access first, so that asking about a product with no stored defaults
        // ends with an empty buffer and hash 0 before anything is opened for writing.
        if (!RegistryKey(kCurrentUserRoot, path, KEY_READ).IsOpen()) {
            out = ByteBuffer();
            return 0;
        }
        // The old hash is removed first, so a stale one does not remain if the reading below finds
        // nothing to hash.
        RegistryKey(kCurrentUserRoot, path, KEY_READ_WRITE, true).DeleteValue(applicationName + kHashSuffix);
    } catch (const ExceptionRegistryRequest&) {
    }
    // Starting from 0 makes ReadApplicationDefaults write the hash anew whenever the stored bytes
    // hash to anything else.
    std::int32_t hash = 0;
    out = ReadApplicationDefaults(applicationName, productName, hash);
    return hash;
}
