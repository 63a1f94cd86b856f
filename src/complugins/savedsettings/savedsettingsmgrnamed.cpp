// Named settings: the user's own (feature 220, the user store) and the
// shared ones (feature 565, the printer's data), listed as option values
// named by the settings' names.
#include <algorithm>

#include "complugins/devmode/xdevmode.h"
#include "complugins/savedsettings/savedsettingsfeatureids.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/trace.h"
#include "win/devmode.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace ssf = SavedSettingsFeatureIds;

namespace {

// The value of a named setting: its value name and its display string are
// the setting's name, whatever text that is. Such names come from the user
// and the stores, never from a device, so they are entered as they are
// (the capabilities integrator admits keywords only).
ValueId NamedSettingValue(tagFeatureEnum feature, const CXString& name)
{
    return ValueId::GetValueIdForStringValue(FeatureId(feature), name, name);
}

// The same value, its display string left as it is.
ValueId FindNamedSettingValue(tagFeatureEnum feature, const CXString& name)
{
    return ValueId::GetValueIdForStringValue(FeatureId(feature), name);
}

// A stored value of exactly four zero bytes is a shared setting deleted
// while other users' lists may still name it.
bool IsDeletedSharedValue(const ByteBuffer& bytes)
{
    return bytes.GetSize() == 4 && std::all_of(bytes.GetData(), bytes.GetData() + 4, [](std::uint8_t b) { return b == 0; });
}

tagFeatureEnum OtherNamedSettingFeature(tagFeatureEnum feature)
{
    return feature == ssf::kSavedSettings ? ssf::kSharedSavedSettings : ssf::kSavedSettings;
}

}  // namespace

// ---- Listing and seeding ----

void SavedSettingsMgr::ListNamedSettings(ICapabilitiesIntegrator& /*capabilities*/, std::vector<ValueId>& out)
{
    GetBuiltInNames();
    CreateBuiltInEcoSetting();
    for (const CXString& name : m_namedSettingsKey.EnumValueNames()) {
        const ValueId value = NamedSettingValue(ssf::kSavedSettings, name);
        out.push_back(value);
        RecordName(value, name);
    }
}

void SavedSettingsMgr::ListSharedNamedSettings(ICapabilitiesIntegrator& /*capabilities*/, std::vector<ValueId>& out)
{
    const Printer held(m_hPrinter);
    const CXString key = GetSharedSettingsKey();
    for (const CXString& name : held.EnumPrinterDataEx(key)) {
        ByteBuffer bytes;
        held.GetPrinterDataEx(key, name, bytes);
        if (IsDeletedSharedValue(bytes)) {
            continue;
        }
        const ValueId value = NamedSettingValue(ssf::kSharedSavedSettings, name);
        out.push_back(value);
        RecordName(value, name);
    }
}

void SavedSettingsMgr::CreateBuiltInEcoSetting()
{
    if (!m_namedSettingsKey.IsOpen() || !m_bConstructionFlag) {
        return;
    }
    RegistryKey marker(m_namedSettingsKey);
    if (marker.OpenRegistryKey(StorePath(kNamedSettingsKey) + "\\" + kSeedingMarkerKey,
                               KEY_READ_WRITE) ||
        !m_bUserStoreWritable) {
        return;
    }
    // Only names the store does not hold yet are seeded: a value the user
    // keeps under a built-in name stays as it is.
    std::vector<CXString> names{GetEcoName()};
    names.insert(names.end(), GetBuiltInNames().begin(), GetBuiltInNames().end());
    for (const CXString& name : names) {
        if (!m_namedSettingsKey.DoesValueExist(name)) {
            m_namedSettingsKey.SetBytesValue(name, ByteBuffer());
        }
    }
    marker.CreateRegistryKey(StorePath(kNamedSettingsKey) + "\\" + kSeedingMarkerKey,
                             KEY_READ_WRITE);
}

// ---- Options helpers ----

void SavedSettingsMgr::AddValueToOptions(const ValueId& value, tagFeatureEnum feature)
{
    Integrator().GetCapabilitiesIntegrator().AddOptionsCapability(SettingIdentifier(feature), {value}, true);
}

