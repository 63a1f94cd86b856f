#include "deviceproduct.h"

#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <system_error>
#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/dcpupdatehandler.h"
#include "fixtureproducts.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/registrykey.h"
#include "spooler/printerdriverdirectory.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/throwexception.h"

namespace deviceproduct {

namespace {

const char* const kDeviceProductSource = "tools/devicemodel/deviceproduct";

const char* const kDeviceProductAcf =
    "ACF_VALUE_CONTAINS_MAP;installable-hard-drive-actual;1.3.6.1.4.1.57319.5.1.0;\n"
    "   installed;installed;\n"
    "   default;not-installed;\n"
    "end;\n"
    "ACF_VALUE_EQUALS_MAP;tkdv-ui-installable-fax-passcode;1.3.6.1.4.1.57319.5.8.0;\n"
    "   1;tkdv-ui-fax-passcode-enable;\n"
    "   default;tkdv-ui-fax-passcode-disable;\n"
    "end;\n";

// Appends the product to the list when it is not on it.
void ListForPasscodeProbe(const CXString& productId)
{
    if (ProductIdLists::Contains(ProductIdLists::kLanFaxPasscode, productId)) {
        return;
    }
    RegistryKey settings(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true);
    CXString list = settings.GetStringValue(ProductIdLists::kLanFaxPasscode, CXString());
    settings.SetStringValue(ProductIdLists::kLanFaxPasscode, list.IsEmpty() ? productId : list + "," + productId);
}

// The product is the installed driver's model, which serves its devices.
void CatalogueProduct()
{
    fixtureproducts::CatalogueFixtureProduct(*fixtureproducts::FindFixtureProduct("halcyon"));
    RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogDevicesKey, KEY_ALL_ACCESS, true)
        .SetStringValue(kDeviceObjectIdentifier, kProductId);
}

// What a device's capabilities document says of its trays: their names and
// the media sizes and types they take. Without them the model's validation
// takes away the values a status writes into the trays.
void AddTrayCapabilities(ICapabilitiesIntegrator& capabilities, const FeatureId& trays)
{
    const FeatureId name("tray-name");
    const FeatureId effective("tkdv-effective-col");
    const FeatureId media("media-col");
    const FeatureId size("tkdv-media-size-option");
    const FeatureId type("media-type");
    const auto values = [](const FeatureId& feature, std::initializer_list<const char*> keywords) {
        std::vector<ValueId> list;
        for (const char* keyword : keywords) {
            list.emplace_back(feature, keyword);
        }
        return list;
    };
    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(trays), {name, effective}, true);
    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(trays, effective), {media}, true);
    const SettingIdentifier trayMedia(trays, effective, media);
    capabilities.AddListOfFeaturesSupportedCapability(trayMedia, {size, type}, true);
    capabilities.AddOptionsCapability(SettingIdentifier(trays, name),
                                      values(name, {"tray-1", "tray-2", "tray-3", "bypass-tray"}), false);
    capabilities.AddOptionsCapability(SettingIdentifier(trayMedia, size),
                                      values(size, {"iso-a4", "iso-a5", "na-letter", "na-legal"}), false);
    capabilities.AddOptionsCapability(SettingIdentifier(trayMedia, type),
                                      values(type, {"stationery", "labels", "transparency"}), false);
}

// Compatibility packs come from an administrator's repository folder; where
// none is set, an empty one in the state folder, so that nothing is fetched
// from the network.
void UseLocalPackRepositoryIn(const std::string& driverFolder)
{
    RegistryKey settings(12, DCPUpdateHandler::GenerateRegKeyPath("DeviceCompatibilityPack"), KEY_ALL_ACCESS, true);
    // An administrator's repository or download server says where packs
    // come from.
    if (!settings.GetStringValue(DCPUpdateHandler::kRepositoryPathValue, CXString()).IsEmpty() ||
        !settings.GetStringValue(DCPUpdateHandler::kDownloadServerValue, CXString()).IsEmpty()) {
        return;
    }
    const std::string folder = driverFolder + "/dcp-repository";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    settings.SetStringValue(DCPUpdateHandler::kRepositoryPathValue, CXString::FromUtf8(folder));
}

}  // namespace

std::string DriverFolder()
{
    char folder[4096] = {};
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed)) {
        ThrowTavikException<ExceptionOperatingSystemFailure>(kDeviceProductSource, __LINE__, "deviceproduct::DriverFolder");
    }
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

void UseLocalPackRepository()
{
    UseLocalPackRepositoryIn(DriverFolder());
}

ProductData InstalledProduct(HANDLE printer, const CXString& printerName)
{
    const std::string folder = DriverFolder();
    const std::string acf = folder + "/tavik-host-device.acf";
    {
        std::ofstream out(acf, std::ios::trunc);
        out << kDeviceProductAcf;
    }
    ProductData product;
    product.SetAssociatedPrinterHandle(printer);
    product.SetPrinterName(printerName);
    product.SetPrinterProductUniqueId(kProductId);
    product.SetModelName(kModelName);
    product.SetControllerFamily(ControllerFamilies::kHalcyon);
    product.SetPlatformVersion(3.0);
    // Supplies in the Printer MIB's order: black, cyan, magenta, yellow.
    product.SetInfo(18, "ColorKCMY_Order");
    product.SetPath(0, CXString::FromUtf8(acf));
    ListForPasscodeProbe(product.GetPrinterProductUniqueId());
    CatalogueProduct();
    UseLocalPackRepositoryIn(folder);
    return product;
}

void InstalledProductSource::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
    const FeatureId options("installable-options-actual-col");
    const FeatureId disk("installable-hard-drive-actual");
    const FeatureId passcode("tkdv-ui-installable-fax-passcode");
    const std::vector<ValueId> diskValues{ValueId(disk, "not-installed"), ValueId(disk, "installed")};
    const std::vector<ValueId> passcodeValues{ValueId(passcode, "tkdv-ui-fax-passcode-disable"),
                                              ValueId(passcode, "tkdv-ui-fax-passcode-enable")};
    const FeatureId trays("input-trays-col");
    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {options, passcode, trays}, true);
    AddTrayCapabilities(capabilities, trays);
    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(options), {disk, passcode}, true);
    capabilities.AddOptionsCapability(SettingIdentifier(options, disk), diskValues, false);
    capabilities.AddOptionsCapability(SettingIdentifier(options, passcode), passcodeValues, false);
    capabilities.AddOptionsCapability(SettingIdentifier(passcode), passcodeValues, false);
    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    defaults.GetOptionFeatureFromContext(SettingIdentifier(options, disk)).SetValue(diskValues.front(), true, false);
    defaults.GetOptionFeatureFromContext(SettingIdentifier(options, passcode))
        .SetValue(passcodeValues.front(), true, false);
    defaults.GetOptionFeature(passcode).SetValue(passcodeValues.front(), true, false);
}

}  // namespace deviceproduct
