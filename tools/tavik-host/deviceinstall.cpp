#include "deviceinstall.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "deviceproduct.h"
#include "devicesettingchange.h"
#include "fixtureproducts.h"
#include "hostfailure.h"
#include "netkit/cipaddress.h"
#include "netkit/printingdevice.h"
#include "hostprinterinstall.h"
#include "printabletext.h"
#include "printcommand.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/modulepath.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/tavikexception.h"
#include "win/lasterror.h"
#include "win/statedatabase.h"

namespace {

// A printer name of the print system: printable, without a comma or a
// backslash, at most 220 characters.
bool InstallIsPrinterName(const std::string& name)
{
    if (name.empty() || name.size() > 220) {
        return false;
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == ',' || c == '\\') {
            return false;
        }
    }
    return true;
}

// One device setting, as its feature's kind asks (DeviceSettingValue): an
// option takes one of its values, so that text the device would not know
// (tkdv-job-notification=on) is refused with the values it takes.
bool InstallAddSetting(AttributeBytesRawList& list, const std::string& keyword, const std::string& value,
                       std::string& refusal)
{
    if (keyword.empty() || !FeatureId::DoesFeatureIdExist(CXString::FromUtf8(keyword))) {
        refusal = UnknownDeviceSetting(keyword);
        return false;
    }
    const FeatureId feature(CXString::FromUtf8(keyword));
    std::unique_ptr<AttributeBytesValue> stored = DeviceSettingValue(feature, keyword, value, refusal);
    if (!stored) {
        return false;
    }
    list.AddAttributeBytes(AttributeBytes(
        std::make_unique<AttributeBytesFeatureId>(static_cast<std::int32_t>(feature.GetFeatureEnum())),
        std::move(stored)));
    return true;
}

// The device's identifier as the device at the address tells it; empty
// when it does not answer.
CXString InstallDeviceIdentifier(const std::string& address)
{
    PrintingDevice device;
    if (device.GetIdentification(CXString::FromUtf8(address), true, false, true, CXString("public")) &&
        !device.m_strObjectIdentifier.IsEmpty()) {
        return device.m_strObjectIdentifier;
    }
    return CXString();
}

// The catalogue's model for devices of the identifier.
void InstallServeDevice(const CXString& identifier, const CXString& productId)
{
    RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogDevicesKey, KEY_ALL_ACCESS, true)
        .SetStringValue(identifier, productId);
}

// The printer's own model for the device: another printer installed for
// the same device with another model leaves this one as it was.
bool InstallPrinterServesDevice(const Printer& printer, const CXString& identifier, const CXString& productId)
{
    const StateValue text = StateValue::String(productId.Str());
    return printer.SetPrinterDataExWrapper(CXString(ProductData::kPrinterDevicesKey), identifier, REG_SZ,
                                           ByteBuffer(text.data.data(), text.data.size())) == ERROR_SUCCESS;
}

}  // namespace