void SavedSettingsMgr::RemoveValueFromOptions(const ValueId& value, tagFeatureEnum feature)
{
    std::vector<ValueId> options = GetOptions(feature);
    const auto found = std::find_if(options.begin(), options.end(), [&](const ValueId& option) {
        return option.GetValueEnum() == value.GetValueEnum();
    });
    if (found != options.end()) {
        options.erase(found);
    }
    Integrator().GetCapabilitiesIntegrator().AddOptionsCapability(SettingIdentifier(feature), options, false);
}

void SavedSettingsMgr::SelectNamedSettingValue(const ValueId& value, tagFeatureEnum feature)
{
    CurrentServices().GetOptionFeature(SettingIdentifier(feature)).SetValue(value, true, false);
    ClearNamedSettingFeature(OtherNamedSettingFeature(feature));
}

void SavedSettingsMgr::ClearNamedSettingFeature(tagFeatureEnum feature)
{
    if (IsSpecifiedAndSupported(feature)) {
        SetOption(feature, VAL_UNSPECIFIED);
    }
}

// ---- Save and load ----

void SavedSettingsMgr::SaveNamedSetting(CXString name, tagFeatureEnum feature, bool select)
{
    const ScopedExecutionContext context(31586, kExecutionContextSource,
                                         "SavedSettingsMgr::SaveNamedSetting", __LINE__);
    ByteBuffer buffer;
    ExportSettingsToBuffer(FPE_SAVED_SETTINGS_DOCUMENT_FEATURES, buffer);
    if (feature == ssf::kSavedSettings) {
        if (CanWriteUserStore()) {
            m_namedSettingsKey.SetBytesValue(name, buffer);
        }
    } else if (feature == ssf::kSharedSavedSettings) {
        if (m_bUserStoreWritable) {
            WriteSharedValue(name, buffer);
        }
    }
    const ValueId value = NamedSettingValue(feature, name);
    AddValueToOptions(value, feature);
    if (select) {
        SelectNamedSettingValue(value, feature);
    }
    RecordName(value, name);
}

void SavedSettingsMgr::LoadNamedSetting(CXString name, tagFeatureEnum feature)
{
    const ScopedExecutionContext context(31588, kExecutionContextSource,
                                         "SavedSettingsMgr::LoadNamedSetting", __LINE__);
    ByteBuffer buffer;
    if (feature == ssf::kSavedSettings) {
        if (!ReadUserValue(name, buffer)) {
            return;
        }
        if (buffer.GetSize() == 0) {
            // A built-in setting not used yet gets its content now.
            if (name.Compare(GetEcoName()) == 0) {
                MaterializeEcoSetting();
            } else {
                MaterializeBuiltInSetting(name);
                if (name.Compare(GetBuiltInNames()[4]) == 0) {
                    ReadUserValue(name, buffer);
                }
            }
        }
    } else if (feature == ssf::kSharedSavedSettings) {
        buffer = ReadSharedValue(name);
    }

    DataModelFeatureServices& services = CurrentServices();
    std::int32_t copies = 1;
    std::int32_t collation = VAL_UNSPECIFIED;
    if (m_pCurrentDevmode != nullptr && m_pCurrentDevmode->GetDevmode() != nullptr) {
        const DEVMODEW& devmode = *m_pCurrentDevmode->GetDevmode();
        copies = devmode.dmCopies;
        collation = devmode.dmCollate == 1 ? VAL_COLLATED : devmode.dmCollate == 0 ? VAL_UNCOLLATED : VAL_UNSPECIFIED;
    } else {
        if (IsSpecifiedAndSupported(ssf::kMsCopies)) {
            services.GetIntegerFeature(SettingIdentifier(ssf::kMsCopies)).GetValue(copies, UnsupportedFeatureAssertEnum(4));
        }
        if (IsSpecifiedAndSupported(ssf::kMsCollation)) {
            collation = services.GetOptionFeature(SettingIdentifier(ssf::kMsCollation)).GetValue().GetValueEnum();
        }
    }

    LoadRequestedSetting(FPE_SAVED_SETTINGS_DOCUMENT_FEATURES, buffer);

    auto optionIs = [&](tagFeatureEnum f, std::int32_t value) {
        return IsSpecifiedAndSupported(f) &&
               services.GetOptionFeature(SettingIdentifier(f)).GetValue().GetValueEnum() == value;
    };
    if (optionIs(ssf::kCopiesSelection, VAL_USE_APPLICATION_COPIES) && IsSpecifiedAndSupported(ssf::kMsCopies)) {
        services.GetIntegerFeature(SettingIdentifier(ssf::kMsCopies)).SetValue(copies);
    }
    if (optionIs(ssf::kCollationSelection, VAL_SELECTED_APPLICATION_COLLATION) &&
        services.GetFeatures().GetOptionFeature(FeatureId(ssf::kControllerFamily)).GetValue().GetValueEnum() ==
            VAL_TKDV_QUILLN &&
        IsSpecifiedAndSupported(ssf::kMsCollation)) {
        SetOption(ssf::kMsCollation, collation);
    }
    if (optionIs(ssf::kJobType, VAL_TKDV_JOB_TYPE_NONE)) {
        ChooseEnabledJobType();
    }
}

