/*
 * Reads a DEVMODE held as raw bytes into plain job options. It starts from the defaults and
 * overwrites an option only when its field is marked present and its value is in range, so a bad
 * value costs that one option. The public fields come first, then the core's private part if the
 * DEVMODE is long enough to hold it.
 */
#include "pscorejoboptions.h"

#include "spooler/coredriverdevmode.h"
#include "win/devmode.h"

namespace {

constexpr std::uint16_t kPsOptionsBackToFront = 1;
constexpr std::uint16_t kPsOptionsBooklet = 6;
constexpr short kPsOptionsDownload = 2;         // DMTT_DOWNLOAD
constexpr short kPsOptionsDownloadOutline = 4;  // DMTT_DOWNLOAD_OUTLINE
constexpr DWORD kPsOptionsIcmByDevice = 4;      // DMICMMETHOD_DEVICE

std::uint16_t PsOptionsWord(const std::uint8_t* at)
{
    // Put together from single bytes, low one first, because the private part need not be aligned:
    // 34 12 reads as 0x1234.
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

}  // namespace

PsCoreJobOptions PsCoreJobOptions::FromDevmode(const std::vector<std::uint8_t>& devmode)
{
    PsCoreJobOptions options;
    if (!IsDevmodeWithinBytes(devmode.data(), devmode.size())) {
        return options;
    }
    const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
    // dmDuplex 1 is one-sided, so the field being present is not enough.
    options.twoSided = (dm->dmFields & DM_DUPLEX) != 0 && (dm->dmDuplex == 2 || dm->dmDuplex == 3);
    if ((dm->dmFields & DM_TTOPTION) != 0) {
        options.downloadTrueType = dm->dmTTOption == kPsOptionsDownload || dm->dmTTOption == kPsOptionsDownloadOutline;
    }
    if ((dm->dmFields & DM_DEFAULTSOURCE) != 0) {
        options.paperSource = dm->dmDefaultSource;
    }
    if ((dm->dmFields & DM_MEDIATYPE) != 0) {
        options.mediaType = dm->dmMediaType;
    }
    // Both fields must be marked present; a method without a valid intent leaves 0, no request to
    // the device.
    if ((dm->dmFields & DM_ICMMETHOD) != 0 && dm->dmICMMethod == kPsOptionsIcmByDevice &&
        (dm->dmFields & DM_ICMINTENT) != 0 && dm->dmICMIntent >= 1 && dm->dmICMIntent <= 4) {
        options.deviceRenderingIntent = dm->dmICMIntent;
    }
    // The options taken from the public fields above are kept.
    if (dm->dmDriverExtra < PsCoreDevmode::kSize) {
        return options;
    }
    // The private part starts right after the public one, whose length the DEVMODE itself gives.
    const std::uint8_t* part = devmode.data() + dm->dmSize;
    const std::uint16_t flags = PsOptionsWord(part + PsCoreDevmode::kFlags);
    options.errorHandler = (flags & PsCoreDevmode::kFlagErrorHandler) != 0;
    options.mirror = (flags & PsCoreDevmode::kFlagMirror) != 0;
    options.negative = (flags & PsCoreDevmode::kFlagNegative) != 0;
    options.backToFront = PsOptionsWord(part + PsCoreDevmode::kPageOrder) == kPsOptionsBackToFront &&
                          PsOptionsWord(part + PsCoreDevmode::kLayout) != kPsOptionsBooklet;
    const std::uint16_t level = PsOptionsWord(part + PsCoreDevmode::kLanguageLevel);
    if (level >= 1 && level <= 3) {
        options.languageLevel = level;
    }
    const std::uint16_t format = PsOptionsWord(part + PsCoreDevmode::kOutputFormat);
    // The word is unsigned, so the upper bound is enough. The cast needs the enumerators to stay
    // in the order of the stored values, as does the one for TrueType below.
    if (format <= FORMAT_ARCHIVE) {
        options.outputFormat = static_cast<tagOutputFormatEnum>(format);
    }
    const std::uint16_t trueType = PsOptionsWord(part + PsCoreDevmode::kTrueTypeDownload);
    if (trueType <= TRUETYPE_NATIVE) {
        options.trueTypeFormat = static_cast<tagTrueTypeEnum>(trueType);
    }
    return options;
}
