// The re-encoder's JPEG settings: the job's defaults and the printer's
// stored values.
#include <algorithm>

#include "complugins/renps/jpeg/psjpeg.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/registrykeynames.h"

namespace {

// The utility library's machine software root.
constexpr std::int32_t kPSJpegSettingsRoot = 12;

}  // namespace

// Builds the JPEG settings in layers: the job's compression value picks a quality, values stored
// under the printer's own registry key replace the defaults, and the result is forced into range
// last, so stored numbers need not be valid. The key path depends on both the printer's name and
// its handle.
CXString PSJpeg::SettingsKeyPath(const CXString& printerName, HANDLE printer)
{
    return TavikUtilities::formatString("Software\\Tavik\\PrinterDriver\\%s\\%s\\%s", CXString("V5.0"),
                                        TavikUtilities::ConvertPrinterNameToRegistryKey(printerName, printer),
                                        CXString("JPEG Compression"));
}

PSJpegSettings PSJpeg::ReadSettings(const CXString& printerName, HANDLE printer, std::int32_t imageCompression)
{
    PSJpegSettings settings;
    switch (imageCompression) {
    case 11031: settings.quality = 95; break;
    case 11032: settings.quality = 87; break;
    case 11033: settings.quality = 80; break;
    default: settings.quality = 100; break;
    }
    // An empty name skips the registry, which leaves smoothing 0, optimization off and DCT method
    // 2.
    if (!printerName.IsEmpty()) {
        const RegistryKey key(kPSJpegSettingsRoot, SettingsKeyPath(printerName, printer), KEY_READ);
        if (key.IsOpen()) {
            settings.quality = key.GetLongValue(CXString("Quality"), settings.quality);
            settings.smoothing = key.GetLongValue(CXString("Smoothing"), settings.smoothing);
            // Only a stored 1 turns this on; 2 or a missing value gives false.
            settings.optimization = key.GetLongValue(CXString("Optimization"), 0) == 1;
            settings.dctMethod = key.GetLongValue(CXString("DCTMethod"), settings.dctMethod);
        }
    }
    settings.quality = std::clamp(settings.quality, 0, 100);
    settings.smoothing = std::clamp(settings.smoothing, 0, 100);
    // Not a plain clamp to a neighbour's limit: -1 becomes 0, 0 to 2 stay, and 3 or 7 become 2.
    settings.dctMethod = settings.dctMethod < 0 ? 0 : (settings.dctMethod >= 3 ? 2 : settings.dctMethod);
    return settings;
}