// ---- Delete and rename ----

void SavedSettingsMgr::DeleteNamedSetting(ValueId value, tagFeatureEnum feature)
{
    RemoveValueFromOptions(value, feature);
    if (value.GetValueEnum() == VAL_DRV_SAVED_SETTINGS_APP_SETTINGS) {
        if (CanWriteApplicationDefaults()) {
            m_applicationDefaultsKey.DeleteValue(m_strApplicationName);
            m_applicationDefaultsKey.DeleteValue(m_strApplicationName + kHashSuffix);
        }
    } else if (feature == ssf::kSavedSettings) {
        if (CanWriteUserStore()) {
            m_namedSettingsKey.DeleteValue(GetNamedSettingName(value));
        }
        if (!OptionsHold(ssf::kSharedSavedSettings, value.GetValueEnum())) {
            ForgetName(value);
        }
    } else if (feature == ssf::kSharedSavedSettings) {
        ZeroOutSharedValue(GetNamedSettingName(value));
        if (!OptionsHold(ssf::kSavedSettings, value.GetValueEnum())) {
            ForgetName(value);
        }
    }
    SelectNamedSettingValue(ssf::FixedValue(VAL_DRV_SAVED_SETTINGS_DEFAULT_SETTINGS), ssf::kSavedSettings);
    DeleteApplicationDataCache();
}

void SavedSettingsMgr::DeleteAllOwnNamedSettings()
{
    if (m_pModelServices == nullptr) {
        return;
    }
    for (const CXString& name : m_namedSettingsKey.EnumValueNames()) {
        if (!IsBuiltInOrEcoName(name)) {
            DeleteNamedSetting(FindNamedSettingValue(ssf::kSavedSettings, name),
                               ssf::kSavedSettings);
        }
    }
    if (OptionsHold(ssf::kSavedSettings, VAL_DRV_SAVED_SETTINGS_APP_SETTINGS)) {
        DeleteNamedSetting(ssf::FixedValue(VAL_DRV_SAVED_SETTINGS_APP_SETTINGS), ssf::kSavedSettings);
    }
}

void SavedSettingsMgr::RenameNamedSetting(CXString newName, tagFeatureEnum feature)
{
    DataModelFeatureServices& services = CurrentServices();
    const ValueId old = services.GetOptionFeature(SettingIdentifier(feature)).GetValue();
    if (old.GetDisplayString().Compare(newName) == 0) {
        return;
    }
    const ValueId renamed =
        NamedSettingValue(feature, newName);
    AddValueToOptions(renamed, feature);
    SelectNamedSettingValue(renamed, feature);
    RecordName(renamed, newName);
    if (m_namedSettingNames.count(old.GetValueEnum()) != 0) {
        if (feature == ssf::kSavedSettings) {
            if (CanWriteUserStore()) {
                m_namedSettingsKey.RenameValue(GetNamedSettingName(old), newName);
            }
        } else if (feature == ssf::kSharedSavedSettings) {
            // The old value goes only once its bytes are stored under the new name.
            const CXString oldName = old.GetDisplayString();
            if (WriteSharedValue(newName, ReadSharedValue(oldName))) {
                DeleteSharedValue(oldName);
            }
        }
    }
    RemoveValueFromOptions(old, feature);
    ForgetName(old);
    DeleteApplicationDataCache();
}

// ---- Share and unshare ----

