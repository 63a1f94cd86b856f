// The saved-settings tests' fixture: a printer with an installed product in
// the test's own state folder, the caller's context switches put back
// around each test, a manager whose common configuration the test gives,
// and a device-like data model with the manager as its last data source.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "complugins/featureservices/commonfeatureconfigmgr.h"
#include "complugins/featureservices/configurationentry.h"
#include "complugins/savedsettings/savedsettingsfeatureids.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/iobserver.h"
#include "datamodel/tables/valueenums.h"
#include "devicelikemodel.h"
#include "tavik/testsupport.h"
#include "toolbelt/application.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/user.h"
#include "win/statedatabase.h"

namespace savedsettingstesting {

using namespace DataModelIds;
using namespace DataModelValues;
namespace ssf = SavedSettingsFeatureIds;

inline ValueId V(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

constexpr const char* kPrinterName = "Saved Settings Printer";
constexpr const char* kProductId = "TVK-SAVED-1";
constexpr const char* kProductKey = "TavikSavedModel";
constexpr const char* kApplication = "writer.exe";

// The stores as the manager names them.
inline CXString UserStorePath()
{
    return CXString(SavedSettingsMgr::kNamedSettingsKey) + kProductKey;
}
inline CXString ApplicationDefaultsPath()
{
    return CXString(SavedSettingsMgr::kApplicationDefaultsKey) + kProductKey;
}
inline RegistryKey UserStore()
{
    return RegistryKey(SavedSettingsMgr::kCurrentUserRoot, UserStorePath(), KEY_READ_WRITE, true);
}

// Entries of the common configuration.
inline ConfigurationEntry JobOption(tagFeatureEnum feature, std::int32_t value, std::int32_t enforcement,
                                    bool sourceFlag = false)
{
    ConfigurationEntry entry;
    entry.m_bSourceFlag = sourceFlag;
    entry.m_iScope = ConfigurationEntry::SCOPE_JOB;
    entry.m_iFeature = feature;
    entry.m_iValueKind = ConfigurationEntry::KIND_OPTION;
    entry.m_eValue = static_cast<tagValueEnum>(value);
    entry.m_iEnforcement = enforcement;
    return entry;
}
inline ConfigurationEntry JobList(tagFeatureEnum feature, std::int32_t value, std::int32_t enforcement)
{
    ConfigurationEntry entry = JobOption(feature, value, enforcement);
    entry.m_iValueKind = ConfigurationEntry::KIND_LIST_VALUE;
    return entry;
}
inline ConfigurationEntry SavedSettingsSwitch(bool on)
{
    ConfigurationEntry entry;
    entry.m_iScope = ConfigurationEntry::SCOPE_PRINTER_CONFIGURATION;
    entry.m_iFeature = ssf::kDeviceConfigureSavedSettings;
    entry.m_iValueKind = ConfigurationEntry::KIND_BOOLEAN;
    entry.m_bValue = on;
    return entry;
}

// A manager whose common configuration holds the test's entries.
class ConfiguredSavedSettingsMgr : public SavedSettingsMgr {
public:
    ConfiguredSavedSettingsMgr(const CXString& application, HANDLE printer, std::int32_t mode, bool flag,
                               std::vector<ConfigurationEntry> entries = {})
        : SavedSettingsMgr(application, printer, mode, flag), m_entries(std::move(entries))
    {
    }

protected:
    std::unique_ptr<CommonFeatureConfigMgr> MakeCommonFeatureConfigMgr() override
    {
        auto configuration = std::make_unique<CommonFeatureConfigMgr>();
        for (const ConfigurationEntry& e : m_entries) {
            configuration->AddFeatureEntry(e.m_bSourceFlag, e.m_iScope, e.m_iFeature, e.m_strSettingPath,
                                           e.m_iValueKind, e.m_eValue, e.m_bValue, e.m_iEnforcement, e.m_strValue,
                                           e.m_iValue);
        }
        return configuration;
    }

private:
    std::vector<ConfigurationEntry> m_entries;
};

// Every test starts with the switches as a fresh process has them.
inline void ResetCallerSwitches()
{
    Application::ResetCallingApplicationSettings();
    OperatingSystem::SetOkToWriteToHkcu(true);
    OperatingSystem::SetNameOfModule(CXString());
    User::ForgetThreadRunningAsAdmin();
    DriverLoadedContext::SetSpoolerContext(false);
}

// The installed product of the catalogue, with its stores' key name.
inline void InstallProduct(bool driverCollation = false)
{
    RegistryKey(3, ProductData::kCatalogKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductData::kInstalledProductValue, CXString(kProductId));
    RegistryKey product(3,
                        CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey + "\\" + kProductId,
                        KEY_ALL_ACCESS, true);
    product.SetStringValue(ProductData::kProductKeyNameValue, CXString(kProductKey));
    product.SetLongValue(ProductData::kDriverCollationValue, driverCollation ? 1 : 0);
    RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogModelsKey, KEY_ALL_ACCESS, true)
        .SetStringValue(CXString("Tavik Saved Model"), CXString(kProductId));
}

inline void SetDriverDword(HANDLE printer, const char* name, std::uint32_t value)
{
    const StateValue dword = StateValue::Dword(value);
    Printer(printer).SetPrinterDataExWrapper(SavedSettingsMgr::kPrinterDriverDataKey, CXString(name), REG_DWORD,
                                             ByteBuffer(dword.data.data(), dword.data.size()));
}
inline void SetDriverString(HANDLE printer, const char* name, const char* text)
{
    ByteBuffer bytes{CXString(text)};
    bytes.Append("\0\0", 2);
    Printer(printer).SetPrinterDataExWrapper(SavedSettingsMgr::kPrinterDriverDataKey, CXString(name), REG_SZ,
                                             bytes);
}
// The user's store of the printer ("UserDefaults").
inline RegistryKey UserDefaultsKey(HANDLE printer)
{
    return RegistryKey(SavedSettingsMgr::kCurrentUserRoot,
                       TavikUtilities::ConvertPrinterNameToRegistryKey(Printer(printer).GetPrinterName(), printer),
                       KEY_READ_WRITE, true);
}


class SavedSettingsTest : public tavik::test::StateRootTest {
protected:
    SavedSettingsTest()
    {
        ResetCallerSwitches();
        InstallProduct();
        m_hPrinter = MakePrinter(kPrinterName);
    }
    ~SavedSettingsTest() override { ResetCallerSwitches(); }

