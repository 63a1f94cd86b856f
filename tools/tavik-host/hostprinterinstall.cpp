#include "hostprinterinstall.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <vector>

#include "faxdriverfiles.h"
#include "fixtureproducts.h"
#include "hostfailure.h"
#include "hostoutput.h"
#include "printabletext.h"
#include "spooler/printerevents.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/xmutex.h"
#include "uicore/uicoredriver.h"
#include "win/statedatabase.h"
#include "win/unicodetext.h"

namespace {

// The printers' driver: a colour PostScript driver on the PostScript core.
const char16_t* const kHostPrinterDriverName = u"Tavik PostScript Colour Driver";
constexpr std::uint32_t kHostPrinterDriverCapability = 0x200 | 0x800 | 0x2;
// The driver's configuration file: its model table names the driver's one
// model, the product's.
constexpr int kHostPrinterConfigurationFileType = 22;

class HostPrinterInstallError {
public:
    explicit HostPrinterInstallError(std::string message) : m_message(std::move(message)) {}
    const std::string& What() const { return m_message; }

private:
    std::string m_message;
};

// What becomes of a printer that is or is not installed.
enum class AbsentPrinter { kInstall, kLeave };
enum class OtherProduct { kKeep, kInstallAnew };

// Waits for the lock of that name; a lock that cannot be had is the
// command's failure.
void TakeInstallationLock(XMutex& lock, const std::string& what)
{
    errno = 0;
    if (!lock.Wait()) {
        const int error = errno;
        throw HostPrinterInstallError(
            WithSystemReason(what + " cannot be had in the state folder " + StateDatabase::StateFolder(), error));
    }
}

// The product id the printer's installation kept (its initialisation
// event writes the configuration file's model id); empty when it kept none.
std::string InstalledModelId(const Printer& printer)
{
    const std::vector<CXString> held = printer.GetPrinterDataStrings(CXString("xModelId"));
    if (held.empty()) {
        return std::string();
    }
    CXString id = held.front();
    id.Trim();
    return id.ToUtf8();
}

// The model name of a product id, as the fixture products name it; the id
// itself (printable: it comes from the printer's data) for one they do not
// know.
std::string ModelNameOf(const std::string& modelId)
{
    for (const fixtureproducts::FixtureProduct& product : fixtureproducts::AllFixtureProducts()) {
        if (modelId == product.productId) {
            return product.modelName;
        }
    }
    return modelId.empty() ? std::string("an unknown product") : "\"" + PrintableText(modelId) + "\"";
}

// Adds the printer to the print system for the product modelId, or installs
// it anew for that product when it is installed for another and asked to;
// note says when it did the latter.
void InstallPrinter(const std::string& printerName, const char* modelId, AbsentPrinter absent, OtherProduct other,
                    const fixtureproducts::FixtureProduct* catalogued, std::string* note)
{
    const Printer printer{CXString::FromUtf8(printerName)};
    const HANDLE handle = printer.GetPrinterHandle(false);
    if (handle == nullptr) {
        throw HostPrinterInstallError("the printer cannot be opened");
    }
    // Installed once added to the print system (its driver data names the
    // driver). Other commands keep data of their own printers under this
    // name without adding it; that data does not make it installed.
    const auto isInstalled = [&printer] { return !printer.GetPrinterDataStrings(CXString("DriverName")).empty(); };
    // A command that installs no printer reads the printer as it finds it,
    // without waiting for an installation, unless it is to install it anew.
    if (absent == AbsentPrinter::kLeave && (!isInstalled() || InstalledModelId(printer) == modelId)) {
        return;
    }
    XMutex installing(TavikUtilities::GetUniqueMutexName(CXString::FromUtf8(printerName), CXString("PrinterInstall")));
    TakeInstallationLock(installing, "the printer's installation lock");
    const bool installed = isInstalled();
    const std::string installedFor = installed ? InstalledModelId(printer) : std::string();
    if (installed && (other == OtherProduct::kKeep || installedFor == modelId)) {
        return;
    }
    if (!installed && absent == AbsentPrinter::kLeave) {
        return;
    }
    if (catalogued != nullptr) {
        fixtureproducts::CatalogueFixtureProduct(*catalogued);
    }
    // The configuration file is the driver's, which every printer's
    // installation reads: it names this printer's model until its
    // initialisation event has taken it.
    XMutex configuring(TavikUtilities::GetUniqueMutexName(CXString(kHostPrinterDriverName), CXString("DriverConfig")));
    TakeInstallationLock(configuring, "the driver's configuration lock");
    const std::string configuration =
        PrintDriver::GetDriverFiles(handle, kHostPrinterConfigurationFileType, CXString()).ToUtf8();
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(configuration).parent_path(), ignored);
    const std::string text = "[ModelNames]\nxModelName1=" + Utf16ToUtf8(kHostPrinterDriverName) +
                             "\n[ModelIds]\nxModelId1=" + modelId + "\nxModelVersion1=1\n";
    if (const std::string unwritten = WriteOutputFile(configuration, text); !unwritten.empty()) {
        throw HostPrinterInstallError(unwritten);
    }
    std::string error;
    const std::unique_ptr<UiCoreDriver> core = UiCoreDriver::Load(UiCoreDriver::PluginBesideCore(), error);
    if (core == nullptr) {
        throw HostPrinterInstallError(error);
    }
    const std::u16string wideName = Utf8ToUtf16(printerName);
    core->Serve(wideName);
    // A printer of another product leaves the print system as a printer is
    // deleted: the driver hears of it (and drops the user's settings of the
    // printer) and its driver data goes, the user's default DEVMODE with
    // it. The printing defaults its installation published and the device
    // data the driver cached for it go too, so that nothing of the old
    // product's is read before the new one publishes its own.
    if (installed) {
        if (!DeletePrinterW(wideName.c_str())) {
            throw HostPrinterInstallError("the printer installed for " + ModelNameOf(installedFor) +
                                          " cannot be taken out of the print system");
        }
        printer.DeletePrinterDataExWrapper(CXString("Printer"), CXString(Printer::kGlobalDefaultDevmodeValue));
        StateDatabase().DeleteKey("printer:" + printerName, "DataCache");
    }
    // The set-up at the printer's first event registers the phone-book
    // editor and makes the user's phone book through the library.
    if (const std::string failure = InstallFaxDriverFiles(handle); !failure.empty()) {
        throw HostPrinterInstallError(failure);
    }
    if (!AddPrinterW(wideName.c_str(), kHostPrinterDriverName,
                     {{PrintDriver::kDriverCapabilityValue, kHostPrinterDriverCapability},
                      {"XWorkflowDLL", kHostPrinterWorkflowType}})) {
        throw HostPrinterInstallError("the printer cannot be added to the print system");
    }
    if (installed && note != nullptr) {
        *note = "the printer \"" + PrintableText(printerName) + "\" was installed for " + ModelNameOf(installedFor) +
                ": installed anew for " + ModelNameOf(modelId) + "; its printing defaults and preferences were reset";
    }
}

std::string InstallOrSay(const std::string& printerName, const char* modelId, AbsentPrinter absent,
                         OtherProduct other, const fixtureproducts::FixtureProduct* catalogued, std::string* note)
{
    try {
        InstallPrinter(printerName, modelId, absent, other, catalogued, note);
        return std::string();
    } catch (const HostPrinterInstallError& e) {
        return e.What();
    }
}

}  // namespace

std::string InstallHostPrinter(const std::string& printerName, const char* modelId)
{
    return InstallOrSay(printerName, modelId, AbsentPrinter::kInstall, OtherProduct::kKeep, nullptr, nullptr);
}

std::string InstallCommandPrinter(const std::string& printerName, const char* modelId, std::string& note)
{
    note.clear();
    return InstallOrSay(printerName, modelId, AbsentPrinter::kInstall, OtherProduct::kInstallAnew, nullptr, &note);
}

std::string FollowCommandPrinterProduct(const std::string& printerName, const fixtureproducts::FixtureProduct& product,
                                        std::string& note)
{
    note.clear();
    return InstallOrSay(printerName, product.productId, AbsentPrinter::kLeave, OtherProduct::kInstallAnew, &product,
                        &note);
}
