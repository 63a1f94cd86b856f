#include "complugins/tavikui/printerevents/tavikprintersetup.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "complugins/tavikui/printerevents/printereventsupport.h"
#include "complugins/workflow/workflowpluginloader.h"
#include "deviceinterface/dcpupdatehandler.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/reverttoprinterselfwrapper.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"

namespace {

// The per-user driver settings root (it also holds "ApplicationDefaults")
// and the utility library's second root.
constexpr std::int32_t kSetupUserSettingsRoot = 8;
constexpr std::int32_t kSetupSecondRoot = 5;
// The base-driver bits of the capability word.
constexpr std::uint64_t kSetupBaseDriverMask = 0xF;
// 100-nanosecond intervals from 1601 to 1970.
constexpr std::uint64_t kSetupFileTimeOf1970 = 116444736000000000ull;

void SetupDword(const Printer& printer, const char* name, std::uint32_t value)
{
    printer.SetPrinterDataDword(CXString(name), value);
}

// The running system's version as major in the high 16 bits and minor in
// the low 16 bits.
std::uint32_t SetupOsVersion()
{
    struct utsname name {};
    unsigned major = 0;
    unsigned minor = 0;
    if (::uname(&name) == 0) {
        std::sscanf(name.release, "%u.%u", &major, &minor);
    }
    return ((major & 0xFFFFu) << 16) | (minor & 0xFFFFu);
}

}  // namespace

namespace TavikPrinterSetup {

CXString GetProductArchivePath(HANDLE printer, const CXString& productId)
{
    return PrintDriver::GetTavikDriverDataFilePathFromHandle(printer) + CXString("/") + productId + CXString(".cab");
}

void SetInstallationState(HANDLE printer, std::int32_t state)
{
    Printer(printer).SetPrinterDataDword(CXString(PrintDriver::kInstallationStateValue),
                                         static_cast<std::uint32_t>(state));
}

void WriteInstallationFacts(HANDLE printer)
{
    const Printer data(printer);
    const std::uint64_t now =
        kSetupFileTimeOf1970 + static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                              std::chrono::system_clock::now().time_since_epoch())
                                                              .count()) *
                                   10;
    SetupDword(data, "txInstallTimeHi", static_cast<std::uint32_t>(now >> 32));
    SetupDword(data, "txInstallTimeLo", static_cast<std::uint32_t>(now & 0xFFFFFFFFu));
    const std::uint64_t baseDriver = PrintDriver::GetDriverCapability(printer, kSetupBaseDriverMask);
    std::uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<std::uint8_t>(baseDriver >> (8 * i));
    }
    data.SetPrinterDataExWrapper(CXString(kPrinterDriverDataKey), CXString("xBaseDriverCaps"), REG_BINARY,
                                 ByteBuffer(bytes, sizeof bytes));
    SetupDword(data, "SinglePageKeepCollate", 1);
    SetupDword(data, "xServerOsVersion", SetupOsVersion());
    SetupDword(data, "ForceClientSideRendering", 1);
}

void WriteConfigurationFacts(HANDLE printer)
{
    const CXString configuration = PrintDriver::GetDriverFiles(printer, kConfigurationFileType, CXString());
    WriteDefaultsSectionToPrinterData(printer, configuration);
    WriteModelIdFromModelTable(printer, PrintDriver::GetDriverName(printer), configuration);
    DetermineWorkflowTypeFromDriverFiles(printer);
}

bool UnpackProductArchive(HANDLE printer, std::uint32_t event)
{
    const CXString productId = Printer::GetPrinterProductUniqueIdFromIniFile(printer);
    ProductData product;
    product.SetPrinterProductUniqueId(productId);
    const CXString driverFolder = PrintDriver::GetTavikDriverDataFilePathFromHandle(printer);
    TextResourceLoader::Initialize(printer, false);
    DCPUpdateHandler handler(CXString(), product, nullptr);
    handler.CreateLowPermissionsDCPFolder();
    const bool languages = TextResourceLoader::UnpackLanguagesCabFile(driverFolder);
    if (productId.IsEmpty()) {
        TavikTrace::Write("TavikUI: the printer's set-up file names no product; no product archive to unpack");
        return false;
    }
    const auto number = static_cast<std::int32_t>(event);
    const bool unpacked = product.UnpackProductCabFile(number, GetProductArchivePath(printer, productId),
                                                       ProductData::GetPublicDCPFolderPath(true), false);
    DCPUpdateHandler::UpdateVersionMapping(Printer(printer), product, nullptr);
    const bool definitions = product.UnpackDtdCabFile(number, driverFolder);
    const bool java = product.UnpackJarCabFile(number, driverFolder);
    return languages && unpacked && definitions && java;
}

CXString StripComputerPrefix(const CXString& printerName)
{
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) {
        return printerName;
    }
    const CXString prefix = CXString("\\\\") + CXString::FromUtf8(host) + CXString("\\");
    if (printerName.GetLength() > prefix.GetLength() &&
        printerName.Left(prefix.GetLength()).CompareNoCase(prefix) == 0) {
        return printerName.Mid(prefix.GetLength());
    }
    return printerName;
}

void DeletePrinterKeys(const CXString& printerName, bool secondRootToo)
{
    const CXString key = TavikUtilities::ConvertPrinterNameToRegistryKey(StripComputerPrefix(printerName), nullptr);
    RegistryKey(kSetupUserSettingsRoot, CXString(), KEY_ALL_ACCESS).DeleteKeyAndSubkeys(key);
    if (secondRootToo) {
        const auto self = RevertToPrinterSelfWrapper::RemoveImpersonationTokenOnlyIfInSpooler();
        RegistryKey(kSetupSecondRoot, CXString(), KEY_WRITE).DeleteKeyAndSubkeys(key);
    }
}

}  // namespace TavikPrinterSetup