    // A printer of the installed model.
    HANDLE MakePrinter(const std::string& name)
    {
        m_printers.push_back(std::make_unique<Printer>(CXString::FromUtf8(name)));
        const HANDLE printer = m_printers.back()->GetPrinterHandle(false);
        SetDriverString(printer, PrintDriver::kDriverNameValue, "Tavik Saved Model");
        return printer;
    }
    HANDLE Handle() const { return m_hPrinter; }

    std::vector<std::unique_ptr<Printer>> m_printers;
    HANDLE m_hPrinter = nullptr;
};

// Counts what the model delivers to it.
class NotificationCounter : public IObserver {
public:
    void ProcessNotification(const INotification& notification, std::uint32_t) override
    {
        ++m_count;
        if (const auto* event = dynamic_cast<const EventNotification*>(&notification)) {
            m_events.push_back(event->GetEventId().GetEventEnum());
        }
    }
    int Count() const { return m_count; }
    int CountOf(EventEnum event) const
    {
        return static_cast<int>(std::count(m_events.begin(), m_events.end(), event));
    }

private:
    int m_count = 0;
    std::vector<EventEnum> m_events;
};

// Declares support of the features under the job root.
inline void Support(SourceDataIntegratorInterfaces& integrator, std::initializer_list<int> features)
{
    std::vector<FeatureId> list;
    for (const int feature : features) {
        list.emplace_back(static_cast<tagFeatureEnum>(feature));
    }
    integrator.GetCapabilitiesIntegrator().AddListOfFeaturesSupportedCapability(SettingIdentifier(), list, true);
}
inline void Options(SourceDataIntegratorInterfaces& integrator, tagFeatureEnum feature,
                    std::initializer_list<int> values)
{
    std::vector<ValueId> list;
    for (const int value : values) {
        list.push_back(V(value));
    }
    integrator.GetCapabilitiesIntegrator().AddOptionsCapability(SettingIdentifier(feature), list, false);
}

// A device-like data model with the manager as its last source; the hook
// runs while the device integrates, before the manager does.
class SavedSettingsModel {
public:
    using Hook = std::function<void(SourceDataIntegratorInterfaces&)>;

    explicit SavedSettingsModel(SavedSettingsMgr& manager, Hook hook = Hook())
        : m_device(std::move(hook)), m_manager(manager)
    {
        m_pModel = devicelikemodel::PopulateModel({&m_device, &manager});
    }
    ~SavedSettingsModel() { m_pModel.reset(); }

    DataModelManager& Model() { return *m_pModel; }
    SavedSettingsMgr& Manager() { return m_manager; }

