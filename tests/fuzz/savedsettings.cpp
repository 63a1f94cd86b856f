// Saved-settings records and the defaults stores as the user, another user
// of the printer or another process left them: each input fills the stores
// afresh, then a device-like model populates with the saved-settings
// manager as its last source (which lists, seeds and applies what the
// stores hold), and every named setting it lists is loaded as the user
// interface loads one. The first byte picks the caller's defaults context
// (bits 0-1) and whether the built-in settings are seeded (bit 2); the rest
// is records of
//   store (one byte: 0 the user's named settings, 1 the printer's shared
//   ones, 2 the application's defaults, 3 the user's defaults of the
//   printer, 4 the administrator's document defaults), name length (one
//   byte, at most 31) and name, bytes length (two bytes, little-endian) and
//   bytes.
// Stored bytes that are no settings must be refused, never crash a load.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "complugins/savedsettings/savedsettingsfeatureids.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "devicelikemodel.h"
#include "fuzzsupport.h"
#include "toolbelt/application.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/registrykeynames.h"

namespace {

namespace ssf = SavedSettingsFeatureIds;

constexpr const char* kSavedProductId = "TVK-FUZZ-SAVED";
constexpr const char* kSavedProductKey = "TavikFuzzSavedModel";
constexpr const char* kSavedModelName = "Tavik Fuzz Saved Model";
constexpr const char* kSavedApplication = "writer.exe";
// Loads per input at most, so that no input runs for long.
constexpr std::size_t kMostLoads = 8;

// The installed product of the catalogue and a printer of its model, once.
struct SavedSettingsPrinter {
    SavedSettingsPrinter() : printer(CXString("Tavik Fuzz Saved Settings"))
    {
        RegistryKey(3, ProductData::kCatalogKey, KEY_ALL_ACCESS, true)
            .SetStringValue(ProductData::kInstalledProductValue, CXString(kSavedProductId));
        RegistryKey(3,
                    CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey + "\\" +
                        kSavedProductId,
                    KEY_ALL_ACCESS, true)
            .SetStringValue(ProductData::kProductKeyNameValue, CXString(kSavedProductKey));
        RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogModelsKey, KEY_ALL_ACCESS, true)
            .SetStringValue(CXString(kSavedModelName), CXString(kSavedProductId));
        ByteBuffer model{CXString(kSavedModelName)};
        model.Append("\0\0", 2);
        printer.SetPrinterDataExWrapper(CXString(SavedSettingsMgr::kPrinterDriverDataKey),
                                        CXString(PrintDriver::kDriverNameValue), REG_SZ, model);
    }
    HANDLE Handle() const { return printer.GetPrinterHandle(false); }

    Printer printer;
};

SavedSettingsPrinter& Installed()
{
    static SavedSettingsPrinter* const installed = new SavedSettingsPrinter();
    return *installed;
}

CXString UserNamedSettingsPath()
{
    return CXString(SavedSettingsMgr::kNamedSettingsKey) + kSavedProductKey;
}
CXString ApplicationDefaultsPath()
{
    return CXString(SavedSettingsMgr::kApplicationDefaultsKey) + kSavedProductKey;
}
RegistryKey UserDefaultsKey(HANDLE printer)
{
    return RegistryKey(SavedSettingsMgr::kCurrentUserRoot,
                       TavikUtilities::ConvertPrinterNameToRegistryKey(Printer(printer).GetPrinterName(), printer),
                       KEY_READ_WRITE, true);
}

void EmptyUserKey(RegistryKey key)
{
    for (const CXString& name : key.EnumValueNames()) {
        key.DeleteValue(name);
    }
    for (const CXString& name : key.EnumSubKeyNames()) {
        key.DeleteKeyAndSubkeys(name);
    }
}

// Every store as a fresh printer and user have it.
void EmptyStores(const SavedSettingsPrinter& installed)
{
    EmptyUserKey(RegistryKey(SavedSettingsMgr::kCurrentUserRoot, UserNamedSettingsPath(), KEY_READ_WRITE, true));
    EmptyUserKey(RegistryKey(SavedSettingsMgr::kCurrentUserRoot, ApplicationDefaultsPath(), KEY_READ_WRITE, true));
    EmptyUserKey(UserDefaultsKey(installed.Handle()));
    for (const CXString& name : installed.printer.EnumPrinterDataEx(UserNamedSettingsPath())) {
        installed.printer.DeletePrinterDataExWrapper(UserNamedSettingsPath(), name);
    }
    installed.printer.DeletePrinterDataExWrapper(CXString(SavedSettingsMgr::kPrinterDriverDataKey),
                                                 CXString(SavedSettingsMgr::kAdminDocDefaultsValue));
}