void SavedSettingsMgr::ShareNamedSetting(CXString name)
{
    ByteBuffer bytes;
    ReadUserValue(name, bytes);
    if (bytes.GetSize() == 0 && m_bUserStoreWritable) {
        // A built-in setting not used yet gets its content first; the
        // current settings are put back afterwards.
        ByteBuffer keep;
        ExportSettingsToBuffer(FPE_SAVED_SETTINGS_DOCUMENT_FEATURES, keep);
        if (name.Compare(GetEcoName()) == 0) {
            MaterializeEcoSetting();
        } else {
            MaterializeBuiltInSetting(name);
        }
        LoadRequestedSetting(FPE_SAVED_SETTINGS_DOCUMENT_FEATURES, keep);
        ReadUserValue(name, bytes);
    }

    DataModelFeatureServices& services = CurrentServices();
    bool replacedWasSelected = false;
    for (const ValueId& option : GetOptions(ssf::kSharedSavedSettings)) {
        if (option.GetValueName().CompareNoCase(name) != 0) {
            continue;
        }
        replacedWasSelected =
            option.GetValueName().Compare(
                services.GetOptionFeature(SettingIdentifier(ssf::kSharedSavedSettings)).GetValue().GetValueName()) == 0;
        const CXString replacedName = option.GetValueName();
        RemoveValueFromOptions(FindNamedSettingValue(ssf::kSharedSavedSettings, replacedName),
                               ssf::kSharedSavedSettings);
        DeleteSharedValue(replacedName);
        break;
    }
    DeleteApplicationDataCache();

    WriteSharedValue(name, bytes);
    const ValueId shared = NamedSettingValue(ssf::kSharedSavedSettings, name);
    AddValueToOptions(shared, ssf::kSharedSavedSettings);
    if (services.GetOptionFeature(SettingIdentifier(ssf::kSavedSettings)).GetValue().GetValueEnum() ==
            shared.GetValueEnum() ||
        replacedWasSelected) {
        SetOption(ssf::kSharedSavedSettings, shared.GetValueEnum());
        ClearNamedSettingFeature(ssf::kSavedSettings);
        LoadNamedSetting(name, ssf::kSharedSavedSettings);
        ClearNamedSettingFeature(ssf::kSavedSettings);
        SendSavedSettingsLoadedEvent();
    }
}

void SavedSettingsMgr::UnshareNamedSetting(CXString name)
{
    // The shared copy is given up only for one in the user store: where
    // this process may not write there, the setting stays shared.
    if (!CanWriteUserStore()) {
        TavikTrace::Write(TavikUtilities::formatString(
            "SavedSettingsMgr::UnshareNamedSetting: the user's store cannot be written here; \"%s\" stays shared",
            name));
        return;
    }
    DataModelFeatureServices& services = CurrentServices();
    const ByteBuffer bytes = ReadSharedValue(name);
    const ValueId rememberedShared = services.GetOptionFeature(SettingIdentifier(ssf::kSharedSavedSettings)).GetValue();

    // The user's setting of the same name, whatever its case, is replaced;
    // the bytes land in the user store before the shared copy is zeroed, so
    // a store that refuses them leaves the shared setting as it was.
    bool replacedWasSelected = false;
    for (const ValueId& option : GetOptions(ssf::kSavedSettings)) {
        if (option.GetValueName().CompareNoCase(name) != 0) {
            continue;
        }
        const CXString replacedName = option.GetValueName();
        replacedWasSelected =
            replacedName.Compare(
                services.GetOptionFeature(SettingIdentifier(ssf::kSavedSettings)).GetValue().GetValueName()) == 0;
        RemoveValueFromOptions(FindNamedSettingValue(ssf::kSavedSettings, replacedName), ssf::kSavedSettings);
        m_namedSettingsKey.DeleteValue(replacedName);
        break;
    }
    m_namedSettingsKey.SetBytesValue(name, bytes);

    RemoveValueFromOptions(FindNamedSettingValue(ssf::kSharedSavedSettings, name), ssf::kSharedSavedSettings);
    ZeroOutSharedValue(name);

    const ValueId own = NamedSettingValue(ssf::kSavedSettings, name);
    AddValueToOptions(own, ssf::kSavedSettings);
    if (own.GetValueEnum() == rememberedShared.GetValueEnum() || replacedWasSelected) {
        SetOption(ssf::kSavedSettings, own.GetValueEnum());
        ClearNamedSettingFeature(ssf::kSharedSavedSettings);
        LoadNamedSetting(name, ssf::kSavedSettings);
        ClearNamedSettingFeature(ssf::kSharedSavedSettings);
        SendSavedSettingsLoadedEvent();
    }
    DeleteApplicationDataCache();
}
