// The compatibility-pack update's answers from its download server: the
// manifest the update asks for, and the packs the manifest names, which are
// fetched, checked against the manifest's digests and installed. A loopback
// server gives the answers. The input:
//   byte 0   bit 0: the printer's device is known by its object identifier
//            (kDevice; the manifest's matching product decides), else every
//            product of the manifest is looked at;
//   2 bytes  (little-endian) the manifest's length, then the manifest, in
//            which "@SERVER@" stands for the loopback server's host;
//   the rest, the answer to every pack's request.
// Packs are fetched only when every address the manifest gave is plain
// HTTP on 127.0.0.1 (nothing leaves the machine); whatever they installed
// is removed before the next input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "deviceinterface/dcpupdatehandler.h"
#include "fuzzfields.h"
#include "fuzzsupport.h"
#include "loopbackhttpserver.h"
#include "spooler/printerhandle.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"

namespace {

constexpr std::int32_t kPackSettingsRoot = 12;
constexpr std::int32_t kMachine = 3;
constexpr const char* kDevice = "1.3.6.1.4.1.57319.3.77";
constexpr std::int32_t kTimeoutSeconds = 5;

HANDLE JobPrinter()
{
    static HANDLE const printer = [] {
        HANDLE opened = nullptr;
        if (!OpenPrinterW(u"Tavik Fuzz Pack Update", &opened, nullptr)) {
            std::abort();
        }
        return opened;
    }();
    return printer;
}

// The update asks the loopback server, over plain HTTP, within seconds.
void UseLoopbackServer()
{
    static const bool set = [] {
        RegistryKey settings(kPackSettingsRoot, DCPUpdateHandler::GenerateRegKeyPath("DeviceCompatibilityPack"),
                             KEY_ALL_ACCESS, true);
        settings.SetStringValue(DCPUpdateHandler::kDownloadServerValue,
                                CXString::FromUtf8("http://" + fuzzsupport::TheLoopbackServer().Host()));
        settings.SetLongValue(DCPUpdateHandler::kAllowPlainHttpValue, 1);
        settings.SetLongValue(DCPUpdateHandler::kDownloadTimeoutValue, kTimeoutSeconds);
        return true;
    }();
    (void)set;
}

// Only an address of the form http://127.0.0.1:<digits>/<plain path> is
// fetched: no name to resolve, no user part, nothing a URL parser could
// read as another host.
bool IsLoopbackAddress(const std::string& url)
{
    const std::string start = "http://127.0.0.1:";
    if (url.compare(0, start.size(), start) != 0) {
        return false;
    }
    std::size_t at = start.size();
    const std::size_t digits = at;
    while (at < url.size() && url[at] >= '0' && url[at] <= '9') {
        ++at;
    }
    if (at == digits || at - digits > 5 || at >= url.size() || url[at] != '/') {
        return false;
    }
    for (; at < url.size(); ++at) {
        const char c = url[at];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '.' || c == '_' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

std::string WithServer(std::string manifest)
{
    const std::string placeholder = "@SERVER@";
    const std::string host = fuzzsupport::TheLoopbackServer().Host();
    for (std::size_t at = manifest.find(placeholder); at != std::string::npos;
         at = manifest.find(placeholder, at + host.size())) {
        manifest.replace(at, placeholder.size(), host);
    }
    return manifest;
}

// What an installation left: the packs' folders, the catalogue's products
// and the printer's record of the installed versions.
void RemoveInstalledPacks()
{
    const Printer printer(JobPrinter());
    printer.DeletePrinterData(CXString(DCPUpdateHandler::kVersionDataValue));
    printer.DeletePrinterData(CXString(DCPUpdateHandler::kUpdatesPresentValue));
    std::error_code ignored;
    const std::filesystem::path folder = ProductData::GetPublicDCPFolderPath(true).ToUtf8();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    RegistryKey(kMachine, CXString("Software\\Tavik"), KEY_ALL_ACCESS, true)
        .DeleteKeyAndSubkeys(CXString("ProductCatalog"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UseLoopbackServer();
    fuzzsupport::FuzzFields fields(data, size);
    const std::uint8_t form = fields.Byte();
    const std::uint32_t manifestBytes = fields.Byte() | (static_cast<std::uint32_t>(fields.Byte()) << 8);
    const std::vector<std::uint8_t> manifest = fields.Bytes(manifestBytes);
    const std::vector<std::uint8_t> pack = fields.Rest();

    ProductData product;
    product.SetAssociatedPrinterHandle(JobPrinter());
    product.SetPrinterProductUniqueId("QLN77");
    product.SetInfo("DCPVERSION", "1.3.0.0");
    product.SetValidated(true);
    DCPUpdateHandler update((form & 1) != 0 ? CXString(kDevice) : CXString(), product, nullptr);
    // Every input starts from no installed pack.
    RemoveInstalledPacks();
    fuzzsupport::TheLoopbackServer().SetBody(WithServer(std::string(manifest.begin(), manifest.end())));
    bool mappingsRefreshed = false;
    const CXString device = (form & 1) != 0 ? CXString(kDevice) : CXString();
    if (!update.DownloadDCPManifest() || !update.ParseDCPManifest(mappingsRefreshed, device)) {
        return 0;
    }
    for (const CXString& package : update.GetPackages()) {
        if (!IsLoopbackAddress(package.ToUtf8())) {
            return 0;
        }
    }
    fuzzsupport::TheLoopbackServer().SetBody(std::string(pack.begin(), pack.end()));
    if (update.DownloadDCP()) {
        update.InstallDCPs(false, nullptr);
    }
    return 0;
}
