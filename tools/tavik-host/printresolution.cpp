/*
 * Reads the resolution from the job's DEVMODE and from the printer's default one, and copies the
 * default over the job's when the two differ and the print-time model does not keep the asked one.
 * Both DEVMODEs of the job are changed together, so they go on naming one resolution.
 */
#include "printresolution.h"

#include "printtimeoffer.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/printer.h"
#include "win/devmode.h"

namespace {

struct PrintResolution {
    int x = 0;
    int y = 0;
    bool operator==(const PrintResolution& other) const { return x == other.x && y == other.y; }
    std::string Text() const { return std::to_string(x) + " x " + std::to_string(y) + " x 3"; }
};

bool PrintResolutionOf(const std::vector<std::uint8_t>& devmode, PrintResolution& resolution)
{
    if (!IsDevmodeWithinBytes(devmode.data(), devmode.size())) {
        return false;
    }
    const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
    resolution.x = dm->dmPrintQuality;
    // Without DM_YRESOLUTION the one quality value counts for both directions: dmPrintQuality 600
    // alone reads as 600 x 600.
    resolution.y = (dm->dmFields & DM_YRESOLUTION) != 0 ? dm->dmYResolution : dm->dmPrintQuality;
    return true;
}

void SetPrintResolution(std::vector<std::uint8_t>& devmode, const PrintResolution& resolution)
{
    if (!IsDevmodeWithinBytes(devmode.data(), devmode.size())) {
        return;
    }
    auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
    dm->dmPrintQuality = static_cast<SHORT>(resolution.x);
    dm->dmYResolution = static_cast<SHORT>(resolution.y);
}

}  // namespace

std::string KeepPrintableResolution(const std::string& printerName, bool faxJob, std::vector<std::uint8_t>& devmode,
                                    std::vector<std::uint8_t>& other)
{
    PrintResolution asked;
    PrintResolution standard;
    // The printer's default: the user's, else the one its installation
    // published, as a job's DEVMODE starts from.
    const Printer printer{CXString::FromUtf8(printerName)};
    ByteBuffer made;
    if (!printer.GetPrinterInfo(9, made)) {
        printer.GetPrinterInfo(8, made);
    }
    const std::vector<std::uint8_t> fresh(made.GetData(), made.GetData() + made.GetSize());
    // A DEVMODE that cannot be read whole leaves the job as it is, and equal resolutions need no
    // model.
    if (faxJob || !PrintResolutionOf(devmode, asked) || !PrintResolutionOf(fresh, standard) || asked == standard) {
        return std::string();
    }
    // A job that is no fax and asks for 200 in either direction gets the default without the model
    // being asked; 600 x 600 is put to the model as "600 x 600 x 3".
    if (asked.x != 200 && asked.y != 200) {
        const PrintTimeModel model(printerName, devmode);
        // A model that cannot be made decides nothing here: the job's own
        // validation says why.
        if (!model.Valid() || model.KeepsVia("printer-resolution", asked.Text())) {
            return std::string();
        }
    }
    SetPrintResolution(devmode, standard);
    if (!other.empty()) {
        SetPrintResolution(other, standard);
    }
    return "tkdv-ms-resolution=" + asked.Text() + " became " + standard.Text() +
           ": the printer's product prints at no other resolution";
}
