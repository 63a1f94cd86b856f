/*
 * Gathers text and number properties about a printed job and hands them to TelemetryUtil as one
 * print event. Send asks the printer for its driver, port and connection, the devmode for the
 * application, the device settings for the language, and takes the rest from the Job. The helpers
 * above it turn ids, flags and ports into fixed words, where an empty word mostly means that the
 * property is left out. Send does not look at the user's choice itself, so a caller must ask
 * IsShared first.
 */
#include "complugins/features/printusagerecord.h"

#include <map>

#include "complugins/devmode/xdevmode.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/telemetryutil.h"
#include "toolbelt/textresourceloader.h"

namespace {

constexpr std::int32_t kUsageShareDiagnosticData = 1154;  // "tkdv-share-diagnostic-data"
constexpr std::int32_t kUsageShareEnabled = 11287;        // its "Enabled"
constexpr std::int32_t kUsageLanguage = 860;              // "tkdv-language"
// The private-block entry of the calling application's name.
constexpr std::uint16_t kUsageApplicationNameEntry = 2;

// The build's configuration of the driver-type words: the universal driver's
// product id and word, the mobile-printing driver's id, a third driver's id
// and word; every other driver is "V3".
const char* const kUsageUniversalProductId = "UNIV";
const char* const kUsageUniversalDriverType = "UPD";
const char* const kUsageMobileProductId = "TVKMOBILE";
const char* const kUsageMobileDriverType = "X-ZMX";
const char* const kUsageThirdProductId = "TVKPCL6";
const char* const kUsageThirdDriverType = "PCL6-V3";

// The whole id must match, in any case; an id that merely starts with one of these gets "V3".
CXString UsageDriverType(const CXString& productId)
{
    if (productId.CompareNoCase(CXString(kUsageUniversalProductId)) == 0) {
        return CXString(kUsageUniversalDriverType);
    }
    if (productId.CompareNoCase(CXString(kUsageMobileProductId)) == 0) {
        return CXString(kUsageMobileDriverType);
    }
    if (productId.CompareNoCase(CXString(kUsageThirdProductId)) == 0) {
        return CXString(kUsageThirdDriverType);
    }
    return CXString("V3");
}

// The first PDL the flags name; empty for none.
CXString UsageDriverPdl(std::uint64_t flags)
{
    // The order of the table decides when several bits are set: flags 0x240 hold both 0x40 and
    // 0x200 and give "PCL6".
    static const struct {
        std::uint64_t bit;
        const char* name;
    } kPdls[] = {{0x80, "PCL5"}, {0x40, "PCL6"}, {0x200, "PS"}, {0x400, "XPS"}, {0x80000, "PDF"}};
    for (const auto& pdl : kPdls) {
        if ((flags & pdl.bit) != 0) {
            return CXString(pdl.name);
        }
    }
    return CXString();
}

// The kind of the printer's port; empty when no kind applies.
CXString UsageDriverPort(HANDLE printer)
{
    // Asked first, so an IPP printer is named as such whatever its port or monitor looks like.
    if (Printer::IsIppPrinter(printer)) {
        return CXString("IPP");
    }
    CXString monitor;
    // One call gives two results: the address as return value and the port monitor's name through
    // the second argument.
    const CXString address = Printer::GetPrinterIPOrHostFromPort(printer, monitor);
    if (monitor.CompareNoCase(CXString("Local Monitor")) == 0) {
        return CXString("Local Port");
    }
    const CXString port = Printer(printer).GetPrinterPort();
    // An address marks a network port. "WSD-" in front of the port name is tested before the TCP
    // protocol is looked up.
    if (!address.IsEmpty()) {
        if (port.Left(4) == CXString("WSD-")) {
            return CXString("WSD");
        }
        switch (TelemetryUtil::GetTcpProtocol(port)) {
        case 1:
            return CXString("TCP RAW");
        case 2:
            return CXString("TCP LPR");
        default:
            // A network port of unknown protocol gives no word, and Send then leaves "DriverPort"
            // out.
            return CXString();
        }
    }
    // Without an address only the first three characters count: "USB001" gives "USB", and "LPT1:"
    // gives "OTHER".
    return port.Left(3) == CXString("USB") ? CXString("USB") : CXString("OTHER");
}

}  // namespace

bool printusagerecord::IsShared(const DeviceSettingsManager& deviceSettings)
{
    return deviceSettings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kUsageShareDiagnosticData)) ==
           kUsageShareEnabled;
}

void printusagerecord::Send(HANDLE printer, const Job& job, XDevmode& devmode,
                            const DeviceSettingsManager& deviceSettings)
{
    // A key entered again keeps its first value.
    std::map<CXString, CXString> texts;
    std::map<CXString, double> numbers;
    // emplace does not overwrite an existing key, which is what keeps the first value.
    const auto text = [&](const char* key, const CXString& value) { texts.emplace(CXString(key), value); };
    const CXString productId = Printer::GetPrinterProductUniqueIdFromIniFile(printer);
    // The same id that UsageDriverType turns into its first word; here it tells the model lookup
    // that the driver is the universal one.
    const bool universal = productId.CompareNoCase(CXString(kUsageUniversalProductId)) == 0;
    if (job.product != nullptr) {
        text("ProductModel", TelemetryUtil::GetProductModelName(job.product->GetModelName(), universal));
    }
    text("DriverName", PrintDriver::GetDriverName(printer));
    const CXString driverType = UsageDriverType(productId);
    text("DriverType", driverType);
    const CXString pdlName = UsageDriverPdl(job.driverKinds);
    if (!pdlName.IsEmpty()) {
        text("DriverPDL", pdlName);
    }
    text("DriverVersion", PrintDriver::GetDisplayableDriverVersion(printer));
    const bool shared = Printer::IsRemotePrinterConnection(printer);
    text("DriverInstall", CXString(shared ? "Shared" : "Local"));
    // For a local printer the key is still sent, with an empty text, unlike "DriverPDL" and
    // "DriverPort", which are left out when empty.
    text("ServerDriverType", shared ? driverType : CXString());
    text("PrintPath", CXString("GDI"));
    const CXString port = UsageDriverPort(printer);
    if (!port.IsEmpty()) {
        text("DriverPort", port);
    }
    // An unknown page count is left out rather than sent as 0.
    if (job.pages) {
        numbers.emplace(CXString("NumberPages"), *job.pages);
    }
    numbers.emplace(CXString("NumberCopies"), static_cast<double>(job.copies));
    CXString application;
    // The result is not checked; the key "CallingApplication" is entered whether or not the entry
    // was found.
    devmode.GetStringValue(kUsageApplicationNameEntry, application);
    text("CallingApplication", application);
    const auto languageId = static_cast<DataModelIds::tagValueEnum>(
        deviceSettings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kUsageLanguage)));
    // The number from the settings is checked against the vocabulary before a ValueId is made of
    // it. An unknown one is looked up as an empty text.
    text("ClientAppLang", TextResourceLoader::GetTelemetryStringForLanguage(
                              ValueId::DoesValueIdExist(languageId) ? ValueId(languageId).GetAsCpssString() : CXString()));
    TelemetryUtil::SetInstrumentationKey(printer, CXString());
    TelemetryUtil::GetTelemetryUtilInstance()->TrackPrintEvent(texts, numbers);
}