    // 5001 while unspecified.
    std::int32_t Get(tagFeatureEnum feature) const
    {
        ValueId value;
        if (m_pModel->GetCurrentSettingsRef().GetOptionValue(SettingIdentifier(feature), value) != SETTING_SPECIFIED) {
            return VALUE_ENUM_UNSPECIFIED;
        }
        return value.GetValueEnum();
    }
    std::int32_t GetDefault(tagFeatureEnum feature)
    {
        return m_pModel->GetDefaultSettings().GetOptionFeature(FeatureId(feature)).GetValue().GetValueEnum();
    }
    bool GetBoolean(tagFeatureEnum feature) const
    {
        bool value = false;
        m_pModel->GetCurrentSettingsRef().GetBooleanValue(SettingIdentifier(feature), value);
        return value;
    }
    std::int32_t GetInteger(tagFeatureEnum feature)
    {
        std::int32_t value = 0;
        m_pModel->GetIntegerFeature(SettingIdentifier(feature)).GetValue(value, UnsupportedFeatureAssertEnum(4));
        return value;
    }
    void Set(tagFeatureEnum feature, std::int32_t value)
    {
        m_pModel->GetOptionFeature(SettingIdentifier(feature)).SetValue(V(value));
        m_pModel->NotifyObservers();
    }
    void Set(tagFeatureEnum feature, const ValueId& value)
    {
        m_pModel->GetOptionFeature(SettingIdentifier(feature)).SetValue(value);
        m_pModel->NotifyObservers();
    }
    void SetBoolean(tagFeatureEnum feature, bool value)
    {
        m_pModel->GetBooleanFeature(SettingIdentifier(feature)).SetValue(value);
        m_pModel->NotifyObservers();
    }
    void SetInteger(tagFeatureEnum feature, std::int32_t value)
    {
        m_pModel->GetIntegerFeature(SettingIdentifier(feature)).SetValue(value);
        m_pModel->NotifyObservers();
    }

    // The value names of the feature's options, in their order.
    std::vector<std::string> OptionNames(tagFeatureEnum feature)
    {
        std::vector<ValueId> values;
        m_pModel->GetCapabilitiesRef().GetSupportedValues(SettingIdentifier(feature), values);
        std::vector<std::string> names;
        for (const ValueId& value : values) {
            names.push_back(value.GetValueName().ToUtf8());
        }
        return names;
    }
    // The value of a named setting's name.
    static ValueId Named(tagFeatureEnum feature, const std::string& name)
    {
        return ValueId::GetValueIdForStringValue(FeatureId(feature), CXString::FromUtf8(name));
    }
    // The name of the feature's current value; empty while unspecified.
    std::string Selected(tagFeatureEnum feature) const
    {
        const std::int32_t value = Get(feature);
        return value == VALUE_ENUM_UNSPECIFIED ? std::string() : V(value).GetValueName().ToUtf8();
    }

    void Listen(NotificationCounter& counter, EventEnum event)
    {
        m_pModel->RegisterObserver(counter, EventId(event), OBSERVER_PRIORITY_EVENT_DEFAULT);
    }
    void ListenToChanges(NotificationCounter& counter, tagFeatureEnum feature)
    {
        m_pModel->RegisterObserver(counter, SettingsInstanceId(SETTINGS_CURRENT), SettingIdentifier(feature),
                                   FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_EVENT_DEFAULT);
    }

    void Raise(EventEnum event)
    {
        m_pModel->ProcessEvent(EventNotification(EventId(event)));
        m_pModel->NotifyObservers();
    }
    // An event of the user interface about a setting, with its parameter.
    void Raise(EventEnum event, tagFeatureEnum feature, void* param)
    {
        m_pModel->ProcessEvent(EventWithFeatureNotification(EventId(event), SettingIdentifier(feature), param));
        m_pModel->NotifyObservers();
    }
    void RaiseWithName(EventEnum event, tagFeatureEnum feature, const std::string& name)
    {
        CXString text = CXString::FromUtf8(name);
        Raise(event, feature, &text);
    }
    void Load(tagFeatureEnum feature, const std::string& name)
    {
        std::int32_t value = Named(feature, name).GetValueEnum();
        Raise(EVENT_DRIVER_UI_LOAD, feature, &value);
    }
    void Load(tagFeatureEnum feature, std::int32_t value) { Raise(EVENT_DRIVER_UI_LOAD, feature, &value); }

private:
    devicelikemodel::DeviceLikeSource m_device;
    SavedSettingsMgr& m_manager;
    std::unique_ptr<DataModelManager> m_pModel;
};

}  // namespace savedsettingstesting
