#include "printinputtray.h"

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "devicelikemodel.h"
#include "printabletext.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/printer.h"
#include "win/devmode.h"

namespace {

// The bins that ask for no tray of their own: the form's source and
// automatic selection.
constexpr std::int16_t kPrintFormSourceBin = 15;
constexpr std::int16_t kPrintAutomaticBin = 7;

// The last tray setting among the changes ("input-tray=V", or one inside a
// collection, "media-col/input-tray=V"), empty without one.
std::string PrintTrayChange(const std::vector<std::string>& changes)
{
    static const std::string kTray = "input-tray=";
    std::string found;
    for (const std::string& change : changes) {
        const std::size_t at = change.find(kTray);
        const bool key = at != std::string::npos && change.find('=') == at + kTray.size() - 1;
        if (key && (at == 0 || change[at - 1] == '/')) {
            found = change;
        }
    }
    return found;
}

}  // namespace

bool PrintDriverKnowsBin(HANDLE printer, DEVMODEW* devmode, std::uint16_t bin)
{
    // The driver asks its services at the document's start, over the
    // printer's stored device-capability answers; so does this.
    MSDeviceCapabilities capabilities;
    capabilities.Initialize(printer, nullptr, false, 1, 0, 1);
    ApplicationFeatureServices services(nullptr, &devicelikemodel::NoProductStrings(), devmode, printer, &capabilities);
    return services.IsMsBinIdMapped(bin);
}

std::string PrintInputTrayRefusal(const char* printerName, std::vector<std::uint8_t>& devmode,
                                  const std::vector<std::string>& changes)
{
    auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
    if (devmode.size() < sizeof(DEVMODEW) || (dm->dmFields & DM_DEFAULTSOURCE) == 0 ||
        dm->dmDefaultSource == kPrintFormSourceBin || dm->dmDefaultSource == kPrintAutomaticBin) {
        return std::string();
    }
    const auto bin = static_cast<std::uint16_t>(dm->dmDefaultSource);
    if (PrintDriverKnowsBin(Printer(CXString(printerName)).GetPrinterHandle(false), dm, bin)) {
        return std::string();
    }
    const std::string change = PrintTrayChange(changes);
    const std::string tray = change.empty() ? "the tray of bin " + std::to_string(bin) : PrintableText(change);
    return tray + ": the printer offers no such tray, and its driver would print the job from the automatic tray";
}