void Store(const SavedSettingsPrinter& installed, std::uint8_t store, const CXString& name, const ByteBuffer& bytes)
{
    switch (store % 5) {
    case 0:
        RegistryKey(SavedSettingsMgr::kCurrentUserRoot, UserNamedSettingsPath(), KEY_READ_WRITE, true)
            .SetBytesValue(name, bytes);
        break;
    case 1:
        installed.printer.SetPrinterDataExWrapper(UserNamedSettingsPath(), name, REG_BINARY, bytes);
        break;
    case 2: {
        // The defaults under the application's name, their hash under the
        // name given.
        RegistryKey defaults(SavedSettingsMgr::kCurrentUserRoot, ApplicationDefaultsPath(), KEY_READ_WRITE, true);
        defaults.SetBytesValue(CXString(kSavedApplication), bytes);
        if (!name.IsEmpty()) {
            std::int32_t hash = 0;
            std::copy_n(bytes.GetData(), std::min<std::size_t>(bytes.GetSize(), sizeof hash),
                        reinterpret_cast<std::uint8_t*>(&hash));
            defaults.SetLongValue(CXString(kSavedApplication) + SavedSettingsMgr::kHashSuffix, hash);
        }
        break;
    }
    case 3:
        UserDefaultsKey(installed.Handle()).SetBytesValue(CXString(SavedSettingsMgr::kUserDefaultsValue), bytes);
        break;
    default:
        installed.printer.SetPrinterDataBytes(CXString(SavedSettingsMgr::kAdminDocDefaultsValue), bytes);
        break;
    }
}

// The records of the input into the stores; false when they do not parse.
bool FillStores(const SavedSettingsPrinter& installed, const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    while (at < size) {
        if (size - at < 2) {
            return false;
        }
        const std::uint8_t store = data[at];
        const std::size_t nameLength = data[at + 1] % 32;
        at += 2;
        if (size - at < nameLength + 2) {
            return false;
        }
        const std::string name(reinterpret_cast<const char*>(data + at), nameLength);
        at += nameLength;
        const std::size_t length = data[at] | (std::size_t{data[at + 1]} << 8);
        at += 2;
        if (size - at < length) {
            return false;
        }
        // Names are any text; one the store refuses (a zero character) is
        // left out, as every writer's would be.
        fuzzsupport::Refusing(
            [&] { Store(installed, store, CXString::FromUtf8(name), fuzzsupport::Buffer(data + at, length)); });
        at += length;
    }
    return true;
}

void LoadListed(DataModelManager& model, DataModelIds::tagFeatureEnum feature, std::size_t& loads)
{
    std::vector<ValueId> values;
    model.GetCapabilitiesRef().GetSupportedValues(SettingIdentifier(feature), values);
    for (const ValueId& value : values) {
        if (loads++ >= kMostLoads) {
            return;
        }
        std::int32_t number = value.GetValueEnum();
        fuzzsupport::Refusing([&] {
            model.ProcessEvent(EventWithFeatureNotification(EventId(DataModelIds::EVENT_DRIVER_UI_LOAD), SettingIdentifier(feature),
                                                            &number));
            model.NotifyObservers();
        });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const SavedSettingsPrinter& installed = Installed();
    EmptyStores(installed);
    if (!FillStores(installed, data + 1, size - 1)) {
        return 0;
    }
    Application::ResetCallingApplicationSettings();
    Application::SetDefaultDriverDefaultsContext(data[0] & 3);
    fuzzsupport::Refusing([&] {
        SavedSettingsMgr manager(CXString(kSavedApplication), installed.Handle(), 3, (data[0] & 4) != 0);
        devicelikemodel::DeviceLikeSource device;
        const std::unique_ptr<DataModelManager> model = devicelikemodel::PopulateModel({&device, &manager});
        std::size_t loads = 0;
        LoadListed(*model, ssf::kSavedSettings, loads);
        LoadListed(*model, ssf::kSharedSavedSettings, loads);
        manager.LoadStoredApplicationDefaults();
    });
    return 0;
}