int RunDeviceInstall(const std::string& address, const std::string& printerName,
                     const std::vector<std::string>& settings, std::FILE* out, std::FILE* err)
{
    if (!InstallIsPrinterName(printerName)) {
        std::fprintf(err, "tavik-host device: not a printer name: \"%s\"\n", PrintableText(printerName).c_str());
        return 1;
    }
    AttributeBytesRawList list;
    std::string refusal;
    InstallAddSetting(list, "tkdv-device-bidi-snmp-read-community-name", "public", refusal);
    InstallAddSetting(list, "tkdv-device-bidi-snmp-write-community-name", "private", refusal);
    // The device's raw port for jobs, when given; else the printer keeps the
    // one it has (none recorded: the raw port's default).
    std::optional<std::uint32_t> rawPort;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const std::string& setting = settings[i];
        if (setting == "--raw-port") {
            const std::string value = i + 1 < settings.size() ? settings[++i] : std::string();
            char* end = nullptr;
            errno = 0;
            const long number = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || errno != 0 || *end != '\0' || number < 1 || number > 65535) {
                std::fprintf(err, "tavik-host device: --raw-port takes a TCP port, 1 to 65535, not \"%s\"\n",
                             PrintableText(value).c_str());
                return 1;
            }
            rawPort = static_cast<std::uint32_t>(number);
            continue;
        }
        const std::size_t equals = setting.find('=');
        if (equals == std::string::npos || equals == 0) {
            std::fprintf(err, "tavik-host device: not KEYWORD=VALUE: \"%s\"\n", PrintableText(setting).c_str());
            return 1;
        }
        if (!InstallAddSetting(list, setting.substr(0, equals), setting.substr(equals + 1), refusal)) {
            std::fprintf(err, "tavik-host device: %s\n", TerminalSafeText(refusal).c_str());
            return 1;
        }
    }
    // TAVIK_PRODUCT names the model that serves the device; unset, the
    // halcyon model of tavik-host device.
    std::string productError;
    const fixtureproducts::FixtureProduct* fixture = fixtureproducts::FixtureProductFromEnvironment(productError);
    if (fixture == nullptr) {
        std::fprintf(err, "tavik-host device: %s\n", TerminalSafeText(productError).c_str());
        return 1;
    }
    const bool ownModel = fixture == &fixtureproducts::AllFixtureProducts().front();
    const std::string failure = InstallHostPrinter(printerName, ownModel ? deviceproduct::kProductId : fixture->productId);
    if (!failure.empty()) {
        std::fprintf(err, "tavik-host device: %s\n", TerminalSafeText(failure).c_str());
        return 1;
    }
    try {
        const Printer printer{CXString::FromUtf8(printerName)};
        const HANDLE handle = printer.GetPrinterHandle(false);
        if (handle == nullptr) {
            std::fprintf(err, "tavik-host device: the printer cannot be opened\n");
            return 1;
        }
        printer.SetCurrentPrinterIPOrHost(CXString::FromUtf8(address));
        if (rawPort) {
            printer.SetPrinterPortNumber(*rawPort);
        }
        // The model serving the device, in the machine's catalogue, with
        // what the device session gives its product besides: the supplies'
        // order and the automatic configuration file.
        const ProductData product = deviceproduct::InstalledProduct(handle, CXString::FromUtf8(printerName));
        const CXString productId = ownModel ? product.GetPrinterProductUniqueId() : CXString(fixture->productId);
        const CXString facts =
            CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey + "\\" + productId;
        // A device that does not answer is taken for the model's own
        // device; the person is told, and the printer is still installed.
        CXString identifier = InstallDeviceIdentifier(address);
        if (identifier.IsEmpty()) {
            identifier = CXString(deviceproduct::kDeviceObjectIdentifier);
            const CXString where = CXString::FromUtf8(address);
            const std::string why = CIPAddress::IsReservedForDocumentation(where)
                                        ? address + " is reserved for documentation and names no device"
                                        : "no device answers at " + address;
            std::fprintf(err, "tavik-host device: %s: %s is installed for the model's own device (%s)\n",
                         TerminalSafeText(why).c_str(), PrintableText(printerName).c_str(),
                         deviceproduct::kDeviceObjectIdentifier);
        }
        if (!ownModel) {
            // The named model serves the device at the address, whatever
            // its identifier.
            fixtureproducts::CatalogueFixtureProduct(*fixture);
            InstallServeDevice(identifier, productId);
        }
        if (!InstallPrinterServesDevice(printer, identifier, productId)) {
            std::fprintf(err, "tavik-host device: the printer's model for the device cannot be stored\n");
            return 1;
        }
        if (ownModel || fixture->suppliesLayout == nullptr) {
            RegistryKey(3, facts + "\\" + ProductData::kInformationKey, KEY_ALL_ACCESS, true)
                .SetStringValue(CXString("18"), product.GetInfo(18));
        }
        CXString configuration;
        if (product.GetPath(0, configuration)) {
            RegistryKey(3, facts + "\\" + ProductData::kFilesKey, KEY_ALL_ACCESS, true)
                .SetStringValue(CXString("0"), configuration);
        }
        printer.SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                                    list.GetAttributeBytesRawListState());
        // The job monitor the driver starts is the one beside tavik-host.
        const std::filesystem::path monitor =
            PrintDriver::GetDriverFiles(handle, PrintDriver::kJobMonitorFile, CXString()).ToUtf8();
        const std::filesystem::path built =
            std::filesystem::path(TavikUtilities::getModulePath(nullptr).ToUtf8()) / "printwatch";
        std::error_code ignored;
        std::filesystem::create_directories(monitor.parent_path(), ignored);
        std::filesystem::remove(monitor, ignored);
        std::filesystem::create_symlink(built, monitor, ignored);
    } catch (const TavikException& e) {
        std::fprintf(err, "tavik-host device: the printer cannot be installed: %s\n", DescribeFailure(e).c_str());
        return 1;
    }
    std::fprintf(out, "installed %s\n", PrintableText(printerName).c_str());
    return 0;
}
